#pragma once

#include <QEventLoop>
#include <QTimer>

// Runs the main event loop until quit() is called or a generous bound passes, for the few tests that need
// the real event loop. The bound only stops a broken test from hanging; nothing is timed.
class BoundedEventLoop
{
public:
    void quit()
    {
        m_quit = true;
        m_loop.quit();
    }

    // True when quit() was called before the bound.
    bool exec(int boundMs = 10000)
    {
        if (!m_quit) {
            QTimer::singleShot(boundMs, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_quit;
    }

private:
    QEventLoop m_loop;
    bool m_quit = false;
};

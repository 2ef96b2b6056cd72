#pragma once

#include "kit/test_clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the real event loop (child processes, bus messages) and the test clock's due work until `done`
// holds or a generous bound passes. The bound only stops a broken test from hanging; nothing is timed.
inline bool spinUntil(const std::function<bool()> &done, kit::TestClock *clock = nullptr, int boundMs = 15000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        if (clock)
            clock->drain();
        if (done())
            return true;
        if (elapsed.elapsed() > boundMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

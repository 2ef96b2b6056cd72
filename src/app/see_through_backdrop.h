#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class BackgroundLayerHostView;

namespace kit {
class DesktopBackdrop;
class SerialQueue;
} // namespace kit

// Makes the transparent background of the desktop windows see-through where no compositing manager
// shows the desktop behind them: each window showing it paints its part of the desktop's picture
// (kit::DesktopBackdrop) as the contents of its host view's own layer, under every other layer. The
// picture is read off the main thread at the window's device pixels, once per picture and area, and
// again when the backdrop announces a change. With a compositor, or for an opaque background, the host
// view's layer shows nothing of its own. Main thread only; read results hold this weakly.
class SeeThroughBackdrop
{
public:
    // `backdrop`: not owned, outlives this; `runReadJob`: runs a read off the main thread (empty: a
    // serial queue of its own, made on the first read).
    explicit SeeThroughBackdrop(
        kit::DesktopBackdrop &backdrop, std::function<void(std::function<void()>)> runReadJob = {});
    ~SeeThroughBackdrop();
    SeeThroughBackdrop(const SeeThroughBackdrop &) = delete;
    SeeThroughBackdrop &operator=(const SeeThroughBackdrop &) = delete;

    // Brings one display's host view up to date: `deviceArea` is the window's area of the desktop in
    // device pixels. `reread` reads the picture again even when its address is unchanged (the same
    // pixmap drawn over).
    void update(const QString &displayId, BackgroundLayerHostView &hostView, const QRect &deviceArea,
        bool showsTransparentBackground, bool reread = false);
    // Forgets a display whose window is gone.
    void forget(const QString &displayId);

    // The address painted or being read for the display; empty when it paints nothing.
    QUrl addressForDisplay(const QString &displayId) const;

private:
    struct Painted
    {
        BackgroundLayerHostView *hostView = nullptr;
        QUrl address;
        quint64 generation = 0;
        bool isReading = false;
    };
    void clear(const QString &displayId, BackgroundLayerHostView &hostView);
    void finishRead(const QString &displayId, quint64 generation, const QImage &image);

    kit::DesktopBackdrop &m_backdrop;
    std::function<void(std::function<void()>)> m_runReadJob;
    std::unique_ptr<kit::SerialQueue> m_readQueue;
    std::map<QString, Painted> m_paintedByDisplayId;
    quint64 m_generation = 0;
    std::shared_ptr<SeeThroughBackdrop *> m_self;
};

#pragma once

#include "kit/desktop_backdrop.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class BackgroundLayerHostView;

namespace kit {
class SerialQueue;
} // namespace kit

// Makes the transparent background of the desktop windows see-through where no compositing manager
// shows the desktop behind them: each window showing it paints what the desktop shows on its screen
// (kit::DesktopBackdrop: the root pixmap, the desktop's picture placed as the desktop places it, its plain
// colour, or a neutral dark fill) as the contents of its host view's own layer, under every other layer.
// Pictures are read off the main thread at the window's device pixels, once per paint, and again when
// the backdrop announces a change. With a compositor, or for an opaque background, the host view's layer
// shows nothing of its own. Main thread only; read results hold this weakly.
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

    // Brings one display's host view up to date: `screen` is its screen with its area of the desktop in
    // device pixels. `reread` reads the picture again even when nothing changed (the same pixmap drawn
    // over).
    void update(const QString &displayId, BackgroundLayerHostView &hostView, const kit::DesktopPictureScreen &screen,
        const kit::DesktopPictureContext &context, bool showsTransparentBackground, bool reread = false);
    // Forgets a display whose window is gone.
    void forget(const QString &displayId);

    // What is painted or being read for the display; nothing when it paints nothing. A picture that could
    // not be read is painted as the neutral fill and told as such.
    kit::DesktopBackdropPaint paintForDisplay(const QString &displayId) const;
    // Called (main thread) with a display whose picture could not be read and that shows the neutral fill
    // instead: the text is chosen for what the window paints.
    void setOnNeutralFallback(std::function<void(const QString &displayId)> handler)
    {
        m_onNeutralFallback = std::move(handler);
    }

    // The picture of `paint` at `size` device pixels (any thread); null when it cannot be read.
    static QImage composedImage(const kit::DesktopBackdropPaint &paint, QSize size);

private:
    struct Painted
    {
        BackgroundLayerHostView *hostView = nullptr;
        kit::DesktopBackdropPaint paint;
        QSize size;
        quint64 generation = 0;
        bool isReading = false;
        bool readFailed = false;
    };
    void clear(const QString &displayId, BackgroundLayerHostView &hostView);
    void finishRead(const QString &displayId, quint64 generation, const QImage &image);

    kit::DesktopBackdrop &m_backdrop;
    std::function<void(std::function<void()>)> m_runReadJob;
    std::unique_ptr<kit::SerialQueue> m_readQueue;
    std::map<QString, Painted> m_paintedByDisplayId;
    quint64 m_generation = 0;
    std::function<void(const QString &)> m_onNeutralFallback;
    std::shared_ptr<SeeThroughBackdrop *> m_self;
};

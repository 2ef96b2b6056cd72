#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QPainter;
class QRegion;
class QTransform;
class QWidget;
class QWindow;

namespace kit {

class WindowUpload;

// Paints part of a shown window straight into its backing store and sends it to the window system, past
// Qt's repaint manager, which would walk the widget, set up a shared painter and flush on another turn;
// after Qt's own flush its next paint of the same place may also wait for the server. One per window, for
// the upload road it keeps. Main thread only.
class DirectWindowPaint
{
public:
    DirectWindowPaint();
    ~DirectWindowPaint();
    DirectWindowPaint(const DirectWindowPaint &) = delete;
    DirectWindowPaint &operator=(const DirectWindowPaint &) = delete;

    // Paints `region` (the window's points) of `window` with `draw`, given a painter on the backing store
    // whose origin is the window's top left, then sends it. False, having drawn nothing, when the window
    // cannot be painted so: not a shown window, not exposed yet, or a backing store Qt has still to resize.
    bool paint(QWidget &window, const QRegion &region, const std::function<void(QPainter &)> &draw);

    // Whether paintWithoutStore() can reach `window` once it is shown: the platform has a road to it.
    bool reachesWithoutStore(QWindow &window);
    // Paints `region` of a shown, exposed `window` that keeps no picture of its own: a band at a time into a
    // small image the platform's road gives (WindowUpload::paintBuffer), each band sent at once. `draw`
    // paints the region it is given (in window points, over pixels cleared to transparent, or black where
    // there is no alpha) with a painter whose origin is the window's top left. Where `drawsOpaquely`, given
    // a band's region and the transform onto its pixels, says `draw` paints every pixel of it opaquely, the
    // pixels are not cleared first. False, having drawn nothing, when there is no road or the window is not
    // exposed.
    bool paintWithoutStore(QWidget &window, const QRegion &region,
        const std::function<void(QPainter &, const QRegion &)> &draw,
        const std::function<bool(const QRegion &, const QTransform &)> &drawsOpaquely = {});

    // The most a band holds: a frame's changes mostly fit one, a whole window takes a few.
    static constexpr qsizetype bandBytes = 4 * 1024 * 1024;

private:
    WindowUpload *uploadFor(QWindow &window);

    std::unique_ptr<WindowUpload> m_upload;
    bool m_uploadChecked = false;
};

} // namespace kit

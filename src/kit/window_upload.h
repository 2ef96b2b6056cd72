#pragma once

#include <QImage>

class QPoint;
class QRegion;
class QSize;

namespace kit {

// Sends a window's newly painted pixels to the window system by a faster road than the backing store's
// own flush, where there is one. Main thread only.
class WindowUpload
{
public:
    virtual ~WindowUpload();

    // Sends `region` (pixels of the window, top-left origin) of `image`, the window's backing store, whose
    // pixel (0, 0) is the window's. False when this road cannot take it (a format the window does not
    // hold, no room yet): the caller then flushes the backing store as usual.
    virtual bool upload(const QImage &image, const QRegion &region) = 0;

    // For a window that keeps no picture of its own: the kind of image its pixels go in (what the window's
    // depth holds), or Format_Invalid when this road cannot reach the window.
    virtual QImage::Format pixelFormat() = 0;
    // An image of `size` pixels of pixelFormat() to paint part of such a window in, then hand to send():
    // where there is room, in memory the window system reads straight from. `paintBytes` are those of the
    // whole paint the part belongs to, which the road may take into account. Its pixels are undefined;
    // null when this road cannot reach the window. Good until the next call.
    virtual QImage paintBuffer(QSize size, qsizetype paintBytes) = 0;
    // Sends `region` (device pixels of the window) of `image`, whose pixel (0, 0) is the window's `origin`:
    // the last paintBuffer() without a copy, any other image of pixelFormat() as image requests. False
    // only when the road cannot reach the window or the image is of another kind.
    virtual bool send(const QImage &image, QPoint origin, const QRegion &region) = 0;

    // The device pixels of `region` (in the window's points) at `ratio` pixels a point, rounded outwards:
    // sending a few pixels more of the window's picture does no harm.
    static QRegion devicePixels(const QRegion &region, qreal ratio);

    // While one lives, what the uploads made goes to the window system when the outermost one ends: the
    // frames of several windows painted in one turn (a window and the copies other windows take of it)
    // go in one write, which wakes the server once.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

protected:
    // Calls `send` (which hands the window system what this road queued) now, or when the batch in
    // progress ends.
    static void sendWhenBatchEnds(void (*send)());
};

} // namespace kit

/*
 * Draws a region of a window on the caller's turn and passes the result to the window system, by
 * one of two paths. paint() draws into Qt's backing store, then offers that image to the
 * platform's upload and flushes the store when the upload is missing or declines.
 * paintWithoutStore() splits the region into bands of pixel rows, then draws and sends each in
 * turn. Both share the upload object that uploadFor() looks up once, and both check the window
 * before they draw.
 */
#include "kit/widgets/direct_window_paint.h"

#include "kit/platform/platform_backends.h"
#include "kit/window_upload.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kit {

namespace {

// The points of `pixels`, rounded outwards: painting them paints every pixel whole.
QRegion pointsOf(const QRegion &pixels, qreal ratio)
{
    if (ratio == 1)
        return pixels;
    QRegion points;
    // With ratio 2, the pixel at (3, 0) covers 1.5 to 2 across and 0 to 0.5 down in points, which
    // grows to the whole point (1, 0).
    for (const QRect &rect : pixels)
        points += QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect();
    return points;
}

} // namespace

DirectWindowPaint::DirectWindowPaint() = default;

DirectWindowPaint::~DirectWindowPaint() = default;

bool DirectWindowPaint::paint(
    QWidget &window, const QRegion &region, const std::function<void(QPainter &)> &draw)
{
    if (!window.isWindow() || !window.isVisible() || !window.updatesEnabled())
        return false;
    QWindow *handle = window.windowHandle();
    QBackingStore *store = window.backingStore();
    if (!handle || !handle->isExposed() || !store || store->size() != window.size())
        return false;
    if (region.isEmpty())
        return true;
    store->beginPaint(region);
    QPaintDevice *device = store->paintDevice();
    if (!device) {
        store->endPaint();
        return false;
    }
    {
        // The painter's scope ends before endPaint(), since no painter may still be active on the
        // store's device by then.
        QPainter painter(device);
        draw(painter);
    }
    store->endPaint();
    WindowUpload *upload = uploadFor(*handle);
    // The platform's road to the window system, where there is one, spares the frame the backing store's
    // flush.
    if (!upload || device->devType() != QInternal::Image
        || !upload->upload(*static_cast<const QImage *>(device), region))
        store->flush(region, handle);
    return true;
}

WindowUpload *DirectWindowPaint::uploadFor(QWindow &window)
{
    // The flag, not the pointer, records the lookup, so a platform without an upload is asked only
    // once.
    if (!m_uploadChecked) {
        m_uploadChecked = true;
        m_upload = PlatformBackends::windowUpload(window);
    }
    return m_upload.get();
}

bool DirectWindowPaint::reachesWithoutStore(QWindow &window)
{
    WindowUpload *upload = uploadFor(window);
    return upload && upload->pixelFormat() != QImage::Format_Invalid;
}

bool DirectWindowPaint::paintWithoutStore(QWidget &window, const QRegion &region,
    const std::function<void(QPainter &, const QRegion &)> &draw,
    const std::function<bool(const QRegion &, const QTransform &)> &drawsOpaquely)
{
    if (!window.isWindow() || !window.isVisible() || !window.updatesEnabled())
        return false;
    QWindow *handle = window.windowHandle();
    if (!handle || !handle->isExposed())
        return false;
    WindowUpload *upload = uploadFor(*handle);
    if (!upload || upload->pixelFormat() == QImage::Format_Invalid)
        return false;
    const qreal ratio = window.devicePixelRatioF();
    const QRegion pixels = WindowUpload::devicePixels(region & window.rect(), ratio);
    if (pixels.isEmpty())
        return true;
    const QRect bounds = pixels.boundingRect();
    qsizetype paintBytes = 0;
    for (const QRect &rect : pixels)
        paintBytes += qsizetype(rect.width()) * rect.height() * 4;
    // Bands of whole rows, each within bandBytes: a whole window takes a few, a frame's changes one.
    const int rowsEach = int(std::max<qsizetype>(1, bandBytes / (qsizetype(bounds.width()) * 4)));
    // A band 1920 pixels wide takes 7680 bytes a row, so 4194304 / 7680 gives 546 rows, and 1080
    // rows need two bands.
    for (int top = bounds.top(); top <= bounds.bottom(); top += rowsEach) {
        const QRegion band = pixels & QRect(bounds.left(), top, bounds.width(), rowsEach);
        if (band.isEmpty())
            continue;
        const QRect area = band.boundingRect();
        QImage image = upload->paintBuffer(area.size(), paintBytes);
        if (image.isNull())
            return false;
        image.setDevicePixelRatio(ratio);
        const QRegion points = pointsOf(band, ratio);
        // Only what is sent starts out cleared (transparent, or black where there is no alpha), and only
        // where the drawing may leave a pixel to show through. The transform is the painter's below.
        const QTransform toPixels(ratio, 0, 0, ratio, -area.left(), -area.top());
        if (!drawsOpaquely || !drawsOpaquely(points, toPixels)) {
            const quint32 cleared = image.hasAlphaChannel() ? 0 : 0xff000000;
            for (const QRect &rect : band.translated(-area.topLeft())) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    // Each pixel is written as one 32-bit value, so the buffer's format must have
                    // four bytes a pixel.
                    auto *row = reinterpret_cast<quint32 *>(image.scanLine(y)) + rect.left();
                    std::fill(row, row + rect.width(), cleared);
                }
            }
        }
        {
            QPainter painter(&image);
            // The image's first pixel is the band's top left, and the painter counts in points: at
            // ratio 2, a band starting at pixel 300 shifts the drawing by -150.
            painter.translate(-QPointF(area.topLeft()) / ratio);
            draw(painter, points);
        }
        // The painter's scope has closed, so the drawing is finished before the image is handed
        // over.
        upload->send(image, area.topLeft(), band);
    }
    return true;
}

} // namespace kit

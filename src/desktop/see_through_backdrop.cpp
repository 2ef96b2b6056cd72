/*
 * Paints the desktop background into the layer of a display's host view, for displays with a
 * transparent background. update() compares the wanted paint with the entry kept for the display
 * and, if a read is needed, writes a new entry and starts a job. The job composes the image from
 * its own copies and posts it to the main queue, where finishRead puts it on the layer if the
 * entry still carries the same generation. clear and forget erase the entry, which also discards a
 * read still under way.
 */
#include "desktop/see_through_backdrop.h"

#include "facehost/background_layer_host_view.h"
#include "facehost/layer_transactions.h"
#include "kit/graphics/layer.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/serial_queue.h"

#include <QPainter>

namespace {

// Where `picture` lies on a screen of `size` as the desktop places it; the tiled placement is drawn apart.
QRectF placedRect(kit::DesktopPicturePlacement placement, QSizeF picture, QSizeF size)
{
    using enum kit::DesktopPicturePlacement;
    QSizeF placed = picture;
    switch (placement) {
    case stretch:
        return QRectF(QPointF(), size);
    case fill:
    case span: // one screen's share of a spanning picture is not known here: each screen is filled
        // Fills the screen by covering it: 800 x 600 on 1000 x 1000 becomes about 1333 x 1000, and
        // the sides hang over.
        placed = picture.scaled(size, Qt::KeepAspectRatioByExpanding);
        break;
    case fit:
        placed = picture.scaled(size, Qt::KeepAspectRatio);
        break;
    case center:
    case tile:
        break;
    }
    // Centres the placed size; the offset is negative where the picture is larger than the screen.
    // An 800 x 600 picture centred on 1000 x 1000 starts at (100, 200).
    return QRectF(QPointF((size.width() - placed.width()) / 2, (size.height() - placed.height()) / 2), placed);
}

} // namespace

// m_self holds a pointer to this object, and jobs keep a weak reference to it, so a job that ends
// after the object is gone finds nothing to call. This needs the object to be destroyed on the
// main thread, where finishRead runs.
SeeThroughBackdrop::SeeThroughBackdrop(
    kit::DesktopBackdrop &backdrop, std::function<void(std::function<void()>)> runReadJob)
    : m_backdrop(backdrop)
    , m_runReadJob(std::move(runReadJob))
    , m_self(std::make_shared<SeeThroughBackdrop *>(this))
{
}

SeeThroughBackdrop::~SeeThroughBackdrop() = default;

kit::DesktopBackdropPaint SeeThroughBackdrop::paintForDisplay(const QString &displayId) const
{
    const auto it = m_paintedByDisplayId.find(displayId);
    if (it == m_paintedByDisplayId.end())
        return {};
    // The entry keeps the wanted paint for the comparison in update, so after a failed read the
    // neutral fill really on the layer is reported instead.
    if (it->second.readFailed)
        return { kit::DesktopBackdropPaint::Kind::neutral, {}, {}, kit::DesktopBackdrop::neutralFill() };
    return it->second.paint;
}

QImage SeeThroughBackdrop::composedImage(const kit::DesktopBackdropPaint &paint, QSize size)
{
    using Kind = kit::DesktopBackdropPaint::Kind;
    switch (paint.kind) {
    case Kind::nothing:
        return {};
    case Kind::color:
    case Kind::neutral: {
        // One pixel, stretched over the layer.
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(paint.color);
        return image;
    }
    case Kind::rootPixmap:
    case Kind::picture:
        break;
    }
    const std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(paint.address);
    if (!source)
        return {};
    // A root pixmap is returned as read, without orientation or placement, and size is ignored.
    if (paint.kind == Kind::rootPixmap)
        return source->thumbnail(0, { .maxPixelSize = 0, .applyOrientation = false });
    const QImage picture = source->thumbnail(0, { .maxPixelSize = 0, .applyOrientation = true });
    // An empty screen size also gives a null image, which finishRead treats as a failed read.
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // This colour shows around a fitted or centred picture and through its transparent parts.
    image.fill(paint.color);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The brush repeats the picture from the top-left corner without scaling it.
    if (paint.placement == kit::DesktopPicturePlacement::tile)
        painter.fillRect(image.rect(), QBrush(picture));
    else
        painter.drawImage(placedRect(paint.placement, picture.size(), size), picture);
    return image;
}

void SeeThroughBackdrop::clear(const QString &displayId, BackgroundLayerHostView &hostView)
{
    m_paintedByDisplayId.erase(displayId);
    // The test avoids a transaction when the layer is already empty.
    if (!hostView.layer()->contents().isNull())
        withQuietTransaction([&] { hostView.layer()->setContents(QImage()); });
}

void SeeThroughBackdrop::forget(const QString &displayId)
{
    // The layer is left as it is, since no host view is passed in.
    m_paintedByDisplayId.erase(displayId);
}

void SeeThroughBackdrop::update(const QString &displayId, BackgroundLayerHostView &hostView,
    const kit::DesktopPictureScreen &screen, const kit::DesktopPictureContext &context,
    bool showsTransparentBackground, bool reread)
{
    const kit::DesktopBackdropPaint paint = showsTransparentBackground && m_backdrop.needsPainting()
        ? m_backdrop.paint(screen, context)
        : kit::DesktopBackdropPaint();
    if (paint.kind == kit::DesktopBackdropPaint::Kind::nothing) {
        clear(displayId, hostView);
        return;
    }
    const QSize size = screen.geometry.size();
    const auto painted = m_paintedByDisplayId.find(displayId);
    // A host view made anew (even at the address of a gone one) has no picture yet and reads it.
    if (!reread && painted != m_paintedByDisplayId.end() && painted->second.hostView == &hostView
        && painted->second.paint == paint && painted->second.size == size
        && (painted->second.isReading || !hostView.layer()->contents().isNull()))
        return;

    // One counter serves all displays, so a number does not come back after clear: if read 7 is
    // cleared and read 8 started, the result of 7 is dropped.
    const quint64 generation = ++m_generation;
    // Written before the job starts, so that finishRead finds it and a second update with the same
    // paint returns early while the read is under way.
    m_paintedByDisplayId[displayId] = { &hostView, paint, size, generation, true };
    // What was painted stays until the new picture is there: no flash of black in between.
    auto job = [paint, size, displayId, generation, weak = std::weak_ptr<SeeThroughBackdrop *>(m_self)] {
        // May run off the main thread, so it must not touch members of this object.
        QImage image = composedImage(paint, size);
        kit::MainQueue::async([weak, displayId, generation, image = std::move(image)] {
            if (const auto self = weak.lock())
                (*self)->finishRead(displayId, generation, image);
        });
    };
    // A runner given to the constructor takes the place of the queue.
    if (m_runReadJob) {
        m_runReadJob(std::move(job));
        return;
    }
    // Made on the first read: with a compositor, or without a see-through display, no thread is started.
    if (!m_readQueue)
        m_readQueue = std::make_unique<kit::SerialQueue>(QStringLiteral("tovira.desktop-backdrop"));
    m_readQueue->async(std::move(job));
}

void SeeThroughBackdrop::finishRead(const QString &displayId, quint64 generation, const QImage &image)
{
    const auto painted = m_paintedByDisplayId.find(displayId);
    if (painted == m_paintedByDisplayId.end() || painted->second.generation != generation)
        return; // superseded, cleared or forgotten meanwhile
    painted->second.isReading = false;
    BackgroundLayerHostView *hostView = painted->second.hostView;
    // The stored pointer may belong to a host view that is gone, so it is looked up among the live
    // ones before it is dereferenced.
    if (!BackgroundLayerHostView::liveHostViews().contains(hostView))
        return;
    // A picture that cannot be read leaves the neutral fill, never black.
    QImage shown = image;
    const bool failed = shown.isNull();
    if (failed) {
        // One pixel is enough because the resize gravity below stretches it over the layer.
        shown = QImage(1, 1, QImage::Format_RGB32);
        shown.fill(kit::DesktopBackdrop::neutralFill());
    }
    // Must be worked out before readFailed is overwritten; an entry already marked as failed is
    // not announced again.
    const bool fellBack = failed && !painted->second.readFailed;
    painted->second.readFailed = failed;
    withQuietTransaction([&] {
        hostView->layer()->setContents(shown);
        hostView->layer()->setContentsGravity(kit::Layer::ContentsGravity::resize);
    });
    // Called last, so the callback finds the layer painted and paintForDisplay already answering
    // with the neutral fill.
    if (fellBack && m_onNeutralFallback)
        m_onNeutralFallback(displayId);
}

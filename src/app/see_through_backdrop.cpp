/*
 * Paints a display's part of the desktop picture into the layer of its host view when the backdrop
 * says it needs painting. update() decides whether a picture has to be read and queues the read;
 * finishRead() puts the result on the layer from the main queue. Both meet in the display's entry,
 * whose generation number tells a current read from an outdated one.
 */
#include "app/see_through_backdrop.h"

#include "app/background_layer_host_view.h"
#include "app/layer_transactions.h"
#include "kit/desktop_backdrop.h"
#include "kit/graphics/layer.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/serial_queue.h"

SeeThroughBackdrop::SeeThroughBackdrop(
    kit::DesktopBackdrop &backdrop, std::function<void(std::function<void()>)> runReadJob)
    : m_backdrop(backdrop)
    , m_runReadJob(std::move(runReadJob))
    , m_self(std::make_shared<SeeThroughBackdrop *>(this))
{
}

SeeThroughBackdrop::~SeeThroughBackdrop() = default;

QUrl SeeThroughBackdrop::addressForDisplay(const QString &displayId) const
{
    const auto it = m_paintedByDisplayId.find(displayId);
    return it == m_paintedByDisplayId.end() ? QUrl() : it->second.address;
}

// Erasing the entry also voids a read under way, whose result then finds no entry.
void SeeThroughBackdrop::clear(const QString &displayId, BackgroundLayerHostView &hostView)
{
    m_paintedByDisplayId.erase(displayId);
    if (!hostView.layer()->contents().isNull())
        withQuietTransaction([&] { hostView.layer()->setContents(QImage()); });
}

// Leaves the host view alone, as it may already be gone.
void SeeThroughBackdrop::forget(const QString &displayId)
{
    m_paintedByDisplayId.erase(displayId);
}

void SeeThroughBackdrop::update(const QString &displayId, BackgroundLayerHostView &hostView,
    const QRect &deviceArea, bool showsTransparentBackground, bool reread)
{
    const std::optional<QUrl> address = showsTransparentBackground && m_backdrop.needsPainting()
        ? m_backdrop.areaAddress(deviceArea)
        : std::nullopt;
    if (!address) {
        clear(displayId, hostView);
        return;
    }
    // Skips the read if the same view already has this picture or is waiting for it. A read that
    // failed left empty contents, so the next update tries again.
    const auto painted = m_paintedByDisplayId.find(displayId);
    // A host view made anew (even at the address of a gone one) has no picture yet and reads it.
    if (!reread && painted != m_paintedByDisplayId.end() && painted->second.hostView == &hostView
        && painted->second.address == *address
        && (painted->second.isReading || !hostView.layer()->contents().isNull()))
        return;

    // One counter serves all displays. If read 4 is replaced by read 5, the result of 4 no longer
    // matches the entry and is dropped.
    const quint64 generation = ++m_generation;
    m_paintedByDisplayId[displayId] = { &hostView, *address, generation, true };
    // What was painted stays until the new picture is there: no flash of black in between.
    auto job = [url = *address, displayId, generation, weak = std::weak_ptr<SeeThroughBackdrop *>(m_self)] {
        QImage image;
        if (const std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(url))
            image = source->thumbnail(0, { .maxPixelSize = 0, .applyOrientation = false });
        kit::MainQueue::async([weak, displayId, generation, image = std::move(image)] {
            if (const auto self = weak.lock())
                (*self)->finishRead(displayId, generation, image);
        });
    };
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
    // The raw pointer is just looked up here; a view destroyed during the read must not be
    // dereferenced.
    if (!BackgroundLayerHostView::liveHostViews().contains(hostView))
        return;
    // A failed read gives a null image and so empties the layer.
    withQuietTransaction([&] {
        hostView->layer()->setContents(image);
        hostView->layer()->setContentsGravity(kit::Layer::ContentsGravity::resize);
    });
}

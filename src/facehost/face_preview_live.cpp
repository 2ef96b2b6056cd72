// The live mode of FacePreviewView: a private face instance updated by a timer aligned to multiples of
// its interval, and one bitmap instead of a rebuild per size during a live resize.
#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view_p.h"
#include "facehost/shared_preview_timer.h"

#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/layer.h"
#include "kit/main_queue.h"
#include "kit/signpost.h"
#include "kit/timer.h"
#include "kit/widgets/layer_window.h"
#include "settings/user_settings.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace FacePreviewDetail {

namespace {

// 1 January 2001, 00:00:00 UTC: the platform's reference date, which the timer's ticks are aligned to.
QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

void handleLiveTimerTick(const WeakCoordinator &weak, const Value &value)
{
    // The tick was queued, so the coordinator may be gone or torn down by now; an empty
    // previewFace covers the second case. The locked pointer keeps it alive through the update.
    const std::shared_ptr<Coordinator> coordinator = weak.lock();
    if (!coordinator || !value.isLive() || !coordinator->previewFace)
        return;
    // Read when the tick runs, not when the timer fired, so a delayed tick still shows the current
    // time. The scope and the update share this one instant.
    const QDateTime now = currentDate();
    const RenderScope scope(value, coordinator->settings, now);
    liveUpdate(*coordinator, value, now);
}

void rebuildLive(BackgroundLayerHostView &host, ClockFace &face, const Value &value, QSizeF size)
{
    // Declared before the interval, so the text behind constData() outlives it.
    const QByteArray faceId = value.face ? value.face->id().toUtf8() : QByteArray();
    kit::Signpost::Interval interval("previewLiveRebuild", "face=%s width=%.1f height=%.1f",
        faceId.constData(), size.width(), size.height());
    // A view is preferred, and a layer is asked for only when the face makes no view. A face that
    // makes neither leaves the host empty.
    if (std::unique_ptr<kit::View> view = face.makeView(size)) {
        view->setFrame(QRectF(QPointF(), size));
        view->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
        view->layer()->setBackgroundColor(Qt::transparent);
        host.addSubview(std::move(view));
        return;
    }
    // Layers draw on the main thread here (LayerRenderer); there is no deferred drawing to switch on.
    if (std::shared_ptr<kit::Layer> layer = face.makeLayer(size)) {
        layer->setBackgroundColor(Qt::transparent);
        host.installFaceLayer(std::move(layer));
    }
}

} // namespace

QDateTime alignedFirstFireDate(const QDateTime &now, double interval)
{
    // Intervals below a second align to whole seconds. With 60 s, 125.3 s after the reference date
    // gives ceil(2.09) = 3, so 180 s; with 0.5 s, 10.2 s gives 11 s. A time exactly on a multiple
    // is returned as it is.
    const double alignment = std::max(interval, 1.0);
    const double seconds = double(referenceDate().msecsTo(now)) / 1000.0;
    const double first = alignment * std::ceil(seconds / alignment);
    return referenceDate().addMSecs(std::llround(first * 1000.0));
}

void buildLive(const WeakCoordinator &weak, const HostRef &hostRef, const Value &value, const QDateTime &date)
{
    const std::shared_ptr<Coordinator> coordinator = weak.lock();
    if (!coordinator)
        return;
    BackgroundLayerHostView *host = hostViewOf(hostRef);
    const QSizeF size = effectiveSize(value, host);
    if (!host || isTooSmall(size)) {
        // Cleared although nothing was built, so the coordinator does not stay marked as pending.
        coordinator->hasPendingBuild = false;
        return;
    }
    coordinator->hasPendingBuild = false;
    coordinator->hasInstalledContent = true;
    coordinator->lastRenderSize = size;
    installLiveFace(*hostRef, coordinator, value, date, size);
}

void installLiveFace(kit::LayerWindow &hostWindow, const std::shared_ptr<Coordinator> &coordinator,
    const Value &value, const QDateTime &date, QSizeF size)
{
    BackgroundLayerHostView *host = hostViewOf(&hostWindow);
    if (!host)
        return;
    // Both kinds of timer stop before the old face is made inactive, so that neither goes on
    // driving a face that is being replaced.
    SharedPreviewTimer::shared().unregister(coordinator.get());
    coordinator->dedicatedTimer.reset();
    if (coordinator->previewFace) {
        coordinator->previewFace->setActive(false);
        coordinator->previewFace.reset();
    }
    host->removeFaceContent();
    std::shared_ptr<ClockFace> face;
    // An instance from the registry keeps this preview's active state and updates apart from the
    // face in the value, which serves only when the registry makes none.
    if (value.face)
        face = coordinator->registry.makeFace(value.face->id());
    if (!face)
        face = value.face;
    if (!face)
        return;
    coordinator->previewFace = face;
    {
        // The inner block ends the render scope once the content is built, before the face becomes
        // active.
        const RenderScope scope(value, coordinator->settings, date);
        rebuildLive(*host, *face, value, size);
    }
    face->setActive(true);
    if (face->supportsLiveUpdates() && value.liveUpdateInterval) {
        const double interval = *value.liveUpdateInterval;
        // The coordinator owns the timer, so the callback holds it weakly; a strong pointer would
        // keep both alive in a cycle. The value is captured by copy and stays the same until the
        // face is installed again.
        coordinator->dedicatedTimer
            = kit::Timer::scheduledTimer(alignedFirstFireDate(currentDate(), interval), interval, true,
                0.5 * interval, [weak = WeakCoordinator(coordinator), value] {
                    // Handed on to the main queue rather than run inside the timer's fire.
                    kit::MainQueue::async([weak, value] { handleLiveTimerTick(weak, value); });
                });
    }
}

void liveUpdate(Coordinator &coordinator, const Value &value, const QDateTime &date)
{
    if (!coordinator.previewFace)
        return;
    const QByteArray faceId = value.face ? value.face->id().toUtf8() : QByteArray();
    kit::Signpost::Interval interval("previewLiveUpdate", "face=%s", faceId.constData());
    // Updates the installed instance in place; no view or layer is rebuilt on a tick.
    coordinator.previewFace->update(date);
}

void showResizeSnapshot(
    kit::LayerWindow &hostWindow, Coordinator &coordinator, const Value &value, qreal width, qreal height)
{
    BackgroundLayerHostView *host = hostViewOf(&hostWindow);
    // One bitmap serves the whole resize: later calls return here while it is stretched to the new
    // sizes.
    if (coordinator.isShowingResizeSnapshot || !host)
        return;
    // The coordinator's own scale wins over the window's. On failure the flag stays false, so the
    // next call tries again.
    if (!host->beginResizeSnapshot(coordinator.backingScale.value_or(backingScale(&hostWindow))))
        return;
    coordinator.isShowingResizeSnapshot = true;
    const QByteArray faceId = value.face ? value.face->id().toUtf8() : QByteArray();
    kit::Signpost::event(
        "previewResizeSnapshotShown", "face=%s width=%.1f height=%.1f", faceId.constData(), width, height);
}

void handleLiveResizeEnd(
    const std::shared_ptr<Coordinator> &coordinator, kit::LayerWindow &hostWindow, const Value &value)
{
    BackgroundLayerHostView *host = hostViewOf(&hostWindow);
    if (!coordinator->pendingLiveResizeRebuild || !host)
        return;
    // Cleared up front, so a second end notice for the same resize returns at the check above.
    coordinator->pendingLiveResizeRebuild = false;
    const QSizeF size = effectiveSize(value, host);
    if (isTooSmall(size)) {
        // There is no room to rebuild, so the face from before the resize is shown again.
        host->endResizeSnapshot();
        coordinator->isShowingResizeSnapshot = false;
        return;
    }
    const QDateTime now = currentDate();
    storeKeys(value, *coordinator, now);
    // The rebuild below takes the place of the delayed one, which would otherwise repeat the work.
    coordinator->resizeWorkItem.cancel();
    coordinator->lastRenderSize = size;
    applyBackground(value, *coordinator, *host, now);
    if (value.isLive()) {
        // The new face is built while the bitmap still covers it. The snapshot is ended
        // afterwards, which also unhides the container that a layer-based face was just put into.
        installLiveFace(hostWindow, coordinator, value, now, size);
        coordinator->hasInstalledContent = true;
        host->endResizeSnapshot();
    } else {
        // Here the rebuild is only queued, so the bitmap is lifted at once instead of waiting for
        // it.
        host->endResizeSnapshot();
        enqueueBuild(coordinator, HostRef(&hostWindow), value, now);
    }
    coordinator->isShowingResizeSnapshot = false;
}

} // namespace FacePreviewDetail

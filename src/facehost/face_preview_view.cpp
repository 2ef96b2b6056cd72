/*
 * Shows one clock face on its background in a child host window, either as a still bitmap or as a
 * live face. The constructor and update() compare the new value with the keys stored in the shared
 * coordinator, then repaint the background, queue a build or do nothing. Queued work and host
 * callbacks hold the coordinator weakly, so work that outlives the preview ends without drawing.
 * Resizes take their own path through a delayed work item that is replaced while sizes keep
 * changing. The two flags for pending and installed content must stay true to fact, because
 * update() picks its branch from them; teardown() clears both.
 */
#include "facehost/face_preview_view.h"

#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view_p.h"
#include "facehost/preview_build_scheduler.h"
#include "facehost/shared_preview_timer.h"

#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/graphics/layer.h"
#include "kit/main_queue.h"
#include "kit/signpost.h"
#include "kit/timer.h"
#include "kit/widgets/layer_window.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/complication_type.h"
#include "settings/settings_value_types.h"
#include "settings/user_settings.h"
#include "settings/user_settings_stored_values.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// contentCacheKey() compares against this id, since the flap colours enter the key for this face
// alone.
const QString flipTypeFaceId = QStringLiteral("flip-type");

// Holds plain pointers without owning them: the Coordinator constructor appends and its destructor
// removes, so an entry is valid exactly as long as its object. Being a function-local static, the
// list is created at first use and does not depend on the start-up order of other globals.
QList<FacePreviewView::Coordinator *> &registry()
{
    static QList<FacePreviewView::Coordinator *> coordinators;
    return coordinators;
}

} // namespace

namespace FacePreviewDetail {

// The unchecked cast holds because the FacePreviewView constructor gives its host a
// BackgroundLayerHostView as content view. A host with another kind of content view must not be
// passed here. Null in gives null out, which callers use as their test for a host that is gone.
BackgroundLayerHostView *hostViewOf(kit::LayerWindow *host)
{
    return host ? static_cast<BackgroundLayerHostView *>(host->contentView()) : nullptr;
}

// Callers take the date once and hand it down, so that background, contrast and face of one pass
// are worked out for the same instant.
QDateTime currentDate()
{
    return kit::Clock::current().now();
}

// The preview size wins only if both sides reach the minimum. A preview size of 200 x 7.9 is
// dropped whole and the host's bounds count instead; without a host the result is 0 x 0, which
// isTooSmall() rejects.
QSizeF effectiveSize(const Value &value, const BackgroundLayerHostView *host)
{
    if (value.previewSize && value.previewSize->width() >= FacePreviewView::minimumSide
        && value.previewSize->height() >= FacePreviewView::minimumSide)
        return *value.previewSize;
    return host ? host->bounds().size() : QSizeF(0, 0);
}

bool isTooSmall(QSizeF size)
{
    // Written as a negated "large enough" so that a NaN side, for which each comparison is false,
    // also counts as too small.
    return !(size.width() >= FacePreviewView::minimumSide && size.height() >= FacePreviewView::minimumSide);
}

// Falls back in steps: the screen of the window the host sits in, then the primary screen, then
// 2.0. A host outside a visible window says nothing about its screen, hence the isInWindow() test
// first.
qreal backingScale(const kit::LayerWindow *host)
{
    if (host && isInWindow(host)) {
        if (const QWindow *window = host->window()->windowHandle(); window && window->screen())
            return window->screen()->devicePixelRatio();
    }
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        return primary->devicePixelRatio();
    return 2.0;
}

bool isInWindow(const kit::LayerWindow *host)
{
    // QWidget::window() returns the widget itself when it has no parent window, so a host that is
    // its own window does not count as placed. The enclosing window must also be visible.
    return host && host->window() != host && host->window()->isVisible();
}

// Gives the background a gallery card shows in place of the stored one, or nothing if the value
// names no preset. The two custom presets are put together here because the value may carry
// colours that are not stored yet; other presets come straight from the settings.
std::optional<BackgroundRenderColors> galleryBackgroundOverrideSpec(
    const Value &value, const UserSettings &settings, const QDateTime &date)
{
    if (!value.galleryPreviewPreset)
        return std::nullopt;
    const BackgroundPreset preset = *value.galleryPreviewPreset;
    if (preset != BackgroundPreset::customGradient && preset != BackgroundPreset::customSolid)
        return settings.previewBackgroundRenderSpec(preset, value.displayId, date);
    const UserSettingsFaceVisualResolver::ResolvedFaceVisuals visuals
        = settings.faceBackgroundVisuals(value.displayId);
    if (preset == BackgroundPreset::customSolid) {
        // Order of choice: the colour in the value, then the stored custom colour, then the colour
        // of the preset's preview spec.
        const QColor color = value.galleryPreviewCustomSolidColor.value_or(visuals.customSolidColor.value_or(
            settings.previewBackgroundRenderSpec(preset, value.displayId, date).color));
        // The single colour is listed twice because the host's gradient needs at least two
        // colours; with equal ends and angle 0 it comes out flat.
        const QString hex = hexString(color);
        return BackgroundRenderColors { value.backgroundCacheKey, color, QStringList { hex, hex }, 0 };
    }
    const QColor start
        = value.galleryPreviewCustomGradientStartColor.value_or(visuals.customGradientStartColor.value_or(
            settings.previewBackgroundRenderSpec(preset, value.displayId, date).color));
    // A missing end colour falls back to the start colour, so a half-specified gradient becomes a
    // flat one.
    const QColor end
        = value.galleryPreviewCustomGradientEndColor.value_or(visuals.customGradientEndColor.value_or(start));
    const double angle = value.galleryPreviewCustomGradientAngle.value_or(visuals.customGradientAngle);
    // The single colour of the spec is the midpoint of both ends, and contrastIsWhite() judges the
    // text colour by it. The angle is rounded to whole degrees, 44.6 becoming 45; NaN and infinity
    // are turned into 0 first, as lround() has no defined result for them.
    return BackgroundRenderColors { value.backgroundCacheKey, interpolateColor(start, end, 0.5),
        QStringList { hexString(start), hexString(end) },
        std::isfinite(angle) ? int(std::lround(angle)) : 0 };
}

// Tells whether text over the background comes out white. Only this yes or no is stored, so
// update() can tell a background change that also alters the face from one that does not. The
// gallery override goes first, as it does in applyBackground().
bool contrastIsWhite(const Value &value, const UserSettings &settings, const QDateTime &date)
{
    const std::optional<BackgroundRenderColors> override
        = galleryBackgroundOverrideSpec(value, settings, date);
    const QColor background = override ? override->color : settings.backgroundColor(value.displayId, date);
    return contrastingTextColor(background).rgba() == QColor(Qt::white).rgba();
}

void applyBackground(
    const Value &value, const Coordinator &coordinator, BackgroundLayerHostView &host, const QDateTime &date)
{
    // Clearing is an explicit step, since a colour or wallpaper from an earlier value would
    // otherwise stay behind the face.
    if (!value.rendersBackground) {
        host.applySolidColor(Qt::transparent, false);
        return;
    }
    const UserSettings &settings = coordinator.settings;
    // A gallery preset comes first, then the settings of the value's display, and with no display
    // the gallery's general background.
    const BackgroundRenderColors spec
        = galleryBackgroundOverrideSpec(value, settings, date)
              .value_or(value.displayId ? settings.backgroundRenderSpec(value.displayId, date)
                                        : settings.galleryBackgroundRenderSpec(date));
    // A spec without a colour list stands for wallpaper. Live previews ask for up to 1440 pixels
    // and snapshots for up to 1024.
    if (!spec.hexColors) {
        host.showWallpaperPreview(value.displayId,
            value.isLive() ? FacePreviewView::liveWallpaperMaxPixels
                           : FacePreviewView::snapshotWallpaperMaxPixels,
            coordinator.wallpaperCache);
        return;
    }
    QList<QColor> colors;
    for (const QString &hex : *spec.hexColors)
        colors.append(colorFromHex(hex));
    // Fewer than two colours leave the background as it is; the host refuses them itself.
    host.applyGradient(colors, spec.angle, false);
}

// Pushes what a face reads from the settings while it draws. Keep the object alive around the
// calls into the face and no longer: whatever else reads the settings meanwhile sees the overrides
// too.
RenderScope::RenderScope(const Value &value, UserSettings &settings, const QDateTime &date)
    : m_settings(settings)
{
    UserSettingsRenderContextState &context = settings.renderContextState();
    if (value.galleryPreviewPreset) {
        if (const std::optional<BackgroundRenderColors> spec
            = galleryBackgroundOverrideSpec(value, settings, date)) {
            context.galleryBackgroundOverrideStack().push(GalleryBackgroundOverride {
                spec->color, *value.galleryPreviewPreset == BackgroundPreset::transparent });
            // Each optional push sets its flag, and the destructor goes by the flags instead of
            // asking the value again. Settings changed in between could give another answer and
            // leave a stack one entry too long or too short.
            m_background = true;
        }
    }
    if (value.showsComplicationSlotHighlights) {
        context.complicationSlotHighlightRenderingContextStack().push(true);
        m_slotHighlight = true;
    }
    if (value.galleryPreviewContentColorMode) {
        const ContentColorMode mode = *value.galleryPreviewContentColorMode;
        // The custom colour is passed on only in custom mode, so a colour left in the value from
        // an earlier choice has no effect under the other modes.
        context.galleryContentColorOverrideStack().push(GalleryContentColorOverride { value.displayId, mode,
            mode == ContentColorMode::custom ? value.galleryPreviewCustomContentColor : std::nullopt });
        m_contentColor = true;
    }
    // Display and date are pushed unconditionally, the display even when it is empty, so the
    // destructor pops these two without a flag.
    context.renderingDisplayContextStack().push(value.displayId);
    context.renderingDateContextStack().push(date);
}

// Pops in the reverse order of the pushes, which keeps nested scopes balanced as long as they end
// in reverse order, as locals do.
RenderScope::~RenderScope()
{
    UserSettingsRenderContextState &context = m_settings.renderContextState();
    context.renderingDateContextStack().pop();
    context.renderingDisplayContextStack().pop();
    if (m_contentColor)
        context.galleryContentColorOverrideStack().pop();
    if (m_slotHighlight)
        context.complicationSlotHighlightRenderingContextStack().pop();
    if (m_background)
        context.galleryBackgroundOverrideStack().pop();
}

// Records what has been asked for, not what is on screen: callers store the keys before the build
// has run. A second update() with the same value then finds nothing changed and does not queue the
// work again.
void storeKeys(const Value &value, Coordinator &coordinator, const QDateTime &date)
{
    coordinator.backgroundCacheKey = value.backgroundCacheKey;
    coordinator.contentCacheKey = FacePreviewView::contentCacheKey(value, &coordinator.settings);
    coordinator.lastContrastIsWhite = contrastIsWhite(value, coordinator.settings, date);
    coordinator.lastLiveRefreshToken = value.liveRefreshToken;
}

namespace {

// The still bitmap of a snapshot build, for the date it was queued at.
void buildSnapshot(
    const WeakCoordinator &weak, const HostRef &hostRef, const Value &value, const QDateTime &date)
{
    // The lock keeps the coordinator alive for the whole build. If it or the host has gone since
    // the build was queued, there is no state left to correct and the build just ends.
    const std::shared_ptr<Coordinator> coordinator = weak.lock();
    BackgroundLayerHostView *host = hostViewOf(hostRef);
    if (!coordinator || !host)
        return;
    const QSizeF size = effectiveSize(value, host);
    if (!isInWindow(hostRef) || isTooSmall(size) || !value.face) {
        // Dropping the flag matters here: with neither pending nor installed content, the next
        // update() starts a first build. Left set, it would make update() wait for a build that is
        // no longer queued.
        coordinator->hasPendingBuild = false;
        return;
    }
    coordinator->hasPendingBuild = false;
    coordinator->hasInstalledContent = true;
    coordinator->lastRenderSize = size;
    applyBackground(value, *coordinator, *host, date);
    // Rendering uses an instance made for this build, so the face object shared through the value
    // keeps its own state. The shared one serves only if the registry cannot make that id.
    std::shared_ptr<ClockFace> face = coordinator->registry.makeFace(value.face->id());
    if (!face)
        face = value.face;
    // A scale given through the environment overrides the screen's. At scale 2 a preview of 100 x
    // 60 points is meant to yield 200 x 120 pixels.
    const qreal scale = coordinator->backingScale.value_or(backingScale(hostRef));
    {
        const RenderScope scope(value, coordinator->settings, date);
        const QByteArray faceId = value.face->id().toUtf8();
        kit::Signpost::Interval interval("previewSnapshotRender", "face=%s width=%.1f height=%.1f",
            faceId.constData(), size.width(), size.height());
        const QImage image = face->snapshotImage(size.width(), size.height(), scale);
        // Old content is removed only once a new image exists, so a render that yields nothing
        // leaves the previous picture standing. A face left from live mode is deactivated before
        // it is released.
        if (!image.isNull()) {
            if (coordinator->previewFace) {
                coordinator->previewFace->setActive(false);
                coordinator->previewFace.reset();
            }
            host->removeFaceContent();
            auto layer = std::make_shared<kit::Layer>();
            layer->setFrame(QRectF(QPointF(), size));
            // The layer grows and shrinks with the host, so until the rebuild after a resize the
            // old bitmap is scaled to fill the new size, cropped where the proportions differ but
            // not distorted.
            layer->setContentsGravity(kit::Layer::ContentsGravity::resizeAspectFill);
            layer->setAutoresizingMask(kit::Layer::widthSizable | kit::Layer::heightSizable);
            layer->setContents(image);
            host->installFaceLayer(layer);
        }
        interval.end();
    }
    face->setActive(false);
}

// The rebuild after a resize has settled.
void performResizeRebuild(const WeakCoordinator &weak, const HostRef &hostRef, const Value &value)
{
    // Runs after a delay, so the conditions are tested afresh and size and date are read now
    // instead of being taken from the time of the resize event.
    const std::shared_ptr<Coordinator> coordinator = weak.lock();
    BackgroundLayerHostView *host = hostViewOf(hostRef);
    if (!coordinator || !host || !isInWindow(hostRef))
        return;
    const QSizeF size = effectiveSize(value, host);
    if (isTooSmall(size))
        return;
    coordinator->lastRenderSize = size;
    const QDateTime now = currentDate();
    applyBackground(value, *coordinator, *host, now);
    if (!value.isLive()) {
        enqueueBuild(coordinator, hostRef, value, now);
        return;
    }
    installLiveFace(*hostRef, coordinator, value, now, size);
    coordinator->hasInstalledContent = true;
    host->endResizeSnapshot();
    coordinator->pendingLiveResizeRebuild = false;
    coordinator->isShowingResizeSnapshot = false;
}

void handleResize(const std::shared_ptr<Coordinator> &coordinator, const HostRef &hostRef, QSizeF newSize,
    const Value &value)
{
    BackgroundLayerHostView *host = hostViewOf(hostRef);
    const qreal w = newSize.width();
    const qreal h = newSize.height();
    if (isTooSmall(newSize)) {
        // Going below the minimum frees the content, but only if there is some or a build is
        // queued; further small sizes then cost nothing. The last size is set after teardown() and
        // records the size that was refused.
        if (coordinator->hasInstalledContent || coordinator->hasPendingBuild) {
            host->endResizeSnapshot();
            coordinator->pendingLiveResizeRebuild = false;
            coordinator->isShowingResizeSnapshot = false;
            coordinator->teardown(hostRef);
            coordinator->lastRenderSize = newSize;
        }
        return;
    }
    // Width and height changes are added up and must exceed one point. From 100 x 60 to 100.5 x
    // 60.5 the sum is 1.0 and nothing happens; to 101 x 60.5 it is 1.5 and a rebuild follows.
    if (std::abs(w - coordinator->lastRenderSize.width()) + std::abs(h - coordinator->lastRenderSize.height())
        <= 1.0)
        return;
    // While the user is still dragging, a live preview shows only a stretched picture and queues
    // no rebuild. The flag notes that one is owed when the drag ends.
    if (value.isLive() && hostRef->isInLiveResize()) {
        coordinator->pendingLiveResizeRebuild = true;
        showResizeSnapshot(*hostRef, *coordinator, value, w, h);
        return;
    }
    const QDateTime now = currentDate();
    // The keys are brought up to date because the coming rebuild covers them. The refresh token is
    // left out, so a token not yet taken over still counts as changed at the next update().
    coordinator->backgroundCacheKey = value.backgroundCacheKey;
    coordinator->contentCacheKey = FacePreviewView::contentCacheKey(value, &coordinator->settings);
    coordinator->lastContrastIsWhite = contrastIsWhite(value, coordinator->settings, now);
    // Cancelling before queuing anew turns a burst of resizes into one rebuild. With snapshot
    // resizes at 0, 50 and 100 ms and a delay of 120 ms, only the last item runs, at about 220 ms.
    coordinator->resizeWorkItem.cancel();
    if (value.isLive())
        showResizeSnapshot(*hostRef, *coordinator, value, w, h);
    const kit::WorkItem item([weak = WeakCoordinator(coordinator), hostRef, value] {
        performResizeRebuild(weak, hostRef, value);
    });
    coordinator->resizeWorkItem = item;
    kit::MainQueue::asyncAfter(
        value.isLive() ? FacePreviewView::liveResizeDelay : FacePreviewView::snapshotResizeDelay, item);
}

} // namespace

// Sets the pending flag at once, so update() knows of the build before it runs. The work captures
// copies of value and date, and later changes to the caller's value do not reach it. The
// coordinator's address is the key under which teardown() cancels the entry.
void enqueueBuild(const std::shared_ptr<Coordinator> &coordinator, const HostRef &host, const Value &value,
    const QDateTime &date)
{
    coordinator->hasPendingBuild = true;
    PreviewBuildScheduler::Work work;
    if (value.isLive()) {
        work = [weak = WeakCoordinator(coordinator), host, value, date] {
            buildLive(weak, host, value, date);
        };
    } else {
        work = [weak = WeakCoordinator(coordinator), host, value, date] {
            buildSnapshot(weak, host, value, date);
        };
    }
    coordinator->scheduler.enqueue(coordinator.get(), {}, std::move(work));
}

// The callbacks capture a copy of the value, so they must be installed again for each new value,
// or a resize would rebuild with the old one. The weak capture keeps the view's callbacks from
// prolonging the coordinator's life.
void installHostCallbacks(
    const std::shared_ptr<Coordinator> &coordinator, const HostRef &host, const Value &value)
{
    BackgroundLayerHostView *view = hostViewOf(host);
    if (!view)
        return;
    view->onBoundsSizeDidChange = [weak = WeakCoordinator(coordinator), host, value](QSizeF size) {
        const std::shared_ptr<Coordinator> alive = weak.lock();
        if (alive && host)
            handleResize(alive, host, size, value);
    };
    view->onLiveResizeDidEnd = [weak = WeakCoordinator(coordinator), host, value] {
        const std::shared_ptr<Coordinator> alive = weak.lock();
        if (alive && host)
            handleLiveResizeEnd(alive, *host, value);
    };
}

} // namespace FacePreviewDetail

using namespace FacePreviewDetail;

// --- Coordinator ---

FacePreviewView::Coordinator::Coordinator(const FacePreviewView::Environment &environment)
    : settings(environment.settings ? *environment.settings : UserSettings::shared())
    , registry(environment.registry ? *environment.registry : FaceRegistry::shared())
    , scheduler(environment.scheduler ? *environment.scheduler : PreviewBuildScheduler::shared())
    , wallpaperCache(environment.wallpaperCache)
    , backingScale(environment.backingScale)
{
    ::registry().append(this);
}

// Tears down first, because scheduler and shared timer know this object by its address and must
// forget it before the memory goes. After the view's own destructor has done so, this second
// teardown() finds no host and changes nothing visible.
FacePreviewView::Coordinator::~Coordinator()
{
    teardown();
    ::registry().removeOne(this);
}

QList<FacePreviewView::Coordinator *> FacePreviewView::Coordinator::liveCoordinators()
{
    return ::registry();
}

BackgroundLayerHostView *FacePreviewView::Coordinator::hostView() const
{
    return hostViewOf(hostWindow);
}

// Returns the coordinator to its empty state and can be repeated without harm; without an argument
// it uses the host it remembers. The stored keys stay, which does no damage: with both flags
// false, update() takes the first-build branch and overwrites them.
void FacePreviewView::Coordinator::teardown(kit::LayerWindow *host)
{
    if (!host)
        host = hostWindow;
    BackgroundLayerHostView *view = hostViewOf(host);
    if (view)
        view->endResizeSnapshot();
    pendingLiveResizeRebuild = false;
    isShowingResizeSnapshot = false;
    if (view)
        view->onBoundsSizeDidChange = nullptr;
    // Queue entry, timers and delayed resize are stopped before the face is released, so none of
    // them can reach a face that is already gone.
    scheduler.cancel(this);
    hasPendingBuild = false;
    SharedPreviewTimer::shared().unregister(this);
    dedicatedTimer.reset();
    resizeWorkItem.cancel();
    resizeWorkItem = {};
    if (previewFace) {
        previewFace->setActive(false);
        previewFace.reset();
    }
    if (view)
        view->removeFaceContent();
    hasInstalledContent = false;
    // Forgetting the host makes releaseCoordinators() skip this entry until update() gives the
    // host back.
    hostWindow = nullptr;
}

// --- FacePreviewView ---

FacePreviewView::FacePreviewView(Value value, QWidget *parent, Environment environment)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_coordinator(std::make_shared<Coordinator>(environment))
{
    const QSizeF size = m_value.previewSize.value_or(QSizeF(0, 0));
    // resize() also marks the widget as sized, so the host geometry below then takes the widget's
    // own rectangle.
    if (!isTooSmall(size))
        resize(size.toSize());
    auto *host = new kit::LayerWindow;
    host->setParent(this);
    // A widget not yet sized by anyone has a placeholder size: the host starts at the preview size (or
    // none) and follows the widget from its first resize on. Whole points rounded down, so that a size
    // too small to build at (7.9 pt) does not become a usable one (8 pt).
    host->setGeometry(testAttribute(Qt::WA_Resized)
            ? rect()
            : QRect(0, 0, int(std::floor(size.width())), int(std::floor(size.height()))));
    host->setContentView(std::make_unique<BackgroundLayerHostView>(QRectF(QPointF(), QSizeF(host->size()))));
    m_hostWindow = host;

    Coordinator &c = *m_coordinator;
    c.hostWindow = host;
    const QDateTime now = currentDate();
    storeKeys(m_value, c, now);
    // A first resize to exactly the preview size is therefore no change and causes no second
    // build. Without a preview size this is 0 x 0, and the first usable size goes through
    // handleResize() to the build.
    c.lastRenderSize = size;
    installHostCallbacks(m_coordinator, m_hostWindow, m_value);
    const QSizeF buildSize = effectiveSize(m_value, hostView());
    // The callbacks are already in place at this point, so a preview created too small gets its
    // content when a later resize makes it large enough.
    if (isTooSmall(buildSize)) {
        c.hasInstalledContent = false;
        return;
    }
    // The background of a live preview shows at once, ahead of the queued face. A snapshot gets
    // its background inside buildSnapshot(), just before the bitmap.
    if (m_value.isLive())
        applyBackground(m_value, c, *hostView(), now);
    enqueueBuild(m_coordinator, m_hostWindow, m_value, now);
}

FacePreviewView::~FacePreviewView()
{
    // Must happen in the destructor body: the host is a child widget and is deleted by the base
    // class destructor afterwards, when its view could no longer be cleared.
    if (m_hostWindow && hostView())
        m_coordinator->teardown(m_hostWindow);
}

BackgroundLayerHostView *FacePreviewView::hostView() const
{
    return hostViewOf(m_hostWindow);
}

QSize FacePreviewView::sizeHint() const
{
    if (m_value.previewSize && !isTooSmall(*m_value.previewSize))
        return m_value.previewSize->toSize();
    return QWidget::sizeHint();
}

void FacePreviewView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_hostWindow)
        m_hostWindow->setGeometry(rect());
}

// Branches run from the largest change to the smallest and the first match ends the call: too
// small, nothing there yet, build pending, content changed, background changed, refresh asked for.
// Their order matters, since each one relies on the earlier conditions having been ruled out.
void FacePreviewView::update(const Value &value)
{
    m_value = value;
    BackgroundLayerHostView *host = hostView();
    if (!host)
        return;
    Coordinator &c = *m_coordinator;
    // A torn-down coordinator takes its host back: the next build starts from the empty state.
    c.hostWindow = m_hostWindow;
    installHostCallbacks(m_coordinator, m_hostWindow, value);
    const QSizeF size = effectiveSize(value, host);
    const QDateTime now = currentDate();
    if (isTooSmall(size)) {
        if (c.hasInstalledContent || c.hasPendingBuild) {
            c.teardown(m_hostWindow);
            c.lastRenderSize = size;
            c.hasInstalledContent = false;
        }
        return;
    }
    if (!c.hasInstalledContent && !c.hasPendingBuild) {
        storeKeys(value, c, now);
        c.lastRenderSize = size;
        if (value.isLive())
            applyBackground(value, c, *host, now);
        enqueueBuild(m_coordinator, m_hostWindow, value, now);
        return;
    }
    const QString contentKey = contentCacheKey(value, &c.settings);
    // A queued build for the same keys is left to run. With other keys the background changes at
    // once and the build is queued again, as the old entry carries the old value.
    if (c.hasPendingBuild) {
        if (contentKey == c.contentCacheKey && value.backgroundCacheKey == c.backgroundCacheKey)
            return;
        storeKeys(value, c, now);
        c.lastRenderSize = size;
        applyBackground(value, c, *host, now);
        enqueueBuild(m_coordinator, m_hostWindow, value, now);
        return;
    }
    if (contentKey != c.contentCacheKey) {
        storeKeys(value, c, now);
        c.lastRenderSize = size;
        // A delayed resize rebuild still holds the earlier value and would draw it over the new
        // content; the build started here already uses the current size.
        c.resizeWorkItem.cancel();
        applyBackground(value, c, *host, now);
        if (value.isLive())
            installLiveFace(*m_hostWindow, m_coordinator, value, now, size);
        else
            enqueueBuild(m_coordinator, m_hostWindow, value, now);
        return;
    }
    if (value.backgroundCacheKey != c.backgroundCacheKey) {
        // Read before storeKeys() overwrites it. Going from one dark colour to another, both with
        // white text, repaints only the background; a switch from dark to light flips the flag and
        // the face is drawn again.
        const bool previous = c.lastContrastIsWhite;
        storeKeys(value, c, now);
        c.lastRenderSize = size;
        c.resizeWorkItem.cancel();
        applyBackground(value, c, *host, now);
        if (c.lastContrastIsWhite != previous) {
            if (value.isLive())
                installLiveFace(*m_hostWindow, m_coordinator, value, now, size);
            else
                enqueueBuild(m_coordinator, m_hostWindow, value, now);
        }
        return;
    }
    // Tokens are compared for difference, not for order, so a counter that wraps to 0 still works.
    // A live face is updated in place inside a render scope; a snapshot has to be rendered anew
    // for the current date.
    if (value.liveRefreshToken != c.lastLiveRefreshToken) {
        c.lastLiveRefreshToken = value.liveRefreshToken;
        if (value.isLive()) {
            if (c.previewFace) {
                const RenderScope scope(value, c.settings, now);
                liveUpdate(c, value, now);
            }
            return;
        }
        storeKeys(value, c, now);
        c.lastRenderSize = size;
        c.resizeWorkItem.cancel();
        enqueueBuild(m_coordinator, m_hostWindow, value, now);
    }
}

// Joins what affects the picture into one text that is only compared. With no display and no
// overrides, a face "a" starts as "a|global|user|user|nil|flapMode:na|flapCustom:na". A setting
// that changes how a face draws must be added here, or update() will not notice it.
QString FacePreviewView::contentCacheKey(const Value &value, const UserSettings *settingsOrNull)
{
    const UserSettings &settings = settingsOrNull ? *settingsOrNull : UserSettings::shared();
    const QString faceId = value.face ? value.face->id() : QString();
    const bool isFlipType = faceId == flipTypeFaceId;
    // Other faces keep "na", so a change of the flap colours does not rebuild them. For the flip
    // face "nil" means that no readable colour is stored.
    QString flapMode = QStringLiteral("na");
    QString flapCustom = QStringLiteral("na");
    if (isFlipType) {
        flapMode = rawValue(settings.departureFlapColorMode(value.displayId));
        flapCustom = QStringLiteral("nil");
        if (const std::optional<FaceColorConfig> config
            = settings.faceColorConfig(flipTypeFaceId, value.displayId)) {
            // The custom flap colour goes first, then the general one. The hex text is parsed and
            // written out again, so two spellings of one colour give the same key.
            const std::optional<QString> hex = config->departureCustomFlapColorHex
                ? config->departureCustomFlapColorHex
                : config->departureFlapColorHex;
            if (const std::optional<QColor> color = colorFromStoredHex(hex))
                flapCustom = hexString(*color);
        }
    }
    const ComplicationConfig complications = settings.complicationConfig(faceId, value.displayId);
    QStringList slotIds = complications.slotAssignments.keys();
    // Sorting makes the key independent of the order in which keys() returns the slots; otherwise
    // equal assignments could look like a change and cause a needless rebuild.
    std::sort(slotIds.begin(), slotIds.end());
    QStringList assignments;
    for (const QString &slotId : std::as_const(slotIds))
        assignments.append(slotId + QLatin1Char('=') + rawValue(complications.slotAssignments.value(slotId)));
    const auto orNil
        = [](const std::optional<QString> &text) { return text.value_or(QStringLiteral("nil")); };
    return faceId + QLatin1Char('|') + value.displayId.value_or(QStringLiteral("global")) + QLatin1Char('|')
        + (value.galleryPreviewPreset ? rawValue(*value.galleryPreviewPreset) : QStringLiteral("user"))
        + QLatin1Char('|')
        + (value.galleryPreviewContentColorMode ? rawValue(*value.galleryPreviewContentColorMode)
                                                : QStringLiteral("user"))
        + QLatin1Char('|')
        + (value.galleryPreviewCustomContentColor ? hexString(*value.galleryPreviewCustomContentColor)
                                                  : QStringLiteral("nil"))
        + QStringLiteral("|flapMode:") + flapMode + QStringLiteral("|flapCustom:") + flapCustom
        + QStringLiteral("|adaptive:") + orNil(value.galleryPreviewAdaptiveContentToken)
        + QStringLiteral("|host:") + orNil(value.hostDisplayToken) + QStringLiteral("|sec:")
        + (settings.showsSecondsForFace(faceId, value.displayId) ? QLatin1Char('1') : QLatin1Char('0'))
        + QStringLiteral("|bg:") + (value.rendersBackground ? QLatin1Char('1') : QLatin1Char('0'))
        + QStringLiteral("|slots:")
        + (value.showsComplicationSlotHighlights ? QLatin1Char('1') : QLatin1Char('0'))
        + QStringLiteral("|comp:") + assignments.join(QLatin1Char(',')) + QStringLiteral("|lang:")
        + rawValue(settings.clockLanguage()) + QStringLiteral("|hours:")
        + (uses24HourClock() ? QStringLiteral("24") : QStringLiteral("12"));
}

// Only a top-level widget can match, because the comparison is with the host's window(). The
// coordinators stay registered and usable: a later update() on such a preview builds its content
// again.
void FacePreviewView::releaseCoordinators(QWidget *window)
{
    if (!window)
        return;
    // Matches are gathered first and torn down afterwards, so the registry is not being walked
    // while faces and layers are released.
    QList<Coordinator *> kept;
    for (Coordinator *coordinator : ::registry()) {
        if (coordinator->hostWindow && coordinator->hostWindow->window() == window)
            kept.append(coordinator);
    }
    for (Coordinator *coordinator : std::as_const(kept))
        coordinator->teardown(coordinator->hostWindow);
}

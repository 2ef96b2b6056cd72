/*
 * Puts a clock face on the desktop of each enabled display and keeps window, face, background and
 * helper services in step. A first start builds the windows, fills the helpers' tables and then
 * begins observing; a later start only switches faces inside the windows that exist, and stop
 * takes everything down in the reverse spirit, sources of work first and windows after. The shared
 * state is m_displayStates, which maps a display id to its window, face, host view and canvas
 * size, and which most operations walk or look up. Queued work checks a weak lifetime handle
 * before it touches the controller.
 */
#include "desktop/wallpaper_window_controller.h"

#include "desktop/display_record_sync.h"
#include "desktop/see_through_backdrop.h"
#include "desktop/wallpaper_window_controller_p.h"
#include "facehost/background_layer_host_view.h"
#include "facehost/layer_transactions.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/desktop_backdrop.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/platform/platform_backends.h"
#include "kit/signpost.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "services/app_notifications.h"

namespace {

// The controller constructed last, not owned. The constructor sets it, and the destructor clears
// it if it still points to that controller.
WallpaperWindowController *g_current = nullptr;

// The window maker used when the environment brings none. The window comes back placed but not
// shown; createWindow shows it once its content is in.
std::unique_ptr<kit::LayerWindow> makeDesktopWindow(const kit::ScreenInfo &screen)
{
    // Built on first use, after the application object; never released (windows may outlive statics).
    static auto *roles = new kit::WindowRoles(kit::PlatformBackends::windowRoles());
    auto window = std::make_unique<kit::LayerWindow>();
    window->setFadeFrameInterval(kit::FrameClock::allDayFadeFrameInterval);
    window->setPacesMovesByPixel(true);
    // A window the size of the display, shown all day: the window system's copy of its picture is enough.
    window->setUsesBackingStore(false);
    roles->apply(window.get(), kit::WindowRole::Desktop,
        kit::WindowOption::Transparent | kit::WindowOption::ClickThrough);
    window->placeOnScreen(screen);
    return window;
}

// Looks at both forms installFace can produce, a view or a layer; either one is enough.
bool hasInstalledContent(const BackgroundLayerHostView &hostView)
{
    return !hostView.subviews().empty() || !hostView.faceLayerContainer()->sublayers().empty();
}

} // namespace

// Where a fallback is written here, an unset environment field takes the shared object or the
// standard function. The other callbacks and pointers are stored as given and may be empty.
WallpaperWindowController::WallpaperWindowController(Environment environment)
    : m_signpostLog(kit::Log::category("WallpaperWindow"))
    , m_settings(environment.settings ? *environment.settings : UserSettings::shared())
    , m_registry(environment.registry ? *environment.registry : FaceRegistry::shared())
    , m_screens(
          environment.screens ? std::move(environment.screens) : std::function(DisplayDescriptor::screens))
    , m_makeWindow(environment.makeWindow ? std::move(environment.makeWindow) : makeDesktopWindow)
    , m_appearance(environment.appearance ? environment.appearance : &kit::Appearance::shared())
    , m_location(environment.location)
    , m_updateSamplingProfile(std::move(environment.updateSamplingProfile))
    , m_setContrastServiceOccluded(std::move(environment.setContrastServiceOccluded))
    , m_isContrastServiceOccluded(std::move(environment.isContrastServiceOccluded))
    , m_markContrastResamplePending(std::move(environment.markContrastResamplePending))
    , m_scheduleInvalidateResample(std::move(environment.scheduleInvalidateResample))
    , m_handleWallpaperStoreChange(std::move(environment.handleWallpaperStoreChange))
    , m_wallpaperContext(std::move(environment.wallpaperContext))
    , m_wallpaperStoreStamp(std::move(environment.wallpaperStoreStamp))
    , m_contrastService(environment.contrastService)
{
    // SeeThroughBackdrop keeps only a reference, so whichever backdrop is chosen here must outlive
    // it. One passed in stays the caller's; otherwise the controller makes and owns one.
    kit::DesktopBackdrop *backdrop = environment.desktopBackdrop;
    if (!backdrop) {
        m_ownedDesktopBackdrop = kit::PlatformBackends::desktopBackdrop();
        backdrop = m_ownedDesktopBackdrop.get();
    }
    m_seeThroughBackdrop = std::make_unique<SeeThroughBackdrop>(*backdrop, std::move(environment.readDesktopBackdrop));
    // A picture that cannot be read shows the neutral fill: the text is chosen for that fill.
    // The backdrop is the controller's own and goes with it.
    m_seeThroughBackdrop->setOnNeutralFallback(
        [this](const QString &displayId) { applyNeutralBackdropSample(displayId); });
    // A new picture, or the same pixmap drawn over: every window reads its part again.
    m_desktopBackdropConnection = QObject::connect(backdrop, &kit::DesktopBackdrop::changed,
        weakly([](WallpaperWindowController &controller) {
            controller.updateSeeThroughBackdrops(
                controller.displaysWithWindows(), kit::Clock::current().now(), true);
        }));
    g_current = this;
    auto &center = kit::NotificationCenter::defaultCenter();
    // The handlers capture a bare `this` without the lifetime check, so the registrations kept in
    // m_observers must not outlive the controller.
    auto observe = [&](QLatin1String name, void (WallpaperWindowController::*handler)()) {
        m_observers.push_back(center.addObserver(
            name, nullptr, [this, handler](const kit::Notification &) { (this->*handler)(); }));
    };
    observe(AppNotifications::screenParametersDidChange, &WallpaperWindowController::screensChanged);
    // Comes from the workspace's own notification centre and is handled in a later turn of the
    // main queue. The controller may be gone by then, hence the weak wrapper inside.
    m_spaceChangeObserver = kit::NotificationCenter::workspace().addObserver(
        AppNotifications::activeSpaceDidChange, nullptr, [this](const kit::Notification &) {
            kit::MainQueue::async(
                weakly([](WallpaperWindowController &controller) { controller.activeSpaceDidChange(); }));
        });
    observe(AppNotifications::locationDidAuthorize, &WallpaperWindowController::locationDidAuthorize);
    observe(AppNotifications::menuPanelDidAppear, &WallpaperWindowController::menuPanelDidAppear);
    observe(AppNotifications::menuPanelDidDisappear, &WallpaperWindowController::menuPanelDidDisappear);
    observe(AppNotifications::desktopColorSampleDidUpdate,
        &WallpaperWindowController::desktopColorSampleDidUpdate);
    observe(AppNotifications::wallpaperStoreDidChange, &WallpaperWindowController::wallpaperStoreDidChange);
}

WallpaperWindowController::~WallpaperWindowController()
{
    // The backdrop may belong to the caller and live on, so the connection is cut by hand before
    // the members go.
    QObject::disconnect(m_desktopBackdropConnection);
    // A controller made later may have taken the place already; its pointer has to stay.
    if (g_current == this)
        g_current = nullptr;
}

WallpaperWindowController *WallpaperWindowController::current()
{
    return g_current;
}

// Wraps work for later so that it does nothing once the controller is destroyed: the lambda holds
// m_lifetime weakly and uses `this` only after the check. The lock ends with the condition and
// does not keep the controller alive during the work, so the work must run on the thread that
// destroys the controller.
std::function<void()> WallpaperWindowController::weakly(std::function<void(WallpaperWindowController &)> work)
{
    return [this, alive = WeakHandle(m_lifetime), work = std::move(work)] {
        if (alive.lock())
            work(*this);
    };
}

// ---- Start ------------------------------------------------------------------------------------------

void WallpaperWindowController::start(const ClockFace &face)
{
    const QString faceId = face.id();
    // Comes ahead of the window building below, because isDisplayEnabled reads these records to
    // choose the displays.
    syncDisplayRecords(m_settings, connectedDisplays());

    QList<WallpaperStartCoordinator::DisplaySnapshot> snapshots;
    for (const auto &[displayId, state] : m_displayStates)
        snapshots.append({ displayId, state.face->id(), hasInstalledContent(*state.hostView) });
    // With windows present nothing is built, so a display without a window does not get one on
    // this path.
    if (!snapshots.isEmpty()) {
        // Each display is held against its own resolved face. If the current face is "a" and so is
        // the requested one, but a display set to "b" still shows "a", the faces are switched all
        // the same.
        const bool needsSwitch = WallpaperStartCoordinator::needsFaceSwitch(m_currentFaceId, faceId,
            snapshots, [this](const QString &displayId) { return m_settings.faceIdForDisplay(displayId); });
        if (needsSwitch)
            switchFace(faceId);
        return;
    }

    const QDateTime now = kit::Clock::current().now();
    m_currentFaceId = faceId;
    buildWindowsForAllScreens();
    const QList<kit::ScreenInfo> screens = this->screens();
    // Records each connected screen, including those whose display is disabled and got no window.
    m_lastScreenDisplayIds.clear();
    for (const kit::ScreenInfo &screen : screens)
        m_lastScreenDisplayIds.insert(displayIdForScreen(screen));
    m_lastDisplaySettingsSnapshot = m_settings.displaySettingsById();
    setFacesActive(true);
    const QSet<QString> displays = displaysWithWindows();
    refreshContrastProfiles(displays, now, true);

    // The callbacks are set before m_energyManager.start(), so that a report made as soon as it
    // runs already finds them.
    m_energyManager.onShouldPauseAllDisplays
        = weakly([](WallpaperWindowController &controller) { controller.pauseForEnergy(); });
    m_energyManager.onShouldResumeAllDisplays
        = weakly([](WallpaperWindowController &controller) { controller.resumeFromEnergy(); });
    // Does by hand what weakly() does, since that wrapper passes on only the controller and this
    // callback has two arguments.
    m_energyManager.onDisplayOcclusionChanged
        = [this, alive = WeakHandle(m_lifetime)](const QString &displayId, bool occluded) {
              if (alive.lock())
                  handleDisplayOcclusionChange(displayId, occluded);
          };
    m_energyManager.start();
    registerDisplayWindows(screens, m_displayStates);
    // registerDisplayWindows has just filled the host views, zero offsets and OLED ids, so the
    // protection starts with its tables complete.
    if (m_settings.isBurnInProtectionEnabled())
        m_burnInProtection.start();
    m_backgroundManager.applyBackground(m_settings, hostViewsByDisplay(), now);
    // An empty minute differs from any real one, so the next tick takes a sky step even within the
    // minute of an earlier run.
    m_skyController.lastAppliedMinute.reset();
    requestLocationIfAuthorized();
    applyBackgrounds(displays, now, true);
    // Stores what is on show now as the baseline for later comparisons. Observation is switched on
    // only after this, or the first change would be measured against an empty or stale table.
    refreshVisualSnapshots(displays);
    m_isObserving = true;
    installObservationLoops();
    applyEditorState();
    startTickTimer();
    schedulePostLaunchReconciliation();
}

// ---- Windows ----------------------------------------------------------------------------------------

void WallpaperWindowController::buildWindowsForAllScreens()
{
    const QDateTime date = kit::Clock::current().now();
    // Display ids that may get a window: the screen must yield a descriptor and its record must
    // not disable it. A screen failing either test is passed over in the loop below.
    QSet<QString> eligible;
    for (const DisplayDescriptor &display : connectedDisplays()) {
        if (isDisplayEnabled(display.id))
            eligible.insert(display.id);
    }
    m_windowAppearanceObservations.clear();
    for (const kit::ScreenInfo &screen : screens()) {
        const QString displayId = displayIdForScreen(screen);
        if (!eligible.contains(displayId))
            continue;
        // A face id the registry cannot make costs only this display its window; the loop goes on
        // with the next screen.
        const std::shared_ptr<ClockFace> face = makeFace(m_settings.faceIdForDisplay(displayId));
        if (!face)
            continue;
        const std::shared_ptr<kit::LayerWindow> window = createWindow(screen, *face, displayId, date);
        auto *hostView = dynamic_cast<BackgroundLayerHostView *>(window->contentView());
        if (!hostView)
            continue;
        // The host view is a plain pointer to the view the window owns, valid until closeWindows
        // takes that view out. The entry must be stored before the appearance call below, which
        // looks the display up in this table and would skip the rebuild without it.
        m_displayStates[displayId] = { window, face, hostView, screen.frame.size() };

        // Once now, then on every change of the appearance the window is drawn in.
        m_windowAppearanceObservations[displayId] = kit::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(kit::Appearance::didChangeNotification), m_appearance,
            [this, displayId](
                const kit::Notification &) { windowAppearanceDidChange(displayId, m_appearance->isDark()); });
        windowAppearanceDidChange(displayId, m_appearance->isDark());

        refreshContrastProfiles({ displayId }, date, true);
        attachDisplayToContrastService(displayId, screen);
    }
}

// Installs the face and hands the host view to the window before showing it, so the window does
// not appear without its clock. The caller gets the host view back through contentView().
std::shared_ptr<kit::LayerWindow> WallpaperWindowController::createWindow(
    const kit::ScreenInfo &screen, ClockFace &face, const QString &displayId, const QDateTime &date)
{
    std::shared_ptr<kit::LayerWindow> window = m_makeWindow(screen);
    const QSizeF size = screen.frame.size();
    // The canvas starts at its own origin wherever the screen lies: a 1920 × 1080 screen placed at
    // x = 1920 still gives the rectangle (0, 0, 1920, 1080).
    auto hostView = std::make_unique<BackgroundLayerHostView>(QRectF(QPointF(), size));
    hostView->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
    installFace(*hostView, face, displayId, date, size);
    window->setContentView(std::move(hostView));
    window->show();
    return window;
}

// Replaces the face content of one host view. A face is asked for a view first and for a layer
// only if it returns none; if it has neither, the old content is gone and nothing takes its place.
void WallpaperWindowController::installFace(BackgroundLayerHostView &hostView, ClockFace &face,
    const QString &displayId, const QDateTime &date, QSizeF canvasSize)
{
    // Stays in scope to the end of the function, so that the frame and the content are both made
    // under this display's settings and date.
    const DesktopRenderContext context(m_settings, displayId, date);
    const QRectF frame = faceFrame(face, displayId, canvasSize);
    hostView.removeFaceContent();
    if (std::unique_ptr<kit::View> view = face.makeView(frame.size())) {
        view->setFrame(frame);
        // The frame comes from faceFrame, not from the host's edges, so a resize of the host must
        // not stretch the face by itself.
        view->setAutoresizingMask({});
        view->layer()->setBackgroundColor(Qt::transparent);
        hostView.addSubview(std::move(view));
    } else if (std::shared_ptr<kit::Layer> layer = face.makeLayer(frame.size())) {
        layer->setFrame(frame);
        layer->setBackgroundColor(Qt::transparent);
        hostView.installFaceLayer(std::move(layer));
    }
}

// Follows a light or dark switch, for the transparent background only, as an opaque one does not
// depend on it. The sample is applied even when the display has no window; the window is needed
// only for the rebuild after it, which is skipped too when applying the sample returns false.
void WallpaperWindowController::windowAppearanceDidChange(const QString &displayId, bool dark)
{
    if (m_settings.faceBackgroundVisuals(displayId).backgroundPreset != BackgroundPreset::transparent)
        return;
    // Where nothing is known of the desktop and the window paints the neutral dark fill, that fill is what
    // the text stands on, whatever the appearance.
    if (!applyAppearanceDerivedSample(displayId, dark || paintsNeutralBackdrop(displayId))
        || !m_displayStates.count(displayId))
        return;
    const QDateTime now = kit::Clock::current().now();
    // The background goes first, then the face is made again on top of the new sample, and the
    // final update draws it at the same moment `now`.
    m_backgroundManager.applyBackground(m_settings, hostViewsForDisplays({ displayId }), now);
    replaceFaces({ displayId }, now);
    updateFaces(now);
}

// Called when a picture could not be read, which may be reported well after the read began. The
// first test therefore checks again that the display still paints the neutral fill and still has a
// window.
void WallpaperWindowController::applyNeutralBackdropSample(const QString &displayId)
{
    if (!paintsNeutralBackdrop(displayId) || !m_displayStates.count(displayId))
        return;
    // A false result ends it here, which spares rebuilding the background and face.
    if (!applyPaintedColorSample(displayId, kit::DesktopBackdrop::neutralFill()))
        return;
    const QDateTime now = kit::Clock::current().now();
    m_backgroundManager.applyBackground(m_settings, hostViewsForDisplays({ displayId }), now);
    replaceFaces({ displayId }, now);
    updateFaces(now);
}

// Hands plain window and host view pointers to the energy manager and burn-in protection.
// unregisterDisplayWindows must empty these tables before the windows close. The energy manager
// gets each state, burn-in protection only those whose screen is in `screens`.
void WallpaperWindowController::registerDisplayWindows(
    const QList<kit::ScreenInfo> &screens, const DisplayStates &states)
{
    for (const auto &[displayId, state] : states) {
        m_energyManager.trackedWindows[displayId] = state.window.get();
        // Each window counts as active at first, so it is drawn until an occlusion is recorded.
        m_energyManager.displayEnergyStates[displayId] = EnergyManager::DisplayEnergyState::active;
    }
    for (const kit::ScreenInfo &screen : screens) {
        const QString displayId = displayIdForScreen(screen);
        const auto state = states.find(displayId);
        if (state == states.end())
            continue;
        m_burnInProtection.hostViews[displayId] = state->second.hostView;
        m_burnInProtection.offsets[displayId] = QPointF();
        if (DisplayDescriptor::isOLEDScreen(screen))
            m_burnInProtection.oledDisplayIds.insert(displayId);
    }
}

// ---- Face switching ---------------------------------------------------------------------------------

void WallpaperWindowController::switchFace(const QString &faceId)
{
    // One id for both events, so that the start and end of this switch can be paired in a trace.
    const kit::Signpost::Id signpostId = kit::Signpost::makeId();
    kit::Signpost::event("faceSwitchStart", signpostId);
    cancelDebouncedRebuild();
    // Must run before the loop: once state.face is overwritten, the outgoing face can no longer be
    // reached through the table and would stay active.
    setFacesActive(false);

    const QDateTime date = kit::Clock::current().now();
    const QSet<QString> displays = displaysWithWindows();
    withQuietTransaction([&] {
        for (auto &[displayId, state] : m_displayStates) {
            // The face comes from each display's own settings. The `faceId` parameter is only
            // recorded as the current one further down, so two displays may end up with different
            // faces.
            const std::shared_ptr<ClockFace> face = makeFace(m_settings.faceIdForDisplay(displayId));
            // Without a new face the old one keeps its place and is activated again with the
            // others below.
            if (!face)
                continue;
            installFace(*state.hostView, *face, displayId, date, state.layerSize);
            // The old face is let go only now, after installFace has taken its content out of the
            // host view.
            state.face = face;
        }
        const QSet<QString> changed = displaysWithChangedBackground(displays);
        if (!changed.isEmpty()) {
            const BackgroundManager::HostViewsByDisplay hostViews = hostViewsForDisplays(changed);
            if (!hostViews.empty())
                m_backgroundManager.applyBackground(m_settings, hostViews, date);
        }
        applyBackgrounds(displays, date, true);
    });

    m_currentFaceId = faceId;
    setFacesActive(true);
    // A first pass with `false` runs at once, and the scheduled one repeats it with `true` 0.18 s
    // later, when a quick series of switches has settled.
    refreshContrastProfiles(displays, date, false);
    scheduleContrastProfileRefinement(displays);
    updateFaces(date);
    // Brings the stored snapshots up to the new faces, so that this switch is not taken for a
    // change at the next comparison.
    refreshVisualSnapshots(displays);
    m_lastDisplaySettingsSnapshot = m_settings.displaySettingsById();
    scheduleMeasurement(date);
    kit::Signpost::event("faceSwitchEnd", signpostId);
}

// Plans a measuring pass for the faces whose content rectangle is not in the cache for their face,
// size and display. When the cache covers them all, nothing is queued.
void WallpaperWindowController::scheduleMeasurement(const QDateTime &date)
{
    DisplayStates unmeasured;
    for (const auto &[displayId, state] : m_displayStates) {
        const auto signature = measurementSignature(state.face->id(), state.layerSize, displayId, false);
        if (!FacePreviewContentBoundsResolver::cachedContentRect(state.face->id(), signature))
            unmeasured.emplace(displayId, state);
    }
    if (unmeasured.empty())
        return;
    // The lambda carries copies of the states, which share ownership of windows and faces until
    // the delayed call is done, even if the table has changed meanwhile.
    kit::MainQueue::asyncAfter(0.3, weakly([unmeasured, date](WallpaperWindowController &controller) {
        controller.measureAndReframeFaces(unmeasured, date);
    }));
}

// Calls in quick succession collapse into one: a call within 0.18 s cancels the one before. The
// display sets are not merged, so a caller has to pass each display it wants refreshed.
void WallpaperWindowController::scheduleContrastProfileRefinement(const QSet<QString> &displayIds)
{
    if (displayIds.isEmpty())
        return;
    m_pendingContrastProfileRefinementWorkItem.cancel();
    m_pendingContrastProfileRefinementWorkItem
        = kit::WorkItem(weakly([displayIds](WallpaperWindowController &controller) {
              controller.m_pendingContrastProfileRefinementWorkItem = {};
              controller.refreshContrastProfiles(displayIds, kit::Clock::current().now(), true);
          }));
    kit::MainQueue::asyncAfter(0.18, m_pendingContrastProfileRefinementWorkItem);
}

// ---- Stop -------------------------------------------------------------------------------------------

void WallpaperWindowController::stop()
{
    // Pending work is cancelled before anything is torn down, so that no queued item rebuilds or
    // samples a window that is going away.
    for (kit::WorkItem *item : { &m_screensChangedWorkItem, &m_pendingDesktopSampleRefreshWorkItem }) {
        item->cancel();
        *item = {};
    }
    m_editorOcclusionBypassDisplayId.reset();
    for (kit::WorkItem *item :
        { &m_pendingContrastProfileRefinementWorkItem, &m_pendingWallpaperStoreTask }) {
        item->cancel();
        *item = {};
    }
    cancelPostLaunchReconciliation();
    cancelDebouncedRebuild();
    // Observation and both timers end before the windows do, so no tick draws into a closed one.
    m_isObserving = false;
    m_timer.reset();
    m_wallpaperPollTimer.reset();
    m_isTimerPaused = false;

    m_energyManager.stop();
    // The helpers hold plain pointers to windows and host views; they are emptied while those
    // objects still exist.
    unregisterDisplayWindows();

    closeOutgoingWindows();
    teardownWindows();
    // Only after teardownWindows, which still walks this table to deactivate the faces and close
    // the windows.
    m_displayStates.clear();
    // From here on the remembered values go, so that a new start compares with nothing: a display
    // without an earlier foreground token, for example, counts as changed in makeBackgroundPlan.
    m_lastBackgroundCacheKeyByDisplayId.clear();
    m_lastForegroundTokenByDisplayId.clear();
    m_visualSnapshotByDisplayId.clear();
    m_lastWallpaperURLByDisplayId.clear();
    m_lastWallpaperVariantTokenByDisplayId.clear();
    m_lastWallpaperStoreChangeToken.reset();
    m_lastDisplaySettingsSnapshot.clear();
    m_contrastSamplingHotspotCache.clear();
    m_backgroundManager.cancelSkyStep();
    m_skyController.lastAppliedMinute.reset();
    m_currentFaceId.reset();
}

void WallpaperWindowController::unregisterDisplayWindows()
{
    m_energyManager.trackedWindows.clear();
    m_energyManager.displayEnergyStates.clear();
    m_energyManager.isOcclusionPauseSuppressed = false;
    // Stopped before its tables are emptied, so that it does not run on half-cleared data.
    m_burnInProtection.stop();
    m_burnInProtection.hostViews.clear();
    m_burnInProtection.offsets.clear();
    m_burnInProtection.oledDisplayIds.clear();
}

// Ends contrast work and appearance observation first, as an appearance change could otherwise
// replace a face in a closing window. The table itself is left filled; stop() clears it
// afterwards.
void WallpaperWindowController::teardownWindows()
{
    resetContrastService();
    m_windowAppearanceObservations.clear();
    setFacesActive(false);
    closeWindows(m_displayStates);
}

void WallpaperWindowController::closeWindows(const DisplayStates &states)
{
    // Keeps closed windows and their views together until the queued block is released. Members
    // are destroyed in reverse order, so the views go before the references to the windows.
    struct Closed
    {
        std::vector<std::shared_ptr<kit::LayerWindow>> windows;
        std::vector<std::unique_ptr<kit::View>> contentViews;
    };
    auto closed = std::make_shared<Closed>();
    for (const auto &[displayId, state] : states) {
        BackgroundLayerHostView::releaseHostViews(state.window.get());
        state.window->hide();
        // Taken out before close(), so the view's lifetime no longer hangs on the window.
        closed->contentViews.push_back(state.window->takeContentView());
        state.window->close();
        closed->windows.push_back(state.window);
    }
    // The windows and their views go only after this turn, when nothing of the current call uses them.
    if (!closed->windows.empty())
        kit::MainQueue::async([closed] {});
}

// ---- Small operations -------------------------------------------------------------------------------

void WallpaperWindowController::cancelDebouncedRebuild()
{
    m_debouncedRebuildWorkItem.cancel();
    m_debouncedRebuildWorkItem = {};
    // The collected ids go along with the work item; left behind, they would be rebuilt with the
    // next batch.
    m_pendingDebouncedRebuildDisplayIds.clear();
}

void WallpaperWindowController::cancelPostLaunchReconciliation()
{
    for (const kit::WorkItem &item : std::as_const(m_postLaunchDisplayReconciliationWorkItems))
        item.cancel();
    m_postLaunchDisplayReconciliationWorkItems.clear();
}

// Ids without a window are left out, so the result can be smaller than the request or empty. The
// pointers are not owned and hold only as long as the windows keep their views.
BackgroundManager::HostViewsByDisplay WallpaperWindowController::hostViewsForDisplays(
    const QSet<QString> &displayIds) const
{
    BackgroundManager::HostViewsByDisplay hostViews;
    for (const QString &displayId : displayIds) {
        const auto state = m_displayStates.find(displayId);
        if (state != m_displayStates.end())
            hostViews[displayId] = { state->second.hostView };
    }
    return hostViews;
}

BackgroundManager::HostViewsByDisplay WallpaperWindowController::hostViewsByDisplay() const
{
    return hostViewsForDisplays(displaysWithWindows());
}

// Makes `date` the rendering date while the face updates, so that settings read through that
// context agree with the date passed in. Each push needs its pop, or later reads would see an old
// date.
void WallpaperWindowController::updateFaceAtDate(ClockFace &face, const QDateTime &date)
{
    auto &dates = m_settings.renderContextState().renderingDateContextStack();
    dates.push(date);
    face.update(date);
    dates.pop();
}

QString WallpaperWindowController::displayIdForScreen(const kit::ScreenInfo &screen)
{
    return DisplayDescriptor::displayIdForScreen(screen);
}

QList<kit::ScreenInfo> WallpaperWindowController::screens() const
{
    // Asked anew at each call, so a list kept across a screen change can be out of date.
    return m_screens();
}

// Screens that yield no descriptor are dropped, so this list can be shorter than screens() and the
// two must not be matched by index.
QList<DisplayDescriptor> WallpaperWindowController::connectedDisplays() const
{
    QList<DisplayDescriptor> displays;
    for (const kit::ScreenInfo &screen : screens()) {
        if (std::optional<DisplayDescriptor> descriptor = DisplayDescriptor::fromScreen(screen))
            displays.append(*descriptor);
    }
    return displays;
}

// Returns nothing for a display that is no longer connected; if two screens shared an id, the
// first in the list would win.
std::optional<kit::ScreenInfo> WallpaperWindowController::screenForDisplayId(const QString &displayId) const
{
    for (const kit::ScreenInfo &screen : screens()) {
        if (displayIdForScreen(screen) == displayId)
            return screen;
    }
    return std::nullopt;
}

bool WallpaperWindowController::isDisplayEnabled(const QString &displayId) const
{
    const UserSettings::DisplaySettingsById &records = m_settings.displaySettingsById();
    const auto record = records.constFind(displayId);
    // Only a stored `false` disables a display: no record, or a record without a value, counts as
    // enabled.
    return record == records.constEnd() || record->enabled.value_or(true);
}

// The display named by the editor bypass counts as visible even while its energy state says
// occluded. A display without any energy state counts as visible too.
bool WallpaperWindowController::isDisplayOccludedForDrawing(const QString &displayId) const
{
    if (m_editorOcclusionBypassDisplayId == displayId)
        return false;
    const auto state = m_energyManager.displayEnergyStates.find(displayId);
    return state != m_energyManager.displayEnergyStates.end()
        && state->second == EnergyManager::DisplayEnergyState::occluded;
}

// Returns a set of its own, so callers can go on using it while the table changes.
QSet<QString> WallpaperWindowController::displaysWithWindows() const
{
    QSet<QString> displays;
    for (const auto &[displayId, state] : m_displayStates)
        displays.insert(displayId);
    return displays;
}

std::shared_ptr<ClockFace> WallpaperWindowController::makeFace(const QString &faceId) const
{
    return m_registry.makeFace(faceId);
}

// Reaches only the faces in the table at this moment; a face about to be replaced has to be
// deactivated before it leaves.
void WallpaperWindowController::setFacesActive(bool active)
{
    for (const auto &[displayId, state] : m_displayStates)
        state.face->setActive(active);
}

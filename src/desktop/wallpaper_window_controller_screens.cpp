// Keeps one visible desktop window on every connected, enabled display, covering its screen: the
// debounced reaction to screen changes, the light and the full reconciliation, the enablement pass, the
// reconciliations shortly after start, and the debounced face replacement other changes queue for.
#include "desktop/wallpaper_window_controller.h"

#include "desktop/display_record_sync.h"
#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/widgets/layer_window.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Screen parameters change in bursts while a display is connected or rearranged.
constexpr double screensChangedDelay = 0.75;
// Face replacements asked for by several changes at once are made together.
constexpr double debouncedRebuildDelay = 0.12;
// Screens may still be appearing just after launch.
constexpr double postLaunchReconciliationDelays[] = { 0.35, 1.2, 2.4 };
// Frames closer than this (points) count as in place.
constexpr double frameTolerance = 1.0;

} // namespace

// Each call replaces the work item held in field, so a burst of calls with the same field runs
// only the last action, delay seconds after the last call.
void WallpaperWindowController::scheduleDebounced(
    kit::WorkItem &field, double delay, std::function<void(WallpaperWindowController &)> action)
{
    // The cancel comes before the assignment: once field is overwritten, the earlier item can no
    // longer be reached through it.
    field.cancel();
    field = kit::WorkItem(weakly(std::move(action)));
    kit::MainQueue::asyncAfter(delay, field);
}

// Changes at 0, 0.3 and 0.6 s lead to one handling, at 1.35 s.
void WallpaperWindowController::screensChanged()
{
    scheduleDebounced(m_screensChangedWorkItem, screensChangedDelay,
        [](WallpaperWindowController &controller) { controller.handleScreensChanged(); });
}

QSet<QString> WallpaperWindowController::screenDisplayIds() const
{
    QSet<QString> ids;
    for (const kit::ScreenInfo &screen : screens())
        ids.insert(displayIdForScreen(screen));
    return ids;
}

// When two screens give the same display id, the later one in screens() wins.
std::map<QString, kit::ScreenInfo> WallpaperWindowController::screensByDisplayId() const
{
    std::map<QString, kit::ScreenInfo> byId;
    for (const kit::ScreenInfo &screen : screens())
        byId.insert_or_assign(displayIdForScreen(screen), screen);
    return byId;
}

// Built from the connected displays, not from the screens, so it can name a display that has no
// screen at the moment; callers have to allow for that.
QSet<QString> WallpaperWindowController::wantedDisplayIds() const
{
    QSet<QString> wanted;
    for (const DisplayDescriptor &display : connectedDisplays()) {
        if (isDisplayEnabled(display.id))
            wanted.insert(display.id);
    }
    return wanted;
}

// The display records are brought up to date even while no face is current; only the work on
// windows is skipped then.
void WallpaperWindowController::handleScreensChanged()
{
    syncDisplayRecords(m_settings, connectedDisplays());
    if (!m_currentFaceId)
        return;
    const QSet<QString> ids = screenDisplayIds();
    // Equal ids say nothing about geometry: a display that was moved or changed resolution keeps
    // its id, so the light pass still has to compare frames.
    if (ids == m_lastScreenDisplayIds) {
        reconcileWithScreens();
    } else {
        m_lastScreenDisplayIds = ids;
        reconcileDisplays();
    }
}

// Tries the cheap repairs first and falls back to reconcileDisplays when a window has lost its
// screen, when the enablement pass cannot finish, or when a frame is off. With everything in place
// it only stores the ids and settings it has seen.
void WallpaperWindowController::reconcileWithScreens()
{
    if (!m_currentFaceId)
        return;
    syncDisplayRecords(m_settings, connectedDisplays());
    const QSet<QString> screenIds = screenDisplayIds();
    const std::map<QString, kit::ScreenInfo> screens = screensByDisplayId();
    const QSet<QString> windowIds = displaysWithWindows();
    const QSet<QString> wanted = wantedDisplayIds();
    // With A, B and C wanted, screens for A and B, and a window on A, only B is missing. C has no
    // screen, so it does not start an enablement pass by itself.
    const QSet<QString> missing = (wanted & screenIds) - windowIds;
    // The enablement pass adds, shows and hides windows but removes none, so a window whose screen
    // is gone needs the full reconciliation.
    if (!(windowIds - screenIds).isEmpty()) {
        reconcileDisplays();
        return;
    }
    // A window shown or hidden against its display's switch: the records are taken as handled below,
    // so a switch not yet applied would otherwise be lost.
    const bool visibilityOutOfDate = std::any_of(m_displayStates.begin(), m_displayStates.end(),
        [&](const auto &entry) { return entry.second.window->isVisible() != wanted.contains(entry.first); });
    if ((!missing.isEmpty() || visibilityOutOfDate) && !applyDisplayEnablement()) {
        reconcileDisplays();
        return;
    }
    // Checked after the enablement pass, so windows that pass has just created are measured too.
    if (windowFramesOutOfDate(screens)) {
        reconcileDisplays();
        return;
    }
    // The early returns above skip these two lines because reconcileDisplays stores the same
    // values itself.
    m_lastScreenDisplayIds = screenIds;
    m_lastDisplaySettingsSnapshot = m_settings.displaySettingsById();
}

// One value off by more than the tolerance is enough. For a target width of 1920, a window 1921
// wide counts as in place and one 1922 wide does not. The host view and the layer are compared by
// size only.
bool WallpaperWindowController::windowFramesOutOfDate(const std::map<QString, kit::ScreenInfo> &screens) const
{
    const auto off = [](double a, double b) { return std::abs(a - b) > frameTolerance; };
    for (const auto &[displayId, state] : m_displayStates) {
        const auto screen = screens.find(displayId);
        // A window without a screen is not judged here; reconcileWithScreens has already dealt
        // with it before asking.
        if (screen == screens.end())
            continue;
        // The window lives in the window system's y-down space, as does the screen's geometry.
        const QRect window = state.window->geometry();
        const QRectF &target = screen->second.geometry;
        const QRectF bounds = state.hostView->bounds();
        if (off(window.x(), target.x()) || off(window.y(), target.y()) || off(window.width(), target.width())
            || off(window.height(), target.height()) || off(bounds.width(), target.width())
            || off(bounds.height(), target.height()) || off(state.layerSize.width(), target.width())
            || off(state.layerSize.height(), target.height()))
            return true;
    }
    return false;
}

// Returns false as soon as a wanted display has no screen, no face can be made for it, or its
// window has no suitable host view. States added before that stay in m_displayStates, so the
// caller must follow a false with reconcileDisplays, which replaces them all.
bool WallpaperWindowController::applyDisplayEnablement()
{
    const QDateTime now = kit::Clock::current().now();
    const std::map<QString, kit::ScreenInfo> screens = screensByDisplayId();
    const QSet<QString> wanted = wantedDisplayIds();
    QSet<QString> created;
    for (const QString &displayId : wanted) {
        // A display switched off earlier still has its state, so it is skipped here and merely
        // shown again in the loop below.
        if (m_displayStates.count(displayId))
            continue;
        const auto screen = screens.find(displayId);
        if (screen == screens.end())
            return false;
        const std::shared_ptr<ClockFace> face = makeFace(m_settings.faceIdForDisplay(displayId));
        if (!face)
            return false;
        const std::shared_ptr<kit::LayerWindow> window = createWindow(screen->second, *face, displayId, now);
        auto *hostView = dynamic_cast<BackgroundLayerHostView *>(window->contentView());
        if (!hostView)
            return false;
        m_displayStates[displayId] = { window, face, hostView, screen->second.frame.size() };
        created.insert(displayId);
        // The energy manager is handed a raw pointer and the burn-in protection the raw host view,
        // so these entries have to be withdrawn when the window is replaced; reconcileDisplays
        // calls unregisterDisplayWindows for that.
        m_energyManager.trackedWindows[displayId] = window.get();
        m_energyManager.displayEnergyStates[displayId] = EnergyManager::DisplayEnergyState::active;
        m_burnInProtection.hostViews[displayId] = hostView;
        m_burnInProtection.offsets[displayId] = QPointF();
        if (DisplayDescriptor::isOLEDScreen(screen->second))
            m_burnInProtection.oledDisplayIds.insert(displayId);
    }

    for (const auto &[displayId, state] : m_displayStates) {
        if (wanted.contains(displayId)) {
            state.window->show();
            state.face->setActive(true);
        } else {
            // Kept hidden with its face, so switching the display on again rebuilds nothing.
            state.face->setActive(false);
            state.window->hide();
            m_lastWallpaperURLByDisplayId.erase(displayId);
        }
    }

    const BackgroundManager::HostViewsByDisplay hosts = hostViewsForDisplays(wanted);
    if (!hosts.empty()) {
        m_backgroundManager.applyBackground(m_settings, hosts, now);
        // Faces created above were made a moment ago with the current settings and need no
        // replacement. If the text colour changed on A and B and B was just created, only A is
        // queued.
        requestDebouncedRebuild(applyBackgrounds(wanted, now, true) - created);
        updateFaces(now);
    }
    refreshVisualSnapshots(displaysWithWindows());
    return true;
}

// Full rebuild: the old states are set aside, the remembered keys, tokens and snapshots are
// dropped, new windows are built, registered and painted, and only then are the old windows handed
// over for closing.
void WallpaperWindowController::reconcileDisplays()
{
    // A queued face replacement would be wasted, as every face is about to be made anew.
    cancelDebouncedRebuild();
    // The windows in place stay on screen, their faces still, until their replacements are: no display
    // goes without its clock while the window system maps the new windows.
    resetContrastService();
    m_windowAppearanceObservations.clear();
    setFacesActive(false);
    // Moving the states out leaves the map empty for the build below, while outgoing keeps hold of
    // the old windows.
    DisplayStates outgoing = std::exchange(m_displayStates, {});
    m_lastBackgroundCacheKeyByDisplayId.clear();
    m_lastForegroundTokenByDisplayId.clear();
    m_visualSnapshotByDisplayId.clear();
    m_lastWallpaperURLByDisplayId.clear();
    unregisterDisplayWindows();

    buildWindowsForAllScreens();
    registerDisplayWindows(screens(), m_displayStates);
    if (m_settings.isBurnInProtectionEnabled())
        m_burnInProtection.start();
    setFacesActive(true);
    const QDateTime now = kit::Clock::current().now();
    m_backgroundManager.applyBackground(m_settings, hostViewsByDisplay(), now);
    // Without a remembered minute, the next updateSkyIfMinuteChanged applies its step to the new
    // windows even within the same minute.
    m_skyController.lastAppliedMinute.reset();
    const QSet<QString> displays = displaysWithWindows();
    // The returned displays are ignored: their faces are new. The call is still needed to refill
    // the keys and tokens cleared above.
    applyBackgrounds(displays, now, true);
    refreshVisualSnapshots(displays);
    m_lastScreenDisplayIds = screenDisplayIds();
    m_lastDisplaySettingsSnapshot = m_settings.displaySettingsById();
    updateWallpaperPolling();
    closeWhenReplacementsShow(std::move(outgoing));
}

namespace {

// Calls `exposed` when the window it watches is exposed (mapped and drawable) by the window system.
class ExposureWatch final : public QObject
{
public:
    // The watch must stay alive for as long as it should report; destroying it removes the event
    // filter.
    ExposureWatch(QWindow *window, std::function<void()> exposed)
        : m_exposed(std::move(exposed))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt also sends an expose event when a window stops being exposed, hence the second test.
        // The cast holds because the filter is installed on a QWindow only.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            kit::MainQueue::async(m_exposed); // after the window has handled its exposure
        return false;
    }

private:
    std::function<void()> m_exposed;
};

} // namespace

void WallpaperWindowController::closeWhenReplacementsShow(DisplayStates outgoing)
{
    // Windows still waiting from an earlier reconciliation are closed first, together with their
    // watches and deadline, before m_outgoingWindows is overwritten.
    closeOutgoingWindows();
    if (outgoing.empty())
        return;
    m_outgoingWindows = std::move(outgoing);
    // A hidden window counts as shown, since waiting for its exposure would be pointless. A
    // visible one without a window handle does not. With no windows at all the answer is true and
    // the old ones close at once.
    const auto allShown = [this] {
        return std::all_of(m_displayStates.begin(), m_displayStates.end(), [](const auto &entry) {
            const QWindow *handle = entry.second.window->windowHandle();
            return !entry.second.window->isVisible() || (handle && handle->isExposed());
        });
    };
    if (allShown()) {
        closeOutgoingWindows();
        return;
    }
    // Several exposures can each queue this check, so a late one may find the old windows already
    // closed and then does nothing.
    const auto check = weakly([allShown](WallpaperWindowController &controller) {
        if (!controller.m_outgoingWindows.empty() && allShown())
            controller.closeOutgoingWindows();
    });
    for (const auto &[displayId, state] : m_displayStates) {
        if (QWindow *handle = state.window->windowHandle())
            m_exposureWatches.push_back(std::make_unique<ExposureWatch>(handle, check));
    }
    // A window the window system never shows (covered, unmapped) must not keep the old ones for long.
    m_outgoingWindowsDeadline = kit::WorkItem(
        weakly([](WallpaperWindowController &controller) { controller.closeOutgoingWindows(); }));
    kit::MainQueue::asyncAfter(outgoingWindowsLimit, m_outgoingWindowsDeadline);
}

void WallpaperWindowController::closeOutgoingWindows()
{
    m_outgoingWindowsDeadline.cancel();
    m_outgoingWindowsDeadline = {};
    // This destroys the watches. It is not reached from inside their eventFilter, because that
    // only queues its callback on the main queue.
    m_exposureWatches.clear();
    if (m_outgoingWindows.empty())
        return;
    // The member is emptied before the windows are closed, so a call made during the closing finds
    // nothing left to do.
    closeWindows(std::exchange(m_outgoingWindows, {}));
}

void WallpaperWindowController::schedulePostLaunchReconciliation()
{
    cancelPostLaunchReconciliation();
    // The delays all count from this call, not from one another, giving light passes at 0.35, 1.2
    // and 2.4 s.
    for (const double delay : postLaunchReconciliationDelays) {
        const kit::WorkItem item(
            weakly([](WallpaperWindowController &controller) { controller.reconcileWithScreens(); }));
        m_postLaunchDisplayReconciliationWorkItems.append(item);
        kit::MainQueue::asyncAfter(delay, item);
    }
}

// Ids add up while the delay starts again with each request: A at 0 s and B at 0.05 s are both
// replaced at 0.17 s.
void WallpaperWindowController::requestDebouncedRebuild(const QSet<QString> &displayIds)
{
    if (displayIds.isEmpty())
        return;
    m_pendingDebouncedRebuildDisplayIds |= displayIds;
    scheduleDebouncedRebuild();
}

// Also called after the pending set was changed directly; an empty set withdraws a replacement
// that is still waiting.
void WallpaperWindowController::scheduleDebouncedRebuild()
{
    if (m_pendingDebouncedRebuildDisplayIds.isEmpty()) {
        m_debouncedRebuildWorkItem.cancel();
        m_debouncedRebuildWorkItem = {};
        return;
    }
    scheduleDebounced(m_debouncedRebuildWorkItem, debouncedRebuildDelay,
        [](WallpaperWindowController &controller) { controller.performDebouncedRebuild(); });
}

void WallpaperWindowController::performDebouncedRebuild()
{
    // The set is taken out before the faces are replaced, so ids added during the replacement stay
    // pending instead of being cleared with the old ones.
    const QSet<QString> displayIds = std::exchange(m_pendingDebouncedRebuildDisplayIds, {});
    m_debouncedRebuildWorkItem = {};
    if (!displayIds.isEmpty())
        replaceFaces(displayIds, kit::Clock::current().now());
}

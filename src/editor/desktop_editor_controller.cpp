/*
 * Runs the life of an on-desktop editing session: begin, change of face, end. A begin needs a
 * desktop window, a display and a face; when one is missing, the request is kept and tried again
 * from the main queue. Once all are there, the shared state is filled first, then published, and
 * then the windows are built from it. Ending and refreshing take the windows down before they
 * touch that state, so no editor window outlives the face it was made for. Deferred closures hold
 * a weak lifetime token and do nothing once the controller is gone.
 */
#include "editor/desktop_editor_controller.h"

#include "complications/complication_editing_state.h"
#include "editor/desktop_editor_panel.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/platform/platform_backends.h"
#include "kit/widgets/color_panel.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"
#include "settings/accessibility_display_state.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <QApplication>

namespace {

// Set by the constructor and cleared by the destructor; the pointer does not own the controller.
DesktopEditorController *g_shared = nullptr;

const QLoggingCategory &logCategory()
{
    return kit::Log::category("DesktopEditor");
}

// The one clock that both the retry deadline and the activation guard are measured on, so their
// values can be compared and subtracted.
double uptime()
{
    return kit::Clock::current().uptime();
}

// Repaints every desktop window whole from its model: what the editor's windows covered shows as it now
// is once they are gone.
void repaintDesktopWindows(const WallpaperWindowController::DisplayStates *states)
{
    // Null stands for desktop windows that do not exist yet; there is nothing to repaint then.
    if (!states)
        return;
    for (const auto &[displayId, state] : *states) {
        if (state.window && state.window->isVisible())
            state.window->update();
    }
}

// Closes the shared colour panel when a window of the editor opened it, or its opener is gone: its
// changes would go nowhere once editing ends. One the main window opened stays.
void closeEditorColorPanel()
{
    kit::ColorPanel *panel = kit::ColorPanel::existing();
    if (!panel || !panel->isVisible())
        return;
    // Three cases follow. No owner any more: the panel is closed. An owner inside a
    // DesktopEditorPanel window: closed too. Any other living owner, including one that is not a
    // widget, keeps the panel open.
    QObject *owner = panel->owner();
    auto *ownerWidget = qobject_cast<QWidget *>(owner);
    if (owner && !(ownerWidget && qobject_cast<DesktopEditorPanel *>(ownerWidget->window())))
        return;
    // The owner is dropped along with the panel, so a later check does not take the closed panel
    // for one the editor still uses.
    panel->setOwner(nullptr);
    panel->hide();
}

// Takes a face whose owner keeps it for the process (the face registry) without owning it.
std::shared_ptr<const ClockFace> unownedFace(const ClockFace *face)
{
    // The aliasing constructor with an empty first pointer gives a shared_ptr that points at the
    // face but has no control block: it deletes nothing and keeps nothing alive. Use it just for
    // faces that outlive every copy.
    return face ? std::shared_ptr<const ClockFace>(std::shared_ptr<const ClockFace>(), face) : nullptr;
}

} // namespace

// Binds each collaborator to the one in the environment or to a process-wide or own default. The
// order of the fields matters: m_ownPlatform and m_ownWindowRoles are declared before the
// references that may dereference them, and they are null exactly when the environment supplied
// its own.
DesktopEditorController::DesktopEditorController(Environment environment)
    : m_state(environment.state ? *environment.state : DesktopEditorState::shared())
    , m_settings(environment.settings ? *environment.settings : UserSettings::shared())
    , m_complicationEditing(
          environment.complicationEditing ? *environment.complicationEditing : ComplicationEditingState::shared())
    , m_ownPlatform(environment.platform ? nullptr : EditorPlatform::makeSystem())
    , m_platform(environment.platform ? *environment.platform : *m_ownPlatform)
    , m_ownWindowRoles(
          environment.windowRoles ? nullptr : std::make_unique<kit::WindowRoles>(kit::PlatformBackends::windowRoles()))
    , m_windowRoles(environment.windowRoles ? *environment.windowRoles : *m_ownWindowRoles)
    , m_desktopWindows(std::move(environment.desktopWindows))
    , m_mainWindow(std::move(environment.mainWindow))
    , m_controllerSource(
          environment.controllerSource ? *environment.controllerSource : DesktopEditorControllerSource::shared())
    , m_stateSource(environment.stateSource ? *environment.stateSource : DesktopEditorStateSource::shared())
    , m_rootViews(std::move(environment.rootViews))
{
    g_shared = this;
    // The closures below may run after the controller is destroyed, since work already on the main
    // queue is not withdrawn with it. They lock this token before touching any member.
    const std::weak_ptr<int> alive = m_lifetime;
    m_appResignObserver = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::applicationDidResignActive, nullptr, [this, alive](const kit::Notification &) {
            // Looked at one turn later, so the session may have ended meanwhile; that is why
            // isActive() is read inside the closure and not at the time of the notice.
            kit::MainQueue::async([this, alive] {
                // The session goes on; only a drag or resize in progress stops.
                if (alive.lock() && m_state.isActive())
                    kit::NotificationCenter::defaultCenter().post(
                        QStringLiteral("desktopEditorCancelActiveInteraction"));
            });
        });
    m_workspaceActivationObserver = kit::NotificationCenter::workspace().addObserver(
        QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification), nullptr,
        [this, alive](const kit::Notification &notification) {
            if (!alive.lock())
                return;
            // The notice names another program's window; its process may be unknown (0).
            const QVariant pid = notification.userInfo.value(QStringLiteral("processIdentifier"));
            // An unknown process is passed on as 0, not as an empty optional. 0 differs from the
            // editor's own id, so such an activation counts as another program and can end the
            // session.
            endEditingIfOtherApplicationActivated(pid.isValid() ? pid.toLongLong() : 0);
        });

    m_displayChangeObserver = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::screenParametersDidChange, nullptr, [this, alive](const kit::Notification &) {
            // Goes through the main queue and then through the debounce of
            // scheduleDisplayChangeHandling(), so the displays are not examined from within the
            // notification itself.
            kit::MainQueue::async([this, alive] {
                if (alive.lock())
                    scheduleDisplayChangeHandling();
            });
        });

    // These handlers capture the controller without the lifetime token. They rely on the
    // destructor replacing them before anything else is torn down.
    DesktopEditorControllerSource::Handlers handlers;
    handlers.beginEditing = [this](const ClockFace *face, const std::optional<QString> &preferredDisplayId) {
        beginEditing(unownedFace(face), preferredDisplayId);
    };
    handlers.endEditing = [this](bool openMain) { endEditing(openMain); };
    handlers.refreshEditingFace = [this](const ClockFace &face) { refreshEditingFace(unownedFace(&face)); };
    m_controllerSource.setHandlers(std::move(handlers));
}

DesktopEditorController::~DesktopEditorController()
{
    // Comes first so that the shell cannot start or refresh a session while the rest is being
    // dismantled. The pending work is cancelled next, before the windows it would act on are
    // closed.
    m_controllerSource.setHandlers({});
    removeKeyboardMonitor();
    cancelActivationRetry();
    m_reopenMainWindowRetryWorkItem.cancel();
    cancelBottomPanelRelayout();
    hidePanels();
    closeDimmingWindows();
    // A controller made later has already put itself here; destroying the older one must not clear
    // that entry.
    if (g_shared == this)
        g_shared = nullptr;
}

DesktopEditorController *DesktopEditorController::shared()
{
    return g_shared;
}

// ---- Look-ups ----------------------------------------------------------------------------------------------

std::optional<kit::ScreenInfo> DesktopEditorController::editorScreenForDisplayId(const QString &displayId)
{
    return DisplayDescriptor::screenForDisplayId(displayId);
}

std::optional<QString> DesktopEditorController::mainDisplayId()
{
    // The main display is the primary screen, first in the list.
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    // first() on an empty list is undefined, and a machine can be without a connected screen for a
    // while.
    if (screens.isEmpty())
        return std::nullopt;
    return DisplayDescriptor::displayIdForScreen(screens.first());
}

// Falls back to the main display when the pointer lies on none of the known screens, so the result
// is empty just when no display can be named.
std::optional<QString> DesktopEditorController::editorDisplayIdUnderMouse() const
{
    if (const auto screen = DisplayDescriptor::screenContainingPoint(m_platform.mouseLocation()))
        return DisplayDescriptor::displayIdForScreen(*screen);
    return mainDisplayId();
}

std::optional<QString> DesktopEditorController::resolveEditorDisplayId(const std::optional<QString> &preferred) const
{
    // Without a main display there is no screen at all, so the search ends here and beginEditing()
    // retries later.
    const std::optional<QString> base = mainDisplayId();
    if (!base)
        return std::nullopt;
    // A preferred display is taken if it is connected, even when it has no desktop window;
    // beginEditing() deals with that case when it looks for a face.
    if (preferred && editorScreenForDisplayId(*preferred))
        return preferred;
    if (const auto underMouse = editorDisplayIdUnderMouse())
        return underMouse;
    return base;
}

const WallpaperWindowController::DisplayStates *DesktopEditorController::desktopWindows() const
{
    // A supplied provider decides alone: when it returns null, the process-wide controller is not
    // asked instead.
    if (m_desktopWindows)
        return m_desktopWindows();
    const WallpaperWindowController *controller = WallpaperWindowController::current();
    return controller ? &controller->displayStates() : nullptr;
}

QWidget *DesktopEditorController::mainWindow() const
{
    return m_mainWindow ? m_mainWindow() : nullptr;
}

// Follows the order of the screen list, not that of the map, so the main display wins when several
// displays have a desktop window.
std::optional<QString> DesktopEditorController::firstDisplayWithDesktopWindow() const
{
    const WallpaperWindowController::DisplayStates *states = desktopWindows();
    if (!states)
        return std::nullopt;
    for (const kit::ScreenInfo &screen : DisplayDescriptor::screens()) {
        const QString displayId = DisplayDescriptor::displayIdForScreen(screen);
        if (states->contains(displayId))
            return displayId;
    }
    return std::nullopt;
}

std::shared_ptr<const ClockFace> DesktopEditorController::faceOnDisplay(const QString &displayId) const
{
    const WallpaperWindowController::DisplayStates *states = desktopWindows();
    if (!states)
        return nullptr;
    const auto it = states->find(displayId);
    // Empty both for a display without a desktop window and for a window without a face; callers
    // treat the two alike.
    return it == states->end() ? nullptr : std::shared_ptr<const ClockFace>(it->second.face);
}

// ---- Begin -------------------------------------------------------------------------------------------------

void DesktopEditorController::markActivationCompleted()
{
    // Starts the ownActivationGuard period anew; endEditingIfOtherApplicationActivated() ignores
    // activations until it has passed.
    m_activationCompletedAt = uptime();
}

void DesktopEditorController::makeRegularAndActivate()
{
    // During a session the application is regular already: the policy saved when it began stays.
    const EditorPlatform::ActivationPolicy policy = m_platform.activationPolicy();
    // beginEditing() comes through here twice. If the policy was not regular, the first call saves
    // it and switches; the second then finds regular and leaves the saved value alone. Saving
    // without this check would store regular, and endEditing() could not bring the former policy
    // back.
    if (policy != EditorPlatform::ActivationPolicy::regular) {
        m_savedActivationPolicy = policy;
        m_platform.setActivationPolicy(EditorPlatform::ActivationPolicy::regular);
    }
    // The top bar takes the focus once it exists; before, there is nothing of the editor to bring forward.
    if (m_topBarPanel)
        m_platform.activate(m_topBarPanel);
}

void DesktopEditorController::clearPreviewPlacementOverride()
{
    m_settings.previewOverrideState().setPreviewPlacementOverrideDisplayId(std::nullopt);
    m_settings.setPreviewPlacementOverride(std::nullopt);
}

// Checks what it needs in steps, each of which can hand the request to scheduleActivationRetry()
// and return. The main window and the other programs are hidden only after the last check, so a
// request that has to wait leaves them on screen.
void DesktopEditorController::beginEditing(
    std::shared_ptr<const ClockFace> face, const std::optional<QString> &preferredDisplayId)
{
    const WallpaperWindowController::DisplayStates *states = desktopWindows();
    if (!states || states->empty()) {
        scheduleActivationRetry(std::move(face), preferredDisplayId);
        return;
    }
    cancelActivationRetry();
    // A session that ended shortly before may still have a second request for the main window
    // waiting. Left in place, it could bring that window up over the new session.
    m_reopenMainWindowRetryWorkItem.cancel();
    m_reopenMainWindowRetryWorkItem = {};
    markActivationCompleted();
    makeRegularAndActivate();

    // A begin during a session replaces it without endEditing(): the windows, the key monitor, the
    // preview placement and the hidden programs are undone, while the saved activation policy
    // stays for the final end.
    if (m_state.isActive()) {
        cancelBottomPanelRelayout();
        hidePanels();
        closeDimmingWindows();
        removeKeyboardMonitor();
        clearPreviewPlacementOverride();
        unhideHiddenApplications();
    }

    std::optional<QString> displayId = resolveEditorDisplayId(preferredDisplayId);
    if (!displayId) {
        scheduleActivationRetry(std::move(face), preferredDisplayId);
        return;
    }
    // A given face wins over the one the display shows. Reaching the next block therefore means
    // that no face was given and the chosen display has none to offer.
    std::shared_ptr<const ClockFace> editedFace = face ? face : faceOnDisplay(*displayId);
    if (!editedFace) {
        // Example: no face is given, the pointer is on display B without a desktop window, and
        // display A has one. The session then moves to A and edits the face shown there.
        displayId = firstDisplayWithDesktopWindow();
        editedFace = displayId ? faceOnDisplay(*displayId) : nullptr;
        if (!displayId || !editedFace) {
            scheduleActivationRetry(std::move(face), preferredDisplayId);
            return;
        }
    }

    hideMainWindow();
    hideOtherApplications();
    // Must precede publishState() and startSessionWindows(): both work from the state, and the
    // views are made from its face and display.
    m_state.begin(editedFace, *displayId);
    publishState();
    qCInfo(logCategory()) << "editing" << editedFace->id() << "on display" << *displayId;
    startSessionWindows();
    // Hiding programs and building windows takes time and can itself shift activation, so the
    // guard is restarted here and once more at the end of the method.
    markActivationCompleted();
    makeRegularAndActivate();
    if (m_interactionOverlayPanel)
        m_interactionOverlayPanel->setIgnoresMouseEvents(false);
    updateBottomPanel(m_state.activeTab());
    showDimmingWindows();
    startCoordination();
    markActivationCompleted();
}

// The part that begin and refresh share. The tab handler is installed before the panels exist, so
// a selection made in a new view is already followed.
void DesktopEditorController::startSessionWindows()
{
    const std::weak_ptr<int> alive = m_lifetime;
    m_state.setOnTabChange([this, alive](std::optional<EditorTab> tab) {
        if (alive.lock())
            handleTabChange(tab);
    });
    installKeyboardMonitor();
    showPanels();
}

void DesktopEditorController::publishState()
{
    // The display goes out before the active flag, so whoever reacts to the flag finds the
    // matching display already set.
    m_stateSource.setActiveDisplayId(m_state.activeDisplayId());
    m_stateSource.setActive(m_state.isActive());
}

// Keeps one request and one deadline. A newer request replaces the older one but does not extend
// the wait: a first request at 100.0 sets the deadline to 108.0, and another at 105.0 still has to
// succeed by 108.0. The deadline starts afresh only after cancelActivationRetry().
void DesktopEditorController::scheduleActivationRetry(
    std::shared_ptr<const ClockFace> face, const std::optional<QString> &preferredDisplayId)
{
    m_pendingActivationRequest = PendingActivationRequest { std::move(face), preferredDisplayId };
    const double now = uptime();
    if (!m_activationRetryDeadline)
        m_activationRetryDeadline = now + activationRetryWindow;
    if (now >= *m_activationRetryDeadline) {
        qCInfo(logCategory()) << "no desktop window to edit on; the request to edit is dropped";
        cancelActivationRetry();
        return;
    }
    // The attempt already queued reads the pending request when it runs, so it picks up the newer
    // one; a second timer would only double the attempts.
    if (m_activationRetryWorkItem)
        return;
    const std::weak_ptr<int> alive = m_lifetime;
    m_activationRetryWorkItem = kit::WorkItem([this, alive] {
        if (!alive.lock())
            return;
        // Emptied before the attempt, because beginEditing() may schedule the next one and would
        // otherwise take this one for still waiting.
        m_activationRetryWorkItem.reset();
        // A copy on purpose: beginEditing() takes the display by reference and clears or replaces
        // m_pendingActivationRequest along the way, which would leave a reference into the field
        // dangling.
        if (const std::optional<PendingActivationRequest> request = m_pendingActivationRequest)
            beginEditing(request->face, request->preferredDisplayId);
    });
    kit::MainQueue::asyncAfter(activationRetryDelay, *m_activationRetryWorkItem);
}

void DesktopEditorController::cancelActivationRetry()
{
    if (m_activationRetryWorkItem)
        m_activationRetryWorkItem->cancel();
    m_activationRetryWorkItem.reset();
    m_activationRetryDeadline.reset();
    m_pendingActivationRequest.reset();
}

void DesktopEditorController::hideMainWindow()
{
    if (QWidget *window = mainWindow(); window && window->isVisible())
        window->hide();
}

void DesktopEditorController::hideOtherApplications()
{
    // Gives back what an earlier round hid, so the record below starts empty and describes this
    // round alone.
    unhideHiddenApplications();
    const qint64 ownPid = m_platform.processId();
    for (const EditorPlatform::RunningApplication &application : m_platform.runningApplications()) {
        // Programs that are hidden already are not recorded, so the end of the session does not
        // bring up something the user had hidden before.
        if (application.processId == ownPid || !application.isRegular || application.isHidden)
            continue;
        m_hiddenRunningApplicationsByPid[application.processId] = application;
        m_platform.hide(application);
    }
}

void DesktopEditorController::unhideHiddenApplications()
{
    // The windows are asked for as recorded; those that went away meanwhile are skipped by the platform.
    for (const auto &[pid, application] : m_hiddenRunningApplicationsByPid)
        m_platform.unhide(application);
    m_hiddenRunningApplicationsByPid.clear();
}

// ---- End ---------------------------------------------------------------------------------------------------

void DesktopEditorController::endEditing(bool openMain)
{
    if (m_state.isActive())
        qCInfo(logCategory()) << "editing ends";
    m_activationCompletedAt.reset();
    // The display and the face are read now because m_state.end() comes before their last use
    // further down.
    const QString displayId = m_state.activeDisplayId();
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    const std::optional<QString> faceId = face ? std::optional<QString>(face->id()) : std::nullopt;

    m_reopenMainWindowRetryWorkItem.cancel();
    m_reopenMainWindowRetryWorkItem = {};
    cancelActivationRetry();
    if (m_displayChangeWorkItem)
        m_displayChangeWorkItem->cancel();
    m_displayChangeWorkItem.reset();
    cancelBottomPanelRelayout();
    clearPreviewPlacementOverride();
    closeEditorColorPanel();
    hidePanels();
    closeDimmingWindows();
    // Runs after the panels and dimming windows are hidden; a repaint before that would still have
    // them on top.
    repaintDesktopWindows(desktopWindows());
    removeKeyboardMonitor();
    m_complicationEditing.setSlotTapHandler({});
    // Removed before m_state.end(), so that a tab change caused by ending cannot reach
    // handleTabChange() and set up panels or a preview again.
    m_state.setOnTabChange({});
    m_state.end();
    publishState();
    if (faceId)
        m_complicationEditing.clearHighlightStrokeColor(faceId);

    // Handing over to the main window leaves the method early: the hidden programs come back one
    // turn later in activateAfterEditing(), and the former policy is not restored.
    if (openMain) {
        scheduleMainWindowReopen(displayId);
        const std::weak_ptr<int> alive = m_lifetime;
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                activateAfterEditing();
        });
        return;
    }
    unhideHiddenApplications();
    // Empty when the application was regular before the session, or when no session ran; the
    // policy is then left as it is. Clearing the field before applying it keeps a second
    // endEditing() from applying it again.
    if (const std::optional<EditorPlatform::ActivationPolicy> policy = m_savedActivationPolicy) {
        m_savedActivationPolicy.reset();
        m_platform.setActivationPolicy(*policy);
    }
}

// Asks at once and, 0.15 s later, a second time if there is still no main window. The check is for
// existence, not visibility, so a window that exists but is hidden gets no second request. Without
// a mainWindow provider the second request is posted each time.
void DesktopEditorController::scheduleMainWindowReopen(const QString &displayId)
{
    QVariantMap userInfo;
    userInfo.insert(QStringLiteral("displayId"), displayId);
    kit::NotificationCenter::defaultCenter().post(AppNotifications::showMainWindow, nullptr, userInfo);
    m_reopenMainWindowRetryWorkItem.cancel();
    const std::weak_ptr<int> alive = m_lifetime;
    m_reopenMainWindowRetryWorkItem = kit::WorkItem([this, alive, userInfo] {
        if (!alive.lock())
            return;
        m_reopenMainWindowRetryWorkItem = {};
        if (!mainWindow())
            kit::NotificationCenter::defaultCenter().post(AppNotifications::showMainWindow, nullptr, userInfo);
    });
    kit::MainQueue::asyncAfter(mainWindowReopenDelay, m_reopenMainWindowRetryWorkItem);
}

void DesktopEditorController::activateAfterEditing()
{
    unhideHiddenApplications();
    // The main window opens: the application stays regular.
    m_savedActivationPolicy.reset();
    m_platform.activate(nullptr);
}

// ---- Face refresh ------------------------------------------------------------------------------------------

void DesktopEditorController::refreshEditingFace(std::shared_ptr<const ClockFace> face)
{
    // Without a session there is no display to rebuild on, and the code below would otherwise
    // switch the state to active.
    if (!m_state.isActive() || !face)
        return;
    const QString displayId = m_state.activeDisplayId();
    // Tab, display and old face are read before the teardown and the writes to the state, which
    // replace them.
    const std::optional<EditorTab> previousTab = m_state.activeTab();
    const std::shared_ptr<const ClockFace> oldFace = m_state.editingFace();

    cancelBottomPanelRelayout();
    clearPreviewPlacementOverride();
    closeEditorColorPanel();
    hidePanels();
    closeDimmingWindows();
    repaintDesktopWindows(desktopWindows());
    removeKeyboardMonitor();
    // Highlight colours are kept by face id, so the old face's entry has to go while its id is
    // still at hand.
    if (oldFace)
        m_complicationEditing.clearHighlightStrokeColor(oldFace->id());

    // Sets the fields one by one instead of calling m_state.begin(), so the display and, where
    // possible, the tab carry over. The slot selection and hover are emptied because they named
    // slots of the old face.
    m_state.setEditingFace(face);
    m_state.setActiveDisplayId(displayId);
    m_state.setActive(true);
    m_complicationEditing.isEditing().set(previousTab == EditorTab::complication);
    m_complicationEditing.selectedSlotId().set(std::nullopt);
    m_complicationEditing.hoveredSlotId().set(std::nullopt);
    m_complicationEditing.faceId().set(face->id());
    const QList<EditorTab> tabs = m_state.availableTabs();
    // Example: with the complication tab open, a new face that offers it keeps it, and one that
    // does not gets background. A session with no tab selected comes out on background as well.
    m_state.setActiveTab(previousTab && tabs.contains(*previousTab) ? previousTab : EditorTab::background);
    publishState();

    startSessionWindows();
    if (m_interactionOverlayPanel)
        m_interactionOverlayPanel->setIgnoresMouseEvents(false);
    updateBottomPanel(m_state.activeTab());
    showDimmingWindows();
    startCoordination();
}

// ---- Other programs ----------------------------------------------------------------------------------------

void DesktopEditorController::endEditingIfOtherApplicationActivated(std::optional<qint64> processId)
{
    // With ownActivationGuard at 1.2 s and completion at 50.0, an activation at 51.0 is ignored
    // and one at 51.3 can end the session. After endEditing() the time is empty and this check no
    // longer applies.
    if (m_activationCompletedAt && uptime() - *m_activationCompletedAt < ownActivationGuard)
        return;
    // An empty process id is ignored, and so is the editor's own. The session ends without opening
    // the main window, since the user has turned to another program.
    if (m_state.isActive() && processId && *processId != m_platform.processId())
        endEditing(false);
}

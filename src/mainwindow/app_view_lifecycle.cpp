// The root view's reactions to its appearance and disappearance and to the notifications it receives:
// the gallery previews' refresh (GalleryPreviewRefresh) follows the view's appearance, then the tutorial and
// its exit flags, editing a face on the desktop, search focus and the colour flush.
#include "mainwindow/app_view.h"

#include "faces/core/face_registry.h"
#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "mainwindow/face_gallery_view.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/gallery_preview_refresh.h"
#include "mainwindow/header_search_field.h"
#include "mainwindow/main_window_header.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_controller_source.h"
#include "services/launch_at_login.h"
#include "settings/user_settings.h"

namespace {

// The tutorial's fade, unless Reduce Motion is on (seconds).
constexpr double tutorialAnimation = 0.3;
// Posted in place of a face id, this text ends the current desktop editing; handleEditCurrentFace
// tests for it before any face lookup.
const QString demoCloseSentinel = QStringLiteral("__demo_close__");

// Reads the setting at each call, so a change of Reduce Motion counts from the next fade on.
double tutorialFade()
{
    return kit::AccessibilitySettings::reduceMotion() ? 0.0 : tutorialAnimation;
}

} // namespace

// Receivers are appended to m_receivers without clearing it, so this is to be called once per
// view. The handlers hold a QPointer instead of `this` and do nothing once the view is gone.
void AppView::observeNotifications()
{
    kit::NotificationCenter &center = kit::NotificationCenter::defaultCenter();
    const QPointer<AppView> view(this);
    m_receivers.push_back(center.addObserver(QString(showOnboardingNotification), nullptr, [view](const kit::Notification &) {
        if (view)
            view->handleShowOnboarding();
    }));
    m_receivers.push_back(
        center.addObserver(QString(editCurrentFaceNotification), nullptr, [view](const kit::Notification &notification) {
            if (!view)
                return;
            // A missing key gives an invalid QVariant, and a value of another type is not
            // converted: both reach the handler as nullopt, which means no particular face was
            // asked for.
            const QVariant faceId = notification.userInfo.value(QString(editCurrentFaceIdKey));
            view->handleEditCurrentFace(faceId.typeId() == QMetaType::QString ? std::optional(faceId.toString())
                                                                                : std::nullopt);
        }));
    m_receivers.push_back(center.addObserver(AppNotifications::focusSearch, nullptr, [view](const kit::Notification &) {
        if (view)
            view->handleFocusSearch();
    }));
    m_receivers.push_back(center.addObserver(AppNotifications::mainWindowDidOpen, nullptr, [view](const kit::Notification &) {
        if (view)
            view->m_previewRefresh->noteMainWindowDidOpen();
    }));
}

// The displays are synced by hand first because the observer exists only while the sidebar is
// shown: a screen change made in between was not heard.
void AppView::sidebarDidAppear()
{
    syncDisplaysForApplyTarget();
    m_screenParametersObserver = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::screenParametersDidChange, nullptr, [view = QPointer<AppView>(this)](const kit::Notification &) {
            if (view)
                view->resyncDisplaysAfterScreenChange();
        });
}

// Undoes sidebarDidAppear, and also drops a face selection still waiting, so that it does not take
// effect after the sidebar has gone.
void AppView::sidebarDidDisappear()
{
    m_screenParametersObserver.cancel();
    m_selection->cancelPendingFaceSelection();
}

void AppView::handleAppear()
{
    m_previewRefresh->startObserving();
    // The warm-up is optional. An earlier task is cancelled before its handle is replaced, so two
    // appearances in a row do not leave two warm-ups running.
    if (m_startGalleryPreviewWarmup) {
        m_galleryPreviewWarmupTask.cancel();
        m_galleryPreviewWarmupTask = m_startGalleryPreviewWarmup();
    }
    // The launch at login state is needed here only with the tutorial already up; when it is
    // opened later, handleShowOnboarding refreshes it.
    if (showOnboarding())
        refreshLaunchAtLoginState();
    // The gallery comes on screen: its selected card in the middle, its visible previews counted.
    scrollToSelectedCard(false);
    // Queued so that the visible cards are counted after the scroll above has been made; the view
    // may be destroyed before the block runs, hence the QPointer.
    kit::MainQueue::async([view = QPointer<AppView>(this)] {
        if (view)
            view->updateGalleryCardVisibility();
    });
}

void AppView::onDisappear()
{
    m_galleryPreviewWarmupTask.cancel();
    m_galleryPreviewWarmupTask = {};
    // Off screen: every card comes on screen again at the next appearance.
    if (m_gallery)
        m_gallery->updateCardVisibility(QRect());
    m_previewRefresh->stopObserving();
    // Colour edits still waiting are committed now and do not stay pending while the view is off
    // screen.
    flushPendingColorEdits();
}

// The login state is refreshed before the flag is raised, so the tutorial starts from the current
// one.
void AppView::handleShowOnboarding()
{
    refreshLaunchAtLoginState();
    setShowOnboarding(true, tutorialFade());
}

void AppView::refreshLaunchAtLoginState()
{
    m_launchAtLogin->refresh();
}

// Records how the tutorial ended, then lowers its flag, which lets the next pass fade it out.
// Completed and dismissed are written as a pair, so exactly one of them is true afterwards:
// skipping a tutorial that was completed earlier turns completed back to false. Only completion
// writes the launched-before key.
void AppView::finishOnboarding(OnboardingExitReason reason)
{
    switch (reason) {
    case OnboardingExitReason::completed:
        m_defaults->set(QStringLiteral("tovira_onboarding_completed"), true);
        m_defaults->set(QStringLiteral("tovira_onboarding_dismissed"), false);
        m_defaults->set(QStringLiteral("tovira_has_launched_before"), true);
        break;
    case OnboardingExitReason::skipped:
        m_defaults->set(QStringLiteral("tovira_onboarding_completed"), false);
        m_defaults->set(QStringLiteral("tovira_onboarding_dismissed"), true);
        break;
    }
    setShowOnboarding(false, tutorialFade());
}

// Picks a face and a display for the desktop editor. A nullopt request and a blank one both fall
// back to the current face; an id already being edited leaves the editor as it is.
void AppView::handleEditCurrentFace(const std::optional<QString> &requestedText)
{
    std::optional<QString> requested;
    if (requestedText)
        requested = requestedText->trimmed();
    const DesktopEditorControllerSource &editor = DesktopEditorControllerSource::shared();
    // An empty optional never equals a string, so a request without an id passes this test and
    // goes on.
    if (requested == demoCloseSentinel) {
        editor.endEditing(false);
        return;
    }
    // The editingFaceId callback may be unset, in which case the request simply proceeds.
    // Beginning again on the same face is avoided here.
    if (requested && m_environment.editingFaceId) {
        const std::optional<QString> editing = m_environment.editingFaceId();
        if (editing && *editing == *requested)
            return;
    }
    // The display showing the app window comes first, then the one chosen as apply target. With a
    // global target and no window display it stays empty, and the editor is given no preference.
    std::optional<QString> display = appWindowDisplayId();
    if (!display) {
        const DisplayApplyTarget target = m_selection->resolvedApplyTarget();
        if (!target.isGlobal())
            display = target.displayId();
    }
    // Tried in order until the registry knows one. For a request " abc " the list is "abc", the
    // target's current face, then the selected face in the settings; if "abc" is not registered
    // the second is tried, and if none is, nothing opens.
    QStringList candidates;
    if (requested && !requested->isEmpty())
        candidates.append(*requested);
    candidates.append(m_selection->currentFaceIdForTarget());
    candidates.append(m_settings->selectedFaceId());
    for (const QString &candidate : std::as_const(candidates)) {
        if (m_registry->face(candidate)) {
            editFaceOnDesktop(candidate, display);
            return;
        }
    }
}

void AppView::editFaceOnDesktop(const QString &faceId, const std::optional<QString> &preferredDisplayId)
{
    beginDesktopEditing(faceId, preferredDisplayId);
}

// The id is looked up again here, so an unknown one is ignored and the editor is never handed a
// null face.
void AppView::beginDesktopEditing(const QString &faceId, const std::optional<QString> &preferredDisplayId)
{
    if (const ClockFace *face = m_registry->face(faceId))
        DesktopEditorControllerSource::shared().beginEditing(face, preferredDisplayId);
}

void AppView::handleFocusSearch()
{
    m_isSearchFocused.set(true);
    // The field takes the focus now, not at the next pass: keys typed right after the find key are
    // delivered before any queued work runs.
    if (HeaderSearchField *field = m_header->searchField())
        field->setFocused(true);
}

// Both callbacks may be unset, so each is tested before it is called; flush runs only when
// hasPending reports something waiting.
void AppView::flushPendingColorEdits()
{
    if (m_colorCommit.hasPending && m_colorCommit.hasPending() && m_colorCommit.flush)
        m_colorCommit.flush();
}

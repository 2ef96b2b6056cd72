/*
 * Assembles the menu panel from its sections and connects them to the settings, updater, login
 * item and metrics. Face, clock and wallpaper actions work on a target display: the panel's own,
 * else the one under the pointer. Data flows back through renderPass(), which reads the state
 * under observation tracking and pushes it into the sections. A later change marks the panel stale
 * and queues one new pass, or waits for onAppear() while the panel is hidden. Queued work that
 * touches the panel first checks a weak reference to m_lifetime.
 */
#include "menupanel/user_menu_panel.h"

#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "kit/views/screens.h"
#include "menupanel/menu_quit_row.h"
#include "menupanel/user_menu_footer_section_view.h"
#include "menupanel/user_menu_overview_section_view.h"
#include "menupanel/user_menu_panel_content_view.h"
#include "menupanel/user_menu_panel_host_view.h"
#include "menupanel/user_menu_quick_settings_section_view.h"
#include "providers/process_metrics_provider.h"
#include "services/app_notifications.h"
#include "services/launch_at_login.h"
#include "services/update_controller.h"
#include "settings/clock_text.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString targetKey(const std::optional<QString> &target)
{
    // A missing target gets a key of its own, so the preset memory keeps the general background
    // apart from each display's.
    return target ? *target : QString(UserMenuPanel::globalTargetKey);
}

// A display shows the clock unless its record says it does not.
bool showsClock(const UserSettings::DisplaySettingsById &records, const QString &displayId)
{
    const auto it = records.constFind(displayId);
    // A record whose enabled field is unset counts as showing too; only an explicit false hides
    // the clock.
    return it == records.cend() || it->enabled.value_or(true);
}

} // namespace

// A dependency left null in the environment gets a fallback: the shared instance for settings,
// updates and login item, a new provider for the metrics. The metrics provider is owned here,
// whether passed in or made.
UserMenuPanel::UserMenuPanel(
    MenuBarPanelSource::Actions actions, std::function<void()> dismiss, Environment environment, QWidget *parent)
    : QWidget(parent)
    , m_settings(environment.settings ? *environment.settings : UserSettings::shared())
    , m_updateController(environment.updateController ? *environment.updateController : UpdateController::shared())
    , m_launchAtLogin(environment.launchAtLogin ? *environment.launchAtLogin : LaunchAtLogin::shared())
    , m_metrics(environment.metrics ? std::move(environment.metrics) : std::make_unique<ProcessMetricsProvider>())
    , m_environment(std::move(environment))
    , m_actions(std::move(actions))
    , m_dismiss(std::move(dismiss))
{
    setAttribute(Qt::WA_TranslucentBackground);

    // The callbacks capture this without a lifetime check, which holds because the destructor
    // deletes the host and the sections in it first.
    UserMenuOverviewSectionView::Actions overviewActions;
    overviewActions.onOpenStudio = [this] { openAppWindow(); };
    overviewActions.onEditFace = [this] { editOnDesktop(); };
    overviewActions.onPreviousFace = [this] { previousFace(); };
    overviewActions.onNextFace = [this] { nextFace(); };
    overviewActions.onFindFace = [this] { findFace(); };
    m_overview = new UserMenuOverviewSectionView(std::move(overviewActions));

    UserMenuQuickSettingsSectionView::Bindings bindings;
    // Each binding is a getter and a setter run when called, so the clock and wallpaper switches
    // act on whichever display is the target at that moment.
    bindings.showClock = { [this] { return showClock(); }, [this](const bool &v) { setShowClock(v); } };
    bindings.showsSeconds = { [this] { return showsSeconds(); }, [this](const bool &v) { setShowsSeconds(v); } };
    bindings.timeFormatSelection = { [this] { return timeFormatSelection(); },
        [this](const TimeFormatPreference &v) { setTimeFormatSelection(v); } };
    bindings.showSystemWallpaper
        = { [this] { return showSystemWallpaper(); }, [this](const bool &v) { setShowSystemWallpaper(v); } };
    bindings.showInDock = { [this] { return m_settings.showsDockIcon(); },
        [this](const bool &v) { m_settings.setShowsDockIcon(v); } };
    m_quickSettings = new UserMenuQuickSettingsSectionView(
        std::move(bindings), [this] { m_launchAtLogin.toggle(); }, [this] { installUpdate(); });
    m_footer = new UserMenuFooterSectionView(*m_metrics);
    m_quitRow = new MenuQuitRow([this] { quit(); });

    auto *content = new UserMenuPanelContentView(m_overview, m_quickSettings, m_footer, m_quitRow);
    // The host can read and write the panel's display through this binding; targetDisplayId()
    // looks at the same m_panelDisplayId first.
    ToviraBinding<std::optional<QString>> displayBinding {
        [this] { return m_panelDisplayId.get(); },
        [this](const std::optional<QString> &id) { m_panelDisplayId.set(id); },
    };
    m_host = new UserMenuPanelHostView(std::move(displayBinding), [this] { onAppear(); }, [this] { onDisappear(); },
        [this] {
            if (m_dismiss)
                m_dismiss();
        },
        m_environment.isCompositing, content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);

    // Published values come before they are stored: the pass reads them a turn later.
    m_updateSubscription
        = m_updateController.availableUpdateVersion().subscribe([this](const std::optional<QString> &) { scheduleRender(); });
    // The handler ignores the value it is given, since renderPass() reads isEnabled() itself.
    m_launchAtLoginSubscription = m_launchAtLogin.isEnabled().subscribe([this](const bool &) { scheduleRender(); });
    // Called directly, since scheduleRender() only marks the panel stale until it appears. This
    // pass fills the sections before the first showing and starts the tracking that later passes
    // renew.
    renderPass();
}

// Left to QWidget's destructor, the children would be deleted only after this class's members, the
// metrics provider among them, had gone. Hence the explicit delete of the host.
UserMenuPanel::~UserMenuPanel()
{
    cancelWarmup();
    // The sections read the metrics provider and call back here: they go while both still exist.
    delete m_host;
    m_host = nullptr;
}

void UserMenuPanel::installFactory()
{
    MenuBarPanelSource::shared().setFactory(
        [](const MenuBarPanelSource::Actions &actions, const MenuBarPanelSource::Host &host) -> std::unique_ptr<QWidget> {
            // Only the compositing test is filled in from the host; whatever stays empty gets the
            // panel's own fallback.
            Environment environment;
            environment.isCompositing = host.isCompositing;
            return std::make_unique<UserMenuPanel>(actions, host.dismiss, std::move(environment));
        });
}

// ---- Target -------------------------------------------------------------------------------------------------

std::optional<QString> UserMenuPanel::targetDisplayId() const
{
    // The panel's own display wins whenever it is known. Otherwise the pointer decides, and the
    // result is none when there is no screen, no pointer position, no screen under it or no
    // descriptor for that screen. Callers have to handle none.
    if (std::optional<QString> panel = m_panelDisplayId.get())
        return panel;
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    // The conversion below uses the first screen's geometry, so an empty list has to end here.
    if (screens.isEmpty())
        return std::nullopt;
    // An injected pointer source that returns none is final; the real cursor is not asked instead.
    const std::optional<QPointF> pointer
        = m_environment.pointerLocation ? m_environment.pointerLocation() : std::optional<QPointF>(QCursor::pos());
    if (!pointer)
        return std::nullopt;
    // Qt's y axis points down, so the point is converted to a y-up one, against the first screen's
    // geometry, before the lookup.
    const std::optional<kit::ScreenInfo> screen
        = DisplayDescriptor::screenContainingPoint(kit::Screens::toYUp(*pointer, screens.constFirst().geometry));
    if (!screen)
        return std::nullopt;
    if (const std::optional<DisplayDescriptor> descriptor = DisplayDescriptor::fromScreen(*screen))
        return descriptor->id;
    return std::nullopt;
}

// ---- Actions ------------------------------------------------------------------------------------------------

void UserMenuPanel::closeAndRun(const std::function<void(const std::optional<QString> &)> &action)
{
    // The target is the panel's before it closes.
    const std::optional<QString> target = targetDisplayId();
    // Dismissing comes before the action. The action is a reference to a callback inside
    // m_actions, so m_dismiss must not delete the panel on the spot.
    if (m_dismiss)
        m_dismiss();
    if (action)
        action(target);
}

void UserMenuPanel::openAppWindow()
{
    closeAndRun(m_actions.onOpenAppWindow);
}

void UserMenuPanel::editOnDesktop()
{
    closeAndRun(m_actions.onEditOnDesktop);
}

void UserMenuPanel::findFace()
{
    closeAndRun(m_actions.onFindFace);
}

void UserMenuPanel::previousFace()
{
    // Unlike the actions that go through closeAndRun(), stepping to another face does not dismiss
    // the panel. The target is worked out anew for each step.
    if (m_actions.onPreviousFace)
        m_actions.onPreviousFace(targetDisplayId());
}

void UserMenuPanel::nextFace()
{
    if (m_actions.onNextFace)
        m_actions.onNextFace(targetDisplayId());
}

void UserMenuPanel::installUpdate()
{
    if (m_dismiss)
        m_dismiss();
    // Cleared before the check starts, so that a version the new check reports is not wiped.
    m_updateController.clearAvailableUpdateVersion();
    m_updateController.checkForUpdates();
}

void UserMenuPanel::quit()
{
    // An injected terminate replaces the application's quit entirely.
    if (m_environment.terminate)
        m_environment.terminate();
    else
        QCoreApplication::quit();
}

// ---- Keys -----------------------------------------------------------------------------------------------------

bool UserMenuPanel::handlePanelKey(QEvent *event)
{
    // Serves both event() and eventFilter(). True means that the key is the panel's and goes no
    // further; false lets the normal handling continue.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrow keys may come flagged as keypad keys.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    std::function<void()> action;
    // Modifiers have to match exactly: Ctrl+E edits, while Ctrl+Shift+E and Shift+Escape find no
    // action and pass through. Ctrl+Left flagged as a keypad key counts as Ctrl alone after the
    // mask above.
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Escape) {
        action = [this] {
            if (m_dismiss)
                m_dismiss();
        };
    } else if (modifiers == Qt::ControlModifier) {
        switch (key->key()) {
        // Ctrl+O and Ctrl+comma do the same.
        case Qt::Key_O:
        case Qt::Key_Comma:
            action = [this] { openAppWindow(); };
            break;
        case Qt::Key_E:
            action = [this] { editOnDesktop(); };
            break;
        case Qt::Key_Right:
            action = [this] { nextFace(); };
            break;
        case Qt::Key_Left:
            action = [this] { previousFace(); };
            break;
        case Qt::Key_F:
            action = [this] { findFace(); };
            break;
        default:
            break;
        }
    }
    // The filter sits on the window, which can get keys while the panel is hidden; those are left
    // alone.
    if (!action || !isVisible())
        return false;
    // Claiming the override keeps the application's own shortcuts out; the press itself follows and acts.
    event->accept();
    // Of the two events only the press acts, and its repeats do not: with Ctrl+Right held down the
    // face moves once, and the repeated presses are still swallowed.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        action();
    return true;
}

void UserMenuPanel::showEvent(QShowEvent *event)
{
    // The keys are the panel's wherever the focus is in its window; the window is known once shown.
    QWidget *top = window();
    // Showing again in the same window changes nothing, so the filter is not installed twice.
    // After a move to another window it comes off the old one first.
    if (top != m_keyWindow) {
        if (m_keyWindow)
            m_keyWindow->removeEventFilter(this);
        // When the panel is itself the window, event() already sees the keys and no filter is
        // needed.
        m_keyWindow = top != this ? top : nullptr;
        if (m_keyWindow)
            m_keyWindow->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

bool UserMenuPanel::event(QEvent *event)
{
    // Takes keys sent to the panel and those its children leave unaccepted. Accepting them here
    // stops them before they climb to the window, where the filter would act a second time.
    if (handlePanelKey(event))
        return true;
    return QWidget::event(event);
}

bool UserMenuPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyWindow && handlePanelKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- Appearing ----------------------------------------------------------------------------------------------

void UserMenuPanel::scheduleDeferredWarmup()
{
    // A new request replaces a waiting one, so at most one warm-up is pending.
    cancelWarmup();
    const std::weak_ptr<int> alive = m_lifetime;
    // The work item captures this as a bare pointer, so the weak reference has to tell it whether
    // the panel still exists.
    m_deferredWarmupTask = kit::WorkItem([this, alive] {
        if (!alive.lock())
            return;
        m_warmupPending = false;
        m_metrics->start();
    });
    m_warmupPending = true;
    // The metrics start only after warmupDelay. If the panel closes sooner, onDisappear() cancels
    // the item and they are not started for that opening.
    kit::MainQueue::asyncAfter(warmupDelay, m_deferredWarmupTask);
}

void UserMenuPanel::cancelWarmup()
{
    m_deferredWarmupTask.cancel();
    // The cancelled item is dropped for an empty one, and scheduleDeferredWarmup() makes a new
    // item each time.
    m_deferredWarmupTask = kit::WorkItem();
    m_warmupPending = false;
}

void UserMenuPanel::onAppear()
{
    // Set first, so that a change arriving from here on queues a pass instead of only marking the
    // panel stale.
    m_isVisible = true;
    scheduleDeferredWarmup();
    // Posted through the queue and not from within onAppear(). The closure captures nothing, so it
    // needs no lifetime check.
    kit::MainQueue::async([] { kit::NotificationCenter::defaultCenter().post(AppNotifications::menuPanelDidAppear); });
    // The quick settings appear: the target's preset is remembered.
    const std::optional<QString> target = targetDisplayId();
    rememberNonTransparentPreset(currentPreset(target), target);
    // Changes made while the panel was hidden were only noted in m_stale. One pass catches up with
    // all of them, at once and not through the queue.
    if (m_stale)
        renderPass();
}

void UserMenuPanel::onDisappear()
{
    m_isVisible = false;
    cancelWarmup();
    // Also reached when the panel closes before the delay is over and start() has not run, so
    // stop() has to accept that.
    m_metrics->stop();
    kit::NotificationCenter::defaultCenter().post(AppNotifications::menuPanelDidDisappear);
}

// ---- Rendering ----------------------------------------------------------------------------------------------

void UserMenuPanel::scheduleRender()
{
    // Gathers changes: three in one turn set the flag three times but queue one pass. While the
    // panel is hidden nothing is queued, and the flag waits for onAppear().
    m_stale = true;
    if (!m_isVisible || m_renderQueued)
        return;
    m_renderQueued = true;
    const std::weak_ptr<int> alive = m_lifetime;
    kit::MainQueue::async([this, alive] {
        if (!alive.lock())
            return;
        // Cleared before the pass, so that a change during it can queue the next one.
        m_renderQueued = false;
        // Both flags are checked again, because in the meantime the panel may have closed or
        // onAppear() may have rendered already. If it closed, m_stale stays set for the next
        // opening.
        if (m_isVisible && m_stale)
            renderPass();
    });
}

void UserMenuPanel::renderPass()
{
    ++m_renderPassCount;
    // Cleared before any state is read, so a change noted during the pass is not lost.
    m_stale = false;
    const std::weak_ptr<int> alive = m_lifetime;
    // Observable state read by the first function is watched, and the second runs when it changes.
    // That one only schedules; the pass that follows registers the tracking again, for the target
    // and values of that time.
    kit::withObservationTracking(
        [this] {
            const std::optional<QString> target = targetDisplayId();
            const BackgroundPreset preset = currentPreset(target);
            // The preset memory follows a change of the target, or of the target's preset, between passes.
            if (m_renderedTarget && *m_renderedTarget != target)
                rememberNonTransparentPreset(preset, target);
            else if (m_renderedPreset && *m_renderedPreset != preset)
                rememberNonTransparentPreset(preset, target);
            // Updated after the comparison, which needs the previous pass's values. The first pass
            // has none to compare with, so it remembers nothing and leaves that to onAppear(). A
            // move from display A to B records B's preset under B.
            m_renderedTarget = target;
            m_renderedPreset = preset;

            // An injected source that gives none yields an empty string, not the application's own
            // version. Empty then becomes none, which hides the version text.
            const QString version = m_environment.appVersion ? m_environment.appVersion().value_or(QString())
                                                             : QCoreApplication::applicationVersion();
            m_overview->setAppVersion(version.isEmpty() ? std::nullopt : std::optional<QString>(version));
            // Stays none when there is no target or the target is not among the connected
            // displays; the display line is then hidden.
            std::optional<QString> displayName;
            if (target) {
                for (const DisplayDescriptor &display : DisplayDescriptor::connectedDisplays()) {
                    if (display.id == *target) {
                        displayName = display.localizedName;
                        break;
                    }
                }
            }
            m_overview->setDisplayName(displayName);
            // A target display has its face looked up by its id; without a target the general
            // selection counts.
            const QString faceId = target ? m_settings.faceIdForDisplay(*target) : m_settings.selectedFaceId();
            const FaceRegistry &registry = m_environment.registry ? *m_environment.registry : FaceRegistry::shared();
            const ClockFace *face = registry.face(faceId);
            // An id that the registry does not know gives a null face, so the pointer has to be
            // tested before its name is read.
            m_overview->setCurrentFaceName(face ? face->name() : QStringLiteral("None"));
            m_quickSettings->setLaunchAtLoginEnabled(m_launchAtLogin.isEnabled().get());
            m_quickSettings->setAvailableUpdateVersion(m_updateController.availableUpdateVersion().get());
            // Comes last, because the texts and lines set above can change the size the host has
            // to fit.
            m_host->refreshSize();
        },
        [this, alive] {
            if (alive.lock())
                scheduleRender();
        });
}

// ---- Preset memory ------------------------------------------------------------------------------------------

BackgroundPreset UserMenuPanel::currentPreset(const std::optional<QString> &target) const
{
    return m_settings.colorSummaryForTarget(std::nullopt, target, false).backgroundPreset;
}

void UserMenuPanel::rememberNonTransparentPreset(BackgroundPreset preset, const std::optional<QString> &target)
{
    // Transparent does not enter the memory, so the preset noted before the system wallpaper was
    // switched on survives and can be restored.
    if (preset == BackgroundPreset::transparent)
        return;
    m_lastNonTransparentPresetByTarget.insert(targetKey(target), preset);
}

// ---- Bindings -----------------------------------------------------------------------------------------------

bool UserMenuPanel::showClock() const
{
    const UserSettings::DisplaySettingsById &records = m_settings.displaySettingsById();
    // With a target the answer is for that display alone. Without one it is true as soon as any
    // connected display shows the clock: one on and one off gives true, all off or none connected
    // gives false.
    if (const std::optional<QString> target = targetDisplayId())
        return showsClock(records, *target);
    const QList<DisplayDescriptor> displays = DisplayDescriptor::connectedDisplays();
    return std::any_of(displays.cbegin(), displays.cend(),
        [&records](const DisplayDescriptor &display) { return showsClock(records, display.id); });
}

void UserMenuPanel::setShowClock(bool value)
{
    const std::optional<QString> target = targetDisplayId();
    const QList<DisplayDescriptor> displays = DisplayDescriptor::connectedDisplays();
    const UserSettings::DisplaySettingsById &records = m_settings.displaySettingsById();
    // Holds every display that is to show the clock afterwards, not just the changed one. With A
    // and B showing and A as target, switching off leaves B. Without a target, on puts in all
    // connected displays and off leaves the set empty.
    QSet<QString> showing;
    if (target) {
        for (const DisplayDescriptor &display : displays) {
            if (showsClock(records, display.id))
                showing.insert(display.id);
        }
        if (value)
            showing.insert(*target);
        else
            showing.remove(*target);
    } else if (value) {
        for (const DisplayDescriptor &display : displays)
            showing.insert(display.id);
    }
    m_settings.setDisplaySettingsById(
        UserSettings::setDisplayEnabled(showing, displays, records, kit::Clock::current().now()));
}

bool UserMenuPanel::showsSeconds() const
{
    return m_settings.showsSeconds();
}

void UserMenuPanel::setShowsSeconds(bool value)
{
    m_settings.setShowsSeconds(value);
    m_settings.scheduleShowsSecondsOverrideClear();
    m_settings.clearShowsSecondsOverrides();
}

TimeFormatPreference UserMenuPanel::timeFormatSelection() const
{
    return m_settings.timeFormat();
}

void UserMenuPanel::setTimeFormatSelection(TimeFormatPreference value)
{
    // setTimeFormat tells observers only of a change; the key and the formatters follow in every case.
    m_settings.setTimeFormat(value);
    m_settings.defaults().set(QString(UserSettingsKeys::timeFormatKey), rawValue(value));
    // rebuildTimeFormatters() takes no argument, so the new preference has to be in place before
    // it is called.
    setActiveTimeFormatPreference(value);
    rebuildTimeFormatters();
}

bool UserMenuPanel::showSystemWallpaper() const
{
    // The switch has no stored state of its own: it is on exactly while the target's preset is
    // transparent.
    return currentPreset(targetDisplayId()) == BackgroundPreset::transparent;
}

void UserMenuPanel::setShowSystemWallpaper(bool value)
{
    // Fetched once, so the memory and the settings are used for the same display even if the
    // pointer moves. If A has gradientSunset, switching on notes it under A and makes A
    // transparent; switching off finds it there and puts it back.
    const std::optional<QString> target = targetDisplayId();
    BackgroundPreset preset = BackgroundPreset::transparent;
    if (value) {
        rememberNonTransparentPreset(currentPreset(target), target);
    } else {
        // The remembered preset comes first, then the current one unless it is transparent, then
        // gradientSunset. The last case arises when the target was transparent already and no
        // other preset had been noted for it; switching off therefore does not choose transparent.
        const auto remembered = m_lastNonTransparentPresetByTarget.constFind(targetKey(target));
        if (remembered != m_lastNonTransparentPresetByTarget.cend())
            preset = *remembered;
        else if (const BackgroundPreset current = currentPreset(target); current != BackgroundPreset::transparent)
            preset = current;
        else
            preset = BackgroundPreset::gradientSunset;
    }
    // The current preset has been read by now, so clearing the overrides cannot change what is
    // remembered or restored.
    m_settings.clearBackgroundOverrides();
    // With a target only that display's preset is set, together with the time of the change;
    // without one the general preset is written.
    if (target) {
        m_settings.setDisplaySettingsById(m_settings.setBackgroundPresetForDisplay(
            m_settings.displaySettingsById(), *target, kit::Clock::current().now(), preset));
    } else {
        m_settings.setBackgroundPreset(preset);
    }
}

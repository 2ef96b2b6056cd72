#include "app/app_delegate.h"

#include "app/tovira_app.h"
#include "desktop/display_record_sync.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/platform/window_activity.h"
#include "kit/serial_queue.h"
#include "kit/widgets/color_panel.h"
#include "providers/location_provider.h"
#include "services/app_activation.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_state_source.h"
#include "settings/launch_state.h"
#include "settings/user_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

AppDelegate *g_shared = nullptr;

} // namespace

AppDelegate::AppDelegate(Environment environment)
    : m_wallpaperController(std::make_unique<WallpaperWindowController>(environment.wallpaperController))
    , m_settings(environment.settings ? *environment.settings : UserSettings::shared())
    , m_defaults(environment.defaults ? *environment.defaults : kit::Defaults::standard())
    , m_registry(environment.registry ? *environment.registry : FaceRegistry::shared())
    , m_arguments(environment.arguments ? *environment.arguments : QCoreApplication::arguments())
{
    m_makeKeyGrab = std::move(environment.makeKeyGrab);
    if (!environment.windowActivity)
        m_ownWindowActivity = kit::WindowActivity::create();
    m_windowActivity = environment.windowActivity ? environment.windowActivity : m_ownWindowActivity.get();
    g_shared = this;
    // Asked for location access, the application comes forward: its main window, when open, raised and
    // activated as the user's request, so that focus-stealing prevention lets it through.
    LocationProvider::setApplicationActivation([this] {
        if (m_appWindow && m_appWindow->isVisible() && m_appWindow->windowHandle()) {
            m_appWindow->raise();
            m_appWindow->activateWindow();
            m_windowActivity->requestActivation(m_appWindow->windowHandle());
        }
    });
}

AppDelegate::~AppDelegate()
{
    // The main window is the delegate's to release; its close handling does not run for this.
    delete m_appWindow;
    if (g_shared == this) {
        g_shared = nullptr;
        LocationProvider::setApplicationActivation({});
    }
}

AppDelegate *AppDelegate::shared()
{
    return g_shared;
}

// ---- Launch ------------------------------------------------------------------------------------------

void AppDelegate::applicationDidFinishLaunching()
{
    applyActivationPolicy();
    trackDockIconSetting();
    trackDesktopEditorActivity();
    disableRelaunchOnLogin();
    if (!m_arguments.contains(QStringLiteral("--demo")))
        startUpdateController();
    observeShowMainWindow();
    observeColorPanelFirstUse();
    reconcileConnectedDisplays();
    observeMenuPanelVisibility();
    startShortcutManager();
    if (const ClockFace *face = m_registry.face(m_settings.selectedFaceId()))
        m_wallpaperController->start(*face);
    refreshInstalledScreenSaver();
    // A first run opens the main window; its tutorial writes the flags that keep later launches quiet.
    migrateLaunchState(m_defaults);
    if (!m_defaults.boolValue(QStringLiteral("tovira_onboarding_completed"))
        && !m_defaults.boolValue(QStringLiteral("tovira_onboarding_dismissed")))
        openAppWindow(std::nullopt);
}

void AppDelegate::applyActivationPolicy()
{
    // The desktop editor keeps its own policy while it runs.
    if (isDesktopEditorActive())
        return;
    const auto wanted = m_settings.showsDockIcon() ? AppActivation::Policy::regular
                                                   : AppActivation::Policy::accessory;
    if (AppActivation::policy() == wanted)
        return;
    AppActivation::setPolicy(wanted);
    if (m_appWindow && m_appWindow->windowHandle())
        m_windowActivity->setListedInTaskbar(
            m_appWindow->windowHandle(), wanted == AppActivation::Policy::regular);
    if (m_appWindow || m_isMenuPanelVisible)
        AppActivation::activate();
}

void AppDelegate::trackDockIconSetting()
{
    kit::withObservationTracking([this] { m_settings.showsDockIcon(); },
        [this, alive = std::weak_ptr<int>(m_lifetime)] {
            // Applied once the change is complete, then tracked again.
            kit::MainQueue::async([this, alive] {
                if (!alive.lock())
                    return;
                applyActivationPolicy();
                trackDockIconSetting();
            });
        });
}

void AppDelegate::trackDesktopEditorActivity()
{
    kit::withObservationTracking([] { DesktopEditorStateSource::shared().isActive(); },
        [this, alive = std::weak_ptr<int>(m_lifetime)] {
            kit::MainQueue::async([this, alive] {
                if (!alive.lock())
                    return;
                // What the editor showed is evicted after it, as a main window's content is after a close.
                if (!isDesktopEditorActive()) {
                    // The editor hid the main window it was opened from. Unless leaving it opens the window
                    // again, the window stays away: released as a close releases it.
                    if (m_appWindow && !m_appWindow->isVisible() && !m_isAppWindowOpenScheduled)
                        windowWillClose();
                    scheduleDeepEviction();
                    scheduleClosedWindowMemoryRelease();
                }
                trackDesktopEditorActivity();
            });
        });
}

void AppDelegate::disableRelaunchOnLogin()
{
#ifndef QT_NO_SESSIONMANAGER
    auto neverRestart
        = [](QSessionManager &manager) { manager.setRestartHint(QSessionManager::RestartNever); };
    QObject::connect(qGuiApp, &QGuiApplication::saveStateRequest, qGuiApp, neverRestart);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, neverRestart);
#endif
}

void AppDelegate::observeColorPanelFirstUse()
{
    auto &center = kit::NotificationCenter::defaultCenter();
    // Each takes its first event only; either configures the panel.
    auto once = std::make_shared<bool>(false);
    auto configureOnce = [this, alive = std::weak_ptr<int>(m_lifetime)](const std::shared_ptr<bool> &done) {
        if (*done || !alive.lock())
            return;
        *done = true;
        configureColorPanel();
    };
    auto changedOnce = std::make_shared<bool>(false);
    m_cancellables.push_back(center.addObserver(kit::ColorPanel::colorDidChangeNotification, nullptr,
        [configureOnce, changedOnce](const kit::Notification &) { configureOnce(changedOnce); }));
    m_cancellables.push_back(center.addObserver(kit::ColorPanel::didBecomeKeyNotification, nullptr,
        [configureOnce, once](const kit::Notification &notification) {
            if (notification.object && notification.object == kit::ColorPanel::existing())
                configureOnce(once);
        }));
}

void AppDelegate::configureColorPanel()
{
    if (m_colorPanelConfigured)
        return;
    m_colorPanelConfigured = true;
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    auto configure = [&panel] {
        panel.setFloating(true);
        panel.setHidesOnDeactivate(false);
        panel.setMovesToActiveSpace(true);
    };
    configure();
    m_cancellables.push_back(
        kit::NotificationCenter::defaultCenter().addObserver(kit::ColorPanel::didBecomeKeyNotification,
            &panel, [configure](const kit::Notification &) { configure(); }));
}

void AppDelegate::reconcileConnectedDisplays()
{
    syncDisplayRecords(m_settings, DisplayDescriptor::connectedDisplays());
    // Holds only the settings store, which outlives the delegate.
    UserSettings *settings = &m_settings;
    m_cancellables.push_back(kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::screenParametersDidChange, nullptr, [settings](const kit::Notification &) {
            syncDisplayRecords(*settings, DisplayDescriptor::connectedDisplays());
        }));
}

void AppDelegate::observeMenuPanelVisibility()
{
    auto &center = kit::NotificationCenter::defaultCenter();
    const std::weak_ptr<int> alive = m_lifetime;
    m_cancellables.push_back(center.addObserver(
        AppNotifications::menuPanelDidAppear, nullptr, [this, alive](const kit::Notification &) {
            if (!alive.lock())
                return;
            m_isMenuPanelVisible = true;
            cancelDeepEviction();
        }));
    m_cancellables.push_back(center.addObserver(
        AppNotifications::menuPanelDidDisappear, nullptr, [this, alive](const kit::Notification &) {
            if (!alive.lock())
                return;
            m_isMenuPanelVisible = false;
            scheduleDeepEviction();
            scheduleClosedWindowMemoryRelease();
        }));
}

void AppDelegate::refreshInstalledScreenSaver()
{
    // A module the user never installed is not installed at launch.
    if (!isScreenSaverModuleInstalled())
        return;
    static kit::SerialQueue utilityQueue(QStringLiteral("quenbar.Tovira.screen-saver-refresh"));
    utilityQueue.async([] {
        // A failed refresh is dropped: nothing to tell, and the runtime keeps the module it has.
        if (installScreenSaverModule())
            restartScreenSaverRuntime();
    });
}

// ---- Reopen and termination ----------------------------------------------------------------------------

bool AppDelegate::applicationShouldHandleReopen(bool)
{
    openAppWindow(std::nullopt);
    return true;
}

void AppDelegate::applicationWillTerminate()
{
    m_deepEvictionWorkItem.cancel();
    m_deepEvictionWorkItem = {};
    m_scheduledOpenAppWindowWorkItem.cancel();
    m_scheduledOpenAppWindowWorkItem = {};
    m_isAppWindowOpenScheduled = false;
    m_showMainWindowObserver.cancel();
    m_cancellables.clear();
    m_wallpaperController->stop();
}

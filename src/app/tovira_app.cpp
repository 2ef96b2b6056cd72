/*
 * Starts the process, wires the application's parts together and takes them down again. `main()`
 * claims the session, installs the process-wide sources, builds a `ToviraApp` in an inner scope
 * and runs the event loop there. The constructor creates the delegate, editor, commands and tray
 * item, which hold plain pointers or references to one another, so the order of the members and of
 * the teardown matters. The sources are likewise installed as pointers to locals of `main()` and
 * are cleared before those locals go. Pending settings are flushed last.
 */
#include "app/tovira_app.h"

#include "app/app_commands.h"
#include "app/application_activity.h"
#include "app/single_instance.h"
#include "app/status_bar_item.h"
#include "desktop/active_space_notifier.h"
#include "editor/desktop_display_dimming_view.h"
#include "editor/desktop_editor_controller.h"
#include "editor/desktop_editor_panel_view.h"
#include "editor/desktop_editor_state.h"
#include "editor/desktop_editor_top_bar_view.h"
#include "editor/desktop_interaction_overlay.h"
#include "editor/editor_platform.h"
#include "kit/defaults.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/window_activity.h"
#include "kit/system_events.h"
#include "kit/termination_signals.h"
#include "kit/views/appearance.h"
#include "kit/views/screens.h"
#include "kit/widgets/global_click_monitor.h"
#include "kit/widgets/window_occlusion.h"
#include "kit/workspace_sleep_notifier.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/gallery_preview_release.h"
#include "menupanel/user_menu_panel.h"
#include "onboarding/overlay_factories.h"
#include "screensaver/screen_saver_assignment_store_sink.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_controller_source.h"
#include "services/update_controller.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"
#include "ui/tovira_application_icon.h"
#include "ui/tovira_focus_ring.h"
#include "wallpaper/desktop_wallpaper_sampling_source.h"
#include "wallpaper/linux_desktop_wallpaper_source.h"
#include "wallpaper/wallpaper_contrast_service.h"

#include <QApplication>
#include <QWidget>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("App");
}

} // namespace

ToviraApp::ToviraApp(AppDelegate::Environment environment)
    : m_windowActivity(kit::WindowActivity::create())
{
    // A caller's own window activity wins. The fallback is only lent: `m_windowActivity` is the
    // first member, so it is destroyed after everything that holds the pointer. This must come
    // before the environment is moved into the delegate.
    if (!environment.windowActivity)
        environment.windowActivity = m_windowActivity.get();
    installGalleryPreviewReleaseHandlers();
    // The lambda reads the edited face at each call, so views see the current value and not the
    // one at startup.
    installAppViewFactory([] { return DesktopEditorState::shared().editingFaceId(); });
    // Our widgets draw no focus look of their own: one ring shows where the keyboard focus is.
    ToviraFocusRing::install();
    m_appDelegate = std::make_unique<AppDelegate>(std::move(environment));
    m_applicationActivity = std::make_unique<ApplicationActivity>(*m_windowActivity);
    // The on-desktop editor: made before the commands, which offer it once it exists.
    m_editorPlatform = EditorPlatform::makeSystem(m_windowActivity.get());
    // The editor keeps a plain pointer to the platform. `m_desktopEditor` is declared after
    // `m_editorPlatform` and is therefore destroyed before it; keep that order in the header.
    DesktopEditorController::Environment editor;
    editor.platform = m_editorPlatform.get();
    // The window is looked up at each call, so the editor follows whatever window the delegate has
    // at that moment.
    editor.mainWindow = [this] { return m_appDelegate->appWindow(); };
    editor.rootViews.makeTopBarView = &DesktopEditorTopBarView::make;
    editor.rootViews.makeDimmingView
        = [](const DesktopEditorRootViews::DimmingInputs &inputs) -> std::unique_ptr<QWidget> {
        return std::make_unique<DesktopDisplayDimmingView>(inputs.displayName, inputs.onTap);
    };
    editor.rootViews.makeInteractionOverlayView
        = [](const DesktopEditorRootViews::OverlayInputs &inputs) -> std::unique_ptr<QWidget> {
        return std::make_unique<DesktopInteractionOverlay>(inputs);
    };
    editor.rootViews.makeBottomPanelView
        = [](const DesktopEditorRootViews::BottomPanelInputs &inputs) -> std::unique_ptr<QWidget> {
        return std::make_unique<DesktopEditorPanelView>(inputs);
    };
    m_desktopEditor = std::make_unique<DesktopEditorController>(std::move(editor));
    // The commands refer to the delegate and hand it their keyed actions, so the delegate has to
    // exist first; being declared later, they are also destroyed first.
    m_commands = std::make_unique<AppCommands>(*m_appDelegate);
    m_appDelegate->setMainWindowActions(m_commands->keyedActions());
    // The tray item's label takes the update controller, so it exists whatever the launch arguments. Its
    // panel closes on presses outside our windows.
    m_globalClickMonitor = std::make_unique<kit::GlobalClickMonitor>(kit::PlatformBackends::globalClicks());
    // The current monitor is a plain global pointer, which the destructor takes back.
    kit::GlobalClickMonitor::setCurrent(m_globalClickMonitor.get());
    UserMenuPanel::installFactory();
    // The null argument makes the item create its own window roles; the window activity is shared
    // with the delegate and the editor.
    m_statusBarItem = std::make_unique<StatusBarItem>(StatusBarItem::Tray::makeSystemTray(),
        UpdateController::shared(), kit::Appearance::shared(), m_commands->menu(), menuBarPanelActions(), nullptr,
        m_windowActivity.get());
}

// The active case posts before this returns. The delayed one captures nothing, so it stays valid
// whatever happens to the window in the meantime.
void ToviraApp::focusSearch(bool windowWasActive)
{
    if (windowWasActive) {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::focusSearch);
        return;
    }
    kit::MainQueue::asyncAfter(
        0.15, [] { kit::NotificationCenter::defaultCenter().post(AppNotifications::focusSearch); });
}

bool ToviraApp::isActiveWindow(const QWidget *window)
{
    return window && window->isVisible() && window->isActiveWindow();
}

// The handlers outlive this call inside the tray item, so they capture the delegate's pointer and
// not `this`. That holds because the destructor drops the tray item before the delegate is
// destroyed.
MenuBarPanelSource::Actions ToviraApp::menuBarPanelActions()
{
    AppDelegate *app = m_appDelegate.get();
    MenuBarPanelSource::Actions actions;
    actions.onOpenAppWindow
        = [app](const std::optional<QString> &displayId) { AppCommands::openMainWindow(*app, displayId); };
    actions.onEditOnDesktop = [](const std::optional<QString> &displayId) {
        // Editing begins 0.05 s later, after the handler has returned, so the display id is copied
        // into the queued call.
        kit::MainQueue::asyncAfter(0.05,
            [displayId] { DesktopEditorControllerSource::shared().beginEditing(nullptr, displayId); });
    };
    // Builds one handler per direction: `step(true)` returns a handler with `forward` fixed to
    // true. The face is selected first, so the editor refresh that follows sees the new selection.
    const auto step = [app](bool forward) {
        return [app, forward](const std::optional<QString> &displayId) {
            app->selectAdjacentFace(forward, displayId);
            app->refreshEditorAfterFaceChange();
        };
    };
    actions.onPreviousFace = step(false);
    actions.onNextFace = step(true);
    actions.onFindFace = [app](const std::optional<QString> &displayId) {
        // Asked before the window is opened, because opening it may make it active and hide that
        // the search field needs the delay.
        const bool wasActive = isActiveWindow(app->appWindow());
        app->openAppWindow(displayId);
        focusSearch(wasActive);
    };
    return actions;
}

ToviraApp::~ToviraApp()
{
    // The panel goes with the tray item, before the monitor it may still watch with.
    m_statusBarItem.reset();
    // Cleared once the tray item is gone; an item made later finds no factory and falls back to
    // its menu.
    MenuBarPanelSource::shared().setFactory({});
    // Only our own monitor is withdrawn; one that somebody else has made current since then stays.
    if (kit::GlobalClickMonitor::current() == m_globalClickMonitor.get())
        kit::GlobalClickMonitor::setCurrent(nullptr);
}

// The order of the locals is the order of their lifetimes: `application` is made before, and so
// outlives, everything that needs Qt.
int ToviraApp::main(int argc, char **argv)
{
    kit::PlatformBackends::prepareApplication();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovira"));
    QApplication::setOrganizationName(QStringLiteral("Tovira"));
    // The tray item keeps the application reachable, so closing the last window must not end the
    // process.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(bundledApplicationIcon());
    installReleaseNotesAndAboutOverlays();
    installOnboardingOverlay();

    SingleInstance instance;
    // Only `secondary` ends the launch; `failed` goes on like `primary`. A name owner that never
    // answers can hold this up for two attempts of 5000 ms, about 10 s, before the application
    // starts anyway.
    if (instance.claim() == SingleInstance::Role::secondary) {
        qCInfo(logCategory()) << "Tovira is already running; asked it to reopen";
        return 0;
    }

    // The screens every per-display lookup reads, and the screen-parameter notification.
    kit::Screens screens(kit::PlatformBackends::screens());
    // The lambda refers to the local `screens`, so the source is replaced with an empty one before
    // `main()` returns.
    DisplayDescriptor::setScreenSource([&screens] { return screens.screens(); });
    QObject::connect(&screens, &kit::Screens::screensChanged,
        [] { kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange); });
    // Sleep and wake as workspace notifications, the occlusion of our windows as window notifications.
    const kit::WorkspaceSleepNotifier sleepNotifier(
        kit::PlatformBackends::systemSleep(), kit::PlatformBackends::displaySleep());
    const kit::WindowOcclusion windowOcclusion(kit::PlatformBackends::windowOcclusion());
    const ActiveSpaceNotifier activeSpaceNotifier(kit::PlatformBackends::workspaces());
    // The desktop's own wallpaper setting, in place of the default store-file reader.
    const std::unique_ptr<WallpaperSystemSource> wallpaperSource = LinuxDesktopWallpaperSource::makeForPlatform();
    // Only a plain pointer is installed; `wallpaperSource` keeps the object alive and the setting
    // is cleared after the event loop.
    WallpaperSystemSource::setCurrent(wallpaperSource.get());
    // A face assigned to the screen saver is handed over whole: palette, mode, pending mark and mirrors.
    ScreenSaverAssignmentStoreSink screenSaverSink;
    ScreenSaverAssignmentSink::setCurrent(&screenSaverSink);

    // The status is declared outside the block so that it survives it. Leaving the block destroys
    // the application and its delegate before the sources they may read are withdrawn and before
    // the final flush, which can then include what they wrote while closing.
    int status = 0;
    {
        // Time events, and the wallpaper contrast service with the settings store's view of it.
        const kit::SystemEvents systemEvents(kit::SystemEvents::makeClockSetSource());
        WallpaperContrastService &contrast = WallpaperContrastService::shared();
        DesktopWallpaperSamplingSource samplingSource(contrast);
        // Installed before `ToviraApp` is built, so the source is in place for anything its
        // constructor starts.
        WallpaperSamplingSource::setCurrent(&samplingSource);
        AppDelegate::Environment environment;
        // These hooks connect the wallpaper controller to the contrast service. They capture a
        // reference to the shared service, not to a local object, so they stay valid after the
        // environment is moved away.
        environment.wallpaperController.contrastService = &contrast;
        environment.wallpaperController.updateSamplingProfile
            = [&contrast](const std::optional<ContrastSamplingProfile> &profile, const QString &displayId) {
                  contrast.updateSamplingProfile(profile, displayId);
              };
        environment.wallpaperController.setContrastServiceOccluded
            = [&contrast](bool allHidden) { contrast.setOccluded(allHidden); };
        environment.wallpaperController.isContrastServiceOccluded = [&contrast] { return contrast.isOccluded(); };
        environment.wallpaperController.markContrastResamplePending
            = [&contrast] { contrast.setHasPendingResample(true); };
        environment.wallpaperController.scheduleInvalidateResample
            = [&contrast](const QString &reason) { contrast.scheduleInvalidateResample(reason); };
        environment.wallpaperController.handleWallpaperStoreChange = [](const QString &displayId, const QUrl &url,
                                                                         const std::optional<QString> &variantToken,
                                                                         std::optional<bool> prefersDarkVariant) {
            UserSettings::shared().handleWallpaperStoreChange(displayId, url, variantToken, prefersDarkVariant);
        };

        ToviraApp app(std::move(environment));
        AppDelegate &delegate = app.appDelegate();
        // `activeWindow()` is null when none of our windows is active, so the delegate must accept
        // null here.
        instance.onReopen = [&delegate] {
            qCInfo(logCategory()) << "another launch asked to reopen";
            delegate.applicationShouldHandleReopen(QApplication::activeWindow());
        };
        // The handler only asks the event loop to end. The delegate's cleanup then runs through
        // `aboutToQuit`, and `exec()` returns below.
        const kit::TerminationSignals terminationSignals([] {
            qCInfo(logCategory()) << "termination signal received, quitting";
            QApplication::quit();
        });
        // Quitting for any reason (a signal, the end of the session) ends the same way.
        QObject::connect(&application, &QCoreApplication::aboutToQuit,
            [&delegate] { delegate.applicationWillTerminate(); });
        // Queued, not called: the launch runs once `exec()` is turning, with the reopen and quit
        // handlers above already connected.
        kit::MainQueue::async([&delegate] {
            delegate.applicationDidFinishLaunching();
            qCInfo(logCategory()) << "Tovira" << QCoreApplication::applicationVersion() << "launched";
        });
        status = QApplication::exec();
        // Withdrawn while `samplingSource` still exists, since it is destroyed at the end of this
        // block.
        WallpaperSamplingSource::setCurrent(nullptr);
    }
    WallpaperSystemSource::setCurrent(nullptr);
    ScreenSaverAssignmentSink::setCurrent(nullptr);
    // `screens` is still alive here; from now on no lookup can reach it through the lambda.
    DisplayDescriptor::setScreenSource({});
    // Settings are written in the background: what is pending must reach the disk before the process ends.
    kit::Defaults::flush();
    return status;
}

#pragma once

#include "app/wallpaper_window_controller.h"
#include "kit/notification_center.h"
#include "kit/work_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class FaceRegistry;
class ShortcutManager;
class UserSettings;

namespace kit {
class Defaults;
}

// What the application delegate works with; empty members take the process-wide ones.
struct AppDelegateEnvironment
{
    UserSettings *settings = nullptr; // null: UserSettings::shared()
    kit::Defaults *defaults = nullptr; // the standard domain; null: kit::Defaults::standard()
    const FaceRegistry *registry = nullptr; // null: FaceRegistry::shared()
    // The launch arguments; empty: QCoreApplication::arguments().
    std::optional<QStringList> arguments;
    WallpaperWindowController::Environment wallpaperController;
};

// The application's delegate: brings the system up once the application has started (the launch
// sequence), answers a reopen request from a second launch, and ends the pending work and the desktop
// windows at termination. Created once by ToviraApp; also the delegate of the main window.
//
// The launch sets the activation policy from the Dock-icon setting and follows it, turns off the session
// restart, reconciles the stored display records with the connected screens (now and on every screen
// change), follows the menu-bar panel, starts the desktop windows with the selected face when the face
// registry holds it, refreshes an installed screen-saver module and opens the main window on a first run.
// Nothing is written to the defaults at termination. Main thread only.
class AppDelegate
{
public:
    using Environment = AppDelegateEnvironment;

    explicit AppDelegate(Environment environment = {});
    ~AppDelegate();
    AppDelegate(const AppDelegate &) = delete;
    AppDelegate &operator=(const AppDelegate &) = delete;

    // The live delegate; none once it is destroyed.
    static AppDelegate *shared();

    void applicationDidFinishLaunching();
    // Another launch asked for the application: opens the main window, whatever windows are visible.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();

    void applyActivationPolicy();
    void reconcileConnectedDisplays();
    void refreshInstalledScreenSaver();
    void configureColorPanel();

    WallpaperWindowController &wallpaperController() { return *m_wallpaperController; }
    QWidget *appWindow() const { return m_appWindow; }
    bool isMenuPanelVisible() const { return m_isMenuPanelVisible; }
    bool isColorPanelConfigured() const { return m_colorPanelConfigured; }

private:
    void trackDockIconSetting();
    void disableRelaunchOnLogin();
    void observeColorPanelFirstUse();
    void observeMenuPanelVisibility();

    // Members whose behaviour the update controller, the main window, the shortcut monitor, the desktop
    // editor and the screen-saver installer give; without them they do what their absence implies.
    void startUpdateController();
    void observeShowMainWindow();
    void openAppWindow(const std::optional<QString> &displayId);
    void cancelDeepEviction();
    void scheduleDeepEviction();
    void startShortcutManager();
    bool isDesktopEditorActive() const;
    static bool isScreenSaverModuleInstalled();
    // Off the main thread.
    static bool installScreenSaverModule();
    static void restartScreenSaverRuntime();

    std::unique_ptr<WallpaperWindowController> m_wallpaperController;
    UserSettings &m_settings;
    QPointer<QWidget> m_appWindow;
    std::vector<kit::NotificationCenter::Token> m_cancellables;
    std::shared_ptr<ShortcutManager> m_shortcutManager;
    bool m_isMenuPanelVisible = false;
    kit::NotificationCenter::Token m_showMainWindowObserver;
    kit::WorkItem m_scheduledOpenAppWindowWorkItem;
    kit::WorkItem m_deepEvictionWorkItem;
    bool m_colorPanelConfigured = false;

    kit::Defaults &m_defaults;
    const FaceRegistry &m_registry;
    QStringList m_arguments;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

#pragma once

#include "app/shortcut_manager.h"
#include "desktop/wallpaper_window_controller.h"
#include "kit/notification_center.h"
#include "kit/views/screen_info.h"
#include "kit/work_item.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class FaceRegistry;
class QAction;
class UserSettings;

namespace kit {
class Defaults;
class WindowActivity;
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
    // The desktop key grab of the face shortcuts; empty: kit::GlobalKeyGrab::create.
    ShortcutManager::GrabFactory makeKeyGrab;
    // Requests about the main window to the window manager; null: kit::WindowActivity::create().
    kit::WindowActivity *windowActivity = nullptr;
};

// The application's delegate: brings the system up once the application has started (the launch
// sequence), answers a reopen request from a second launch, and ends the pending work and the desktop
// windows at termination. Created once by ToviraApp; also the delegate of the main window.
//
// The launch sets the activation policy from the Dock-icon setting and follows it, turns off the session
// restart, reconciles the stored display records with the connected screens (now and on every screen
// change), follows the menu-bar panel, starts the desktop windows with the selected face when the face
// registry holds it and refreshes an installed screen-saver module; it opens no main window. Nothing is
// written to the defaults at termination. Main thread only.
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

    // Face selection: one face for every display (the main window's pick), the next or previous face for
    // one display (only stored: the desktop windows follow their settings) or for all (stored, then shown).
    void selectFace(const QString &faceId);
    void selectAdjacentFace(bool forward, const std::optional<QString> &displayId);
    void applySelectedFace();
    void refreshEditorAfterFaceChange();

    // The main window: opened on a later turn of the main queue (several requests in a row present it
    // once, for the last display), shown on the display's screen, raised; its content released when it
    // closes and the caches trimmed 45 s later unless the window or the menu-bar panel comes back.
    void openAppWindow(const std::optional<QString> &displayId);
    void presentAppWindow(const std::optional<QString> &displayId);
    // The application-wide command actions the main window carries, so their keys work in it.
    void setMainWindowActions(const QList<QAction *> &actions) { m_mainWindowActions = actions; }

    WallpaperWindowController &wallpaperController() { return *m_wallpaperController; }
    ShortcutManager *shortcutManager() const { return m_shortcutManager.get(); }
    QWidget *appWindow() const { return m_appWindow; }
    bool isMenuPanelVisible() const { return m_isMenuPanelVisible; }
    bool isColorPanelConfigured() const { return m_colorPanelConfigured; }

private:
    void trackDockIconSetting();
    // Schedules the deep eviction when the desktop editor ends.
    void trackDesktopEditorActivity();
    void disableRelaunchOnLogin();
    void observeColorPanelFirstUse();
    void observeMenuPanelVisibility();

    // Members whose behaviour the update controller, the main window, the shortcut monitor, the desktop
    // editor and the screen-saver installer give; without them they do what their absence implies.
    void startUpdateController();
    void observeShowMainWindow();
    void cancelDeepEviction();
    void scheduleDeepEviction();
    // Once no window shows (main window, menu-bar panel, desktop editor), the text caches they filled are
    // emptied; the freed heap goes back to the system either way.
    void releaseClosedWindowMemory();
    // The same, a moment after a window closed: once the windows it took down are deleted.
    void scheduleClosedWindowMemoryRelease();
    void startShortcutManager();
    bool isDesktopEditorActive() const;
    static bool isScreenSaverModuleInstalled();
    // Off the main thread. True when a new copy was put in place (none is made when the installed one is
    // current).
    static bool installScreenSaverModule();
    static void restartScreenSaverRuntime();

    void showMainWindow(QWidget *window, const std::optional<kit::ScreenInfo> &target);
    void placeMainWindow(QWidget *window, const kit::ScreenInfo &screen);
    void confirmMainWindowPlacement(QWidget *window, const kit::ScreenInfo &target, int attempts);
    void windowWillClose();
    void releaseMainWindowContent(QWidget *window, qint64 byteLimit, double delay);
    // Every global face change ends here: per-display faces cleared, one persist, the sampling check, shown.
    void finishGlobalFaceChange();

    std::unique_ptr<WallpaperWindowController> m_wallpaperController;
    UserSettings &m_settings;
    QPointer<QWidget> m_appWindow;
    std::vector<kit::NotificationCenter::Token> m_cancellables;
    std::shared_ptr<ShortcutManager> m_shortcutManager;
    bool m_isMenuPanelVisible = false;
    kit::NotificationCenter::Token m_showMainWindowObserver;
    kit::WorkItem m_scheduledOpenAppWindowWorkItem;
    bool m_isAppWindowOpenScheduled = false;
    kit::WorkItem m_deepEvictionWorkItem;
    bool m_colorPanelConfigured = false;

    QList<QAction *> m_mainWindowActions;
    std::unique_ptr<kit::WindowActivity> m_ownWindowActivity;
    kit::WindowActivity *m_windowActivity = nullptr;
    ShortcutManager::GrabFactory m_makeKeyGrab;

    kit::Defaults &m_defaults;
    const FaceRegistry &m_registry;
    QStringList m_arguments;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

#pragma once

#include "app/app_delegate.h"
#include "services/menu_bar_panel_source.h"

#include <memory>

class AppCommands;
class ApplicationActivity;
class DesktopEditorController;
class EditorPlatform;
class StatusBarItem;

namespace kit {
class GlobalClickMonitor;
}

// The application: the process entry and the one application delegate, which it creates and keeps, with
// its scenes: the tray item (whose click opens the menu-bar panel) and the commands.
//
// Main thread only.
class ToviraApp
{
public:
    // Runs the application: one instance per session (a second launch asks the first to reopen and
    // returns 0), screens installed, the delegate's launch on the first turn of the event loop,
    // termination on SIGTERM, SIGINT or the end of the session. Returns the exit status.
    static int main(int argc, char **argv);

    explicit ToviraApp(AppDelegate::Environment environment = {});
    ~ToviraApp();
    ToviraApp(const ToviraApp &) = delete;
    ToviraApp &operator=(const ToviraApp &) = delete;

    AppDelegate &appDelegate() { return *m_appDelegate; }
    AppCommands &commands() { return *m_commands; }

    // Asks the main window to focus its search field: "toviraFocusSearch" on the default centre, once. At
    // once when `windowWasActive` (the window was open and active before it was asked for: keys typed right
    // after the find key reach the field); otherwise 0.15 s from now, when a window still opening can take
    // the focus.
    static void focusSearch(bool windowWasActive = false);
    // Whether `window` is open, shown and the active window.
    static bool isActiveWindow(const QWidget *window);
    // The menu-bar panel's actions, each given the panel's target display.
    MenuBarPanelSource::Actions menuBarPanelActions();

private:
    std::unique_ptr<kit::WindowActivity> m_windowActivity;
    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<ApplicationActivity> m_applicationActivity;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<kit::GlobalClickMonitor> m_globalClickMonitor;
    std::unique_ptr<StatusBarItem> m_statusBarItem;
    std::unique_ptr<EditorPlatform> m_editorPlatform;
    std::unique_ptr<DesktopEditorController> m_desktopEditor;
};

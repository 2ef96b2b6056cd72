// The members of the application delegate whose work belongs to the update controller, the main window,
// the shortcut monitor, the desktop editor and the screen-saver installer. Without those parts of the
// application each does what their absence implies: no update checks, no main window to open or evict,
// no global shortcuts, no edit mode, and no installed screen-saver module to refresh.
#include "app/app_delegate.h"

void AppDelegate::startUpdateController() { }

void AppDelegate::observeShowMainWindow() { }

void AppDelegate::openAppWindow(const std::optional<QString> &) { }

void AppDelegate::cancelDeepEviction() { }

void AppDelegate::scheduleDeepEviction() { }

void AppDelegate::startShortcutManager() { }

bool AppDelegate::isDesktopEditorActive() const
{
    return false;
}

bool AppDelegate::isScreenSaverModuleInstalled()
{
    return false;
}

bool AppDelegate::installScreenSaverModule()
{
    return false;
}

void AppDelegate::restartScreenSaverRuntime() { }

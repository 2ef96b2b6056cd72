// The members of the application delegate that reach other parts of the application: the update
// controller, the face shortcuts, the desktop editor's state and the screen-saver installer.
#include "app/app_delegate.h"

#include "screensaver/install/screen_saver_install_manager.h"
#include "services/desktop_editor_state_source.h"
#include "services/update_controller.h"

void AppDelegate::startUpdateController()
{
    UpdateController::shared().start();
}

void AppDelegate::startShortcutManager()
{
    auto manager = std::make_shared<ShortcutManager>(m_makeKeyGrab);
    manager->onAdjacentFace = [this, alive = std::weak_ptr<int>(m_lifetime)](bool forward) {
        if (alive.lock())
            selectAdjacentFace(forward, std::nullopt);
    };
    manager->start();
    m_shortcutManager = std::move(manager);
}

bool AppDelegate::isDesktopEditorActive() const
{
    return DesktopEditorStateSource::shared().isActive();
}

bool AppDelegate::isScreenSaverModuleInstalled()
{
    return ScreenSaverInstallManager::shared().isModuleInstalled();
}

bool AppDelegate::installScreenSaverModule()
{
    return ScreenSaverInstallManager::shared().refreshInstalledModule();
}

void AppDelegate::restartScreenSaverRuntime()
{
    ScreenSaverInstallManager::shared().restartScreenSaverRuntime();
}

// The members of the application delegate that reach other parts of the application: the update
// controller, the face shortcuts and the desktop editor's state; and those of the screen-saver installer,
// which does what its absence implies until it exists: no installed module to refresh.
#include "app/app_delegate.h"

#include "app/desktop/desktop_editor_state_source.h"
#include "app/update_controller.h"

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
    return false;
}

bool AppDelegate::installScreenSaverModule()
{
    return false;
}

void AppDelegate::restartScreenSaverRuntime() { }

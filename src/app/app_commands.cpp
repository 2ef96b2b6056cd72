/*
 * Builds the application's menu once, in the constructor, and keeps pointers to its actions so
 * that windows can carry the keyed ones. Triggering an action calls the delegate, the desktop
 * editor, the link opener or Qt itself. Two actions also depend on whether the main window or the
 * desktop editor is open. Their visibility is worked out inside an observation, and each change
 * queues a new round on the main queue, which applies the new state and observes again.
 */
#include "app/app_commands.h"

#include "app/app_delegate.h"
#include "app/app_window_tracker.h"
#include "app/tovira_app.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"
#include "services/support_links.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>

namespace {

// The menu owns the returned action, so the pointer is good only as long as the menu lives. An
// empty key leaves the command without a shortcut, as for the support and website links.
QAction *addCommand(QMenu *menu, const char *title, const QKeySequence &key, std::function<void()> action)
{
    QAction *command = menu->addAction(kit::tr(title));
    if (!key.isEmpty()) {
        command->setShortcut(key);
        command->setShortcutContext(Qt::ApplicationShortcut);
    }
    // With the menu as context object, the connection ends when the menu is destroyed.
    QObject::connect(command, &QAction::triggered, menu, [action = std::move(action)] { action(); });
    return command;
}

} // namespace

void AppCommands::openMainWindow(AppDelegate &delegate, const std::optional<QString> &displayId)
{
    // displayId has no effect when an edit mode is ended; only the other branch passes it on.
    if (DesktopEditorStateSource::shared().isActive())
        DesktopEditorControllerSource::shared().endEditing(true);
    else
        delegate.openAppWindow(displayId);
}

AppCommands::AppCommands(AppDelegate &delegate, std::function<void(const QUrl &)> openUrl)
    : m_delegate(delegate)
    , m_openUrl(openUrl ? std::move(openUrl) : [](const QUrl &url) { QDesktopServices::openUrl(url); })
    , m_menu(std::make_unique<QMenu>())
{
    QMenu *menu = m_menu.get();
    // The actions capture this pointer, so the delegate must outlive the menu.
    AppDelegate *app = &m_delegate;
    m_openTovira = addCommand(menu, "Open Tovira", QKeySequence(Qt::CTRL | Qt::Key_O),
        [app] { openMainWindow(*app, std::nullopt); });
    m_closeWindow = addCommand(menu, "Close Window", QKeySequence(Qt::CTRL | Qt::Key_W), [] {
        // Null when no window of the application is active; the key then does nothing.
        if (QWidget *window = QApplication::activeWindow())
            window->close();
    });
    m_settings = addCommand(menu, "Settings…", QKeySequence(Qt::CTRL | Qt::Key_Comma),
        [app] { app->openAppWindow(std::nullopt); });
    menu->addSeparator();

    QMenu *gallery = menu->addMenu(kit::tr("Gallery"));
    m_editOnDesktop = addCommand(gallery, "Edit on Desktop", QKeySequence(Qt::CTRL | Qt::Key_E), [] {
        // Queued, so that editing begins after the action's own handler has returned.
        kit::MainQueue::async([] { DesktopEditorControllerSource::shared().beginEditing(nullptr, std::nullopt); });
    });
    gallery->addSeparator();
    m_nextFace = addCommand(gallery, "Next Face", QKeySequence(Qt::CTRL | Qt::Key_Right),
        [app] { app->selectAdjacentFace(true, std::nullopt); });
    m_previousFace = addCommand(gallery, "Previous Face", QKeySequence(Qt::CTRL | Qt::Key_Left),
        [app] { app->selectAdjacentFace(false, std::nullopt); });
    gallery->addSeparator();
    m_find = addCommand(gallery, "Find…", QKeySequence(Qt::CTRL | Qt::Key_F), [app] {
        // Read before openAppWindow, which may activate the window and so hide whether it was
        // active beforehand.
        const bool wasActive = ToviraApp::isActiveWindow(app->appWindow());
        app->openAppWindow(std::nullopt);
        ToviraApp::focusSearch(wasActive);
    });
    menu->addSeparator();

    m_support = addCommand(menu, "Tovira Support", {},
        [this] { m_openUrl(supportPageURL(SupportPage::support, QLocale())); });
    m_website = addCommand(menu, "Visit Website", {},
        [this] { m_openUrl(supportPageURL(SupportPage::home, QLocale())); });
    menu->addSeparator();
    m_quit = addCommand(menu, "Quit Tovira", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::quit(); });

    // Has to come last: refreshVisibility uses m_openTovira and m_editOnDesktop, which are null
    // until the lines above set them.
    trackVisibility();
}

AppCommands::~AppCommands() = default;

QList<QAction *> AppCommands::keyedActions() const
{
    // Kept by hand: a new command with a key must be added here too, or the windows will not carry
    // it.
    return { m_openTovira, m_closeWindow, m_settings, m_editOnDesktop, m_nextFace, m_previousFace, m_find,
        m_quit };
}

void AppCommands::refreshVisibility()
{
    m_openTovira->setVisible(!AppWindowTracker::shared().isOpen());
    // Without an editor there is nothing to edit on.
    m_editOnDesktop->setVisible(
        DesktopEditorControllerSource::shared().isAvailable() && !DesktopEditorStateSource::shared().isActive());
}

void AppCommands::trackVisibility()
{
    // refreshVisibility both applies the state and makes the reads that are observed, so the two
    // cannot drift apart.
    kit::withObservationTracking([this] { refreshVisibility(); },
        [this, alive = std::weak_ptr<int>(m_lifetime)] {
            // Applied once the change is complete, then tracked again.
            kit::MainQueue::async([this, alive] {
                // This object may be gone by the time the queued call runs. The weak pointer
                // expires with m_lifetime, so it is checked before anything is reached through
                // this.
                if (alive.lock())
                    trackVisibility();
            });
        });
}

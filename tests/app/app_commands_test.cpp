// The commands: what the menu offers while the main window or the desktop editor is open, and where the
// support commands lead.
#include "app/app_commands.h"
#include "app_delegate_fixture.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Launches the app with onboarding marked as completed and runs the queued work, so that each test
// builds its commands on a settled app without an open window.
class AppCommandsTest : public AppDelegateTest
{
protected:
    AppCommandsTest()
    {
        // Set before launch(), so that the app already finds the value when it starts.
        defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
        launch(registry);
        clock.drain();
    }
    ~AppCommandsTest() override
    {
        // The notification centre and the two editor sources are shared by the whole process. The
        // close notice, the inactive state and the empty handlers undo what a test left there,
        // including lambdas that refer to its local variables.
        kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidClose);
        DesktopEditorStateSource::shared().setActive(false);
        DesktopEditorControllerSource::shared().setHandlers({});
    }

    // Hidden actions are left out and separators become "-", so one list comparison checks order,
    // wording and visibility together.
    QStringList titles(const QMenu *menu) const
    {
        QStringList shown;
        for (const QAction *action : menu->actions()) {
            if (action->isVisible())
                shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return shown;
    }

    // Collects the URLs that the commands would open, in order, when a test passes an opener that
    // appends to it.
    QList<QUrl> opened;
};

TEST_F(AppCommandsTest, TheMenuInOrder)
{
    AppCommands commands(*delegate, [this](const QUrl &url) { opened.append(url); });
    EXPECT_EQ(titles(commands.menu()),
        (QStringList { "Open Tovira", "Close Window", "Settings…", "-", "Gallery", "-", "Tovira Support",
            "Visit Website", "-", "Quit Tovira" }));
    // actions() also counts separators and hidden entries. Nothing before Gallery is hidden here,
    // so its index 4 matches its place in the list above.
    const QMenu *gallery = commands.menu()->actions().at(4)->menu();
    ASSERT_NE(gallery, nullptr);
    // The leading "-" is the separator after the edit command, which is hidden while no
    // beginEditing handler is installed.
    EXPECT_EQ(titles(gallery),
        (QStringList { "-", "Next Face", "Previous Face", "-", "Find…" }))
        << "no editor yet: nothing to edit on";
    EXPECT_EQ(commands.nextFace()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_EQ(commands.nextFace()->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(commands.settings()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST_F(AppCommandsTest, OpenToviraOnlyWhileTheMainWindowIsClosedAndEditOnlyWhileTheEditorIsClosed)
{
    DesktopEditorControllerSource::Handlers handlers;
    int begun = 0;
    // With this handler installed before the commands are built, the edit command is visible from
    // the start, unlike in the menu test above.
    handlers.beginEditing = [&](const ClockFace *, const std::optional<QString> &) { ++begun; };
    DesktopEditorControllerSource::shared().setHandlers(handlers);
    AppCommands commands(*delegate, [](const QUrl &) { });
    EXPECT_TRUE(commands.openTovira()->isVisible());
    EXPECT_TRUE(commands.editOnDesktop()->isVisible());

    commands.openTovira()->trigger();
    clock.drain();
    ASSERT_NE(delegate->appWindow(), nullptr);
    clock.drain();
    EXPECT_FALSE(commands.openTovira()->isVisible()) << "the window is open";
    EXPECT_TRUE(commands.closeWindow()->isVisible());
    delegate->appWindow()->close();
    clock.drain();
    EXPECT_TRUE(commands.openTovira()->isVisible()) << "back after the close";

    // Triggering queues the edit instead of starting it inside the call: the count is still 0
    // right after trigger() and 1 once the clock has drained.
    commands.editOnDesktop()->trigger();
    EXPECT_EQ(begun, 0) << "on a later turn";
    clock.drain();
    EXPECT_EQ(begun, 1);
    DesktopEditorStateSource::shared().setActive(true);
    clock.drain();
    EXPECT_FALSE(commands.editOnDesktop()->isVisible());
}

TEST_F(AppCommandsTest, OpenToviraDuringEditingEndsItAndTheEditorAsksForTheWindow)
{
    // Optional, so that a handler that was not called can be told from one called with false. The
    // comparison with true fails for both.
    std::optional<bool> reopen;
    DesktopEditorControllerSource::Handlers handlers;
    handlers.beginEditing = [](const ClockFace *, const std::optional<QString> &) { };
    handlers.endEditing = [&](bool reopenMainWindow) { reopen = reopenMainWindow; };
    DesktopEditorControllerSource::shared().setHandlers(handlers);
    DesktopEditorStateSource::shared().setActive(true);
    AppCommands commands(*delegate, [](const QUrl &) { });
    commands.openTovira()->trigger();
    clock.drain();
    EXPECT_EQ(reopen, true);
    // Opening the window is left to the editor's handler. The stub only records the request, so no
    // window may appear.
    EXPECT_EQ(delegate->appWindow(), nullptr);
}

TEST_F(AppCommandsTest, SupportAndWebsiteOpenTheSitesPagesInTheUsersLanguage)
{
    AppCommands commands(*delegate, [this](const QUrl &url) { opened.append(url); });
    // A default-constructed QLocale copies the current default, so it still holds the old one
    // after setDefault() and can put it back. From fr_FR the expected paths take the language "fr"
    // without the region.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    commands.support()->trigger();
    commands.website()->trigger();
    QLocale::setDefault(previous);
    EXPECT_EQ(opened,
        (QList<QUrl> { QUrl(QStringLiteral("https://tovira.app/fr/support")), QUrl(QStringLiteral("https://tovira.app/fr")) }));
}

TEST_F(AppCommandsTest, FindOpensTheWindowAndAsksForTheSearchFieldOnce)
{
    AppCommands commands(*delegate, [](const QUrl &) { });
    int focus = 0;
    const auto token = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::focusSearch, nullptr, [&](const kit::Notification &) { ++focus; });
    commands.find()->trigger();
    // The two advances bracket the delay: at 0.14 the window exists but the search field has not
    // been asked for, and at 0.16 it has, once. The further 5 would reveal a repeated request.
    clock.advance(0.14);
    EXPECT_NE(delegate->appWindow(), nullptr);
    EXPECT_EQ(focus, 0);
    clock.advance(0.02);
    EXPECT_EQ(focus, 1);
    clock.advance(5);
    EXPECT_EQ(focus, 1);
}

} // namespace

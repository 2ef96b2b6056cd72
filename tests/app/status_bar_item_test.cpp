// The tray item over a fake tray: the badge follows the update version, the tint the appearance, and a
// click opens the menu-bar panel or, while none exists, the commands' menu.
#include "app/status_bar_item.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"
#include "services/status_bar_icon.h"
#include "services/update_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace {

// Runs a StatusBarItem over a tray that stores what it is given and whose clicks the tests trigger
// by hand. Update news enters through the backend, passes through the UpdateController and ends in
// the tray's icon; a change of appearance ends there too. The panel's content comes from a factory
// in the process-wide MenuBarPanelSource, which each panel test sets and the fixture's destructor
// clears. Time and the pointer's position both matter for the clicks, so the tests control the
// clock and, where the platform allows it, the cursor.
class FakeTray final : public StatusBarItem::Tray
{
public:
    void setIcon(const QIcon &value) override { icon = value; }
    void setContextMenu(QMenu *value) override { menu = value; }
    void show() override { shown = true; }
    QRect geometry() const override { return QRect(1800, 0, 22, 22); }

    QIcon icon;
    QMenu *menu = nullptr;
    bool shown = false;
};

// Does nothing on its own; a test announces an update by calling onUpdateFound, inherited from the
// base.
class FoundUpdates final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool) override { }
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdatesInBackground() override { }
    void checkForUpdates() override { }
};

class StatusBarItemTest : public testing::Test
{
protected:
    StatusBarItemTest()
    {
        auto backend = std::make_unique<FoundUpdates>();
        // Kept before the move: the controller owns the backend from here on, as the item owns the
        // tray below, and these pointers last only as long as their owners.
        updates = backend.get();
        controller = std::make_unique<UpdateController>(std::move(backend));
        auto fake = std::make_unique<FakeTray>();
        tray = fake.get();
        item = std::make_unique<StatusBarItem>(std::move(fake), *controller, appearance, &menu, MenuBarPanelSource::Actions {});
    }
    // The factories capture locals of the test body by reference, so none may stay behind in the
    // shared source once the test is over.
    ~StatusBarItemTest() override { MenuBarPanelSource::shared().setFactory({}); }

    QImage shown() const { return tray->icon.pixmap(QSize(22, 22)).toImage(); }

    kit::TestClock clock;
    // Owned by the appearance declared next. It has to stay before it, since members are
    // initialised in the order of their declaration.
    kit::FakeAppearanceSource *source = new kit::FakeAppearanceSource(false);
    kit::Appearance appearance { std::unique_ptr<kit::AppearanceSource>(source) };
    FoundUpdates *updates = nullptr;
    std::unique_ptr<UpdateController> controller;
    QMenu menu;
    FakeTray *tray = nullptr;
    // Built over the controller, the appearance and the menu, so it is declared after them and
    // destroyed first.
    std::unique_ptr<StatusBarItem> item;
    std::function<void()> dismissAction;
};

TEST_F(StatusBarItemTest, TheBadgeShowsWhileAnUpdateVersionIsKnown)
{
    EXPECT_TRUE(tray->shown);
    EXPECT_EQ(tray->menu, &menu);
    EXPECT_FALSE(item->isBadged());
    // QImage's comparison also looks at the format, so the expected image is converted to that of
    // the rendered one.
    EXPECT_EQ(shown(), StatusBarIcon::plainImage(false, 1.0).convertToFormat(shown().format()));
    updates->onUpdateFound(QStringLiteral("3.0"));
    // The found version reaches the item on a later turn, unlike the clearing below, which shows
    // without a drain.
    clock.drain();
    EXPECT_TRUE(item->isBadged());
    EXPECT_EQ(shown(), statusBarIconImage(false, 1.0).convertToFormat(shown().format()));
    controller->clearAvailableUpdateVersion();
    EXPECT_FALSE(item->isBadged()) << "the install action removes it at once";
}

TEST_F(StatusBarItemTest, TheIconFollowsTheAppearance)
{
    source->setPrefersDark(true);
    EXPECT_TRUE(appearance.isDark());
    EXPECT_EQ(shown(), StatusBarIcon::plainImage(true, 1.0).convertToFormat(shown().format()));
}

TEST_F(StatusBarItemTest, AClickOpensThePanelOrWithoutOneTheMenu)
{
    // No factory is set yet, so there is no panel to show.
    tray->onClicked();
    EXPECT_TRUE(menu.isVisible()) << "no panel yet: the menu";
    menu.hide();

    int made = 0;
    MenuBarPanelSource::shared().setFactory(
        [&](const MenuBarPanelSource::Actions &, const MenuBarPanelSource::Host &host) -> std::unique_ptr<QWidget> {
            ++made;
            auto panel = std::make_unique<QLabel>(QStringLiteral("panel"));
            panel->setFixedSize(300, 200);
            // Kept so that the test can close the panel the way its content would.
            dismissAction = host.dismiss;
            return panel;
        });
    tray->onClicked();
    ASSERT_NE(item->panel(), nullptr);
    QWidget *window = item->panel();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(window->size(), QSize(300, 200)) << "the window takes its content's size";
    // The icon covers x 1800 to 1821, and its centre rounds down to 1810; half the width of 300
    // off that puts the window at x 1660. Its y of 22 is the first row below the icon's rows 0 to
    // 21.
    EXPECT_EQ(window->pos(), QPoint(QRect(1800, 0, 22, 22).center().x() - 150, 22)) << "below the icon at the top of the screen, centred on it";
    dismissAction();
    EXPECT_FALSE(item->isPanelShown()) << "dismiss hides the panel";

    // Made once and kept: clicks show and hide the same window.
    tray->onClicked();
    EXPECT_TRUE(item->isPanelShown());
    tray->onClicked();
    EXPECT_FALSE(item->isPanelShown()) << "a second click hides it";
    tray->onClicked();
    EXPECT_EQ(item->panel(), window);
    // Four clicks have reached the panel by now, but the factory ran only for the first.
    EXPECT_EQ(made, 1);
}

TEST_F(StatusBarItemTest, ThePanelWindowStaysAtItsAnchorWhenItsContentGrows)
{
    QLabel *content = nullptr;
    MenuBarPanelSource::shared().setFactory(
        [&](const MenuBarPanelSource::Actions &, const MenuBarPanelSource::Host &) -> std::unique_ptr<QWidget> {
            auto panel = std::make_unique<QLabel>(QStringLiteral("panel"));
            panel->setFixedSize(300, 200);
            content = panel.get();
            return panel;
        });
    tray->onClicked();
    ASSERT_NE(content, nullptr);
    content->setFixedSize(340, 260);
    // The content's new size reaches the window through posted events, so they are delivered
    // before the window is measured.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(item->panel()->size(), QSize(340, 260));
    // The centre stays at 1810, so the wider window moves left from x 1660 to 1640 while its top
    // stays at 22.
    EXPECT_EQ(item->panel()->pos(), QPoint(QRect(1800, 0, 22, 22).center().x() - 170, 22)) << "still centred under the icon";
}

TEST_F(StatusBarItemTest, APressOnTheIconThatClosedThePanelDoesNotOpenItAgain)
{
    MenuBarPanelSource::shared().setFactory(
        [&](const MenuBarPanelSource::Actions &, const MenuBarPanelSource::Host &host) -> std::unique_ptr<QWidget> {
            auto panel = std::make_unique<QLabel>(QStringLiteral("panel"));
            panel->setFixedSize(300, 200);
            dismissAction = host.dismiss;
            return panel;
        });
    // The press outside the panel lands on the icon: the panel closes, and the icon's click that follows
    // is the press's own.
    QCursor::setPos(1810, 10);
    // The point lies inside the icon's rectangle. Where the pointer cannot be placed there, the
    // rule under test has nothing to go by.
    if (QCursor::pos() != QPoint(1810, 10))
        GTEST_SKIP() << "the platform does not move the pointer";
    tray->onClicked();
    ASSERT_TRUE(item->isPanelShown());
    dismissAction();
    // The clock has not moved since the dismissal and the pointer is on the icon, so this click
    // counts as the end of the press that closed the panel. It is swallowed once; the next one
    // opens the panel.
    tray->onClicked();
    EXPECT_FALSE(item->isPanelShown());
    tray->onClicked();
    EXPECT_TRUE(item->isPanelShown()) << "a later click opens it";

    // Closed with the pointer elsewhere, or long before: a click on the icon opens it.
    QCursor::setPos(600, 400);
    // The pointer is now off the icon, so the press that closed the panel cannot have been on it,
    // and the click opens the panel although no time has passed.
    dismissAction();
    tray->onClicked();
    EXPECT_TRUE(item->isPanelShown());
    QCursor::setPos(1810, 10);
    dismissAction();
    // The pointer is back on the icon, so only the two seconds that pass here set this click apart
    // from the swallowed one.
    clock.advance(2);
    tray->onClicked();
    EXPECT_TRUE(item->isPanelShown());
}

} // namespace

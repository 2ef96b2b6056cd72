// The tray item over a fake tray: the badge follows the update version, the tint the appearance, and a
// click opens the menu-bar panel or, while none exists, the commands' menu.
#include "app/status_bar_icon.h"
#include "app/status_bar_item.h"
#include "app/update_controller.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>

namespace {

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
        updates = backend.get();
        controller = std::make_unique<UpdateController>(std::move(backend));
        auto fake = std::make_unique<FakeTray>();
        tray = fake.get();
        item = std::make_unique<StatusBarItem>(std::move(fake), *controller, appearance, &menu, MenuBarPanelSource::Actions {});
    }
    ~StatusBarItemTest() override { MenuBarPanelSource::shared().setFactory({}); }

    QImage shown() const { return tray->icon.pixmap(QSize(22, 22)).toImage(); }

    kit::TestClock clock;
    kit::FakeAppearanceSource *source = new kit::FakeAppearanceSource(false);
    kit::Appearance appearance { std::unique_ptr<kit::AppearanceSource>(source) };
    FoundUpdates *updates = nullptr;
    std::unique_ptr<UpdateController> controller;
    QMenu menu;
    FakeTray *tray = nullptr;
    std::unique_ptr<StatusBarItem> item;
    std::function<void()> dismissAction;
};

TEST_F(StatusBarItemTest, TheBadgeShowsWhileAnUpdateVersionIsKnown)
{
    EXPECT_TRUE(tray->shown);
    EXPECT_EQ(tray->menu, &menu);
    EXPECT_FALSE(item->isBadged());
    EXPECT_EQ(shown(), StatusBarIcon::plainImage(false, 1.0).convertToFormat(shown().format()));
    updates->onUpdateFound(QStringLiteral("3.0"));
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
    tray->onClicked();
    EXPECT_TRUE(menu.isVisible()) << "no panel yet: the menu";
    menu.hide();

    MenuBarPanelSource::shared().setFactory(
        [&](const MenuBarPanelSource::Actions &, std::function<void()> dismiss) {
            auto panel = std::make_unique<QLabel>(QStringLiteral("panel"));
            panel->resize(300, 200);
            dismissAction = std::move(dismiss);
            return panel;
        });
    tray->onClicked();
    ASSERT_NE(item->panel(), nullptr);
    EXPECT_TRUE(item->panel()->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(item->panel()->pos().y(), 22) << "below the icon at the top of the screen";
    dismissAction();
    EXPECT_FALSE(item->panel() && item->panel()->isVisible()) << "dismiss closes the panel";
}

} // namespace

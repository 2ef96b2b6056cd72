// The tray panel's frame: its width and height limit, the first appearance's settling, the screen report
// and its deduplication, and the click-outside monitor that only runs while the panel shows.
#include "user_menu_panel_fixture.h"

#include "menupanel/menu_panel_click_outside_dismisser.h"
#include "menupanel/menu_panel_screen_detector.h"
#include "menupanel/screen_observer_view.h"
#include "menupanel/user_menu_panel_content_view.h"
#include "menupanel/user_menu_panel_host_view.h"
#include "settings/accessibility_display_state.h"

#include "ui/tovira_shape.h"
#include "ui_snapshot.h"

#include <QTest>
#include <QScreen>
#include <QWindow>

namespace panel_test {
namespace {

// Puts the panel into a made-up desktop and checks how its host sizes, paints and watches. The
// tests change the fixture's screens, compositing flag, pointer or click source, then let the host
// read them again through refreshSize(), show() or a reported screen. Showing queues work on the
// test clock: checks made before clock.drain() see the panel as it first appears, and checks after
// it see the settled content, the written display id and the installed click monitor. Hiding
// removes the monitor at once, without a drain.
TEST_F(UserMenuPanelTest, TheHeightLimitIsThePanelScreensVisibleFrameLess20)
{
    // Only the height counts: 700 - 20 = 680, wherever the frame starts. The primary's 1035 means
    // a visible height of 1055.
    screens[1].visibleFrame = QRectF(1920, 360, 1280, 700);
    struct Case
    {
        const char *name;
        std::optional<QString> displayId;
        qreal limit;
    };
    const QList<Case> cases {
        { "the panel's screen", idOf(1), 680 },
        { "no panel display: the primary", std::nullopt, 1035 },
        { "a display no longer connected: the primary", QStringLiteral("gone"), 1035 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserMenuPanelHostView::heightLimit(c.displayId), c.limit) << c.name;
    screens.clear();
    EXPECT_EQ(UserMenuPanelHostView::heightLimit(std::nullopt), 840) << "no screen at all";
}

TEST_F(UserMenuPanelTest, ThePanelHugsItsContentUpToTheLimitAt360PointsWide)
{
    UserMenuPanel &panel = makePanel();
    UserMenuPanelHostView *host = panel.hostView();
    const int ideal = host->content()->idealHeight(360);
    // The later limit of 200 only cuts the card if the content wants more than that, so a shorter
    // ideal height stops the test here.
    ASSERT_GT(ideal, 200);
    EXPECT_EQ(host->cardSize(), QSize(360, ideal));
    EXPECT_GE(host->cardSize().width(), UserMenuPanelHostView::minimumWidth);
    EXPECT_LE(host->cardSize().width(), UserMenuPanelHostView::maximumWidth);

    // On a short screen the panel is exactly as tall as the limit; the content scrolls.
    screens[1].visibleFrame = QRectF(1920, 360, 1280, 220);
    // 220 - 20 gives a limit of 200. The frame belongs to the second screen, so the limit applies
    // once the panel's display is that screen.
    panel.setPanelDisplayId(idOf(1));
    host->refreshSize();
    EXPECT_EQ(host->cardSize(), QSize(360, 200));

    // With a compositor the card sits in a clear margin for its shadow; without, the window is the card.
    const QMargins room = ToviraShape::shadowMargins(12, 4);
    EXPECT_EQ(host->sizeHint(), QSize(360 + room.left() + room.right(), 200 + room.top() + room.bottom()));
    compositing = false;
    host->refreshSize();
    EXPECT_EQ(host->sizeHint(), QSize(360, 200));
    EXPECT_FALSE(host->hasShadowMargin());
}

TEST_F(UserMenuPanelTest, TheFirstAppearanceDrawsNothingUntilItSettles)
{
    UserMenuPanel &panel = makePanel();
    UserMenuPanelHostView *host = panel.hostView();
    panel.show();
    EXPECT_FALSE(host->isFirstAppearanceSettled());
    EXPECT_FALSE(host->content()->isVisible());
    EXPECT_EQ(host->content()->geometry().size(), host->cardSize()) << "its room is kept";
    QImage unsettled(host->size(), QImage::Format_ARGB32_Premultiplied);
    unsettled.fill(Qt::transparent);
    host->render(&unsettled);
    EXPECT_EQ(unsettled.pixelColor(unsettled.rect().center()).alpha(), 0) << "nothing drawn yet";

    clock.drain();
    EXPECT_TRUE(host->isFirstAppearanceSettled());
    EXPECT_TRUE(host->content()->isVisible());
    QImage settled(host->size(), QImage::Format_ARGB32_Premultiplied);
    settled.fill(Qt::transparent);
    host->render(&settled);
    // cardRect() starts inside the shadow margin, so the sample point is counted from the card's
    // corner and not from the window's.
    const QPoint inCard = host->cardRect().topLeft().toPoint() + QPoint(30, 4);
    EXPECT_GT(settled.pixelColor(inCard).alpha(), 0) << "the content lets the chrome show";

    // There is no drain after the second show: the content must be visible from the settled state
    // kept through the hide.
    panel.hide();
    panel.show();
    EXPECT_TRUE(host->content()->isVisible()) << "later appearances show at once";
}

TEST_F(UserMenuPanelTest, TheScreenDetectorReportsEachNewDisplayOnceAndWritesLater)
{
    UserMenuPanel &panel = makePanel();
    panel.move(100, 100);
    panel.show();
    EXPECT_EQ(panel.panelDisplayId(), std::nullopt) << "the write is queued";
    clock.drain();
    EXPECT_EQ(panel.panelDisplayId(), idOf(0));

    QList<std::optional<QString>> reports;
    ScreenObserverView *observer = panel.hostView()->screenDetector().observer();
    // The first display is already reported by now, so the list starts empty and a new report on
    // that display would be a repeat.
    observer->setOnScreenChanged([&reports](const std::optional<QString> &id) { reports.append(id); });
    panel.move(300, 200);
    observer->reportScreen();
    EXPECT_TRUE(reports.isEmpty()) << "a move within the screen reports nothing";
    // The second screen starts at x 1920, so 2100 lies on it. The move is enough to report;
    // reportScreen() is not called before the check.
    panel.move(2100, 100);
    EXPECT_EQ(reports, (QList<std::optional<QString>> { idOf(1) })) << "across: once";
    observer->reportScreen();
    QScreen *qtScreen = observer->window()->windowHandle()->screen();
    emit observer->window()->windowHandle()->screenChanged(qtScreen);
    emit qtScreen->logicalDotsPerInchChanged(144);
    EXPECT_EQ(reports.size(), 1) << "the same display again, after a change of screen or of its DPI: nothing new";
    // A DPI change is a trigger: the display it finds then is reported.
    screens[1].frame.translate(5000, 0);
    // The window stayed at 2100 while the second screen's frame went 5000 to the right, so no
    // frame holds it when the signal arrives.
    emit qtScreen->logicalDotsPerInchChanged(96);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.last(), std::nullopt) << "off every screen, and its own screen is none of the connected ones";
    screens[1].frame.translate(-5000, 0);

    // Off every screen: the window's own screen decides, and a screen without a descriptor is no display.
    screens = { screen(0, "VIRTUAL-1", QRectF(0, 0, 5000, 5000)) };
    observer->reportScreen();
    EXPECT_EQ(reports.last(), std::nullopt);
}

TEST_F(UserMenuPanelTest, TheDetectorWritesNothingOnceDismantled)
{
    QWidget host;
    // A text no display has, so that even a written std::nullopt would show up as a change.
    std::optional<QString> bound = QStringLiteral("unset");
    MenuPanelScreenDetector detector(&host, [&bound](const std::optional<QString> &id) { bound = id; });
    host.setGeometry(50, 50, 200, 100);
    host.show();
    detector.observer()->attachToWindow();
    // Dismantled between the attach and the drain, while a write queued by the attach would still
    // be waiting.
    detector.dismantle();
    clock.drain();
    EXPECT_EQ(bound, QStringLiteral("unset"));
}

TEST_F(UserMenuPanelTest, TheClickOutsideMonitorRunsOnlyWhileThePanelShows)
{
    UserMenuPanel &panel = makePanel();
    EXPECT_EQ(monitor.monitorCount(), 0);
    panel.show();
    EXPECT_EQ(monitor.monitorCount(), 0) << "installed a turn later";
    clock.drain();
    EXPECT_EQ(monitor.monitorCount(), 1);
    EXPECT_EQ(clicks->starts, 1);

    ASSERT_TRUE(clicks->press);
    // The press handler is there once the monitor has started; calling it plays a click outside
    // the panel.
    clicks->press();
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(monitor.monitorCount(), 0) << "removed on hide";
    EXPECT_EQ(clicks->stops, 1);

    // Closed again at once after showing: nothing is installed for that showing.
    panel.show();
    panel.hide();
    clock.drain();
    EXPECT_EQ(monitor.monitorCount(), 0);
    // Still the 1 of the first showing: the source was not started and stopped again, it was never
    // started.
    EXPECT_EQ(clicks->starts, 1);
}

TEST_F(UserMenuPanelTest, WithoutAMonitorAnotherProgramBecomingActiveClosesThePanel)
{
    clicks->available = false;
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    EXPECT_EQ(monitor.monitorCount(), 0);
    // Monitoring is true with no monitor installed: the view listens for the workspace notice
    // instead.
    EXPECT_TRUE(panel.hostView()->dismisser().view()->isMonitoring());
    kit::NotificationCenter::workspace().post(
        QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification));
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(panel.hostView()->dismisser().view()->isMonitoring());
    kit::NotificationCenter::workspace().post(
        QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification));
    EXPECT_EQ(dismissals, 1) << "nothing watched while closed";
}

TEST_F(UserMenuPanelTest, TheWholePanelWithAndWithoutItsShadow)
{
    pointer = QPointF(10, 10);
    for (const bool withCompositor : { false, true }) {
        // Chosen before the panel is made and sized, since the size hint includes the shadow
        // margin only with a compositor.
        compositing = withCompositor;
        UserMenuPanel &panel = makePanel();
        panel.show();
        clock.drain();
        panel.resize(panel.sizeHint());
        expectMatchesApprovedInBothAppearances(panel, withCompositor ? QStringLiteral("panel-shadow") : QStringLiteral("panel"));
        panel.hide();
    }
}

} // namespace
} // namespace panel_test

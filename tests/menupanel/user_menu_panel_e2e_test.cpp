// The tray panel on a real display (scripts/e2e-session) over two RandR monitors of different heights: the
// panel reports the monitor its window is on, and its height limit follows when the window moves there.
#include "support/display_probe.h"
#include "user_menu_panel_fixture.h"

#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "menupanel/user_menu_panel_content_view.h"
#include "menupanel/user_menu_panel_host_view.h"

#include <QGuiApplication>
#include <QScreen>

namespace panel_test {
namespace {

// Runs the panel against real monitors that xrandr defines on the session's screen, in place of
// the fixture's made-up ones. TallAndShortMonitors sets up the pair and removes it again, and the
// test moves the panel from one to the other and checks the display it reports and the height of
// its card. Two kinds of time meet here: window and screen events arrive in real time, while the
// panel's own work runs on the test clock, so the waits on the panel drain that clock at every
// try.
void xrandr(const QStringList &arguments)
{
    e2e::run(QStringLiteral("xrandr"), arguments);
}

// A tall monitor on the left and a short one on the right.
class TallAndShortMonitors
{
public:
    TallAndShortMonitors()
    {
        // Monitors of these names left by an interrupted run would clash with the new ones.
        remove();
        // The form is width/mm x height/mm + x + y. This one covers x 0 to 960 at full height and
        // takes the output; the next starts at x 960, is 500 high and has no output of its own.
        xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("e2e-tall"), QStringLiteral("960/254x1080/286+0+0"),
            QStringLiteral("screen") });
        xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("e2e-short"), QStringLiteral("960/254x500/132+960+0"),
            QStringLiteral("none") });
        // A constructor cannot use a fatal assertion, so the result is kept for the test to check.
        ready = e2e::waitUntil([] { return QGuiApplication::screens().size() == 2; });
    }
    ~TallAndShortMonitors()
    {
        remove();
        e2e::waitUntil([] { return QGuiApplication::screens().size() == 1; }, 5000);
    }
    static void remove()
    {
        for (const char *name : { "e2e-tall", "e2e-short" })
            xrandr({ QStringLiteral("--delmonitor"), QString::fromLatin1(name) });
    }
    bool ready = false;
};

TEST_F(UserMenuPanelTest, OnASecondMonitorTheHeightFollows)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    TallAndShortMonitors monitors;
    ASSERT_TRUE(monitors.ready);
    kit::Screens realScreens(kit::PlatformBackends::screens());
    // Qt's list is already complete, but this wrapper keeps its own view of the screens and is
    // waited for separately.
    ASSERT_TRUE(e2e::waitUntil([&] { return realScreens.screens().size() == 2; }));
    // The callback refers to a local object, so it is cleared again at the end of the test.
    DisplayDescriptor::setScreenSource([&realScreens] { return realScreens.screens(); });
    const QString tall = DisplayDescriptor::displayIdForScreen(realScreens.screens().at(0));
    const QString shortOne = DisplayDescriptor::displayIdForScreen(realScreens.screens().at(1));

    kit::WindowRoles roles(kit::PlatformBackends::windowRoles());
    UserMenuPanel &panel = makePanel();
    roles.apply(&panel, kit::WindowRole::Popup);
    UserMenuPanelHostView *host = panel.hostView();
    const int ideal = host->content()->idealHeight(360);
    // 480 is 500 less 20. Shorter content would fit both monitors and the move would change
    // nothing.
    ASSERT_GT(ideal, 480) << "the content is taller than the short monitor allows";

    panel.move(100, 100);
    panel.show();
    ASSERT_TRUE(e2e::waitUntil([&] {
        clock.drain();
        return panel.panelDisplayId() == tall;
    }));
    // 1060 is 1080 less 20: content of 700 would keep its 700, content of 1200 would be held to
    // 1060.
    EXPECT_EQ(host->cardSize().height(), std::min(host->content()->idealHeight(360), 1060)) << "the content, whole";

    // x 1100 lies beyond the border at 960, so the window is on the short monitor.
    panel.move(1100, 0);
    ASSERT_TRUE(e2e::waitUntil([&] {
        clock.drain();
        return panel.panelDisplayId() == shortOne;
    })) << "the move reports the other monitor";
    EXPECT_TRUE(e2e::waitUntil([&] {
        clock.drain();
        return host->cardSize().height() == 480;
    })) << "the short monitor's height less 20: " << host->cardSize().height();
    panel.hide();
    DisplayDescriptor::setScreenSource({});
}

} // namespace
} // namespace panel_test

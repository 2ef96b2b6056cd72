// Presses outside our windows on a real display (scripts/e2e-session): reported for the desktop and another
// program's window, not for our own windows, and not at all once no handler is installed.
#include "support/display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/widgets/global_click_monitor.h"
#include "kit/widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QWindow>

namespace {

TEST(GlobalClickMonitorE2E, PressesOutsideOurWindowsAreReportedWhileWatched)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    kit::GlobalClickMonitor monitor(kit::PlatformBackends::globalClicks());
    int outside = 0;
    const kit::GlobalClickMonitor::Token token = monitor.addMonitor([&outside] { ++outside; });
    ASSERT_NE(token, 0u) << "the virtual server offers XInput 2";

    e2e::ColourWindow ours(QColor(30, 160, 60));
    ours.setGeometry(200, 200, 300, 200);
    ours.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return ours.windowHandle()->isExposed() && e2e::isViewable(ours.winId()); }));

    // Our window: its own click, nothing outside.
    ASSERT_TRUE(e2e::clickUntil({350, 300}, [&] { return ours.presses() > 0; }));
    e2e::waitUntil([] { return false; }, 300);
    EXPECT_EQ(outside, 0);

    // The desktop, with the left and with the right button.
    e2e::click({900, 700});
    EXPECT_TRUE(e2e::waitUntil([&] { return outside == 1; }));
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("950"), QStringLiteral("700"),
                                            QStringLiteral("click"), QStringLiteral("3")});
    EXPECT_TRUE(e2e::waitUntil([&] { return outside == 2; }));
    // The middle button is no dismissing press.
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("2")});
    e2e::waitUntil([] { return false; }, 300);
    EXPECT_EQ(outside, 2);

    // Unwatched: nothing more.
    monitor.removeMonitor(token);
    e2e::click({900, 700});
    e2e::waitUntil([] { return false; }, 300);
    EXPECT_EQ(outside, 2);
}

} // namespace

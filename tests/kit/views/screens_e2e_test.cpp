// Screens on a real display: RandR monitors appear and go, and Screens reports it.
#include "support/display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"

#include <gtest/gtest.h>


namespace {

using kit::ScreenInfo;

TEST(ScreensE2E, ReportsAddedAndRemovedMonitors)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    kit::Screens screens(kit::PlatformBackends::screens());
    QStringList events;
    QObject::connect(&screens, &kit::Screens::screenAdded, [&](const ScreenInfo &s) { events << "added " + s.name; });
    QObject::connect(&screens, &kit::Screens::screenRemoved, [&](const ScreenInfo &s) { events << "removed " + s.name; });
    QObject::connect(&screens, &kit::Screens::screenMoved, [&](const ScreenInfo &s) { events << "moved " + s.name; });

    // The starting point has to be exactly one 1920x1080 screen: the sizes expected below derive
    // from it, and its number is compared again once two monitors are up.
    const QList<ScreenInfo> before = screens.screens();
    ASSERT_EQ(before.size(), 1);
    EXPECT_NE(before.first().number, 0u);
    EXPECT_EQ(before.first().frame, QRectF(0, 0, 1920, 1080));

    {
        // The monitors are tied to this block. The wait after it counts on them going away when
        // the object is destroyed.
        e2e::TwoMonitors monitors;
        ASSERT_TRUE(monitors.isReady());
        ASSERT_TRUE(e2e::waitUntil([&] { return events.contains(QStringLiteral("added e2e-right")); }));
        const QList<ScreenInfo> two = screens.screens();
        ASSERT_EQ(two.size(), 2);
        EXPECT_EQ(two.at(0).name, QStringLiteral("e2e-left"));
        EXPECT_EQ(two.at(0).frame, QRectF(0, 0, 960, 1080));
        // Each monitor is half of 1920 wide. Both have the full height, so flipping the y axis
        // gives 1080 - (0 + 1080) = 0, and frame and geometry agree.
        EXPECT_EQ(two.at(1).frame, QRectF(960, 0, 960, 1080));
        EXPECT_EQ(two.at(1).geometry, QRectF(960, 0, 960, 1080));
        // The left monitor shows the server's output, so it has the output's number; the right one has none.
        EXPECT_EQ(two.at(0).number, before.first().number);
        EXPECT_NE(two.at(1).number, 0u);
        EXPECT_NE(two.at(1).number, two.at(0).number);
        EXPECT_FALSE(two.at(0).isBuiltIn);
        EXPECT_EQ(two.at(0).backingScale, 1.0);
        // Emptied so that only a removal logged from here on can end the next wait.
        events.clear();
    }

    ASSERT_TRUE(e2e::waitUntil([&] { return events.contains(QStringLiteral("removed e2e-right")); }));
    // Polled separately, since the right monitor's removal alone does not prove that the list is
    // back to one entry.
    EXPECT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 1; }));
    EXPECT_EQ(screens.screens().first().frame, QRectF(0, 0, 1920, 1080));
}

} // namespace

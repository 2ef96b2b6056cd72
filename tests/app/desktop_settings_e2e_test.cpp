// The desktop windows on a real display (scripts/e2e-session) following the settings and the screens:
// switching one monitor's display off in the settings hides its window, switching it on shows the same
// window again; adding or removing a RandR monitor rebuilds the windows once, 0.75 s after the last
// change; a monitor set again with another size gets a window over its new frame.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "services/app_notifications.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

QList<WId> sortedDesktopWindows()
{
    QList<WId> windows = e2e::desktopWindows();
    std::sort(windows.begin(), windows.end());
    return windows;
}

// Where a window is on the root window, as xwininfo reports it; empty when it cannot be read.
QRect rootGeometry(WId window)
{
    const std::optional<QString> info
        = e2e::run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    if (!info)
        return {};
    const auto field = [&](const char *name) {
        const QRegularExpression pattern(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(*info).captured(1).toInt();
    };
    return { field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
        field("Height") };
}

bool xrandr(const QStringList &arguments)
{
    return e2e::run(QStringLiteral("xrandr"), arguments).has_value();
}

// The right-hand monitor, 960 points from the left, `width` x `height` pixels at about 96 dpi.
bool setRightMonitor(int width, int height)
{
    // A monitor is set only under a name not in use.
    xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("e2e-right") });
    return xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("e2e-right"),
        QStringLiteral("%1/%2x%3/%4+960+0")
            .arg(width)
            .arg(width * 254 / 960)
            .arg(height)
            .arg(height * 286 / 1080),
        QStringLiteral("none") });
}

class DesktopE2E : public LaunchedAppE2E
{
};

TEST_F(DesktopE2E, SwitchingADisplayOffAndOnHidesAndShowsItsWindow)
{
    const QList<WId> windows = sortedDesktopWindows();
    const QString right = DisplayDescriptor::displayIdForScreen(screens.screens().at(1));
    const auto setEnabled = [&](bool enabled) {
        UserSettings::DisplaySettingsById records = settings.displaySettingsById();
        ASSERT_TRUE(records.contains(right));
        records[right].enabled = enabled;
        settings.setDisplaySettingsById(records);
    };
    setEnabled(false);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 1; }));
    setEnabled(true);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
    EXPECT_EQ(sortedDesktopWindows(), windows) << "the same windows, none rebuilt";
}

TEST_F(DesktopE2E, AddingAndRemovingAMonitorRebuildsTheWindowsOnce0_75SecondsAfterTheLastChange)
{
    // Removed in a burst: resized first, then gone 0.3 s later.
    const QList<WId> two = sortedDesktopWindows();
    const std::optional<double> removal = secondsToRebuild([&] {
        ASSERT_TRUE(setRightMonitor(480, 1080));
        e2e::waitUntil([] { return false; }, 300);
        ASSERT_TRUE(xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("e2e-right") }));
    });
    ASSERT_TRUE(removal) << "the windows were never rebuilt";
    EXPECT_GE(*removal, 0.74) << "not before 0.75 s after the last change";
    EXPECT_TRUE(staysBuilt(1500)) << "rebuilt once";
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 1; }));
    const QList<WId> one = sortedDesktopWindows();
    for (const WId window : one)
        EXPECT_FALSE(two.contains(window)) << "every window closed and made again";

    const std::optional<double> addition = secondsToRebuild([&] { ASSERT_TRUE(setRightMonitor(960, 1080)); });
    ASSERT_TRUE(addition) << "the windows were never rebuilt";
    EXPECT_GE(*addition, 0.74);
    EXPECT_TRUE(staysBuilt(1500)) << "rebuilt once";
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
    for (const WId window : sortedDesktopWindows())
        EXPECT_FALSE(one.contains(window));
}

TEST_F(DesktopE2E, AMonitorSetAgainWithAnotherSizeGetsAWindowOverItsNewFrame)
{
    // Qt keeps a monitor's geometry when it is replaced in one go: it is set again once Qt saw it gone.
    const std::optional<double> rebuild = secondsToRebuild([&] {
        ASSERT_TRUE(xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("e2e-right") }));
        ASSERT_TRUE(e2e::waitUntil([] { return QGuiApplication::screens().size() == 1; }, 5000));
        ASSERT_TRUE(setRightMonitor(640, 480));
    });
    ASSERT_TRUE(rebuild) << "the windows were never rebuilt";
    const QRect wanted(960, 0, 640, 480);
    EXPECT_TRUE(e2e::waitUntil([&] {
        const QList<WId> windows = e2e::desktopWindows();
        return std::any_of(windows.begin(), windows.end(),
            [&](WId window) { return e2e::isViewable(window) && rootGeometry(window) == wanted; });
    })) << "no window covers 640x480+960+0";
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
}

} // namespace

// The desktop windows on a real display (scripts/e2e-session) following the settings: switching one
// monitor's display off in the settings hides its window, switching it on shows the same window again.
#include "support/display_probe.h"

#include "app/app_delegate.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "settings/user_settings.h"
#include "test_face.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

namespace {

int viewableDesktopWindows()
{
    int count = 0;
    for (const WId window : e2e::desktopWindows())
        count += e2e::isViewable(window) ? 1 : 0;
    return count;
}

TEST(DesktopSettingsE2E, SwitchingADisplayOffAndOnHidesAndShowsItsWindow)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    e2e::TwoMonitors monitors;
    ASSERT_TRUE(monitors.isReady());
    kit::Screens screens(kit::PlatformBackends::screens());
    ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 2; }));
    DisplayDescriptor::setScreenSource([&screens] { return screens.screens(); });

    QTemporaryDir dir;
    kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
    UserSettings settings(defaults);
    settings.setSelectedFaceId(QStringLiteral("e2e-face"));
    const FaceRegistry registry({ testFaceEntry(
        QStringLiteral("e2e-face"), std::make_shared<TestFaceLog>(), { .settings = &settings }) });

    AppDelegate::Environment environment;
    environment.settings = &settings;
    environment.defaults = &defaults;
    environment.registry = &registry;
    environment.wallpaperController.settings = &settings;
    environment.wallpaperController.registry = &registry;
    auto delegate = std::make_unique<AppDelegate>(environment);
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
    const auto sortedDesktopWindows = [] {
        QList<WId> windows = e2e::desktopWindows();
        std::sort(windows.begin(), windows.end());
        return windows;
    };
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

    delegate->applicationWillTerminate();
    delegate.reset();
    DisplayDescriptor::setScreenSource({});
}

} // namespace

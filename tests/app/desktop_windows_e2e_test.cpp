// The desktop windows on a real display (scripts/e2e-session): with two monitors the launch puts one
// desktop-level window on each, showing the test face at its frame over the background gradient, and a
// termination signal closes them.
#include "support/display_probe.h"

#include "app/app_delegate.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "kit/termination_signals.h"
#include "kit/views/screens.h"
#include "settings/user_settings.h"
#include "support/test_face.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <csignal>

namespace {

const QColor Painted(220, 40, 40);

TEST(DesktopWindowsE2E, OneWindowPerMonitorShowsTheFaceAndSigtermClosesThem)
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
    // Not a first run: no main window over the desktop.
    defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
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

    ASSERT_TRUE(e2e::waitUntil([] { return e2e::desktopWindows().size() == 2; }));
    for (const WId window : e2e::desktopWindows())
        EXPECT_TRUE(e2e::hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));

    // Each 960 x 1080 monitor: the face fills it at scale 1 and paints x 0.25…0.75, y 0.25…0.5 from the top
    // (y down on screen): the points inside are red, the background above and below is not.
    for (const int left : { 0, 960 }) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour({ left + 480, 300 }, Painted); }));
        EXPECT_TRUE(e2e::showsColour({ left + 250, 500 }, Painted));
        const QColor above = e2e::pixelAt({ left + 480, 150 });
        const QColor below = e2e::pixelAt({ left + 480, 700 });
        EXPECT_NE(above.rgb(), Painted.rgb());
        EXPECT_NE(below.rgb(), Painted.rgb());
        EXPECT_NE(above.rgb(), below.rgb()) << "the background is a gradient";
        EXPECT_NE(e2e::pixelAt({ left + 200, 300 }).rgb(), Painted.rgb()) << "left of the face";
    }
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir::temp().filePath(QStringLiteral("tovira-desktop-windows.png")));

    const kit::TerminationSignals terminationSignals([&delegate] { delegate->applicationWillTerminate(); });
    ASSERT_TRUE(terminationSignals.isInstalled());
    std::raise(SIGTERM);
    EXPECT_TRUE(e2e::waitUntil([] { return e2e::desktopWindows().isEmpty(); }));
    delegate.reset();
    DisplayDescriptor::setScreenSource({});
}

} // namespace

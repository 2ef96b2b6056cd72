// The contrast service on a real X server under openbox: feh sets a light, then a dark picture; the
// service's watch on the wallpaper setting alone (nothing polls) samples again, the display's text
// decision flips, and each notification is posted once per change.
#include "support/display_probe.h"

#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "settings/display_descriptor.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"
#include "wallpaper/built_in_wallpaper_catalog.h"
#include "wallpaper/desktop_wallpaper_sampling_source.h"
#include "wallpaper/linux_desktop_wallpaper_source.h"
#include "wallpaper/wallpaper_contrast_service.h"
#include "wallpaper/wallpaper_dominant_memory_store.h"
#include "wallpaper/wallpaper_system_source.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The picture is one flat colour, so the sampled colour doesn't depend on which part of it the
// service looks at or how feh scales it. A save that fails comes back as an empty path.
QString writePicture(const QTemporaryDir &home, const char *name, const QColor &color)
{
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(color);
    const QString path = home.filePath(QString::fromLatin1(name));
    return image.save(path, "PNG") ? path : QString();
}

TEST(WallpaperContrastServiceE2E, FehPicturesFlipTheTextDecisionThroughTheStoreWatch)
{
    // Checked before anything global is touched: the assertion leaves the test at once, and the
    // clean-up at the end would not run.
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    kit::Screens screens(kit::PlatformBackends::screens());
    // The lambda refers to the local screens, so the source has to be cleared again before this
    // function returns.
    DisplayDescriptor::setScreenSource([&screens] { return screens.screens(); });
    // The list can still be empty just after start; the test later takes its first element, which
    // needs at least one screen.
    ASSERT_TRUE(e2e::waitUntil([&] { return !screens.screens().isEmpty(); }));

    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    // Set before feh runs and before the wallpaper source is made: feh records its last command in
    // .fehbg under HOME, and that is the file the service is expected to watch below.
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    const QString light = writePicture(home, "light.png", QColor(0xF2, 0xF0, 0xE8));
    const QString dark = writePicture(home, "dark.png", QColor(0x14, 0x18, 0x24));
    // The light picture is set before the service and the observers exist, so storeChanges counts
    // the dark picture alone.
    ASSERT_TRUE(e2e::run(QStringLiteral("feh"), { QStringLiteral("--bg-fill"), light }));

    const std::unique_ptr<WallpaperSystemSource> system = LinuxDesktopWallpaperSource::makeForPlatform();
    WallpaperSystemSource::setCurrent(system.get());
    kit::Defaults defaults(home.filePath(QStringLiteral("standard.json")));
    kit::Defaults settingsDefaults(home.filePath(QStringLiteral("settings.json")));
    MultiDisplayDiagnostics diagnostics(settingsDefaults);
    UserSettings settings(
        settingsDefaults, { .connectedDisplays = {}, .diagnostics = &diagnostics, .screenSaverSuite = &settingsDefaults });
    BuiltInWallpaperCatalogService catalog(home.filePath(QStringLiteral("catalog.json")), {});
    WallpaperDominantMemoryStore memoryStore(home.filePath(QStringLiteral("memory.json")));
    // Held by pointer so that the end of the test can destroy it at a chosen moment, while the
    // objects whose addresses it gets here are still alive. With a null center its notifications
    // are expected on the default centre, where both observers listen.
    auto service = std::make_unique<WallpaperContrastService>(WallpaperContrastService::Environment {
        .defaults = &defaults,
        .appearance = nullptr,
        .settings = &settings,
        .center = nullptr,
        .workspaceCenter = nullptr,
        .catalog = &catalog,
        .memoryStore = &memoryStore,
        .runIOJob = {},
        .screens = {},
    });
    DesktopWallpaperSamplingSource seam(*service);
    WallpaperSamplingSource::setCurrent(&seam);

    int sampleUpdates = 0;
    int storeChanges = 0;
    auto &center = kit::NotificationCenter::defaultCenter();
    const kit::NotificationCenter::Token sampleObserver = center.addObserver(
        WallpaperContrastService::desktopColorSampleDidUpdateNotification, nullptr,
        [&](const kit::Notification &) { ++sampleUpdates; });
    const kit::NotificationCenter::Token storeObserver = center.addObserver(
        WallpaperContrastService::wallpaperStoreDidChangeNotification, nullptr,
        [&](const kit::Notification &) { ++storeChanges; });

    // The X server's news of the first picture reaches the source's backends late: let it pass first.
    e2e::waitUntil([] { return false; }, 1000);
    const kit::ScreenInfo screen = screens.screens().first();
    const QString displayId = DisplayDescriptor::displayIdForScreen(screen);
    service->registerDisplay(displayId, screen);
    EXPECT_TRUE(service->watchedStoreFiles().contains(home.filePath(QStringLiteral(".fehbg"))));
    ASSERT_TRUE(e2e::waitUntil([&] { return sampleUpdates == 1; }));
    // The decision is optional: comparing with false demands a recorded choice of dark text, and a
    // display without a sample would fail.
    EXPECT_EQ(service->foregroundSampleForDisplay(displayId), false);
    EXPECT_FALSE(settings.desktopPrefersWhiteText(displayId));

    ASSERT_TRUE(e2e::run(QStringLiteral("feh"), { QStringLiteral("--bg-fill"), dark }));
    // Nothing in the test asks for this sample. It has to come from feh rewriting .fehbg, which
    // the watch reports.
    EXPECT_TRUE(e2e::waitUntil([&] { return service->foregroundSampleForDisplay(displayId) == true; }));
    // Past the follow-up resamples (4.4 s): none of them changes anything again.
    e2e::waitUntil([] { return false; }, 5000);
    EXPECT_EQ(storeChanges, 1);
    // One update for the light picture and one for the dark; the follow-ups find the same colour
    // and post nothing.
    EXPECT_EQ(sampleUpdates, 2);
    EXPECT_TRUE(settings.desktopPrefersWhiteText(displayId));
    EXPECT_EQ(service->state().displayState(displayId)->representativeColorSample->wallpaperURL,
        QUrl::fromLocalFile(dark).toString());

    // Undone from the outside in: first the seam that refers to the service, then the service
    // while the system source is still installed, and then that source.
    WallpaperSamplingSource::setCurrent(nullptr);
    service.reset();
    WallpaperSystemSource::setCurrent(nullptr);
    DisplayDescriptor::setScreenSource({});
    qputenv("HOME", previousHome);
}

} // namespace

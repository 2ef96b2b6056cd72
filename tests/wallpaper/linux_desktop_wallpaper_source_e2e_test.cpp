// The Linux desktop's wallpaper source on a real X server under openbox with two RandR monitors: feh's
// pictures per screen, and another desktop as every display's new Space with the change posted.
#include "support/display_probe.h"

#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "settings/display_descriptor.h"
#include "wallpaper/linux_desktop_wallpaper_source.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A missing level turns into an empty map, so an incomplete display gives an empty string and a
// failed comparison.
QString spaceOf(const QVariant &display)
{
    return display.toMap().value(QStringLiteral("Current Space")).toMap().value(QStringLiteral("uuid")).toString();
}

TEST(LinuxDesktopWallpaperSourceE2E, FehPicturesPerScreenAndTheDesktopAsTheSpace)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    e2e::TwoMonitors monitors;
    ASSERT_TRUE(monitors.isReady());
    kit::Screens screens(kit::PlatformBackends::screens());
    // The lambda refers to a local object, so the source has to be cleared before this test
    // returns.
    DisplayDescriptor::setScreenSource([&screens] { return screens.screens(); });
    // The list may fill in late, and both entries are indexed further down.
    ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 2; }));

    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    // feh, started as a child process, inherits this HOME and writes its .fehbg there, away from
    // the real one.
    qputenv("HOME", home.path().toLocal8Bit());
    // Clears the session's desktop names, so the result does not depend on the desktop the test is
    // started from.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    const QString left = home.filePath(QStringLiteral("left.png"));
    const QString right = home.filePath(QStringLiteral("right.png"));
    for (const QString &path : { left, right }) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(path == left ? Qt::red : Qt::blue);
        ASSERT_TRUE(image.save(path, "PNG"));
    }
    // feh gives its files to the monitors in order: left.png to the first and right.png to the
    // second.
    ASSERT_TRUE(e2e::run(QStringLiteral("feh"), { QStringLiteral("--bg-fill"), left, right }));

    // Made only after HOME has moved and feh has written its setting.
    const std::unique_ptr<WallpaperSystemSource> system = LinuxDesktopWallpaperSource::makeForPlatform();
    const QList<kit::ScreenInfo> connected = screens.screens();
    EXPECT_EQ(system->desktopPictureURL(connected.at(0)), QUrl::fromLocalFile(left));
    EXPECT_EQ(system->desktopPictureURL(connected.at(1)), QUrl::fromLocalFile(right));
    EXPECT_TRUE(system->watchedFiles().contains(home.filePath(QStringLiteral(".fehbg"))));
    EXPECT_TRUE(system->stamp());

    // Starts from a known desktop, so the switch to 1 below is a real change.
    e2e::setDesktop(0);
    ASSERT_TRUE(e2e::waitUntil([&] {
        const auto spaces = system->managedDisplaySpaces();
        return spaces && spaces->toList().size() == 2 && spaceOf(spaces->toList().first()) == QLatin1String("x11-desktop:0");
    }));
    int changes = 0;
    // Registered only after desktop 0 has been seen on both displays, so the count is about the
    // switch that follows.
    const kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(WallpaperSystemSource::didChangeNotification), system.get(),
        [&](const kit::Notification &) { ++changes; });
    ASSERT_TRUE(e2e::run(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("1") }));
    // One switch may be announced more than once, so the test asks for at least one notification.
    EXPECT_TRUE(e2e::waitUntil([&] { return changes > 0; }));
    const QVariantList displays = system->managedDisplaySpaces().value_or(QVariant()).toList();
    ASSERT_EQ(displays.size(), 2);
    for (const QVariant &display : displays)
        EXPECT_EQ(spaceOf(display), QStringLiteral("x11-desktop:1"));

    // The desktop, the screen source and HOME all outlast this test and are put back.
    e2e::setDesktop(0);
    DisplayDescriptor::setScreenSource({});
    qputenv("HOME", previousHome);
}

} // namespace

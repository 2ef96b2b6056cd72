// The Linux desktop's wallpaper source: pictures per screen in the desktop's order, one Space for every
// display from the current workspace, the change notification and the stamp of the active setting.
#include "kit/desktop_picture.h"
#include "kit/notification_center.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/platform/feh/feh_desktop_picture.h"
#include "kit/platform/pcmanfm/pcmanfm_desktop_picture.h"
#include "kit/workspaces.h"
#include "wallpaper/linux_desktop_wallpaper_source.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"
#include "wallpaper/wallpaper_file_sampling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fake provider's screen with its backing scale replaced, so one screen can be denser than the
// other.
kit::ScreenInfo screenInfo(quint32 number, const QString &name, const QRectF &geometry, double scale = 1.0)
{
    kit::ScreenInfo screen = kit::FakeScreenProvider::screen(number, name, geometry);
    screen.backingScale = scale;
    return screen;
}

// Puts the source on top of a temporary home with a feh setting, a fake workspace source and a
// list of two screens, so no display or running desktop is needed.
class LinuxDesktopWallpaperSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &path : { a, b }) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::green);
            ASSERT_TRUE(image.save(path, "PNG"));
        }
        writeFehbg({ a, b });
        auto source = std::make_unique<kit::FakeWorkspaceSource>();
        // Ownership moves into the source under test below. This plain pointer is kept to switch
        // workspaces and is valid only as long as system lives.
        workspaceSource = source.get();
        // The screens are handed over as a function that reads the member, not as a fixed list.
        system = std::make_unique<LinuxDesktopWallpaperSource>(
            std::make_unique<kit::DesktopPicture>(std::make_unique<kit::FehDesktopPicture>(home.path()), nullptr),
            std::make_unique<kit::Workspaces>(std::move(source)), [this] { return screens; }, [] { return false; });
    }

    // Writes the script feh leaves behind, with one quoted path per picture: { a, b } ends in
    // --bg-fill 'a' 'b' with full paths. Paths are not escaped, so they must not contain a single
    // quote.
    void writeFehbg(const QStringList &images)
    {
        QFile file(home.filePath(QStringLiteral(".fehbg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray line = "#!/bin/sh\nfeh --no-fehbg --bg-fill";
        for (const QString &image : images)
            line += " '" + image.toUtf8() + "'";
        file.write(line + "\n");
    }

    // Has to come before a and b, whose initialisers take their paths from it.
    QTemporaryDir home;
    const QString a = home.filePath(QStringLiteral("a.png"));
    const QString b = home.filePath(QStringLiteral("b.png"));
    // Primary first: the right-hand screen is the primary one.
    QList<kit::ScreenInfo> screens = { screenInfo(71, QStringLiteral("DP-2"), QRectF(1920, 0, 1280, 720), 2.0),
                                       screenInfo(70, QStringLiteral("HDMI-1"), QRectF(0, 0, 1920, 1080)) };
    kit::FakeWorkspaceSource *workspaceSource = nullptr;
    std::unique_ptr<LinuxDesktopWallpaperSource> system;
};

TEST_F(LinuxDesktopWallpaperSourceTest, EachScreenShowsThePictureOfItsPlaceInTheDesktopsOrder)
{
    EXPECT_EQ(system->storeDocument(), std::nullopt);
    // The first path goes to the primary screen although it stands on the right at x = 1920, so
    // the order is primary first and not left to right.
    EXPECT_EQ(system->desktopPictureURL(screens.at(0)), QUrl::fromLocalFile(a));
    EXPECT_EQ(system->desktopPictureURL(screens.at(1)), QUrl::fromLocalFile(b));
    // Number 99 is not in the list, so it has no place of its own and takes the first picture.
    EXPECT_EQ(system->desktopPictureURL(screenInfo(99, QStringLiteral("new"), QRectF(0, 0, 10, 10))), QUrl::fromLocalFile(a))
        << "a screen not yet listed counts as the primary";
    EXPECT_EQ(system->watchedFiles(), QStringList { home.filePath(QStringLiteral(".fehbg")) });
}

TEST_F(LinuxDesktopWallpaperSourceTest, EveryDisplayShowsTheCurrentDesktopAsItsSpace)
{
    // Before a workspace is set the answer is no value, which differs from an empty list of
    // displays.
    EXPECT_EQ(system->managedDisplaySpaces(), std::nullopt) << "no workspace known";
    int changes = 0;
    const kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(WallpaperSystemSource::didChangeNotification), system.get(),
        [&](const kit::Notification &) { ++changes; });
    // The count is checked without waiting, so the notification has to arrive during this call,
    // and exactly once.
    workspaceSource->setCurrentWorkspace(2);
    EXPECT_EQ(changes, 1);

    const std::optional<QVariant> spaces = system->managedDisplaySpaces();
    ASSERT_TRUE(spaces);
    const QVariantList displays = spaces->toList();
    ASSERT_EQ(displays.size(), 2);
    for (const QVariant &display : displays)
        EXPECT_EQ(display.toMap().value("Current Space").toMap().value("uuid"), QStringLiteral("x11-desktop:2"));
    // What the resolver reads of it, for each screen.
    using Resolver = UserSettingsDesktopWallpaperContextResolver;
    // Looks the Space up by the identifiers the resolver derives from each screen, so the source
    // must list its displays under identifiers that match them.
    for (const kit::ScreenInfo &screen : screens)
        EXPECT_EQ(Resolver::currentSpaceUUID(Resolver::displayIdentifiers(screen), *system), QStringLiteral("x11-desktop:2"));
}

TEST_F(LinuxDesktopWallpaperSourceTest, TheStampChangesWhenTheSettingIsWrittenAgain)
{
    const std::optional<QString> before = system->stamp();
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->contains(QLatin1Char('-')));
    // The third path makes the file longer, so the two writes differ in size even if they fall
    // within one tick of the modification time.
    writeFehbg({ b, a, a });
    const std::optional<QString> after = system->stamp();
    ASSERT_TRUE(after);
    EXPECT_NE(*after, *before);
    // With no setting left there is no stamp, rather than the last one known.
    ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral(".fehbg"))));
    EXPECT_EQ(system->stamp(), std::nullopt);
}

// A desktop of one plain colour (PCManFM's colour mode) is its own sample: white text on a mid-blue, dark
// text on a pale one.
TEST(LinuxDesktopWallpaperSource, APlainColourDesktopIsItsOwnSample)
{
    // The folder below is created first but the file is not, so the first resolve meets a desktop
    // with no setting.
    QTemporaryDir config;
    const QString items = config.filePath(QStringLiteral("pcmanfm/default/desktop-items-0.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(items).absolutePath()));
    const QList<kit::ScreenInfo> screens = { screenInfo(70, QStringLiteral("HDMI-1"), QRectF(0, 0, 1920, 1080)) };
    // The profile name "default" matches the folder in the path above. There is no workspace
    // object here, and colours must resolve without one.
    const LinuxDesktopWallpaperSource system(
        std::make_unique<kit::DesktopPicture>(
            std::make_unique<kit::PcmanfmDesktopPicture>(QStringList { config.path() }, QStringList { QStringLiteral("default") },
                                                         config.path()),
            nullptr),
        nullptr, [&] { return screens; }, [] { return false; });
    using Resolver = UserSettingsDesktopWallpaperContextResolver;
    EXPECT_EQ(Resolver::resolve(screens.at(0), system), std::nullopt) << "nothing known";

    struct Case
    {
        const char *colour;
        bool prefersWhite;
    };
    // Both rounds rewrite the same file under one source object, so the second passes only if the
    // setting is read again and the first colour is not kept.
    for (const Case c : { Case { "#3a6ea5", true }, Case { "#f2e8a0", false } }) {
        QFile file(items);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[*]\nwallpaper_mode=color\ndesktop_bg=") + c.colour + "\n");
        // Closed before the source is asked, so that the text has reached the file.
        file.close();
        const QColor colour = QColor::fromString(QLatin1String(c.colour));
        // In colour mode there is no picture to point to, and the colour is offered separately.
        EXPECT_EQ(system.desktopPictureURL(screens.at(0)), std::nullopt);
        EXPECT_EQ(system.desktopColor(screens.at(0)), colour);

        const std::optional<Resolver::DesktopWallpaperContext> context = Resolver::resolve(screens.at(0), system);
        ASSERT_TRUE(context) << c.colour;
        EXPECT_EQ(context->imageURL, QUrl(QStringLiteral("desktop-color://") + QLatin1String(c.colour).mid(1)));
        EXPECT_EQ(context->representativeColor, colour);
        EXPECT_TRUE(context->usesRepresentativeColorSampling);
        // The region is the middle of the screen, from 0.3 to 0.7 each way. On a plain colour its
        // place makes no difference, so the sample must equal the colour exactly.
        const WallpaperColorResult sample = WallpaperFileSampling::sampleWallpaperFile(*context, false,
            ContrastSamplingProfile::make(QRectF(0.3, 0.3, 0.4, 0.4), {}, std::nullopt, QStringLiteral("test")),
            QDateTime::currentDateTime(), std::nullopt);
        EXPECT_EQ(sample.color, colour) << c.colour;
        // By WCAG luminance the blue is about 0.15, where white has a contrast of 5.3 and black
        // 4.0. The pale yellow is about 0.79, where white reaches only 1.2 and black nearly 17.
        EXPECT_EQ(sample.prefersWhiteText, c.prefersWhite) << c.colour;
    }
}

TEST(LinuxDesktopWallpaperSource, OffscreenKnowsNoPictureSpaceOrFile)
{
    // Without a real display the factory must still return an object, since each call below goes
    // through it; the object simply knows nothing.
    const std::unique_ptr<WallpaperSystemSource> source = LinuxDesktopWallpaperSource::makeForPlatform();
    EXPECT_EQ(source->storeDocument(), std::nullopt);
    EXPECT_EQ(source->desktopPictureURL(screenInfo(1, QStringLiteral("HDMI-1"), QRectF(0, 0, 10, 10))), std::nullopt);
    EXPECT_EQ(source->managedDisplaySpaces(), std::nullopt);
    EXPECT_EQ(source->watchedFiles(), QStringList());
    EXPECT_EQ(source->stamp(), std::nullopt);
}

} // namespace

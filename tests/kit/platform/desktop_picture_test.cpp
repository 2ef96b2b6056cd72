// The desktop pictures each desktop's setting names, read from fixture files in fresh folders.
#include "kit/desktop_picture.h"
#include "kit/platform/feh/feh_desktop_picture.h"
#include "kit/platform/gnome/gnome_background_xml.h"
#include "kit/platform/kde/kde_desktop_picture.h"
#include "kit/platform/xfce/xfce_desktop_picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::DesktopPictureAnswer;
using kit::DesktopPictureContext;
using kit::DesktopPictureScreen;

// ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed open the
// calling test still runs on, with the failure recorded.
void writeFile(const QString &path, const QByteArray &content)
{
    // QFile::open creates no folders, so nested fixture paths need theirs made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate lets a test write the same path again, as the feh and KDE tests do, without remains
    // of a longer earlier text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Writes a real, decodable picture of 4 by 4 pixels. The format is given as PNG, so a path ending
// in .jpg also holds PNG data.
void writeImage(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "PNG"));
}

DesktopPictureAnswer picture(const QString &path)
{
    return DesktopPictureAnswer::picture(QUrl::fromLocalFile(path));
}

// The two screens differ in index, name and size because the backends choose by different ones:
// feh by index, KDE by index and size, XFCE by name and then by index.
const DesktopPictureScreen left { .index = 0, .name = QStringLiteral("HDMI-1"), .geometry = QRect(0, 0, 1920, 1080) };
const DesktopPictureScreen right { .index = 1, .name = QStringLiteral("DP-2"), .geometry = QRect(1920, 0, 2560, 1440) };

// --- feh ---------------------------------------------------------------------------------------------

TEST(FehDesktopPicture, ReadsTheImagesOfTheFehLineAsWordsNeverRunningIt)
{
    const QString home = QStringLiteral("/home/u");
    struct Case
    {
        const char *name;
        const char *text;
        // Holds the mode without its "--bg-" prefix, whether one picture spans all screens, and
        // the image paths made absolute. Empty where the text has no feh line.
        std::optional<kit::FehDesktopPicture::Command> expected;
    };
    // The shell writes a quote inside single quotes by closing them, escaping one quote and
    // opening them again, so '/p/it'\''s.png' is the single word /p/it's.png. The words after
    // --image-bg and -g belong to those options, which leaves a.png as the only image, and a
    // relative name is taken from the home folder. Substitutions and variables stay literal text,
    // since no shell ever sees the line.
    const QList<Case> cases = {
        { "one image", "#!/bin/sh\nfeh --no-fehbg --bg-fill '/p/a.png' \n",
            kit::FehDesktopPicture::Command { "fill", false, { "/p/a.png" } } },
        { "spaces and single quotes", "feh --bg-scale '/p/my pics/a b.jpg' '/p/it'\\''s.png'\n",
            kit::FehDesktopPicture::Command { "scale", false, { "/p/my pics/a b.jpg", "/p/it's.png" } } },
        { "double quotes and escapes", "feh --bg-max \"/p/\\$HOME \\\"q\\\".png\" /p/plain\\ name.png",
            kit::FehDesktopPicture::Command { "max", false, { "/p/$HOME \"q\".png", "/p/plain name.png" } } },
        { "option values are no images", "/usr/bin/feh --bg-fill --image-bg 'black' -g 10x10 'a.png'",
            kit::FehDesktopPicture::Command { "fill", false, { "/home/u/a.png" } } },
        { "spanning", "feh --no-xinerama --bg-fill '/p/wide.png'",
            kit::FehDesktopPicture::Command { "fill", true, { "/p/wide.png" } } },
        { "a command substitution stays text", "feh --bg-fill '$(rm -rf ~)' `x`",
            kit::FehDesktopPicture::Command { "fill", false, { "/home/u/$(rm -rf ~)", "/home/u/`x`" } } },
        { "a name with a colon is a file, not a resource", "feh --bg-fill ':pic.png' ':/bg.png'",
            kit::FehDesktopPicture::Command { "fill", false, { "/home/u/:pic.png", "/home/u/:/bg.png" } } },
        { "no feh line", "#!/bin/sh\nxsetroot -solid red\n", std::nullopt },
    };
    // EXPECT_EQ goes on after a mismatch, so one run reports each failing case by its name.
    for (const Case &c : cases)
        EXPECT_EQ(kit::FehDesktopPicture::parse(QString::fromUtf8(c.text), home), c.expected) << c.name;
}

// Screens take images by index modulo the number of images. With two images, screen 0 gets a,
// screen 1 gets b, and screen 2 gets a again, as 2 % 2 = 0.
TEST(FehDesktopPicture, PutsTheImagesOnTheScreensInOrderAgainFromTheFirst)
{
    QTemporaryDir home;
    const QString a = home.filePath(QStringLiteral("a b.png"));
    const QString b = home.filePath(QStringLiteral("b.png"));
    kit::FehDesktopPicture feh(home.path());
    // A home without .fehbg is an ordinary state: the answer is unknown and there is no stamp
    // source, which leaves the question to a fallback.
    EXPECT_EQ(feh.picture(left, {}), DesktopPictureAnswer::unknown()) << "no ~/.fehbg";
    EXPECT_EQ(feh.stampSource(), std::nullopt);

    // The file appears after the backend was made and has already answered, so the backend must
    // not hold on to its first answer.
    writeFile(home.filePath(QStringLiteral(".fehbg")), "feh --no-fehbg --bg-fill '" + a.toUtf8() + "' '" + b.toUtf8() + "'\n");
    EXPECT_EQ(feh.picture(left, {}), picture(a));
    EXPECT_EQ(feh.picture(right, {}), picture(b));
    EXPECT_EQ(feh.picture({ .index = 2, .name = {}, .geometry = {} }, {}), picture(a));
    EXPECT_EQ(feh.watchedFiles(), QStringList { home.filePath(QStringLiteral(".fehbg")) });
    EXPECT_EQ(feh.stampSource()->file, home.filePath(QStringLiteral(".fehbg")));

    // The file still names an image in these modes, yet the answer has to be unknown and not that
    // image, because unknown is what makes DesktopPicture ask its fallback.
    for (const char *mode : { "--bg-tile", "--bg-center" }) {
        writeFile(home.filePath(QStringLiteral(".fehbg")), QByteArray("feh ") + mode + " '" + a.toUtf8() + "'\n");
        EXPECT_EQ(feh.picture(left, {}), DesktopPictureAnswer::unknown()) << mode << ": only the root pixmap knows";
    }
}

// --- GNOME background XML ------------------------------------------------------------------------------

TEST(GnomeBackgroundXml, AStaticBackgroundShowsTheSizeNearestTheScreen)
{
    // Relative names are resolved against the folder given to resolve(), so mid.jpg becomes
    // /bg/mid.jpg, while /abs/large.jpg stays as it is. The sizes are listed out of order, so
    // picking the first or the last entry would fail a case.
    const QByteArray xml = R"(<background><static><duration>8640000.0</duration><file>
        <size width="1024" height="768">small.jpg</size>
        <size width="2560" height="1440">/abs/large.jpg</size>
        <size width="1920" height="1200">mid.jpg</size></file></static></background>)";
    const QDateTime now(QDate(2025, 1, 15), QTime(10, 0));
    struct Case
    {
        const char *name;
        QSize screen;
        QString file;
    };
    // No entry is exactly 1920x1080, and 1920x1200 is the nearest. 2560x1440 matches exactly, and
    // 800x600 is smaller than every entry, so it takes the smallest.
    const QList<Case> cases = {
        { "full HD", QSize(1920, 1080), QStringLiteral("/bg/mid.jpg") },
        { "QHD", QSize(2560, 1440), QStringLiteral("/abs/large.jpg") },
        { "small", QSize(800, 600), QStringLiteral("/bg/small.jpg") },
    };
    for (const Case &c : cases) {
        const auto shown = kit::GnomeBackgroundXml::resolve(xml, QStringLiteral("/bg"), now, c.screen);
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(shown->file, c.file) << c.name;
        // A background of one static piece has nothing to change to, however long its duration, so
        // no next change is given.
        EXPECT_EQ(shown->nextChange, std::nullopt) << c.name;
    }
    // Well-formed XML with another root element and text that is no XML both give no result, not
    // an empty picture.
    EXPECT_EQ(kit::GnomeBackgroundXml::resolve("<wallpapers/>", QStringLiteral("/bg"), now, {}), std::nullopt);
    EXPECT_EQ(kit::GnomeBackgroundXml::resolve("not xml", QStringLiteral("/bg"), now, {}), std::nullopt);
}

TEST(GnomeBackgroundXml, ATimedSlideshowShowsThePictureOfItsTimeAndWhenTheNextComes)
{
    // From 08:00: a for an hour, a 10-minute transition to b, b for an hour, then a transition back.
    const QByteArray xml = R"(<background>
        <starttime><year>2025</year><month>1</month><day>1</day><hour>8</hour><minute>0</minute><second>0</second></starttime>
        <static><duration>3600</duration><file>/p/a.jpg</file></static>
        <transition type="overlay"><duration>600</duration><from>/p/a.jpg</from><to>/p/b.jpg</to></transition>
        <static><duration>3600</duration><file>/p/b.jpg</file></static>
        <transition type="overlay"><duration>600</duration><from>/p/b.jpg</from><to>/p/a.jpg</to></transition>
        </background>)";
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    // One round is 60 + 10 + 60 + 10 minutes, after which the pieces start again from a.
    const int round = 140; // minutes
    struct Case
    {
        const char *name;
        int minutes; // after the start
        QString file;
        // Minutes after the start at which the caller has to ask again, counted from the start and
        // not from the time of asking.
        int next;
    };
    // A transition is cut in its middle: the one from minute 60 to 70 shows a until 65 and b from
    // 65 on. At 65 the next change is 70, the end of the piece, although b goes on showing after
    // it. In the last case minute 14090 is 100 full rounds and 90 minutes, which lies in b's hour
    // from 70 to 130, so the next change is at 14130.
    const QList<Case> cases = {
        { "start of a", 0, "/p/a.jpg", 60 },
        { "first half of a to b", 64, "/p/a.jpg", 65 },
        { "second half of a to b", 65, "/p/b.jpg", 70 },
        { "b", 120, "/p/b.jpg", 130 },
        { "back to a", 136, "/p/a.jpg", 140 },
        { "many rounds later", 100 * round + 90, "/p/b.jpg", 100 * round + 130 },
    };
    for (const Case &c : cases) {
        const QDateTime now = start.addSecs(c.minutes * 60);
        const auto shown = kit::GnomeBackgroundXml::resolve(xml, QStringLiteral("/"), now, QSize(1920, 1080));
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(shown->file, c.file) << c.name;
        EXPECT_EQ(shown->nextChange, start.addSecs(c.next * 60)) << c.name;
    }
    // A time before the start has no place in any round, and a negative offset must not pick a
    // piece from the end. The empty screen size does not matter, as the files carry no sizes.
    const auto before = kit::GnomeBackgroundXml::resolve(xml, QStringLiteral("/"),
                                                         QDateTime(QDate(2024, 12, 31), QTime(12, 0)), QSize());
    ASSERT_TRUE(before);
    EXPECT_EQ(before->file, QStringLiteral("/p/a.jpg")) << "before its start the first picture shows";
}

TEST(GnomeBackgroundXml, OutlandishDurationsNeitherOverflowNorWakeTheClockMoreThanOnceASecond)
{
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    // Half an hour after the start, which is the middle of the plain one-hour piece and the point
    // all delays below are counted from.
    const QDateTime now = start.addSecs(1800);
    // The longest time a single piece may last, in seconds: 31536000.
    constexpr qint64 year = 365LL * 24 * 60 * 60;
    struct Case
    {
        const char *name;
        // Kept as text because the cases include words and numbers that a numeric field could not
        // carry into the XML.
        const char *a; // the durations of a, of the transition from a to b, and of b
        const char *transition;
        const char *b;
        QString file;
        std::optional<qint64> delay; // seconds to the next change; none: a static picture
    };
    // Where a counts as none, the round is 600 + 3600 = 4200 seconds: 1800 lies past the
    // transition, in b, and 4200 - 1800 = 2400 remain. A piece cut to a year leaves a year less
    // the 1800 seconds gone. With a at 0.0001 seconds, the middle of the transition is at
    // 1800.0001, so a still shows and the remaining 0.0001 seconds are raised to one. If every
    // duration counts as none, the round has no length, and the first picture stands without a
    // next change.
    const QList<Case> cases = {
        { "plain", "3600", "600", "3600", "/p/a.jpg", 1800 },
        { "a year and more is a year", "1e300", "600", "3600", "/p/a.jpg", year - 1800 },
        { "infinite counts as none", "inf", "600", "3600", "/p/b.jpg", 2400 },
        { "minus infinite counts as none", "-inf", "600", "3600", "/p/b.jpg", 2400 },
        { "not a number counts as none", "nan", "600", "3600", "/p/b.jpg", 2400 },
        { "negative counts as none", "-3600", "600", "3600", "/p/b.jpg", 2400 },
        { "text counts as none", "soon", "600", "3600", "/p/b.jpg", 2400 },
        { "a tenth of a millisecond waits a second", "0.0001", "3600", "3600", "/p/a.jpg", 1 },
        { "every piece too long", "1e300", "1e300", "1e300", "/p/a.jpg", year - 1800 },
        { "nothing lasts: static", "inf", "nan", "0", "/p/a.jpg", std::nullopt },
    };
    // The start time gives no minute or second. They count as zero, since the expected delays are
    // reckoned from 08:00:00.
    for (const Case &c : cases) {
        const QByteArray xml = QStringLiteral(R"(<background>
            <starttime><year>2025</year><month>1</month><day>1</day><hour>8</hour></starttime>
            <static><duration>%1</duration><file>/p/a.jpg</file></static>
            <transition><duration>%2</duration><from>/p/a.jpg</from><to>/p/b.jpg</to></transition>
            <static><duration>%3</duration><file>/p/b.jpg</file></static></background>)")
                                   .arg(QLatin1String(c.a), QLatin1String(c.transition), QLatin1String(c.b))
                                   .toUtf8();
        const auto shown = kit::GnomeBackgroundXml::resolve(xml, QStringLiteral("/"), now, QSize(1920, 1080));
        ASSERT_TRUE(shown) << c.name;
        EXPECT_EQ(shown->file, c.file) << c.name;
        if (c.delay)
            EXPECT_EQ(shown->nextChange, now.addSecs(*c.delay)) << c.name;
        else
            EXPECT_EQ(shown->nextChange, std::nullopt) << c.name;
    }
}

// --- KDE Plasma ------------------------------------------------------------------------------------------

class KdeDesktopPictureTest : public ::testing::Test
{
protected:
    // Builds a Plasma configuration that both KDE tests get fresh. No activity is written here, so
    // a test that asks for pictures has to call setActivity() first.
    void SetUp() override
    {
        a = config.filePath(QStringLiteral("pics/a.png"));
        b = config.filePath(QStringLiteral("pics/b b.png"));
        c = config.filePath(QStringLiteral("pics/c.png"));
        for (const QString &file : { a, b, c })
            writeImage(file);
        package = config.filePath(QStringLiteral("pkg"));
        // These files are all 4 by 4 pixels inside, so the size of a package picture can only come
        // from its file name.
        for (const char *name : { "contents/images/1920x1080.png", "contents/images/2560x1440.jpg",
                                  "contents/images/5120x2880.png", "contents/images_dark/1920x1080.png" })
            writeImage(QDir(package).filePath(QString::fromLatin1(name)));
        // Containments 1 and 4 share screen 0, and 3 and 5 share screen 1, so the activity has to
        // decide between them. Containment 2 is a panel on screen 0 with an empty activity and
        // must not be taken for a desktop. The images come in three forms: a file URL, a plain
        // path whose space is escaped as \s, and a package folder. Containment 5 uses the colour
        // plugin and so names no image.
        const QString applets = QStringLiteral(R"(
[ActionPlugins][0]
RightButton;NoModifier=org.kde.contextmenu

[Containments][1]
activityId=work
formfactor=0
lastScreen=0
plugin=org.kde.plasma.folder
wallpaperplugin=org.kde.image

[Containments][1][Wallpaper][org.kde.image][General]
Image=file://%1

[Containments][2]
activityId=
formfactor=2
lastScreen=0
plugin=org.kde.panel

[Containments][3]
activityId=work
lastScreen=1
plugin=org.kde.desktopcontainment
wallpaperplugin=org.kde.image

[Containments][3][Wallpaper][org.kde.image][General]
Image=%2

[Containments][4]
activityId=home
lastScreen=0
plugin=org.kde.desktopcontainment

[Containments][4][Wallpaper][org.kde.image][General]
Image=%3

[Containments][5]
activityId=home
lastScreen=1
wallpaperplugin=org.kde.color

[Containments][5][Wallpaper][org.kde.color][General]
Color=10,20,30
)")
                                     .arg(a, QString(b).replace(QLatin1Char(' '), QStringLiteral("\\s")), package);
        writeFile(config.filePath(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc")), applets.toUtf8());
    }

    // Replaces the whole file, so exactly one current activity is set. The id after
    // currentActivity is what the containments' activityId is compared with, not the display name
    // in the [activities] group.
    void setActivity(const char *activity)
    {
        writeFile(config.filePath(QStringLiteral("kactivitymanagerdrc")),
                  QByteArray("[activities]\nwork=Work\nhome=Home\n\n[main]\ncurrentActivity=") + activity + "\n");
    }

    // The folder lives as long as the fixture object, which GoogleTest makes anew for each test,
    // and is deleted with it.
    QTemporaryDir config;
    QString a, b, c, package;
};

TEST_F(KdeDesktopPictureTest, EachScreenShowsItsContainmentOfTheCurrentActivity)
{
    kit::KdeDesktopPicture kde(config.path(), false);
    const QString package1080 = QDir(package).filePath(QStringLiteral("contents/images/1920x1080.png"));
    struct Case
    {
        const char *name;
        const char *activity;
        DesktopPictureScreen screen;
        bool dark;
        DesktopPictureAnswer expected;
    };
    // At home on screen 0 the package offers three sizes: 1920x1080 fits exactly, and for
    // 2560x1600 the nearest is 2560x1440, not 5120x2880. The dark case must take its file from
    // images_dark although the same size exists in images. Screen 2 has no containment at all,
    // which gives unknown and no error.
    const QList<Case> cases = {
        { "file URL", "work", left, false, picture(a) },
        { "plain path with an escaped space", "work", right, false, picture(b) },
        { "package at the nearest size", "home", left, false, picture(package1080) },
        { "package at another size", "home", { .index = 0, .name = {}, .geometry = QRect(0, 0, 2560, 1600) }, false,
          picture(QDir(package).filePath(QStringLiteral("contents/images/2560x1440.jpg"))) },
        { "package in the dark", "home", left, true,
          picture(QDir(package).filePath(QStringLiteral("contents/images_dark/1920x1080.png"))) },
        { "a colour wallpaper is no picture", "home", right, false, DesktopPictureAnswer::unknown() },
        { "no containment on the screen", "work", { .index = 2, .name = {}, .geometry = QRect(0, 0, 10, 10) }, false,
          DesktopPictureAnswer::unknown() },
    };
    for (const Case &c : cases) {
        // One backend serves all cases, so the activity written here has to reach it through the
        // file at the next picture() call.
        setActivity(c.activity);
        EXPECT_EQ(kde.picture(c.screen, { .dark = c.dark, .workspace = {} }), c.expected) << c.name;
    }
    // The stamp follows the file that holds the wallpapers, not the one that holds the current
    // activity.
    EXPECT_EQ(kde.stampSource()->file, config.filePath(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc")));
}

TEST_F(KdeDesktopPictureTest, ParsesGroupsKeysFlagsAndEscapes)
{
    // With the C++ escapes undone, the value reads \sx\\y\tz, which decodes to a space, x, one
    // backslash, y, a tab and z. The flag [$e] is no part of the key's name, and the comment and
    // the line without an equals sign are skipped.
    const auto groups = kit::KdeDesktopPicture::parseConfig(
        QStringLiteral("top=1\n[A][B]\n# note\nkey[$e]=\\sx\\\\y\\tz\nbad line\n"));
    // Keys above the first group header are filed under the empty group path.
    EXPECT_EQ(groups.value({}).value(QStringLiteral("top")), QStringLiteral("1"));
    EXPECT_EQ(groups.value({ QStringLiteral("A"), QStringLiteral("B") }).value(QStringLiteral("key")),
              QStringLiteral(" x\\y\tz"));
    // The top level and [A][B] are the two groups. A nested header does not create its parent [A].
    EXPECT_EQ(groups.size(), 2);
}

// --- XFCE ------------------------------------------------------------------------------------------------

TEST(XfceDesktopPicture, ReadsTheChannelFileByOutputNameAndWorkspace)
{
    QTemporaryDir config;
    kit::XfceDesktopPicture xfce(config.path(), false);
    // Asked before the channel file is written. The same object is used again afterwards, so it
    // has to pick up the file once it exists.
    EXPECT_EQ(xfce.picture(left, {}), DesktopPictureAnswer::unknown()) << "no channel file";
    // Two layouts stand side by side: the newer one is keyed by output name and workspace with
    // last-image, the older one by screen index with image-path directly under the monitor.
    writeFile(config.filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml")), R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="backdrop" type="empty">
    <property name="screen0" type="empty">
      <property name="monitorHDMI-1" type="empty">
        <property name="workspace0" type="empty">
          <property name="last-image" type="string" value="/p/hdmi-0.png"/>
          <property name="image-style" type="int" value="5"/>
        </property>
        <property name="workspace1" type="empty">
          <property name="last-image" type="string" value="/p/hdmi-1.png"/>
          <property name="image-style" type="int" value="0"/>
        </property>
      </property>
      <property name="monitor1" type="empty">
        <property name="image-path" type="string" value="/p/old-1.png"/>
      </property>
    </property>
  </property>
</channel>)");
    struct Case
    {
        const char *name;
        DesktopPictureScreen screen;
        // Empty where the workspace is not known; the first workspace's picture is then used.
        std::optional<quint32> workspace;
        DesktopPictureAnswer expected;
    };
    // Image style 0 means that no picture is drawn, so workspace 1 answers none even though it has
    // a last-image. The right screen has no entry monitorDP-2 and is found as monitor1 by its
    // index. Workspace 7 has no entry, and the answer is unknown, not the picture of another
    // workspace.
    const QList<Case> cases = {
        { "output name, first workspace", left, 0, DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/hdmi-0.png")) },
        { "no workspace known", left, std::nullopt, DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/hdmi-0.png")) },
        { "image style none", left, 1, DesktopPictureAnswer::none() },
        { "older index name", right, 0, DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/old-1.png")) },
        { "unknown workspace", left, 7, DesktopPictureAnswer::unknown() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(xfce.picture(c.screen, { .dark = false, .workspace = c.workspace }), c.expected) << c.name;

    // Single-workspace mode shows one workspace's picture on all of them.
    auto properties = kit::XfceDesktopPicture::parseChannel(R"(<channel><property name="backdrop">
        <property name="single-workspace-mode" type="bool" value="true"/>
        <property name="single-workspace-number" type="int" value="1"/>
        <property name="screen0"><property name="monitorDP-2"><property name="workspace1">
        <property name="last-image" type="string" value="/p/one.png"/></property></property></property></property></channel>)");
    // Workspace 3 is asked for and has no entry of its own; the mode turns the question into one
    // for workspace 1.
    EXPECT_EQ(kit::XfceDesktopPicture::pictureIn(properties, right, 3), DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/one.png")));
}

// --- DesktopPicture ----------------------------------------------------------------------------------------

class FixedBackend final : public kit::DesktopPictureBackend
{
public:
    // Set by the test before the backend is handed over. One class plays both the setting and the
    // fallback, told apart by these two values.
    DesktopPictureAnswer answer;
    std::optional<kit::DesktopPictureStampSource> stamp;
    // Ignores the screen and the context, so a result can differ only through the way
    // DesktopPicture combines its two backends.
    DesktopPictureAnswer picture(const DesktopPictureScreen &, const DesktopPictureContext &) const override { return answer; }
    std::optional<kit::DesktopPictureStampSource> stampSource() const override { return stamp; }
};

TEST(DesktopPicture, FallsBackWhereTheSettingNamesNoReadablePicture)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("a.png"));
    // The file has to exist, as DesktopPicture turns to the fallback when the named file cannot be
    // read.
    writeImage(existing);
    // Only passed through and compared; the test needs no X server because nothing here opens the
    // address.
    const QUrl rootArea(QStringLiteral("x11-root-pixmap:0x200001?rect=0,0,1920,1080"));
    struct Case
    {
        const char *name;
        DesktopPictureAnswer setting;
        std::optional<QUrl> expected;
        // 1 where the setting's answer stands, 2 where the fallback was needed as well, since a
        // change in either source could then change the picture.
        int stampSources;
    };
    // None and a plain colour are full answers: they give no URL and must not lead to the
    // fallback, or an old root pixmap would show in place of the colour. A removed file and
    // unknown both do lead there.
    const QList<Case> cases = {
        { "a readable file", picture(existing), QUrl::fromLocalFile(existing), 1 },
        { "a removed file", picture(folder.filePath(QStringLiteral("gone.png"))), rootArea, 2 },
        { "unknown", DesktopPictureAnswer::unknown(), rootArea, 2 },
        { "no picture is shown", DesktopPictureAnswer::none(), std::nullopt, 1 },
        { "a plain colour is shown", DesktopPictureAnswer::plainColor(QColor(0x1d, 0x3f, 0x8a)), std::nullopt, 1 },
    };
    for (const Case &c : cases) {
        auto setting = std::make_unique<FixedBackend>();
        setting->answer = c.setting;
        setting->stamp = kit::DesktopPictureStampSource { .file = QStringLiteral("/c/setting"), .text = {} };
        auto fallback = std::make_unique<FixedBackend>();
        fallback->answer = DesktopPictureAnswer::picture(rootArea);
        fallback->stamp = kit::DesktopPictureStampSource { .file = {}, .text = QStringLiteral("0x200001") };
        // The unique_ptr is moved away in the next line. The plain pointer stays valid while
        // desktop, the new owner, is in scope, and is needed to emit the signal below.
        FixedBackend *settingBackend = setting.get();
        kit::DesktopPicture desktop(std::move(setting), std::move(fallback));
        EXPECT_EQ(desktop.pictureURL(left, {}), c.expected) << c.name;
        // pictureURL() is empty for both none and a colour, so only shown() can prove that the
        // colour itself gets through.
        if (c.setting.kind == DesktopPictureAnswer::Kind::color) {
            EXPECT_EQ(desktop.shown(left, {}), c.setting) << c.name;
        }
        EXPECT_EQ(desktop.stampSources({ left }, {}).size(), c.stampSources) << c.name;

        int changes = 0;
        QObject::connect(&desktop, &kit::DesktopPicture::changed, [&] { ++changes; });
        // Sender and receiver share a thread, so the signal arrives during the emit and the
        // counter can be read at once. Exactly one is expected: the change is passed on and not
        // doubled.
        emit settingBackend->changed();
        EXPECT_EQ(changes, 1) << c.name;
    }
}

} // namespace

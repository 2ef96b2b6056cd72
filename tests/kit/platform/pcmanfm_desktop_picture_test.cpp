// The desktops PCManFM and PCManFM-Qt draw, read from fixture settings files in fresh folders, and the
// values their settings (and the GNOME family's) are written in.
#include "kit/platform/desktop_picture_chain.h"
#include "kit/platform/desktop_setting_values.h"
#include "kit/platform/gnome/gnome_family_desktop_picture.h"
#include "kit/platform/pcmanfm/pcmanfm_desktop_picture.h"
#include "kit/platform/pcmanfm/pcmanfm_qt_desktop_picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::DesktopPictureAnswer;
using kit::DesktopPicturePlacement;
using kit::DesktopPictureScreen;

// Replaces what the file held before, and closes it on return so that a reader sees the whole
// content. A failed assertion leaves only this helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The format is given outright instead of following the suffix, so pics/c.jpg holds PNG data as
// well. The tests compare the picture's URL, not its pixels.
void writeImage(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// The index is what ties a screen to its settings: PCManFM's desktop-items-0.conf belongs to this
// one and desktop-items-1.conf to the next.
const DesktopPictureScreen first { .index = 0, .name = QStringLiteral("HDMI-1"), .geometry = QRect(0, 0, 1920, 1080) };
const DesktopPictureScreen second { .index = 1, .name = QStringLiteral("DP-2"), .geometry = QRect(1920, 0, 2560, 1440) };
// The colour most fixtures write, as #1d3f8a or in the long form #1d1d3f3f8a8a.
const QColor navy(0x1d, 0x3f, 0x8a);

// A home folder with two pictures, one behind "~" and one relative to it.
class HomeFolder
{
public:
    // The space in the first name is there for the escaped, unescaped and percent-encoded ways a
    // path may be written. Both files must exist, since a picture that is missing is answered with
    // the plain colour.
    HomeFolder()
    {
        writeImage(home.filePath(QStringLiteral("pics/a b.png")));
        writeImage(home.filePath(QStringLiteral("pics/c.jpg")));
    }
    QString path(const char *relative) const { return home.filePath(QString::fromLatin1(relative)); }
    QUrl url(const char *relative) const { return QUrl::fromLocalFile(path(relative)); }

    // Public because the tests pass its path on as the user's home folder. The pictures vanish
    // with this object, so it has to outlive the reads.
    QTemporaryDir home;
};

// --- Values ----------------------------------------------------------------------------------------------

TEST(DesktopSettingValues, ReadsColoursInEveryFormTheDesktopsWrite)
{
    struct Case
    {
        const char *text;
        // Empty where the text must be refused.
        std::optional<QColor> expected;
    };
    // Each component is brought down to eight bits: 0x1d1d becomes 0x1d, three digits such as fff
    // become 0xff, and a single digit is doubled, so #18f is 11 88 ff. Names are read without
    // regard to case or inner spaces. Eight digits are refused although QColor would take the
    // first two as alpha, and so is "transparent", which QColor also knows.
    const Case cases[] = {
        { "#1d3f8a", navy },
        { "#1D3F8A", navy },
        { "#1d1d3f3f8a8a", navy }, // GDK's four digits a component
        { "#fff000888", QColor(0xff, 0x00, 0x88) }, // three digits a component
        { "#18f", QColor(0x11, 0x88, 0xff) },
        { "  #000000 ", QColor(Qt::black) },
        { "darkblue", QColor(0x00, 0x00, 0x8b) },
        { "Dark Blue", QColor(0x00, 0x00, 0x8b) },
        { "#801d3f8a", std::nullopt }, // an alpha form
        { "#12", std::nullopt },
        { "#1d3f8g", std::nullopt },
        { "transparent", std::nullopt },
        { "no such colour", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QColor> read = kit::DesktopSettingValues::color(QString::fromLatin1(c.text));
        // Has to be an assertion: the comparison below reads c.expected whenever a colour was
        // read.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            // rgb() compares eight bits a component, so any finer precision kept from the long
            // forms does not count.
            EXPECT_EQ(read->rgb(), c.expected->rgb()) << c.text;
        }
    }
}

TEST(DesktopSettingValues, ResolvesPicturePathsAgainstTheHomeFolder)
{
    struct Case
    {
        const char *text;
        QString expected;
    };
    // Paths are worked out as text alone, with no need for /p or /home/u to exist: in
    // /p/../p/./a.png the ".." takes back the first /p and the "." drops out, which leaves
    // /p/a.png. A file URL is decoded, so %20 becomes a space. A remote URL and a blank text both
    // give an empty path, and QString's comparison does not tell null from empty.
    const Case cases[] = {
        { "/p/a.png", QStringLiteral("/p/a.png") },
        { "/p/../p/./a.png", QStringLiteral("/p/a.png") },
        { "~/pics/a.png", QStringLiteral("/home/u/pics/a.png") },
        { "~", QStringLiteral("/home/u") },
        { "pics/a.png", QStringLiteral("/home/u/pics/a.png") },
        { "file:///p/a%20b.png", QStringLiteral("/p/a b.png") },
        { "https://example.org/a.png", QString() },
        { "  ", QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(kit::DesktopSettingValues::picturePath(QString::fromLatin1(c.text), QStringLiteral("/home/u")),
                  c.expected)
            << c.text;
}

// --- PCManFM ---------------------------------------------------------------------------------------------

TEST(PcmanfmDesktopPicture, ReadsTheModePictureAndColourOfADesktopItemsFile)
{
    const HomeFolder home;
    const QString a = home.path("pics/a b.png");
    struct Case
    {
        const char *name;
        // A QString, as several cases join in the path of the temporary home folder.
        QString text;
        // The workspace whose numbered key, such as wallpaper1, is preferred when wallpaper_common
        // is 0.
        std::optional<quint32> workspace;
        DesktopPictureAnswer expected;
    };
    // In the workspace cases the wrong keys name missing pictures, so choosing one would show up
    // as a plain colour. Workspace 1 must take wallpaper1 over both wallpaper0 and wallpaper;
    // workspace 3 has no wallpaper3 and falls back to wallpaper. A missing picture still leaves
    // the colour to show, but a mode or colour that cannot be read gives unknown, even beside a
    // good picture. The last text passes its length, 12, because it holds null characters that
    // would otherwise end it early.
    const QList<Case> cases = {
        { "a plain colour", "[*]\nwallpaper_mode=color\nwallpaper=" + a + "\ndesktop_bg=#1d3f8a\n", 0,
          DesktopPictureAnswer::plainColor(navy) },
        { "GDK's long colour form", "[*]\nwallpaper_mode=color\ndesktop_bg=#1d1d3f3f8a8a\n", 0,
          DesktopPictureAnswer::plainColor(navy) },
        { "a stretched picture, absolute path",
          "# written by pcmanfm\n[*]\nwallpaper_mode=stretch\nwallpaper_common=1\nwallpaper=" + a + "\ndesktop_bg=#1d3f8a\n",
          0, DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::stretch, navy) },
        { "~ path, escaped space", "[*]\nwallpaper_mode=crop\nwallpaper=~/pics/a\\sb.png\ndesktop_bg=#1d3f8a\n", 0,
          DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::fill, navy) },
        { "relative path", "[*]\nwallpaper_mode=fit\nwallpaper=pics/c.jpg\ndesktop_bg=#000\n", 0,
          DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::fit, Qt::black) },
        { "a missing picture shows the colour", "[*]\nwallpaper_mode=center\nwallpaper=/gone/x.png\ndesktop_bg=#1d3f8a\n",
          0, DesktopPictureAnswer::plainColor(navy) },
        { "no picture named shows the colour", "[*]\nwallpaper_mode=tile\ndesktop_bg=#1d3f8a\n", 0,
          DesktopPictureAnswer::plainColor(navy) },
        { "missing keys: PCManFM's black colour", "[*]\nshow_trash=1\n", 0,
          DesktopPictureAnswer::plainColor(Qt::black) },
        { "a picture per workspace", "[*]\nwallpaper_mode=screen\nwallpaper_common=0\nwallpaper0=/gone/0.png\nwallpaper1=" + a
              + "\nwallpaper=/gone/all.png\n",
          1, DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::span, Qt::black) },
        { "a workspace without its own picture", "[*]\nwallpaper_mode=stretch\nwallpaper_common=0\nwallpaper=" + a + "\n",
          3, DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::stretch, Qt::black) },
        { "an unknown mode", "[*]\nwallpaper_mode=kaleidoscope\nwallpaper=" + a + "\n", 0, DesktopPictureAnswer::unknown() },
        { "an unreadable colour", "[*]\nwallpaper_mode=color\ndesktop_bg=#12\n", 0, DesktopPictureAnswer::unknown() },
        { "no [*] group", "[desktop]\nwallpaper_mode=color\n", 0, DesktopPictureAnswer::unknown() },
        { "keys outside any group", "wallpaper_mode=color\ndesktop_bg=#1d3f8a\n", 0, DesktopPictureAnswer::unknown() },
        { "not a key file", QString::fromLatin1("\x7f" "ELF\x02\x01\x01\0\0\0[*", 12), 0, DesktopPictureAnswer::unknown() },
    };
    // answerIn() works on the text and the group's name alone, so no settings file is needed here.
    // The home folder serves to resolve "~" and relative paths.
    for (const Case &c : cases)
        EXPECT_EQ(kit::PcmanfmDesktopPicture::answerIn(c.text, QStringLiteral("*"), c.workspace, home.home.path()),
                  c.expected)
            << c.name;
}

TEST(PcmanfmDesktopPicture, ReadsTheOlderDesktopGroupWithTheModesNumber)
{
    // Two of the cases name ~/pics/c.jpg, which has to exist for mode 5 to give a picture.
    const HomeFolder home;
    struct Case
    {
        const char *name;
        const char *text;
        DesktopPictureAnswer expected;
    };
    // Mode 0 is the plain colour and 5 means the same as "crop" in the newer files, which is
    // answered as fill. Number 9 has no mode behind it and gives unknown, although its picture
    // exists.
    const Case cases[] = {
        { "a fresh installation's black", "[config]\nbm_open_method=0\n\n[desktop]\nwallpaper_mode=0\ndesktop_bg=#000000\n",
          DesktopPictureAnswer::plainColor(Qt::black) },
        { "mode 5 crops", "[desktop]\nwallpaper_mode=5\nwallpaper=~/pics/c.jpg\ndesktop_bg=#1d3f8a\n",
          DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::fill, navy) },
        { "a mode number out of range", "[desktop]\nwallpaper_mode=9\nwallpaper=~/pics/c.jpg\n", DesktopPictureAnswer::unknown() },
    };
    // No workspace is passed, as none of these texts has a key for one.
    for (const Case &c : cases)
        EXPECT_EQ(kit::PcmanfmDesktopPicture::answerIn(QString::fromLatin1(c.text), QStringLiteral("desktop"), {},
                                                       home.home.path()),
                  c.expected)
            << c.name;
}

TEST(PcmanfmDesktopPicture, EachScreenReadsItsFileOfTheFirstProfileThatHasOne)
{
    // One backend object is kept through the whole test while files appear and change under it, so
    // every answer has to reflect the folders as they are at that call.
    const HomeFolder home;
    QTemporaryDir user;
    QTemporaryDir system;
    const QString a = home.path("pics/a b.png");
    const QStringList profiles = kit::PcmanfmDesktopPicture::sessionProfiles(QStringLiteral("LXDE"));
    // The session's own profile comes first and "default" after it: this order decides which file
    // wins.
    ASSERT_EQ(profiles, QStringList({ QStringLiteral("LXDE"), QStringLiteral("default") }));
    // The user's folder goes before the system's, as the first list is searched in order too.
    kit::PcmanfmDesktopPicture pcmanfm({ user.path(), system.path() }, profiles, home.home.path());
    EXPECT_EQ(pcmanfm.picture(first, {}), DesktopPictureAnswer::unknown()) << "no settings anywhere";
    // With no settings file there is nothing to stamp and nothing to watch.
    EXPECT_EQ(pcmanfm.stampSource(), std::nullopt);
    EXPECT_TRUE(pcmanfm.watchedFiles().isEmpty());

    // The installation's defaults, in the system's folder.
    writeFile(system.filePath(QStringLiteral("pcmanfm/default/pcmanfm.conf")),
              "[desktop]\nwallpaper_mode=0\ndesktop_bg=#000000\n");
    // There is no desktop-items file for the second screen yet, so the answer comes from the
    // [desktop] group of the default profile's pcmanfm.conf, where mode 0 means the colour alone.
    EXPECT_EQ(pcmanfm.picture(second, {}), DesktopPictureAnswer::plainColor(Qt::black));
    EXPECT_EQ(pcmanfm.watchedFiles(), QStringList({ system.filePath(QStringLiteral("pcmanfm/default/pcmanfm.conf")) }));

    // The session's profile, one file per screen.
    const QString items0 = user.filePath(QStringLiteral("pcmanfm/LXDE/desktop-items-0.conf"));
    // The number is the screen's index, so this file is read for `second`.
    const QString items1 = user.filePath(QStringLiteral("pcmanfm/LXDE/desktop-items-1.conf"));
    writeFile(items0, "[*]\nwallpaper_mode=color\ndesktop_bg=#1d3f8a\n");
    writeFile(items1, ("[*]\nwallpaper_mode=fit\nwallpaper=" + a + "\ndesktop_bg=#1d3f8a\n").toUtf8());
    EXPECT_EQ(pcmanfm.picture(first, {}), DesktopPictureAnswer::plainColor(navy));
    // The second screen must get its own file's picture and not the plain colour set for the
    // first.
    EXPECT_EQ(pcmanfm.picture(second, {}),
              DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::fit, navy));
    // Once the session's profile has files, the pcmanfm.conf of the default profile is no longer
    // in use and drops off the list.
    EXPECT_EQ(pcmanfm.watchedFiles(), QStringList({ items0, items1 }));
    const std::optional<kit::DesktopPictureStampSource> stamp = pcmanfm.stampSource();
    ASSERT_TRUE(stamp);
    // Two files stand behind the answers, so no single one can serve as the stamp: `file` stays
    // empty and the text names them instead.
    EXPECT_TRUE(stamp->file.isEmpty());
    EXPECT_TRUE(stamp->text.contains(QLatin1String("desktop-items-1.conf"))) << qPrintable(stamp->text);

    // A file that is no key file answers nothing.
    writeFile(items0, QByteArray("\0\x01\x02garbage", 10));
    // The damaged file still counts as the one found. The search does not go on to the default
    // profile, whose pcmanfm.conf would have answered black.
    EXPECT_EQ(pcmanfm.picture(first, {}), DesktopPictureAnswer::unknown());
}

// --- PCManFM-Qt ------------------------------------------------------------------------------------------

TEST(PcmanfmQtDesktopPicture, ReadsTheDesktopGroupOfItsSettingsFile)
{
    const HomeFolder home;
    QTemporaryDir folder;
    // This answerIn() takes the path of a file, where PCManFM's takes the text, so the cases are
    // written to disk one after the other.
    const QString file = folder.filePath(QStringLiteral("settings.conf"));
    struct Case
    {
        const char *name;
        // Bytes instead of a QString, so that the case that is no settings file reaches the disk
        // unchanged.
        QByteArray text;
        DesktopPictureAnswer expected;
    };
    // Without a WallpaperMode the picture counts as none: the case with only a BgColor answers
    // navy, and the one with neither key answers black. A space in a path stands unescaped here,
    // unlike the \s of PCManFM's key files. "zoom" is answered as fill. The last text gives its
    // length, 18, since it holds null characters.
    const QList<Case> cases = {
        { "a plain colour", "[Behavior]\nSingleClick=false\n\n[Desktop]\nBgColor=#1d3f8a\nWallpaperMode=none\n"
                            "Wallpaper=/gone/x.png\n",
          DesktopPictureAnswer::plainColor(navy) },
        { "a zoomed picture below ~", "[Desktop]\nBgColor=#1d3f8a\nWallpaperMode=zoom\nWallpaper=~/pics/c.jpg\n",
          DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::fill, navy) },
        { "a relative path with a space", "[Desktop]\nWallpaperMode=tile\nWallpaper=pics/a b.png\n",
          DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::tile, Qt::black) },
        { "Qt's long colour form", "[Desktop]\nBgColor=#1d1d3f3f8a8a\n", DesktopPictureAnswer::plainColor(navy) },
        { "a missing picture shows the colour", "[Desktop]\nBgColor=#1d3f8a\nWallpaperMode=stretch\nWallpaper=/gone/x.png\n",
          DesktopPictureAnswer::plainColor(navy) },
        { "missing keys: no picture on black", "[Desktop]\nShowHidden=false\n", DesktopPictureAnswer::plainColor(Qt::black) },
        { "an unknown mode", "[Desktop]\nWallpaperMode=kaleidoscope\nWallpaper=~/pics/c.jpg\n", DesktopPictureAnswer::unknown() },
        { "an unreadable colour", "[Desktop]\nBgColor=bluish\n", DesktopPictureAnswer::unknown() },
        { "no Desktop group", "[Behavior]\nSingleClick=false\n", DesktopPictureAnswer::unknown() },
        { "not a settings file", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0[Desktop", 18), DesktopPictureAnswer::unknown() },
    };
    for (const Case &c : cases) {
        // The cases share one path, so each file is made anew and answerIn() must not hand back
        // what it read there for the case before.
        QFile::remove(file);
        writeFile(file, c.text);
        EXPECT_EQ(kit::PcmanfmQtDesktopPicture::answerIn(file, home.home.path()), c.expected) << c.name;
    }
    // Nothing was written under this name: a file that does not exist is answered like one that
    // cannot be read.
    EXPECT_EQ(kit::PcmanfmQtDesktopPicture::answerIn(folder.filePath(QStringLiteral("none.conf")), home.home.path()),
              DesktopPictureAnswer::unknown());
}

TEST(PcmanfmQtDesktopPicture, ReadsTheSessionsProfileAndFollowsItsChanges)
{
    const HomeFolder home;
    QTemporaryDir user;
    const QStringList profiles = kit::PcmanfmQtDesktopPicture::sessionProfiles(QStringLiteral("LXQt"));
    // The session's name is put in lower case for the profile's folder, so "LXQt" looks in
    // pcmanfm-qt/lxqt.
    ASSERT_EQ(profiles, QStringList({ QStringLiteral("lxqt"), QStringLiteral("default") }));
    kit::PcmanfmQtDesktopPicture pcmanfmQt({ user.path() }, profiles, home.home.path());
    // The profile's folder does not exist yet. The same object has to find the file once it is
    // written.
    EXPECT_EQ(pcmanfmQt.picture(first, {}), DesktopPictureAnswer::unknown());

    const QString file = user.filePath(QStringLiteral("pcmanfm-qt/lxqt/settings.conf"));
    writeFile(file, "[Desktop]\nBgColor=#1d3f8a\nWallpaperMode=none\n");
    // Asked for the second screen, where the later call asks for the first: one settings file
    // serves both, with no number in its name.
    EXPECT_EQ(pcmanfmQt.picture(second, {}), DesktopPictureAnswer::plainColor(navy));
    EXPECT_EQ(pcmanfmQt.watchedFiles(), QStringList({ file }));
    // A single file decides everything here, so the stamp can simply point at it.
    EXPECT_EQ(pcmanfmQt.stampSource()->file, file);
    // Written again, as PCManFM-Qt does on a change: read afresh.
    writeFile(file, "[Desktop]\nBgColor=#1d3f8a\nWallpaperMode=fit\nWallpaper=~/pics/c.jpg\n");
    // No event loop runs between the write and this call, so the new content has to be found by
    // reading the file and not by waiting for a notice.
    EXPECT_EQ(pcmanfmQt.picture(first, {}),
              DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::fit, navy));
}

// --- Cinnamon and MATE -----------------------------------------------------------------------------------

TEST(GnomeFamilyDesktopPicture, ReadsThePictureOptionsAndColours)
{
    const HomeFolder home;
    using Values = kit::GnomeFamilyDesktopPicture::Values;
    // Cinnamon's form of the picture. The MATE cases give a path instead, which may begin with "~"
    // or be relative to the home folder.
    const QString uri = home.url("pics/a b.png").toString();
    struct Case
    {
        const char *name;
        // In order: the picture, whether it is a URI, the picture option, the primary and
        // secondary colours, and the shading.
        Values values;
        DesktopPictureAnswer expected;
    };
    // The gradient runs from black to #3a7e14, and its middle is half of each component: 0x3a is
    // 58 of 255, so 58 / 510 is the same as 29 / 255, which gives #1d3f0a in all. With "solid"
    // shading the secondary colour may be empty without spoiling the answer, while an unreadable
    // primary colour makes it unknown even under a picture that can be shown. A remote picture is
    // treated like a missing one.
    const QList<Case> cases = {
        { "Cinnamon: a zoomed picture", { uri, true, "zoom", "#1d3f8a", "#000000", "solid" },
          DesktopPictureAnswer::picture(home.url("pics/a b.png"), DesktopPicturePlacement::fill, navy) },
        { "MATE: a path below ~, scaled", { "~/pics/c.jpg", false, "scaled", "#1d1d3f3f8a8a", "", "solid" },
          DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::fit, navy) },
        { "MATE: a relative path, tiled", { "pics/c.jpg", false, "wallpaper", "#000", "", "" },
          DesktopPictureAnswer::picture(home.url("pics/c.jpg"), DesktopPicturePlacement::tile, Qt::black) },
        { "no picture: the plain colour", { uri, true, "none", "#1d3f8a", "#ffffff", "solid" },
          DesktopPictureAnswer::plainColor(navy) },
        { "a gradient: halfway between", { "", true, "none", "#000000", "#3a7e14", "vertical" },
          DesktopPictureAnswer::plainColor(QColor::fromRgbF(0x3a / 510.0, 0x7e / 510.0, 0x14 / 510.0)) },
        { "a missing picture shows the colour", { "file:///gone/x.png", true, "centered", "#1d3f8a", "", "solid" },
          DesktopPictureAnswer::plainColor(navy) },
        { "a remote picture shows the colour", { "https://example.org/x.png", true, "stretched", "#1d3f8a", "", "solid" },
          DesktopPictureAnswer::plainColor(navy) },
        { "an unreadable colour", { uri, true, "zoom", "blueish", "", "solid" }, DesktopPictureAnswer::unknown() },
        { "an unknown option", { uri, true, "kaleidoscope", "#1d3f8a", "", "solid" }, DesktopPictureAnswer::unknown() },
    };
    // Compared field by field, with the colour through rgb(), because a halfway colour may differ
    // from the expected one in precision finer than eight bits.
    for (const Case &c : cases) {
        const DesktopPictureAnswer answer = kit::GnomeFamilyDesktopPicture::answerFor(c.values, home.home.path());
        EXPECT_EQ(answer.kind, c.expected.kind) << c.name;
        EXPECT_EQ(answer.url, c.expected.url) << c.name;
        EXPECT_EQ(answer.placement, c.expected.placement) << c.name;
        EXPECT_EQ(answer.color.rgb(), c.expected.color.rgb()) << c.name;
    }
}

// --- Several desktops in turn ----------------------------------------------------------------------------

class FixedBackend final : public kit::DesktopPictureBackend
{
public:
    FixedBackend(DesktopPictureAnswer answer, std::optional<kit::DesktopPictureStampSource> stamp)
        : answer(std::move(answer))
        , stamp(std::move(stamp))
    {
    }
    // Ignores the screen and the context, so what the chain answers depends only on the order of
    // its backends.
    DesktopPictureAnswer picture(const DesktopPictureScreen &, const kit::DesktopPictureContext &) const override
    {
        return answer;
    }
    std::optional<kit::DesktopPictureStampSource> stampSource() const override { return stamp; }

    DesktopPictureAnswer answer;
    std::optional<kit::DesktopPictureStampSource> stamp;
};

TEST(DesktopPictureChain, TheFirstThatKnowsAnswers)
{
    // Points into the chain made last and owns nothing. It is only good while that chain lives,
    // and every call of the lambda below replaces it.
    FixedBackend *firstBackend = nullptr;
    // Builds a chain that asks `a` first and `b` second. The first backend has the stamp "a" in
    // any case, the second has "b" or none.
    const auto chain = [&](DesktopPictureAnswer a, DesktopPictureAnswer b, bool secondHasStamp) {
        std::vector<std::unique_ptr<kit::DesktopPictureBackend>> backends;
        backends.push_back(std::make_unique<FixedBackend>(
            a, kit::DesktopPictureStampSource { .file = {}, .text = QStringLiteral("a") }));
        // Taken before the list moves into the chain. Moving a unique_ptr leaves the object where
        // it is, so the pointer stays right.
        firstBackend = static_cast<FixedBackend *>(backends.front().get());
        backends.push_back(std::make_unique<FixedBackend>(
            b, secondHasStamp ? std::optional(kit::DesktopPictureStampSource { .file = {}, .text = QStringLiteral("b") })
                              : std::nullopt));
        return std::make_unique<kit::DesktopPictureChain>(std::move(backends));
    };
    const DesktopPictureAnswer colour = DesktopPictureAnswer::plainColor(navy);
    // Only unknown passes the question on to the next backend.
    EXPECT_EQ(chain(DesktopPictureAnswer::unknown(), colour, true)->picture(first, {}), colour);
    // none() is an answer in its own right, so the chain stops there although the second backend
    // has a colour to offer.
    EXPECT_EQ(chain(DesktopPictureAnswer::none(), colour, true)->picture(first, {}), DesktopPictureAnswer::none());
    EXPECT_EQ(chain(DesktopPictureAnswer::unknown(), DesktopPictureAnswer::unknown(), true)->picture(first, {}),
              DesktopPictureAnswer::unknown());
    // A backend without a stamp is skipped and leaves no trailing space. With two stamps the texts
    // are joined in the chain's order.
    EXPECT_EQ(chain(colour, colour, false)->stampSource()->text, QStringLiteral("a"));
    EXPECT_EQ(chain(colour, colour, true)->stampSource()->text, QStringLiteral("a b"));

    // A change of any of them is the chain's.
    const auto changing = chain(colour, colour, true);
    int changes = 0;
    QObject::connect(changing.get(), &kit::DesktopPictureBackend::changed, [&] { ++changes; });
    emit firstBackend->changed();
    // The signal is delivered directly, so the count is up to date as soon as emit returns. One
    // change below must come out as exactly one above.
    EXPECT_EQ(changes, 1);
}

} // namespace

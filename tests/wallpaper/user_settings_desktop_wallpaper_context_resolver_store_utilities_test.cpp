/*
 * Checks the static helpers with which the resolver turns stored wallpaper settings into files,
 * colours and thumbnails. The first tests run tables of rows through the walk over file
 * references, the choice of one file, the search for colour components, the named colours, the
 * digest and the thumbnail lists. The later ones render tinted thumbnails into a cache below
 * TMPDIR, which their fixture redirects for the length of one test. There a key text is hashed
 * into a file name, so a second request with the same key finds the file of the first.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "wallpaper_store_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
using namespace wallpaper_store_test;

namespace {

// A local file gives its bare path, so a row can simply write "/pics/a.png". Another kind of URL
// keeps its scheme: toLocalFile() would turn it into an empty text and hide what the walk really
// returned.
QStringList paths(const QList<QUrl> &urls)
{
    QStringList result;
    for (const QUrl &url : urls)
        result.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    return result;
}

// Keeps the last path component, so the tables compare names and their order and leave the folder
// unchecked.
QStringList fileNames(const QList<QUrl> &urls)
{
    QStringList result;
    for (const QUrl &url : urls)
        result.append(QFileInfo(url.toLocalFile()).fileName());
    return result;
}

// Builds the dictionary shape the colour search looks for, an array of numbers under "components".
QVariantMap components(const QVariantList &numbers)
{
    return { { qs("components"), numbers } };
}

} // namespace

TEST(WallpaperStoreUtilitiesTest, FileReferenceWalk)
{
    const QString base = qs("/base/wallpaper");
    struct Case
    {
        const char *name;
        QVariant value;
        QStringList expected;
    };
    const Case cases[] = {
        { "one file under url and, with a dot component, under path",
            QVariantMap { { qs("url"), qs("/pics/a.png") }, { qs("path"), qs("/pics/./a.png") } }, { qs("/pics/a.png") } },
        { "a file URL text is used as it is", qs("file:///pics/b.heic"), { qs("/pics/b.heic") } },
        { "a relative text lies below the base folder", qs("pics/c.jpg"), { qs("/base/wallpaper/pics/c.jpg") } },
        { "another kind of URL is a path below the base folder", qs("https://example.org/d.png"),
            { qs("/base/wallpaper/https:/example.org/d.png") } },
        { "bookmark data is skipped and the walk goes on", QVariantList { QByteArray("bookmark"), qs("/pics/e.png") },
            { qs("/pics/e.png") } },
        { "dictionary keys in their fixed order, not the stored one",
            QVariantMap { { qs("absolute"), qs("/abs/3.png") }, { qs("relative"), qs("2.png") }, { qs("URL"), qs("/abs/1.png") },
                { qs("other"), qs("/abs/ignored.png") } },
            { qs("/abs/1.png"), qs("/base/wallpaper/2.png"), qs("/abs/3.png") } },
        { "nested arrays keep their order",
            QVariantList { QVariantList { qs("/x/1.png") }, QVariantMap { { qs("Path"), QVariantList { qs("/x/2.png") } } } },
            { qs("/x/1.png"), qs("/x/2.png") } },
        { "empty texts, numbers and Booleans name nothing", QVariantList { qs(""), 5, true }, {} },
        { "no value", QVariant(), {} },
    };
    // An EXPECT keeps the loop going after a failure, and the streamed name tells which row it
    // was.
    for (const Case &c : cases)
        EXPECT_EQ(paths(Resolver::fileReferences(c.value, base)), c.expected) << c.name;
}

TEST(WallpaperStoreUtilitiesTest, PickWallpaperFile)
{
    TemporaryFolder folder;
    const QUrl picture = QUrl::fromLocalFile(folder.touch(qs("picture.jpg")));
    // The capitals show that the extension is compared without regard to case.
    const QUrl video = QUrl::fromLocalFile(folder.touch(qs("clip.MOV")));
    // The container is a folder with a known extension, while plainFolder has none and has to be
    // recognised as a folder on disk.
    const QUrl container = QUrl::fromLocalFile(folder.makeFolder(qs("Dynamic.madesktop")));
    const QUrl plainFolder = QUrl::fromLocalFile(folder.makeFolder(qs("pictures")));
    const QUrl text = QUrl::fromLocalFile(folder.touch(qs("notes.txt")));
    // url() makes no file, so these two names exist as text only and differ from the touched ones
    // just in the existence check.
    const QUrl missingPicture = folder.url(qs("missing.png"));
    const QUrl missingUnknown = folder.url(qs("missing.xyz"));
    struct Case
    {
        const char *name;
        QList<QUrl> urls;
        bool mustExist;
        std::optional<QUrl> expected;
    };
    // The kind of file outranks the position: from container, video, picture the last one is
    // taken. Position decides only when no kind matches, so missingUnknown, text gives the first,
    // although it does not exist. With mustExist the missing files are dropped before the kinds
    // are compared: missingPicture, video leaves the video, where the same pair without the
    // requirement would give the picture.
    const Case cases[] = {
        { "the picture before a video and a container", { container, video, picture }, false, picture },
        { "without a picture the video", { container, video }, false, video },
        { "with only a container the container", { container }, false, container },
        { "a folder counts as a container", { text, plainFolder }, false, plainFolder },
        { "only unknown extensions: the first", { missingUnknown, text }, false, missingUnknown },
        { "a missing picture still counts without the requirement", { video, missingPicture }, false, missingPicture },
        { "with the requirement a missing picture is dropped", { missingPicture, video }, true, video },
        { "with the requirement and no file: none", { missingPicture, missingUnknown }, true, std::nullopt },
        { "no URL", {}, false, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Resolver::pickWallpaperFile(c.urls, c.mustExist), c.expected) << c.name;
}

TEST(WallpaperStoreUtilitiesTest, ComponentsColours)
{
    // The four expected numbers are red, green, blue and alpha. An empty value means that the
    // search must find no colour.
    struct Case
    {
        const char *name;
        QVariant value;
        std::optional<std::array<double, 4>> expected;
    };
    // Three numbers are needed for a colour, and alpha becomes 1 when there is no fourth. Entries
    // that are not numbers are dropped before counting: true, "x", 1, 0, 0.5 leaves 1, 0, 0.5.
    // Clamping works on each channel, so 1.5, -0.5, 0.5, 0.25 gives 1, 0, 0.5 with alpha 0.25. A
    // dictionary with too few numbers yields nothing itself, but the search goes on with its
    // siblings, which is how "b" supplies the colour after "a" has failed.
    const Case cases[] = {
        { "two components stop that dictionary; a later key gives the colour",
            QVariantMap { { qs("a"), components({ 0.9, 0.9 }) }, { qs("b"), components({ 0.2, 0.4, 0.6 }) } },
            std::array { 0.2, 0.4, 0.6, 1.0 } },
        { "values are clamped and a fourth is alpha", components({ 1.5, -0.5, 0.5, 0.25 }),
            std::array { 1.0, 0.0, 0.5, 0.25 } },
        { "integers count, Booleans and texts do not", components({ true, qs("x"), 1, 0, 0.5 }),
            std::array { 1.0, 0.0, 0.5, 1.0 } },
        { "the first colour of an array", QVariantList { qs("x"), components({ 0.1, 0.2, 0.3 }), components({ 1, 1, 1 }) },
            std::array { 0.1, 0.2, 0.3, 1.0 } },
        { "components that are no array are searched like other keys",
            QVariantMap { { qs("components"), QVariantMap { { qs("inner"), components({ 0.3, 0.3, 0.3 }) } } } },
            std::array { 0.3, 0.3, 0.3, 1.0 } },
        { "no components anywhere", QVariantMap { { qs("a"), 1 }, { qs("b"), QVariantList { qs("c") } } }, std::nullopt },
        { "a bare number", 0.5, std::nullopt },
    };
    for (const Case &c : cases) {
        // The comparison sits in a helper shared by all rows, so the trace is what puts the row's
        // name into its failure messages.
        SCOPED_TRACE(c.name);
        const std::optional<QColor> color = Resolver::findComponentsColor(c.value);
        if (!c.expected) {
            EXPECT_FALSE(color.has_value());
            // A row without a colour ends here, because the lines below read c.expected, which is
            // empty for it.
            continue;
        }
        expectColorNear(color, (*c.expected)[0], (*c.expected)[1], (*c.expected)[2], (*c.expected)[3]);
    }

    // The option dictionary's "values" is searched when it has one, else the whole dictionary.
    const QVariantMap colour = components({ 0.2, 0.4, 0.6 });
    // A "values" that is a mere text still counts as present, so the colour under "other" must not
    // be found.
    EXPECT_FALSE(Resolver::optionValuesColor({ { qs("values"), qs("none") }, { qs("other"), colour } }));
    expectColorNear(Resolver::optionValuesColor({ { qs("values"), QVariantMap { { qs("tint"), colour } } } }), 0.2, 0.4, 0.6);
    expectColorNear(Resolver::optionValuesColor({ { qs("other"), colour } }), 0.2, 0.4, 0.6);
}

TEST(WallpaperStoreUtilitiesTest, NamedColours)
{
    struct Case
    {
        const char *name;
        std::optional<QString> colorName;
        std::optional<QColor> fallback;
        std::optional<bool> dark;
        std::optional<QColor> expected;
    };
    const QColor darkGray = QColor::fromRgbF(0.165000007f, 0.150000006f, 0.150000006f);
    const QColor gray = QColor::fromRgbF(0.699999988f, 0.699999988f, 0.769999981f);
    // Hue 0.5 is 180 degrees, which at full saturation and value is red 0, green 1, blue 1. The
    // rows with this fallback expect exactly that.
    const QColor fallback = QColor::fromHsvF(0.5f, 1.0f, 1.0f); // cyan, given in another colour model
    // A name is trimmed, lower-cased and freed of its spelling variants before the lookup: hyphen
    // or underscore, gray or grey. For orange and the accent the dark flag picks between two
    // shades, while the greys are looked up without a flag here. An unknown or absent name leads
    // to the fallback, and an invalid QColor as fallback counts as none.
    const Case cases[] = {
        { "Dark-Gray", qs("Dark-Gray"), std::nullopt, std::nullopt, darkGray },
        { "dark_grey", qs("dark_grey"), std::nullopt, std::nullopt, darkGray },
        { "blanks and capitals", qs(" GREY\n"), std::nullopt, std::nullopt, gray },
        { "orange, dark", qs("orange"), std::nullopt, true, QColor::fromRgb(255, 159, 10) },
        { "orange, light", qs("Orange"), std::nullopt, false, QColor::fromRgb(255, 149, 0) },
        { "blue, dark", qs("blue"), std::nullopt, true, QColor::fromRgb(10, 132, 255) },
        { "the accent, dark", qs("accent"), std::nullopt, true, QColor::fromRgb(242, 166, 77) },
        { "the accent, light", qs("accent"), std::nullopt, false, QColor::fromRgb(173, 97, 27) },
        { "an unknown name gives the fallback in sRGB", qs("teal"), fallback, true, QColor::fromRgbF(0, 1, 1) },
        { "no name gives the fallback", std::nullopt, fallback, std::nullopt, QColor::fromRgbF(0, 1, 1) },
        { "an unknown name without fallback", qs("teal"), std::nullopt, true, std::nullopt },
        { "no name and no fallback", std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { "an invalid fallback", std::nullopt, QColor(), std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> color = Resolver::namedWallpaperColor(c.colorName, c.fallback, c.dark);
        if (!c.expected) {
            EXPECT_FALSE(color.has_value());
            continue;
        }
        // An ASSERT, since reading an empty optional below would be undefined. It leaves the whole
        // test, so later rows do not run after such a failure.
        ASSERT_TRUE(color.has_value());
        // The channel comparison alone would miss a fallback returned unconverted, because redF()
        // converts an HSV colour by itself. The spec shows whether the conversion was really made.
        EXPECT_EQ(color->spec(), QColor::Rgb);
        expectColorNear(color, c.expected->redF(), c.expected->greenF(), c.expected->blueF());
    }
}

TEST(WallpaperStoreUtilitiesTest, Fnv1aDigestsOfKnownTexts)
{
    // Cache file names are built from these digests, so a change in the hash would make thumbnails
    // rendered earlier impossible to find. The empty text goes through no round of the hash and
    // gives its starting value.
    EXPECT_EQ(Resolver::fnv1aHexDigest(QByteArray()), qs("cbf29ce484222325"));
    EXPECT_EQ(Resolver::fnv1aHexDigest("a"), qs("af63dc4c8601ec8c"));
    EXPECT_EQ(Resolver::fnv1aHexDigest("foobar"), qs("85944171f73967e8"));
    // Zero-padded to 16 digits.
    for (const char *text : { "", "a", "b", "foobar", "v7-1.000-0.500-0.000-orange-dark" })
        EXPECT_EQ(Resolver::fnv1aHexDigest(text).size(), 16) << text;
}

TEST(WallpaperStoreUtilitiesTest, FamilyThumbnailCandidates)
{
    struct Case
    {
        const char *name;
        QList<QUrl> candidates;
        QStringList expected;
    };
    // For Sequoia, Ventura and Sonoma the wanted variant comes first, then the neutral picture,
    // then the opposite variant. Without a preference the order is neutral, light, dark. Tahoe
    // puts the neutral picture first whatever is asked, so the flag merely swaps the last two, and
    // no preference gives the same list as light.
    const Case cases[] = {
        { "Sequoia, dark", Resolver::sequoiaThumbnailCandidates(true),
            { qs("thumbnail dark.heic"), qs("thumbnail.heic"), qs("thumbnail light.heic") } },
        { "Sequoia, no variant", Resolver::sequoiaThumbnailCandidates(std::nullopt),
            { qs("thumbnail.heic"), qs("thumbnail light.heic"), qs("thumbnail dark.heic") } },
        { "Ventura, light", Resolver::venturaThumbnailCandidates(false),
            { qs("Ventura Graphic Light.heic"), qs("Ventura Graphic.heic"), qs("Ventura Graphic Dark.heic") } },
        { "Sonoma, dark", Resolver::sonomaThumbnailCandidates(true),
            { qs("Sonoma Dark.heic"), qs("Sonoma.heic"), qs("Sonoma Light.heic") } },
        { "Tahoe, dark: neutral first", Resolver::tahoeThumbnailCandidates(true),
            { qs("thumbnail.heic"), qs("TahoeDark.heic"), qs("TahoeLight.heic") } },
        { "Tahoe, light", Resolver::tahoeThumbnailCandidates(false),
            { qs("thumbnail.heic"), qs("TahoeLight.heic"), qs("TahoeDark.heic") } },
        { "Tahoe, no variant", Resolver::tahoeThumbnailCandidates(std::nullopt),
            { qs("thumbnail.heic"), qs("TahoeLight.heic"), qs("TahoeDark.heic") } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileNames(c.candidates), c.expected) << c.name;
    // The table compares names alone, so this line pins a full path, and with it the folder, for
    // one family.
    EXPECT_EQ(Resolver::venturaThumbnailCandidates(std::nullopt).first().toLocalFile(),
        qs("/System/Library/Desktop Pictures/.thumbnails/Ventura Graphic.heic"));
}

TEST(WallpaperStoreUtilitiesTest, MacintoshWithoutColourHasNoTintedThumbnail)
{
    // Left at its defaults the metadata has neither a colour nor a scheme name to tint with.
    const Resolver::WallpaperOptionMetadata noColour;
    const QStringList expected = { qs("/System/Library/Wallpapers/.thumbnails/Macintosh.heic"),
        qs("/System/Library/ExtensionKit/Extensions/WallpaperMacintoshExtension.appex/Contents/Resources/IconGarden.png") };
    // Asking for the dark variant adds nothing here: without a colour the list is the same as
    // without metadata, the finished thumbnail first and the extension's icon after it.
    EXPECT_EQ(paths(Resolver::macintoshThumbnailCandidates(noColour, true)), expected);
    EXPECT_EQ(paths(Resolver::macintoshThumbnailCandidates(std::nullopt, std::nullopt)), expected);
}

// The thumbnail cache lives in the temporary folder: each test gets its own.
class TintedThumbnailTest : public ::testing::Test
{
protected:
    // Runs before each test body, so the resolver looks up its cache folder only after TMPDIR has
    // changed. The variable belongs to the whole process, so these tests must not share a process
    // with threads that use the temporary folder.
    void SetUp() override
    {
        m_savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    // GoogleTest calls this even after a failed ASSERT in the body, so the redirected folder does
    // not leak into later tests.
    void TearDown() override { qputenv("TMPDIR", m_savedTemp); }

    // Sets no scheme name, which is why the keys below carry "none" in that place. The colour
    // appears in them as 1.000-0.500-0.000.
    static Resolver::WallpaperOptionMetadata orange(std::optional<bool> prefersDark)
    {
        Resolver::WallpaperOptionMetadata metadata;
        metadata.representativeColor = QColor::fromRgbF(1.0f, 0.5f, 0.0f);
        metadata.prefersDarkVariant = prefersDark;
        return metadata;
    }

    static QUrl garden() { return QUrl::fromLocalFile(fixturePicture("garden.png")); }

    // Repeats the resolver's naming: "macintosh-", the 16 digits of the key's digest, ".png". The
    // key has to match to the last character, since one different digit gives an unrelated file
    // name.
    static QString cacheFile(const char *key)
    {
        return Resolver::thumbnailCacheFolder() + qs("/macintosh-") + Resolver::fnv1aHexDigest(key) + qs(".png");
    }

    // As a member it is built before SetUp and removed after TearDown, so the folder exists for as
    // long as TMPDIR points to it.
    TemporaryFolder m_temp;
    QByteArray m_savedTemp;
};

TEST_F(TintedThumbnailTest, RenderedOnceUnderItsKeyAndFoundAfterwards)
{
    EXPECT_EQ(Resolver::thumbnailCacheFolder(), m_temp.filePath(qs("Tovira.WallpaperThumbnailCache")));

    // No dark flag: the metadata's preference names the appearance.
    const std::optional<QUrl> dark = Resolver::tintedMacintoshThumbnail(garden(), orange(true), std::nullopt);
    // The key joins a fixed prefix, the three channels with three decimals, the scheme name or
    // "none", and the appearance. Each part that changes the picture has to be in it, or two
    // different pictures would share one file.
    const QString darkFile = cacheFile("v7-1.000-0.500-0.000-none-dark");
    ASSERT_EQ(dark, QUrl::fromLocalFile(darkFile));
    // Loads the pixels into memory now, because the file is overwritten further down while the
    // colour checks at the end still need the rendered picture.
    const QImage darkImage(darkFile);
    ASSERT_EQ(darkImage.size(), QSize(96, 64));
    // The new folder must lack these write bits, since the resolver refuses a cache folder that
    // has them and could not use its own one next time.
    EXPECT_EQ(QFileInfo(Resolver::thumbnailCacheFolder()).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    // A second call finds the file and does not render again.
    QFile marker(darkFile);
    // WriteOnly empties the file, so the text replaces the picture. A call that rendered again
    // would overwrite the text.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("already rendered");
    marker.close();
    // The equal URL proves little, as a fresh rendering would have the same name. The content read
    // below settles it.
    EXPECT_EQ(Resolver::tintedMacintoshThumbnail(garden(), orange(true), std::nullopt), dark);
    QFile again(darkFile);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("already rendered"));

    // The flag wins over the preference; another appearance is another key and another picture.
    const std::optional<QUrl> light = Resolver::tintedMacintoshThumbnail(garden(), orange(true), false);
    const QString lightFile = cacheFile("v7-1.000-0.500-0.000-none-light");
    ASSERT_EQ(light, QUrl::fromLocalFile(lightFile));
    // With neither flag nor preference the appearance part of the key is "auto", which keeps this
    // picture apart from the light one.
    const std::optional<QUrl> automatic = Resolver::tintedMacintoshThumbnail(garden(), orange(std::nullopt), std::nullopt);
    EXPECT_EQ(automatic, QUrl::fromLocalFile(cacheFile("v7-1.000-0.500-0.000-none-auto")));

    // Dark: a dim orange wash with a trace of the picture; light: the picture under an orange multiply.
    const QColor darkSky = darkImage.pixelColor(4, 4);
    EXPECT_LT(darkSky.valueF(), 0.25);
    EXPECT_GT(darkSky.redF(), darkSky.blueF());
    const QImage lightImage(lightFile);
    const QColor lightSky = lightImage.pixelColor(4, 4);
    // The picture is 64 rows high, so row 60 lies in the hills near the lower edge and row 4 in
    // the sky.
    const QColor lightHill = lightImage.pixelColor(4, 60);
    EXPECT_GT(lightSky.valueF(), 0.5);
    EXPECT_GT(lightSky.redF(), lightSky.blueF()); // the blue sky turned warm
    EXPECT_LT(lightHill.valueF(), lightSky.valueF()); // the hills stay darker than the sky
}

TEST_F(TintedThumbnailTest, TheSchemeNameDecidesTheTintAndTheKey)
{
    Resolver::WallpaperOptionMetadata metadata = orange(true);
    // The colour from orange() stays set, yet the key carries 0.165-0.150-0.150, the shade of the
    // named scheme, so the name outranks it. The name enters the key in lower case.
    metadata.colorSchemeID = qs("Dark-Gray");
    const std::optional<QUrl> url = Resolver::tintedMacintoshThumbnail(garden(), metadata, std::nullopt);
    ASSERT_EQ(url, QUrl::fromLocalFile(cacheFile("v7-0.165-0.150-0.150-dark-gray-dark")));
}

TEST_F(TintedThumbnailTest, NothingWithoutSourceTintOrMetadata)
{
    Resolver::WallpaperOptionMetadata noTint;
    noTint.prefersDarkVariant = true;
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(garden(), noTint, true));
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(garden(), std::nullopt, true));
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(m_temp.url(qs("missing.png")), orange(true), true));
    // The file exists and has a picture's extension, so the call gets as far as decoding and has
    // to fail there.
    const QString notAPicture = m_temp.touch(qs("not-a-picture.png"), "text");
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(QUrl::fromLocalFile(notAPicture), orange(true), true));
    // The failed calls must not leave even an empty folder behind, so the inputs have to be
    // checked before the cache folder is made.
    EXPECT_FALSE(QFileInfo::exists(Resolver::thumbnailCacheFolder()));
}

TEST_F(TintedThumbnailTest, ACacheFolderThatIsNotOursIsNotUsed)
{
    // Someone made the folder a link to elsewhere: nothing is written through it.
    const QString elsewhere = m_temp.makeFolder(qs("elsewhere"));
    // Without the link the next two checks would look at an ordinary missing folder, hence the
    // ASSERT.
    ASSERT_TRUE(QFile::link(elsewhere, Resolver::thumbnailCacheFolder()));
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(garden(), orange(true), true));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    // Removes the link and leaves its target alone. If it stayed, the permissions below would be
    // set on the target and the link would be tested a second time.
    QFile::remove(Resolver::thumbnailCacheFolder());

    // A folder others may write into is not trusted, not even for a picture already in it.
    QDir().mkpath(Resolver::thumbnailCacheFolder());
    // Set explicitly, because the umask usually takes the write bits for group and others away
    // from a newly made folder.
    QFile::setPermissions(Resolver::thumbnailCacheFolder(), QFileDevice::Permissions(0x7777));
    // This is the very name the call below would look up, so a mere existence check would return
    // the file. The folder's permissions are what must prevent it.
    const QString planted = cacheFile("v7-1.000-0.500-0.000-none-dark");
    m_temp.touch(QDir(m_temp.path()).relativeFilePath(planted), "planted");
    EXPECT_FALSE(Resolver::tintedMacintoshThumbnail(garden(), orange(true), true));
}

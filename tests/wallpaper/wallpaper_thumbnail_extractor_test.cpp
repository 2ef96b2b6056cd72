/*
 * Pins down how a wallpaper's representative frame, files and nature are chosen. Many tests are
 * tables whose rows carry a name that is printed on failure. Frame selection runs first on a fake
 * image source that holds just a count, a primary flag and metadata, then on HEIC and TIFF files
 * written to a temporary folder. The same helpers build the base64 property lists for both. Dates
 * are made in the system time zone, and the rows about the sun and daylight saving need that zone
 * to follow Berlin's clock.
 */
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include "kit/media/image_source_backend.h"
#include "kit/media/video_frame_reader.h"
#include "wallpaper/wallpaper_thumbnail_extractor_p.h"

#include "property_list_xml.h"
#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace WTE = WallpaperThumbnailExtractor;

namespace {

const QString desktopPrefix = QStringLiteral("apple_desktop");
const QString desktopNamespace = QStringLiteral("http://ns.apple.com/namespace/1.0/");

// An image source with a fixed count, primary flag and metadata, and no pixels.
class FakeImageSourceBackend final : public kit::ImageSourceBackend
{
public:
    FakeImageSourceBackend(int count, std::optional<bool> primary, QList<kit::ImageMetadataTag> tags)
        : m_count(count), m_primary(primary), m_tags(std::move(tags))
    {
    }

    int count() const override { return m_count; }
    // An unset primary flag leaves the property out, while false reports it as 0, so rows can test
    // both; either way the first frame must not count as primary.
    QVariantMap properties(int index) const override
    {
        if (index != 0 || !m_primary)
            return {};
        return { { kit::ImageSource::primaryImageProperty, *m_primary ? 1 : 0 } };
    }
    QList<kit::ImageMetadataTag> metadataTags() const override { return m_tags; }
    // Returns a null image: choosing a frame has to work from the count, properties and tags
    // without decoding pixels.
    QImage thumbnail(int, const kit::ThumbnailOptions &) const override { return {}; }

private:
    int m_count;
    std::optional<bool> m_primary;
    QList<kit::ImageMetadataTag> m_tags;
};

// Wraps the dictionary as an XML property list in base64 text, which the extractor has to undo
// before it can read the entries.
kit::ImageMetadataTag desktopTag(const QString &name, const QVariantMap &dictionary)
{
    return { desktopPrefix, name, QString::fromLatin1(xmlPropertyList(dictionary).toBase64()) };
}

// Builds one metadata entry: the frame index under "i" and one or two values. A null second key
// leaves the second value out, as the hour entries need.
QVariantMap entry(int index, const char *key1, QVariant value1, const char *key2 = nullptr, QVariant value2 = {})
{
    QVariantMap map { { QStringLiteral("i"), index }, { QString::fromLatin1(key1), value1 } };
    if (key2)
        map.insert(QString::fromLatin1(key2), value2);
    return map;
}

// "solar": frames 0 (night, north), 5 (high sun, south) and 9 (low sun, west-north-west).
kit::ImageMetadataTag solarTag(const QVariantList &extra = {})
{
    QVariantList entries = extra;
    // Angles are in degrees, "a" above the horizon and "z" clockwise from north, so -30 is a sun
    // well below the horizon.
    entries += QVariantList { entry(0, "a", -30.0, "z", 0.0), entry(5, "a", 60.0, "z", 180.0),
        entry(9, "a", 10.0, "z", 300.0) };
    return desktopTag(QStringLiteral("solar"), { { QStringLiteral("si"), entries } });
}

// "h24": frames 2 (08:00), 6 (14:00) and 11 (20:00).
kit::ImageMetadataTag hourTag()
{
    // Times are fractions of a day: 8.0 / 24 is about 0.333. The highest index is 11, so a source
    // needs at least 12 frames to hold them all.
    return desktopTag(QStringLiteral("h24"),
        { { QStringLiteral("ti"),
            QVariantList { entry(2, "t", 8.0 / 24), entry(6, "t", 14.0 / 24), entry(11, "t", 20.0 / 24) } } });
}

// Maps dark to frame 1 and light to frame 0; reading it takes neither a clock nor a location.
kit::ImageMetadataTag appearanceTag()
{
    return desktopTag(QStringLiteral("apr"), { { QStringLiteral("d"), 1 }, { QStringLiteral("l"), 0 } });
}

// The system zone matters because the clock rule counts the hours since local midnight. Noon on 29
// March 2026 gives frame 7 of 16 where the clocks go forward that morning; a zone without the
// change would give 12/24 of 16, frame 8.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
}

const GeoCoordinate berlin { 52.52, 13.405 };

} // namespace

// The token is searched for known markers without regard to case. Time markers are preferred:
// "style:dynamic#appearance:dark" holds one of each kind and gives time. An absent, an empty and
// an unfamiliar token alike give no driver.
TEST(WallpaperThumbnailExtractorTest, VariantTraitsReadTheLowerCasedToken)
{
    const struct
    {
        const char *name;
        std::optional<QString> token;
        std::optional<VariantDriver> expected;
    } cases[] = {
        { "absent", std::nullopt, std::nullopt },
        { "empty", QString(), std::nullopt },
        { "dynamic style", QStringLiteral("provider:x#style:dynamic"), VariantDriver::time },
        { "dynamic variant", QStringLiteral("variant:dynamic"), VariantDriver::time },
        { "solar metadata", QStringLiteral("apple_desktop:solar"), VariantDriver::time },
        { "hour metadata", QStringLiteral("APPLE_DESKTOP:H24"), VariantDriver::time },
        { "mixed-case light style", QStringLiteral("provider:x#Style:Light"), VariantDriver::appearance },
        { "dark style", QStringLiteral("style:dark"), VariantDriver::appearance },
        { "automatic style", QStringLiteral("style:automatic"), VariantDriver::appearance },
        { "light appearance", QStringLiteral("appearance:light"), VariantDriver::appearance },
        { "dark appearance", QStringLiteral("Appearance:Dark"), VariantDriver::appearance },
        { "time wins over appearance", QStringLiteral("style:dynamic#appearance:dark"), VariantDriver::time },
        { "nothing it knows", QStringLiteral("provider:com.example#style:tiled"), std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTE::variantTraits(c.token), c.expected) << c.name;
}

// The count decides first: one image is frame 0, and two are a pair in which dark takes frame 1,
// whatever metadata is there. With more, metadata is tried next. A time driver prefers the timed
// tags to the appearance one, an appearance driver the reverse, and no driver takes the tags in
// order. Solar entries need a location and are passed over without one. If no tag fits, a time
// driver falls to the clock and the other cases to the appearance fallback.
TEST(WallpaperThumbnailExtractorTest, ChoosesTheFrameOfAMultiFrameImage)
{
    // 18:00 is three quarters of the day, so where the clock decides, sixteen frames give 0.75 *
    // 16 = 12.
    const QDateTime evening = local(2026, 6, 15, 18, 0);
    const struct
    {
        const char *name;
        int count;
        // A primary first frame is passed over by the clock and by the appearance fallback: at
        // midnight sixteen frames give 1 instead of 0, while 18:00 stays at 12.
        std::optional<bool> primary;
        QList<kit::ImageMetadataTag> tags;
        // An unset flag counts as light for a pair and for appearance metadata. In the fallback,
        // dark without a driver takes the last frame, 15 of 16; with an appearance driver the flag
        // has no effect there.
        std::optional<bool> dark;
        std::optional<VariantDriver> driver;
        // The hour entry nearest on a circular day wins. At 13:00 the 14:00 entry is one hour away
        // and 08:00 five, giving frame 6; at 01:00 the 20:00 entry is five hours back and 08:00
        // seven ahead, giving frame 11.
        QDateTime date;
        std::optional<GeoCoordinate> location;
        // An index past the end is clamped: frame 9 of the solar entries becomes 3 in a source of
        // four.
        RepresentativeFrame expected;
        // Set for frames chosen by the sun, the hours or the clock; appearance choices and single
        // images have none.
        std::optional<QString> identity;
    } cases[] = {
        { "one image", 1, std::nullopt, {}, true, VariantDriver::time, evening, berlin,
            { 0, 1, false, FrameSelection::singleFrame }, std::nullopt },
        { "one image with metadata", 1, std::nullopt, { hourTag() }, std::nullopt, VariantDriver::time, evening,
            berlin, { 0, 1, false, FrameSelection::singleFrame }, std::nullopt },
        { "two images, dark", 2, true, {}, true, std::nullopt, evening, berlin,
            { 1, 2, false, FrameSelection::appearancePair }, std::nullopt },
        { "two images, light", 2, std::nullopt, {}, false, std::nullopt, evening, berlin,
            { 0, 2, false, FrameSelection::appearancePair }, std::nullopt },
        { "two images, undecided", 2, std::nullopt, { hourTag() }, std::nullopt, VariantDriver::time, evening,
            berlin, { 0, 2, false, FrameSelection::appearancePair }, std::nullopt },

        // The sun at 13:00 in Berlin in June stands high in the south; at 21:00 low in the north-west.
        { "sun by day", 16, std::nullopt, { appearanceTag(), solarTag(), hourTag() }, true, VariantDriver::time,
            local(2026, 6, 21, 13, 0), berlin, { 5, 16, false, FrameSelection::solarMetadata },
            QStringLiteral("frame:5/16") },
        { "sun at dusk", 16, std::nullopt, { solarTag() }, std::nullopt, VariantDriver::time,
            local(2026, 6, 21, 21, 0), berlin, { 9, 16, false, FrameSelection::solarMetadata },
            QStringLiteral("frame:9/16") },
        { "time driver without a location tries the hours", 16, std::nullopt,
            { appearanceTag(), solarTag(), hourTag() }, true, VariantDriver::time, local(2026, 6, 21, 13, 0),
            std::nullopt, { 6, 16, false, FrameSelection::hourMetadata }, QStringLiteral("frame:6/16") },
        { "hours wrap around midnight", 16, std::nullopt, { hourTag() }, std::nullopt, VariantDriver::time,
            local(2026, 6, 21, 1, 0), std::nullopt, { 11, 16, false, FrameSelection::hourMetadata },
            QStringLiteral("frame:11/16") },
        { "time driver without a location or hours tries the appearance", 16, std::nullopt,
            { solarTag(), appearanceTag() }, true, VariantDriver::time, evening, std::nullopt,
            { 1, 16, false, FrameSelection::appearanceMetadata }, std::nullopt },
        { "solar without a location falls to the time of day", 16, std::nullopt, { solarTag() }, std::nullopt,
            VariantDriver::time, evening, std::nullopt, { 12, 16, false, FrameSelection::timeOfDay },
            QStringLiteral("frame:12/16") },
        { "appearance driver tries the appearance first", 16, std::nullopt,
            { solarTag(), hourTag(), appearanceTag() }, false, VariantDriver::appearance, evening, berlin,
            { 0, 16, false, FrameSelection::appearanceMetadata }, std::nullopt },
        { "appearance driver, dark", 16, std::nullopt, { hourTag(), appearanceTag() }, true,
            VariantDriver::appearance, evening, berlin, { 1, 16, false, FrameSelection::appearanceMetadata },
            std::nullopt },
        { "appearance driver without appearance metadata uses the sun", 16, std::nullopt, { hourTag(), solarTag() },
            true, VariantDriver::appearance, local(2026, 6, 21, 13, 0), berlin,
            { 5, 16, false, FrameSelection::solarMetadata }, QStringLiteral("frame:5/16") },
        { "no driver takes the tags in order", 16, std::nullopt, { hourTag(), solarTag(), appearanceTag() },
            std::nullopt, std::nullopt, local(2026, 6, 21, 13, 0), berlin,
            { 6, 16, false, FrameSelection::hourMetadata }, QStringLiteral("frame:6/16") },
        { "appearance undecided is light", 16, std::nullopt, { appearanceTag() }, std::nullopt, std::nullopt,
            evening, berlin, { 0, 16, false, FrameSelection::appearanceMetadata }, std::nullopt },
        { "a frame beyond the count is the last", 4, std::nullopt, { solarTag() }, std::nullopt,
            VariantDriver::time, local(2026, 6, 21, 21, 0), berlin, { 3, 4, false, FrameSelection::solarMetadata },
            QStringLiteral("frame:3/4") },
        { "other prefixes and names are ignored", 16, std::nullopt,
            { { QStringLiteral("other"), QStringLiteral("h24"), hourTag().value }, desktopTag(QStringLiteral("x"), {}),
                { desktopPrefix, QStringLiteral("apr"), QStringLiteral("not base64!") },
                { desktopPrefix, QStringLiteral("apr"), QVariant() } },
            std::nullopt, VariantDriver::time, evening, berlin, { 12, 16, false, FrameSelection::timeOfDay },
            QStringLiteral("frame:12/16") },

        { "time of day at 18:00", 16, std::nullopt, {}, std::nullopt, VariantDriver::time, evening, berlin,
            { 12, 16, false, FrameSelection::timeOfDay }, QStringLiteral("frame:12/16") },
        { "time of day at 18:00, primary", 16, true, {}, std::nullopt, VariantDriver::time, evening, berlin,
            { 12, 16, true, FrameSelection::timeOfDay }, QStringLiteral("frame:12/16") },
        { "time of day at midnight", 16, false, {}, std::nullopt, VariantDriver::time, local(2026, 6, 15, 0, 0),
            berlin, { 0, 16, false, FrameSelection::timeOfDay }, QStringLiteral("frame:0/16") },
        { "time of day at midnight, primary", 16, true, {}, std::nullopt, VariantDriver::time,
            local(2026, 6, 15, 0, 0), berlin, { 1, 16, true, FrameSelection::timeOfDay },
            QStringLiteral("frame:1/16") },
        { "time of day in the last minute", 16, std::nullopt, {}, std::nullopt, VariantDriver::time,
            local(2026, 6, 15, 23, 59), berlin, { 15, 16, false, FrameSelection::timeOfDay },
            QStringLiteral("frame:15/16") },
        { "time of day in the last minute, primary", 16, true, {}, std::nullopt, VariantDriver::time,
            local(2026, 6, 15, 23, 59), berlin, { 15, 16, true, FrameSelection::timeOfDay },
            QStringLiteral("frame:15/16") },
        // The day the clocks go forward has 23 hours: noon is only 11 hours into it.
        { "noon of the spring daylight saving day", 16, std::nullopt, {}, std::nullopt, VariantDriver::time,
            local(2026, 3, 29, 12, 0), berlin, { 7, 16, false, FrameSelection::timeOfDay },
            QStringLiteral("frame:7/16") },
        { "noon of an ordinary day", 16, std::nullopt, {}, std::nullopt, VariantDriver::time,
            local(2026, 3, 28, 12, 0), berlin, { 8, 16, false, FrameSelection::timeOfDay },
            QStringLiteral("frame:8/16") },
        // The day the clocks go back has 25 hours: its last minute stays on the last frame.
        { "last minute of the autumn daylight saving day", 16, true, {}, std::nullopt, VariantDriver::time,
            local(2026, 10, 25, 23, 59), berlin, { 15, 16, true, FrameSelection::timeOfDay },
            QStringLiteral("frame:15/16") },

        { "appearance driver ignores the dark flag", 16, std::nullopt, {}, true, VariantDriver::appearance, evening,
            berlin, { 0, 16, false, FrameSelection::appearanceFallback }, std::nullopt },
        { "appearance driver, primary", 16, true, {}, true, VariantDriver::appearance, evening, berlin,
            { 1, 16, true, FrameSelection::appearanceFallback }, std::nullopt },
        { "no driver, dark: the last frame", 16, std::nullopt, {}, true, std::nullopt, evening, berlin,
            { 15, 16, false, FrameSelection::appearanceFallback }, std::nullopt },
        { "no driver, undecided", 16, true, {}, std::nullopt, std::nullopt, evening, berlin,
            { 1, 16, true, FrameSelection::appearanceFallback }, std::nullopt },
    };
    for (const auto &c : cases) {
        // The source takes ownership of the backend, and building both anew for each row keeps the
        // rows independent.
        const kit::ImageSource source(std::make_unique<FakeImageSourceBackend>(c.count, c.primary, c.tags));
        const std::optional<RepresentativeFrame> frame =
            WTE::representativeFrameIndex(source, c.dark, c.driver, c.date, c.location);
        // Guards the dereferences below; a failure here ends the test, so later rows do not run.
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->index, c.expected.index) << c.name;
        EXPECT_EQ(frame->count, c.expected.count) << c.name;
        EXPECT_EQ(frame->firstFrameIsPrimary, c.expected.firstFrameIsPrimary) << c.name;
        EXPECT_EQ(int(frame->selection), int(c.expected.selection)) << c.name;
        EXPECT_EQ(WTE::frameIdentity(*frame), c.identity) << c.name;
    }
}

TEST(WallpaperThumbnailExtractorTest, MetadataNumbersAreReadStrictly)
{
    const struct
    {
        const char *name;
        QVariant value;
        std::optional<double> expected;
    } cases[] = {
        { "real", 12.5, 12.5 },
        { "integer", qint64(-3), -3.0 },
        { "text", QStringLiteral("12.5"), 12.5 },
        { "signed text with exponent", QStringLiteral("-1.25e1"), -12.5 },
        { "text without digits before the point", QStringLiteral(".5"), 0.5 },
        { "leading blank", QStringLiteral(" 12.5"), std::nullopt },
        { "trailing blank", QStringLiteral("12.5 "), std::nullopt },
        { "unit after the number", QStringLiteral("12.5°"), std::nullopt },
        { "decimal comma", QStringLiteral("12,5"), std::nullopt },
        { "hexadecimal", QStringLiteral("0x1p3"), std::nullopt },
        { "infinity", QStringLiteral("inf"), std::nullopt },
        { "empty text", QString(), std::nullopt },
        { "Boolean", true, std::nullopt },
        { "absent", QVariant(), std::nullopt },
    };
    // Exact comparison works because values such as 12.5, -3 and 0.5 have exact binary forms.
    for (const auto &c : cases)
        EXPECT_EQ(WTE::metadataNumber(c.value), c.expected) << c.name;
}

// An entry with an unreadable number or index drops out and the others still compete. At 13:00 the
// June sun over Berlin is about 61 degrees high and almost due south, so the entry at 60 and 180
// wins with frame 7 when it can be read; otherwise the entry at 55 and 170 gives frame 5.
TEST(WallpaperThumbnailExtractorTest, UnreadableEntriesAreSkipped)
{
    const QDateTime day = local(2026, 6, 21, 13, 0);
    // The high-sun frame comes first with text numbers; spelled badly, the next best one wins.
    const struct
    {
        const char *name;
        QVariantMap highSun;
        int expected;
    } cases[] = {
        { "text numbers", entry(7, "a", QStringLiteral("60"), "z", QStringLiteral("180.0")), 7 },
        { "blank before the number", entry(7, "a", QStringLiteral(" 60"), "z", 180.0), 5 },
        { "unit after the number", entry(7, "a", 60.0, "z", QStringLiteral("180deg")), 5 },
        { "index that is text", entry(0, "a", 60.0, "z", 180.0), 5 },
    };
    for (const auto &c : cases) {
        QVariantMap highSun = c.highSun;
        // The entry helper takes an integer index, so the text one is put in here, replacing the
        // row's 0. The QByteArray makes this a comparison of contents; two plain character
        // pointers would be compared by address.
        if (QByteArray(c.name) == "index that is text")
            highSun[QStringLiteral("i")] = QStringLiteral("7");
        const QVariantMap solar { { QStringLiteral("si"),
            QVariantList { highSun, entry(0, "a", -30.0, "z", 0.0), entry(5, "a", 55.0, "z", 170.0) } } };
        EXPECT_EQ(WTE::solarFrameIndex(solar, 16, day, berlin), c.expected) << c.name;
    }
    // Without a list that holds at least one dictionary there is nothing to choose from, and the
    // result is empty rather than frame 0.
    const struct
    {
        const char *name;
        QVariantMap dictionary;
    } empty[] = {
        { "no entries", { { QStringLiteral("si"), QVariantList {} } } },
        { "entries that are no dictionaries", { { QStringLiteral("si"), QVariantList { 1, 2 } } } },
        { "no array", { { QStringLiteral("si"), QStringLiteral("x") } } },
    };
    for (const auto &c : empty)
        EXPECT_EQ(WTE::solarFrameIndex(c.dictionary, 16, day, berlin), std::nullopt) << c.name;
    // Here the list does hold a dictionary, but its height cannot be read; the answer is then
    // frame 0, unlike for the lists above.
    EXPECT_EQ(WTE::solarFrameIndex({ { QStringLiteral("si"), QVariantList { entry(3, "a", QStringLiteral("x"), "z", 1.0) } } },
                  16, day, berlin),
        0)
        << "no entry qualifies";
    // 13:00 is about 0.54 of the day, closer to 0.5 than to 0.75, so frame 4 would win if the
    // trailing blank were accepted.
    EXPECT_EQ(WTE::hourFrameIndex({ { QStringLiteral("ti"), QVariantList { entry(4, "t", QStringLiteral("0.5 ")),
                                                                entry(9, "t", QStringLiteral("0.75")) } } },
                  16, day),
        9);
}

// An identity needs both a timed selection and more than one frame: a clock choice from one image
// gives none, and neither does a single-frame selection with a count of 16.
TEST(WallpaperThumbnailExtractorTest, FrameIdentityNamesOnlyTimedFrames)
{
    EXPECT_EQ(WTE::frameIdentity({ 3, 16, false, FrameSelection::solarMetadata }), QStringLiteral("frame:3/16"));
    EXPECT_EQ(WTE::frameIdentity({ 0, 1, false, FrameSelection::timeOfDay }), std::nullopt);
    EXPECT_EQ(WTE::frameIdentity({ 1, 2, false, FrameSelection::appearancePair }), std::nullopt);
    EXPECT_EQ(WTE::frameIdentity({ 0, 16, false, FrameSelection::singleFrame }), std::nullopt);
}

// GoogleTest builds a new fixture object for each test, so each gets its own temporary folder; it
// is deleted with the fixture and no file carries over.
class WallpaperFilesTest : public ::testing::Test
{
protected:
    QString touch(const QString &relative, const QByteArray &bytes = "x")
    {
        return media_fixtures::writeFile(m_dir.filePath(relative), bytes);
    }

    QUrl url(const QString &relative) const { return QUrl::fromLocalFile(m_dir.filePath(relative)); }

    QTemporaryDir m_dir;
};

// Videos and images are ranked separately by extension, ignoring case, and subfolders are searched
// too, while hidden files and folders are passed over. Rank comes before path: "w/d.tiff" beats
// "w/c.TIF" although it sorts later. Equal ranks go by the whole path, not the file name, so
// "w/a/two.heic" beats "w/b/one.heic".
TEST_F(WallpaperFilesTest, AFolderScanPicksTheBestRankedFiles)
{
    const struct
    {
        const char *name;
        // A name ending in a slash stands for an empty folder, the rest for files with a byte of
        // content.
        QStringList files;
        std::optional<QString> video;
        std::optional<QString> image;
    } cases[] = {
        { "one of each kind", { "w/B.HEIC", "w/a.png", "w/c.mov" }, "w/c.mov", "w/B.HEIC" },
        { "in subfolders", { "w/x/a.png", "w/y/z/B.HEIC", "w/c.mov" }, "w/c.mov", "w/y/z/B.HEIC" },
        { "equal ranks by path", { "w/b/one.heic", "w/a/two.heic" }, std::nullopt, "w/a/two.heic" },
        { "jpg never beats heic", { "w/a/a.jpg", "w/z/z.heic" }, std::nullopt, "w/z/z.heic" },
        { "video ranks", { "w/a.hevc", "w/b.m4v", "w/c.mp4" }, "w/c.mp4", std::nullopt },
        { "image ranks", { "w/a.webp", "w/b.gif", "w/c.TIF", "w/d.tiff" }, std::nullopt, "w/d.tiff" },
        { "hidden files", { "w/.a.heic", "w/b.png", "w/.hidden/c.heic", "w/.d.mov" }, std::nullopt, "w/b.png" },
        { "other files", { "w/notes.txt", "w/a.heic.txt", "w/movie" }, std::nullopt, std::nullopt },
        { "empty folder", { "w/sub/" }, std::nullopt, std::nullopt },
    };
    for (const auto &c : cases) {
        // The rows share one folder name, so leftovers of the previous row would otherwise be
        // ranked along with the new files.
        QDir(m_dir.filePath(QStringLiteral("w"))).removeRecursively();
        for (const QString &file : c.files) {
            if (file.endsWith(QLatin1Char('/')))
                QDir().mkpath(m_dir.filePath(file));
            else
                touch(file);
        }
        const WallpaperAssetCandidates candidates = WTE::assetCandidates(url(QStringLiteral("w")));
        EXPECT_EQ(candidates.videoURL, c.video ? std::optional(url(*c.video)) : std::nullopt) << c.name;
        EXPECT_EQ(candidates.imageURL, c.image ? std::optional(url(*c.image)) : std::nullopt) << c.name;
    }
}

// None of these files is created: the URL is sorted by its extension alone, ignoring case. A name
// without an extension goes to the image side, so a caller cannot take an image URL as proof of a
// picture.
TEST_F(WallpaperFilesTest, AFileUrlIsTheVideoOrTheImageByItsExtension)
{
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(WTE::assetCandidates(url(QStringLiteral("x.MOV"))),
        (WallpaperAssetCandidates { url(QStringLiteral("x.MOV")), std::nullopt }));
    EXPECT_EQ(WTE::assetCandidates(url(QStringLiteral("x.jpg"))),
        (WallpaperAssetCandidates { std::nullopt, url(QStringLiteral("x.jpg")) }));
    EXPECT_EQ(WTE::assetCandidates(url(QStringLiteral("noextension"))),
        (WallpaperAssetCandidates { std::nullopt, url(QStringLiteral("noextension")) }));
    // The set holds lower-case extensions without the dot, so a file's extension must be lowered
    // before it is looked up here.
    EXPECT_EQ(WTE::videoExtensions(), (QSet<QString> { "mov", "mp4", "m4v", "hevc" }));
}

// A token naming "apple_desktop" metadata settles the answer even for a missing file, and a video
// extension or a folder holding a video means video. A single picture can become dynamic through
// its token alone, but "style:light" does that just in combination with an appearance provider.
// For images with several frames, the way the frame is selected decides: by time gives temporal,
// by appearance gives appearance.
TEST_F(WallpaperFilesTest, NatureOfEachKindOfWallpaper)
{
    const QDateTime evening = local(2026, 6, 15, 18, 0);
    ASSERT_TRUE(media_fixtures::picture(QSize(32, 16), Qt::red).save(m_dir.filePath(QStringLiteral("still.jpg"))));
    touch(QStringLiteral("folder/clip.mov"));
    touch(QStringLiteral("folder/still.png"));
    QList<QImage> pages;
    // Hues step by 22 and end at 330, within the 0 to 359 that fromHsv accepts.
    for (int i = 0; i < 16; ++i)
        pages.append(media_fixtures::picture(QSize(16, 8), QColor::fromHsv(i * 22, 200, 200)));
    ASSERT_FALSE(media_fixtures::writeFile(
        m_dir.filePath(QStringLiteral("pages.tiff")), media_fixtures::multiPageTiff(pages))
                     .isEmpty());

    // A build without libheif opens no HEIC file: its two images then say nothing.
    const bool heic = media_fixtures::canWriteHeif();
    const WallpaperNature twoImages =
        kit::ImageSource::supportsHeif() ? WallpaperNature::dynamicAppearance : WallpaperNature::staticImage;
    // Without an encoder the HEIC files are not written, and the loop below skips the rows that
    // need them.
    if (heic) {
        media_fixtures::HeifFile pair;
        pair.images = { media_fixtures::picture(QSize(16, 16), Qt::white), media_fixtures::picture(QSize(16, 16), Qt::black) };
        ASSERT_TRUE(media_fixtures::writeHeif(m_dir.filePath(QStringLiteral("pair.heic")), pair));
        media_fixtures::HeifFile frames;
        for (int i = 0; i < 4; ++i)
            frames.images.append(media_fixtures::picture(QSize(16, 16), QColor::fromHsv(i * 80, 200, 200)));
        // Indexes start at 0, so this makes the third image primary and not the first.
        frames.primary = 2;
        ASSERT_TRUE(media_fixtures::writeHeif(m_dir.filePath(QStringLiteral("frames.heic")), frames));
        // The same frames are written again with hour metadata added. The two files differ in
        // nothing else, so the "hours.heic" row shows that metadata alone makes a wallpaper
        // temporal, without a token.
        frames.xmp = media_fixtures::xmpPacket(desktopPrefix, desktopNamespace, { { "h24", hourTag().value.toString() } });
        ASSERT_TRUE(media_fixtures::writeHeif(m_dir.filePath(QStringLiteral("hours.heic")), frames));
    }

    const struct
    {
        const char *name;
        QString file;
        std::optional<QString> token;
        std::optional<bool> dark;
        WallpaperNature expected;
        // Rows that end before this member keep false and run whether or not HEIC files can be
        // written.
        bool needsHeic = false;
    } cases[] = {
        { "token naming sun metadata", "missing.jpg", "x#apple_desktop:solar", std::nullopt,
            WallpaperNature::dynamicTemporal },
        { "token naming hour metadata", "still.jpg", "x#Apple_Desktop:H24", std::nullopt,
            WallpaperNature::dynamicTemporal },
        { "missing video", "x.MOV", std::nullopt, std::nullopt, WallpaperNature::video },
        { "folder with a video", "folder", std::nullopt, std::nullopt, WallpaperNature::video },
        { "still picture", "still.jpg", std::nullopt, true, WallpaperNature::staticImage },
        { "missing picture", "missing.jpg", std::nullopt, std::nullopt, WallpaperNature::staticImage },
        { "still picture, dynamic style", "still.jpg", "style:dynamic", std::nullopt,
            WallpaperNature::dynamicTemporal },
        { "still picture, automatic style", "still.jpg", "Style:Automatic", std::nullopt,
            WallpaperNature::dynamicAppearance },
        { "still picture of an appearance provider", "still.jpg",
            "provider:com.apple.wallpaper.choice.sonoma#style:light", std::nullopt,
            WallpaperNature::dynamicAppearance },
        { "still picture, light style", "still.jpg", "style:light", std::nullopt,
            WallpaperNature::staticImage },
        { "multi-page TIFF, dynamic style", "pages.tiff", "style:dynamic", std::nullopt,
            WallpaperNature::dynamicTemporal },
        { "multi-page TIFF, dark, no token", "pages.tiff", std::nullopt, true,
            WallpaperNature::dynamicAppearance },
        { "two images", "pair.heic", std::nullopt, std::nullopt, twoImages, true },
        { "frames by time", "frames.heic", "style:dynamic", std::nullopt, WallpaperNature::dynamicTemporal,
            true },
        { "frames by appearance", "frames.heic", "style:light", true, WallpaperNature::dynamicAppearance,
            true },
        { "frames, dark, no token", "frames.heic", std::nullopt, true, WallpaperNature::dynamicAppearance,
            true },
        { "frames with hour metadata, no token", "hours.heic", std::nullopt, std::nullopt,
            WallpaperNature::dynamicTemporal, true },
    };
    for (const auto &c : cases) {
        // With an encoder but no HEIC reader, just the "two images" row still runs, because
        // twoImages already holds the answer for that build. The other HEIC rows expect results
        // that depend on opening the frames.
        if (c.needsHeic && (!heic || (!kit::ImageSource::supportsHeif() && QByteArray(c.name) != "two images")))
            continue;
        EXPECT_EQ(WTE::nature(url(c.file), c.token, c.dark, evening, berlin), c.expected) << c.name;
    }
}

// Follows a HEIC file from disk to thumbnail. 13:00 is nearest to the 14:00 entry of the hour
// metadata, so frame 6 is expected although the file also carries appearance metadata and its
// first frame is primary. Twelve images are just enough for the entry that names frame 11.
TEST_F(WallpaperFilesTest, AHeicFileGivesItsFrameAndThumbnail)
{
    if (!kit::ImageSource::supportsHeif() || !media_fixtures::canWriteHeif())
        GTEST_SKIP() << "built without libheif, or no HEVC encoder";
    media_fixtures::HeifFile heif;
    for (int i = 0; i < 12; ++i)
        heif.images.append(media_fixtures::picture(QSize(64, 32), QColor::fromHsv(i * 30, 255, 220)));
    heif.primary = 0;
    heif.xmp = media_fixtures::xmpPacket(desktopPrefix, desktopNamespace,
        { { "h24", hourTag().value.toString() }, { "apr", appearanceTag().value.toString() } });
    const QString file = m_dir.filePath(QStringLiteral("day.heic"));
    ASSERT_TRUE(media_fixtures::writeHeif(file, heif));

    const auto source = kit::ImageSource::open(file);
    ASSERT_TRUE(source);
    const auto frame = WTE::representativeFrameIndex(
        *source, std::nullopt, VariantDriver::time, local(2026, 6, 15, 13, 0), std::nullopt);
    EXPECT_EQ(frame, (RepresentativeFrame { 6, 12, true, FrameSelection::hourMetadata }));
    // A limit of 16 on the longer side scales 64 by 32 down to 16 by 8.
    const QImage thumbnail = WTE::thumbnail(*source, frame->index, { 16 });
    EXPECT_EQ(thumbnail.size(), QSize(16, 8));
    const QColor expected = QColor::fromHsv(6 * 30, 255, 220);
    const QColor centre = thumbnail.pixelColor(8, 6);
    // Encoding is lossy, so the differences of the three channels are summed and given some room.
    // Frame 6 is about (0, 220, 220); its neighbours, 30 degrees of hue away, differ by 110 in one
    // channel, so a limit of 90 still tells them apart.
    EXPECT_LT(qAbs(centre.red() - expected.red()) + qAbs(centre.green() - expected.green())
            + qAbs(centre.blue() - expected.blue()),
        90)
        << centre.name().toStdString();
}

// These pages carry neither metadata nor a primary flag, so a time driver is left with the clock.
// The product 13/24 * 16 is 8.67 and is rounded down, not to the nearest page.
TEST_F(WallpaperFilesTest, AMultiPageTiffGivesThePageOfTheTimeOfDay)
{
    QList<QImage> pages;
    for (int i = 0; i < 16; ++i)
        pages.append(media_fixtures::picture(QSize(16, 8), QColor::fromHsv(i * 22, 200, 200)));
    const QString file = media_fixtures::writeFile(
        m_dir.filePath(QStringLiteral("day.tif")), media_fixtures::multiPageTiff(pages));
    ASSERT_FALSE(file.isEmpty());
    const auto source = kit::ImageSource::open(file);
    ASSERT_TRUE(source);
    // 13:00 is 13/24 of the day: page 8 of 16.
    const auto frame = WTE::representativeFrameIndex(
        *source, std::nullopt, VariantDriver::time, local(2026, 6, 15, 13, 0), std::nullopt);
    EXPECT_EQ(frame, (RepresentativeFrame { 8, 16, false, FrameSelection::timeOfDay }));
    EXPECT_EQ(WTE::frameIdentity(*frame), QStringLiteral("frame:8/16"));
}

// The still comes from one second into the video when it is long enough, and from an earlier point
// when it is not. A missing file and a file that is no video both give a null image, so callers
// have to check for one.
TEST_F(WallpaperFilesTest, AVideoFrameIsTakenAtOneSecondOrEarlier)
{
    ASSERT_TRUE(media_fixtures::canMakeVideo());
    const QString longer = m_dir.filePath(QStringLiteral("long.mov"));
    // At ten frames per second, one second of red is followed by one of blue. The frame at 1.0
    // seconds is the first blue one, so a red result would mean that the still was taken too
    // early.
    ASSERT_TRUE(media_fixtures::makeVideo(longer,
        QStringLiteral("color=c=red:s=64x36:r=10:d=1[a];color=c=blue:s=64x36:r=10:d=1[b];[a][b]concat=n=2:v=1:a=0")));
    const QString shorter = m_dir.filePath(QStringLiteral("short.mp4"));
    // A clip of 0.3 seconds has no frame at one second, which forces the earlier choice.
    ASSERT_TRUE(media_fixtures::makeVideo(shorter, QStringLiteral("color=c=lime:s=64x36:r=10:d=0.3")));

    // Without a frame reader a null image is the expected result and the checks below cannot hold,
    // so the test ends here.
    if (!kit::VideoFrameReader::isAvailable()) {
        EXPECT_TRUE(WTE::videoFrame(QUrl::fromLocalFile(longer), 32).isNull()) << "a build without libav";
        return;
    }
    const QImage atOneSecond = WTE::videoFrame(QUrl::fromLocalFile(longer), 32);
    // The limit of 32 applies to the longer side: 64 by 36 becomes 32 by 18.
    EXPECT_EQ(atOneSecond.size(), QSize(32, 18));
    // Video coding shifts colours a little, so the check asks for a strong blue instead of exactly
    // 255.
    EXPECT_GT(atOneSecond.pixelColor(16, 9).blue(), 180);
    const QImage atStart = WTE::videoFrame(QUrl::fromLocalFile(shorter), 32);
    EXPECT_EQ(atStart.size(), QSize(32, 18));
    EXPECT_GT(atStart.pixelColor(16, 9).green(), 180);
    EXPECT_TRUE(WTE::videoFrame(url(QStringLiteral("missing.mov")), 32).isNull());
    EXPECT_TRUE(WTE::videoFrame(QUrl::fromLocalFile(touch(QStringLiteral("text.mov"), "not a video")), 32).isNull());
}

/*
 * Checks the record of what is playing: its raw playback states, its empty form, its equality, and
 * the text and progress worked out from it. The tabled tests build a snapshot per row, fill just
 * the fields that row needs and compare the results with the row. Times are asked for at one
 * constant date, so the wall clock plays no part. The last test leaves the snapshot aside and
 * looks up the two fixed texts it can show in each translated language.
 */
#include "providers/now_playing_snapshot.h"

#include "kit/localization.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kDate = QDateTime::fromString(QStringLiteral("2025-01-15T09:00:00.000Z"), Qt::ISODateWithMs);

TEST(NowPlayingSnapshotTest, PlaybackStatesHaveTheirRawValuesAndNoOtherIntegerIsOne)
{
    struct Case
    {
        qint64 raw;
        std::optional<NowPlayingPlaybackState> state;
    };
    // The value 1 << 32 has its low 32 bits clear, so code that narrowed to int before checking
    // would take it for 0, stopped. The check has to be made on the full 64-bit value. Of the
    // negative numbers tried, -1 is a real state and -2 is not.
    const Case cases[] = {
        { 0, NowPlayingPlaybackState::stopped },
        { 1, NowPlayingPlaybackState::playing },
        { 2, NowPlayingPlaybackState::paused },
        { 3, NowPlayingPlaybackState::interrupted },
        { -1, NowPlayingPlaybackState::unknown },
        { 4, std::nullopt },
        { -2, std::nullopt },
        { qint64(1) << 32, std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nowPlayingPlaybackState(c.raw), c.state) << c.raw;
        // Rows with nullopt have no state to convert back; for the others the enumerator's own
        // value must equal the raw number.
        if (c.state) {
            EXPECT_EQ(int(*c.state), c.raw);
        }
    }
}

TEST(NowPlayingSnapshotTest, EmptyHasNothing)
{
    const NowPlayingSnapshot empty = NowPlayingSnapshot::empty();
    EXPECT_EQ(empty.playbackState, NowPlayingPlaybackState::unknown);
    EXPECT_FALSE(empty.hasCurrentItem);
    EXPECT_TRUE(empty.appDisplayName.isEmpty() && empty.bundleIdentifier.isEmpty() && empty.title.isEmpty()
        && empty.artist.isEmpty() && empty.itemIdentifier.isEmpty());
    EXPECT_FALSE(empty.displayImage || empty.elapsedTime || empty.duration || empty.timestamp);
}

TEST(NowPlayingSnapshotTest, ImagesCompareByTokenAndRatioOnly)
{
    QImage red(4, 4, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    NowPlayingSnapshot a;
    a.displayImage = ComplicationInlineBitmapAsset { QStringLiteral("artwork:1:00"), red, 0.18 };
    NowPlayingSnapshot b = a;
    // Size and pixels both differ here while token and ratio stay, so equality must not look at
    // the image. New artwork therefore needs a new token, or a comparison will not notice it.
    b.displayImage->image = blue;
    EXPECT_EQ(a, b) << "a new image with the same token is no change";
    b.displayImage->cornerRadiusRatio = 0.2;
    EXPECT_NE(a, b);
    b = a;
    b.displayImage->token = QStringLiteral("artwork:1:01");
    EXPECT_NE(a, b);
    b = a;
    b.duration = 1.0;
    EXPECT_NE(a, b);
}

// Seconds are cut, not rounded, so 59.99 stays 0:59. Minutes run on past 59: 3725 = 62 * 60 + 5
// gives 62:05. NaN has no whole seconds and reads as 0:00.
TEST(NowPlayingSnapshotTest, PlaybackTimeIsMinutesAndSecondsOfTheWholeSeconds)
{
    EXPECT_EQ(NowPlayingSnapshot::formatPlaybackTime(0), QStringLiteral("0:00"));
    EXPECT_EQ(NowPlayingSnapshot::formatPlaybackTime(59.99), QStringLiteral("0:59"));
    EXPECT_EQ(NowPlayingSnapshot::formatPlaybackTime(200), QStringLiteral("3:20"));
    EXPECT_EQ(NowPlayingSnapshot::formatPlaybackTime(3725), QStringLiteral("62:05")) << "no hours";
    EXPECT_EQ(NowPlayingSnapshot::formatPlaybackTime(qQNaN()), QStringLiteral("0:00"));
}

TEST(NowPlayingSnapshotTest, ElapsedTextAndProgressAtADate)
{
    struct Case
    {
        const char *name;
        NowPlayingPlaybackState state;
        std::optional<double> elapsed;
        std::optional<double> duration;
        std::optional<double> stampSecondsBefore; // the time stamp, this long before the date
        std::optional<QString> text;
        std::optional<double> progress;
    };
    using S = NowPlayingPlaybackState;
    // A playing row adds the seconds since the time stamp: 10 + 5 = 15, and 15 / 200 = 0.075. The
    // sum is held between 0 and the duration, so 2 - 10 gives 0 and 195 + 30 gives 200. A duration
    // of 86400 is still shown as a time, while 90000 is a live stream whether or not a position is
    // known.
    const Case cases[] = {
        { "no duration", S::playing, 10, std::nullopt, 5, std::nullopt, std::nullopt },
        { "zero duration", S::playing, 10, 0, 5, std::nullopt, std::nullopt },
        { "a live stream", S::playing, 10, 90000, 5, QStringLiteral("LIVE"), 1.0 },
        { "a live stream without position", S::playing, std::nullopt, 90000, std::nullopt,
            QStringLiteral("LIVE"), 1.0 },
        { "exactly a day is no stream", S::paused, 0, 86400, std::nullopt, QStringLiteral("0:00/1440:00"),
            0.0 },
        { "no elapsed time", S::playing, std::nullopt, 200, 5, std::nullopt, std::nullopt },
        { "past the end", S::paused, 250, 200, std::nullopt, QStringLiteral("3:20/3:20"), 1.0 },
        { "playing moves on from the time stamp", S::playing, 10, 200, 5, QStringLiteral("0:15/3:20"),
            0.075 },
        { "paused stays", S::paused, 10, 200, 5, QStringLiteral("0:10/3:20"), 0.05 },
        { "stopped stays", S::stopped, 10, 200, 5, QStringLiteral("0:10/3:20"), 0.05 },
        { "playing without a time stamp stays", S::playing, 10, 200, std::nullopt,
            QStringLiteral("0:10/3:20"), 0.05 },
        { "a time stamp after the date", S::playing, 2, 200, -10, QStringLiteral("0:00/3:20"), 0.0 },
        { "moving past the end", S::playing, 195, 200, 30, QStringLiteral("3:20/3:20"), 1.0 },
    };
    for (const Case &c : cases) {
        NowPlayingSnapshot snapshot;
        snapshot.playbackState = c.state;
        snapshot.hasCurrentItem = true;
        snapshot.elapsedTime = c.elapsed;
        snapshot.duration = c.duration;
        // The sign is turned for addMSecs: 5 seconds before gives -5000, and -10 gives +10000, a
        // time stamp after the date.
        if (c.stampSecondsBefore)
            snapshot.timestamp = kDate.addMSecs(qint64(-*c.stampSecondsBefore * 1000));
        EXPECT_EQ(snapshot.elapsedText(kDate), c.text) << c.name;
        const std::optional<double> progress = snapshot.progress(kDate);
        // Has to stop the test on a mismatch, since the comparison below reads c.progress, which
        // is empty in some rows.
        ASSERT_EQ(progress.has_value(), c.progress.has_value()) << c.name;
        if (progress) {
            EXPECT_DOUBLE_EQ(*progress, *c.progress) << c.name;
        }
    }
}

TEST(NowPlayingSnapshotTest, DisplayLinesAndJoinedLine)
{
    struct Case
    {
        const char *name;
        bool hasItem;
        const char *title;
        const char *artist;
        const char *leading;
        const char *main;
        const char *joined;
    };
    // A lone artist moves to the main line, so that line is filled whenever either text is. The
    // separator joins the two parts just when both are there. Without an item, title and artist
    // are ignored even though the row sets them.
    const Case cases[] = {
        { "title and artist", true, "Song", "Band", "Band", "Song", "Band · Song" },
        { "only a title", true, "Song", "", "", "Song", "Song" },
        { "only an artist", true, "", "Band", "", "Band", "Band" },
        { "neither", true, "", "", "", "", "" },
        { "no item", false, "Song", "Band", "", "Not Playing", "Not Playing" },
    };
    for (const Case &c : cases) {
        NowPlayingSnapshot snapshot;
        snapshot.hasCurrentItem = c.hasItem;
        snapshot.title = QString::fromUtf8(c.title);
        snapshot.artist = QString::fromUtf8(c.artist);
        const NowPlayingSnapshot::Lines lines = snapshot.displayLines();
        EXPECT_EQ(lines.leading, QString::fromUtf8(c.leading)) << c.name;
        EXPECT_EQ(lines.main, QString::fromUtf8(c.main)) << c.name;
        EXPECT_EQ(snapshot.joinedLine(), QString::fromUtf8(c.joined)) << c.name;
    }
}

TEST(NowPlayingSnapshotTest, NotPlayingAndLiveAreTranslatedInEveryLanguage)
{
    for (const char *language : { "fr", "de", "es", "pt", "pt_BR", "ja", "ko" }) {
        const QString code = QString::fromLatin1(language);
        EXPECT_NE(kit::tr("Not Playing", code), QStringLiteral("Not Playing")) << language;
        // LIVE only has to be non-empty, so a language may keep the English word, while Not
        // Playing must differ from it.
        EXPECT_FALSE(kit::tr("LIVE", code).isEmpty()) << language;
    }
    EXPECT_EQ(kit::tr("Not Playing", QStringLiteral("fr")), QStringLiteral("Aucune lecture"));
    EXPECT_EQ(kit::tr("LIVE", QStringLiteral("pt_BR")), QStringLiteral("AO VIVO"));
    EXPECT_EQ(kit::tr("LIVE", QStringLiteral("ja")), QStringLiteral("ライブ"));
}

} // namespace

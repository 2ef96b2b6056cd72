/*
 * Drives the bridge's parsing and state rules directly, without starting observation or a child
 * process. Input enters by three routes: raw bytes that are cut into lines, single JSON records,
 * and the text answer of the player script. Each route ends in the same public fields, and a
 * counter tells how many change notifications were posted on the way. Rules with many variants are
 * tables of cases, run on a fresh bridge per case so that no state leaks from one to the next.
 * Tests that use the shared bridge depend on the order of their steps, as each record is compared
 * with what the previous ones stored.
 */
#include "providers/now_playing_media_remote_bridge.h"

#include "kit/test_clock.h"
#include "now_playing_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The adapter path leads nowhere and the script answers with an empty string, so the bridge has no
// outside source of data and holds only what a test feeds it.
NowPlayingMediaRemoteBridge::Environment quietEnvironment()
{
    return { QStringLiteral("/nonexistent/tovira-media-adapter"), [] { return QString(); } };
}

// Both times have milliseconds because a time stamp without fractional seconds is not accepted.
// The second is 60.25 s after the first, so a test can tell which one was stored.
const QDateTime kT1 = QDateTime::fromString(QStringLiteral("2025-01-15T09:00:00.250Z"), Qt::ISODateWithMs);
const QDateTime kT2 = QDateTime::fromString(QStringLiteral("2025-01-15T09:01:00.500Z"), Qt::ISODateWithMs);

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The counter is attached to the bridge, so it has to come after it and go before it.
class BridgeTest : public ::testing::Test
{
protected:
    DesktopEntriesFixture entries;
    kit::TestClock clock;
    NowPlayingMediaRemoteBridge bridge { quietEnvironment() };
    DidChangeCounter changes { bridge };
};

TEST_F(BridgeTest, StartsUnknownAndEmpty)
{
    // -1 is an unknown state, before any answer. It differs from 0, which a record without an item
    // and without playback gives.
    EXPECT_EQ(bridge.playbackState(), -1);
    EXPECT_FALSE(bridge.hasCurrentItem());
    // The text fields hold no value at all here. Once a record has been applied, a missing text is
    // an empty string instead.
    EXPECT_FALSE(bridge.appDisplayName());
    EXPECT_FALSE(bridge.bundleIdentifier());
    EXPECT_FALSE(bridge.title());
    EXPECT_FALSE(bridge.artist());
    EXPECT_FALSE(bridge.itemIdentifier());
    EXPECT_FALSE(bridge.artworkData());
    // Times have no optional; -1 stands for unknown in both.
    EXPECT_EQ(bridge.elapsedTime(), -1.0);
    EXPECT_EQ(bridge.duration(), -1.0);
    EXPECT_FALSE(bridge.timestamp());
    EXPECT_FALSE(bridge.isObserving());
}

TEST_F(BridgeTest, StreamDataIsSplitIntoLinesAndOnlyObjectsApply)
{
    // One complete line and the first bytes of a second. Only the complete one is applied, hence a
    // single change.
    bridge.processAdapterData(R"({"title":"A","playing":true})"
                              "\n"
                              R"({"tit)");
    EXPECT_EQ(bridge.title(), QStringLiteral("A"));
    EXPECT_EQ(changes.take(), 1);

    // The partial line completes; empty lines, arrays, strings and invalid JSON are skipped.
    bridge.processAdapterData("le\":\"B\"}\n\n[1,2]\nnot json\n\"text\"\n{\"title\":\"C\"}\n");
    EXPECT_EQ(bridge.title(), QStringLiteral("C"));
    EXPECT_EQ(changes.take(), 2);

    // Bytes after the last line feed wait for it.
    bridge.processAdapterData(R"({"title":"D"})");
    EXPECT_EQ(bridge.title(), QStringLiteral("C"));
    bridge.processAdapterData("\n");
    EXPECT_EQ(bridge.title(), QStringLiteral("D"));
    EXPECT_EQ(changes.take(), 1);
}

TEST_F(BridgeTest, FieldsComeFromAnObjectPayloadOfADataRecordOnly)
{
    // The payload is used only if the type is "data" and the payload is an object. If either
    // condition fails, the fields are read from the outer record, so a malformed payload does not
    // lose the title beside it.
    struct Case
    {
        const char *name;
        const char *record;
        const char *title;
    };
    const Case cases[] = {
        { "data with an object payload", R"({"type":"data","payload":{"title":"Inner"},"title":"Outer"})",
            "Inner" },
        { "data with a text payload", R"({"type":"data","payload":"x","title":"Outer"})", "Outer" },
        { "another type", R"({"type":"other","payload":{"title":"Inner"},"title":"Outer"})", "Outer" },
        { "no type", R"({"payload":{"title":"Inner"},"title":"Outer"})", "Outer" },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        fresh.applyAdapterJSON(json(c.record));
        EXPECT_EQ(fresh.title(), QString::fromUtf8(c.title)) << c.name;
    }
}

// Each record meets a fresh bridge, so an expected -1 or missing value means that the field was
// rejected, not that an older value was kept.
TEST_F(BridgeTest, FieldTypesAreReadAsTheProtocolSays)
{
    // JSON text has no notation for these two values, so their case builds the object in code
    // instead of parsing it.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected state is 2 for an item that is not playing and 1 for one that is. The record
    // with a boolean title also has an artist, which keeps it an item although its title is empty.
    // The time stamp cases all include an elapsed time, because a new item without a position
    // stores no time stamp and the case would then prove nothing.
    struct Case
    {
        const char *name;
        QJsonObject record;
        QString title;
        qint64 state;
        double elapsed;
        double duration;
        std::optional<QDateTime> timestamp;
        std::optional<QByteArray> artwork;
    };
    // Gives 2025-01-15T09:00:00.250Z. The case with an offset, 10:00:00.250+01:00, is the same
    // instant and so equals it.
    const QString t1 = kT1.toUTC().toString(Qt::ISODateWithMs);
    const Case cases[] = {
        { "a number title is its text", json(R"({"title":42})"), "42", 2, -1, -1, {}, {} },
        { "a fractional number title", json(R"({"title":1.5})"), "1.5", 2, -1, -1, {}, {} },
        { "a boolean title is empty", json(R"({"title":true,"artist":"x"})"), "", 2, -1, -1, {}, {} },
        { "a title is trimmed", json(R"({"title":"  padded \n"})"), "padded", 2, -1, -1, {}, {} },
        { "playing as a number", json(R"({"title":"a","playing":1})"), "a", 1, -1, -1, {}, {} },
        { "zero is not playing", json(R"({"title":"a","playing":0})"), "a", 2, -1, -1, {}, {} },
        { "a text is no truth value", json(R"({"title":"a","playing":"true"})"), "a", 2, -1, -1, {}, {} },
        { "times as text are unknown", json(R"({"title":"a","elapsedTime":"12","duration":"90"})"), "a", 2,
            -1, -1, {}, {} },
        { "numbers are times", json(R"({"title":"a","elapsedTime":12.5,"duration":90})"), "a", 2, 12.5, 90,
            {}, {} },
        { "infinite and NaN times are unknown",
            QJsonObject { { "title", "a" }, { "elapsedTime", inf }, { "duration", nan } }, "a", 2, -1, -1, {},
            {} },
        { "a time stamp with fractional seconds",
            QJsonObject { { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", t1 } }, "a", 2, 1, -1, kT1,
            {} },
        { "a time stamp with an offset",
            QJsonObject {
                { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", "2025-01-15T10:00:00.250+01:00" } },
            "a", 2, 1, -1, kT1, {} },
        { "a time stamp without fractional seconds",
            QJsonObject { { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", "2025-01-15T09:00:00Z" } },
            "a", 2, 1, -1, {}, {} },
        { "a time stamp without a zone",
            QJsonObject {
                { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", "2025-01-15T09:00:00.250" } },
            "a", 2, 1, -1, {}, {} },
        { "an impossible date",
            QJsonObject {
                { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", "2025-13-45T09:00:00.250Z" } },
            "a", 2, 1, -1, {}, {} },
        { "a number time stamp", QJsonObject { { "title", "a" }, { "elapsedTime", 1 }, { "timestamp", 1e9 } },
            "a", 2, 1, -1, {}, {} },
        { "artwork in base64", json(R"({"title":"a","artworkData":"AAEC/w=="})"), "a", 2, -1, -1, {},
            QByteArray("\x00\x01\x02\xff", 4) },
        { "undecodable artwork", json(R"({"title":"a","artworkData":"!!not base64!!"})"), "a", 2, -1, -1, {},
            {} },
        { "empty artwork", json(R"({"title":"a","artworkData":""})"), "a", 2, -1, -1, {}, {} },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        fresh.applyAdapterJSON(c.record);
        EXPECT_EQ(fresh.title(), c.title) << c.name;
        EXPECT_EQ(fresh.playbackState(), c.state) << c.name;
        EXPECT_EQ(fresh.elapsedTime(), c.elapsed) << c.name;
        EXPECT_EQ(fresh.duration(), c.duration) << c.name;
        // A rejected time stamp leaves no value and does not affect the elapsed time, which is
        // still 1 in those cases.
        EXPECT_EQ(fresh.timestamp(), c.timestamp) << c.name;
        // Undecodable and empty artwork both read as no artwork, not as an empty byte array. The
        // valid case gives its length of 4 explicitly, because its first byte is zero and would
        // end a C string.
        EXPECT_EQ(fresh.artworkData(), c.artwork) << c.name;
    }
}

// Position, duration and time stamp are dropped together when the application or its parent is a
// browser. The parent counts even if the bundle identifier itself is unknown, and the comparison
// is case-sensitive.
TEST_F(BridgeTest, BrowserMediaCarriesNoTiming)
{
    struct Case
    {
        const char *name;
        // A fragment of JSON members without braces, which the loop puts at the start of the
        // record.
        const char *identity;
        bool browser;
    };
    const Case cases[] = {
        { "browser bundle", R"("bundleIdentifier":"com.google.Chrome")", true },
        { "browser parent",
            R"("bundleIdentifier":"com.example.web","parentApplicationBundleIdentifier":"com.apple.Safari")",
            true },
        { "another case is another identifier", R"("bundleIdentifier":"com.google.chrome")", false },
        { "a player", R"("bundleIdentifier":"vlc")", false },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        // The literal begins with a comma to continue the object after the fragment. All records
        // thus carry the same timing and differ only in who plays.
        const QByteArray record = QByteArray("{") + c.identity
            + R"(,"title":"a","playing":true,"elapsedTime":10,"duration":100,"timestamp":"2025-01-15T09:00:00.250Z"})";
        fresh.applyAdapterJSON(QJsonDocument::fromJson(record).object());
        EXPECT_EQ(fresh.elapsedTime(), c.browser ? -1.0 : 10.0) << c.name;
        EXPECT_EQ(fresh.duration(), c.browser ? -1.0 : 100.0) << c.name;
        EXPECT_EQ(fresh.timestamp().has_value(), !c.browser) << c.name;
    }
    // Without an identifier there is nothing to match, so media of unknown origin keeps its
    // timing.
    EXPECT_FALSE(NowPlayingMediaRemoteBridge::isBrowserBundleIdentifier(QString()));
    EXPECT_TRUE(
        NowPlayingMediaRemoteBridge::isBrowserBundleIdentifier(QStringLiteral("com.apple.WebKit.GPU")));
}

TEST_F(BridgeTest, StateItemAndApplicationName)
{
    // Gives the bundle identifier a display name. The case "nowhere" has no such entry, so no name
    // is found and the identifier alone does not make an item.
    entries.write(QStringLiteral("tovira-test-player"), "[Desktop Entry]\nName=Test Player\n");
    // State and item are separate: playing gives 1 even without an item, not playing gives 2 with
    // an item and 0 without one. Title, artist or a resolved application name is enough for an
    // item. The item identifier stays empty when there is no item, even though the record names a
    // bundle.
    struct Case
    {
        const char *name;
        const char *record;
        qint64 state;
        bool hasItem;
        const char *appName;
        const char *itemIdentifier;
    };
    const Case cases[] = {
        { "playing", R"({"title":"Song","playing":true})", 1, true, "", "Song" },
        { "paused with an item", R"({"artist":"Band"})", 2, true, "", "Band" },
        { "an application name alone is an item", R"({"bundleIdentifier":"tovira-test-player"})", 2, true,
            "Test Player", "tovira-test-player" },
        { "an unknown application is no item", R"({"bundleIdentifier":"nowhere"})", 0, false, "", "" },
        { "nothing", R"({})", 0, false, "", "" },
        { "playing without an item", R"({"playing":true})", 1, false, "", "" },
        { "identity from the track id",
            R"({"bundleIdentifier":"tovira-test-player","title":"Song","uniqueIdentifier":"/t/1","playing":true})",
            1, true, "Test Player", "tovira-test-player|unique:/t/1" },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        fresh.applyAdapterJSON(json(c.record));
        EXPECT_EQ(fresh.playbackState(), c.state) << c.name;
        EXPECT_EQ(fresh.hasCurrentItem(), c.hasItem) << c.name;
        // The comparison with an empty string needs a value to be present, so it also checks that
        // a record without a known application sets an empty name.
        EXPECT_EQ(fresh.appDisplayName(), QString::fromUtf8(c.appName)) << c.name;
        EXPECT_EQ(fresh.itemIdentifier(), QString::fromUtf8(c.itemIdentifier)) << c.name;
    }
}

// Such a record is dropped as a whole: its time stamp, queue index and identifier are not stored
// either. Players may resend the same state, and each resend would otherwise notify.
TEST_F(BridgeTest, RecordsDifferingOnlyInTimeStampQueueIndexOrIdentifierChangeNothing)
{
    bridge.applyAdapterJSON(json(R"({"title":"Song","artist":"Band","uniqueIdentifier":"1","playing":true,
        "elapsedTime":10,"duration":100,"timestamp":"2025-01-15T09:00:00.250Z","queueIndex":1})"));
    EXPECT_EQ(changes.take(), 1);

    // The visible fields equal those of the first record; the identifier, time stamp and queue
    // index are new.
    bridge.applyAdapterJSON(json(R"({"title":"Song","artist":"Band","uniqueIdentifier":"2","playing":true,
        "elapsedTime":10,"duration":100,"timestamp":"2025-01-15T09:01:00.500Z","queueIndex":2})"));

    EXPECT_EQ(changes.take(), 0);
    // Still the first time stamp, which shows that nothing of the second record was taken over.
    EXPECT_EQ(bridge.timestamp(), kT1);
    EXPECT_EQ(bridge.itemIdentifier(), QStringLiteral("Song|Band"));
    // The stored queue index is still 1: moving to 2 now is a track change.
    bridge.applyAdapterJSON(
        json(R"({"title":"Song","artist":"Band","playing":true,"elapsedTime":3,"queueIndex":2})"));
    EXPECT_EQ(changes.take(), 1);
    // A track change clears the old timing first. This record has no duration, so the 100 s of the
    // previous track must not survive.
    EXPECT_EQ(bridge.duration(), -1.0);
}

// The stored state before each timing case: an item "Song" playing at 100 s of 200 s since T1, with
// artwork and queue index 1.
const char *const kStored = R"({"bundleIdentifier":"p","title":"Song","artist":"Band","uniqueIdentifier":"1",
    "playing":true,"elapsedTime":100,"duration":200,"timestamp":"2025-01-15T09:00:00.250Z","queueIndex":1,
    "artworkData":"AAEC"})";

// Every case applies one record on top of the stored one. On the same item, missing timing fields
// keep their old values: 120 s without a duration still gives 200. On a track change, timing and
// artwork are cleared before the record's own values are stored.
TEST_F(BridgeTest, TrackChangesAndTiming)
{
    // The test clock is not advanced here, so the time stamp the bridge takes from it can be
    // compared exactly.
    const QDateTime now = kit::TestClock::defaultStart();
    struct Case
    {
        const char *name;
        const char *record;
        double elapsed;
        double duration;
        std::optional<QDateTime> timestamp;
        bool keepsArtwork;
    };
    // Three cases have a position equal to the duration, 200 of 200. Playing on a new track, it is
    // taken as a leftover of the old one and becomes 0 as of now. On the same item the stored 100
    // s with its time stamp stays. Paused on a new track, nothing is stored and the timing remains
    // cleared. The queue index also counts as a track change, but only if the record has one: most
    // cases omit it and do not differ from the stored 1.
    const Case cases[] = {
        { "same item, new position", R"({"bundleIdentifier":"p","title":"Song","artist":"Band",
            "uniqueIdentifier":"1","playing":true,"elapsedTime":120,"timestamp":"2025-01-15T09:01:00.500Z"})",
            120, 200, kT2, true },
        { "a new identifier under the same title is no track change", R"({"bundleIdentifier":"p",
            "title":"Song","artist":"Band","uniqueIdentifier":"9","playing":true,"elapsedTime":5})",
            5, 200, kT1, true },
        { "the queue moved under the same title and identifier", R"({"bundleIdentifier":"p","title":"Song",
            "artist":"Band","uniqueIdentifier":"1","playing":true,"elapsedTime":5,"queueIndex":2})",
            5, -1, {}, false },
        { "a new title", R"({"bundleIdentifier":"p","title":"Next","artist":"Band","uniqueIdentifier":"2",
            "playing":true,"elapsedTime":5,"duration":180,"timestamp":"2025-01-15T09:01:00.500Z"})",
            5, 180, kT2, false },
        { "at the end after a track change starts at zero now", R"({"bundleIdentifier":"p","title":"Next",
            "uniqueIdentifier":"2","playing":true,"elapsedTime":200,"duration":200})",
            0, 200, now, false },
        { "at the end with a stored position keeps it", R"({"bundleIdentifier":"p","title":"Song",
            "artist":"Band","uniqueIdentifier":"1","playing":true,"elapsedTime":200,"duration":200,
            "timestamp":"2025-01-15T09:01:00.500Z"})",
            100, 200, kT1, true },
        { "paused at the end of a new track keeps the cleared timing", R"({"bundleIdentifier":"p",
            "title":"Next","uniqueIdentifier":"2","elapsedTime":200,"duration":200})",
            -1, -1, {}, false },
        { "no position on a new track stores no duration or time stamp", R"({"bundleIdentifier":"p",
            "title":"Next","uniqueIdentifier":"2","playing":true,"duration":300,
            "timestamp":"2025-01-15T09:01:00.500Z"})",
            -1, -1, {}, false },
        { "no position on the same item stores duration and time stamp", R"({"bundleIdentifier":"p",
            "title":"Song","artist":"Band","uniqueIdentifier":"1","duration":300,
            "timestamp":"2025-01-15T09:01:00.500Z"})",
            100, 300, kT2, true },
        { "a record without a time stamp keeps the stored one", R"({"bundleIdentifier":"p","title":"Song",
            "artist":"Band","uniqueIdentifier":"1","playing":true,"elapsedTime":20})",
            20, 200, kT1, true },
        { "no item clears everything", R"({"playing":false})", -1, -1, {}, false },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        DidChangeCounter posted(fresh);
        // Puts a position, a duration, a time stamp and artwork in place, so that the second
        // record has something to keep or to clear.
        fresh.applyAdapterJSON(json(kStored));
        fresh.applyAdapterJSON(json(c.record));
        // One notification for each of the two records, however many fields change. This holds
        // even where the timing ends up as it was stored.
        EXPECT_EQ(posted.count(), 2) << c.name;
        EXPECT_EQ(fresh.elapsedTime(), c.elapsed) << c.name;
        EXPECT_EQ(fresh.duration(), c.duration) << c.name;
        EXPECT_EQ(fresh.timestamp(), c.timestamp) << c.name;
        EXPECT_EQ(fresh.artworkData().has_value(), c.keepsArtwork) << c.name;
    }
}

// Adapters may send a record without artwork for the same item, so its absence is not a removal.
TEST_F(BridgeTest, ArtworkIsComparedAndStoredOnlyWhenTheRecordHasSome)
{
    bridge.applyAdapterJSON(json(R"({"title":"Song","artworkData":"AAEC"})"));
    EXPECT_EQ(changes.take(), 1);
    bridge.applyAdapterJSON(json(R"({"title":"Song"})"));
    EXPECT_EQ(changes.take(), 0);
    // Equal to the bytes kept from the first record, so nothing changes. Had the record in between
    // cleared them, this would count as a change.
    bridge.applyAdapterJSON(json(R"({"title":"Song","artworkData":"AAEC"})"));
    EXPECT_EQ(changes.take(), 0);
    bridge.applyAdapterJSON(json(R"({"title":"Song","artworkData":"AQID"})"));
    EXPECT_EQ(changes.take(), 1);
    // The three bytes contain no zero, so the C string gives the full length here.
    EXPECT_EQ(bridge.artworkData(), QByteArray("\x01\x02\x03"));
}

// The stable form needs the bundle and the unique identifier together, or a content identifier or
// chapter. Without any of these parts, title and artist serve as the fallback, after the bundle if
// there is one. Parts are trimmed and joined with a bar, and blank ones leave no empty place
// between bars.
TEST(NowPlayingItemIdentityTest, ResolvedItemIdentifier)
{
    struct Case
    {
        const char *name;
        // An empty string stands for a part the player did not give.
        const char *bundle, *title, *artist, *unique, *content;
        // Written without decimals when it is whole: 3.0 becomes "chapter:3".
        std::optional<double> chapter;
        const char *expected;
    };
    const Case cases[] = {
        { "bundle and unique", "com.apple.Music", "Song", "Band", "42", "", {}, "com.apple.Music|unique:42" },
        { "bundle alone falls back to title and artist", "com.apple.Music", "Song", "Band", "", "", {},
            "com.apple.Music|Song|Band" },
        { "unique alone falls back", "", "Song", "Band", "42", "", {}, "Song|Band" },
        { "a chapter alone is its part", "", "Song", "Band", "", "", 3.0, "chapter:3" },
        { "content and chapter", "", "Song", "", "", "c", 3.0, "content:c|chapter:3" },
        { "every part", "b", "t", "a", "u", "c", 7.0, "b|unique:u|content:c|chapter:7" },
        { "parts are trimmed", "  b  ", "t", "", " u\n", "", {}, "b|unique:u" },
        { "blank parts are left out", "", "  ", "Band", " ", "", {}, "Band" },
        { "nothing", "", "", "", "", "", {}, "" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NowPlayingMediaRemoteBridge::resolvedItemIdentifier(QString::fromUtf8(c.bundle),
                      QString::fromUtf8(c.title), QString::fromUtf8(c.artist), QString::fromUtf8(c.unique),
                      QString::fromUtf8(c.content), c.chapter),
            QString::fromUtf8(c.expected))
            << c.name;
    }
    // A missing text becomes an empty string, so callers need not tell the two apart. Only the
    // ends are trimmed; the blank inside "a b" stays.
    EXPECT_EQ(NowPlayingMediaRemoteBridge::sanitizedString(std::nullopt), QString());
    EXPECT_EQ(
        NowPlayingMediaRemoteBridge::sanitizedString(QStringLiteral(" \t a b\n")), QStringLiteral("a b"));
}

// Runs one bridge through a sequence of answers first, then checks single answers on fresh
// bridges.
TEST_F(BridgeTest, ScriptOutput)
{
    bridge.parseAppleScriptOutput(QString());
    EXPECT_EQ(changes.take(), 0) << "an empty result when nothing was known changes nothing";

    // Fills in timing and artwork, which a script answer does not carry. The checks below show
    // that the answer clears them instead of leaving values of another source beside its own.
    bridge.applyAdapterJSON(json(kStored));
    // Discards the notification of the setup record, so the next check counts the script answer
    // alone.
    changes.take();
    bridge.parseAppleScriptOutput(QStringLiteral("Music\ncom.apple.Music\nSong\nBand\n2"));
    EXPECT_EQ(changes.take(), 1);
    EXPECT_EQ(bridge.playbackState(), 2);
    EXPECT_TRUE(bridge.hasCurrentItem());
    EXPECT_EQ(bridge.appDisplayName(), QStringLiteral("Music"));
    EXPECT_EQ(bridge.bundleIdentifier(), QStringLiteral("com.apple.Music"));
    // An answer has no unique identifier, so the identifier falls back to title and artist after
    // the bundle.
    EXPECT_EQ(bridge.itemIdentifier(), QStringLiteral("com.apple.Music|Song|Band"));
    EXPECT_FALSE(bridge.artworkData());
    EXPECT_EQ(bridge.elapsedTime(), -1.0);
    EXPECT_EQ(bridge.duration(), -1.0);
    EXPECT_FALSE(bridge.timestamp());

    // The name is trimmed before it is compared; otherwise the added blanks would count as a
    // change.
    bridge.parseAppleScriptOutput(QStringLiteral(" Music \ncom.apple.Music\nSong\nBand\n2"));
    EXPECT_EQ(changes.take(), 0) << "the same answer again";

    bridge.parseAppleScriptOutput(QString());
    EXPECT_EQ(changes.take(), 1);
    // An empty answer means unknown, so the state returns to -1 and not to 0, the state of a
    // record without an item.
    EXPECT_EQ(bridge.playbackState(), -1);
    EXPECT_FALSE(bridge.hasCurrentItem());
    // An empty string is present here, unlike in a new bridge, whose title has no value.
    EXPECT_EQ(bridge.title(), QString());
    EXPECT_EQ(bridge.itemIdentifier(), QString());
    bridge.parseAppleScriptOutput(QString());
    EXPECT_EQ(changes.take(), 0) << "a second empty result";

    struct Case
    {
        const char *name;
        // Either a whole answer or, if it starts with a blank, only its state line.
        const char *output;
        qint64 state;
        bool hasItem;
    };
    // An answer needs at least four lines; with three it is ignored and the bridge stays as it
    // was. The state is the number at the start of the fifth line: " 2 and more" gives 2,
    // "playing" gives 0, and a missing line gives -1. Empty lines count as empty fields, so in the
    // last case the 1 is still the fifth line and is read as the state although there is no item.
    const Case cases[] = {
        { "playing", "Music\ncom.apple.Music\nSong\nBand\n1", 1, true },
        { "four lines have no state", "Music\ncom.apple.Music\nSong\nBand", -1, true },
        { "a state that is no number", "Music\ncom.apple.Music\nSong\nBand\nplaying", 0, true },
        { "a state with blanks and more", " 2 and more", 2, true },
        { "three lines are no answer", "Music\ncom.apple.Music\nSong", -1, false },
        { "only a bundle identifier is no item", "\ncom.apple.Music\n\n\n1", 1, false },
    };
    for (const Case &c : cases) {
        NowPlayingMediaRemoteBridge fresh(quietEnvironment());
        QString output = QString::fromUtf8(c.output);
        // Puts the four usual lines before a bare state line, so the table can show just the text
        // under test.
        if (output.startsWith(QLatin1Char(' ')))
            output = QStringLiteral("Music\ncom.apple.Music\nSong\nBand\n") + output;
        fresh.parseAppleScriptOutput(output);
        EXPECT_EQ(fresh.playbackState(), c.state) << c.name;
        EXPECT_EQ(fresh.hasCurrentItem(), c.hasItem) << c.name;
    }
}

} // namespace

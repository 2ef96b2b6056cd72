/*
 * Checks how NowPlayingProvider turns bridge readings and player notifications into the snapshot
 * it publishes. The static steps (reading to state, identifiers, artwork tokens, images) are
 * tested with tables of cases. The fixture's tests pass a report to applyBridgeState() or
 * handleDistributedPlayerInfo(), then look at snapshot() and the count of publishes. A report is
 * merged with what is shown, so some tests first report a stopped player without an item to start
 * from nothing. Work the provider queues runs when the test clock is drained.
 */
#include "providers/now_playing_provider.h"

#include "kit/observable.h"
#include "kit/test_clock.h"
#include "now_playing_process_support.h"
#include "now_playing_test_support.h"
#include "providers/now_playing_media_remote_bridge.h"

#include <QBuffer>
#include <QIcon>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

using State = NowPlayingPlaybackState;

// Has a fraction of a second: QDateTime equality counts milliseconds, so a stamp that lost its
// .250 on the way would not match.
const QDateTime kT1 = QDateTime::fromString(QStringLiteral("2025-01-15T09:00:00.250Z"), Qt::ISODateWithMs);

// The bridge's player poll answers whatever the test set last; the adapter never runs.
class ScriptedPlayer
{
public:
    // The returned function holds its own reference to the shared text, so it may outlive this
    // object, and it sees whatever a later set() stores. The lock lets a poll on another thread
    // copy the text while the test replaces it.
    NowPlayingMediaRemoteBridge::Environment environment() const
    {
        return { QStringLiteral("/nonexistent/tovira-media-adapter"), [shared = m_shared] {
                    const QMutexLocker locker(&shared->mutex);
                    return shared->output;
                } };
    }
    void set(const QString &output)
    {
        const QMutexLocker locker(&m_shared->mutex);
        m_shared->output = output;
    }

private:
    struct Shared
    {
        QMutex mutex;
        QString output;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// PNG loses nothing, so tests can compare the colours of the decoded image exactly.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage solid(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// An item the bridge could report.
NowPlayingBridgeState item(const QString &identifier, State state = State::playing)
{
    // Timing and artwork stay unset, so a snapshot that shows them after such a report took them
    // from elsewhere. The title follows the identifier: "1" gives "Song 1", which tells two items
    // apart.
    NowPlayingBridgeState s;
    s.playbackState = state;
    s.appDisplayName = QStringLiteral("Player");
    s.bundleIdentifier = QStringLiteral("org.example.Player");
    s.title = QStringLiteral("Song ") + identifier;
    s.artist = QStringLiteral("Band");
    s.itemIdentifier = identifier;
    s.hasCurrentItem = true;
    return s;
}

NowPlayingBridgeState noItem(State state)
{
    NowPlayingBridgeState s;
    s.playbackState = state;
    return s;
}

// The order of the members matters. The provider is built from player, so player comes first, and
// entries and clock are in place before the provider starts. Destruction runs the other way round:
// counting ends first, while publishes and the provider still exist for its callback. Subscribing
// does not itself raise publishes.
class ProviderTest : public ::testing::Test
{
protected:
    DesktopEntriesFixture entries;
    kit::TestClock clock;
    ScriptedPlayer player;
    NowPlayingProvider provider { std::make_unique<NowPlayingMediaRemoteBridge>(player.environment()) };
    int publishes = 0;
    kit::Subscription counting
        = provider.snapshotPublisher().subscribe([this](const NowPlayingSnapshot &) { ++publishes; });
};

TEST(NowPlayingBridgeStateTest, RawStatesBecomeCasesAndEveryOtherValueUnknown)
{
    // 0 to 3 are the known states, with -1 and 4 just outside them. The low 32 bits of the
    // smallest qint64 are zero: narrowed to a 32-bit int before the comparison, it would become 0
    // and report stopped instead of unknown.
    const std::pair<qint64, State> cases[] = {
        { 0, State::stopped },
        { 1, State::playing },
        { 2, State::paused },
        { 3, State::interrupted },
        { -1, State::unknown },
        { 4, State::unknown },
        { 7, State::unknown },
        { std::numeric_limits<qint64>::min(), State::unknown },
    };
    for (const auto &[raw, expected] : cases) {
        NowPlayingBridgeReading reading;
        reading.playbackState = raw;
        EXPECT_EQ(NowPlayingProvider::bridgeState(reading, kT1).playbackState, expected) << raw;
    }
}

// An artist, an application name, an identifier or artwork makes an item even when hasCurrentItem
// is false. Texts are trimmed first, so " \t\n" counts as absent. Without an item no identifier is
// worked out: the title row ends with an empty one, though resolvedItemIdentifier() would make
// "Song" of it.
TEST(NowPlayingBridgeStateTest, AnItemIsWhatTheBridgeSaysOrAnArtistAppIdentifierOrArtwork)
{
    struct Case
    {
        const char *name;
        std::function<void(NowPlayingBridgeReading &)> set;
        bool hasItem;
        const char *itemIdentifier;
    };
    const Case cases[] = {
        { "nothing", [](auto &) {}, false, "" },
        { "the bridge says so", [](auto &r) { r.hasCurrentItem = true; }, true, "" },
        { "a title alone is no item", [](auto &r) { r.title = QStringLiteral("Song"); }, false, "" },
        { "an artist", [](auto &r) { r.artist = QStringLiteral(" Band\n"); }, true, "Band" },
        { "white space only", [](auto &r) { r.artist = QStringLiteral(" \t\n"); }, false, "" },
        { "an application name",
            [](auto &r) {
                r.appDisplayName = QStringLiteral("Player");
                r.bundleIdentifier = QStringLiteral("org.example.Player");
                r.title = QStringLiteral("Song");
            },
            true, "org.example.Player|Song" },
        { "an identifier", [](auto &r) { r.itemIdentifier = QStringLiteral(" id-1 "); }, true, "id-1" },
        { "artwork", [](auto &r) { r.artworkData = QByteArray("x"); }, true, "" },
        { "a bundle identifier alone is no item",
            [](auto &r) { r.bundleIdentifier = QStringLiteral("org.x"); }, false, "" },
    };
    for (const Case &c : cases) {
        NowPlayingBridgeReading reading;
        c.set(reading);
        const NowPlayingBridgeState state = NowPlayingProvider::bridgeState(reading, kT1);
        EXPECT_EQ(state.hasCurrentItem, c.hasItem) << c.name;
        EXPECT_EQ(state.itemIdentifier, QString::fromUtf8(c.itemIdentifier)) << c.name;
    }
}

TEST(NowPlayingBridgeStateTest, TimingIsAbsentWhenNegativeAndAnElapsedTimeWithoutStampIsStampedWhenRead)
{
    const QDateTime reported = kT1.addSecs(-30);
    struct Case
    {
        const char *name;
        double elapsed;
        double duration;
        std::optional<QDateTime> timestamp;
        std::optional<double> expectedElapsed;
        std::optional<double> expectedDuration;
        std::optional<QDateTime> expectedTimestamp;
    };
    // A negative number means not known and becomes no value, while 0 is a real position or
    // length. The stamp says when the elapsed time held: 12 s without a stamp is dated kT1, 12 s
    // with one keeps its own. Without an elapsed time no stamp is made up, though a given one is
    // passed on.
    const Case cases[] = {
        { "unknown", -1, -1, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
        { "elapsed without a stamp", 12, 200, std::nullopt, 12.0, 200.0, kT1 },
        { "elapsed with a stamp", 12, 200, reported, 12.0, 200.0, reported },
        { "zero counts", 0, 0, std::nullopt, 0.0, 0.0, kT1 },
        { "a stamp without elapsed time stays", -1, 200, reported, std::nullopt, 200.0, reported },
        { "no elapsed time, no stamp", -1, 200, std::nullopt, std::nullopt, 200.0, std::nullopt },
    };
    for (const Case &c : cases) {
        NowPlayingBridgeReading reading;
        reading.elapsedTime = c.elapsed;
        reading.duration = c.duration;
        reading.timestamp = c.timestamp;
        const NowPlayingBridgeState state = NowPlayingProvider::bridgeState(reading, kT1);
        EXPECT_EQ(state.elapsedTime, c.expectedElapsed) << c.name;
        EXPECT_EQ(state.duration, c.expectedDuration) << c.name;
        EXPECT_EQ(state.timestamp, c.expectedTimestamp) << c.name;
    }
}

TEST(NowPlayingProviderIdentifierTest, TheCandidateElseBundleTitleAndArtist)
{
    struct Case
    {
        const char *candidate;
        const char *bundle;
        const char *title;
        const char *artist;
        const char *expected;
    };
    // A candidate with text left after trimming wins outright. Otherwise the other parts are
    // trimmed, empty ones skipped and the rest joined with a bar, so "b", "", "a" gives "b|a" and
    // not "b||a".
    const Case cases[] = {
        { " id \n", "b", "t", "a", "id" },
        { "", "b", "t", "a", "b|t|a" },
        { " ", "", " t ", "", "t" },
        { "", "b", "", "a", "b|a" },
        { "", "", "", "", "" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NowPlayingProvider::resolvedItemIdentifier(QString::fromUtf8(c.candidate),
                      QString::fromUtf8(c.bundle), QString::fromUtf8(c.title), QString::fromUtf8(c.artist)),
            QString::fromUtf8(c.expected))
            << c.candidate << "/" << c.bundle << "/" << c.title << "/" << c.artist;
    }
}

TEST(NowPlayingProviderIdentifierTest, ArtworkTokenIsTheByteCountAndTheFirstEightBytes)
{
    QByteArray jpeg(10000, '\0');
    // Nine bytes, one more than the token shows: 49 must not appear in it. The zero in fifth place
    // has to come out as 00, so the data cannot be handled as text that ends there.
    const char head[] = { '\xFF', '\xD8', '\xFF', '\xE0', '\x00', '\x10', '\x4A', '\x46', '\x49' };
    std::copy(std::begin(head), std::end(head), jpeg.begin());
    EXPECT_EQ(NowPlayingProvider::artworkToken(jpeg), QStringLiteral("artwork:10000:ffd8ffe000104a46"));
    EXPECT_EQ(
        NowPlayingProvider::artworkToken(QByteArray("\x01\x0a\xff", 3)), QStringLiteral("artwork:3:010aff"));
    EXPECT_EQ(NowPlayingProvider::artworkToken(QByteArray()), QStringLiteral("artwork:0:"));
}

// A report that merges into a snapshot equal to the shown one is not published, so the second,
// identical report leaves the count at 1.
TEST_F(ProviderTest, StartsEmptyAndPublishesOnlyChanges)
{
    EXPECT_EQ(provider.snapshot(), NowPlayingSnapshot::empty());
    provider.applyBridgeState(item(QStringLiteral("1")));
    EXPECT_EQ(publishes, 1);
    EXPECT_EQ(provider.snapshot().title, QStringLiteral("Song 1"));
    EXPECT_EQ(provider.snapshot().itemIdentifier, QStringLiteral("1"));
    EXPECT_EQ(provider.snapshot().appDisplayName, QStringLiteral("Player"));
    EXPECT_TRUE(provider.snapshot().hasCurrentItem);
    provider.applyBridgeState(item(QStringLiteral("1")));
    EXPECT_EQ(publishes, 1) << "the same report again";
}

TEST_F(ProviderTest, AReportWithoutAnItemKeepsAShownItemOnlyWhilePausedOrInterrupted)
{
    const std::pair<State, bool> cases[] = {
        { State::stopped, false },
        { State::playing, false },
        { State::paused, true },
        { State::interrupted, true },
        { State::unknown, false },
    };
    for (const auto &[state, keeps] : cases) {
        provider.applyBridgeState(item(QStringLiteral("1")));
        const NowPlayingSnapshot shown = provider.snapshot();
        ASSERT_TRUE(shown.hasCurrentItem);
        provider.applyBridgeState(noItem(state));
        EXPECT_EQ(provider.snapshot(), keeps ? shown : NowPlayingSnapshot::empty()) << int(state);
        // After the paused and interrupted rows the item is still shown; this clears it, so that
        // the next row starts from nothing like the first.
        provider.applyBridgeState(noItem(State::stopped));
    }
}

TEST_F(ProviderTest, MergeKeepsPositionAndDurationOnlyForTheSameItem)
{
    // The base for the merges below, passed to mergedSnapshot() as its first argument. Carrying
    // timing over takes two things: equal identifiers and a base that has an item.
    NowPlayingBridgeState timed = item(QStringLiteral("1"));
    timed.elapsedTime = 10;
    timed.duration = 200;
    timed.timestamp = kT1;
    provider.applyBridgeState(timed);

    const NowPlayingSnapshot same = provider.mergedSnapshot(provider.snapshot(), item(QStringLiteral("1")));
    EXPECT_EQ(same.elapsedTime, 10.0);
    EXPECT_EQ(same.duration, 200.0);
    EXPECT_EQ(same.timestamp, kT1);

    // A position without a duration: 42 from the report replaces the 10, and the missing duration
    // is filled with the base's 200.
    NowPlayingBridgeState moved = item(QStringLiteral("1"));
    moved.elapsedTime = 42;
    const NowPlayingSnapshot partly = provider.mergedSnapshot(provider.snapshot(), moved);
    EXPECT_EQ(partly.elapsedTime, 42.0);
    EXPECT_EQ(partly.duration, 200.0) << "what the report lacks comes from the shown item";

    const NowPlayingSnapshot other = provider.mergedSnapshot(provider.snapshot(), item(QStringLiteral("2")));
    EXPECT_FALSE(other.elapsedTime || other.duration || other.timestamp);

    // The identifier still matches, but a base without an item has nothing to hand on, so the 10 s
    // must not come back.
    NowPlayingSnapshot shownWithoutItem = provider.snapshot();
    shownWithoutItem.hasCurrentItem = false;
    EXPECT_FALSE(provider.mergedSnapshot(shownWithoutItem, item(QStringLiteral("1"))).elapsedTime);

    EXPECT_EQ(
        provider.mergedSnapshot(provider.snapshot(), noItem(State::playing)), NowPlayingSnapshot::empty());
}

TEST_F(ProviderTest, AnEmptyApplicationNameComesFromTheDesktopEntry)
{
    // Written after the fixture built its provider, so the lookup has to find entries that appear
    // later. The file's id is the bundle identifier that item() sets.
    entries.write(QStringLiteral("org.example.Player"), "[Desktop Entry]\nName=Example Player\n");
    NowPlayingBridgeState state = item(QStringLiteral("1"));
    state.appDisplayName.clear();
    EXPECT_EQ(provider.mergedSnapshot({}, state).appDisplayName, QStringLiteral("Example Player"));
    state.bundleIdentifier = QStringLiteral("org.example.Unknown");
    EXPECT_EQ(provider.mergedSnapshot({}, state).appDisplayName, QString());
    EXPECT_EQ(
        provider.appDisplayName(QStringLiteral(" org.example.Player ")), QStringLiteral("Example Player"));
    EXPECT_FALSE(provider.appDisplayName(QStringLiteral("  ")));
}

TEST_F(ProviderTest, ViewsThatReadTheSnapshotAreToldOfANewOne)
{
    int fired = 0;
    // The first function runs at once and what it reads is tracked; the second is called on the
    // next change, and then the tracking is over. A view therefore has to read the snapshot again
    // to hear of further changes.
    const QString title
        = kit::withObservationTracking([&] { return provider.snapshot().title; }, [&] { ++fired; });
    EXPECT_EQ(title, QString());
    provider.applyBridgeState(noItem(State::stopped));
    EXPECT_EQ(fired, 0) << "nothing new, nothing published";
    provider.applyBridgeState(item(QStringLiteral("1")));
    EXPECT_EQ(fired, 1);
    provider.applyBridgeState(item(QStringLiteral("2")));
    EXPECT_EQ(fired, 1) << "once per tracking";
}

TEST_F(ProviderTest, EachBridgeChangeIsReadOnALaterTurnOfTheMainQueue)
{
    // A player that already plays when its provider starts: the start's poll is the only one (the next
    // waits on the test clock), so once its answer is read no older answer can arrive later and undo a
    // report made here.
    ScriptedPlayer playing;
    // One line per field: application name, bundle identifier, title, artist, state number. None
    // of them is an item identifier, so one is put together from bundle, title and artist.
    playing.set(QStringLiteral("Player\norg.example.Player\nSong\nBand\n1"));
    NowPlayingProvider started(std::make_unique<NowPlayingMediaRemoteBridge>(playing.environment()));
    // The clock is passed so that the read queued on it runs between turns of the event loop;
    // without draining it the snapshot would stay empty.
    ASSERT_TRUE(spinUntil([&] { return started.snapshot().title == QStringLiteral("Song"); }, &clock));
    EXPECT_EQ(started.snapshot().playbackState, State::playing);
    EXPECT_EQ(started.snapshot().itemIdentifier, QStringLiteral("org.example.Player|Song|Band"));

    const QString odd = QStringLiteral("Player\norg.example.Player\nSong\nBand\n7");
    // The poll's text changes along with the direct call below, so both sources agree. State
    // number 7 is outside 0 to 3 and becomes unknown, which is easy to tell from playing.
    playing.set(odd);
    // Posts the change notification before it returns. The provider reacts by queueing a read, so
    // its snapshot stays as it was until the clock is drained.
    started.bridge().parseAppleScriptOutput(odd);
    EXPECT_EQ(started.snapshot().playbackState, State::playing) << "not inside the notification";
    clock.drain();
    EXPECT_EQ(started.snapshot().playbackState, State::unknown);
}

TEST_F(ProviderTest, DestructionRemovesTheObserverAndAQueuedReadFindsNothing)
{
    auto &center = kit::NotificationCenter::defaultCenter();
    // The fixture's provider has an observer already, so the test compares with this count and not
    // with zero.
    const int before = center.observerCount();
    auto other = std::make_unique<NowPlayingProvider>(
        std::make_unique<NowPlayingMediaRemoteBridge>(player.environment()));
    EXPECT_EQ(center.observerCount(), before + 1);
    // The observer runs inside post() and leaves a read waiting on the clock. The provider and the
    // bridge it owns are then destroyed before that read has its turn, so the read must not touch
    // either of them.
    center.post(NowPlayingMediaRemoteBridge::didChangeNotification, &other->bridge());
    other.reset();
    EXPECT_EQ(center.observerCount(), before);
    clock.drain(); // the queued read of the destroyed provider does nothing
}

// Images.

TEST_F(ProviderTest, WideArtworkIsCroppedToItsCentreSquare)
{
    // The centre square of 300 x 100 starts at (300 - 100) / 2 = 100, so it covers exactly the
    // green columns 100 to 199 and is then scaled from 100 to 96. Squeezing the whole picture, or
    // cutting it at the left, would bring red to the corners tested below.
    QImage wide(300, 100, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            wide.setPixelColor(x, y, Qt::green);
    }
    NowPlayingBridgeState state = item(QStringLiteral("1"));
    state.artworkData = png(wide);
    const auto asset = provider.displayImage(state);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->token, NowPlayingProvider::artworkToken(*state.artworkData));
    EXPECT_EQ(asset->cornerRadiusRatio, 0.18);
    EXPECT_EQ(asset->image.size(), QSize(96, 96));
    for (const QPoint point : { QPoint(0, 0), QPoint(95, 0), QPoint(48, 48), QPoint(0, 95), QPoint(95, 95) })
        EXPECT_EQ(asset->image.pixelColor(point), QColor(Qt::green)) << point.x() << "," << point.y();
}

TEST_F(ProviderTest, WithoutArtworkTheDesktopEntrysIconElseThePlaceholder)
{
    QTemporaryDir icons;
    QDir(icons.path()).mkpath(QStringLiteral("hicolor/48x48/apps"));
    // Qt learns a theme's folders and icon sizes from this index file. It is closed before the
    // lookups, so that nothing is left in QFile's buffer when Qt reads it.
    QFile index(icons.filePath(QStringLiteral("hicolor/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Threshold\n");
    index.close();
    ASSERT_TRUE(solid(48, 48, QColor(255, 128, 0))
                    .save(icons.filePath(QStringLiteral("hicolor/48x48/apps/tovira-test-player.png"))));
    ASSERT_TRUE(solid(20, 20, QColor(0, 0, 255)).save(icons.filePath(QStringLiteral("absolute.png"))));
    // Offscreen, Qt knows no icon theme; on X11 it has the desktop's over the XDG data folders.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    // QIcon holds both settings for the whole process, so they are remembered here and set back
    // after the loop for the tests that follow.
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({ icons.path() });
    QIcon::setThemeName(QStringLiteral("hicolor"));

    entries.write(
        QStringLiteral("org.example.Themed"), "[Desktop Entry]\nName=Themed\nIcon=tovira-test-player\n");
    entries.write(QStringLiteral("org.example.Absolute"),
        "[Desktop Entry]\nName=Absolute\nIcon=" + icons.filePath(QStringLiteral("absolute.png")).toUtf8()
            + "\n");
    entries.write(QStringLiteral("org.example.NoIcon"), "[Desktop Entry]\nName=No Icon\n");
    entries.write(
        QStringLiteral("org.example.Missing"), "[Desktop Entry]\nName=Missing\nIcon=tovira-no-such-icon\n");

    struct Case
    {
        const char *bundle;
        std::optional<QByteArray> artwork;
        const char *token;
        QColor centre;
    };
    const QColor outer = QColor::fromRgbF(0.12f, 0.14f, 0.18f);
    // The order is artwork, icon, placeholder. Bytes that cannot be decoded count as no artwork,
    // so the third row ends at the icon. The icon's token is made from the bundle identifier, not
    // from the icon's name. An Icon value may be a theme name or an absolute path, and the 20 x 20
    // picture is enlarged to 96 x 96 like the 48 x 48 one. An entry without an icon, an icon that
    // is not found, a missing entry and an empty identifier end at the placeholder.
    const Case cases[] = {
        { "org.example.Themed", std::nullopt, "app-icon:org.example.Themed", QColor(255, 128, 0) },
        { "org.example.Absolute", std::nullopt, "app-icon:org.example.Absolute", QColor(0, 0, 255) },
        { "org.example.Themed", QByteArray("not an image"), "app-icon:org.example.Themed",
            QColor(255, 128, 0) },
        { "org.example.NoIcon", std::nullopt, "media-placeholder", outer },
        { "org.example.Missing", std::nullopt, "media-placeholder", outer },
        { "org.example.NoEntry", std::nullopt, "media-placeholder", outer },
        { "", std::nullopt, "media-placeholder", outer },
    };
    for (const Case &c : cases) {
        NowPlayingBridgeState state = item(QStringLiteral("1"));
        state.bundleIdentifier = QString::fromUtf8(c.bundle);
        state.artworkData = c.artwork;
        const auto asset = provider.displayImage(state);
        ASSERT_TRUE(asset) << c.bundle;
        EXPECT_EQ(asset->token, QString::fromUtf8(c.token)) << c.bundle;
        EXPECT_EQ(asset->image.size(), QSize(96, 96)) << c.bundle;
        // The placeholder's outer square shows at (5, 48); an icon fills the whole image.
        EXPECT_EQ(asset->image.pixel(5, 48), c.centre.rgba()) << c.bundle;
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);

    EXPECT_FALSE(provider.displayImage(noItem(State::playing))) << "no item, no image";
}

TEST(NowPlayingPlaceholderTest, TwoRoundedSquaresAndAPlaySymbol)
{
    const QImage image = NowPlayingProvider::placeholderImage();
    ASSERT_EQ(image.size(), QSize(96, 96));
    const QColor outer = QColor::fromRgbF(0.12f, 0.14f, 0.18f);
    const QColor inner = QColor::fromRgbF(0.2f, 0.24f, 0.31f);
    struct Point
    {
        const char *name;
        int x;
        int y;
        QColor color;
    };
    // The points lie on both sides of the edges that matter. (6, 48) and (20, 48) share a row and
    // show the outer colour giving way to the inner one. (45, 48) is inside the symbol and (48,
    // 20) above it. (60, 34) is right of the middle and 14 above it, where a triangle pointing
    // right has narrowed enough to leave the inner colour visible.
    const Point points[] = {
        { "the rounded-off corner", 1, 1, QColor(0, 0, 0, 0) },
        { "the outer square's edge", 6, 48, outer },
        { "the outer square by the inner one's corner", 15, 15, outer },
        { "the inner square", 20, 48, inner },
        { "the inner square above the symbol", 48, 20, inner },
        { "the symbol's middle", 45, 48, QColor::fromRgbF(0.92f, 0.93f, 0.95f) },
        { "beside the symbol's tip", 60, 34, inner },
    };
    for (const Point &point : points) {
        const QColor actual = image.pixelColor(point.x, point.y);
        // One step of tolerance, as a fraction need not fall on a whole channel value: 0.14 x 255
        // = 35.7 may end up as 35 or 36.
        EXPECT_NEAR(actual.red(), point.color.red(), 1) << point.name;
        EXPECT_NEAR(actual.green(), point.color.green(), 1) << point.name;
        EXPECT_NEAR(actual.blue(), point.color.blue(), 1) << point.name;
        EXPECT_NEAR(actual.alpha(), point.color.alpha(), 1) << point.name;
    }
}

TEST(NowPlayingPlaceholderTest, AnImageThatCannotBeMadeGivesNone)
{
    EXPECT_FALSE(NowPlayingProvider::makeBitmapAsset(QImage(), QStringLiteral("x")));
    // The centre square of 10 x 10 is enlarged to 96 x 96. Blue in the very corner shows that the
    // image fills the square, with no empty bands at the sides.
    const auto tall = NowPlayingProvider::makeBitmapAsset(solid(10, 30, Qt::blue), QStringLiteral("t"));
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->image.size(), QSize(96, 96));
    EXPECT_EQ(tall->image.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ProviderTest, IdenticalArtworkTwiceIsPublishedOnce)
{
    NowPlayingBridgeState state = item(QStringLiteral("1"));
    state.artworkData = png(solid(64, 64, Qt::red));
    provider.applyBridgeState(state);
    ASSERT_EQ(publishes, 1);
    ASSERT_TRUE(provider.snapshot().displayImage);
    EXPECT_EQ(provider.snapshot().displayImage->image.pixelColor(48, 48), QColor(Qt::red));

    NowPlayingBridgeState again = state;
    // A copied QByteArray shares its data. Built from pointer and size it gets a buffer of its
    // own, so the match cannot come from both being the same memory.
    again.artworkData = QByteArray(state.artworkData->constData(), state.artworkData->size()); // a fresh copy
    provider.applyBridgeState(again);
    EXPECT_EQ(publishes, 1) << "the image is rebuilt, with the same token";

    // PNG files begin with the same eight signature bytes, so the tokens of two PNGs differ
    // through their byte counts alone. A picture used here as the changed one has to encode to
    // another length.
    again.artworkData = png(solid(32, 32, Qt::blue)); // another byte count: another token
    provider.applyBridgeState(again);
    EXPECT_EQ(publishes, 2);
    EXPECT_EQ(provider.snapshot().displayImage->image.pixelColor(48, 48), QColor(Qt::blue));
}

// Player notifications.

QVariantMap info(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap map;
    for (const auto &[key, value] : values)
        map.insert(QString::fromUtf8(key), value);
    return map;
}

// Read when a test runs, not while statics are set up.
const QString &music()
{
    // The order in which statics of different source files are set up is not fixed: a copy made at
    // namespace level could be taken before the provider's constant has its text.
    return NowPlayingProvider::musicPlayerInfoNotification;
}
const QString &spotify()
{
    return NowPlayingProvider::spotifyPlaybackStateChangedNotification;
}

// The position is in seconds already and stays 12.5, while the total time is in milliseconds:
// 215000 / 1000 = 215.0. Application name and bundle identifier are not in the map; they follow
// from the notification's name. The fields arrive together in one publish.
TEST_F(ProviderTest, AMusicNotificationReplacesTheSnapshot)
{
    provider.handleDistributedPlayerInfo(music(),
        info({ { "Player State", QStringLiteral("Playing") }, { "Name", QStringLiteral(" Song ") },
            { "Artist", QStringLiteral("Band") }, { "Player Position", 12.5 }, { "Total Time", 215000 },
            { "PersistentID", QStringLiteral("ABC123") } }));
    const NowPlayingSnapshot &s = provider.snapshot();
    EXPECT_EQ(s.playbackState, State::playing);
    EXPECT_TRUE(s.hasCurrentItem);
    EXPECT_EQ(s.appDisplayName, QStringLiteral("Music"));
    EXPECT_EQ(s.bundleIdentifier, QStringLiteral("com.apple.Music"));
    EXPECT_EQ(s.title, QStringLiteral("Song"));
    EXPECT_EQ(s.artist, QStringLiteral("Band"));
    EXPECT_EQ(s.itemIdentifier, QStringLiteral("ABC123"));
    EXPECT_EQ(s.elapsedTime, 12.5);
    EXPECT_EQ(s.duration, 215.0);
    EXPECT_EQ(s.timestamp, clock.now());
    ASSERT_TRUE(s.displayImage);
    EXPECT_EQ(s.displayImage->token, QStringLiteral("media-placeholder"));
    EXPECT_EQ(publishes, 1);
}

TEST_F(ProviderTest, NotificationsOfOtherNamesOrWithoutUserInfoDoNothing)
{
    // The same map is sent under a foreign name first and under a known one last. Its effect at
    // the end shows that the name kept it out before, and that a title by itself makes an item
    // here, unlike in a bridge reading.
    const QVariantMap song = info({ { "Name", QStringLiteral("Song") } });
    provider.handleDistributedPlayerInfo(QStringLiteral("com.example.other"), song);
    provider.handleDistributedPlayerInfo(spotify(), std::nullopt);
    EXPECT_EQ(publishes, 0);
    provider.handleDistributedPlayerInfo(spotify(), song);
    EXPECT_EQ(provider.snapshot().appDisplayName, QStringLiteral("Spotify"));
    EXPECT_EQ(provider.snapshot().bundleIdentifier, QStringLiteral("com.spotify.client"));
}

TEST_F(ProviderTest, NotificationStatesTextsAndTiming)
{
    struct Case
    {
        const char *name;
        QVariantMap userInfo;
        State state;
        const char *leading;
        const char *main;
        std::optional<double> elapsed;
        std::optional<double> duration;
    };
    const QVariant song = QStringLiteral("Song");
    // The state word has to match exactly, so "playing" with a small p is unknown, as is a number.
    // An artist leads when there is a title and takes the main line when there is none. The first
    // position key that holds a number is used: 3 wins over 4, but the text "3" is passed over for
    // 4.5. Total Time has to be whole, so 215000.5 gives way to Duration, 1500 / 1000 = 1.5. An
    // infinite position counts as missing.
    const Case cases[] = {
        { "playing", info({ { "Player State", QStringLiteral("Playing") }, { "Name", song } }),
            State::playing, "", "Song", std::nullopt, std::nullopt },
        { "paused", info({ { "Player State", QStringLiteral("Paused") }, { "Name", song } }), State::paused,
            "", "Song", std::nullopt, std::nullopt },
        { "stopped", info({ { "Player State", QStringLiteral("Stopped") }, { "Name", song } }),
            State::stopped, "", "Song", std::nullopt, std::nullopt },
        { "another word", info({ { "Player State", QStringLiteral("playing") }, { "Name", song } }),
            State::unknown, "", "Song", std::nullopt, std::nullopt },
        { "no state", info({ { "Name", song } }), State::unknown, "", "Song", std::nullopt, std::nullopt },
        { "a state that is no text", info({ { "Player State", 1 }, { "Name", song } }), State::unknown, "",
            "Song", std::nullopt, std::nullopt },
        { "an artist alone", info({ { "Artist", QStringLiteral("Band") } }), State::unknown, "", "Band",
            std::nullopt, std::nullopt },
        { "title and artist", info({ { "Artist", QStringLiteral("Band") }, { "Name", song } }),
            State::unknown, "Band", "Song", std::nullopt, std::nullopt },
        { "a title that is no text", info({ { "Name", 5 }, { "Artist", QStringLiteral("Band") } }),
            State::unknown, "", "Band", std::nullopt, std::nullopt },
        { "player position first",
            info({ { "Name", song }, { "Player Position", 3 }, { "Playback Position", 4 } }), State::unknown,
            "", "Song", 3.0, std::nullopt },
        { "playback position when the first is no number",
            info({ { "Name", song }, { "Player Position", QStringLiteral("3") },
                { "Playback Position", 4.5 } }),
            State::unknown, "", "Song", 4.5, std::nullopt },
        { "total time in milliseconds", info({ { "Name", song }, { "Total Time", qint64(215000) } }),
            State::unknown, "", "Song", std::nullopt, 215.0 },
        { "duration when total time is not whole",
            info({ { "Name", song }, { "Total Time", 215000.5 }, { "Duration", 1500.0 } }), State::unknown,
            "", "Song", std::nullopt, 1.5 },
        { "a duration that is text", info({ { "Name", song }, { "Duration", QStringLiteral("215000") } }),
            State::unknown, "", "Song", std::nullopt, std::nullopt },
        { "a position that is not finite", info({ { "Name", song }, { "Player Position", qInf() } }),
            State::unknown, "", "Song", std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        // Rows with the title alone share the identifier "com.spotify.client|Song", so without
        // this reset timing would pass from one to the next: the 1.5 s of one row would reappear
        // in the row whose duration is text, where none is expected.
        provider.applyBridgeState(noItem(State::stopped)); // nothing shown
        provider.handleDistributedPlayerInfo(spotify(), c.userInfo);
        const NowPlayingSnapshot &s = provider.snapshot();
        EXPECT_TRUE(s.hasCurrentItem) << c.name;
        EXPECT_EQ(s.playbackState, c.state) << c.name;
        EXPECT_EQ(s.displayLines().leading, QString::fromUtf8(c.leading)) << c.name;
        EXPECT_EQ(s.displayLines().main, QString::fromUtf8(c.main)) << c.name;
        EXPECT_EQ(s.elapsedTime, c.elapsed) << c.name;
        EXPECT_EQ(s.duration, c.duration) << c.name;
    }
}

TEST(NowPlayingDistributedIdentifierTest, IdentifierKeysInOrderAndTheChapterPart)
{
    struct Case
    {
        const char *name;
        QVariantMap userInfo;
        const char *expected;
    };
    // The keys are tried in a fixed order, and a blank text or a bool is passed over. 4242424242
    // is above 2147483647, the largest 32-bit int, so it has to become text as a 64-bit number. A
    // chapter follows the identifier after a bar, or stands alone in place of bundle, title and
    // artist. Chapter text must be an integer once trimmed: " +4 " is 4, "4a" is nothing. A
    // fractional chapter number is cut, 7.9 to 7.
    const Case cases[] = {
        { "none: bundle, title and artist", info({}), "com.spotify.client|Song|Band" },
        { "persistent id",
            info({ { "PersistentID", QStringLiteral(" P1 ") }, { "Track ID", QStringLiteral("T") } }), "P1" },
        { "an empty text is passed over",
            info({ { "PersistentID", QStringLiteral("  ") }, { "Track ID", QStringLiteral("T") } }), "T" },
        { "a number's decimal text", info({ { "TrackID", qint64(4242424242) } }), "4242424242" },
        { "a fractional number", info({ { "UniqueIdentifier", 1.5 } }), "1.5" },
        { "neither text nor number",
            info({ { "Persistent ID", true }, { "ContentItemIdentifier", QStringLiteral("C") } }), "C" },
        { "content item identifier", info({ { "Content Item Identifier", QStringLiteral("C1") } }), "C1" },
        { "with a chapter number", info({ { "Track ID", QStringLiteral("T") }, { "Chapter Number", 3 } }),
            "T|chapter:3" },
        { "a chapter alone", info({ { "ChapterNumber", QStringLiteral(" +4 ") } }), "chapter:4" },
        { "a negative chapter text", info({ { "Chapter Number", QStringLiteral("-2") } }), "chapter:-2" },
        { "a chapter that is no integer", info({ { "Chapter Number", QStringLiteral("4a") } }),
            "com.spotify.client|Song|Band" },
        { "the second chapter key",
            info({ { "Chapter Number", QStringLiteral("x") }, { "ChapterNumber", 7.9 } }), "chapter:7" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NowPlayingProvider::distributedItemIdentifier(c.userInfo,
                      QStringLiteral("com.spotify.client"), QStringLiteral("Song"), QStringLiteral("Band")),
            QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST_F(ProviderTest, TheSameItemKeepsItsImageAndMissingTimingWithinOneSecondOfDuration)
{
    struct Case
    {
        const char *name;
        QVariant duration; // milliseconds
        const char *identifier;
        bool same;
    };
    // The shown duration is 215 s. 215400 ms is 0.4 s off and counts as the same item; 217000 ms
    // is 2 s off and does not, although the identifier matches. Without a duration the identifier
    // decides. The shown item belongs to org.example.Player and the notification to Spotify, so
    // sameness does not depend on the bundle identifier.
    const Case cases[] = {
        { "durations 0.4 s apart", qint64(215400), "spotify:track:1", true },
        { "no duration", QVariant(), "spotify:track:1", true },
        { "durations 2 s apart", qint64(217000), "spotify:track:1", false },
        { "another track", qint64(215000), "spotify:track:2", false },
    };
    QByteArray artwork = png(solid(8, 8, Qt::red));
    for (const Case &c : cases) {
        NowPlayingBridgeState shown = item(QStringLiteral("spotify:track:1"), State::paused);
        shown.artworkData = artwork;
        shown.elapsedTime = 30;
        shown.duration = 215;
        shown.timestamp = kT1;
        provider.applyBridgeState(shown);
        ASSERT_EQ(provider.snapshot().displayImage->token, NowPlayingProvider::artworkToken(artwork));

        QVariantMap userInfo = info({ { "Player State", QStringLiteral("Paused") },
            { "Name", QStringLiteral("Song") }, { "Track ID", QString::fromUtf8(c.identifier) } });
        if (c.duration.isValid())
            userInfo.insert(QStringLiteral("Duration"), c.duration);
        provider.handleDistributedPlayerInfo(spotify(), userInfo);
        const NowPlayingSnapshot &s = provider.snapshot();
        EXPECT_EQ(s.itemIdentifier, QString::fromUtf8(c.identifier)) << c.name;
        // The notification brings no artwork. For the same item the shown image is carried over;
        // otherwise the image is chosen anew and ends at the placeholder.
        EXPECT_EQ(s.displayImage->token,
            c.same ? NowPlayingProvider::artworkToken(artwork) : QStringLiteral("media-placeholder"))
            << c.name;
        EXPECT_EQ(s.elapsedTime, c.same ? std::optional<double>(30) : std::nullopt) << c.name;
        EXPECT_EQ(s.timestamp, c.same ? std::optional<QDateTime>(kT1) : std::nullopt)
            << c.name << ": paused, the shown stamp for the same item";
        if (c.same && !c.duration.isValid()) {
            EXPECT_EQ(s.duration, 215.0) << c.name;
        }
        provider.applyBridgeState(noItem(State::stopped));
    }
}

TEST_F(ProviderTest, NotificationTimeStampIsNowWhilePlayingAndAbsentWithoutElapsedTime)
{
    // The notification below has no position, so 30 s is taken over from this item, but stamped
    // with the clock's present time instead of kT1. Counting on from the stamp then starts at 30
    // rather than adding the time since kT1.
    NowPlayingBridgeState shown = item(QStringLiteral("T"), State::paused);
    shown.elapsedTime = 30;
    shown.timestamp = kT1;
    provider.applyBridgeState(shown);
    provider.handleDistributedPlayerInfo(spotify(),
        info({ { "Player State", QStringLiteral("Playing") }, { "Name", QStringLiteral("Song") },
            { "Track ID", QStringLiteral("T") } }));
    EXPECT_EQ(provider.snapshot().elapsedTime, 30.0);
    EXPECT_EQ(provider.snapshot().timestamp, clock.now()) << "playing: stamped now";

    // Without an identifier key the identifier becomes "com.spotify.client|Other". That is another
    // item than "T", so the 30 s is dropped, and with no position there is nothing to stamp.
    provider.handleDistributedPlayerInfo(spotify(),
        info({ { "Player State", QStringLiteral("Playing") }, { "Name", QStringLiteral("Other") } }));
    EXPECT_FALSE(provider.snapshot().elapsedTime);
    EXPECT_FALSE(provider.snapshot().timestamp);
}

TEST_F(ProviderTest, ANotificationWithoutTitleOrArtistIsIgnoredWhileAnItemShows)
{
    provider.applyBridgeState(item(QStringLiteral("1")));
    const NowPlayingSnapshot shown = provider.snapshot();
    publishes = 0;
    provider.handleDistributedPlayerInfo(music(), info({ { "Player State", QStringLiteral("Stopped") } }));
    // An empty map is user info without texts, a different case from the std::nullopt that stands
    // for no user info; while an item shows, both leave the snapshot alone.
    provider.handleDistributedPlayerInfo(music(), QVariantMap());
    EXPECT_EQ(provider.snapshot(), shown);
    EXPECT_EQ(publishes, 0);

    // With nothing shown it tells of a player without an item.
    provider.applyBridgeState(noItem(State::stopped));
    provider.handleDistributedPlayerInfo(music(), info({ { "Player State", QStringLiteral("Stopped") } }));
    EXPECT_FALSE(provider.snapshot().hasCurrentItem);
    EXPECT_EQ(provider.snapshot().playbackState, State::stopped);
    // The bundle identifier does not stand in here: without title and artist there is no item, and
    // so no identifier that a later report could match.
    EXPECT_EQ(provider.snapshot().itemIdentifier, QString());
    EXPECT_EQ(provider.snapshot().displayLines().main, QStringLiteral("Not Playing"));
}

TEST_F(ProviderTest, TheNextBridgeReportReplacesANotificationsSnapshot)
{
    // Makes an item with the identifier "com.apple.Music|From Music" and 5 s elapsed. The bridge
    // then reports "9", which does not match, so the 5 s is not carried over; an equal identifier
    // would have kept it.
    provider.handleDistributedPlayerInfo(music(),
        info({ { "Player State", QStringLiteral("Playing") }, { "Name", QStringLiteral("From Music") },
            { "Player Position", 5 } }));
    provider.applyBridgeState(item(QStringLiteral("9")));
    EXPECT_EQ(provider.snapshot().title, QStringLiteral("Song 9"));
    EXPECT_EQ(provider.snapshot().bundleIdentifier, QStringLiteral("org.example.Player"));
    EXPECT_FALSE(provider.snapshot().elapsedTime) << "another item: the notification's timing is dropped";
}

} // namespace

// The bridge following fake MPRIS players through the real media adapter, each test on a private session
// bus.
#include "providers/now_playing_media_remote_bridge.h"

#include "fake_mpris_player.h"
#include "kit/test_clock.h"
#include "now_playing_process_support.h"
#include "now_playing_test_support.h"

#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Starts the real adapter program and checks what the bridge makes of fake players on the bus. A
// change travels from the player over the bus to the adapter process and from there to the bridge,
// so tests make a change, wait until it shows and then check the remaining values. Players are
// mostly set up before start(), which lets the bridge's first query finish. Later tests leave out
// a part: one has the bridge poll without an adapter, others run the adapter alone and read its
// output.
const QString kTrack1 = QStringLiteral("/org/tovira/track/1");
const QString kTrack2 = QStringLiteral("/org/tovira/track/2");

class MediaAdapterBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs a session bus (run under dbus-run-session)";
        // The display name "Fake Player" comes from this entry, which a player refers to by its
        // desktop entry name.
        entries.write(QStringLiteral("tovira-fake-player"), "[Desktop Entry]\nName=Fake Player\n");
        // The poll closure does nothing but count, so a fallback to polling shows up in TearDown.
        // It holds its own share of the counter, which therefore stays valid for as long as the
        // closure does.
        bridge = std::make_unique<NowPlayingMediaRemoteBridge>(
            NowPlayingMediaRemoteBridge::Environment { QStringLiteral(TOVIRA_MEDIA_ADAPTER), [polls = polls] {
                                                          ++*polls;
                                                          return QString();
                                                      } });
    }
    void TearDown() override
    {
        // After a skip in SetUp this still runs, with no bridge made.
        if (bridge) {
            EXPECT_EQ(*polls, 0) << "the adapter ran: no poll";
        }
    }

    bool waitFor(const std::function<bool()> &done) { return spinUntil(done); }
    // Starts the bridge and waits for its one-shot query, whose answer could otherwise land after a
    // change the test makes next.
    void start()
    {
        bridge->startObserving();
        ASSERT_TRUE(waitFor([&] { return !bridge->isAdapterSnapshotInProgress(); }));
    }

    DesktopEntriesFixture entries;
    std::shared_ptr<std::atomic<int>> polls = std::make_shared<std::atomic<int>>(0);
    // Declared last, so it is destroyed before the counter and the desktop entries it works with.
    std::unique_ptr<NowPlayingMediaRemoteBridge> bridge;
};

TEST_F(MediaAdapterBusTest, FollowsPlayPauseTrackChangeAndSeek)
{
    FakeMprisPlayer player(QStringLiteral("one"), QStringLiteral("tovira-fake-player"));
    ASSERT_TRUE(player.isOnBus());
    // Lengths and positions are set in microseconds and published in seconds: 200'000'000 becomes
    // 200.0.
    player.setMetadata(
        QStringLiteral("First"), { QStringLiteral("A"), QStringLiteral("B") }, kTrack1, 200'000'000);
    player.setPosition(10'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));

    // Together with the time after the wait this brackets the moment the position was read. The
    // check of the lower end allows one millisecond of slack.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    start();
    ASSERT_TRUE(
        waitFor([&] { return bridge->title() == QStringLiteral("First") && bridge->playbackState() == 1; }));
    EXPECT_TRUE(bridge->hasCurrentItem());
    EXPECT_EQ(bridge->artist(), QStringLiteral("A, B"));
    EXPECT_EQ(bridge->bundleIdentifier(), QStringLiteral("tovira-fake-player"));
    EXPECT_EQ(bridge->appDisplayName(), QStringLiteral("Fake Player"));
    EXPECT_EQ(bridge->itemIdentifier(), QStringLiteral("tovira-fake-player|unique:") + kTrack1);
    EXPECT_EQ(bridge->duration(), 200.0);
    EXPECT_EQ(bridge->elapsedTime(), 10.0);
    ASSERT_TRUE(bridge->timestamp());
    EXPECT_GE(bridge->timestamp()->toMSecsSinceEpoch(), before.toMSecsSinceEpoch() - 1);
    EXPECT_LE(*bridge->timestamp(), QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(bridge->artworkData());

    // MPRIS does not signal a changed Position, so setting it tells nobody. It is set before the
    // pause, which makes the adapter read it.
    player.setPosition(15'000'000);
    player.setPlaybackStatus(QStringLiteral("Paused"));
    ASSERT_TRUE(waitFor([&] { return bridge->playbackState() == 2; }));
    EXPECT_EQ(bridge->title(), QStringLiteral("First"));
    // Waited for separately, because the new state may show before the new position does.
    EXPECT_TRUE(waitFor([&] { return bridge->elapsedTime() == 15.0; })) << "the position is read on a pause";

    player.setPosition(0);
    player.setMetadata(QStringLiteral("Second"), { QStringLiteral("C") }, kTrack2, 100'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));
    // Track and state are changed one after the other, so the wait asks for both; the title alone
    // could show while the player still counts as paused.
    ASSERT_TRUE(
        waitFor([&] { return bridge->title() == QStringLiteral("Second") && bridge->playbackState() == 1; }));
    EXPECT_EQ(bridge->itemIdentifier(), QStringLiteral("tovira-fake-player|unique:") + kTrack2);
    EXPECT_EQ(bridge->duration(), 100.0);
    EXPECT_EQ(bridge->elapsedTime(), 0.0);

    // Nothing but the position changes here, so the seek by itself has to reach the bridge:
    // 42'000'000 becomes 42.0.
    player.seek(42'000'000);
    ASSERT_TRUE(waitFor([&] { return bridge->elapsedTime() == 42.0; }));
    EXPECT_EQ(bridge->title(), QStringLiteral("Second"));
    EXPECT_TRUE(bridge->isStreaming());
}

TEST_F(MediaAdapterBusTest, ChoosesThePlayerThatStartedLastAndFollowsPlayersThatQuit)
{
    FakeMprisPlayer first(QStringLiteral("first"), QStringLiteral("tovira-fake-player"));
    first.setMetadata(QStringLiteral("Mine"), { QStringLiteral("A") }, kTrack1, 60'000'000);
    first.setPlaybackStatus(QStringLiteral("Playing"));
    start();
    ASSERT_TRUE(
        waitFor([&] { return bridge->title() == QStringLiteral("Mine") && bridge->playbackState() == 1; }));

    first.setPlaybackStatus(QStringLiteral("Paused"));
    ASSERT_TRUE(waitFor([&] { return bridge->playbackState() == 2; }));

    // Has no desktop entry, so the identifier falls back to the bus name and there is no display
    // name to find.
    auto second = std::make_unique<FakeMprisPlayer>(QStringLiteral("second"), QString());
    second->setMetadata(QStringLiteral("Theirs"), { QStringLiteral("B") }, kTrack2, 90'000'000);
    second->setPlaybackStatus(QStringLiteral("Playing"));
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Theirs"); }));
    EXPECT_EQ(bridge->playbackState(), 1);
    EXPECT_EQ(bridge->bundleIdentifier(), QStringLiteral("second")) << "no desktop entry: the bus name";
    EXPECT_EQ(bridge->appDisplayName(), QString());

    // The first plays again: it started last.
    first.setPlaybackStatus(QStringLiteral("Playing"));
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Mine"); }));
    first.setPlaybackStatus(QStringLiteral("Paused"));
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Theirs"); }))
        << "the one still playing wins over a paused one";

    // The player in use leaves the bus and the choice falls back to the first, which has been
    // paused all along.
    second->quit();
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Mine"); }));
    EXPECT_EQ(bridge->playbackState(), 2);

    first.quit();
    ASSERT_TRUE(waitFor([&] { return !bridge->hasCurrentItem(); }));
    // 0 is the state for an adapter that runs and finds no player. A poll that finds none gives -1
    // instead.
    EXPECT_EQ(bridge->playbackState(), 0);
    EXPECT_EQ(bridge->title(), QString());
    EXPECT_TRUE(bridge->isStreaming()) << "no player: the adapter stays up";
}

TEST_F(MediaAdapterBusTest, ArtworkComesFromAFileUrlOnly)
{
    QTemporaryDir dir;
    // Compared byte for byte, so it need not be a picture that can be decoded. The length is 8
    // bytes up to the last line break plus 19 of text, 27 in all.
    const QByteArray cover("\x89PNG\r\n\x1a\nnot really an image", 27);
    QFile file(dir.filePath(QStringLiteral("cover.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cover);
    // Closing writes out what is still buffered. The adapter is another process and reads the file
    // from disk.
    file.close();

    FakeMprisPlayer player(QStringLiteral("art"), QStringLiteral("tovira-fake-player"));
    player.setMetadata(
        QStringLiteral("Pictured"), {}, kTrack1, 60'000'000, QUrl::fromLocalFile(file.fileName()).toString());
    player.setPlaybackStatus(QStringLiteral("Playing"));
    start();
    ASSERT_TRUE(waitFor([&] { return bridge->artworkData() == cover; }));

    // The new track names artwork that is not a local file, so the cover of the previous track
    // would be noticed if it stayed.
    player.setMetadata(
        QStringLiteral("Remote"), {}, kTrack2, 60'000'000, QStringLiteral("https://example.com/c.png"));
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Remote"); }));
    EXPECT_FALSE(bridge->artworkData()) << "a new track drops the old artwork; a web address gives none";
}

TEST_F(MediaAdapterBusTest, WithoutPlayersThereIsNoItemUntilOneAppears)
{
    start();
    // The adapter reports the lack of players as a record of its own, which is what the wait sees.
    ASSERT_TRUE(waitFor([&] { return bridge->playbackState() == 0; }));
    EXPECT_FALSE(bridge->hasCurrentItem());
    EXPECT_TRUE(bridge->isStreaming());

    // Joins the bus after the adapter has started, so it has to be noticed by its arrival and not
    // by the first query.
    FakeMprisPlayer player(QStringLiteral("late"), QStringLiteral("tovira-fake-player"));
    player.setMetadata(QStringLiteral("Late"), { QStringLiteral("A") }, kTrack1, 60'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));
    ASSERT_TRUE(waitFor([&] { return bridge->title() == QStringLiteral("Late"); }));
    EXPECT_EQ(bridge->playbackState(), 1);
}

TEST_F(MediaAdapterBusTest, WithoutTheAdapterThePollReadsThePlayers)
{
    FakeMprisPlayer player(QStringLiteral("polled"), QStringLiteral("tovira-fake-player"));
    player.setMetadata(QStringLiteral("Polled"), { QStringLiteral("A") }, kTrack1, 60'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));

    kit::TestClock clock;
    // The program path does not exist, which leaves the bridge with polling, and the empty closure
    // replaces the fixture's counter. The fixture's own bridge is never started here, so the count
    // checked in TearDown stays 0.
    NowPlayingMediaRemoteBridge polling({ QStringLiteral("/nonexistent/tovira-media-adapter"), {} });
    polling.startObserving();
    ASSERT_TRUE(spinUntil([&] { return polling.title() == QStringLiteral("Polled"); }, &clock));
    EXPECT_EQ(polling.playbackState(), 1);
    // The poll gives the name the player reports for itself, where the adapter path gave "Fake
    // Player" from the desktop entry.
    EXPECT_EQ(polling.appDisplayName(), QStringLiteral("Fake polled")) << "the player's own name";
    EXPECT_EQ(polling.bundleIdentifier(), QStringLiteral("tovira-fake-player"));
    EXPECT_EQ(polling.artist(), QStringLiteral("A"));

    player.setPlaybackStatus(QStringLiteral("Paused"));
    // Polls follow the test clock, so the pause is not seen until time is moved on far enough for
    // the next one.
    clock.advance(3.0);
    ASSERT_TRUE(spinUntil([&] { return polling.playbackState() == 2; }, &clock));

    player.quit();
    clock.advance(3.0);
    ASSERT_TRUE(spinUntil([&] { return !polling.hasCurrentItem(); }, &clock));
    // -1, and not the 0 that a running adapter gives when no player is left.
    EXPECT_EQ(polling.playbackState(), -1);
    polling.stopObserving();
}

// A player that holds its name on the bus and takes every call without ever answering.
class SilentMprisPlayer : public QDBusVirtualObject
{
public:
    // Opens a connection under a name of its own, so that each silent player is a separate client
    // on the bus. The object is registered before the service name: whoever sees the name can
    // already call the object.
    explicit SilentMprisPlayer(const QString &name)
        : m_connectionName(QStringLiteral("silent-mpris-") + name)
        , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
    {
        m_onBus = m_connection.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), this)
            && m_connection.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + name);
    }
    ~SilentMprisPlayer() override { QDBusConnection::disconnectFromBus(m_connectionName); }

    bool isOnBus() const { return m_onBus; }
    QString introspect(const QString &) const override { return {}; }
    // Returning true tells Qt that the message has been dealt with, so no reply is sent and the
    // caller waits for its own time-out. With false Qt would answer with an error at once.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }

private:
    // Kept for the destructor, which closes the connection by name. It has to stand before the
    // connection, whose initialiser already uses it.
    QString m_connectionName;
    QDBusConnection m_connection;
    bool m_onBus = false;
};

TEST_F(MediaAdapterBusTest, OneQueryAnswersSoonAlthoughManyPlayersNeverAnswer)
{
    FakeMprisPlayer player(QStringLiteral("answering"), QStringLiteral("tovira-fake-player"));
    player.setMetadata(QStringLiteral("Heard"), { QStringLiteral("A") }, kTrack1, 60'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));
    std::vector<std::unique_ptr<SilentMprisPlayer>> silent;
    for (int index = 0; index < 16; ++index) {
        silent.push_back(std::make_unique<SilentMprisPlayer>(QStringLiteral("silent%1").arg(index)));
        ASSERT_TRUE(silent.back()->isOnBus());
    }

    // Each unanswered call waits half a second: one after the other, 32 of them would take 16 s.
    QProcess get;
    // Runs the adapter directly, without the bridge, so that the time taken is that of a single
    // query.
    get.start(QStringLiteral(TOVIRA_MEDIA_ADAPTER), { QStringLiteral("get"), QStringLiteral("--now") });
    // The 5 s limit lies well above the half second of calls that wait side by side and well below
    // the 16 s of calls made in turn. Spinning keeps this process's own event loop running
    // meanwhile.
    ASSERT_TRUE(spinUntil([&] { return get.state() == QProcess::NotRunning; }, nullptr, 5000))
        << "the query waited for the silent players one by one";
    EXPECT_EQ(get.exitCode(), 0);
    const QByteArray answer = get.readAllStandardOutput();
    EXPECT_TRUE(answer.contains("\"title\":\"Heard\"")) << answer.toStdString();
    if (get.state() != QProcess::NotRunning) {
        get.kill();
        get.waitForFinished(10000);
    }
}

// Needs neither the fixture nor a bus, so it also runs where the tests above are skipped.
TEST(MediaAdapterProgramTest, WithoutASessionBusItSaysSoOnceAndStaysUp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    const QByteArray expected = "{\"playing\":false,\"unavailable\":\"no session bus\"}\n";

    QProcess get;
    get.setProcessEnvironment(environment);
    get.start(QStringLiteral(TOVIRA_MEDIA_ADAPTER), { QStringLiteral("get"), QStringLiteral("--now") });
    ASSERT_TRUE(get.waitForFinished(10000));
    // A missing bus is reported in the record and not as a failure, so the exit code stays 0.
    EXPECT_EQ(get.exitCode(), 0);
    EXPECT_EQ(get.readAllStandardOutput(), expected);

    QProcess stream;
    stream.setProcessEnvironment(environment);
    stream.start(
        QStringLiteral(TOVIRA_MEDIA_ADAPTER), { QStringLiteral("stream"), QStringLiteral("--no-diff") });
    ASSERT_TRUE(spinUntil([&] { return stream.canReadLine(); }));
    EXPECT_EQ(stream.readLine(), expected);
    // Unlike the single query, the stream keeps running after its one line, so the test has to end
    // it itself.
    EXPECT_EQ(stream.state(), QProcess::Running);
    stream.kill();
    stream.waitForFinished(10000);

    QProcess wrong;
    wrong.start(QStringLiteral(TOVIRA_MEDIA_ADAPTER), { QStringLiteral("play") });
    ASSERT_TRUE(wrong.waitForFinished(10000));
    // An unknown command is refused with a code of its own, apart from the 0 of a query that found
    // no bus.
    EXPECT_EQ(wrong.exitCode(), 2);
}

} // namespace

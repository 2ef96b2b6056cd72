// The MPRIS side of the media adapter that needs no bus: reading properties, choosing a player, records.
#include "providers/mpris_adapter_record.h"
#include "providers/mpris_player_choice.h"
#include "providers/mpris_player_state.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows a media player's data through the steps that need no bus: properties are read into a
// MprisPlayerState, MprisPlayerChoice picks one of several such states, and MprisAdapterRecord
// turns a state into a line of JSON with its artwork. The tests build most states with this
// helper, which puts the bus-name prefix before the short name. It sets nothing beyond name,
// status and title, and the test of left-out record fields relies on the rest being unknown. The
// last test races file renames against artwork reads on two threads.
MprisPlayerState player(const char *name, const char *status, const char *title = "")
{
    MprisPlayerState state;
    state.busName = MprisPlayerState::busNamePrefix + QString::fromUtf8(name);
    state.playbackStatus = QString::fromUtf8(status);
    state.title = QString::fromUtf8(title);
    return state;
}

TEST(MprisPlayerStateTest, ReadsPlayerAndRootProperties)
{
    const QDateTime readAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
    MprisPlayerState state;
    state.busName = QStringLiteral("org.mpris.MediaPlayer2.vlc.instance42");
    // The values come in the types a bus reply carries: the position is signed, the length
    // unsigned and the track id an object path. Each has to be understood as it is.
    state.applyPlayerProperties(
        {
            { QStringLiteral("PlaybackStatus"), QStringLiteral("Playing") },
            { QStringLiteral("Position"), qlonglong(12'500'000) },
            { QStringLiteral("Metadata"),
                QVariantMap {
                    { QStringLiteral("xesam:title"), QStringLiteral("Song") },
                    { QStringLiteral("xesam:artist"),
                        QStringList { QStringLiteral("A"), QStringLiteral("B") } },
                    { QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath("/track/1")) },
                    { QStringLiteral("mpris:length"), qulonglong(180'000'000) },
                    { QStringLiteral("mpris:artUrl"), QStringLiteral("file:///tmp/cover.png") },
                } },
        },
        readAt);
    EXPECT_TRUE(state.isPlaying());
    EXPECT_EQ(state.title, QStringLiteral("Song"));
    // Several artists are joined into one text with a comma and a space.
    EXPECT_EQ(state.artist, QStringLiteral("A, B"));
    EXPECT_EQ(state.trackId, QStringLiteral("/track/1"));
    EXPECT_EQ(state.lengthMicroseconds, 180'000'000);
    EXPECT_EQ(state.artUrl, QStringLiteral("file:///tmp/cover.png"));
    EXPECT_EQ(state.positionMicroseconds, 12'500'000);
    EXPECT_EQ(state.positionReadAt, readAt);
    // The prefix is cut off and the rest kept whole, with the instance part:
    // "org.mpris.MediaPlayer2.vlc.instance42" gives "vlc.instance42".
    EXPECT_EQ(state.bundleIdentifier(), QStringLiteral("vlc.instance42")) << "no desktop entry: the bus name";

    state.applyRootProperties({ { QStringLiteral("Identity"), QStringLiteral("VLC media player") },
        { QStringLiteral("DesktopEntry"), QStringLiteral("vlc") } });
    // Once a desktop entry is known it takes the place of the bus name, so two instances of one
    // program share an identifier.
    EXPECT_EQ(state.bundleIdentifier(), QStringLiteral("vlc"));

    // A new track replaces the whole metadata; the NoTrack path and a text artist are understood.
    state.applyPlayerProperties(
        { { QStringLiteral("Metadata"),
            QVariantMap {
                { QStringLiteral("xesam:artist"), QStringLiteral("Solo") },
                { QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack")) },
            } } },
        readAt.addSecs(1));
    // The new map has no title, and the old one must not linger beside the new artist.
    EXPECT_EQ(state.title, QString());
    EXPECT_EQ(state.artist, QStringLiteral("Solo"));
    EXPECT_EQ(state.trackId, QString());
    // -1 stands for an unknown length, which keeps it apart from a length of zero.
    EXPECT_EQ(state.lengthMicroseconds, -1);
    EXPECT_EQ(state.artUrl, QString());
    EXPECT_EQ(state.positionReadAt, readAt) << "no Position in the change: the old read stands";
}

TEST(MprisPlayerStateTest, ScriptText)
{
    MprisPlayerState state = player("vlc", "Paused", "Line\nbreak");
    state.identity = QStringLiteral("VLC");
    state.desktopEntry = QStringLiteral("vlc");
    state.artist = QStringLiteral("Band");
    // Five lines: identity, desktop entry, title, artist and state, where 1 is playing and 2 is
    // paused. The line break in the title becomes a space, or the text would have six lines and
    // the artist would be read from the wrong one.
    EXPECT_EQ(state.scriptText(), QStringLiteral("VLC\nvlc\nLine break\nBand\n2"));
    state.playbackStatus = QStringLiteral("Playing");
    EXPECT_EQ(state.scriptText(), QStringLiteral("VLC\nvlc\nLine break\nBand\n1"));
    state.playbackStatus = QStringLiteral("Stopped");
    // A stopped player gives no text at all, although its title and artist are still set.
    EXPECT_EQ(state.scriptText(), QString());
}

TEST(MprisPlayerChoiceTest, PrefersTheLastToStartPlayingThenTheLastChangedPausedOne)
{
    // The steps build on each other: one choice lives through the whole table, so moving or
    // removing a row changes what the later rows expect.
    struct Step
    {
        const char *what;
        std::function<void(MprisPlayerChoice &)> apply;
        const char *chosen; // bus-name suffix, "" for none
    };
    // The second argument of observe is false for a change seen live and true for a player that
    // was already there at the start, whose place in the order is unknown.
    const auto observe = [](const char *name, const char *status, const char *title = "") {
        return [=](MprisPlayerChoice &choice) { choice.observe(player(name, status, title), false); };
    };
    const Step steps[] = {
        { "nothing", [](MprisPlayerChoice &) {}, "" },
        { "two players there at start, both playing: by name",
            [](MprisPlayerChoice &choice) {
                // b is observed first and a is still chosen: among players found at the start the
                // name decides, not the order in which they are read.
                choice.observe(player("b", "Playing"), true);
                choice.observe(player("a", "Playing"), true);
            },
            "a" },
        { "b pauses and plays again: it started last", observe("b", "Paused"), "a" },
        { "b plays", observe("b", "Playing"), "b" },
        { "a changes track while playing: still b", observe("a", "Playing", "next"), "b" },
        { "b stops", observe("b", "Stopped"), "a" },
        { "a pauses: the only paused one", observe("a", "Paused"), "a" },
        { "c comes paused: it changed last", observe("c", "Paused"), "c" },
        { "a changes while paused", observe("a", "Paused", "other"), "a" },
        { "a leaves", [](MprisPlayerChoice &choice) { choice.remove(MprisPlayerState::busNamePrefix + "a"); },
            "c" },
        { "c stops: only stopped players", observe("c", "Stopped"), "" },
    };
    MprisPlayerChoice choice;
    for (const Step &step : steps) {
        step.apply(choice);
        // An empty suffix stands for no choice. It becomes an empty text, the same value that
        // value_or gives below when nothing is chosen.
        const QString expected = *step.chosen ? MprisPlayerState::busNamePrefix + step.chosen : QString();
        EXPECT_EQ(choice.chosen().value_or(QString()), expected) << step.what;
    }
}

TEST(MprisPlayerChoiceTest, ReadsOfAllPlayers)
{
    MprisPlayerChoice choice;
    // The first read knows no history: ties by name, among the paused ones too.
    choice.observeAll({ player("z", "Paused"), player("y", "Paused"), player("x", "Stopped") });
    // z comes first in the list but y wins by name. x sorts before both and is passed over because
    // it is stopped.
    EXPECT_EQ(choice.chosen(), MprisPlayerState::busNamePrefix + "y");
    // A player that appears later has changed last; one that is gone is forgotten.
    choice.observeAll({ player("z", "Paused"), player("w", "Paused") });
    EXPECT_EQ(choice.chosen(), MprisPlayerState::busNamePrefix + "w");
    // A read that differs only in its read time is no change.
    MprisPlayerState z = player("z", "Paused");
    // If a new read time counted as a change, z would now be the last to change and would win over
    // w.
    z.positionReadAt = QDateTime::currentDateTimeUtc();
    choice.observeAll({ z, player("w", "Paused") });
    EXPECT_EQ(choice.chosen(), MprisPlayerState::busNamePrefix + "w");
    // A read without players forgets them all.
    choice.observeAll({});
    EXPECT_FALSE(choice.chosen());
}

TEST(MprisAdapterRecordTest, RecordFields)
{
    MprisPlayerState state = player("spotify", "Playing", "Song");
    state.artist = QStringLiteral("A, B");
    state.trackId = QStringLiteral("/track/1");
    state.lengthMicroseconds = 200'500'000;
    state.positionMicroseconds = 1'250'000;
    // Given in a zone one hour ahead of UTC, so the record has to convert it: 10:00:00.250+01:00
    // becomes 09:00:00.250Z, with the milliseconds kept.
    state.positionReadAt
        = QDateTime::fromString(QStringLiteral("2025-01-15T10:00:00.250+01:00"), Qt::ISODate);

    // The length is passed because the first byte is zero and would otherwise end the text at
    // once. The three bytes appear in the record as the Base64 text "AAEC".
    const QJsonObject record = MprisAdapterRecord::record(state, QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(record.value("bundleIdentifier"), QStringLiteral("spotify"));
    EXPECT_EQ(record.value("title"), QStringLiteral("Song"));
    EXPECT_EQ(record.value("artist"), QStringLiteral("A, B"));
    EXPECT_EQ(record.value("uniqueIdentifier"), QStringLiteral("/track/1"));
    EXPECT_EQ(record.value("playing"), true);
    // Microseconds become seconds: 1'250'000 gives 1.25, and the length of 200'500'000 gives
    // 200.5.
    EXPECT_EQ(record.value("elapsedTime"), 1.25);
    EXPECT_EQ(record.value("duration"), 200.5);
    EXPECT_EQ(record.value("timestamp"), QStringLiteral("2025-01-15T09:00:00.250Z"));
    EXPECT_EQ(record.value("artworkData"), QStringLiteral("AAEC"));

    // Unknown parts are left out rather than sent as zero.
    const QJsonObject bare = MprisAdapterRecord::record(player("vlc", "Paused"), std::nullopt);
    for (const char *key : { "uniqueIdentifier", "elapsedTime", "duration", "timestamp", "artworkData" })
        EXPECT_FALSE(bare.contains(QLatin1String(key))) << key;
    EXPECT_EQ(bare.value("playing"), false);

    // A record is one compact line closed by a line break, so a reader can take the stream line by
    // line. QJsonObject keeps its keys sorted, which makes the exact text comparable.
    EXPECT_EQ(MprisAdapterRecord::line(MprisAdapterRecord::emptyRecord(QStringLiteral("no session bus"))),
        QByteArray("{\"playing\":false,\"unavailable\":\"no session bus\"}\n"));
    EXPECT_EQ(
        MprisAdapterRecord::line(MprisAdapterRecord::emptyRecord()), QByteArray("{\"playing\":false}\n"));
}

TEST(MprisAdapterRecordTest, ArtworkOnlyFromSmallLocalFiles)
{
    QTemporaryDir dir;
    // Writes a file of the given size and returns its file URL, the form in which a player names
    // its artwork.
    const auto write = [&dir](const char *name, qint64 size) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(size, 'x'));
        return QUrl::fromLocalFile(file.fileName()).toString();
    };
    const QString small = write("small.png", 10);
    // The limit itself is still allowed; one byte more is refused. An empty file counts as no
    // artwork.
    const QString limit = write("limit.png", MprisAdapterRecord::maxArtworkBytes);
    const QString large = write("large.png", MprisAdapterRecord::maxArtworkBytes + 1);
    const QString empty = write("empty.png", 0);

    EXPECT_EQ(MprisAdapterRecord::readArtwork(small), QByteArray(10, 'x'));
    EXPECT_EQ(MprisAdapterRecord::readArtwork(limit)->size(), MprisAdapterRecord::maxArtworkBytes);
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(large));
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(empty));
    EXPECT_FALSE(
        MprisAdapterRecord::readArtwork(QUrl::fromLocalFile(dir.filePath("missing.png")).toString()));
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(QUrl::fromLocalFile(dir.path()).toString())) << "a folder";
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(QStringLiteral("https://example.com/cover.png")));
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(dir.filePath("small.png"))) << "a path is no file URL";
    EXPECT_FALSE(MprisAdapterRecord::readArtwork(QString()));
}

TEST(MprisAdapterRecordTest, ArtworkSwappedForAPipeBetweenLookAndOpenNeverBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray cover = QFile::encodeName(dir.filePath(QStringLiteral("cover.png")));
    const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("other")));
    const QByteArray spare = QFile::encodeName(dir.filePath(QStringLiteral("spare")));
    {
        QFile file(QFile::decodeName(cover));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(10, 'x'));
    }
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. A reader that checks the path and then opens it can meet the pipe in between and
    // hang.
    ASSERT_EQ(::mkfifo(other.constData(), 0600), 0);

    // The player's art URL stays; what it names turns from the file into the pipe and back, as fast as
    // renames go.
    std::atomic<bool> stop = false;
    // Three renames swap the two names by way of the spare one. Between the first and the second
    // nothing is called cover.png, so a read may also find no file.
    std::thread swapper([&] {
        while (!stop) {
            std::rename(cover.constData(), spare.constData());
            std::rename(other.constData(), cover.constData());
            std::rename(spare.constData(), other.constData());
        }
    });
    std::atomic<bool> finished = false;
    std::atomic<int> reads = 0;
    std::atomic<int> wrongAnswers = 0;
    const QString url = QUrl::fromLocalFile(QFile::decodeName(cover)).toString();
    std::thread reader([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < end) {
            const std::optional<QByteArray> artwork = MprisAdapterRecord::readArtwork(url);
            // No artwork is a proper answer here, since the name may be missing or mean the pipe.
            // Just content other than the ten bytes counts as wrong.
            if (artwork && *artwork != QByteArray(10, 'x'))
                ++wrongAnswers;
            ++reads;
        }
        finished = true;
    });

    // The reader finishes by itself after 1.5 s. Being unfinished after 6 s therefore means that
    // it is stuck in a read and not merely slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (!finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Noted before the reader is let go below, as it would finish after that and hide the block.
    const bool blocked = !finished;
    stop = true;
    // The swapper has to be done first, so that the names stand still while the pipe is looked
    // for.
    swapper.join();
    if (blocked) {
        // Lets a reader stuck opening the pipe go: a writer appears and leaves at once.
        for (const QByteArray &path : { cover, other }) {
            // Without waiting, this open fails on a pipe that has no reader and succeeds on one
            // with a reader waiting, which releases it. Both names are tried because the pipe may
            // have ended up under either.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    // The thread uses local variables by reference and must have ended before they go. Destroying
    // a thread that was not joined would end the program.
    reader.join();
    EXPECT_FALSE(blocked) << "a read waited for a writer of the pipe after " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(wrongAnswers, 0);
}

} // namespace

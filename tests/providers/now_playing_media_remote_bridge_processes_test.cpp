// The bridge's child processes and poll, with a fake adapter: a shell script that logs how it was run
// and prints what the test wrote for it.
#include "providers/now_playing_media_remote_bridge.h"

#include "kit/test_clock.h"
#include "now_playing_process_support.h"
#include "now_playing_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The script finds its control files beside itself, so a test steers a run by writing files into
// the adapter's directory first. With "stream-stays" present it execs sleep in place of the shell:
// the process the bridge started stays alive under the same process id, and ending it leaves no
// child behind. The "get" branch exits with the number in "get-status", or 0 when that file is
// missing.
const QByteArray kFakeAdapter = R"sh(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >> "$dir/runs"
case "$1" in
  stream) cat "$dir/stream" 2>/dev/null; [ -f "$dir/stream-stays" ] && exec sleep 600; exit 0 ;;
  get) cat "$dir/get" 2>/dev/null; exit "$(cat "$dir/get-status" 2>/dev/null || echo 0)" ;;
esac
exit 2
)sh";

// Owns a temporary directory with the script, its control files and its log. The directory goes
// away with the object, so each instance starts with an empty run log.
class FakeAdapter
{
public:
    explicit FakeAdapter(const QByteArray &program = kFakeAdapter) { write("adapter", program, true); }

    QString path() const { return m_dir.filePath(QStringLiteral("adapter")); }
    // Opening with WriteOnly truncates, so writing a name again replaces the earlier contents. The
    // execute bit is added to the permissions the file already has; without it the file stays a
    // plain one, which the "not executable" case relies on.
    void write(const char *name, const QByteArray &contents, bool executable = false)
    {
        QFile file(m_dir.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // The argument lists it was run with, in order.
    QStringList runs() const
    {
        QFile file(m_dir.filePath(QStringLiteral("runs")));
        // The script creates the log on its first run, so a missing file means it was not run at
        // all.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Compares whole lines: "stream --no-diff" counts only runs with exactly those arguments.
    int runCount(const QString &arguments) const { return int(runs().count(arguments)); }

private:
    QTemporaryDir m_dir;
};

const QString kStream = QStringLiteral("stream --no-diff");
const QString kGet = QStringLiteral("get --now");

class BridgeProcessesTest : public ::testing::Test
{
protected:
    // The player script runs on the bridge's queue: what it shares with the test is locked.
    struct Script
    {
        std::mutex mutex;
        int polls = 0;
        // One answer has five lines: application name, bundle identifier, title, artist and state,
        // where 1 is playing.
        QString output = QStringLiteral("Player\nplayer\nPolled\nBand\n1");
    };

    NowPlayingMediaRemoteBridge::Environment environment(const QString &adapterPath)
    {
        // The lambda holds its own shared pointer, so a poll still running on the queue while the
        // fixture is torn down finds a live mutex and counter.
        return { adapterPath, [script = m_script] {
                    std::lock_guard lock(script->mutex);
                    ++script->polls;
                    return script->output;
                } };
    }
    int polls() const
    {
        std::lock_guard lock(m_script->mutex);
        return m_script->polls;
    }
    // Lets a loop over cases count from zero again, as all bridges of one test share the same
    // Script.
    void setPolls(int count)
    {
        std::lock_guard lock(m_script->mutex);
        m_script->polls = count;
    }
    void setScriptOutput(const QString &output)
    {
        std::lock_guard lock(m_script->mutex);
        m_script->output = output;
    }

    DesktopEntriesFixture entries;
    kit::TestClock clock;
    FakeAdapter adapter;
    std::shared_ptr<Script> m_script = std::make_shared<Script>();
};

// The stream prints two records and exits at once, which makes its end, the pause and the restart
// visible one after the other.
TEST_F(BridgeProcessesTest, StreamRecordsApplyAndEveryEndRestartsTheStreamTwoSecondsLater)
{
    adapter.write("stream", "{\"title\":\"One\",\"playing\":true}\n{\"title\":\"Two\",\"playing\":true}\n");
    NowPlayingMediaRemoteBridge bridge(environment(adapter.path()));
    DidChangeCounter changes(bridge);

    bridge.startObserving();
    ASSERT_TRUE(bridge.isStreaming());
    // Both processes run at the same time and may finish in either order, so the wait covers the
    // end of the stream and the logged query.
    ASSERT_TRUE(spinUntil([&] { return !bridge.isStreaming() && adapter.runCount(kGet) == 1; }, &clock));
    EXPECT_EQ(bridge.title(), QStringLiteral("Two"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(polls(), 0) << "a one-shot query that answers nothing is no failure";

    // The two steps enclose the delay: nothing at 1.9 s, a new stream at 2.0 s.
    clock.advance(1.9);
    EXPECT_FALSE(bridge.isStreaming());
    clock.advance(0.1);
    EXPECT_TRUE(bridge.isStreaming());
    // The second stream has ended too, so a restart is due again when observing stops. Ten seconds
    // would be ample for it, yet the count stays at 2. The query count of 1 shows that a restart
    // does not repeat the one-shot query.
    ASSERT_TRUE(spinUntil([&] { return !bridge.isStreaming() && adapter.runCount(kStream) == 2; }, &clock));

    bridge.stopObserving();
    clock.advance(10.0);
    EXPECT_FALSE(bridge.isStreaming());
    EXPECT_EQ(adapter.runCount(kStream), 2);
    EXPECT_EQ(adapter.runCount(kGet), 1);
}

TEST_F(BridgeProcessesTest, StoppingEndsARunningStreamWithoutRestart)
{
    adapter.write("stream", "{\"title\":\"Live\",\"playing\":true}\n");
    // Only the presence of this file matters to the script, so it can be empty.
    adapter.write("stream-stays", "");
    NowPlayingMediaRemoteBridge bridge(environment(adapter.path()));

    bridge.startObserving();
    ASSERT_TRUE(spinUntil([&] { return bridge.title() == QStringLiteral("Live"); }, &clock));
    bridge.stopObserving();
    EXPECT_FALSE(bridge.isStreaming());
    // Goes well past the two-second restart delay, so a restart left scheduled would show up here.
    clock.advance(10.0);
    EXPECT_FALSE(bridge.isStreaming());
    EXPECT_EQ(adapter.runCount(kStream), 1);
    EXPECT_EQ(bridge.title(), QStringLiteral("Live")) << "fields keep their last values";
}

TEST_F(BridgeProcessesTest, OneShotQueryAppliesItsRecordOrFallsBackToOnePoll)
{
    // Keeps the stream silent and alive in both blocks, so the title can come only from the query
    // or the poll.
    adapter.write("stream-stays", "");
    {
        adapter.write("get", "{\"type\":\"data\",\"payload\":{\"title\":\"Snapshot\",\"playing\":true}}\n");
        NowPlayingMediaRemoteBridge bridge(environment(adapter.path()));
        bridge.startObserving();
        ASSERT_TRUE(spinUntil([&] { return bridge.title() == QStringLiteral("Snapshot"); }, &clock));
        EXPECT_EQ(polls(), 0);
    }
    {
        // The output is a valid record on purpose: with exit status 3 it must not be applied, and
        // the title becomes "Polled" instead of "Ignored".
        adapter.write("get", "{\"title\":\"Ignored\"}\n");
        adapter.write("get-status", "3");
        NowPlayingMediaRemoteBridge bridge(environment(adapter.path()));
        bridge.startObserving();
        ASSERT_TRUE(spinUntil([&] { return bridge.title() == QStringLiteral("Polled"); }, &clock));
        EXPECT_EQ(polls(), 1);
        EXPECT_EQ(bridge.playbackState(), 1);
        EXPECT_TRUE(bridge.isStreaming()) << "the stream is not replaced by the poll";
        clock.advance(9.0);
        // Nothing is left on the clock after 9 s, time enough for three rounds of the repeating
        // poll.
        EXPECT_EQ(clock.pendingCount(), 0) << "one poll, not a repeating one";
        EXPECT_EQ(polls(), 1);
    }
}

// Both paths are rejected before any launch: one file does not exist, the other lacks the execute
// bit. The empty run log at the end confirms that the script was not started.
TEST_F(BridgeProcessesTest, WithoutAnAdapterThePlayerScriptIsPolledEveryThreeSeconds)
{
    struct Case
    {
        const char *name;
        std::function<QString(FakeAdapter &)> adapterPath;
    };
    const Case cases[] = {
        { "no file", [](FakeAdapter &fake) { return fake.path() + QStringLiteral(".missing"); } },
        { "not executable",
            [](FakeAdapter &fake) {
                fake.write("plain", kFakeAdapter);
                return fake.path().replace(QStringLiteral("adapter"), QStringLiteral("plain"));
            } },
    };
    for (const Case &c : cases) {
        setPolls(0);
        FakeAdapter fake;
        NowPlayingMediaRemoteBridge bridge(environment(c.adapterPath(fake)));
        EXPECT_FALSE(bridge.adapterResourcePaths()) << c.name;
        bridge.startObserving();
        // One poll as the stream cannot start, one for the first update.
        ASSERT_TRUE(
            spinUntil([&] { return polls() == 2 && bridge.title() == QStringLiteral("Polled"); }, &clock))
            << c.name;
        // Each step of 3 s brings exactly one more poll, from 2 to 3 to 4. After stopping, 9 s
        // would have added three if the timer were still active.
        clock.advance(3.0);
        ASSERT_TRUE(spinUntil([&] { return polls() == 3; }, &clock)) << c.name;
        clock.advance(3.0);
        ASSERT_TRUE(spinUntil([&] { return polls() == 4; }, &clock)) << c.name;
        bridge.stopObserving();
        clock.advance(9.0);
        EXPECT_EQ(polls(), 4) << c.name;
        EXPECT_TRUE(fake.runs().isEmpty()) << c.name;
    }
}

TEST_F(BridgeProcessesTest, AnAdapterThatCannotBeLaunchedFallsBackToThePoll)
{
    // The file exists and is executable, so the path check passes; only the launch fails, because
    // the interpreter on the first line does not exist.
    FakeAdapter broken("#!/nonexistent/interpreter\n");
    NowPlayingMediaRemoteBridge bridge(environment(broken.path()));
    ASSERT_TRUE(bridge.adapterResourcePaths());
    bridge.startObserving();
    // The failed stream starts the repeating poll; the failed one-shot query adds one poll.
    ASSERT_TRUE(spinUntil([&] { return polls() == 2 && !bridge.isStreaming(); }, &clock));
    EXPECT_EQ(bridge.title(), QStringLiteral("Polled"));
    clock.advance(3.0);
    ASSERT_TRUE(spinUntil([&] { return polls() == 3; }, &clock));
    bridge.stopObserving();
}

TEST_F(BridgeProcessesTest, RepeatedEmptyPollsClearOnce)
{
    NowPlayingMediaRemoteBridge bridge(environment(QStringLiteral("/nonexistent")));
    DidChangeCounter changes(bridge);
    bridge.startObserving();
    ASSERT_TRUE(spinUntil([&] { return polls() == 2 && bridge.hasCurrentItem(); }, &clock));
    // Two polls gave the same answer, and only the first of them changed anything.
    EXPECT_EQ(changes.take(), 1);
    setScriptOutput(QString());
    clock.advance(3.0);
    ASSERT_TRUE(spinUntil([&] { return polls() == 3 && !bridge.hasCurrentItem(); }, &clock));
    clock.advance(3.0);
    ASSERT_TRUE(spinUntil([&] { return polls() == 4; }, &clock));
    // The condition is never true, so this runs for its whole time limit. The counter rises before
    // the script's result reaches the bridge, so without this wait a wrong second notification
    // could arrive after the check.
    spinUntil([] { return false; }, &clock, 100);
    EXPECT_EQ(changes.take(), 1);
    bridge.stopObserving();
}

} // namespace

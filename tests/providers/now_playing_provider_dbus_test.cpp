// The provider publishing what a fake MPRIS player plays, through the real bridge and media adapter, on a
// private session bus.
#include "providers/now_playing_provider.h"

#include "fake_mpris_player.h"
#include "now_playing_process_support.h"
#include "now_playing_test_support.h"
#include "providers/now_playing_media_remote_bridge.h"

#include <gtest/gtest.h>

namespace {

// The player has its metadata and status before the provider exists, so the first wait covers what
// is found at the start, the second a change during play and the last the player leaving the bus.
// No test clock is passed: the waits run the real event loop alone.
TEST(NowPlayingProviderBusTest, ATrackChangeReachesThePublishedSnapshot)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus (run under dbus-run-session)";
    DesktopEntriesFixture entries;
    // The file's id equals the desktop entry name given to the fake player, and its Name is the
    // text expected as appDisplayName. It has no Icon line, and the player is given no artwork,
    // hence the placeholder token further down.
    entries.write(QStringLiteral("tovira-fake-player"), "[Desktop Entry]\nName=Fake Player\n");

    FakeMprisPlayer player(QStringLiteral("one"), QStringLiteral("tovira-fake-player"));
    ASSERT_TRUE(player.isOnBus());
    // MPRIS gives the length in microseconds and the snapshot holds seconds: 200'000'000 becomes
    // 200.0, and the second track's 100'000'000 becomes 100.0.
    player.setMetadata(QStringLiteral("First"), { QStringLiteral("Band") },
        QStringLiteral("/org/tovira/track/1"), 200'000'000);
    player.setPlaybackStatus(QStringLiteral("Playing"));

    NowPlayingProvider provider(std::make_unique<NowPlayingMediaRemoteBridge>(
        NowPlayingMediaRemoteBridge::Environment { QStringLiteral(TOVIRA_MEDIA_ADAPTER), {} }));
    QStringList published;
    const kit::Subscription subscription = provider.snapshotPublisher().subscribe(
        [&](const NowPlayingSnapshot &snapshot) { published << snapshot.title; });

    // The one-shot query's answer could otherwise land after the change made next.
    ASSERT_TRUE(spinUntil([&] {
        return provider.snapshot().title == QStringLiteral("First")
            && !provider.bridge().isAdapterSnapshotInProgress();
    }));
    EXPECT_EQ(provider.snapshot().playbackState, NowPlayingPlaybackState::playing);
    EXPECT_EQ(provider.snapshot().artist, QStringLiteral("Band"));
    EXPECT_EQ(provider.snapshot().appDisplayName, QStringLiteral("Fake Player"));
    EXPECT_EQ(provider.snapshot().duration, 200.0);
    ASSERT_TRUE(provider.snapshot().displayImage);
    EXPECT_EQ(provider.snapshot().displayImage->token, QStringLiteral("media-placeholder"));

    player.setMetadata(QStringLiteral("Second"), { QStringLiteral("Other Band") },
        QStringLiteral("/org/tovira/track/2"), 100'000'000);
    ASSERT_TRUE(spinUntil([&] { return provider.snapshot().title == QStringLiteral("Second"); }));
    EXPECT_EQ(provider.snapshot().artist, QStringLiteral("Other Band"));
    EXPECT_EQ(provider.snapshot().duration, 100.0);
    // The desktop entry name comes first, then a bar, then the track's object path after
    // "unique:".
    EXPECT_EQ(
        provider.snapshot().itemIdentifier, QStringLiteral("tovira-fake-player|unique:/org/tovira/track/2"));
    EXPECT_EQ(published.last(), QStringLiteral("Second"));

    player.quit();
    ASSERT_TRUE(spinUntil([&] { return !provider.snapshot().hasCurrentItem; }));
    EXPECT_EQ(provider.snapshot(), NowPlayingSnapshot::empty()) << "the player quit: stopped, nothing shown";
}

} // namespace

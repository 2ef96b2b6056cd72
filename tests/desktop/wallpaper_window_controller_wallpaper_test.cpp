// The desktop windows watching the wallpaper: when the poll applies, its aligned timer, what a poll counts
// as a change, the wallpaper store notification, the workspace change and location access, over fake
// wallpaper contexts, store stamps, contrast service and location manager on a test clock.
#include "desktop/wallpaper_window_controller.h"
#include "kit/notification_center.h"
#include "services/app_notifications.h"
#include "settings/background_preset.h"

#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using Context = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;

// ---- When the poll applies ----------------------------------------------------------------------------

struct PollCase
{
    // Becomes the last part of the test's name, so it has to be unique and hold only letters,
    // digits and underscores.
    const char *name;
    // Called once the controller runs with an opaque preset everywhere. It gets the ids of the
    // first two displays and the clock's time, which the per-display records are stamped with.
    std::function<void(UserSettings &, const QString &first, const QString &second, const QDateTime &)> setUp;
    // When set, the test turns the energy setting on and pauses the controller after setUp, so a
    // paused case starts from settings that would otherwise poll.
    bool pausedForEnergy;
    bool expected;
};

// Takes the raw string rather than the enum so that a case can also store a name no preset has.
// The other fields keep their defaults.
FaceColorConfig presetConfig(const QString &raw)
{
    FaceColorConfig config;
    config.backgroundPresetRawValue = raw;
    return config;
}

// The lambdas in pollCases read these only when a test runs, by which time both are initialized.
const QString transparentRaw = rawValue(BackgroundPreset::transparent);
const QString blackRaw = rawValue(BackgroundPreset::black);

class ShouldPollTest : public ControllerTest, public testing::WithParamInterface<PollCase>
{
};

TEST_P(ShouldPollTest, Decides)
{
    // Starts from a state that must not poll, so a true result can come only from what setUp
    // changed.
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    clock.drain();
    // Set while running: the settings observation looks at the poll again.
    GetParam().setUp(settings, idOf(0), idOf(1), clock.now());
    // Delivers the settings change before the pause, so the paused case stops a poll that is
    // already running instead of one that never began.
    clock.drain();
    if (GetParam().pausedForEnergy) {
        settings.setEnergyOptimizationEnabled(true);
        controller().pauseForEnergy();
    }
    EXPECT_EQ(controller().shouldPollWallpaper(), GetParam().expected);
    // The decision and the timer are checked apart: a right answer from shouldPollWallpaper() is
    // no use if the timer was not started or stopped to match.
    EXPECT_EQ(bool(controller().wallpaperPollTimer()), GetParam().expected);
}

// The cases go from the global preset to the display, the face and the face on one display. One
// enabled display that ends up transparent is enough to poll.
const PollCase pollCases[] = {
    { "AllOpaque", [](UserSettings &, const QString &, const QString &, const QDateTime &) {}, false, false },
    { "GlobalTransparent",
        [](UserSettings &s, const QString &, const QString &, const QDateTime &) {
            s.setBackgroundPreset(BackgroundPreset::transparent);
        },
        false, true },
    { "PausedForEnergy",
        [](UserSettings &s, const QString &, const QString &, const QDateTime &) {
            s.setBackgroundPreset(BackgroundPreset::transparent);
        },
        true, false },
    { "DisplayPreset",
        [](UserSettings &s, const QString &, const QString &second, const QDateTime &date) {
            // setBackgroundPresetForDisplay() only returns changed records; the settings see them
            // once they are handed to setDisplaySettingsById().
            s.setDisplaySettingsById(s.setBackgroundPresetForDisplay(
                s.displaySettingsById(), second, date, BackgroundPreset::transparent));
        },
        false, true },
    { "TransparentDisplayDisabled",
        [](UserSettings &s, const QString &, const QString &second, const QDateTime &date) {
            UserSettings::DisplaySettingsById records = s.setBackgroundPresetForDisplay(
                s.displaySettingsById(), second, date, BackgroundPreset::transparent);
            // Same records as in the case before except for this flag, so the false result is down
            // to the display being disabled.
            records[second].enabled = false;
            s.setDisplaySettingsById(records);
        },
        false, false },
    { "FacePreset",
        [](UserSettings &s, const QString &, const QString &, const QDateTime &) {
            // The face name must be the one the test starts with, or the config would belong to a
            // face that is not shown.
            s.setFaceColorConfig(presetConfig(transparentRaw), QStringLiteral("test-face"));
        },
        false, true },
    { "DisplayFacePreset",
        [](UserSettings &s, const QString &first, const QString &, const QDateTime &) {
            s.setDisplayFaceColorConfig(presetConfig(transparentRaw), QStringLiteral("test-face"), first);
        },
        false, true },
    { "DisplayFacePresetOverFacePreset",
        [](UserSettings &s, const QString &first, const QString &second, const QDateTime &) {
            s.setFaceColorConfig(presetConfig(transparentRaw), QStringLiteral("test-face"));
            // Both displays need the black override: on a display left without one the face's
            // transparent preset would still hold, and the poll would run.
            s.setDisplayFaceColorConfig(presetConfig(blackRaw), QStringLiteral("test-face"), first);
            s.setDisplayFaceColorConfig(presetConfig(blackRaw), QStringLiteral("test-face"), second);
        },
        false, false },
    { "RawValueNamingNoPreset",
        [](UserSettings &s, const QString &, const QString &, const QDateTime &) {
            // The transparent global preset makes this case telling: an unknown raw name on the
            // face does not fall back to it, or the result would be true.
            s.setBackgroundPreset(BackgroundPreset::transparent);
            s.setFaceColorConfig(presetConfig(QStringLiteral("no-such-preset")), QStringLiteral("test-face"));
        },
        false, false },
};

// Without the name function the cases would be numbered; with it a failure reads
// Cases/ShouldPollTest.Decides/FacePreset.
INSTANTIATE_TEST_SUITE_P(Cases, ShouldPollTest, testing::ValuesIn(pollCases),
    [](const testing::TestParamInfo<PollCase> &info) { return std::string(info.param.name); });

// ---- The aligned timer --------------------------------------------------------------------------------

TEST(IntervalAlignedTimerTest, FirstFiresAtTheNextMultipleOfTheInterval)
{
    struct Case
    {
        const char *name;
        const char *start;
        const char *firstFire;
    };
    // A start on a multiple fires at that very moment, not 15 seconds later, while one millisecond
    // past it waits nearly the whole interval.
    const Case cases[] = {
        { "off a multiple", "12:00:07.000", "12:00:15.000" },
        { "just past one", "12:00:15.001", "12:00:30.000" },
        { "on a multiple", "12:00:30.000", "12:00:30.000" },
    };
    for (const Case &c : cases) {
        // The timer is not handed a clock, so the test clock has to exist before the timer is
        // made.
        kit::TestClock clock(at(c.start));
        int fires = 0;
        const std::unique_ptr<kit::Timer> timer = makeIntervalAlignedTimer(15.0, [&] { ++fires; });
        EXPECT_EQ(timer->fireDate(), at(c.firstFire)) << c.name;
        EXPECT_EQ(timer->interval(), 15.0);
        // A quarter of the interval: 15 / 4 = 3.75.
        EXPECT_EQ(timer->tolerance(), 3.75);
        // Dividing by 1000.0 keeps the milliseconds: from 12:00:15.001 to 12:00:30.000 is 14.999
        // seconds, which whole-number division would cut to 14 and so miss the fire. For the start
        // on a multiple the step is 0, and the timer must still fire.
        clock.advance(at(c.start).msecsTo(at(c.firstFire)) / 1000.0);
        EXPECT_EQ(fires, 1) << c.name;
        clock.advance(15.0);
        EXPECT_EQ(fires, 2) << c.name;
    }
}

// ---- The poll -----------------------------------------------------------------------------------------

class WallpaperPollTest : public ControllerTest
{
protected:
    // Sets up what the polling tests share before the controller starts: transparent backgrounds,
    // so that the poll applies, and both displays on the same picture.
    WallpaperPollTest()
    {
        // The files may be empty but must exist, since QFileInfo::canonicalFilePath() gives an
        // empty string for a missing file and the stored URLs are compared with canonical paths.
        for (const char *name : { "a.jpg", "b.jpg" }) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(QFile::link(path("b.jpg"), path("link.jpg")));
        settings.setBackgroundPreset(BackgroundPreset::transparent);
        wallpaperContexts[idOf(0)] = Context { .imageURL = QUrl::fromLocalFile(path("a.jpg")) };
        wallpaperContexts[idOf(1)] = Context { .imageURL = QUrl::fromLocalFile(path("a.jpg")) };
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Runs one poll directly, without moving the clock or waiting for the timer, and returns only
    // the changes that poll recorded. They are sorted so that the order in which displays are
    // visited does not matter; expected lists have to be sorted too.
    QStringList pollAndTakeChanges()
    {
        recordedWallpaperChanges.clear();
        controller().pollWallpaper(clock.now());
        QStringList changes = recordedWallpaperChanges;
        changes.sort();
        return changes;
    }
};

TEST_F(WallpaperPollTest, PollsAtOnceWhenItStartsThenAtTheMultiplesOf15Seconds)
{
    // Replaces the transparent preset from the fixture's constructor, so the controller starts
    // without a poll.
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    clock.drain();
    EXPECT_FALSE(controller().wallpaperPollTimer());
    // The tests count reads of the store stamp as polls: each poll reads it once.
    EXPECT_EQ(stampReads, 0);

    const int updates = testLog->updates;
    settings.setBackgroundPreset(BackgroundPreset::transparent);
    clock.drain();
    ASSERT_TRUE(controller().wallpaperPollTimer());
    EXPECT_EQ(controller().wallpaperPollTimer()->fireDate(), at("10:00:15.000"));
    EXPECT_EQ(stampReads, 1) << "a poll at once";
    EXPECT_GT(testLog->updates, updates) << "and the faces updated";

    // The clock stands at 10:00:00.400, so this step is 14.6 seconds and ends exactly on the
    // timer's first fire. The poll made at once does not shift that date.
    clock.advance(at("10:00:00.400").msecsTo(at("10:00:15.000")) / 1000.0);
    EXPECT_EQ(stampReads, 2);
    clock.advance(15.0);
    EXPECT_EQ(stampReads, 3);

    settings.setBackgroundPreset(BackgroundPreset::black);
    clock.drain();
    EXPECT_FALSE(controller().wallpaperPollTimer());
}

TEST_F(WallpaperPollTest, CountsWhatChanged)
{
    const QString first = idOf(0);
    const QString second = idOf(1);
    start(QStringLiteral("test-face"));
    clock.drain();
    // The poll made on starting fills the remembered URLs, which the steps below are compared
    // with.
    EXPECT_EQ(stampReads, 1);
    EXPECT_TRUE(recordedWallpaperChanges.isEmpty()) << "first sight is no change";
    EXPECT_EQ(controller().lastWallpaperURLByDisplayId().size(), 2u);
    EXPECT_FALSE(controller().lastWallpaperStoreChangeToken());

    // The steps build on each other: each one starts from the contexts, the stamp and the
    // remembered values the step before left, so their order matters.
    struct Step
    {
        const char *name;
        std::function<void()> change;
        QStringList expected;
    };
    // An entry reads display id, file name, variant token, then dark or light, with a dash for a
    // missing value. A stamp that changes or vanishes reports both displays though their contexts
    // stayed the same. A stamp that appears where none was remembered reports nothing, and that
    // holds again after it vanished.
    const Step steps[] = {
        { "a new URL", [&] { wallpaperContexts[first].imageURL = QUrl::fromLocalFile(path("b.jpg")); },
            { first + " b.jpg - -" } },
        { "the same file through a link",
            [&] { wallpaperContexts[first].imageURL = QUrl::fromLocalFile(path("link.jpg")); }, {} },
        { "a variant token appears",
            [&] {
                wallpaperContexts[second].wallpaperVariantToken = QStringLiteral("style:dark");
                wallpaperContexts[second].prefersDarkVariant = true;
            },
            { second + " a.jpg style:dark dark" } },
        { "the variant token changes",
            [&] {
                wallpaperContexts[second].wallpaperVariantToken = QStringLiteral("style:light");
                wallpaperContexts[second].prefersDarkVariant = false;
            },
            { second + " a.jpg style:light light" } },
        { "nothing changes", [] {}, {} },
        { "the first stamp", [&] { wallpaperStamp = QStringLiteral("1.0-10"); }, {} },
        { "a changed stamp", [&] { wallpaperStamp = QStringLiteral("2.0-10"); },
            { first + " b.jpg - -", second + " a.jpg style:light light" } },
        { "a vanished stamp", [&] { wallpaperStamp.reset(); },
            { first + " b.jpg - -", second + " a.jpg style:light light" } },
        { "a stamp after none", [&] { wallpaperStamp = QStringLiteral("3.0-10"); }, {} },
        { "the token goes away",
            [&] {
                // Losing a token counts as a change just as gaining one does, and the entry goes
                // back to two dashes.
                wallpaperContexts[second].wallpaperVariantToken.reset();
                wallpaperContexts[second].prefersDarkVariant.reset();
            },
            { second + " a.jpg - -" } },
        { "a wallpaper that cannot be resolved", [&] { wallpaperContexts.erase(first); }, {} },
    };
    for (const Step &step : steps) {
        step.change();
        QStringList expected = step.expected;
        expected.sort();
        EXPECT_EQ(pollAndTakeChanges(), expected) << step.name;
    }
    // The stored URL is the file the link points to; the unresolved display keeps it.
    EXPECT_EQ(controller().lastWallpaperURLByDisplayId().at(first), QUrl::fromLocalFile(QFileInfo(path("b.jpg")).canonicalFilePath()));
    // The last two steps left the stamp alone, so the one remembered is still that of "a stamp
    // after none".
    EXPECT_EQ(controller().lastWallpaperStoreChangeToken(), QStringLiteral("3.0-10"));
}

TEST_F(WallpaperPollTest, ChangesRepaintAndAskForOneResample)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    // Drops whatever starting asked for, so that the list below holds the poll's request alone.
    resampleRequests.clear();
    wallpaperContexts[idOf(0)].imageURL = QUrl::fromLocalFile(path("b.jpg"));
    pollAndTakeChanges();
    // Each entry carries the number of faces made when the request came. It equals the present
    // count, so the poll made no new face after asking.
    EXPECT_EQ(resampleRequests, QStringList({ QStringLiteral("wallpaper-poll-change after %1 faces").arg(testLog->instances) }));

    contrastServiceOccluded = true;
    // Going back to a.jpg is a change again, because the poll before remembered b.jpg.
    wallpaperContexts[idOf(0)].imageURL = QUrl::fromLocalFile(path("a.jpg"));
    pollAndTakeChanges();
    EXPECT_EQ(resampleRequests.last(), "pending") << "an occluded service only remembers it";

    resampleRequests.clear();
    pollAndTakeChanges();
    EXPECT_TRUE(resampleRequests.isEmpty()) << "nothing changed";
}

TEST_F(WallpaperPollTest, DroppedDisplaysKeepNothing)
{
    wallpaperContexts[idOf(1)].wallpaperVariantToken = QStringLiteral("style:dark");
    start(QStringLiteral("test-face"));
    clock.drain();
    // Makes sure the token was remembered at all; otherwise its absence further down would prove
    // nothing.
    ASSERT_TRUE(controller().lastWallpaperVariantTokenByDisplayId().contains(idOf(1)));

    setEnabled(idOf(1), false);
    // Called for the poll alone: it is the poll that must leave no memory of the disabled display.
    pollAndTakeChanges();
    EXPECT_FALSE(controller().lastWallpaperURLByDisplayId().contains(idOf(1)));
    EXPECT_FALSE(controller().lastWallpaperVariantTokenByDisplayId().contains(idOf(1)));
    EXPECT_TRUE(controller().lastWallpaperURLByDisplayId().contains(idOf(0)));

    // Shown again, the display starts with nothing remembered: its token counts as new.
    setEnabled(idOf(1), true);
    clock.drain();
    // The trailing dash is there because this test sets a token but no dark or light preference.
    EXPECT_EQ(pollAndTakeChanges(), QStringList({ idOf(1) + " a.jpg style:dark -" }));
}

// ---- The wallpaper store ------------------------------------------------------------------------------

TEST_F(WallpaperPollTest, AStoreBurstPollsAtOnceAndOnce0_3SecondsAfterTheLast)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    const int reads = stampReads;
    const int faces = testLog->instances;
    auto &center = kit::NotificationCenter::defaultCenter();

    // The counts are checked without draining the clock, so the poll and the new face have to
    // happen inside the post itself.
    center.post(AppNotifications::wallpaperStoreDidChange);
    EXPECT_EQ(stampReads, reads + 1);
    EXPECT_EQ(testLog->instances, faces + 1) << "only the display at scale 1 has its face replaced";
    clock.advance(0.1);
    center.post(AppNotifications::wallpaperStoreDidChange);
    EXPECT_EQ(stampReads, reads + 2);
    // The first post would have followed up at 0.3 seconds; the second, at 0.1, moves that to 0.4.
    // The clock is now at 0.35, past the first date and short of the second.
    clock.advance(0.25);
    EXPECT_EQ(stampReads, reads + 2) << "the first follow-up was cancelled";
    clock.advance(0.1);
    EXPECT_EQ(stampReads, reads + 3);
    // One face for each of the two posts and one for the single follow-up.
    EXPECT_EQ(testLog->instances, faces + 3);
    // Stays short of the aligned timer's next fire at 10:00:15, so a further read could only come
    // from a second follow-up.
    clock.advance(5.0);
    EXPECT_EQ(stampReads, reads + 3);

    // Without transparent displays nothing is polled, but the faces are still replaced.
    settings.setBackgroundPreset(BackgroundPreset::black);
    clock.advance(1.0);
    const int opaqueFaces = testLog->instances;
    center.post(AppNotifications::wallpaperStoreDidChange);
    clock.advance(0.5);
    EXPECT_EQ(stampReads, reads + 3);
    // One face at the post and one at the follow-up, which the 0.5 seconds include.
    EXPECT_EQ(testLog->instances, opaqueFaces + 2);
}

// ---- The active workspace -----------------------------------------------------------------------------

TEST_F(ControllerTest, AWorkspaceChangeResamplesAroundTheNewFaces)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    resampleRequests.clear();
    const int faces = testLog->instances;
    auto &state = settings.desktopSamplingState();
    // Planted so that finding both validation records empty at the end shows the workspace change
    // cleared them.
    state.desktopWallpaperURLValidationByDisplayID.insert(idOf(0), clock.now());
    state.globalDesktopWallpaperURLValidationDate = clock.now();

    // This notification goes through the workspace's own center, not the default one the store
    // notification uses.
    kit::NotificationCenter::workspace().post(AppNotifications::activeSpaceDidChange);
    EXPECT_TRUE(resampleRequests.isEmpty()) << "handled on the main queue";
    clock.drain();
    // The counts show the order: the first request comes before any face is replaced, the second
    // after two new ones were made.
    EXPECT_EQ(resampleRequests,
        QStringList({ QStringLiteral("space-switch after %1 faces").arg(faces),
            QStringLiteral("active-space after %1 faces").arg(faces + 2) }));
    EXPECT_TRUE(state.desktopWallpaperURLValidationByDisplayID.isEmpty());
    EXPECT_FALSE(state.globalDesktopWallpaperURLValidationDate);
}

// ---- Location access ----------------------------------------------------------------------------------

TEST_F(ControllerTest, LocationAccessReappliesTheBackgrounds)
{
    using Status = LocationAuthorizationStatus;
    // Called before start(), where it must ask for nothing even once the queue has been drained.
    controller().locationDidAuthorize();
    clock.drain();
    EXPECT_TRUE(resampleRequests.isEmpty()) << "not running";

    start(QStringLiteral("test-face"));
    clock.drain();
    // Access arrives: the provider announces it, and without a coordinate the backgrounds wait for one.
    locationManager.changeAuthorization(Status::authorizedAlways);
    clock.drain();
    EXPECT_TRUE(location.isRequesting());
    EXPECT_TRUE(resampleRequests.isEmpty());
    // Long enough for the location request to give up without a coordinate.
    clock.advance(15.0);
    EXPECT_EQ(resampleRequests, QStringList({ QStringLiteral("location-authorized after %1 faces").arg(testLog->instances) }))
        << "a request that ends without a coordinate still reapplies";

    resampleRequests.clear();
    // From here on a coordinate is known, so the next authorization need not wait for one.
    locationManager.deliverLocations({ GeoCoordinate { 52.52, 13.405 } });
    clock.drain();
    // Any value will do: the last check needs something set here to see that reapplying cleared
    // it.
    controller().skyController().lastAppliedMinute = 600;
    controller().locationDidAuthorize();
    EXPECT_TRUE(resampleRequests.isEmpty()) << "on the next pass of the main queue";
    clock.drain();
    EXPECT_EQ(resampleRequests, QStringList({ QStringLiteral("location-authorized after %1 faces").arg(testLog->instances) }));
    EXPECT_FALSE(controller().skyController().lastAppliedMinute);
}

} // namespace

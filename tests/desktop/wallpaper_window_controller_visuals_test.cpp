// The desktop windows' background keys, foreground tokens and visual snapshots, and the refresh that
// repaints, moves, redraws or replaces a display's face when its placement or colours changed.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "kit/notification_center.h"
#include "services/app_notifications.h"
#include "settings/color_functions.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

namespace {

using Coordinator = WallpaperVisualUpdateCoordinator;

TEST(WallpaperVisualUpdateCoordinatorTest, ColorTokensRoundAlphaHalfAwayFromZero)
{
    struct Case
    {
        const char *name;
        QColor color;
        const char *token;
    };
    const auto withAlpha = [](QColor color, float alpha) {
        color.setAlphaF(alpha);
        return color;
    };
    const QList<Case> cases {
        { "opaque white", Qt::white, "#FFFFFF-A255" },
        { "text at 0.95", withAlpha(QColor(0x12, 0xab, 0xcd), 0.95f), "#12ABCD-A242" },
        { "text at 0.88", withAlpha(QColor(0x12, 0xab, 0xcd), 0.88f), "#12ABCD-A224" },
        { "a half rounds up", QColor::fromRgbF(0, 0, 0, 0.5f), "#000000-A128" },
        { "clear", QColor::fromRgbF(1, 0, 0, 0), "#FF0000-A0" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Coordinator::colorToken(c.color), QLatin1String(c.token)) << c.name;
}

// The two callbacks log their calls, so the test fixes the order as well as the result: for each
// display the key comes first and then the token, in the order of the list and not of the sorted
// maps.
TEST(WallpaperVisualUpdateCoordinatorTest, BackgroundPlanAsksKeyThenTokenInListOrder)
{
    QStringList asked;
    const auto key = [&](const QString &id) {
        asked << QStringLiteral("key ") + id;
        return QStringLiteral("k") + id;
    };
    const auto token = [&](const QString &id) {
        asked << QStringLiteral("token ") + id;
        return id == QLatin1String("same") ? QStringLiteral("t-same") : QStringLiteral("t-new");
    };
    // One display keeps its token, one has an older token, and "fresh" has no entry. A missing
    // entry counts as a changed foreground, so the plan reports "moved" and "fresh".
    const std::map<QString, QString> previous { { "same", "t-same" }, { "moved", "t-old" } };
    const Coordinator::BackgroundPlan plan
        = Coordinator::makeBackgroundPlan({ "moved", "same", "fresh" }, previous, key, token);
    EXPECT_EQ(asked,
        QStringList({ "key moved", "token moved", "key same", "token same", "key fresh", "token fresh" }));
    EXPECT_EQ(plan.displaysWithChangedForeground, QSet<QString>({ "moved", "fresh" }));
    EXPECT_EQ(plan.backgroundCacheKeyByDisplayId,
        (std::map<QString, QString> { { "moved", "kmoved" }, { "same", "ksame" }, { "fresh", "kfresh" } }));
    EXPECT_EQ(plan.foregroundTokenByDisplayId.at("same"), "t-same");

    // The earlier tokens are used for comparison and are not copied: with no displays to plan, the
    // result is empty although the previous map has two entries.
    const Coordinator::BackgroundPlan empty = Coordinator::makeBackgroundPlan({}, previous, key, token);
    EXPECT_TRUE(empty.displaysWithChangedForeground.isEmpty());
    EXPECT_TRUE(empty.backgroundCacheKeyByDisplayId.empty());
}

// Two questions are kept apart here. A changed background is judged by the cache key and stores
// nothing, while applying backgrounds stores the values and returns the displays whose foreground
// token changed.
TEST_F(ControllerTest, KeysAndTokensAreStoredForEveryPlannedDisplay)
{
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    EXPECT_EQ(c.lastBackgroundCacheKeyByDisplayId().at(a),
        QStringLiteral("preset-black|cc-") + settings.contentColorToken(a));
    EXPECT_EQ(c.lastForegroundTokenByDisplayId().at(a),
        Coordinator::colorToken(settings.themePalette(a, clock.now()).textPrimary));
    // 0.80 * 255 = 204.
    EXPECT_TRUE(c.lastForegroundTokenByDisplayId().at(a).endsWith(QLatin1String("-A204"))) << "0.80 opacity";

    // A display without a window: its values are stored, no host view is looked for.
    EXPECT_EQ(c.displaysWithChangedBackground({ QStringLiteral("ghost"), a }, clock.now()),
        QSet<QString>({ QStringLiteral("ghost") }))
        << "a display never planned counts as changed";
    EXPECT_EQ(c.applyBackgrounds({ QStringLiteral("ghost") }, clock.now(), true),
        QSet<QString>({ QStringLiteral("ghost") }));
    EXPECT_TRUE(c.lastBackgroundCacheKeyByDisplayId().count(QStringLiteral("ghost")));
    // The first start already stored this token for display a, so applying the same background
    // again reports nothing, even though the values are written once more.
    EXPECT_TRUE(c.applyBackgrounds({ a }, clock.now(), true).isEmpty()) << "the same token again";

    // The new preset changes the cache keys of both displays. The stored key must still be the
    // black one afterwards, or a later apply would have no difference left to find.
    settings.setBackgroundPreset(BackgroundPreset::midnight);
    EXPECT_EQ(c.displaysWithChangedBackground({ a, idOf(1) }, clock.now()), QSet<QString>({ a, idOf(1) }));
    EXPECT_TRUE(c.lastBackgroundCacheKeyByDisplayId().at(a).startsWith(QLatin1String("preset-black")))
        << "asking does not store";
}

TEST_F(ControllerTest, SplitFlapSnapshotsCarryTheFlapColoursAndTheBackground)
{
    settings.setBackgroundPreset(BackgroundPreset::dynamic);
    start(QStringLiteral("flip-type"));
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    const auto &state = c.displayStates().at(a);
    const auto snapshot = c.makeVisualSnapshot(a, state);
    ASSERT_TRUE(snapshot.flapAppearanceToken);
    // The token joins the flap colour mode, the custom colour or "nil", the background key and the
    // content colour with bars. At 10:00 the sky part reads sky-10-00, so the token changes with
    // the minute even if no setting does.
    EXPECT_TRUE(snapshot.flapAppearanceToken->startsWith(
        rawValue(settings.departureFlapColorMode(a)) + QStringLiteral("|nil|sky-10-00|cc-")))
        << qPrintable(*snapshot.flapAppearanceToken);

    settings.setDepartureCustomFlapColor(QColor(0x33, 0x66, 0x99), QStringLiteral("flip-type"), a);
    EXPECT_TRUE(c.makeVisualSnapshot(a, state).flapAppearanceToken->contains(QLatin1String("|#336699|")));

    // A minute later the sky moved on: the face is redrawn in place, not replaced.
    clock.drain();
    // Read after the drain, so that work left over from the start and from the colour change is
    // not counted as part of the refresh.
    const auto face = state.face;
    const int updates = extraLog->updates;
    clock.setNow(clock.now().addSecs(60));
    c.refreshVisuals();
    EXPECT_EQ(c.displayStates().at(a).face, face);
    EXPECT_GT(extraLog->updates, updates);
    EXPECT_TRUE(
        c.visualSnapshotByDisplayId().at(a).flapAppearanceToken->contains(QLatin1String("sky-10-01")));
}

// A refresh compares each display's new snapshot with the stored one and picks the mildest answer:
// move the face, replace it at once, or replace it after a short delay.
TEST_F(ControllerTest, RefreshVisualsMovesRedrawsOrReplacesByWhatChanged)
{
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    const QString b = idOf(1);
    clock.drain();

    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool moves; // the face frame of display a moved
        bool replacedAtOnce;
        bool replacedLater;
    };
    // The changes add up, as no case restores the settings of the one before. Each row therefore
    // states what its own change does on top of the earlier ones. The seconds row toggles the
    // setting, so it is a change whatever the default is.
    const QList<Case> cases {
        { "offset within the tolerance", [&] { settings.setClockOffsetX(0.00005); }, false, false, false },
        { "offset beyond the tolerance", [&] { settings.setClockOffsetX(0.0202); }, true, false, false },
        { "seconds", [&] { settings.setShowsSeconds(!settings.showsSeconds()); }, false, true, false },
        { "scale", [&] { settings.setClockScale(0.8); }, false, false, true },
        { "foreground opacity", [&] { settings.setBackgroundPreset(BackgroundPreset::transparent); }, false,
            false, true },
    };
    for (const Case &test : cases) {
        const auto faceA = c.displayStates().at(a).face;
        const QRectF frame = *c.displayStates().at(a).hostView->faceContentFrame();
        test.change();
        c.refreshVisuals();
        EXPECT_EQ(*c.displayStates().at(a).hostView->faceContentFrame() != frame, test.moves) << test.name;
        EXPECT_EQ(c.displayStates().at(a).face != faceA, test.replacedAtOnce) << test.name;
        EXPECT_EQ(c.pendingDebouncedRebuildDisplayIds().contains(a), test.replacedLater) << test.name;
        // The settings are changed for the whole desktop, so the second display has to be queued
        // as well.
        EXPECT_EQ(c.pendingDebouncedRebuildDisplayIds().contains(b), test.replacedLater) << test.name;
        // Stops 1 ms before the delay of 0.12 s ends, and the next step goes 1 ms beyond it. A
        // queued face must still be the old one here and a new one after that.
        clock.advance(0.119);
        EXPECT_EQ(c.displayStates().at(a).face != faceA, test.replacedAtOnce) << test.name << ": not yet";
        clock.advance(0.002);
        EXPECT_EQ(c.displayStates().at(a).face != faceA, test.replacedAtOnce || test.replacedLater)
            << test.name;
        EXPECT_TRUE(c.pendingDebouncedRebuildDisplayIds().isEmpty());
        // Lets the remaining work of this case finish, so that it cannot replace a face during the
        // next one.
        clock.advance(1);
    }
    EXPECT_TRUE(renderStacksEmpty());
}

// Samples arriving close together are merged: each one restarts the wait, and the visuals are
// refreshed once it has run its full 0.2 s.
TEST_F(ControllerTest, DesktopSamplesRefreshOnce0_2SecondsAfterTheLast)
{
    settings.setBackgroundPreset(BackgroundPreset::dynamic);
    const auto post = [] {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::desktopColorSampleDidUpdate);
    };
    // Posted before any start, with enough time for the delay to pass, to show that the refresh
    // copes with having no displays.
    post();
    clock.advance(0.3);
    EXPECT_TRUE(controller().displayStates().empty()) << "without windows a sample changes nothing";

    // The split-flap face's snapshot follows the sky's minute, which no settings loop watches: it shows
    // when the visuals were refreshed.
    start(QStringLiteral("flip-type"));
    WallpaperWindowController &c = controller();
    clock.drain();
    const QString a = idOf(0);
    const auto refreshed = [&] {
        return c.visualSnapshotByDisplayId().at(a).flapAppearanceToken->contains(QLatin1String("sky-10-01"));
    };
    clock.setNow(clock.now().addSecs(60));
    // The posts fall at 0, 0.1 and 0.2 s and the loop ends at 0.3 s. A delay counted from the
    // first post would already have ended by then, so the check that follows tells the two apart.
    for (int i = 0; i < 3; ++i) {
        post();
        clock.advance(0.1);
    }
    EXPECT_FALSE(refreshed()) << "0.1 s after the third";
    clock.advance(0.099);
    EXPECT_FALSE(refreshed()) << "just before 0.2 s";
    // Leads to 0.201 s after the last post, just beyond the delay.
    clock.advance(0.002);
    EXPECT_TRUE(refreshed());
}

} // namespace

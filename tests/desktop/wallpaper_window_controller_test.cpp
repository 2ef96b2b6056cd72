// The desktop windows: the start decision, building, switching and stopping, and the tick with its
// timers, on a test clock with fake screens and a test face.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer.h"
#include "kit/heap.h"
#include "kit/signpost.h"
#include "kit/widgets/layer_window.h"
#include "services/app_notifications.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

namespace {

using Kind = kit::Signpost::Kind;
using Snapshot = WallpaperStartCoordinator::DisplaySnapshot;

// The decision is a plain function of two face ids, what the displays show and what they resolve
// to. A switch is skipped when all of it agrees, so the first case expects false and each later
// case breaks one condition.
TEST(WallpaperStartCoordinatorTest, SwitchesUnlessEverythingAlreadyShowsTheFace)
{
    // Display B resolves to a face of its own. A desktop with mixed faces can therefore count as
    // up to date, and B is wrong in the last case although it shows the same face as A.
    const auto resolve = [](const QString &displayId) {
        return displayId == QLatin1String("B") ? QStringLiteral("other") : QStringLiteral("face");
    };
    // The fields are the display's id, the id of the face it shows and whether it has content.
    const Snapshot a { QStringLiteral("A"), QStringLiteral("face"), true };
    const Snapshot b { QStringLiteral("B"), QStringLiteral("other"), true };
    struct Case
    {
        const char *name;
        std::optional<QString> current;
        QString applied;
        QList<Snapshot> snapshots;
        bool switches;
    };
    const QList<Case> cases {
        { "everything shows what it resolves", QStringLiteral("face"), QStringLiteral("face"), { a, b },
            false },
        { "nothing applied yet", std::nullopt, QStringLiteral("face"), { a, b }, true },
        { "another face applied", QStringLiteral("face"), QStringLiteral("other"), { a, b }, true },
        { "a display without content", QStringLiteral("face"), QStringLiteral("face"),
            { a, { QStringLiteral("B"), QStringLiteral("other"), false } }, true },
        { "a display shows another face than it resolves", QStringLiteral("face"), QStringLiteral("face"),
            { a, { QStringLiteral("B"), QStringLiteral("face"), true } }, true },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WallpaperStartCoordinator::needsFaceSwitch(c.current, c.applied, c.snapshots, resolve),
            c.switches)
            << c.name;
    }
}

// Four screens are attached and two get a window: index 2 has no descriptor and index 3 is
// disabled before the start. The stored set of screen ids still holds all four, so an id in it
// does not imply a window.
TEST_F(ControllerTest, FullStartBuildsAWindowPerEnabledDisplayWithADescriptor)
{
    screens.append(screen(0, "", QRectF(3200, 0, 800, 600), 1.0)); // no descriptor: identified as "0"
    screens.append(screen(14, "DP-3", QRectF(4000, 0, 800, 600), 1.0));
    setEnabled(idOf(3), false);
    // Counted as a difference, so events recorded before the start do not matter.
    const int syncsBefore = int(diagnostics.events().size());
    start(QStringLiteral("test-face"));

    WallpaperWindowController &c = controller();
    EXPECT_EQ(int(diagnostics.events().size()), syncsBefore + 1) << "one sync event per start";
    ASSERT_EQ(c.displayStates().size(), 2u);
    EXPECT_EQ(c.lastScreenDisplayIds(), QSet<QString>({ idOf(0), idOf(1), QStringLiteral("0"), idOf(3) }));
    EXPECT_EQ(c.currentFaceId(), QStringLiteral("test-face"));
    EXPECT_TRUE(c.isObserving());
    EXPECT_EQ(windowsMade, 2);
    for (int index : { 0, 1 }) {
        const auto &state = c.displayStates().at(idOf(index));
        EXPECT_TRUE(state.window->isVisible());
        EXPECT_EQ(state.window->contentView(), state.hostView);
        EXPECT_EQ(state.layerSize, screens.at(index).frame.size());
        EXPECT_EQ(state.face->id(), QStringLiteral("test-face"));
        EXPECT_EQ(state.hostView->faceLayerContainer()->sublayers().size(), 1u);
        EXPECT_EQ(
            c.energyManager().displayEnergyStates.at(idOf(index)), EnergyManager::DisplayEnergyState::active);
        EXPECT_EQ(c.burnInProtection().hostViews.at(idOf(index)), state.hostView);
    }
    // First the temporary faces rendered for the contrast templates, switched off; then the installed ones.
    EXPECT_EQ(testLog->activations, QList<bool>({ false, false, true, true, true, true }));
    // An assertion that ends the test, because the next line dereferences the timer.
    ASSERT_NE(c.timer(), nullptr);
    EXPECT_TRUE(c.timer()->isValid());
    EXPECT_TRUE(renderStacksEmpty());
}

// A face that draws with a view is installed as a subview of the host and leaves the face layer
// container empty, whereas the layer face of the test above puts one sublayer into that container.
TEST_F(ControllerTest, AViewFaceBecomesTheHostsOnlySubview)
{
    // The environment holds the registry by pointer, so the registry is declared before the
    // controller and outlives it.
    FaceRegistry viewRegistry(
        { testFaceEntry(QStringLiteral("view-face"), testLog, { .drawsWithView = true }) });
    WallpaperWindowController::Environment environment;
    environment.settings = &settings;
    environment.registry = &viewRegistry;
    environment.screens = [this] { return screens; };
    environment.appearance = &appearance;
    WallpaperWindowController c(environment);
    settings.setSelectedFaceId(QStringLiteral("view-face"));
    c.start(*viewRegistry.face(QStringLiteral("view-face")));
    const auto &state = c.displayStates().at(idOf(0));
    EXPECT_EQ(state.hostView->subviews().size(), 1u);
    EXPECT_TRUE(state.hostView->faceLayerContainer()->sublayers().empty());
    c.stop();
}

// A start while another face is shown keeps each window and host view and exchanges the face
// inside them. Identity is compared with the pointers taken before the second start.
TEST_F(ControllerTest, StartWithAnotherFaceSwitchesInPlace)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const auto windowA = c.displayStates().at(idOf(0)).window;
    const auto hostA = c.displayStates().at(idOf(0)).hostView;

    // Opened after the first start, so it records the signposts of the switch and not those of
    // building the windows.
    kit::Signpost::Capture capture;
    start(QStringLiteral("other-face"));
    EXPECT_EQ(windowsMade, 2) << "no window is made";
    EXPECT_EQ(c.displayStates().at(idOf(0)).window, windowA);
    EXPECT_EQ(c.displayStates().at(idOf(0)).hostView, hostA);
    EXPECT_EQ(c.displayStates().at(idOf(0)).face->id(), QStringLiteral("other-face"));
    EXPECT_EQ(c.currentFaceId(), QStringLiteral("other-face"));
    EXPECT_EQ(testLog->activations.last(2), QList<bool>({ false, false })) << "the old faces are switched off";
    // One activation per display. Unlike the first start, no temporary face adds a false entry
    // here.
    EXPECT_EQ(otherLog->activations, QList<bool>({ true, true }));
    // The clock has not moved since the switch, so these two updates come from the switch itself
    // and not from a tick.
    EXPECT_EQ(otherLog->updates, 2) << "drawn at once";
    QList<kit::Signpost::Entry> events;
    for (const auto &entry : capture.entries()) {
        if (entry.name.startsWith(QLatin1String("faceSwitch")))
            events.append(entry);
    }
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].name, QLatin1String("faceSwitchStart"));
    EXPECT_EQ(events[1].name, QLatin1String("faceSwitchEnd"));
    // Start and end share an id that is not zero, which is how the two events are paired.
    EXPECT_NE(events[0].id, 0u);
    EXPECT_EQ(events[0].id, events[1].id);
    EXPECT_TRUE(renderStacksEmpty());
}

// Starting again with the shown face is not a complete no-op: the displays are still reconciled,
// which adds a sync event, but the faces stay the same objects.
TEST_F(ControllerTest, StartWithTheShownFaceChangesNothingUnlessADisplayIsEmpty)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const auto faceA = c.displayStates().at(idOf(0)).face;
    const int syncs = int(diagnostics.events().size());
    {
        kit::Signpost::Capture capture;
        start(QStringLiteral("test-face"));
        EXPECT_EQ(capture.count(Kind::Event, QStringLiteral("faceSwitchStart")), 0);
    }
    EXPECT_EQ(c.displayStates().at(idOf(0)).face, faceA);
    EXPECT_EQ(int(diagnostics.events().size()), syncs + 1) << "the reconciliation still runs";

    // Emptying one host is enough to make the next start a full switch. Display 0 was intact, yet
    // its face is replaced too, while both windows are kept.
    c.displayStates().at(idOf(1)).hostView->removeFaceContent();
    kit::Signpost::Capture capture;
    start(QStringLiteral("test-face"));
    EXPECT_EQ(capture.count(Kind::Event, QStringLiteral("faceSwitchStart")), 1);
    EXPECT_NE(c.displayStates().at(idOf(0)).face, faceA);
    EXPECT_EQ(c.displayStates().at(idOf(1)).hostView->faceLayerContainer()->sublayers().size(), 1u);
    EXPECT_EQ(windowsMade, 2);
}

TEST_F(ControllerTest, StopEndsEverythingAndReleasesTheWindowsATurnLater)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    // A weak pointer, since a strong copy held by the test would keep the window alive and hide
    // the release that is checked below.
    std::weak_ptr<kit::LayerWindow> window = c.displayStates().at(idOf(0)).window;
    c.stop();
    EXPECT_TRUE(c.displayStates().empty());
    EXPECT_FALSE(c.currentFaceId());
    EXPECT_EQ(c.timer(), nullptr);
    EXPECT_FALSE(c.isObserving());
    EXPECT_TRUE(c.energyManager().trackedWindows.empty());
    EXPECT_TRUE(c.burnInProtection().hostViews.empty());
    ASSERT_FALSE(window.expired()) << "kept until the current turn ends";
    EXPECT_FALSE(window.lock()->isVisible());
    // Runs the work that is already due, which drops the last reference to the window.
    clock.drain();
    EXPECT_TRUE(window.expired());

    start(QStringLiteral("test-face"));
    EXPECT_EQ(c.displayStates().size(), 2u) << "a start after stop builds again";
    // Two windows from the first start and two new ones: stopped windows are not reused.
    EXPECT_EQ(windowsMade, 4);
}

TEST_F(ControllerTest, AfterTheStartOnlyTheTickWaits)
{
    start(QStringLiteral("test-face"));
    // The clock begins at 10:00:00.400, so this leads to 10:00:02.900, between two ticks. The next
    // second then holds exactly one tick, at 10:00:03, and with two displays that makes two
    // updates.
    clock.advance(2.5); // past the deferred work of the start (its last screen check at 2.4 s)
    EXPECT_EQ(clock.pendingCount(), 1) << "the next tick and nothing else";
    const int updates = testLog->updates;
    clock.advance(1.0);
    EXPECT_EQ(testLog->updates, updates + 2) << "one update per display per second";
    EXPECT_EQ(clock.pendingCount(), 1);
}

// The heap is released by the tick at second 5 of a minute. From 10:00:00.400 the steps lead to
// 10:00:04.400, 10:00:05, 10:01:04 and 10:01:05, so the count rises at the second and the fourth.
TEST_F(ControllerTest, TheTickGivesTheHeapBackOnceAMinuteAfterTheChangeOfMinute)
{
    start(QStringLiteral("test-face"));
    const int before = kit::heapReleaseCount();
    clock.advance(4.0); // ticks at 10:00:01 … 10:00:04, while a change of minute may still animate
    EXPECT_EQ(kit::heapReleaseCount(), before);
    clock.advance(0.6);
    EXPECT_EQ(kit::heapReleaseCount(), before + 1) << "at 10:00:05";
    // A release scheduled as separate work would show up as a second pending entry.
    EXPECT_EQ(clock.pendingCount(), 1) << "in the tick's own turn";
    clock.advance(59.0);
    EXPECT_EQ(kit::heapReleaseCount(), before + 1) << "once a minute, until 10:01:04";
    clock.advance(1.0);
    EXPECT_EQ(kit::heapReleaseCount(), before + 2) << "at 10:01:05";
}

// The first fire date is the start time rounded up to a whole second: 10:00:00.400 gives
// 10:00:01.000, which is 0.6 s away. The two advances stop 1 ms before that moment and exactly on
// it.
TEST_F(ControllerTest, TheTickIsAlignedToWholeSeconds)
{
    start(QStringLiteral("test-face"));
    const kit::Timer *timer = controller().timer();
    EXPECT_EQ(timer->fireDate(), at("10:00:01.000"));
    EXPECT_DOUBLE_EQ(timer->interval(), 1.0);
    EXPECT_DOUBLE_EQ(timer->tolerance(), 0.1);
    clock.advance(0.599);
    EXPECT_EQ(testLog->updates, 0);
    clock.advance(0.001);
    EXPECT_EQ(testLog->updates, 2);
    EXPECT_EQ(testLog->lastUpdate, at("10:00:01.000"));
    EXPECT_EQ(testLog->updateSuppressed, QList<bool>({ true, true }));
    // The order of the two ids as text need not match the order of the screens, so the expected
    // list is sorted with min and max.
    EXPECT_EQ(testLog->updateDisplays,
        QList<std::optional<QString>>({ std::min(idOf(0), idOf(1)), std::max(idOf(0), idOf(1)) }))
        << "every display, in identifier order";
    EXPECT_TRUE(renderStacksEmpty());
    clock.advance(1.0);
    EXPECT_EQ(testLog->lastUpdate, at("10:00:02.000"));
}

// The same fixture, started on a whole second instead of 0.4 s after one.
class OnASecondTest : public ControllerTest
{
protected:
    OnASecondTest()
        : ControllerTest(at("10:00:00.000"))
    {
    }
};

// Rounding up leaves a whole second as it is, so the first tick is due at the start itself.
// Draining runs it without moving the clock, and nothing waits for 10:00:01.
TEST_F(OnASecondTest, StartingOnAWholeSecondFiresAtOnce)
{
    start(QStringLiteral("test-face"));
    EXPECT_EQ(controller().timer()->fireDate(), at("10:00:00.000"));
    clock.drain();
    EXPECT_EQ(testLog->updates, 2);
}

// Calls the update directly, so the filter is tested apart from the timer. Each of the first two
// calls draws one display: b while a is disabled, then a while b is occluded.
TEST_F(ControllerTest, UpdatesSkipDisabledAndOccludedDisplays)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    const QString a = idOf(0);
    const QString b = idOf(1);
    setEnabled(a, false);
    c.updateFaces(clock.now());
    EXPECT_EQ(testLog->updateDisplays, QList<std::optional<QString>>({ b }));
    setEnabled(a, true);
    c.energyManager().displayEnergyStates[b] = EnergyManager::DisplayEnergyState::occluded;
    // Removes the entry instead of setting it to active, to show that a missing energy state does
    // not hold a display back.
    c.energyManager().displayEnergyStates.erase(a);
    c.updateFaces(clock.now());
    EXPECT_EQ(testLog->updateDisplays.last(), a) << "a display without an energy state is drawn";
    EXPECT_EQ(testLog->updates, 2);

    // With nothing installed the update finds nothing and leaves the stacks empty.
    c.stop();
    c.updateFaces(clock.now());
    EXPECT_EQ(testLog->updates, 2);
    EXPECT_TRUE(renderStacksEmpty());
}

// Follows the timer through opening the panel, pausing, closing and opening it while paused, and
// resuming. The steps build on each other and on the clock time reached so far, so their order
// matters.
TEST_F(ControllerTest, ThePanelTimerAndThePause)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    {
        kit::Signpost::Capture capture;
        auto &center = kit::NotificationCenter::defaultCenter();
        center.post(AppNotifications::menuPanelDidAppear);
        // The second post finds the panel already visible and records no further signpost.
        center.post(AppNotifications::menuPanelDidAppear);
        EXPECT_EQ(capture.count(Kind::Event, QStringLiteral("menuPanelDidAppear")), 1);
        ASSERT_EQ(capture.entries().size(), 1);
        EXPECT_EQ(capture.entries().first().message, QLatin1String("displays=2"));
    }
    EXPECT_TRUE(c.isMenuPanelVisible());
    // With the panel open the timer is not rounded to a whole second: 10:00:00.400 plus one second
    // gives 10:00:01.400. Its tolerance is 0.2 s instead of the 0.1 s of the aligned tick.
    EXPECT_EQ(c.timer()->fireDate(), at("10:00:01.400")) << "plain: one second from now";
    EXPECT_DOUBLE_EQ(c.timer()->tolerance(), 0.2);
    clock.advance(1.0);
    EXPECT_EQ(testLog->lastUpdate, at("10:00:01.400"));

    settings.setEnergyOptimizationEnabled(false);
    c.pauseForEnergy();
    EXPECT_FALSE(c.isTimerPaused()) << "without energy optimisation nothing pauses";
    settings.setEnergyOptimizationEnabled(true);
    c.pauseForEnergy();
    EXPECT_TRUE(c.isTimerPaused());
    EXPECT_EQ(c.timer(), nullptr);

    // The panel's visibility is still tracked during the pause, but neither change may bring the
    // timer back. That is left to the resume below.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::menuPanelDidDisappear);
    EXPECT_FALSE(c.isMenuPanelVisible());
    EXPECT_EQ(c.timer(), nullptr) << "closing the panel while paused starts no timer";
    kit::NotificationCenter::defaultCenter().post(AppNotifications::menuPanelDidAppear);
    EXPECT_EQ(c.timer(), nullptr) << "nor does opening it";

    const int updates = testLog->updates;
    // Moves the clock to 10:00:01.700, so the aligned date of 10:00:02.000 differs from the plain
    // one, which would be 10:00:02.700.
    clock.advance(0.3);
    c.resumeFromEnergy();
    EXPECT_FALSE(c.isTimerPaused());
    EXPECT_EQ(testLog->updates, updates + 2) << "drawn at once on resumption";
    EXPECT_EQ(c.timer()->fireDate(), at("10:00:02.000")) << "aligned again, even with the panel open";
}

// The sky step is keyed by the minute of the day, from 0 to 1439, and runs when that number
// differs from the last one applied.
TEST_F(ControllerTest, TheSkyFollowsTheMinuteAcrossMidnight)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    c.updateSkyIfMinuteChanged(at("10:05:00.000"));
    // The minute stays unset when no display uses the sky, so it is not taken as already applied
    // once one does.
    EXPECT_FALSE(c.skyController().lastAppliedMinute) << "no display shows the sky";
    EXPECT_FALSE(c.backgroundManager().hasSkyStep());

    settings.setBackgroundPreset(BackgroundPreset::dynamic);
    const QDateTime beforeMidnight = at("23:59:59.000");
    c.updateSkyIfMinuteChanged(beforeMidnight);
    // 23 * 60 + 59 = 1439, the last minute of a day.
    EXPECT_EQ(c.skyController().lastAppliedMinute, 1439);
    EXPECT_TRUE(c.backgroundManager().hasSkyStep());
    const int updates = testLog->updates;
    c.updateSkyIfMinuteChanged(beforeMidnight.addMSecs(500));
    EXPECT_EQ(testLog->updates, updates) << "the same minute does nothing";
    // Midnight of the next day gives minute 0, which is smaller than 1439. A test for a greater
    // minute would miss this step, so the comparison has to be for a different one.
    c.updateSkyIfMinuteChanged(QDateTime(QDate(2025, 1, 16), QTime(0, 0)));
    EXPECT_EQ(c.skyController().lastAppliedMinute, 0);
    EXPECT_EQ(testLog->updates, updates + 2) << "the faces are drawn after the sky step";
}

} // namespace

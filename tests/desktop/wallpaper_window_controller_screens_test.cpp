// The desktop windows following the screens: the debounced screen change, the light and the full
// reconciliation, the enablement pass, the reconciliations after start and the debounced face replacement.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "kit/notification_center.h"
#include "services/app_notifications.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Windows and diagnostic events serve as counters: the number of windows made tells a rebuild from
// a pass that keeps them, and the number of events tells how often the displays were synced even
// if nothing visible changed.
class ScreensControllerTest : public ControllerTest
{
protected:
    // Posting only starts the wait. A test has to advance the clock by more than 0.75 s before it
    // can see the effect.
    void postScreensChanged()
    {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    }
    int syncs() const { return int(diagnostics.events().size()); }
    // Past the start's own reconciliations.
    void startSettled()
    {
        start(QStringLiteral("test-face"));
        clock.advance(3);
        // The windows made by the start are dropped from the count, so a test sees only those made
        // by its own change.
        windowsMade = 0;
    }
};

// The changes come at 0, 0.5 and 1.0 s, each before the wait of the previous one is over, so each
// restarts it. After the loop 0.5 s of the last wait have passed: 0.249 more gives 0.749, just too
// early, and 0.002 more gives 0.751. Removing the screen rebuilds the two that remain, which
// brings the count from 3 to 5.
TEST_F(ScreensControllerTest, ANewScreenRebuildsEveryWindowOnce0_75SecondsAfterTheLastChange)
{
    startSettled();
    screens.append(screen(13, "DP-2", QRectF(3200, 0, 800, 600), 1.0));
    for (int i = 0; i < 3; ++i) {
        postScreensChanged();
        clock.advance(0.5);
    }
    clock.advance(0.249);
    EXPECT_EQ(windowsMade, 0) << "just before 0.75 s after the last change";
    clock.advance(0.002);
    EXPECT_EQ(windowsMade, 3) << "every window closed and built again, once";
    EXPECT_EQ(controller().displayStates().size(), 3u);
    EXPECT_EQ(controller().lastScreenDisplayIds(), QSet<QString>({ idOf(0), idOf(1), idOf(2) }));

    screens.removeLast();
    postScreensChanged();
    clock.advance(0.76);
    EXPECT_EQ(windowsMade, 5);
    EXPECT_EQ(controller().displayStates().size(), 2u);
}

// A rebuild moves the old windows to the outgoing list instead of closing them, so the desktop
// does not show through between the two sets. They are closed once the new windows are on screen,
// or at the latest after outgoingWindowsLimit.
TEST_F(ScreensControllerTest, TheWindowsReplacedStayOnScreenUntilTheirReplacementsAre)
{
    startSettled();
    // Shared pointers are copied because the controller lets go of the old windows, and the test
    // still has to ask them whether they are visible.
    const auto windows = [this] {
        std::vector<std::shared_ptr<kit::LayerWindow>> shown;
        for (const auto &[displayId, state] : controller().displayStates())
            shown.push_back(state.window);
        return shown;
    };
    struct Case
    {
        const char *name;
        bool windowSystemShowsThem; // else the deadline closes the old windows
    };
    const Case cases[] = { { "shown by the window system", true }, { "never shown: the deadline", false } };
    for (const Case &c : cases) {
        // Let the windows of the last round be exposed first.
        QCoreApplication::processEvents();
        // The previous round ended with a rebuild whose old windows may still be waiting. Passing
        // the limit closes them; otherwise they would be counted together with this round's
        // outgoing windows.
        clock.advance(WallpaperWindowController::outgoingWindowsLimit);
        const std::vector<std::shared_ptr<kit::LayerWindow>> old = windows();
        windowsNeverShowOnScreen = !c.windowSystemShowsThem;
        screens.append(screen(13, "DP-2", QRectF(3200, 0, 800, 600), 1.0));
        postScreensChanged();
        clock.advance(0.76);
        ASSERT_EQ(controller().displayStates().size(), 3u) << c.name;
        for (const std::shared_ptr<kit::LayerWindow> &window : old)
            EXPECT_TRUE(window->isVisible()) << c.name << ": hidden before its replacement is on screen";
        EXPECT_EQ(controller().outgoingWindows().size(), old.size()) << c.name;

        if (c.windowSystemShowsThem) {
            // Exposure arrives through Qt's event loop, while the controller's follow-up work runs
            // on the test clock's queue, so both are turned. The limit of 100 turns makes a window
            // that is never closed a failed expectation rather than a hang.
            for (int turn = 0; turn < 100 && !controller().outgoingWindows().empty(); ++turn) {
                QCoreApplication::processEvents();
                clock.drain();
            }
        } else {
            // The rebuild ran 0.75 s into the last 0.76 s.
            clock.advance(WallpaperWindowController::outgoingWindowsLimit - 0.02);
            // At this point limit - 0.01 s have passed since the rebuild, and after the next step
            // limit + 0.01 s, so the two checks enclose the deadline.
            EXPECT_EQ(controller().outgoingWindows().size(), old.size()) << c.name;
            clock.advance(0.02);
        }
        EXPECT_TRUE(controller().outgoingWindows().empty()) << c.name;
        for (const std::shared_ptr<kit::LayerWindow> &window : old)
            EXPECT_FALSE(window->isVisible()) << c.name;
        for (const auto &[displayId, state] : controller().displayStates())
            EXPECT_TRUE(state.window->isVisible()) << c.name;
        screens.removeLast();
        postScreensChanged();
        clock.advance(0.76);
    }
    // The last round ended with another rebuild whose windows are never shown, so its old windows
    // are still waiting for the deadline when stop is called.
    controller().stop();
    EXPECT_TRUE(controller().outgoingWindows().empty()) << "stop closes what waits";
}

TEST_F(ScreensControllerTest, AChangeThatMovesNothingRebuildsNothing)
{
    startSettled();
    const int before = syncs();
    postScreensChanged();
    clock.advance(0.76);
    EXPECT_EQ(windowsMade, 0);
    EXPECT_EQ(syncs(), before + 2) << "the screen change and the light reconciliation each sync";
}

// The rows build on each other, as each geometry is compared with the one the windows were last
// built for: the third row moves x by 2 from the second row's 1920. Half a point stays within the
// tolerance of one point. Only one screen changes, yet both windows are made again.
TEST_F(ScreensControllerTest, AFrameOffByMoreThanOnePointRebuildsTheWindows)
{
    startSettled();
    struct Case
    {
        const char *name;
        QRectF geometry;
        int windows;
    };
    const QList<Case> cases {
        { "half a point wider", QRectF(1920, 0, 1280.5, 720), 0 },
        { "a new resolution", QRectF(1920, 0, 1600, 900), 2 },
        { "moved by two points", QRectF(1922, 0, 1600, 900), 2 },
    };
    for (const Case &test : cases) {
        windowsMade = 0;
        screens[1].geometry = test.geometry;
        screens[1].frame = test.geometry;
        postScreensChanged();
        clock.advance(0.76);
        EXPECT_EQ(windowsMade, test.windows) << test.name;
    }
    EXPECT_EQ(controller().displayStates().at(idOf(1)).layerSize, QSizeF(1600, 900));
    EXPECT_EQ(controller().displayStates().at(idOf(1)).window->geometry(), QRect(1922, 0, 1600, 900));
}

// Called directly, the light reconciliation does not wait. It finds a window whose screen is gone
// and hands over to the full one, so the remaining display gets a new window too instead of
// keeping its old one.
TEST_F(ScreensControllerTest, AStaleWindowEndsInTheFullReconciliation)
{
    startSettled();
    screens.removeLast();
    controller().reconcileWithScreens();
    EXPECT_EQ(windowsMade, 1);
    EXPECT_EQ(controller().displayStates().size(), 1u);
}

// No screen change is posted, so only the pass that follows a start can find the new screen; it
// runs between 0.34 and 0.36 s after it.
TEST_F(ScreensControllerTest, AScreenConnectedJustAfterLaunchGetsItsWindowWithoutARebuild)
{
    start(QStringLiteral("test-face"));
    windowsMade = 0;
    screens.append(screen(13, "DP-2", QRectF(3200, 0, 800, 600), 1.0));
    clock.advance(0.34);
    EXPECT_EQ(controller().displayStates().size(), 2u);
    clock.advance(0.02);
    EXPECT_EQ(windowsMade, 1) << "the enablement pass made the missing window only";
    EXPECT_EQ(controller().displayStates().size(), 3u);
    EXPECT_TRUE(controller().displayStates().at(idOf(2)).window->isVisible());
    // A window added later has to be registered with the energy manager and the burn-in protection
    // just like those made at the start, or neither would act on it.
    EXPECT_EQ(controller().energyManager().displayEnergyStates.count(idOf(2)), 1u);
    EXPECT_EQ(controller().burnInProtection().hostViews.at(idOf(2)),
        controller().displayStates().at(idOf(2)).hostView);
    clock.advance(3);
    EXPECT_EQ(windowsMade, 1) << "the later reconciliations keep the windows";
}

// The light reconciliation takes over the current records, so the settings loop that runs
// afterwards finds no difference and does nothing. The reconciliation therefore has to show the
// window itself.
TEST_F(ScreensControllerTest, ALightReconciliationBeforeTheSettingsLoopShowsASwitchedOnDisplay)
{
    startSettled();
    const auto window = controller().displayStates().at(idOf(1)).window;
    setEnabled(idOf(1), false);
    clock.drain();
    ASSERT_FALSE(window->isVisible());
    setEnabled(idOf(1), true);
    controller().reconcileWithScreens(); // takes the records as handled
    clock.drain();
    EXPECT_TRUE(window->isVisible()) << "the switch is not lost";
    EXPECT_EQ(windowsMade, 0);
}

// A display that is off at the start gets no window, whereas one switched off later keeps a hidden
// one. Switching it on thus requires a new window. When that fails the full reconciliation runs,
// and as it closes everything first, the other display loses its window as well.
TEST_F(ScreensControllerTest, AMissingWindowThatCannotBeMadeEndsInTheFullReconciliation)
{
    setEnabled(idOf(1), false);
    startSettled();
    ASSERT_EQ(controller().displayStates().size(), 1u);
    // The face the display would show is unknown to the registry: the pass gives up.
    settings.setSelectedFaceId(QStringLiteral("no-such-face"));
    setEnabled(idOf(1), true);
    clock.drain();
    EXPECT_TRUE(controller().displayStates().empty()) << "the full reconciliation found no face either";
}

// Requests share one wait and their ids are merged. The second comes at 0.1 s and moves the end
// from 0.12 to 0.22 s: at 0.219 neither face has changed, at 0.221 both have.
TEST_F(ScreensControllerTest, FaceReplacementsAskedTogetherRunOnce0_12SecondsAfterTheLast)
{
    startSettled();
    WallpaperWindowController &c = controller();
    const auto faceA = c.displayStates().at(idOf(0)).face;
    const auto faceB = c.displayStates().at(idOf(1)).face;
    c.requestDebouncedRebuild({ idOf(0) });
    clock.advance(0.1);
    c.requestDebouncedRebuild({ idOf(1) });
    clock.advance(0.119);
    EXPECT_EQ(c.displayStates().at(idOf(0)).face, faceA) << "the wait restarted";
    clock.advance(0.002);
    EXPECT_NE(c.displayStates().at(idOf(0)).face, faceA);
    EXPECT_NE(c.displayStates().at(idOf(1)).face, faceB);
    EXPECT_TRUE(c.pendingDebouncedRebuildDisplayIds().isEmpty());

    // A full reconciliation drops what was pending: it replaces every face anyway.
    c.requestDebouncedRebuild({ idOf(0) });
    c.reconcileDisplays();
    EXPECT_TRUE(c.pendingDebouncedRebuildDisplayIds().isEmpty());
}

TEST_F(ScreensControllerTest, AControllerGoneBeforeItsWorkRunsDoesNothing)
{
    startSettled();
    postScreensChanged();
    controller().stop();
    // The new screen would certainly cause a rebuild if the posted change were still handled, and
    // one second is longer than its wait of 0.75 s.
    screens.append(screen(13, "DP-2", QRectF(3200, 0, 800, 600), 1.0));
    clock.advance(1);
    EXPECT_EQ(windowsMade, 0) << "stop cancelled the screen change";
}

} // namespace

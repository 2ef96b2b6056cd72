// The energy manager: the pause decision over system and display states, sleep and wake sequences, window
// occlusion through the platform's notifications, and the editor's suppression.
#include "desktop/energy_manager.h"
#include "kit/notification_center.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_occlusion_notifications.h"
#include "kit/workspace_notifications.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using State = EnergyManager::DisplayEnergyState;
using System = EnergyManager::SystemState;
using Decision = EnergyManager::PauseDecision;

constexpr auto active = State::active;
constexpr auto occluded = State::occluded;

// Checks the decision as a plain function of system state, display states and suppression, with no
// manager or notifications involved.
TEST(EnergyManagerTest, PauseDecisionTable)
{
    struct Case
    {
        const char *name;
        System system;
        EnergyManager::DisplayEnergyStates states;
        bool suppressed;
        Decision expected;
    };
    // While running, the rows give resume or pause; while asleep they give pause or no change, so
    // a display event cannot resume drawing during sleep. Suppression turns the all-occluded pause
    // into resume only while running: the display sleep row with suppression still pauses. An
    // empty set of displays does not count as all occluded.
    const Case cases[] = {
        { "running, no display", System::running, {}, false, Decision::resume },
        { "running, one active", System::running, { { "a", occluded }, { "b", active } }, false, Decision::resume },
        { "running, all occluded", System::running, { { "a", occluded }, { "b", occluded } }, false, Decision::pause },
        { "running, all occluded, suppressed", System::running, { { "a", occluded } }, true, Decision::resume },
        { "display sleep, no display", System::displaySleep, {}, false, Decision::noChange },
        { "display sleep, one active", System::displaySleep, { { "a", active } }, true, Decision::noChange },
        { "display sleep, all occluded, suppressed", System::displaySleep, { { "a", occluded } }, true,
            Decision::pause },
        { "system sleep, all occluded", System::systemSleep, { { "a", occluded } }, false, Decision::pause },
        { "system sleep, one active", System::systemSleep, { { "a", active }, { "b", occluded } }, false,
            Decision::noChange },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnergyManager::pauseDecision(c.system, c.states, c.suppressed), c.expected) << c.name;
}

// A manager observing the platform's notifications, counting its callbacks.
class EnergyManagerFixture : public testing::Test
{
protected:
    // Each callback appends a word to calls, so a test can compare both which callbacks came and
    // their order. They are set before start, so they are in place for the first notification.
    void SetUp() override
    {
        manager.onShouldPauseAllDisplays = [this] { calls.append(QStringLiteral("pause")); };
        manager.onShouldResumeAllDisplays = [this] { calls.append(QStringLiteral("resume")); };
        manager.onDisplayOcclusionChanged = [this](const QString &displayId, bool isOccluded) {
            calls.append(displayId + (isOccluded ? QStringLiteral(" occluded") : QStringLiteral(" active")));
        };
        manager.start();
    }
    // The notification centers are shared by the whole process, so the manager has to stop
    // observing before the fixture's members are destroyed.
    void TearDown() override { manager.stop(); }

    static void postWorkspace(QLatin1String name) { kit::NotificationCenter::workspace().post(name); }
    // The state is a QVariant and not a bool so that a test can also send a value of the wrong
    // type.
    static void postOcclusion(const void *window, QVariant isOccluded)
    {
        kit::NotificationCenter::defaultCenter().post(kit::WindowOcclusionNotifications::didChangeOcclusionState,
            window, { { kit::WindowOcclusionNotifications::occludedKey, isOccluded } });
    }
    // Enters the window in both maps by hand, as active. Both entries are needed: the first leads
    // from a window to its display id, the second holds the state that a notification is compared
    // with.
    void track(const QString &displayId, kit::LayerWindow &window)
    {
        manager.trackedWindows[displayId] = &window;
        manager.displayEnergyStates[displayId] = active;
    }

    EnergyManager manager;
    QStringList calls;
};

// Walks running, display sleep, system sleep and back to running. Each of the two sleeps calls
// pause, and the single resume comes from the system wake.
TEST_F(EnergyManagerFixture, DisplaySleepThenSystemSleepThenWake)
{
    LogCapture log("tovira.EnergyManager");
    postWorkspace(kit::WorkspaceNotifications::screensDidSleep);
    EXPECT_EQ(manager.systemState(), System::displaySleep);
    postWorkspace(kit::WorkspaceNotifications::willSleep);
    EXPECT_EQ(manager.systemState(), System::systemSleep);
    // No display is tracked, so the system state alone stops rendering here.
    EXPECT_FALSE(manager.shouldRender());
    postWorkspace(kit::WorkspaceNotifications::screensDidWake);
    EXPECT_EQ(manager.systemState(), System::systemSleep) << "a display wake during system sleep";
    postWorkspace(kit::WorkspaceNotifications::didWake);
    EXPECT_EQ(manager.systemState(), System::running);
    // The system is running again by now, so this display wake adds neither a call nor a log line.
    postWorkspace(kit::WorkspaceNotifications::screensDidWake);
    EXPECT_EQ(calls, QStringList({ "pause", "pause", "resume" }));
    EXPECT_EQ(log.messages(),
        QStringList({ "Display sleep detected", "System sleep detected", "System wake detected" }));
}

TEST_F(EnergyManagerFixture, DisplayWakeWithoutSleepDoesNothing)
{
    LogCapture log("tovira.EnergyManager");
    postWorkspace(kit::WorkspaceNotifications::screensDidWake);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(log.messages().isEmpty());
    // The first sleep moves running to display sleep and pauses; the second finds that state
    // already set. The wake that follows therefore resumes once.
    postWorkspace(kit::WorkspaceNotifications::screensDidSleep);
    postWorkspace(kit::WorkspaceNotifications::screensDidSleep);
    postWorkspace(kit::WorkspaceNotifications::screensDidWake);
    EXPECT_EQ(calls, QStringList({ "pause", "resume" })) << "a second display sleep is ignored";
    EXPECT_EQ(log.messages(), QStringList({ "Display sleep detected", "Display wake detected" }));
}

TEST_F(EnergyManagerFixture, OcclusionOfEveryWindowPausesAndOneVisibleResumes)
{
    kit::LayerWindow left;
    kit::LayerWindow right;
    kit::LayerWindow other;
    track(QStringLiteral("a"), left);
    track(QStringLiteral("b"), right);
    LogCapture log("tovira.EnergyManager");

    postOcclusion(&other, true);
    // The notification carries a bare address, so the cast decides which one is sent: that of the
    // window's QWidget part, which can differ from the address of the whole object when a class
    // has several bases.
    postOcclusion(static_cast<QWidget *>(&left), QStringLiteral("yes"));
    EXPECT_TRUE(calls.isEmpty()) << "an untracked window, and user info without a Bool";

    // With a occluded and b still active the decision is resume, so the callback comes although
    // nothing was paused before. The second post brings no new state and ends there.
    postOcclusion(static_cast<QWidget *>(&left), true);
    postOcclusion(static_cast<QWidget *>(&left), true);
    EXPECT_EQ(calls, QStringList({ "a occluded", "resume" })) << "the repeated state: no log, no callback";
    EXPECT_TRUE(manager.shouldRender());
    // Now a and b are both occluded, which turns the decision to pause.
    postOcclusion(static_cast<QWidget *>(&right), true);
    EXPECT_FALSE(manager.shouldRender());
    // One visible window is enough to resume, while a stays occluded.
    postOcclusion(static_cast<QWidget *>(&right), false);
    EXPECT_EQ(calls, QStringList({ "a occluded", "resume", "b occluded", "pause", "b active", "resume" }));
    EXPECT_EQ(log.messages(),
        QStringList({ "Display a occlusion changed: occluded", "Display b occlusion changed: occluded",
            "Display b occlusion changed: active" }));
    // The stored states follow the accepted notifications only: neither the untracked window nor
    // the text value left an entry or changed one.
    EXPECT_EQ(manager.displayEnergyStates, (EnergyManager::DisplayEnergyStates { { "a", occluded }, { "b", active } }));
}

TEST_F(EnergyManagerFixture, SuppressionKeepsOccludedWindowsDrawnUntilItEnds)
{
    kit::LayerWindow window;
    track(QStringLiteral("a"), window);
    LogCapture log("tovira.EnergyManager");
    // A change of suppression decides anew at once. The window is still active, so this gives the
    // first resume in the list.
    manager.setOcclusionPauseSuppressed(true);
    postOcclusion(static_cast<QWidget *>(&window), true);
    EXPECT_TRUE(manager.shouldRender());
    // Setting the same value again adds no call, which is why the list below has no further
    // resume.
    manager.setOcclusionPauseSuppressed(true);
    // The window was occluded while suppression held, so ending it brings the pause straight away,
    // with no new occlusion notification.
    manager.setOcclusionPauseSuppressed(false);
    EXPECT_FALSE(manager.shouldRender());
    EXPECT_EQ(calls, QStringList({ "resume", "a occluded", "resume", "pause" }));
    // Only the first and last messages are compared, because the occlusion change is logged
    // between them.
    EXPECT_EQ(log.messages().first(), QStringLiteral("Occlusion pause suppression changed: true"));
    EXPECT_EQ(log.messages().last(), QStringLiteral("Occlusion pause suppression changed: false"));
}

TEST_F(EnergyManagerFixture, DuringDisplaySleepTheLastVisibleWindowOccludedPausesAgain)
{
    kit::LayerWindow window;
    track(QStringLiteral("a"), window);
    postWorkspace(kit::WorkspaceNotifications::screensDidSleep);
    // The only window is now occluded, so the decision is pause even though the display sleep has
    // paused already. Receivers must accept two pauses in a row.
    postOcclusion(static_cast<QWidget *>(&window), true);
    EXPECT_EQ(calls, QStringList({ "pause", "a occluded", "pause" }));
    // The state change is still reported, but no resume follows it: that is left to the display
    // wake.
    postOcclusion(static_cast<QWidget *>(&window), false);
    EXPECT_EQ(calls.last(), QStringLiteral("a active")) << "visible during sleep: no change";
}

TEST_F(EnergyManagerFixture, ShouldRenderWithoutDisplaysAndStopForgetsEverything)
{
    // With no display tracked and the system running, rendering is allowed.
    EXPECT_TRUE(manager.shouldRender());
    kit::LayerWindow window;
    track(QStringLiteral("a"), window);
    // Set so that stop has something to reset; it also calls resume, which is why calls is cleared
    // below.
    manager.setOcclusionPauseSuppressed(true);
    manager.stop();
    EXPECT_TRUE(manager.trackedWindows.empty());
    EXPECT_TRUE(manager.displayEnergyStates.empty());
    EXPECT_FALSE(manager.isOcclusionPauseSuppressed);
    calls.clear();
    postWorkspace(kit::WorkspaceNotifications::willSleep);
    EXPECT_TRUE(calls.isEmpty()) << "no longer observing";
    // Starts again so that the stop in TearDown has a running manager to end.
    manager.start();
}

TEST(EnergyManagerPureTest, HandleOcclusionChangeWorksOnCopies)
{
    kit::LayerWindow window;
    const EnergyManager::TrackedWindows tracked { { "a", &window } };
    // Display b has a state but no tracked window, and it still counts in the decision: once a is
    // occluded too, all are, which gives pause.
    const EnergyManager::DisplayEnergyStates states { { "a", active }, { "b", occluded } };
    const auto change = EnergyManager::handleOcclusionChange(
        static_cast<QWidget *>(&window), true, tracked, states, false, System::running);
    ASSERT_TRUE(change);
    EXPECT_EQ(*change, (EnergyManager::OcclusionChange { "a", occluded, Decision::pause }));
    // The states say that a is active already, so an event saying it is not occluded is no change
    // and gives no result.
    EXPECT_FALSE(EnergyManager::handleOcclusionChange(
        static_cast<QWidget *>(&window), false, tracked, states, false, System::running));
    // A null window matches no tracked one and gives no result either.
    EXPECT_FALSE(EnergyManager::handleOcclusionChange(nullptr, true, tracked, states, false, System::running));
    EXPECT_EQ(EnergyManager::rawValue(System::displaySleep), QStringLiteral("displaySleep"));
}

} // namespace

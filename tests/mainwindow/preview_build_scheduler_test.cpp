// The preview build queue on a test clock: replacement per owner, the scan order, the drain period and
// its resets, pauses after scroll movements and live scrolls, and ticks during event tracking.
#include "facehost/preview_build_scheduler.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <functional>

namespace {

using Scheduler = PreviewBuildScheduler;

// One scheduler on its own test clock, with builds that record their names.
struct Harness
{
    // The address of an array element serves as the owner's identity; the ints themselves are not
    // read. The array has eight elements, and at() throws for an index beyond 7.
    Scheduler::OwnerId owner(int index) const { return &owners.at(index); }

    // Queues a build for owner `index` that records `name` and takes `duration` seconds.
    void enqueue(
        int index, const QString &name, double duration = 0, Scheduler::ShouldExecute shouldExecute = {})
    {
        // The work notes its start time before it moves the clock, so ranAt holds when a build
        // began, not when it ended.
        scheduler.enqueue(owner(index), std::move(shouldExecute), [this, name, duration] {
            ran.append(name);
            ranAt.append(clock.uptime());
            if (duration > 0)
                clock.advance(duration);
        });
    }

    // Moves time on in steps of 1 ms until the drain timer has ticked once. (A slow build moves the clock
    // inside the tick, so whole periods would not land on the timer's next fire.)
    void tick()
    {
        // Ticks are seen through the scheduler's tracking callback, which raises drains. With the
        // timer stopped nothing raises it, and the loop gives up after 1000 steps, having moved
        // the clock by 1 s.
        const int before = drains;
        for (int i = 0; i < 1000 && drains == before; ++i)
            clock.advance(0.001);
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick();
    }

    // Queue [A, B, C] with the scan at B: A declines the first tick (an idle tick).
    void queueWithScanAtB(double durationOfB = 0)
    {
        // A's condition is read on each attempt, so it can decline now and accept later. Declining
        // moves the scan from 0 to 1 and counts one idle cycle; A stays in the queue, and setting
        // allowA at the end lets it run when the scan comes back.
        enqueue(0, QStringLiteral("A"), 0, [this] { return allowA; });
        enqueue(1, QStringLiteral("B"), durationOfB);
        enqueue(2, QStringLiteral("C"));
        tick();
        ASSERT_EQ(scheduler.nextScanIndex(), 1);
        ASSERT_EQ(scheduler.idleCycles(), 1);
        ASSERT_TRUE(ran.isEmpty());
        allowA = true;
    }

    // The clock, the flags and the counter stand before the scheduler because its callback uses
    // them; they must exist before it and outlive it.
    kit::TestClock clock;
    bool tracking = false;
    bool allowA = false;
    int drains = 0;
    Scheduler scheduler { [this] {
        ++drains;
        return tracking;
    } };
    QStringList ran;
    QList<double> ranAt;
    std::array<int, 8> owners {};
};

TEST(PreviewBuildSchedulerTest, EnqueueForTheSameOwnerReplacesTheWaitingBuild)
{
    Harness h;
    h.enqueue(0, QStringLiteral("A1"));
    h.enqueue(1, QStringLiteral("B"));
    h.enqueue(0, QStringLiteral("A2"));
    // The second build of owner 0 does not take over the place of the first: A1 is dropped and A2
    // joins the end, behind B.
    EXPECT_EQ(h.scheduler.queuedOwners(), (QList<Scheduler::OwnerId> { h.owner(1), h.owner(0) }));
    EXPECT_TRUE(h.scheduler.isDrainTimerRunning());
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval);
    // A tick runs at most one build, so two ticks empty the queue. The third finds the timer
    // stopped and shows that A1 does not turn up late.
    h.ticks(3);
    EXPECT_EQ(h.ran, (QStringList { QStringLiteral("B"), QStringLiteral("A2") }));
    EXPECT_FALSE(h.scheduler.isDrainTimerRunning()) << "the timer stops with the last build";
}

TEST(PreviewBuildSchedulerTest, TheScanWrapsAndASlowBuildRestartsIt)
{
    struct Case
    {
        const char *name;
        double durationOfB;
        QStringList order;
        double intervalAfterB;
        int scanAfterB;
    };
    // Both cases start from [A, B, C] with the scan at 1. When a fast B leaves, the queue is [A,
    // C] and index 1 now means C, so C runs before the scan wraps to A. A slow B changes the
    // period, which puts the scan back to 0, so A runs before C.
    const Case cases[] = {
        { "fast builds: B, then C, then wrap to A", 0.0, { "B", "C", "A" }, Scheduler::fastDrainInterval, 1 },
        { "B takes 40 ms: the slow period restarts the scan at A", 0.04, { "B", "A", "C" },
            Scheduler::slowDrainInterval, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.queueWithScanAtB(c.durationOfB);
        h.tick();
        ASSERT_EQ(h.ran, QStringList { QStringLiteral("B") });
        EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), c.intervalAfterB);
        EXPECT_EQ(h.scheduler.nextScanIndex(), c.scanAfterB);
        h.tick();
        EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval)
            << "the next build that runs, of any duration, brings the fast period back";
        h.tick();
        EXPECT_EQ(h.ran, c.order);
        EXPECT_FALSE(h.scheduler.isDrainTimerRunning());
    }
}

TEST(PreviewBuildSchedulerTest, PeriodChangesResetTheScanAndTheIdleCount)
{
    struct Case
    {
        const char *name;
        std::function<void(Harness &)> change;
        bool buildRan;
    };
    const Case cases[] = {
        { "a slow build", [](Harness &h) { h.tick(); }, true },
        { "24 idle ticks",
            [](Harness &h) {
                // A live scroll makes each tick idle although builds wait. The setup has already
                // counted one idle tick, so 22 more give 23 and the fast period still holds; the
                // next one is the 24th, which switches to the slow period and clears the count.
                h.scheduler.setLiveScrollSessionCount(1);
                h.ticks(22);
                EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval);
                EXPECT_EQ(h.scheduler.idleCycles(), 23);
                h.tick();
            },
            false },
        { "a scroll while builds wait", [](Harness &h) { h.scheduler.noteScrollActivity(Scheduler::now()); },
            false },
        { "an enqueue during a pause",
            [](Harness &h) {
                h.scheduler.setPauseBuildsUntil(Scheduler::now() + 1);
                h.enqueue(3, QStringLiteral("D"));
            },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // The setup leaves the scan at 1 and the idle count at 1, so the zeros checked below show
        // a real reset. B's 40 ms matter only to the case that lets it run.
        h.queueWithScanAtB(0.04);
        c.change(h);
        EXPECT_EQ(h.ran.size(), c.buildRan ? 1 : 0);
        EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::slowDrainInterval);
        EXPECT_TRUE(h.scheduler.isDrainTimerRunning());
        EXPECT_EQ(h.scheduler.nextScanIndex(), 0);
        EXPECT_EQ(h.scheduler.idleCycles(), 0);
    }
}

TEST(PreviewBuildSchedulerTest, ScrollMovementsPauseBuilds)
{
    struct Case
    {
        const char *name;
        QList<double> movements; // seconds after the enqueue
        double resumeAfter; // no build before this many seconds after the enqueue
    };
    // Each movement pauses builds until 0.32 s after itself, so the last one decides: 0.1 + 0.32 =
    // 0.42 s for the second case.
    const Case cases[] = {
        { "one movement", { 0.0 }, 0.32 },
        { "two movements 0.1 s apart", { 0.0, 0.1 }, 0.42 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const double start = h.clock.uptime();
        h.enqueue(0, QStringLiteral("A"));
        h.enqueue(1, QStringLiteral("B"));
        for (double at : c.movements) {
            // Advances to an absolute time, start + at, whatever the clock has reached so far.
            h.clock.advance(start + at - h.clock.uptime());
            h.scheduler.noteScrollActivity(Scheduler::now());
            EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::slowDrainInterval);
        }
        const double pause = h.scheduler.pauseBuildsUntil();
        // Dated one second back, this movement would end its pause 0.68 s before now, earlier than
        // the present one, so it must have no effect on it.
        h.scheduler.noteScrollActivity(Scheduler::now() - 1);
        EXPECT_DOUBLE_EQ(h.scheduler.pauseBuildsUntil(), pause) << "the pause only moves later";
        // Stops 1 ms short of the end of the pause. The slow timer has its own rhythm and may fire
        // later than that end, which is why the start of the build is checked with a lower bound.
        h.clock.advance(start + c.resumeAfter - 1e-3 - h.clock.uptime());
        EXPECT_TRUE(h.ran.isEmpty()) << "nothing runs during the pause";
        h.tick();
        ASSERT_EQ(h.ran, QStringList { QStringLiteral("A") });
        EXPECT_GE(h.ranAt.first() - start, c.resumeAfter);
        EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval);
    }
}

TEST(PreviewBuildSchedulerTest, NothingRunsDuringALiveScroll)
{
    Harness h;
    h.enqueue(0, QStringLiteral("A"));
    h.scheduler.setLiveScrollSessionCount(1);
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval)
        << "the live-scroll count does not choose the period of an enqueue";
    // Five seconds hold more than the 24 idle ticks that bring the slow period, so the period
    // changes here without any enqueue or scroll movement.
    h.clock.advance(5);
    EXPECT_TRUE(h.ran.isEmpty());
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::slowDrainInterval);
    // Setting the count directly adds no pause, so the very next tick may build.
    h.scheduler.setLiveScrollSessionCount(0);
    h.tick();
    EXPECT_EQ(h.ran, QStringList { QStringLiteral("A") });
}

TEST(PreviewBuildSchedulerTest, EnqueueAfterAPauseSwitchesToTheFastPeriod)
{
    Harness h;
    h.scheduler.setPauseBuildsUntil(Scheduler::now() + 0.5);
    // A always declines, so it keeps the timer running without ever being built. Otherwise a
    // finished build, not the second enqueue, could bring back the fast period.
    h.enqueue(0, QStringLiteral("A"), 0, [] { return false; });
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::slowDrainInterval);
    // At 0.6 s the pause of 0.5 s is over, and an enqueue chooses its period by whether a pause
    // still holds at that moment.
    h.clock.advance(0.6);
    h.enqueue(1, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval);
}

TEST(PreviewBuildSchedulerTest, CancellingTheScannedItemRestartsTheScan)
{
    Harness h;
    h.enqueue(0, QStringLiteral("A"), 0, [&h] { return h.allowA; });
    h.enqueue(1, QStringLiteral("B"));
    // A declines, which moves the scan on to B at index 1.
    h.tick();
    ASSERT_EQ(h.scheduler.nextScanIndex(), 1);
    h.scheduler.cancel(h.owner(1));
    EXPECT_EQ(h.scheduler.queuedOwners(), QList<Scheduler::OwnerId> { h.owner(0) });
    // With B gone the queue has one item, and index 1 would point past its end.
    EXPECT_EQ(h.scheduler.nextScanIndex(), 0);
    h.scheduler.cancel(h.owner(0));
    EXPECT_FALSE(h.scheduler.isDrainTimerRunning()) << "cancelling the last build stops the timer";
    h.ticks(3);
    EXPECT_TRUE(h.ran.isEmpty());
}

TEST(PreviewBuildSchedulerTest, ATickDuringEventTrackingDoesNothing)
{
    Harness h;
    h.queueWithScanAtB();
    h.tracking = true;
    // Forty ticks are more than the 24 idle ones that would switch to the slow period, so the
    // unchanged period and count show that tracking ticks are left out. The harness still counts
    // them, because its callback raises drains before it answers.
    h.ticks(40);
    EXPECT_TRUE(h.ran.isEmpty());
    EXPECT_EQ(h.scheduler.nextScanIndex(), 1) << "the scan stays";
    EXPECT_EQ(h.scheduler.idleCycles(), 1) << "tracking ticks are not idle ticks";
    EXPECT_DOUBLE_EQ(h.scheduler.drainTimerInterval(), Scheduler::fastDrainInterval);
    h.tracking = false;
    h.tick();
    EXPECT_EQ(h.ran, QStringList { QStringLiteral("B") });
}

TEST(PreviewBuildSchedulerTest, AnEmptiedQueueRunsNothing)
{
    Harness h;
    for (int i = 0; i < 6; ++i)
        h.enqueue(i, QString::number(i));
    // Emptying the queue and stopping the timer are two calls here, whereas cancelling the last
    // build stops the timer by itself.
    h.scheduler.removeAllQueued();
    h.scheduler.stopDrainTimer();
    EXPECT_FALSE(h.scheduler.isDrainTimerRunning());
    h.clock.advance(2);
    EXPECT_TRUE(h.ran.isEmpty());
}

TEST(PreviewBuildSchedulerTest, AWorkThatQueuesAgainIsKept)
{
    Harness h;
    // The work queues a new build for its own owner while it is still running. If the scheduler
    // cleared the owner's entry after the work returned, the new build would be lost; instead the
    // first tick runs "first" and the second runs "again".
    h.scheduler.enqueue(h.owner(0), {}, [&h] {
        h.ran.append(QStringLiteral("first"));
        h.enqueue(0, QStringLiteral("again"));
    });
    h.ticks(3);
    EXPECT_EQ(h.ran, (QStringList { QStringLiteral("first"), QStringLiteral("again") }));
}

} // namespace

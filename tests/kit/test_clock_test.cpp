/*
 * Checks a clock that is moved by hand and stands in as the current one while it is alive. Work is
 * queued with a delay in seconds; advance() moves uptime and wall time forward and runs what falls
 * due on the way, drain() runs only what is due already, and setNow() shifts the wall time alone.
 * Several tests note the time from inside the work, because during a callback the clock stands at
 * the moment that work runs and not at the end of the advance.
 */
#include "kit/test_clock.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

namespace {

struct WorkRun
{
    QString name;
    double uptime;
    QDateTime now;
};

TEST(TestClockTest, AdvanceRunsDueWorkInOrderOfDueTimeThenFifoAtThatTime)
{
    kit::TestClock clock(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    std::vector<WorkRun> runs;
    const auto record = [&](const QString &name) {
        // The name is copied into the closure because the parameter is a reference that is gone by
        // the time the work runs. The clock and the list outlive the work and are taken by
        // reference.
        return [&, name] { runs.push_back({ name, clock.uptime(), clock.now() }); };
    };
    clock.schedule(0.5, record("b"));
    clock.schedule(0.2, record("a"));
    clock.schedule(0.5, record("c"));
    clock.schedule(1.0, record("d"));

    clock.advance(0.6);

    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].name, "a");
    EXPECT_EQ(runs[1].name, "b");
    EXPECT_EQ(runs[2].name, "c");
    EXPECT_DOUBLE_EQ(runs[0].uptime, 0.2);
    EXPECT_DOUBLE_EQ(runs[2].uptime, 0.5);
    EXPECT_EQ(runs[1].now, QDateTime(QDate(2025, 3, 1), QTime(8, 0, 0, 500)));
    EXPECT_DOUBLE_EQ(clock.uptime(), 0.6);
    // Only "d", due at 1.0, lies beyond the 0.6 reached.
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(TestClockTest, WorkScheduledByWorkRunsWhenItFallsDueInsideTheWindow)
{
    kit::TestClock clock;
    std::vector<double> runs;
    clock.schedule(0.3, [&] {
        runs.push_back(clock.uptime());
        // Delays count from the uptime inside the callback, 0.3. This one is due at 0.6 and runs
        // within the same advance; the next is due at 1.1 and stays pending after 1.0.
        clock.schedule(0.3, [&] { runs.push_back(clock.uptime()); });
        clock.schedule(0.8, [&] { runs.push_back(clock.uptime()); });
    });

    clock.advance(1.0);

    ASSERT_EQ(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs[1], 0.6);
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(TestClockTest, DrainRunsZeroDelayChainsButNothingInTheFuture)
{
    kit::TestClock clock;
    std::vector<QString> runs;
    clock.schedule(0.1, [&] { runs.push_back("later"); });
    clock.schedule(0.0, [&] {
        runs.push_back("first");
        clock.schedule(0.0, [&] { runs.push_back("queued by first"); });
    });
    clock.schedule(0.0, [&] { runs.push_back("second"); });

    clock.drain();

    // The chained item joins the queue behind "second", which was already waiting for the same
    // time.
    EXPECT_EQ(runs, (std::vector<QString> { "first", "second", "queued by first" }));
    EXPECT_EQ(clock.uptime(), 0.0);
    EXPECT_EQ(clock.pendingCount(), 1);
}

TEST(TestClockTest, CancelledWorkNeverRunsAndUnknownTokensAreIgnored)
{
    kit::TestClock clock;
    bool ran = false;
    const kit::Clock::Token token = clock.schedule(0.1, [&] { ran = true; });
    clock.cancel(token);
    clock.cancel(token);
    // A token that was never handed out must be ignored just like one cancelled before.
    clock.cancel(token + 100);

    clock.advance(1.0);

    EXPECT_FALSE(ran);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(TestClockTest, SetNowMovesOnlyTheWallClock)
{
    kit::TestClock clock;
    bool ran = false;
    clock.schedule(1.0, [&] { ran = true; });
    const QDateTime jump(QDate(2030, 7, 4), QTime(23, 59, 59));

    clock.setNow(jump);
    clock.advance(0.5);

    // The wall clock goes on from the new date by the half second advanced. The work waits for
    // uptime 1.0, so a jump of years does not make it due.
    EXPECT_EQ(clock.now(), jump.addMSecs(500));
    EXPECT_DOUBLE_EQ(clock.uptime(), 0.5);
    EXPECT_FALSE(ran);
}

TEST(TestClockTest, WorkFromAnotherThreadRunsOnTheNextDrainOnTheMainThread)
{
    kit::TestClock clock;
    bool ran = false;
    bool onMain = false;
    std::thread worker([&] {
        clock.schedule(0.0, [&] {
            ran = true;
            onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    });
    // After the join, reading the flag is no data race, and it shows that scheduling from a thread
    // only queues the work.
    worker.join();
    EXPECT_FALSE(ran);

    clock.drain();

    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST(TestClockTest, LatenessRunsEachItemLateByItsOwnAmount)
{
    kit::TestClock clock;
    std::deque<double> lateness { 0.25, 0.0 };
    clock.setLateness([&] {
        // Each call uses up one value, and there are two for the two items below. A third call
        // would read from an empty deque.
        const double late = lateness.front();
        lateness.pop_front();
        return late;
    });
    std::vector<std::pair<QString, double>> runs;
    clock.schedule(1.0, [&] { runs.emplace_back("late", clock.uptime()); });
    clock.schedule(1.1, [&] { runs.emplace_back("on time", clock.uptime()); });

    clock.advance(1.2);
    // The first item is due at 1.0 but runs at 1.25, past this window, so the item due at 1.1
    // overtakes it. The next 0.1 brings the uptime to 1.3 and lets it run.
    ASSERT_EQ(runs.size(), 1u);
    clock.advance(0.1);

    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, "on time");
    EXPECT_DOUBLE_EQ(runs[0].second, 1.1);
    EXPECT_EQ(runs[1].first, "late");
    EXPECT_DOUBLE_EQ(runs[1].second, 1.25);
}

TEST(TestClockTest, InstallsItselfWhileAliveAndRestoresThePreviousClock)
{
    kit::Clock &before = kit::Clock::current();
    {
        kit::TestClock outer;
        {
            kit::TestClock inner;
            EXPECT_EQ(&kit::Clock::current(), &inner);
        }
        EXPECT_EQ(&kit::Clock::current(), &outer);
    }
    EXPECT_EQ(&kit::Clock::current(), &before);
}

} // namespace

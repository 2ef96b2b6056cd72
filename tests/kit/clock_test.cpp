/*
 * Exercises the real clock on the Qt event loop: delay, hand-over from a worker thread, and
 * cancelling. Each of those tests schedules work first and then runs a bounded loop that the last
 * piece of work quits. The final test swaps clocks and checks that a null clock brings the real
 * one back.
 */
#include "kit/clock.h"

#include "bounded_event_loop.h"
#include "kit/test_clock.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

bool isMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(ClockTest, RealClockRunsWorkOnTheEventLoopAfterItsDelay)
{
    kit::Clock &clock = kit::Clock::current();
    const double start = clock.uptime();
    BoundedEventLoop loop;
    double ranAt = -1.0;
    clock.schedule(0.02, [&] {
        ranAt = clock.uptime();
        loop.quit();
    });
    EXPECT_LT(ranAt, 0.0) << "scheduled work must not run inside schedule()";

    ASSERT_TRUE(loop.exec());
    EXPECT_GE(ranAt - start, 0.02);
}

TEST(ClockTest, RealClockRunsWorkFromAWorkerThreadOnTheMainThreadInOrder)
{
    kit::Clock &clock = kit::Clock::current();
    BoundedEventLoop loop;
    std::vector<int> order;
    bool allOnMain = true;
    // The main thread is blocked in join() while the worker schedules, so nothing can run before
    // the loop starts. The index is captured by value, as it changes before the work runs.
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            clock.schedule(0.0, [&, i] {
                allOnMain = allOnMain && isMainThread();
                order.push_back(i);
                if (i == 4)
                    loop.quit();
            });
        }
    });
    worker.join();

    ASSERT_TRUE(loop.exec());
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_TRUE(allOnMain);
}

TEST(ClockTest, RealClockNeverRunsCancelledWork)
{
    kit::Clock &clock = kit::Clock::current();
    BoundedEventLoop loop;
    bool cancelledRan = false;
    const kit::Clock::Token token = clock.schedule(0.0, [&] { cancelledRan = true; });
    // Due 10 ms after the cancelled work, so that work would have had its turn before the loop
    // ends.
    clock.schedule(0.01, [&] { loop.quit(); });
    clock.cancel(token);

    ASSERT_TRUE(loop.exec());
    EXPECT_FALSE(cancelledRan);
}

TEST(ClockTest, SettingNoClockRestoresTheRealOne)
{
    // Taken before the test clock exists, because constructing one makes it current.
    kit::Clock &real = kit::Clock::current();
    kit::TestClock clock;
    ASSERT_EQ(&kit::Clock::current(), &clock);

    kit::Clock::setCurrent(nullptr);
    EXPECT_EQ(&kit::Clock::current(), &real);
    kit::Clock::setCurrent(&clock);
}

} // namespace

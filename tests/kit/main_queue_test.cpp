/*
 * Checks the main thread's work queue under a TestClock, which each test creates before it queues
 * anything. Queued work then waits until the test drains or advances that clock, so order and
 * delays can be checked without real waiting.
 */
#include "kit/main_queue.h"

#include "kit/test_clock.h"
#include "kit/work_item.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainQueueTest, AsyncRunsLaterInTheOrderQueuedAndWorkQueuedByWorkAfterThat)
{
    kit::TestClock clock;
    std::vector<QString> runs;
    kit::MainQueue::async([&] {
        runs.push_back("a");
        // Queued while "a" runs, so it lands behind "b" and "c", which are already waiting; the
        // same drain() still reaches it.
        kit::MainQueue::async([&] { runs.push_back("queued by a"); });
    });
    kit::MainQueue::asyncAfter(0.0, [&] { runs.push_back("b"); });
    kit::MainQueue::async([&] { runs.push_back("c"); });
    EXPECT_TRUE(runs.empty()) << "queued work must not run inline";

    clock.drain();

    EXPECT_EQ(runs, (std::vector<QString> { "a", "b", "c", "queued by a" }));
}

TEST(MainQueueTest, AsyncFromAWorkerThreadRunsOnTheMainThread)
{
    kit::TestClock clock;
    bool onMain = false;
    std::thread worker([&] {
        kit::MainQueue::async(
            [&] { onMain = QThread::currentThread() == QCoreApplication::instance()->thread(); });
    });
    // Without the join, drain() could come before the worker has queued its work.
    worker.join();

    clock.drain();

    EXPECT_TRUE(onMain);
}

// The debounce every subsystem uses: a work item in a field, cancelled and replaced by each request.
class Debouncer
{
public:
    void request()
    {
        // The old item has to be cancelled before the field is overwritten, since afterwards this
        // object has no handle left to stop it.
        m_pending.cancel();
        m_pending = kit::WorkItem([this] { ++runs; });
        kit::MainQueue::asyncAfter(0.75, m_pending);
    }

    int runs = 0;

private:
    kit::WorkItem m_pending;
};

TEST(MainQueueTest, DebouncedWorkRunsOnce075SecondsAfterTheLastRequest)
{
    struct Case
    {
        const char *name;
        std::vector<double> requestTimes;
    };
    const Case cases[] = {
        { "single request", { 0.0 } },
        { "burst of requests", { 0.0, 0.3, 0.6 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::TestClock clock;
        Debouncer debouncer;
        double elapsed = 0.0;
        for (double at : c.requestTimes) {
            // The table holds absolute times and advance() takes a step: 0.0, 0.3, 0.6 become
            // steps of 0.0, 0.3 and 0.3.
            clock.advance(at - elapsed);
            elapsed = at;
            debouncer.request();
        }

        // The two steps straddle the delay, at 0.74 and 0.76 seconds after the last request. In
        // the burst that is 1.34 and 1.36, so the requests due at 0.75 and 1.05 must have been
        // cancelled.
        clock.advance(0.74);
        EXPECT_EQ(debouncer.runs, 0);
        clock.advance(0.02);
        EXPECT_EQ(debouncer.runs, 1);
        clock.advance(5.0);
        EXPECT_EQ(debouncer.runs, 1);
    }
}

} // namespace

namespace {

// Empty work would throw from the event loop, far from the code that queued it: it is refused at the call.
TEST(MainQueueTest, EmptyWorkIsRefusedWhereItIsQueued)
{
    kit::TestClock clock;
    kit::MainQueue::async({});
    kit::MainQueue::asyncAfter(1.0, std::function<void()>());
    EXPECT_EQ(clock.schedule(0.5, {}), kit::Clock::Token(0));
    EXPECT_EQ(clock.pendingCount(), 0);

    int ran = 0;
    // Work queued after the refusals still runs, once.
    kit::MainQueue::async([&] { ++ran; });
    EXPECT_NO_THROW(clock.advance(2.0));
    EXPECT_EQ(ran, 1);
}

} // namespace

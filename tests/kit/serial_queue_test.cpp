#include "kit/serial_queue.h"

#include "bounded_event_loop.h"
#include "kit/main_queue.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

bool isMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(SerialQueueTest, RunsJobsInOrderOffTheMainThreadAndDeliversResultsOnMain)
{
    kit::SerialQueue queue(QStringLiteral("com.tovira.wallpaper-io"));
    BoundedEventLoop loop;
    std::vector<int> results;
    std::atomic<bool> jobsOffMain = true;
    std::atomic<bool> jobsOnLabelledThread = true;
    bool resultsOnMain = true;
    constexpr int count = 20;
    for (int i = 0; i < count; ++i) {
        queue.async([&, i] {
            jobsOffMain = jobsOffMain && !isMainThread();
            jobsOnLabelledThread
                = jobsOnLabelledThread && QThread::currentThread()->objectName() == queue.label();
            const int result = i * i;
            kit::MainQueue::async([&, result, i] {
                resultsOnMain = resultsOnMain && isMainThread();
                results.push_back(result);
                if (i == count - 1)
                    loop.quit();
            });
        });
    }

    ASSERT_TRUE(loop.exec());
    std::vector<int> expected;
    for (int i = 0; i < count; ++i)
        expected.push_back(i * i);
    EXPECT_EQ(results, expected);
    EXPECT_TRUE(jobsOffMain);
    EXPECT_TRUE(jobsOnLabelledThread);
    EXPECT_TRUE(resultsOnMain);
}

TEST(SerialQueueTest, DestructionFinishesTheRunningJobAndDropsQueuedOnes)
{
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> runningJobFinished = false;
    std::atomic<bool> queuedJobRan = false;
    {
        kit::SerialQueue queue(QStringLiteral("com.tovira.test"));
        queue.async([&] {
            started.set_value();
            release.get_future().wait();
            runningJobFinished = true;
        });
        ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        // Dropping the queued job releases the running one: proof that destruction dropped it rather
        // than waiting to run it.
        std::shared_ptr<void> releaseWhenDropped(nullptr, [&](void *) { release.set_value(); });
        queue.async([&, guard = std::move(releaseWhenDropped)] { queuedJobRan = true; });
    }
    EXPECT_TRUE(runningJobFinished);
    EXPECT_FALSE(queuedJobRan);
}

} // namespace

namespace {

// An empty job would throw on the queue's thread and end the process: it is refused where it is queued.
TEST(SerialQueueTest, AnEmptyJobIsRefusedAndLaterJobsStillRun)
{
    kit::SerialQueue queue(QStringLiteral("com.tovira.test-empty"));
    queue.async({});
    std::promise<void> ran;
    queue.async([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

} // namespace

namespace {

TEST(SerialQueueTest, SyncReturnsOnceItsJobAndEveryEarlierJobHaveRun)
{
    kit::SerialQueue queue(QStringLiteral("com.tovira.test-sync"));
    std::promise<void> release;
    std::vector<int> order;
    queue.async([&] {
        release.get_future().wait();
        order.push_back(1);
    });
    // The earlier job is still held when sync is called: a sync that returned at once would see nothing.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.set_value();
    });
    const bool ran = queue.sync([&] { order.push_back(2); });
    releaser.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

// A job that waited for its own queue would wait for good: it is refused, and the queue runs on.
TEST(SerialQueueTest, SyncIsRefusedOnTheQueuesOwnThreadAndForAnEmptyJob)
{
    kit::SerialQueue queue(QStringLiteral("com.tovira.test-sync-own"));
    std::optional<bool> innerResult;
    bool innerJobRan = false;
    ASSERT_TRUE(queue.sync([&] { innerResult = queue.sync([&] { innerJobRan = true; }); }));
    ASSERT_TRUE(innerResult.has_value());
    EXPECT_FALSE(*innerResult);
    EXPECT_TRUE(queue.sync([] {}));
    EXPECT_FALSE(innerJobRan);
    EXPECT_FALSE(queue.sync({}));
}

// A caller waiting on a job that destruction drops is let go, told that the job did not run.
TEST(SerialQueueTest, SyncReturnsFalseWhenDestructionDropsItsJob)
{
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> syncJobRan = false;
    std::optional<bool> result;
    std::thread caller;
    {
        kit::SerialQueue queue(QStringLiteral("com.tovira.test-sync-drop"));
        queue.async([&] {
            started.set_value();
            release.get_future().wait();
        });
        ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        // The running job is released only when the waiting job is let go of, so the queue's
        // destruction cannot finish before the caller has handed its job over.
        std::shared_ptr<void> releaseWhenDropped(nullptr, [&](void *) { release.set_value(); });
        caller = std::thread([&, guard = std::move(releaseWhenDropped)]() mutable {
            result = queue.sync([&, guard = std::move(guard)] { syncJobRan = true; });
        });
    }
    caller.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(syncJobRan);
}

} // namespace

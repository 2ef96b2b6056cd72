/*
 * Checks that a cancelled work item never runs, whether queued or performed directly, and that an
 * item without a block does nothing.
 */
#include "kit/work_item.h"

#include "kit/main_queue.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkItemTest, ItemsCancelledBeforeTheyRunNeverRun)
{
    kit::TestClock clock;
    int runs = 0;
    kit::WorkItem delayed([&] { ++runs; });
    kit::WorkItem immediate([&] { ++runs; });
    kit::MainQueue::asyncAfter(0.5, delayed);
    kit::MainQueue::asyncAfter(0.0, immediate);

    // Cancelled through copies: every copy is the same item.
    kit::WorkItem(delayed).cancel();
    immediate.cancel();
    // Goes past both due times, 0.0 and 0.5, so an item that was still live would have run by now.
    clock.advance(1.0);
    delayed.perform();

    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(delayed.isCancelled());
}

TEST(WorkItemTest, PerformRunsTheBlockEachTimeUntilCancelled)
{
    int runs = 0;
    kit::WorkItem item([&] { ++runs; });

    item.perform();
    item.perform();
    item.cancel();
    item.perform();

    EXPECT_EQ(runs, 2);
}

TEST(WorkItemTest, AnEmptyItemDoesNothing)
{
    kit::WorkItem empty;
    empty.perform();
    // Cancelling has no effect without a block, so the item doesn't report itself cancelled.
    empty.cancel();
    EXPECT_FALSE(empty.isCancelled());
}

} // namespace

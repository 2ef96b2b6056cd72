/*
 * Checks the order and lifetime rules of an observable value. Setting it calls the subscribers
 * first and stores the value afterwards, so a callback that reads the source still sees the old
 * one. A subscriber stays connected for as long as its subscription handle does: cancelling or
 * destroying the handle ends it, and moving the handle carries it along. Source and handle may go
 * in either order.
 */
#include "kit/published.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PublishedTest, SubscribersGetEveryNewValueBeforeItIsStored)
{
    kit::Published<QString> title(QStringLiteral("old"));
    std::vector<std::pair<QString, QString>> calls; // (new value, value read during the call)
    const kit::Subscription subscription
        = title.subscribe([&](const QString &newValue) { calls.emplace_back(newValue, title.get()); });

    title.set(QStringLiteral("new"));
    // Setting an equal value notifies again. By then the first call has stored "new", so the
    // second pair reads { new, new }.
    title.set(QStringLiteral("new"));

    const std::vector<std::pair<QString, QString>> expected { { "new", "old" }, { "new", "new" } };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(title(), "new");
}

TEST(PublishedTest, EndingASubscriptionStopsItsCalls)
{
    kit::Published<int> value;
    int destroyedCalls = 0;
    int cancelledCalls = 0;
    int movedCalls = 0;
    kit::Subscription moved;
    {
        kit::Subscription destroyed = value.subscribe([&](int) { ++destroyedCalls; });
        kit::Subscription cancelled = value.subscribe([&](int) { ++cancelledCalls; });
        // Moved into the outer handle, so this subscriber outlives the block in which it was made.
        moved = value.subscribe([&](int) { ++movedCalls; });
        value.set(1);
        cancelled.cancel();
        value.set(2);
    }
    // The value 1 reached all three, 2 reached all but the cancelled one, and 3 reaches only the
    // moved one: 2, 1 and 3 calls.
    value.set(3);

    EXPECT_EQ(destroyedCalls, 2);
    EXPECT_EQ(cancelledCalls, 1);
    EXPECT_EQ(movedCalls, 3);
}

TEST(PublishedTest, ASubscriberEndedDuringANotificationIsNotCalled)
{
    kit::Published<int> value;
    int secondCalls = 0;
    // Declared ahead of the first subscriber, whose callback refers to it, but filled after it:
    // the first must be called first for its cancel to come before the second's turn.
    kit::Subscription second;
    const kit::Subscription first = value.subscribe([&](int) { second.cancel(); });
    second = value.subscribe([&](int) { ++secondCalls; });

    value.set(1);

    EXPECT_EQ(secondCalls, 0);
}

TEST(PublishedTest, ASubscriptionMayOutliveItsSource)
{
    auto value = std::make_unique<kit::Published<int>>();
    // What the subscriber holds goes with the source, not with the subscription.
    auto held = std::make_shared<int>(0);
    // The callback takes over the only strong reference, so this watch expires exactly when the
    // callback is destroyed.
    const std::weak_ptr<int> watch = held;
    kit::Subscription subscription = value->subscribe([held = std::move(held)](int) {});
    EXPECT_FALSE(watch.expired());

    value.reset();
    EXPECT_TRUE(watch.expired());
    subscription.cancel(); // the source is gone: nothing to do, nothing touched
    subscription.cancel();
    kit::Subscription moved = std::move(subscription);
    // Cancelling stays harmless when repeated and through a handle moved from an ended one.
    moved.cancel();
}

} // namespace

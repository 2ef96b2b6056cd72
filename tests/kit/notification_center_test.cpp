/*
 * Checks how a notification centre picks observers, calls them and lets go of them. Adding an
 * observer returns a token that holds the registration, and cancelling or destroying the token
 * ends it. Posting calls the matching callbacks directly on the posting thread, so the tests read
 * their counters as soon as post returns. Later tests change the set of observers from inside a
 * callback, use the two shared centres, and post from several threads at once.
 */
#include "kit/notification_center.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct FilterCase
{
    const char *name;
    QString observedName; // empty: any name
    bool filterOnFirst; // object filter: the first object, else any
    QString postedName;
    int postedObject; // 0: none, 1: the first object, 2: the second
    bool delivered;
};

TEST(NotificationCenterTest, NameAndObjectFiltersSelectTheObservers)
{
    // Their addresses serve as the object identities; the values play no part.
    const int first = 1, second = 2;
    // A null filter accepts any posted object, even none. A set filter needs the same address, so
    // posting without an object doesn't match it.
    const std::vector<FilterCase> cases = {
        { "same name, any object", QStringLiteral("n"), false, QStringLiteral("n"), 0, true },
        { "other name", QStringLiteral("n"), false, QStringLiteral("m"), 0, false },
        { "any name", QString(), false, QStringLiteral("m"), 2, true },
        { "filter matches", QStringLiteral("n"), true, QStringLiteral("n"), 1, true },
        { "filter, other object", QStringLiteral("n"), true, QStringLiteral("n"), 2, false },
        { "filter, no object posted", QStringLiteral("n"), true, QStringLiteral("n"), 0, false },
        { "any name with filter", QString(), true, QStringLiteral("z"), 1, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kit::NotificationCenter center;
        std::optional<kit::Notification> received;
        // The token has to be kept in a variable: as a discarded temporary it would unregister the
        // observer before the post.
        auto token = center.addObserver(c.observedName, c.filterOnFirst ? &first : nullptr,
            [&](const kit::Notification &n) { received = n; });
        const void *object = c.postedObject == 1 ? static_cast<const void *>(&first)
            : c.postedObject == 2                ? static_cast<const void *>(&second)
                                                 : nullptr;
        center.post(c.postedName, object, { { QStringLiteral("key"), 7 } });
        ASSERT_EQ(received.has_value(), c.delivered);
        if (received) {
            EXPECT_EQ(received->name, c.postedName);
            EXPECT_EQ(received->object, object);
            EXPECT_EQ(received->userInfo.value(QStringLiteral("key")).toInt(), 7);
        }
    }
}

TEST(NotificationCenterTest, DeliveryIsSynchronousInTheOrderObserversWereAdded)
{
    kit::NotificationCenter center;
    std::vector<int> order;
    auto a = center.addObserver(
        QStringLiteral("n"), nullptr, [&](const kit::Notification &) { order.push_back(1); });
    auto b = center.addObserver(
        QStringLiteral("n"), nullptr, [&](const kit::Notification &) { order.push_back(2); });
    auto c = center.addObserver({}, nullptr, [&](const kit::Notification &) { order.push_back(3); });
    center.post(QStringLiteral("n"));
    // No event loop runs between the post and this check, so queued delivery would leave the
    // vector empty.
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}

TEST(NotificationCenterTest, DestroyingOrResettingATokenUnregisters)
{
    kit::NotificationCenter center;
    int calls = 0;
    {
        // The inner block ends the token's life, which must unregister the observer without a call
        // to cancel.
        auto token
            = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) { ++calls; });
        EXPECT_EQ(center.observerCount(), 1);
        center.post(QStringLiteral("n"));
    }
    EXPECT_EQ(center.observerCount(), 0);
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, 1);

    auto token
        = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) { ++calls; });
    token.cancel();
    EXPECT_EQ(center.observerCount(), 0);
    token.cancel(); // twice is harmless
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, TokensMoveAndMayOutliveTheirCenter)
{
    int calls = 0;
    // Starts out empty, and is declared outside the block so that it outlives the centre created
    // there.
    kit::NotificationCenter::Token kept;
    {
        kit::NotificationCenter center;
        auto token
            = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) { ++calls; });
        // The move hands over the registration without dropping or doubling it: the next post
        // makes one call and the count stays at 1.
        kept = std::move(token);
        center.post(QStringLiteral("n"));
        EXPECT_EQ(center.observerCount(), 1);
    }
    EXPECT_EQ(calls, 1);
    kept.cancel(); // the centre is gone: nothing to do, nothing to crash
}

TEST(NotificationCenterTest, ObserversRemovedDuringDeliveryAreNotCalledAfterwards)
{
    kit::NotificationCenter center;
    int secondCalls = 0;
    // Declared before the first observer, whose callback refers to it, but filled afterwards so
    // that it is second in line. When the post reaches the first callback, the second is still
    // registered; cancelling it there must take effect within the same delivery.
    kit::NotificationCenter::Token second;
    auto first = center.addObserver(
        QStringLiteral("n"), nullptr, [&](const kit::Notification &) { second.cancel(); });
    second
        = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) { ++secondCalls; });
    center.post(QStringLiteral("n"));
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenterTest, AnObserverMayRemoveItselfAndAddOthersDuringDelivery)
{
    kit::NotificationCenter center;
    int selfCalls = 0, addedCalls = 0;
    // Declared ahead of its assignment because the callback cancels it by reference.
    kit::NotificationCenter::Token self;
    // Keeps the new tokens beyond the callback; a token local to the callback would unregister its
    // observer on return.
    std::vector<kit::NotificationCenter::Token> added;
    self = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) {
        ++selfCalls;
        self.cancel(); // the running callback stays alive until it returns
        added.push_back(center.addObserver(
            QStringLiteral("n"), nullptr, [&](const kit::Notification &) { ++addedCalls; }));
        // Posting from within a callback must not deadlock. No observer here listens to this name,
        // so the counters don't move.
        center.post(QStringLiteral("nested"));
    });
    center.post(QStringLiteral("n"));
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 0) << "an observer added during a delivery is not called for it";
    // By now the first observer is gone and the one it added is in place, so this post raises
    // addedCalls to 1 and leaves selfCalls at 1.
    center.post(QStringLiteral("n"));
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 1);
}

TEST(NotificationCenterTest, TheDefaultCenterIsOneObject)
{
    EXPECT_EQ(&kit::NotificationCenter::defaultCenter(), &kit::NotificationCenter::defaultCenter());
    int calls = 0;
    // This centre outlives the test. The token removes the observer when the test ends, before the
    // callback's reference to the local counter can dangle.
    auto token = kit::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("toviraShowMainWindow"), nullptr, [&](const kit::Notification &) { ++calls; });
    kit::NotificationCenter::defaultCenter().post(QStringLiteral("toviraShowMainWindow"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, TheWorkspaceCenterIsApartFromTheDefaultOne)
{
    auto &workspace = kit::NotificationCenter::workspace();
    EXPECT_EQ(&workspace, &kit::NotificationCenter::workspace());
    EXPECT_NE(&workspace, &kit::NotificationCenter::defaultCenter());
    int calls = 0;
    const QString name = QStringLiteral("NSWorkspaceActiveSpaceDidChangeNotification");
    auto token = workspace.addObserver(name, nullptr, [&](const kit::Notification &) { ++calls; });
    // The same name is posted to both centres, so only the choice of centre can explain the
    // different counts.
    kit::NotificationCenter::defaultCenter().post(name);
    EXPECT_EQ(calls, 0);
    workspace.post(name);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, PostsFromOtherThreadsAreDeliveredOnThem)
{
    kit::NotificationCenter center;
    // Atomic because callbacks from four threads may run at the same moment and plain counters
    // would race.
    std::atomic<int> calls { 0 };
    std::atomic<int> onOtherThread { 0 };
    const auto mainThread = std::this_thread::get_id();
    auto token = center.addObserver(QStringLiteral("n"), nullptr, [&](const kit::Notification &) {
        ++calls;
        if (std::this_thread::get_id() != mainThread)
            ++onOtherThread;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                center.post(QStringLiteral("n"));
                // Changes the observer list while other threads are posting. The token dies at the
                // end of each turn, so none of these registrations may be left in the final count.
                auto transient
                    = center.addObserver(QStringLiteral("other"), nullptr, [](const kit::Notification &) {});
            }
        });
    }
    // The threads use the centre and the counters by reference, so they must finish before the
    // results are read and those locals go away.
    for (auto &thread : threads)
        thread.join();
    // Four threads post 100 times each. Both counters at 400 mean that no call was lost and none
    // ran on the main thread.
    EXPECT_EQ(calls, 400);
    EXPECT_EQ(onOtherThread, 400);
    EXPECT_EQ(center.observerCount(), 1);
}

} // namespace

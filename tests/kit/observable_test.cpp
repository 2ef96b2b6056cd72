/*
 * Tests one-shot change tracking on observable values. A tracking call runs a first closure, notes
 * which observables it reads, and returns its result; the next change to one of them runs the
 * handler once, before the new value is stored. After that the whole tracking is spent and has to
 * be armed again. The tests cover which reads count, nested scopes, the loop that re-arms through
 * the main queue, and a handler that destroys an observed value.
 */
#include "kit/observable.h"

#include "kit/main_queue.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(ObservableTest, TheFirstChangeFiresOnceBeforeTheNewValueIsVisible)
{
    kit::Observable<int> value(1);
    int fires = 0;
    std::optional<int> seenInHandler;
    const int read = kit::withObservationTracking([&] { return value.get(); },
        [&] {
            ++fires;
            seenInHandler = value.get();
        });
    EXPECT_EQ(read, 1);

    // This change fires the handler, which still reads 1. The two sets after it find no tracking
    // left, so fires stays at 1 while the value ends at 3.
    value.set(2);
    value.set(3);
    value.set(3);

    EXPECT_EQ(fires, 1);
    EXPECT_EQ(seenInHandler, 1);
    EXPECT_EQ(value.get(), 3);
}

TEST(ObservableTest, OnlyPropertiesReadInsideTheScopeAreTracked)
{
    struct Case
    {
        const char *name;
        int changed; // index into the properties below
        int expectedFires;
    };
    const Case cases[] = {
        { "read in scope", 0, 1 },
        { "second read in scope", 1, 1 },
        { "read before the scope", 2, 0 },
        { "read after the scope", 3, 0 },
        { "never read", 4, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::Observable<int> properties[5];
        // A read with no scope open registers nothing, so a later change to this property stays
        // unreported.
        properties[2].get();
        int fires = 0;
        kit::withObservationTracking(
            [&] {
                properties[0].get();
                // The call operator counts as a read just as get() does.
                properties[1]();
            },
            [&] { ++fires; });
        properties[3].get();

        properties[c.changed].set(7);

        EXPECT_EQ(fires, c.expectedFires);
    }
}

TEST(ObservableTest, AfterFiringNoReadPropertyFiresAgain)
{
    kit::Observable<int> first, second;
    int fires = 0;
    kit::withObservationTracking(
        [&] {
            first.get();
            second.get();
        },
        [&] { ++fires; });

    // Firing for one property also drops the registration on the other, so setting second reports
    // nothing.
    first.set(1);
    second.set(1);
    first.set(2);

    EXPECT_EQ(fires, 1);
}

TEST(ObservableTest, AChangeMadeWhileTheScopeReadsIsNotReportedButLaterOnesAre)
{
    kit::Observable<int> value;
    int fires = 0;
    kit::withObservationTracking(
        [&] {
            value.get();
            // This change comes after the read but before the scope ends. It must neither fire the
            // handler nor use up the tracking, which still has to report the set to 2.
            value.set(1);
        },
        [&] { ++fires; });
    EXPECT_EQ(fires, 0);

    value.set(2);
    EXPECT_EQ(fires, 1);
}

TEST(ObservableTest, NestedScopesRegisterReadsInEveryEnclosingScope)
{
    kit::Observable<int> outerBefore, inner, outerAfter;
    int outerFires = 0;
    int innerFires = 0;
    kit::withObservationTracking(
        [&] {
            outerBefore.get();
            // The inner read registers with both scopes, so one change to it fires both handlers.
            kit::withObservationTracking([&] { inner.get(); }, [&] { ++innerFires; });
            outerAfter.get();
        },
        [&] { ++outerFires; });

    inner.set(1);
    EXPECT_EQ(innerFires, 1);
    EXPECT_EQ(outerFires, 1);

    // The outer scope's whole registration went with that change; the inner one's too.
    outerAfter.set(1);
    outerBefore.set(1);
    inner.set(2);
    EXPECT_EQ(outerFires, 1);
    EXPECT_EQ(innerFires, 1);
}

TEST(ObservableTest, NestedScopesEachFireOnceForAReadOfTheirOwn)
{
    kit::Observable<int> outerOnly, innerOnly;
    int outerFires = 0;
    int innerFires = 0;
    kit::withObservationTracking(
        [&] {
            kit::withObservationTracking([&] { innerOnly.get(); }, [&] { ++innerFires; });
            outerOnly.get();
        },
        [&] { ++outerFires; });

    outerOnly.set(1);
    EXPECT_EQ(outerFires, 1);
    EXPECT_EQ(innerFires, 0);
    // The outer scope covers this read too, but it was spent by the change to outerOnly, so only
    // the inner handler runs.
    innerOnly.set(1);
    EXPECT_EQ(innerFires, 1);
    EXPECT_EQ(outerFires, 1);
}

// The re-arming loop callers build: respond on the next main-queue turn, then track again.
TEST(ObservableTest, ReArmingFromTheMainQueueSeesEachBurstOnceWithItsFinalValue)
{
    kit::TestClock clock;
    kit::Observable<int> value(0);
    std::vector<int> seen;
    // The function refers to itself by reference, so it must stay alive until the queued calls
    // have run.
    std::function<void()> track = [&] {
        // The handler runs before the new value is visible, so tracking again directly would
        // record the old one. Queued instead, the set to 1 schedules one turn, the set to 2 finds
        // nothing armed, and the drain reads 2.
        seen.push_back(
            kit::withObservationTracking([&] { return value.get(); }, [&] { kit::MainQueue::async(track); }));
    };
    track();

    value.set(1);
    value.set(2);
    clock.drain();
    value.set(3);
    clock.drain();

    EXPECT_EQ(seen, (std::vector<int> { 0, 2, 3 }));
}

TEST(ObservableTest, TheHandlerMayDestroyAnotherObservedValue)
{
    // Held by pointer so that the handler can destroy it while the tracking that also covers it is
    // firing.
    auto other = std::make_unique<kit::Observable<int>>();
    kit::Observable<int> changed;
    int fires = 0;
    kit::withObservationTracking(
        [&] {
            other->get();
            changed.get();
        },
        [&] {
            ++fires;
            other.reset();
        });

    changed.set(1);
    changed.set(2);

    EXPECT_EQ(fires, 1);
    EXPECT_EQ(other, nullptr);
}

} // namespace

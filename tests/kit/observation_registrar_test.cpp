/*
 * Tests the registrar that lets one object offer many tracked properties under string keys. A
 * small store reports each read with access and each coming write with willSet, and the tracking
 * function ties the two together. The tests check that keys stay separate, that handlers run in
 * the order they were armed, that arming again inside a handler is sound, and that destroying a
 * store doesn't count as a change.
 */
#include "kit/observation_registrar.h"

#include "kit/observable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A store with many properties that registers reads and announces writes by key, as the settings store
// does for its revision counters.
class Store
{
public:
    int revision() const
    {
        m_registrar.access(QStringLiteral("revision"));
        return m_revision;
    }
    // Announces before incrementing, so a handler that reads the revision still gets the old
    // number. The key must match the one used for reading, or no tracking would fire.
    void bumpRevision()
    {
        m_registrar.willSet(QStringLiteral("revision"));
        ++m_revision;
    }
    void setName() { m_registrar.willSet(QStringLiteral("name")); }

private:
    kit::ObservationRegistrar m_registrar;
    int m_revision = 0;
};

TEST(ObservationRegistrarTest, AWriteFiresOnlyTrackingsOfItsKey)
{
    Store store;
    int fires = 0;
    kit::withObservationTracking([&] { store.revision(); }, [&] { ++fires; });

    store.setName();
    EXPECT_EQ(fires, 0);
    store.bumpRevision();
    store.bumpRevision();
    EXPECT_EQ(fires, 1);
}

TEST(ObservationRegistrarTest, EveryTrackingOfAKeyFiresInTheOrderArmed)
{
    Store store;
    std::vector<int> fired;
    // The index is captured by value because the handlers run after the loop has ended.
    for (int i = 0; i < 3; ++i)
        kit::withObservationTracking([&] { store.revision(); }, [&, i] { fired.push_back(i); });

    store.bumpRevision();

    EXPECT_EQ(fired, (std::vector<int> { 0, 1, 2 }));
}

TEST(ObservationRegistrarTest, ATrackingReArmedInsideTheHandlerWaitsForTheNextChange)
{
    Store store;
    int fires = 0;
    std::function<void()> track = [&] {
        kit::withObservationTracking([&] { store.revision(); },
            [&] {
                ++fires;
                // Arms again while the change is still being delivered. The new tracking must not
                // join that delivery, or it would fire and re-arm without end.
                track();
            });
    };
    track();

    store.bumpRevision();
    EXPECT_EQ(fires, 1);
    store.bumpRevision();
    EXPECT_EQ(fires, 2);
}

TEST(ObservationRegistrarTest, ADestroyedObjectNeverFiresAndLeavesOtherSourcesTracked)
{
    auto gone = std::make_unique<Store>();
    Store kept;
    int fires = 0;
    kit::withObservationTracking(
        [&] {
            gone->revision();
            kept.revision();
        },
        [&] { ++fires; });

    // The tracking covers both stores. Losing one must leave the registration on the other in
    // force.
    gone.reset();
    EXPECT_EQ(fires, 0);
    kept.bumpRevision();
    EXPECT_EQ(fires, 1);
}

} // namespace

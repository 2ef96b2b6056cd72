// Day changes at local midnight and after clock sets; clock sets as they come.
#include "kit/system_events.h"

#include "kit/notification_center.h"
#include "kit/test_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>


namespace {

// Starts one minute before the end of 29 March 2025, so an advance of 60 seconds crosses midnight.
// The observer writes down the name of each notification in the order of posting, which lets the
// tests compare whole sequences.
class SystemEventsTest : public ::testing::Test
{
protected:
    SystemEventsTest()
        : m_clock(QDateTime(QDate(2025, 3, 29), QTime(23, 59, 0), Qt::LocalTime))
    {
        auto source = std::make_unique<kit::FakeClockSetSource>();
        // The raw pointer is taken before the move, because SystemEvents then owns the source. It
        // is usable only while m_events lives.
        m_source = source.get();
        m_events = std::make_unique<kit::SystemEvents>(std::move(source), &m_center);
        m_observer = m_center.addObserver(QString(), nullptr, [this](const kit::Notification &notification) {
            m_posted.append(notification.name);
        });
    }

    // The order of these members matters: the clock must be current before SystemEvents schedules
    // its midnight on it, and members are destroyed in reverse, so m_events goes before the centre
    // and the clock it uses.
    kit::TestClock m_clock;
    kit::NotificationCenter m_center;
    kit::FakeClockSetSource *m_source = nullptr;
    std::unique_ptr<kit::SystemEvents> m_events;
    kit::NotificationCenter::Token m_observer;
    QStringList m_posted;
};

const QString dayChanged = kit::SystemEvents::dayChangedNotification;
const QString clockChanged = kit::SystemEvents::clockDidChangeNotification;

} // namespace

TEST_F(SystemEventsTest, TheDayChangesAtEachLocalMidnightAndNothingRunsBetween)
{
    // The one pending item is the wait for the next midnight. Polling would show up here as more
    // work or as notifications in between.
    EXPECT_EQ(m_clock.pendingCount(), 1);
    m_clock.advance(59.0);
    EXPECT_TRUE(m_posted.isEmpty());
    m_clock.advance(1.0);
    EXPECT_EQ(m_posted, QStringList { dayChanged });
    // 30 March 2025 has 23 hours in Berlin (summer time starts): the next midnight follows it.
    m_clock.advance(23 * 3600.0 - 1.0);
    EXPECT_EQ(m_posted.size(), 1);
    m_clock.advance(1.0);
    EXPECT_EQ(m_posted.size(), 2);
    EXPECT_EQ(m_clock.pendingCount(), 1);
}

TEST_F(SystemEventsTest, AClockSetIsPostedAndMayChangeTheDay)
{
    m_source->setClock();
    EXPECT_EQ(m_posted, QStringList { clockChanged });

    // Moving the wall clock posts nothing by itself. The source has to report the set, and only
    // then is the date compared: 29 March against 2 April adds dayChanged after clockChanged.
    m_clock.setNow(QDateTime(QDate(2025, 4, 2), QTime(12, 0), Qt::LocalTime));
    m_source->setClock();
    EXPECT_EQ(m_posted, (QStringList { clockChanged, clockChanged, dayChanged }));
    // Re-armed for the midnight after the new date, not the old one.
    m_clock.advance(12 * 3600.0 - 1.0);
    // From noon, 43199 seconds lead to 23:59:59, so the count is still the 3 from before.
    EXPECT_EQ(m_posted.size(), 3);
    m_clock.advance(1.0);
    EXPECT_EQ(m_posted.last(), dayChanged);
    EXPECT_EQ(m_clock.pendingCount(), 1);
}

TEST(TimerfdClockSetSourceTest, StaysSilentWhileTheClockRuns)
{
    // This uses the real source and the real event loop, not the fakes: creating the source and
    // letting it process events must not count as a clock set.
    const std::unique_ptr<kit::ClockSetSource> source = kit::SystemEvents::makeClockSetSource();
    int sets = 0;
    QObject::connect(source.get(), &kit::ClockSetSource::clockSet, [&] { ++sets; });
    QCoreApplication::processEvents();
    EXPECT_EQ(sets, 0);
}

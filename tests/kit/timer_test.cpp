/*
 * Schedules timers on a clock that the tests move by hand and compares the recorded fire times
 * with exact expected ones. Each test creates its clock before its timers, since scheduledTimer is
 * not handed one. Callbacks note the clock's time or count fires while the clock advances, and the
 * checks follow once it has stopped. Covered are aligned starts, late fires, one-shot timers,
 * stopping a timer from outside or from its own callback, and an interval of zero.
 */
#include "kit/timer.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

// Readable dates in failure messages.
static void PrintTo(const QDateTime &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODateWithMs).toStdString();
}

namespace {

// The first multiple of `interval` seconds (counted from the epoch) that is not before `now`, as the app's
// aligned timers compute it.
QDateTime nextMultiple(const QDateTime &now, double interval)
{
    // With an interval of 15, 12:00:07.250 is rounded up to 12:00:15, while a time already on a
    // multiple stays as it is. Rounding to whole milliseconds removes what the floating-point
    // division and multiplication leave over.
    const double seconds = now.toMSecsSinceEpoch() / 1000.0;
    return QDateTime::fromMSecsSinceEpoch(std::llround(std::ceil(seconds / interval) * interval * 1000.0));
}

QDateTime at(int hour, int minute, int second, int msec = 0)
{
    // The date is the clock's default one, so cases differ in time of day only.
    return QDateTime(kit::TestClock::defaultStart().date(), QTime(hour, minute, second, msec));
}

TEST(TimerTest, AlignedTimersFireOnMultiplesOfTheirInterval)
{
    struct Case
    {
        const char *name;
        QDateTime start;
        double interval;
        std::vector<QDateTime> expectedFires;
    };
    const Case cases[] = {
        { "tick started mid-second", at(12, 0, 0, 400), 1.0, { at(12, 0, 1), at(12, 0, 2), at(12, 0, 3) } },
        { "tick started on a whole second fires at once", at(12, 0, 5), 1.0,
            { at(12, 0, 5), at(12, 0, 6), at(12, 0, 7) } },
        { "wallpaper poll", at(12, 0, 7, 250), 15.0, { at(12, 0, 15), at(12, 0, 30), at(12, 0, 45) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::TestClock clock(c.start);
        std::vector<QDateTime> fires;
        const auto timer = kit::Timer::scheduledTimer(nextMultiple(clock.now(), c.interval), c.interval, true,
            c.interval / 4, [&] { fires.push_back(clock.now()); });
        // Checked before the clock moves: the first due date is the one passed in.
        EXPECT_EQ(timer->fireDate(), c.expectedFires.front());

        // The case that starts on a whole second is due now, before any time has passed.
        clock.drain();
        // Stops half an interval after the last expected fire, so an extra one would be recorded
        // only if it came early. The wallpaper case ends at 12:00:52.5, short of the next multiple
        // at 12:01:00.
        clock.advance(clock.now().msecsTo(c.expectedFires.back()) / 1000.0 + c.interval / 2);

        EXPECT_EQ(fires, c.expectedFires);
        EXPECT_EQ(timer->fireDate(), c.expectedFires.back().addMSecs(std::llround(c.interval * 1000)));
    }
}

TEST(TimerTest, SecondTickStaysOnWholeSecondsOver100FiresWithJitter)
{
    kit::TestClock clock(at(9, 30, 0, 400));
    // Deterministic jitter between 0 and 0.29 s on every fire.
    int draw = 0;
    // 37 and 30 share no factor, so 30 draws in a row give 30 different delays: 0, 0.07, 0.14,
    // 0.21, 0.28, 0.05 and so on.
    clock.setLateness([&] { return (draw++ * 37 % 30) / 100.0; });
    std::vector<QDateTime> fires;
    std::vector<QDateTime> fireDates;
    // Declared apart from its assignment because the callback reads it by reference when it fires.
    std::unique_ptr<kit::Timer> timer;
    timer = kit::Timer::scheduledTimer(nextMultiple(clock.now(), 1.0), 1.0, true, 0.1, [&] {
        fires.push_back(clock.now());
        fireDates.push_back(timer->fireDate());
    });

    // Ends at 9:31:40.900. The 100th fire is due at 9:31:40 and the 101st at 9:31:41, so even the
    // longest delay leaves exactly 100.
    clock.advance(100.5);

    ASSERT_EQ(fires.size(), 100u);
    for (size_t i = 0; i < fires.size(); ++i) {
        SCOPED_TRACE(i);
        const QDateTime due = at(9, 30, 1).addSecs(static_cast<qint64>(i));
        // During a fire the timer still reports the date that fire was due, and due dates stay
        // whole seconds because delays do not add up.
        EXPECT_EQ(fireDates[i], due);
        EXPECT_GE(fires[i], due);
        EXPECT_LT(fires[i], due.addMSecs(300));
    }
}

TEST(TimerTest, AStallPastSeveralFiresGivesOneFireThenTheNextMultipleAhead)
{
    kit::TestClock clock(at(12, 0, 0));
    // The first fire is on time and the second 3.5 s late; after that the list is empty and fires
    // are on time again.
    std::deque<double> lateness { 0.0, 3.5 };
    clock.setLateness([&] {
        if (lateness.empty())
            return 0.0;
        const double late = lateness.front();
        lateness.pop_front();
        return late;
    });
    std::vector<QDateTime> fires;
    const auto timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.1, [&] { fires.push_back(clock.now()); });

    clock.advance(7.2);

    // The fire due at 12:00:02 comes at 12:00:05.5. Those due at :03, :04 and :05 are dropped
    // rather than made up, and the next is on :06.
    const std::vector<QDateTime> expected { at(12, 0, 1), at(12, 0, 5, 500), at(12, 0, 6), at(12, 0, 7) };
    EXPECT_EQ(fires, expected);
}

TEST(TimerTest, OneShotTimerFiresOnceAndBecomesInvalid)
{
    kit::TestClock clock;
    int fires = 0;
    bool validDuringFire = false;
    std::unique_ptr<kit::Timer> timer;
    timer = kit::Timer::scheduledTimer(0.5, 0.0, false, 0.05, [&] {
        ++fires;
        // A one-shot timer is still valid inside its own callback and turns invalid afterwards.
        validDuringFire = timer->isValid();
    });

    clock.advance(5.0);

    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(validDuringFire);
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(timer->fireDate().isValid());
    // Invalidation clears the fire date but leaves the tolerance readable.
    EXPECT_EQ(timer->tolerance(), 0.05);
}

TEST(TimerTest, InvalidatedOrDestroyedTimersStopFiring)
{
    kit::TestClock clock;
    int fires = 0;
    std::unique_ptr<kit::Timer> timer;

    timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.0, [&] { ++fires; });
    timer->invalidate();
    clock.advance(3.0);
    EXPECT_EQ(fires, 0);

    timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.0, [&] { ++fires; });
    timer.reset();
    clock.advance(3.0);
    EXPECT_EQ(fires, 0);
    // Destroying a timer must also take its entry out of the clock, not just silence it.
    EXPECT_EQ(clock.pendingCount(), 0);

    timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.0, [&] {
        if (++fires == 2)
            timer->invalidate();
    });
    clock.advance(5.0);
    EXPECT_EQ(fires, 2);

    fires = 0;
    timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.0, [&] {
        ++fires;
        // The callback destroys the timer that is calling it, so the firing code must not touch
        // the timer once the callback returns.
        timer.reset();
    });
    clock.advance(5.0);
    EXPECT_EQ(fires, 1);
}

TEST(TimerTest, ANonPositiveRepeatIntervalIsTakenAsATenthOfAMillisecond)
{
    kit::TestClock clock;
    int fires = 0;
    const auto timer = kit::Timer::scheduledTimer(0.0, 0.0, true, 0.0, [&] { ++fires; });

    // 1.05 ms holds fires at 0, 0.1, 0.2 and so on up to 1.0 ms, which makes 11. The extra half
    // step keeps the last one clear of the end.
    clock.advance(0.00105);

    EXPECT_EQ(timer->interval(), 0.0001);
    EXPECT_EQ(fires, 11);
}

} // namespace

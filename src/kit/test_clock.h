#pragma once

#include "kit/clock.h"

#include <QMutex>

#include <map>
#include <unordered_map>
#include <utility>

namespace kit {

// A clock whose time moves only by hand, for tests. While alive it is the current clock (installed by
// the constructor, the previous one restored by the destructor; destroy test clocks in reverse order of
// creation). Scheduled work runs only inside advance() and drain(), on the calling (main) thread; work
// still pending when the clock is destroyed never runs.
//
// Wall time and uptime move together; setNow() moves the wall clock alone. Times are kept to the
// millisecond on the wall clock (QDateTime's resolution) and as exact doubles on the uptime.
class TestClock final : public Clock
{
public:
    // 15 January 2025, 10:00:00.000 local time.
    static QDateTime defaultStart();

    explicit TestClock(const QDateTime &start = defaultStart());
    ~TestClock() override;

    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    QDateTime now() const override;
    // Starts at 0.
    double uptime() const override;
    void cancel(Token token) override;

    // Moves time forward by `seconds`, running every item that falls due on the way in order of due time
    // (FIFO for equal times), with now() and uptime() at that item's time while it runs. Work scheduled by
    // that work runs too when it falls due inside the window. Main thread.
    void advance(double seconds);
    // Runs everything due now, including zero-delay work queued by that work. Main thread.
    void drain();
    // Sets the wall clock (a jump of the system clock); uptime and scheduled work are not touched.
    void setNow(const QDateTime &now);
    // Items scheduled and not yet run or cancelled.
    int pendingCount() const;

    // Jitter: every item scheduled from now on runs `seconds` after its due time, as if the main thread
    // were busy. The function form is asked once per scheduled item (on the scheduling thread). Negative
    // or non-finite answers count as 0. drain() does not run late work; advance past it. Main thread,
    // before scheduling the work it should affect.
    void setLateness(double seconds);
    void setLateness(std::function<double()> lateness);

protected:
    // Thread-safe: work scheduled from another thread runs on the next advance() or drain().
    Token scheduleWork(double delaySeconds, std::function<void()> work) override;

private:
    // Ordered by run time, then by token: tokens only grow, so equal times keep FIFO order.
    using Key = std::pair<double, Token>;

    bool runNext(double limit);

    mutable QMutex m_mutex;
    std::map<Key, std::function<void()>> m_items;
    std::unordered_map<Token, double> m_runAtByToken;
    Token m_nextToken = 1;
    double m_uptime = 0.0;
    QDateTime m_wallBase;
    double m_wallBaseUptime = 0.0;
    std::function<double()> m_lateness;
    Clock *m_previous = nullptr;
};

} // namespace kit

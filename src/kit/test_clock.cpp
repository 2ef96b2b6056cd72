/*
 * Keeps simulated time as an uptime moved by advance(), and derives the wall clock from it through
 * a base that setNow() replaces. Scheduled work sits in a map sorted by run time and token; a
 * second map leads from token to run time, so that cancel() can rebuild the key. Both maps change
 * together under the mutex. Work runs with the mutex released, so it may schedule, cancel or read
 * this clock.
 */
#include "kit/test_clock.h"

#include <cmath>

namespace kit {

QDateTime TestClock::defaultStart()
{
    return QDateTime(QDate(2025, 1, 15), QTime(10, 0));
}

TestClock::TestClock(const QDateTime &start)
    : m_wallBase(start)
    , m_previous(&Clock::current())
{
    Clock::setCurrent(this);
}

TestClock::~TestClock()
{
    Clock::setCurrent(m_previous);
}

QDateTime TestClock::now() const
{
    QMutexLocker lock(&m_mutex);
    // With a base uptime of 2.0 and an uptime of 3.5, this is the wall base plus 1500 ms.
    return m_wallBase.addMSecs(std::llround((m_uptime - m_wallBaseUptime) * 1000.0));
}

double TestClock::uptime() const
{
    QMutexLocker lock(&m_mutex);
    return m_uptime;
}

Clock::Token TestClock::scheduleWork(double delaySeconds, std::function<void()> work)
{
    std::function<double()> lateness;
    {
        QMutexLocker lock(&m_mutex);
        lateness = m_lateness;
    }
    // Asked outside the lock: the function may read this clock.
    double late = lateness ? lateness() : 0.0;
    if (!std::isfinite(late) || late < 0.0)
        late = 0.0;
    // An infinite delay stays infinite: the item never falls due but counts as pending until
    // cancelled.
    const double delay = std::isnan(delaySeconds) ? 0.0 : std::max(0.0, delaySeconds);

    QMutexLocker lock(&m_mutex);
    const Token token = m_nextToken++;
    const double runAt = m_uptime + delay + late;
    m_items.emplace(Key { runAt, token }, std::move(work));
    m_runAtByToken.emplace(token, runAt);
    return token;
}

void TestClock::cancel(Token token)
{
    std::function<void()> dropped; // released outside the lock
    QMutexLocker lock(&m_mutex);
    const auto found = m_runAtByToken.find(token);
    if (found == m_runAtByToken.end())
        return;
    const auto item = m_items.find(Key { found->second, token });
    // Destroying the captures may run code that calls this clock, which would deadlock on the
    // non-recursive mutex.
    dropped = std::move(item->second);
    m_items.erase(item);
    m_runAtByToken.erase(found);
}

void TestClock::advance(double seconds)
{
    double limit;
    {
        QMutexLocker lock(&m_mutex);
        limit = m_uptime + (std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0);
    }
    // The limit is fixed before any work runs and is inclusive. From 0, advance(5) runs an item
    // due at 2 and one which that item schedules 3 seconds ahead, but not one due at 6.
    while (runNext(limit)) { }
    QMutexLocker lock(&m_mutex);
    m_uptime = limit;
}

void TestClock::drain()
{
    advance(0.0);
}

bool TestClock::runNext(double limit)
{
    std::function<void()> work;
    {
        QMutexLocker lock(&m_mutex);
        const auto first = m_items.begin();
        if (first == m_items.end() || first->first.first > limit)
            return false;
        // Another thread can schedule between the last runNext() and the final step of advance(),
        // leaving an item already overdue; max keeps it from pulling uptime back.
        m_uptime = std::max(m_uptime, first->first.first);
        work = std::move(first->second);
        m_runAtByToken.erase(first->first.second);
        m_items.erase(first);
    }
    work();
    return true;
}

void TestClock::setNow(const QDateTime &now)
{
    QMutexLocker lock(&m_mutex);
    m_wallBase = now;
    m_wallBaseUptime = m_uptime;
}

int TestClock::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_items.size());
}

void TestClock::setLateness(double seconds)
{
    setLateness([seconds] { return seconds; });
}

void TestClock::setLateness(std::function<double()> lateness)
{
    QMutexLocker lock(&m_mutex);
    m_lateness = std::move(lateness);
}

} // namespace kit

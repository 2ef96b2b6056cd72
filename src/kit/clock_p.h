#pragma once

#include "kit/clock.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <map>
#include <unordered_map>
#include <utility>

namespace kit {

// The real clock: wall time from the system, uptime from a monotonic timer, and scheduled work run by one
// precise QTimer on the main thread's event loop. Work from other threads is queued under a lock and the
// timer is re-armed on the main thread through a queued call.
class EventLoopClock final : public Clock
{
public:
    EventLoopClock();

    QDateTime now() const override;
    double uptime() const override;
    void cancel(Token token) override;

protected:
    Token scheduleWork(double delaySeconds, std::function<void()> work) override;

private:
    // Ordered by due uptime, then by token: tokens only grow, so equal due times keep FIFO order.
    using Key = std::pair<double, Token>;

    void runDue();
    void rearm();

    QElapsedTimer m_elapsed;
    QObject m_context; // lives on the main thread; receives queued re-arm calls
    QTimer m_timer;
    mutable QMutex m_mutex;
    std::map<Key, std::function<void()>> m_queue;
    std::unordered_map<Token, double> m_dueByToken;
    Token m_nextToken = 1;
    bool m_rearmPosted = false;
};

} // namespace kit

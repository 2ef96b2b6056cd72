#include "kit/clock.h"

#include "kit/clock_p.h"
#include "kit/log.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>

namespace kit {

namespace {

std::atomic<Clock *> g_installed { nullptr };

Clock &eventLoopClock()
{
    // Never destroyed: work may still be queued when the application object is gone, and a QTimer must
    // not be torn down after its event dispatcher.
    static EventLoopClock *clock = new EventLoopClock;
    return *clock;
}

double sanitizedDelay(double delaySeconds)
{
    if (std::isnan(delaySeconds)) {
        qCWarning(Log::category("Clock")) << "NaN delay, running on the next turn";
        return 0.0;
    }
    return std::max(0.0, delaySeconds);
}

} // namespace

Clock &Clock::current()
{
    if (Clock *clock = g_installed.load(std::memory_order_acquire))
        return *clock;
    return eventLoopClock();
}

void Clock::setCurrent(Clock *clock)
{
    g_installed.store(clock, std::memory_order_release);
}

Clock::Token Clock::schedule(double delaySeconds, std::function<void()> work)
{
    if (!work) {
        qCWarning(Log::category("Clock")) << "refused to schedule empty work";
        return 0;
    }
    return scheduleWork(delaySeconds, std::move(work));
}

EventLoopClock::EventLoopClock()
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setParent(&m_context);
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { runDue(); });
    // The first use may come from a worker thread; the work must still run on the main thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        m_context.moveToThread(app->thread());
}

QDateTime EventLoopClock::now() const
{
    return QDateTime::currentDateTime();
}

double EventLoopClock::uptime() const
{
    return m_elapsed.nsecsElapsed() / 1e9;
}

Clock::Token EventLoopClock::scheduleWork(double delaySeconds, std::function<void()> work)
{
    const double due = uptime() + sanitizedDelay(delaySeconds);
    bool onMainThread = QThread::currentThread() == m_context.thread();
    bool postRearm = false;
    Token token;
    {
        QMutexLocker lock(&m_mutex);
        token = m_nextToken++;
        const auto it = m_queue.emplace(Key { due, token }, std::move(work)).first;
        m_dueByToken.emplace(token, due);
        const bool isFirst = it == m_queue.begin();
        if (isFirst && !onMainThread && !m_rearmPosted) {
            m_rearmPosted = true;
            postRearm = true;
        }
        onMainThread = onMainThread && isFirst;
    }
    if (onMainThread)
        rearm();
    if (postRearm)
        QMetaObject::invokeMethod(
            &m_context, [this] { rearm(); }, Qt::QueuedConnection);
    return token;
}

void EventLoopClock::cancel(Token token)
{
    // Declared before the lock so the work's captures are released outside it: their destructors may
    // schedule or cancel.
    std::function<void()> dropped;
    QMutexLocker lock(&m_mutex);
    const auto found = m_dueByToken.find(token);
    if (found == m_dueByToken.end())
        return;
    const auto item = m_queue.find(Key { found->second, token });
    dropped = std::move(item->second);
    m_queue.erase(item);
    m_dueByToken.erase(found);
}

void EventLoopClock::runDue()
{
    // Work queued while this turn runs waits for a later turn, so a chain of zero-delay work cannot
    // starve the event loop.
    Token lastOfTurn;
    {
        QMutexLocker lock(&m_mutex);
        lastOfTurn = m_nextToken - 1;
    }
    for (;;) {
        std::function<void()> work;
        {
            QMutexLocker lock(&m_mutex);
            const double now = uptime();
            auto it = m_queue.begin();
            while (it != m_queue.end() && it->first.first <= now && it->first.second > lastOfTurn)
                ++it;
            if (it == m_queue.end() || it->first.first > now)
                break;
            work = std::move(it->second);
            m_dueByToken.erase(it->first.second);
            m_queue.erase(it);
        }
        work();
    }
    rearm();
}

void EventLoopClock::rearm()
{
    QMutexLocker lock(&m_mutex);
    m_rearmPosted = false;
    if (m_queue.empty()) {
        m_timer.stop();
        return;
    }
    // Rounded up so the timer never wakes before the work is due; capped to what QTimer takes.
    const double waitMs = std::ceil((m_queue.begin()->first.first - uptime()) * 1000.0);
    const double capMs = std::numeric_limits<int>::max() / 2;
    m_timer.start(static_cast<int>(std::clamp(waitMs, 0.0, capMs)));
}

} // namespace kit

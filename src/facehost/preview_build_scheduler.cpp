/*
 * Spreads queued preview builds over the ticks of one timer. An enqueued build starts or retimes
 * the timer, and drain() then passes the tracking, empty-queue and pause checks before it asks the
 * item at m_nextScanIndex whether it may run. A refused item keeps its place while the scan moves
 * past it. The idle count and the measured build time feed setDrainInterval(), which also resets
 * the scan and that count.
 */
#include "facehost/preview_build_scheduler.h"

#include "kit/clock.h"
#include "kit/timer.h"
#include "kit/widgets/event_tracking.h"

#include <algorithm>
#include <cmath>

namespace {

// Periods closer than this count as the same (the timer is not re-created).
constexpr double intervalEpsilon = 0.0001;

} // namespace

PreviewBuildScheduler &PreviewBuildScheduler::shared()
{
    static PreviewBuildScheduler scheduler;
    return scheduler;
}

double PreviewBuildScheduler::now()
{
    return kit::Clock::current().uptime();
}

PreviewBuildScheduler::PreviewBuildScheduler(std::function<bool()> isTrackingEvents)
    : m_isTrackingEvents(
        isTrackingEvents ? std::move(isTrackingEvents) : std::function<bool()>(kit::isTrackingEvents))
    , m_self(std::make_shared<PreviewBuildScheduler *>(this))
{
}

PreviewBuildScheduler::~PreviewBuildScheduler() = default;

void PreviewBuildScheduler::enqueue(OwnerId owner, ShouldExecute shouldExecute, Work work)
{
    m_queue.removeIf([owner](const QueueItem &item) { return item.id == owner; });
    m_queue.append(QueueItem { owner, std::move(shouldExecute), std::move(work) });
    m_idleCycles = 0;
    if (m_nextScanIndex > m_queue.size() - 1)
        m_nextScanIndex = 0;
    // Only the timed pause selects the slow period here. During a live scroll without one the
    // timer starts fast, and countIdleTick() slows it after 24 idle ticks, about 1.33 s.
    setDrainInterval(now() < m_pauseBuildsUntil ? slowDrainInterval : fastDrainInterval);
}

void PreviewBuildScheduler::cancel(OwnerId owner)
{
    m_queue.removeIf([owner](const QueueItem &item) { return item.id == owner; });
    if (m_queue.isEmpty()) {
        stopDrainTimer();
        return;
    }
    if (m_nextScanIndex >= m_queue.size())
        m_nextScanIndex = 0;
}

void PreviewBuildScheduler::noteScrollActivity(double now)
{
    // The maximum keeps a longer pause already set: with a pause until 10.5, a movement at 10.1
    // asks for 10.42 and 10.5 stays.
    m_pauseBuildsUntil = std::max(m_pauseBuildsUntil, now + scrollMovementPause);
    m_idleCycles = 0;
    if (m_queue.isEmpty())
        return;
    if (!(m_drainTimer && m_drainTimerInterval == slowDrainInterval))
        setDrainInterval(slowDrainInterval);
}

void PreviewBuildScheduler::setDrainInterval(double interval)
{
    if (m_drainTimer && std::abs(m_drainTimerInterval - interval) < intervalEpsilon)
        return;
    dropDrainTimer();
    m_nextScanIndex = 0;
    m_idleCycles = 0;
    m_drainTimerInterval = interval;
    m_drainTimer = kit::Timer::scheduledTimer(interval, interval, true, 0, [weak = std::weak_ptr(m_self)] {
        if (const std::shared_ptr<PreviewBuildScheduler *> self = weak.lock())
            (*self)->drain();
    });
}

void PreviewBuildScheduler::stopDrainTimer()
{
    dropDrainTimer();
    m_nextScanIndex = 0;
    m_idleCycles = 0;
}

void PreviewBuildScheduler::removeAllQueued()
{
    // The timer is left alone; the next tick outside event tracking finds the queue empty and
    // stops it.
    m_queue.clear();
}

QList<PreviewBuildScheduler::OwnerId> PreviewBuildScheduler::queuedOwners() const
{
    QList<OwnerId> owners;
    owners.reserve(m_queue.size());
    for (const QueueItem &item : m_queue)
        owners.append(item.id);
    return owners;
}

void PreviewBuildScheduler::dropDrainTimer()
{
    if (m_drainTimer)
        m_drainTimer->invalidate();
    m_drainTimer.reset();
}

bool PreviewBuildScheduler::isPaused(double now) const
{
    return m_liveScrollSessionCount > 0 || now < m_pauseBuildsUntil;
}

void PreviewBuildScheduler::countIdleTick()
{
    ++m_idleCycles;
    if (m_idleCycles >= idleCyclesBeforeSlowing && m_drainTimerInterval != slowDrainInterval)
        setDrainInterval(slowDrainInterval);
}

void PreviewBuildScheduler::drain()
{
    // The platform's default run-loop mode: the tick waits out a drag, a menu or a modal dialog.
    if (m_isTrackingEvents())
        return;
    if (m_queue.isEmpty()) {
        stopDrainTimer();
        return;
    }
    if (isPaused(now())) {
        countIdleTick();
        return;
    }
    int index = m_nextScanIndex;
    if (index >= m_queue.size()) {
        index = 0;
        m_nextScanIndex = 0;
    }
    if (const ShouldExecute &shouldExecute = m_queue.at(index).shouldExecute;
        shouldExecute && !shouldExecute()) {
        m_nextScanIndex = int((index + 1) % m_queue.size());
        countIdleTick();
        return;
    }
    m_idleCycles = 0;
    // This may reset m_nextScanIndex to 0, but the local index still names the approved item
    // because the queue has not changed.
    if (m_drainTimerInterval != fastDrainInterval)
        setDrainInterval(fastDrainInterval);
    // The work may enqueue or cancel: the queue is brought up to date before it runs.
    const Work work = m_queue.takeAt(index).work;
    // Removal moves the following item into this index. Taking index 1 of 3 leaves 1 as the next;
    // taking index 2 of 3 gives 2 % 2 = 0, the front.
    m_nextScanIndex = m_queue.isEmpty() ? 0 : int(index % m_queue.size());
    const double started = now();
    if (work)
        work();
    const double took = now() - started;
    if (took >= slowBuildDuration && m_drainTimerInterval != slowDrainInterval)
        setDrainInterval(slowDrainInterval);
    // Checked last, because the work may have changed the queue and the slow-down above can create
    // a timer even when nothing waits.
    if (m_queue.isEmpty())
        stopDrainTimer();
}

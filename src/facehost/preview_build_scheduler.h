#pragma once

#include <QList>

#include <functional>
#include <memory>

namespace kit {
class Timer;
} // namespace kit

// The one queue through which face previews build their content. At most one queued build runs per tick
// of a repeating drain timer, at most one build per owner waits (a newer one replaces it), and nothing
// runs while the gallery scrolls or shortly after, or while the user holds a mouse button, a popup or a
// modal dialog runs (kit::isTrackingEvents(); such a tick does nothing at all).
//
// Ticks: every 1/18 s while builds run quickly; every 0.125 s after a build of 1/35 s or more, after 24
// ticks in a row that ran nothing, and while builds are paused; the first build that runs goes back to
// 1/18 s. Every change of period restarts the timer and the scan at the front of the queue. The timer
// exists only while builds wait.
//
// Times are seconds of kit's monotonic clock (kit::Clock::uptime(), see now()): a change of the wall
// clock never holds builds back. Main thread only; an identity (not copyable).
class PreviewBuildScheduler
{
public:
    // Any stable identity of the owner; the scheduler never dereferences it.
    using OwnerId = const void *;
    using Work = std::function<void()>;
    // Asked before a build runs; false keeps it queued and moves on.
    using ShouldExecute = std::function<bool()>;

    static constexpr double fastDrainInterval = 1.0 / 18.0;
    static constexpr double slowDrainInterval = 0.125;
    static constexpr double slowBuildDuration = 1.0 / 35.0;
    static constexpr double scrollMovementPause = 0.32;
    static constexpr double liveScrollEndPause = 0.22;
    static constexpr int idleCyclesBeforeSlowing = 24;

    // The process's scheduler, created on first use.
    static PreviewBuildScheduler &shared();
    // The scheduler's clock: kit::Clock::current().uptime().
    static double now();

    // `isTrackingEvents` answers whether a tick must do nothing; empty: kit::isTrackingEvents().
    explicit PreviewBuildScheduler(std::function<bool()> isTrackingEvents = {});
    ~PreviewBuildScheduler();
    PreviewBuildScheduler(const PreviewBuildScheduler &) = delete;
    PreviewBuildScheduler &operator=(const PreviewBuildScheduler &) = delete;

    // Queues `work` for `owner` at the end of the queue, dropping the build the owner had queued. Starts
    // the timer (0.125 s during a pause, else 1/18 s).
    void enqueue(OwnerId owner, ShouldExecute shouldExecute, Work work);
    // Drops the owner's build; the timer stops when the queue is left empty.
    void cancel(OwnerId owner);
    // A scroll movement at `now`: no build runs before now + 0.32 s.
    void noteScrollActivity(double now);
    // (Re)creates the drain timer with `interval` seconds, unless it already runs at that period.
    void setDrainInterval(double interval);
    // Stops the timer and resets the scan and idle count; the queue stays.
    void stopDrainTimer();
    // One tick; run by the drain timer.
    void drain();
    // Drops every waiting build without running it (the main window's closing).
    void removeAllQueued();

    // Live scrolls in progress (kept by the scroll observers); no build runs while above 0.
    int liveScrollSessionCount() const { return m_liveScrollSessionCount; }
    void setLiveScrollSessionCount(int count) { m_liveScrollSessionCount = count; }
    // No build runs before this time (now()'s seconds).
    double pauseBuildsUntil() const { return m_pauseBuildsUntil; }
    void setPauseBuildsUntil(double time) { m_pauseBuildsUntil = time; }

    // What the queue holds, front first, and the timer's state.
    QList<OwnerId> queuedOwners() const;
    bool isDrainTimerRunning() const { return m_drainTimer != nullptr; }
    double drainTimerInterval() const { return m_drainTimerInterval; }
    int nextScanIndex() const { return m_nextScanIndex; }
    int idleCycles() const { return m_idleCycles; }

private:
    struct QueueItem
    {
        OwnerId id;
        ShouldExecute shouldExecute;
        Work work;
    };

    void dropDrainTimer();
    void countIdleTick();
    bool isPaused(double now) const;

    QList<QueueItem> m_queue;
    std::unique_ptr<kit::Timer> m_drainTimer;
    double m_drainTimerInterval = fastDrainInterval;
    int m_nextScanIndex = 0;
    int m_idleCycles = 0;
    double m_pauseBuildsUntil = 0;
    int m_liveScrollSessionCount = 0;
    std::function<bool()> m_isTrackingEvents;
    // The drain timer's block holds this weakly.
    std::shared_ptr<PreviewBuildScheduler *> m_self;
};

#pragma once

#include <QDateTime>

#include <functional>

namespace kit {

// The time source and main-thread scheduler that every delay, timer, debounce and animation runs on.
// The app uses the real clock (the Qt event loop); tests install a TestClock and move time by hand, so
// nothing in a test ever sleeps.
class Clock
{
public:
    using Token = quint64;

    virtual ~Clock() = default;

    // Wall-clock time: what a clock face shows.
    virtual QDateTime now() const = 0;

    // Monotonic seconds from an arbitrary origin; delays and animations are measured in it.
    virtual double uptime() const = 0;

    // Runs `work` on the main thread once `delaySeconds` of uptime have passed. A delay of 0 (or less)
    // runs it on a later turn of the main loop, after work already queued for that time (FIFO).
    // Thread-safe. Returns a token for cancel(). An empty `work` is refused here (logged), not left to fail
    // when it falls due: the answer is then 0, which no scheduled work has.
    Token schedule(double delaySeconds, std::function<void()> work);

    // Cancels scheduled work that has not started; no effect on work that ran, runs or is unknown.
    virtual void cancel(Token token) = 0;

    // The clock in force: the real one unless a test installed another.
    static Clock &current();
    // Installs `clock` (not owned; nullptr restores the real clock). Main thread only.
    static void setCurrent(Clock *clock);

protected:
    // schedule() for work that is not empty; never answers 0.
    virtual Token scheduleWork(double delaySeconds, std::function<void()> work) = 0;
};

} // namespace kit

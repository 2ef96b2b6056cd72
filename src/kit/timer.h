#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace kit {

// A one-shot or repeating timer on Clock::current(); the callback runs on the main thread.
//
// A repeating timer keeps an absolute schedule: fire n is due at first + n × interval. A fire that runs
// late does not push the later ones, so a tick aligned to whole seconds stays aligned. When the main
// thread was held up past several due times, the timer fires once and continues at the next due time
// still ahead (no burst of missed fires).
//
// Owned by its creator; destroying it invalidates it. A one-shot timer becomes invalid after its fire. The
// timer belongs to the clock that was current when it was created. Main thread only.
class Timer
{
public:
    using Callback = std::function<void()>;

    // First fire at the wall-clock date `firstFireDate` (now when it has passed), then, when `repeats`,
    // every `interval` seconds. `tolerance` (seconds) is a hint of how late a fire may come; it is kept
    // and reported, not enforced. An interval of 0 or less is taken as 0.1 ms, as the platform does.
    static std::unique_ptr<Timer> scheduledTimer(
        const QDateTime &firstFireDate, double interval, bool repeats, double tolerance, Callback callback);
    // As above with the first fire `delay` seconds from now.
    static std::unique_ptr<Timer> scheduledTimer(
        double delay, double interval, bool repeats, double tolerance, Callback callback);

    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    // Stops the timer for good; the callback is not called again. Safe inside the callback.
    void invalidate();
    bool isValid() const;

    // The wall-clock date of the next fire; invalid once the timer is.
    QDateTime fireDate() const;
    double interval() const;
    double tolerance() const;
    void setTolerance(double seconds);

private:
    struct State;

    explicit Timer(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};

} // namespace kit

/*
 * Runs a callback once or at a steady rate on top of Clock::schedule. Both factories end in the
 * delay-based one, which tidies its input, fills a shared state and arms it; each fire runs the
 * callback and, when repeating, arms the next. Scheduling counts in clock uptime, while the
 * wall-clock date is kept only for reporting. The `valid` flag ends the cycle and is checked both
 * before and after the callback.
 */
#include "kit/timer.h"

#include "kit/clock.h"
#include "kit/log.h"

#include <cmath>

namespace kit {

namespace {

// The platform's smallest repeat interval: 0.1 ms.
constexpr double kMinimumInterval = 0.0001;

} // namespace

// Shared with the scheduled work, which holds it weakly: a destroyed timer's pending fire does nothing.
struct Timer::State
{
    Clock *clock = nullptr;
    // Zero while no fire is pending.
    Clock::Token token = 0;
    bool valid = true;
    bool repeats = false;
    double interval = 0.0;
    double tolerance = 0.0;
    double firstFireUptime = 0.0;
    QDateTime firstFireDate;
    qint64 fireIndex = 0;
    Callback callback;

    // Multiplied out from the first fire, so rounding does not add up: first 10.0, interval 0.5,
    // index 3 gives 11.5.
    double dueUptime() const { return firstFireUptime + static_cast<double>(fireIndex) * interval; }

    static void arm(const std::shared_ptr<State> &state)
    {
        const double delay = state->dueUptime() - state->clock->uptime();
        state->token = state->clock->schedule(delay, [weak = std::weak_ptr<State>(state)] {
            // The strong reference lasts through fire(), so a callback may destroy its own Timer
            // without freeing the state it runs from.
            if (const std::shared_ptr<State> alive = weak.lock())
                fire(alive);
        });
    }

    static void fire(const std::shared_ptr<State> &state)
    {
        if (!state->valid)
            return;
        // This token is spent; clearing it first keeps invalidate() inside the callback from
        // cancelling it.
        state->token = 0;
        state->callback();
        // The callback may have invalidated the timer, which must then not be armed again.
        if (!state->valid)
            return;
        if (!state->repeats) {
            state->valid = false;
            return;
        }
        // The next multiple of the interval still ahead, counted after the callback has run.
        const double elapsed = state->clock->uptime() - state->firstFireUptime;
        // With first fire at 10, interval 1 and uptime 13.4, elapsed is 3.4 and the next index 4,
        // due at 14.
        const auto ahead = static_cast<qint64>(std::floor(elapsed / state->interval)) + 1;
        // Moves at least one step on, so a fire that came slightly early is not repeated for the
        // same due time.
        state->fireIndex = std::max(state->fireIndex + 1, ahead);
        arm(state);
    }
};

std::unique_ptr<Timer> Timer::scheduledTimer(
    const QDateTime &firstFireDate, double interval, bool repeats, double tolerance, Callback callback)
{
    const QDateTime now = Clock::current().now();
    QDateTime first = firstFireDate;
    if (!first.isValid()) {
        qCWarning(Log::category("Timer")) << "invalid first fire date; firing now";
        first = now;
    }
    // A past date gives a negative delay, which keeps the schedule aligned to that date: 2.5 s ago
    // with interval 1 leads to index 3 next, 0.5 s from now.
    return scheduledTimer(now.msecsTo(first) / 1000.0, interval, repeats, tolerance, std::move(callback));
}

std::unique_ptr<Timer> Timer::scheduledTimer(
    double delay, double interval, bool repeats, double tolerance, Callback callback)
{
    if (!std::isfinite(delay)) {
        qCWarning(Log::category("Timer")) << "non-finite delay" << delay << "; firing now";
        delay = 0.0;
    }
    // Phrased as a negation so that NaN is caught too. fire() divides by this interval.
    if (repeats && !(interval > 0.0 && std::isfinite(interval))) {
        qCWarning(Log::category("Timer")) << "repeat interval" << interval << "taken as" << kMinimumInterval;
        interval = kMinimumInterval;
    }
    auto state = std::make_shared<State>();
    state->clock = &Clock::current();
    state->repeats = repeats;
    state->interval = interval;
    state->tolerance = std::isfinite(tolerance) ? std::max(0.0, tolerance) : 0.0;
    state->firstFireUptime = state->clock->uptime() + delay;
    state->firstFireDate = state->clock->now().addMSecs(std::llround(delay * 1000.0));
    state->callback = std::move(callback);
    State::arm(state);
    return std::unique_ptr<Timer>(new Timer(std::move(state)));
}

Timer::Timer(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

Timer::~Timer()
{
    invalidate();
}

void Timer::invalidate()
{
    if (!m_state->valid)
        return;
    m_state->valid = false;
    // A clock that is no longer current may be gone (a finished test); its pending fire is a no-op anyway.
    if (m_state->token != 0 && m_state->clock == &Clock::current())
        m_state->clock->cancel(m_state->token);
    m_state->token = 0;
}

bool Timer::isValid() const
{
    return m_state->valid;
}

QDateTime Timer::fireDate() const
{
    // During the callback the index has not moved on yet, so this still gives the date of the fire
    // in progress.
    if (!m_state->valid)
        return {};
    return m_state->firstFireDate.addMSecs(
        std::llround(static_cast<double>(m_state->fireIndex) * m_state->interval * 1000.0));
}

double Timer::interval() const
{
    return m_state->interval;
}

double Timer::tolerance() const
{
    return m_state->tolerance;
}

void Timer::setTolerance(double seconds)
{
    m_state->tolerance = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

} // namespace kit

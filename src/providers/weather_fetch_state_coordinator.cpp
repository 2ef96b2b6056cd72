/*
 * Works out when the next weather fetch is due, from the arguments alone: the caller passes in the
 * current time and keeps the results. failureState() and missingCoordinateState() return a
 * backdated last attempt; given back to refreshDecision() and timerPlan(), it yields the shorter
 * wait through the same fixed interval.
 */
#include "providers/weather_fetch_state_coordinator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace WeatherFetchStateCoordinator {

namespace {

QDateTime addSeconds(const QDateTime &date, double seconds)
{
    return date.addMSecs(qint64(std::llround(seconds * 1000.0)));
}

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

} // namespace

double backoff(int consecutiveFailures)
{
    // Counts below 1 are treated as the first failure. The waits run 60, 120, 240, 480 and 960 s;
    // the sixth would be 1920 s and is capped at 1800.
    const int exponent = std::clamp(consecutiveFailures - 1, 0, 30);
    return std::min(std::ldexp(backoffBase, exponent), refreshInterval);
}

FailureState failureState(int previousFailures, const QDateTime &now)
{
    FailureState state;
    // With one earlier failure the count becomes 2 and the backoff 120 s, so the attempt is dated
    // 1680 s before now.
    state.consecutiveFailures = previousFailures < 0 ? 1 : previousFailures + 1;
    state.backoff = backoff(state.consecutiveFailures);
    // Dated so that the next observation falls due `backoff` from now.
    state.lastFetchAt = addSeconds(now, -(refreshInterval - state.backoff));
    return state;
}

MissingCoordinateState missingCoordinateState(const QDateTime &now)
{
    return { 0, addSeconds(now, -(refreshInterval - noCoordinateRetryInterval)) };
}

RefreshDecision refreshDecision(const RefreshSnapshot &snapshot)
{
    // Tested before `force`, so that two fetches never overlap.
    if (snapshot.isFetching)
        return RefreshDecision::busy;
    if (snapshot.force || !snapshot.hasPerformedInitialFetchAttempt)
        return RefreshDecision::fetch;
    return secondsBetween(snapshot.lastFetchAt, snapshot.now) >= refreshInterval ? RefreshDecision::fetch
                                                                                 : RefreshDecision::wait;
}

QDateTime dueDate(const QDateTime &lastFetchAt)
{
    return addSeconds(lastFetchAt, refreshInterval);
}

TimerPlan timerPlan(
    const QDateTime &lastFetchAt, const QDateTime &now, const std::optional<QDateTime> &scheduledRefreshDate)
{
    TimerPlan plan;
    plan.due = dueDate(lastFetchAt);
    // On this path delay and tolerance stay 0 and carry no meaning.
    if (scheduledRefreshDate && std::abs(secondsBetween(*scheduledRefreshDate, plan.due)) < 1.0) {
        plan.keepsExistingTimer = true;
        return plan;
    }
    // An overdue date gives 1 s, not a negative delay. A delay of 300 s gets 30 s of tolerance,
    // one of 1800 s gets 60.
    plan.delay = std::max(secondsBetween(now, plan.due), 1.0);
    plan.tolerance = std::clamp(plan.delay * 0.1, 0.1, 60.0);
    return plan;
}

} // namespace WeatherFetchStateCoordinator

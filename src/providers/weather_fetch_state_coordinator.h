#pragma once

#include <QDateTime>

#include <optional>

// Pure decisions about when the weather is fetched. The due date of the next observation is always the
// last attempt plus refreshInterval: a success, a failure and a missing coordinate express their different
// waiting times by the last attempt they record.
namespace WeatherFetchStateCoordinator {

inline constexpr double refreshInterval = 1800.0; // seconds between observations
inline constexpr double noCoordinateRetryInterval = 300.0; // seconds after an attempt without a coordinate
inline constexpr double backoffBase = 60.0; // seconds after the first failure, doubling per failure

// The outcome of a failed fetch.
struct FailureState
{
    int consecutiveFailures = 0;
    double backoff = 0; // seconds until the next attempt
    QDateTime lastFetchAt;

    friend bool operator==(const FailureState &, const FailureState &) = default;
};

// The outcome of an attempt without a coordinate: failures reset, the next attempt in 5 minutes.
struct MissingCoordinateState
{
    int consecutiveFailures = 0;
    QDateTime lastFetchAt;

    friend bool operator==(const MissingCoordinateState &, const MissingCoordinateState &) = default;
};

// What a refresh call does.
enum class RefreshDecision {
    busy, // a fetch runs: nothing, also when forced
    fetch, // start an observation
    wait, // not due: keep or re-arm the refresh timer
};

struct RefreshSnapshot
{
    bool force = false;
    bool isFetching = false;
    bool hasPerformedInitialFetchAttempt = false; // the first call of a process fetches whatever the age
    QDateTime lastFetchAt;
    QDateTime now;
};

// The refresh timer for a last attempt: kept while an existing one is set within 1 s of the due date;
// otherwise a new one after `delay` (at least 1 s) with 10 % of it as tolerance, clamped to 0.1…60 s.
struct TimerPlan
{
    bool keepsExistingTimer = false;
    QDateTime due;
    double delay = 0; // seconds
    double tolerance = 0; // seconds

    friend bool operator==(const TimerPlan &, const TimerPlan &) = default;
};

// min(2^(n − 1) × 60 s, refreshInterval) for the n-th consecutive failure (n ≥ 1).
double backoff(int consecutiveFailures);
FailureState failureState(int previousFailures, const QDateTime &now);
MissingCoordinateState missingCoordinateState(const QDateTime &now);

RefreshDecision refreshDecision(const RefreshSnapshot &snapshot);

QDateTime dueDate(const QDateTime &lastFetchAt);
// `scheduledRefreshDate` is the due date of the existing timer, none without one.
TimerPlan timerPlan(
    const QDateTime &lastFetchAt, const QDateTime &now, const std::optional<QDateTime> &scheduledRefreshDate);

} // namespace WeatherFetchStateCoordinator

/*
 * Reads the stored weather cache and decides what to do with it, without writing to the defaults.
 * snapshot() records which keys exist, startPlan() decides from that record alone, and carrying
 * out the plan is left to the caller. bootstrapState() reads only the current keys, so it sees
 * legacy values only once the plan's copies are made. shouldPurge() then judges the loaded values
 * by age.
 */
#include "providers/weather_cache_lifecycle_coordinator.h"

#include "kit/defaults.h"

#include <cmath>
#include <limits>

namespace WeatherCacheLifecycleCoordinator {

namespace {

std::optional<int> storedInteger(const kit::Defaults &defaults, QLatin1String key)
{
    const std::optional<qint64> value = defaults.optionalInteger(key);
    // Checked before narrowing: a stored 3000000000 reads as absent instead of turning into
    // another number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QDateTime dateFromStoredSeconds(double seconds)
{
    // Beyond a few thousand years a date means nothing; such a value is as good as none.
    constexpr double limit = 1.0e11;
    // The negated comparison also catches NaN, for which any comparison is false.
    if (!(seconds > 0) || seconds > limit)
        return distantPast();
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

StartPlan startPlan(const Snapshot &snapshot)
{
    // Legacy keys do not count here. With version 0 and only a legacy temperature, the plan copies
    // it, removes nothing and writes version 4, so the copy survives. With a current temperature
    // and version 3, both values are cleared, even a last attempt just copied.
    const bool cacheWasEmpty = !snapshot.hasTemperature && !snapshot.hasLastFetchAt;
    StartPlan plan;
    plan.copyLegacyTemperature = !snapshot.hasTemperature && snapshot.hasLegacyTemperature;
    plan.copyLegacyLastFetchAt = !snapshot.hasLastFetchAt && snapshot.hasLegacyLastFetchAt;
    if (snapshot.cacheVersion < currentCacheVersion) {
        plan.removeTemperatureAndLastFetchAt = !cacheWasEmpty;
        plan.writeCacheVersion = true;
    }
    return plan;
}

Snapshot snapshot(const kit::Defaults &defaults)
{
    Snapshot snapshot;
    snapshot.hasTemperature = defaults.hasObject(temperatureKey);
    snapshot.hasLastFetchAt = defaults.hasObject(lastFetchAtKey);
    snapshot.hasLegacyTemperature = defaults.hasObject(legacyTemperatureKey);
    snapshot.hasLegacyLastFetchAt = defaults.hasObject(legacyLastFetchAtKey);
    snapshot.cacheVersion = defaults.integer(cacheVersionKey);
    return snapshot;
}

BootstrapState bootstrapState(const kit::Defaults &defaults)
{
    BootstrapState state;
    state.temperatureCelsius = storedInteger(defaults, temperatureKey);
    state.windSpeedKmh = storedInteger(defaults, windSpeedKey);
    state.conditionCode = storedInteger(defaults, conditionCodeKey);
    state.isDay = defaults.optionalBool(isDayKey).value_or(true);
    state.sunrise = defaults.date(sunriseKey);
    state.sunset = defaults.date(sunsetKey);
    state.lastFetchAt = dateFromStoredSeconds(defaults.optionalDouble(lastFetchAtKey).value_or(0));
    const double lastSuccess = defaults.optionalDouble(lastSuccessfulFetchAtKey).value_or(0);
    // A success date beyond the limit is still above 0, so it becomes the distant past and does
    // not fall back to the last attempt.
    state.lastSuccessfulFetchAt = lastSuccess > 0 ? dateFromStoredSeconds(lastSuccess) : state.lastFetchAt;
    return state;
}

bool shouldPurge(
    std::optional<int> temperatureCelsius, const QDateTime &lastSuccessfulFetchAt, const QDateTime &now)
{
    // Exactly 3600 s already purges; a success dated after `now` gives a negative age and keeps
    // the values.
    return temperatureCelsius && lastSuccessfulFetchAt.msecsTo(now) >= qint64(stalenessLimit * 1000.0);
}

} // namespace WeatherCacheLifecycleCoordinator

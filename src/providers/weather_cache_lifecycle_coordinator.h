#pragma once

#include <QDateTime>
#include <QLatin1String>

#include <optional>

namespace kit {
class Defaults;
}

// Pure decisions about the weather cache kept in the user defaults: what start copies, clears and loads,
// and when cached values have grown too old to show.
namespace WeatherCacheLifecycleCoordinator {

// The cache keys. Dates of attempts are floating seconds since 1970; sunrise and sunset are dates.
inline constexpr QLatin1String temperatureKey { "Tovira.weather.temperatureCelsius" };
inline constexpr QLatin1String windSpeedKey { "Tovira.weather.windSpeedKmh" };
inline constexpr QLatin1String conditionCodeKey { "Tovira.weather.conditionCode" };
inline constexpr QLatin1String isDayKey { "Tovira.weather.isDay" };
inline constexpr QLatin1String sunriseKey { "Tovira.weather.sunrise" };
inline constexpr QLatin1String sunsetKey { "Tovira.weather.sunset" };
inline constexpr QLatin1String lastFetchAtKey { "Tovira.weather.lastFetchAt" };
inline constexpr QLatin1String lastSuccessfulFetchAtKey { "Tovira.weather.lastSuccessfulFetchAt" };
inline constexpr QLatin1String cacheVersionKey { "Tovira.weather.cacheVersion" };
// An earlier name's keys: copied once when the new key is absent, never written or removed.
inline constexpr QLatin1String legacyTemperatureKey { "Brivel.weather.temperatureCelsius" };
inline constexpr QLatin1String legacyLastFetchAtKey { "Brivel.weather.lastFetchAt" };

inline constexpr int currentCacheVersion = 4;
// Seconds after the last success from which cached values are dropped.
inline constexpr double stalenessLimit = 3600.0;

// What the defaults hold at start, before anything is changed.
struct Snapshot
{
    bool hasTemperature = false;
    bool hasLastFetchAt = false;
    bool hasLegacyTemperature = false;
    bool hasLegacyLastFetchAt = false;
    qint64 cacheVersion = 0; // 0 when absent
};

// What start does to the defaults, in this order.
struct StartPlan
{
    bool copyLegacyTemperature = false;
    bool copyLegacyLastFetchAt = false;
    // An older cache version with data: only the temperature and the last attempt are cleared.
    bool removeTemperatureAndLastFetchAt = false;
    bool writeCacheVersion = false;

    friend bool operator==(const StartPlan &, const StartPlan &) = default;
};

// The state loaded at start.
struct BootstrapState
{
    std::optional<int> temperatureCelsius;
    std::optional<int> windSpeedKmh;
    std::optional<int> conditionCode;
    bool isDay = true;
    std::optional<QDateTime> sunrise;
    std::optional<QDateTime> sunset;
    QDateTime lastFetchAt;
    QDateTime lastSuccessfulFetchAt;

    friend bool operator==(const BootstrapState &, const BootstrapState &) = default;
};

// The platform's distant past: the date of "never".
QDateTime distantPast();
// The date of a stored number of seconds since 1970; the distant past for 0 or less (or a non-number).
QDateTime dateFromStoredSeconds(double seconds);

// Whether the cache counts as empty (decided before the legacy copy) and what start does about it.
StartPlan startPlan(const Snapshot &snapshot);
// Reads the snapshot from `defaults`.
Snapshot snapshot(const kit::Defaults &defaults);
// Reads the bootstrap state from `defaults`: values of the wrong type read as absent (daylight as true);
// without a last success, the last attempt stands in for it.
BootstrapState bootstrapState(const kit::Defaults &defaults);

// Cached values are purged once a temperature is cached and `now` lies stalenessLimit or more after the
// last success.
bool shouldPurge(
    std::optional<int> temperatureCelsius, const QDateTime &lastSuccessfulFetchAt, const QDateTime &now);

} // namespace WeatherCacheLifecycleCoordinator

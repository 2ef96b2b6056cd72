#pragma once

#include "kit/notification_center.h"
#include "kit/observable.h"
#include "providers/weather_fetcher.h"
#include "providers/weather_response_coordinator.h"
#include "settings/settings_value_types.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LocationProvider;

namespace kit {
class Defaults;
class Timer;
}

// The one source of current weather: the last good observation (temperature, wind speed, WMO condition
// code, daylight, today's sunrise and sunset), kept in memory and in the user defaults ("Tovira.weather."
// keys, cache version 4), refreshed every 30 minutes for the coordinate of the location provider.
//
// Readers take the published values and texts whenever they draw, and may call refreshIfNeeded() from their
// updates; the provider's own one-shot timer calls it when the next observation falls due. A failed fetch
// backs off (60 s doubling up to 30 minutes), an attempt without a coordinate waits 5 minutes, and values
// older than an hour after the last success are dropped, after which the texts show placeholders. Nothing
// is shown to the user on failure; each failure is logged once in "tovira.Weather". A grant of location
// access fetches at once, unless the service failed last time: then it fetches when the back-off ends. A
// wake from sleep resets the failures and fetches 3 s later. An answer too large to be a forecast is not
// asked for again without the daily forecast.
//
// The published values register with observation tracking and notify on every change. Main thread only;
// an identity with one owner.
class WeatherProvider final
{
public:
    struct Environment
    {
        // Where the cache lives (not owned); nullptr: the standard defaults.
        kit::Defaults *defaults = nullptr;
        // The location provider, asked at each fetch; empty: LocationProvider::shared().
        std::function<LocationProvider &()> locationProvider;
        // The forecast service; nullptr: WeatherHttpFetcher over the same defaults.
        std::unique_ptr<WeatherFetcher> fetcher;
    };

    // Seconds from a wake from sleep to the fetch it causes.
    static constexpr double wakeRefreshDelay = 3.0;

    // The process-wide provider over the standard defaults, the shared location provider and the HTTP
    // forecast service, created on first use and never released.
    static WeatherProvider &shared();

    // Loads the cache (copying the legacy keys, clearing an older cache version's temperature and last
    // attempt), drops stale values, starts observing location grants and wakes, and schedules the refresh
    // timer. Nothing is fetched before the first refresh.
    explicit WeatherProvider(Environment environment);
    ~WeatherProvider();
    WeatherProvider(const WeatherProvider &) = delete;
    WeatherProvider &operator=(const WeatherProvider &) = delete;

    // Published values; absent without data.
    std::optional<int> temperatureCelsius() const { return m_temperatureCelsius.get(); }
    std::optional<int> windSpeedKmh() const { return m_windSpeedKmh.get(); }
    std::optional<int> conditionCode() const { return m_conditionCode.get(); } // WMO code
    bool isDay() const { return m_isDay.get(); } // true without data
    std::optional<QDateTime> sunrise() const { return m_sunrise.get(); }
    std::optional<QDateTime> sunset() const { return m_sunset.get(); }

    // The texts of the published values in the user's units (their reads are tracked) and the clock
    // language's hour format: "21°C" or "70°F", else "--°C" or "--°F"; "12 km/h" or "7 mph", else
    // "-- km/h" or "-- mph"; "06:12" or "6:12", else "--:--".
    QString temperatureText() const;
    QString windText() const;
    QString sunriseText() const;
    QString sunsetText() const;
    // The texts without data.
    static QString temperaturePlaceholder(TemperatureUnit unit);
    static QString windPlaceholder(SpeedUnit unit);
    static QString timePlaceholder();

    // Starts an observation when one is due, or always when `force`; the first call of a process fetches
    // whatever the age of the cache. True when a fetch was started or queued behind a location request,
    // false when nothing was started (a fetch runs, forced or not; or nothing is due, in which case the
    // refresh timer is kept or re-armed). Drops stale values first.
    bool refreshIfNeeded(bool force);

    // Stores one observation as a successful fetch does: failures reset, the values published and written
    // (an absent wind speed, condition code, sunrise or sunset removes its key; absent daylight is true),
    // the next observation due in 30 minutes.
    void storeResult(int temperatureCelsius, const WeatherResponseCoordinator::WeatherDetails &details);

    // The fetch state, for diagnostics and tests.
    bool isFetching() const { return m_isFetching; }
    QDateTime lastFetchAt() const { return m_lastFetchAt; }
    QDateTime lastSuccessfulFetchAt() const { return m_lastSuccessfulFetchAt; }
    int consecutiveFailures() const { return m_consecutiveFailures; }
    // The refresh timer and the due date it was set for; none between a fire and the next scheduling.
    const kit::Timer *refreshTimer() const { return m_refreshTimer.get(); }
    std::optional<QDateTime> scheduledRefreshDate() const { return m_scheduledRefreshDate; }

    // Logs a recorded failure at warning level: "Weather transport failed (3 consecutive), backing off
    // 240s", "Weather HTTP status 401 (…)…", "Weather parse failed (…)…".
    static void logFailure(WeatherFailureKind kind, int count, double backoff);

private:
    struct FetchOutcome
    {
        int temperatureCelsius = 0;
        WeatherResponseCoordinator::WeatherDetails details;
        std::optional<WeatherFetchError> error;
    };

    QDateTime now() const;
    void startFetchTask(const std::optional<GeoCoordinate> &coordinate);
    void performFetch(const std::optional<GeoCoordinate> &coordinate);
    // Asks the service with the daily forecast and, when that fails, again without it.
    void fetchWeather(const GeoCoordinate &coordinate, std::function<void(const FetchOutcome &)> done);
    void finishFetch();
    void recordFailure(WeatherFailureKind kind);
    void recordMissingCoordinate();
    void purgeStaleData(const QDateTime &now, bool logs);
    void scheduleRefreshTimer(const QDateTime &now);
    void cancelRefreshTimer();
    void storeLastFetchAt();

    kit::Defaults &m_defaults;
    std::function<LocationProvider &()> m_locationProvider;
    std::unique_ptr<WeatherFetcher> m_fetcher;

    kit::Observable<std::optional<int>> m_temperatureCelsius;
    kit::Observable<std::optional<int>> m_windSpeedKmh;
    kit::Observable<std::optional<int>> m_conditionCode;
    kit::Observable<bool> m_isDay { true };
    kit::Observable<std::optional<QDateTime>> m_sunrise;
    kit::Observable<std::optional<QDateTime>> m_sunset;

    bool m_isFetching = false;
    QDateTime m_lastFetchAt;
    int m_consecutiveFailures = 0;
    QDateTime m_lastSuccessfulFetchAt;
    bool m_hasPerformedInitialFetchAttempt = false;
    std::unique_ptr<kit::Timer> m_refreshTimer;
    std::optional<QDateTime> m_scheduledRefreshDate;
    kit::NotificationCenter::Token m_authObserver;
    kit::NotificationCenter::Token m_wakeObserver;
    // Expires with the provider: tasks, the timer's task and the observers check it first.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

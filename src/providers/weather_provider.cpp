/*
 * Drives the weather from cache to fetch to published values and back to the cache. The
 * constructor migrates and loads the defaults, then arms a one-shot timer; that timer, readers,
 * location grants and wakes all go through refreshIfNeeded, which lets one fetch run at a time. A
 * fetch finds a coordinate, asks the service, records a result, a failure or a missing coordinate,
 * and ends in finishFetch, which arms the timer again. Timing hangs on m_lastFetchAt, so the
 * outcome must be recorded before finishFetch runs. Callbacks that can run late hold a weak
 * reference to m_lifetime and check it before touching the provider.
 */
#include "providers/weather_provider.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/timer.h"
#include "kit/workspace_notifications.h"
#include "providers/location_provider.h"
#include "providers/weather_cache_lifecycle_coordinator.h"
#include "providers/weather_fetch_state_coordinator.h"
#include "providers/weather_http_fetcher.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

using namespace Qt::StringLiterals;
namespace Cache = WeatherCacheLifecycleCoordinator;
namespace FetchState = WeatherFetchStateCoordinator;
using WeatherResponseCoordinator::WeatherDetails;

namespace {

// Passed to the qCInfo and qCWarning macros by name; they call it to get the category.
const QLoggingCategory &weatherLog()
{
    return kit::Log::category("Weather");
}

// Keeps the milliseconds as a fraction: 1500 ms becomes 1.5.
double secondsSince1970(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

// Publishes only a change, so a refresh that brings the same values wakes no reader.
template <typename T> void publish(kit::Observable<T> &observable, const T &value)
{
    if (observable.get() != value)
        observable.set(value);
}

// An absent value removes the key, so a value from an earlier observation cannot come back at the
// next start.
void storeOptional(kit::Defaults &defaults, QLatin1String key, const std::optional<int> &value)
{
    if (value)
        defaults.set(key, qint64(*value));
    else
        defaults.remove(key);
}

void storeOptional(kit::Defaults &defaults, QLatin1String key, const std::optional<QDateTime> &value)
{
    if (value)
        defaults.set(key, *value);
    else
        defaults.remove(key);
}

} // namespace

WeatherProvider &WeatherProvider::shared()
{
    // The language runs this initialisation once. The object is never deleted, so its destructor
    // does not run during static destruction at exit.
    static WeatherProvider *instance = new WeatherProvider(Environment {});
    return *instance;
}

// The given defaults are held by reference, here and in the default fetcher, so they must outlive
// the provider.
WeatherProvider::WeatherProvider(Environment environment)
    : m_defaults(environment.defaults ? *environment.defaults : kit::Defaults::standard())
    , m_locationProvider(std::move(environment.locationProvider))
    , m_fetcher(std::move(environment.fetcher))
{
    if (!m_locationProvider)
        m_locationProvider = []() -> LocationProvider & { return LocationProvider::shared(); };
    if (!m_fetcher)
        m_fetcher = std::make_unique<WeatherHttpFetcher>(m_defaults);

    // The plan comes from one snapshot taken before any write. The steps then run in order: legacy
    // values are copied first, so a removal in the same plan also clears what was just copied. The
    // bootstrap state is read only after this, and so sees the migrated entries.
    const Cache::StartPlan plan = Cache::startPlan(Cache::snapshot(m_defaults));
    if (plan.copyLegacyTemperature)
        m_defaults.set(Cache::temperatureKey, m_defaults.integer(Cache::legacyTemperatureKey));
    if (plan.copyLegacyLastFetchAt)
        m_defaults.set(Cache::lastFetchAtKey, m_defaults.doubleValue(Cache::legacyLastFetchAtKey));
    if (plan.removeTemperatureAndLastFetchAt) {
        m_defaults.remove(Cache::temperatureKey);
        m_defaults.remove(Cache::lastFetchAtKey);
    }
    if (plan.writeCacheVersion)
        m_defaults.set(Cache::cacheVersionKey, Cache::currentCacheVersion);

    const Cache::BootstrapState state = Cache::bootstrapState(m_defaults);
    m_temperatureCelsius.set(state.temperatureCelsius);
    m_windSpeedKmh.set(state.windSpeedKmh);
    m_conditionCode.set(state.conditionCode);
    m_isDay.set(state.isDay);
    m_sunrise.set(state.sunrise);
    m_sunset.set(state.sunset);
    m_lastFetchAt = state.lastFetchAt;
    m_lastSuccessfulFetchAt = state.lastSuccessfulFetchAt;
    // Must follow the loading above, as the check uses the temperature and the last success held
    // in the members.
    purgeStaleData(now(), false);

    const std::weak_ptr<int> alive = m_lifetime;
    m_authObserver = kit::NotificationCenter::defaultCenter().addObserver(
        LocationProvider::didAuthorizeNotification, nullptr, [this, alive](const kit::Notification &) {
            // A count of zero forces the fetch, which skips the wait left by an attempt without a
            // coordinate. Otherwise the unforced call fetches only if one is due, and if not
            // leaves a timer armed for the end of the back-off.
            kit::MainQueue::async([this, alive] {
                // A grant after failures of the service itself waits out their back-off: a location that
                // comes and goes must not hammer a failing service.
                if (!alive.expired())
                    refreshIfNeeded(m_consecutiveFailures == 0);
            });
        });
    m_wakeObserver = kit::NotificationCenter::workspace().addObserver(
        kit::WorkspaceNotifications::didWake, nullptr, [this, alive](const kit::Notification &) {
            kit::MainQueue::async([this, alive] {
                if (alive.expired())
                    return;
                // The network may need a moment after a wake; earlier failures say nothing about it.
                m_consecutiveFailures = 0;
                // The lifetime is checked a second time because the provider can be destroyed
                // during the delay. If a fetch is already running by then, the forced call starts
                // nothing and that fetch arms the next timer when it ends.
                kit::MainQueue::asyncAfter(wakeRefreshDelay, [this, alive] {
                    if (!alive.expired())
                        refreshIfNeeded(true);
                });
            });
        });

    scheduleRefreshTimer(now());
}

WeatherProvider::~WeatherProvider() = default;

// Date comparisons and stored times all use this clock, so replacing kit::Clock moves them
// together.
QDateTime WeatherProvider::now() const
{
    return kit::Clock::current().now();
}

QString WeatherProvider::temperaturePlaceholder(TemperatureUnit unit)
{
    return unit == TemperatureUnit::fahrenheit ? u"--°F"_s : u"--°C"_s;
}

QString WeatherProvider::windPlaceholder(SpeedUnit unit)
{
    return unit == SpeedUnit::mph ? u"-- mph"_s : u"-- km/h"_s;
}

QString WeatherProvider::timePlaceholder()
{
    return u"--:--"_s;
}

QString WeatherProvider::temperatureText() const
{
    const std::optional<int> celsius = temperatureCelsius();
    // Read before the branch because the placeholder depends on the unit too: a reader showing
    // "--°C" must also be told when the unit changes.
    const TemperatureUnit unit = UserSettings::shared().temperatureUnit();
    return celsius ? format(unit, *celsius) : temperaturePlaceholder(unit);
}

QString WeatherProvider::windText() const
{
    const std::optional<int> speed = windSpeedKmh();
    const SpeedUnit unit = UserSettings::shared().speedUnit();
    return speed ? format(unit, *speed) : windPlaceholder(unit);
}

QString WeatherProvider::sunriseText() const
{
    const std::optional<QDateTime> date = sunrise();
    return date ? clockTimeFormatter().string(*date) : timePlaceholder();
}

QString WeatherProvider::sunsetText() const
{
    const std::optional<QDateTime> date = sunset();
    return date ? clockTimeFormatter().string(*date) : timePlaceholder();
}

bool WeatherProvider::refreshIfNeeded(bool force)
{
    const QDateTime now = this->now();
    // Comes before the decision, so stale values go even when the call ends as busy or wait.
    purgeStaleData(now, true);
    switch (FetchState::refreshDecision(
        { force, m_isFetching, m_hasPerformedInitialFetchAttempt, m_lastFetchAt, now })) {
    case FetchState::RefreshDecision::busy:
        return false;
    case FetchState::RefreshDecision::wait:
        scheduleRefreshTimer(now);
        return false;
    case FetchState::RefreshDecision::fetch:
        break;
    }
    // From here on every path has to reach finishFetch. It alone clears m_isFetching and arms the
    // timer cancelled here; a path that skipped it would leave later calls, forced ones included,
    // answered as busy.
    cancelRefreshTimer();
    m_isFetching = true;
    m_hasPerformedInitialFetchAttempt = true;

    LocationProvider &location = m_locationProvider();
    // A known coordinate is used at once. Without one, a location is requested only if access is
    // already granted; this code does not ask for permission itself.
    if (const std::optional<GeoCoordinate> coordinate = location.lastCoordinate()) {
        startFetchTask(coordinate);
        return true;
    }
    if (location.manager().authorizationStatus() == LocationAuthorizationStatus::authorizedAlways) {
        // The answer may be empty. It then takes the same route as having no access, through
        // performFetch to recordMissingCoordinate.
        location.requestLocation(
            [this, alive = std::weak_ptr<int>(m_lifetime)](const std::optional<GeoCoordinate> &coordinate) {
                if (!alive.expired())
                    startFetchTask(coordinate);
            });
        return true;
    }
    // Even with nothing to ask the service, the task is queued, so that the missing coordinate is
    // recorded and the fetch state is closed in one place.
    startFetchTask(std::nullopt);
    return true;
}

// The coordinate is captured by value, since the caller's reference may be gone when the queued
// task runs.
void WeatherProvider::startFetchTask(const std::optional<GeoCoordinate> &coordinate)
{
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), coordinate] {
        if (!alive.expired())
            performFetch(coordinate);
    });
}

void WeatherProvider::performFetch(const std::optional<GeoCoordinate> &coordinate)
{
    // Recording comes before finishFetch here and in the callback below: the timer is planned from
    // the m_lastFetchAt that the record methods and storeResult set. In the other order it would
    // be planned from the previous attempt.
    if (!coordinate) {
        recordMissingCoordinate();
        finishFetch();
        return;
    }
    fetchWeather(*coordinate, [this, alive = std::weak_ptr<int>(m_lifetime)](const FetchOutcome &outcome) {
        if (alive.expired())
            return;
        if (outcome.error)
            recordFailure(WeatherResponseCoordinator::classifyError(*outcome.error));
        else
            storeResult(outcome.temperatureCelsius, outcome.details);
        finishFetch();
    });
}

// Calls `done` once, with the first answer or with that of the retry, unless the provider is
// destroyed first; then it is not called at all. A first failure that leads to a retry is only
// logged, so two failed requests count as one failure.
void WeatherProvider::fetchWeather(
    const GeoCoordinate &coordinate, std::function<void(const FetchOutcome &)> done)
{
    // On failure only `error` is filled and the temperature stays at 0, which is no reading;
    // performFetch therefore tests `error` first. The lambda holds no state and is copied into the
    // callbacks, which outlive this call.
    const auto outcomeOf = [](const WeatherFetchResult &result) {
        FetchOutcome outcome;
        if (!result.report) {
            outcome.error = result.error;
            return outcome;
        }
        outcome.temperatureCelsius = WeatherResponseCoordinator::temperatureCelsius(result.report->current);
        outcome.details
            = WeatherResponseCoordinator::weatherDetails(result.report->current, result.report->daily);
        return outcome;
    };
    const std::weak_ptr<int> alive = m_lifetime;
    m_fetcher->fetch(
        coordinate, true, [this, alive, coordinate, done, outcomeOf](const WeatherFetchResult &first) {
            if (alive.expired())
                return;
            // An answer too large to be a forecast would come again without the daily part.
            if (first.report || first.error.kind == WeatherFetchError::Kind::tooLarge) {
                done(outcomeOf(first));
                return;
            }
            qCWarning(weatherLog) << "Weather daily forecast unavailable; using current conditions only";
            // Issued from inside the first completion, so a fetcher must accept a new fetch at
            // that point. The answer is final: if this request fails too, its error is the one
            // that sets the logged kind of failure.
            m_fetcher->fetch(coordinate, false, [alive, done, outcomeOf](const WeatherFetchResult &second) {
                if (!alive.expired())
                    done(outcomeOf(second));
            });
        });
}

void WeatherProvider::finishFetch()
{
    m_isFetching = false;
    scheduleRefreshTimer(now());
}

void WeatherProvider::storeResult(int temperatureCelsius, const WeatherDetails &details)
{
    // Taken once, so the last attempt and the last success carry the same instant.
    const QDateTime now = this->now();
    m_consecutiveFailures = 0;
    m_lastFetchAt = now;
    m_lastSuccessfulFetchAt = now;
    m_defaults.set(Cache::lastFetchAtKey, secondsSince1970(now));
    m_defaults.set(Cache::lastSuccessfulFetchAtKey, secondsSince1970(now));

    publish(m_temperatureCelsius, std::optional<int>(temperatureCelsius));
    // Absent details overwrite older ones instead of leaving them. After a fetch that brought no
    // sunrise, the old one is cleared here and its key removed below, so memory and cache agree.
    publish(m_windSpeedKmh, details.windSpeedKmh);
    publish(m_conditionCode, details.conditionCode);
    publish(m_isDay, details.isDay.value_or(true));
    publish(m_sunrise, details.sunrise);
    publish(m_sunset, details.sunset);

    m_defaults.set(Cache::temperatureKey, qint64(temperatureCelsius));
    storeOptional(m_defaults, Cache::windSpeedKey, details.windSpeedKmh);
    storeOptional(m_defaults, Cache::conditionCodeKey, details.conditionCode);
    m_defaults.set(Cache::isDayKey, details.isDay.value_or(true));
    storeOptional(m_defaults, Cache::sunriseKey, details.sunrise);
    storeOptional(m_defaults, Cache::sunsetKey, details.sunset);
    m_defaults.set(Cache::cacheVersionKey, Cache::currentCacheVersion);

    // In this line a wind of 0 or a code of -1 can stand for an absent value.
    qCInfo(weatherLog).noquote() << u"Weather updated: %1°C, wind %2 km/h, code %3"_s.arg(temperatureCelsius)
                                        .arg(details.windSpeedKmh.value_or(0))
                                        .arg(details.conditionCode.value_or(-1));
}

void WeatherProvider::recordFailure(WeatherFailureKind kind)
{
    // The back-off reaches the timer only through lastFetchAt, because timerPlan and
    // refreshDecision are given that date and no failure count. m_lastSuccessfulFetchAt is left
    // alone, so the shown values keep ageing towards the purge.
    const FetchState::FailureState state = FetchState::failureState(m_consecutiveFailures, now());
    m_consecutiveFailures = state.consecutiveFailures;
    m_lastFetchAt = state.lastFetchAt;
    storeLastFetchAt();
    logFailure(kind, state.consecutiveFailures, state.backoff);
}

// Works like recordFailure, with the wait carried by lastFetchAt, but logs nothing.
void WeatherProvider::recordMissingCoordinate()
{
    const FetchState::MissingCoordinateState state = FetchState::missingCoordinateState(now());
    m_consecutiveFailures = state.consecutiveFailures;
    m_lastFetchAt = state.lastFetchAt;
    storeLastFetchAt();
}

// Keeps the adjusted date across a restart, where the constructor loads the fetch times and plans
// its first timer from them.
void WeatherProvider::storeLastFetchAt()
{
    m_defaults.set(Cache::lastFetchAtKey, secondsSince1970(m_lastFetchAt));
}

void WeatherProvider::logFailure(WeatherFailureKind kind, int count, double backoff)
{
    // The cast drops the fraction of a second: 90.5 is shown as 90s.
    const QString suffix = u"(%1 consecutive), backing off %2s"_s.arg(count).arg(qint64(backoff));
    QString message;
    switch (kind.kind) {
    case WeatherFailureKind::Case::transport:
        message = u"Weather transport failed "_s + suffix;
        break;
    case WeatherFailureKind::Case::statusCode:
        message = u"Weather HTTP status %1 %2"_s.arg(kind.statusCode).arg(suffix);
        break;
    case WeatherFailureKind::Case::parse:
        message = u"Weather parse failed "_s + suffix;
        break;
    }
    qCWarning(weatherLog).noquote() << message;
}

void WeatherProvider::purgeStaleData(const QDateTime &now, bool logs)
{
    if (!Cache::shouldPurge(m_temperatureCelsius.get(), m_lastSuccessfulFetchAt, now))
        return;
    if (logs) {
        // Whole minutes, rounded down: 3700 seconds give 61m.
        qCWarning(weatherLog).noquote() << u"Purged stale weather data (last success %1m ago)"_s.arg(
            m_lastSuccessfulFetchAt.secsTo(now) / 60);
    }
    // Returns the values to the state without data. The keys for the last attempt, the last
    // success and the cache version are kept, so a purge does not change when the next fetch is
    // due.
    publish(m_temperatureCelsius, std::optional<int>());
    publish(m_windSpeedKmh, std::optional<int>());
    publish(m_conditionCode, std::optional<int>());
    publish(m_isDay, true);
    publish(m_sunrise, std::optional<QDateTime>());
    publish(m_sunset, std::optional<QDateTime>());
    for (QLatin1String key : { Cache::temperatureKey, Cache::windSpeedKey, Cache::conditionCodeKey,
             Cache::isDayKey, Cache::sunriseKey, Cache::sunsetKey })
        m_defaults.remove(key);
}

void WeatherProvider::scheduleRefreshTimer(const QDateTime &now)
{
    // The scheduled date is passed only while a timer exists. The plan can then keep that timer,
    // so frequent refreshIfNeeded calls from readers need not rebuild it each time.
    const FetchState::TimerPlan plan
        = FetchState::timerPlan(m_lastFetchAt, now, m_refreshTimer ? m_scheduledRefreshDate : std::nullopt);
    if (plan.keepsExistingTimer)
        return;
    cancelRefreshTimer();
    m_refreshTimer = kit::Timer::scheduledTimer(
        plan.delay, 0, false, plan.tolerance, [this, alive = std::weak_ptr<int>(m_lifetime)] {
            // The work is queued instead of done in the timer's own callback, since the task
            // destroys the timer object.
            kit::MainQueue::async([this, alive] {
                if (alive.expired())
                    return;
                // Both are cleared before the refresh. If nothing is due yet, scheduleRefreshTimer
                // then sees no timer and arms a new one instead of keeping the one that has fired.
                m_refreshTimer.reset();
                m_scheduledRefreshDate.reset();
                refreshIfNeeded(false);
            });
        });
    // Set last, because cancelRefreshTimer above clears it.
    m_scheduledRefreshDate = plan.due;
}

// The timer and its date are cleared together, so that no date is left describing a timer that is
// gone.
void WeatherProvider::cancelRefreshTimer()
{
    m_refreshTimer.reset();
    m_scheduledRefreshDate.reset();
}

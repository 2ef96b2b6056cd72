// The pure decisions of the weather provider: start-up of the cache, staleness, back-off, refresh timing,
// response mapping, failure classification and condition texts.
#include "providers/weather_cache_lifecycle_coordinator.h"
#include "providers/weather_fetch_state_coordinator.h"
#include "providers/weather_response_coordinator.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Qt::StringLiterals;
namespace Cache = WeatherCacheLifecycleCoordinator;
namespace FetchState = WeatherFetchStateCoordinator;
namespace Response = WeatherResponseCoordinator;

// A fixed UTC moment, 1736935200 s since the epoch, so that no result depends on the machine's
// clock or time zone.
const QDateTime kNow(QDate(2025, 1, 15), QTime(10, 0), Qt::UTC);

TEST(WeatherCacheLifecycleCoordinatorTest, StartCopiesLegacyKeysAndClearsAnOlderVersionsData)
{
    using Plan = Cache::StartPlan;
    struct Case
    {
        const char *name;
        // In order: a current temperature, a current last attempt, a legacy temperature, the other
        // legacy key, and the stored version.
        Cache::Snapshot snapshot;
        // The first two flags copy the legacy keys, the third clears older data, and the last is
        // set in just the rows whose stored version is below 4.
        Plan plan;
    };
    // A legacy temperature is not copied over a current one. Clearing is planned only for the
    // version 3 rows with current data and no legacy keys, so it never meets values about to be
    // copied. A later version 5 is left alone, not taken back to 4.
    const Case cases[] = {
        { "fresh install", { false, false, false, false, 0 }, { false, false, false, true } },
        { "legacy keys only: copied, nothing removed", { false, false, true, true, 0 },
            { true, true, false, true } },
        { "legacy temperature beside a current one", { true, false, true, false, 4 },
            { false, false, false, false } },
        { "version 3 with a temperature", { true, false, false, false, 3 }, { false, false, true, true } },
        { "version 3 with a last attempt only", { false, true, false, false, 3 },
            { false, false, true, true } },
        { "version 3 with the legacy keys", { false, false, true, true, 3 }, { true, true, false, true } },
        { "current version", { true, true, false, false, 4 }, { false, false, false, false } },
        { "a later version", { true, true, false, false, 5 }, { false, false, false, false } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Cache::startPlan(c.snapshot), c.plan) << c.name;
}

TEST(WeatherCacheLifecycleCoordinatorTest, StoredSecondsBecomeDatesAndNothingBecomesTheDistantPast)
{
    // This is kNow plus half a second: the fraction has to survive as 500 ms.
    EXPECT_EQ(
        Cache::dateFromStoredSeconds(1736935200.5), QDateTime::fromMSecsSinceEpoch(1736935200500, Qt::UTC));
    // Zero, negative, NaN and values too large for a millisecond count fall back to one sentinel.
    // NaN fails every ordered comparison, so a plain check for seconds <= 0 would let it through.
    for (double seconds : { 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), 1.0e300 })
        EXPECT_EQ(Cache::dateFromStoredSeconds(seconds), Cache::distantPast()) << seconds;
    EXPECT_EQ(Cache::distantPast().date().year(), 1);
}

TEST(WeatherCacheLifecycleCoordinatorTest, CachedValuesArePurgedFromAnHourAfterTheLastSuccess)
{
    struct Case
    {
        const char *name;
        std::optional<int> temperature;
        double secondsSinceSuccess;
        bool purged;
    };
    // The limit is inclusive: 3599 s keeps the values, 3600 s purges them. Without a temperature
    // there is nothing to purge, whatever the age.
    const Case cases[] = {
        { "just under an hour", 21, 3599, false },
        { "exactly an hour", 21, 3600, true },
        { "long ago", -3, 90000, true },
        { "nothing cached", std::nullopt, 90000, false },
        { "never succeeded, but a temperature", 21, 1.0e10, true },
    };
    for (const Case &c : cases) {
        const QDateTime lastSuccess = kNow.addMSecs(qint64(-c.secondsSinceSuccess * 1000));
        EXPECT_EQ(Cache::shouldPurge(c.temperature, lastSuccess, kNow), c.purged) << c.name;
    }
    EXPECT_TRUE(Cache::shouldPurge(21, Cache::distantPast(), kNow));
}

TEST(WeatherFetchStateCoordinatorTest, FailuresBackOffFromAMinuteDoublingUpToTheRefreshInterval)
{
    // 60 s doubled per failure: the sixth would be 60 * 32 = 1920, so the cap of 1800 takes over
    // there.
    const double expected[] = { 60, 120, 240, 480, 960, 1800, 1800, 1800 };
    int failures = 0;
    for (double backoff : expected) {
        // The back-off is stored as a shifted lastFetchAt, because a refresh falls due 1800 s
        // after that date. A first failure, due in 60 s, therefore sets lastFetchAt to 1740 s
        // before now.
        const FetchState::FailureState state = FetchState::failureState(failures, kNow);
        EXPECT_EQ(state.consecutiveFailures, failures + 1);
        EXPECT_EQ(state.backoff, backoff) << "failure " << state.consecutiveFailures;
        // The next observation falls due `backoff` from now.
        EXPECT_EQ(FetchState::dueDate(state.lastFetchAt), kNow.addSecs(qint64(backoff)));
        failures = state.consecutiveFailures;
    }
    EXPECT_EQ(FetchState::backoff(1000), 1800.0) << "no overflow far along";
}

TEST(WeatherFetchStateCoordinatorTest, AMissingCoordinateResetsFailuresAndRetriesInFiveMinutes)
{
    // Due in 300 s means a lastFetchAt 1500 s in the past, the value the timer test uses for its
    // missing coordinate row. This is not counted as a failure, so the count returns to 0 and no
    // back-off builds up.
    const FetchState::MissingCoordinateState state = FetchState::missingCoordinateState(kNow);
    EXPECT_EQ(state.consecutiveFailures, 0);
    EXPECT_EQ(FetchState::dueDate(state.lastFetchAt), kNow.addSecs(300));
}

TEST(WeatherFetchStateCoordinatorTest, RefreshFetchesWhenForcedOnTheFirstCallOrWhenDue)
{
    using D = FetchState::RefreshDecision;
    struct Case
    {
        const char *name;
        bool force;
        bool isFetching;
        bool hasPerformedInitialFetchAttempt;
        double secondsSinceLastFetch;
        D decision;
    };
    // A running fetch comes first: even a forced refresh is then busy. Next, force or a first call
    // fetches whatever the age, and otherwise the age decides, with 1800 s itself already due.
    const Case cases[] = {
        { "first call, fresh cache", false, false, false, 600, D::fetch },
        { "later call, not due", false, false, true, 1799, D::wait },
        { "later call, due", false, false, true, 1800, D::fetch },
        { "forced, not due", true, false, true, 10, D::fetch },
        { "forced during a fetch", true, true, true, 5000, D::busy },
        { "due during a fetch", false, true, true, 5000, D::busy },
    };
    for (const Case &c : cases) {
        const QDateTime lastFetch = kNow.addSecs(qint64(-c.secondsSinceLastFetch));
        EXPECT_EQ(FetchState::refreshDecision(
                      { c.force, c.isFetching, c.hasPerformedInitialFetchAttempt, lastFetch, kNow }),
            c.decision)
            << c.name;
    }
}

TEST(WeatherFetchStateCoordinatorTest, TheTimerFiresAtTheDueDateWithTenPercentToleranceAndIsKeptWithinASecond)
{
    struct Case
    {
        const char *name;
        double secondsSinceLastFetch;
        std::optional<double> scheduledAfterDue; // the existing timer's due date against the new one
        bool kept;
        double delay;
        double tolerance;
    };
    // The delay is the time left until 1800 s after the last fetch, at least 1 s. The tolerance is
    // a tenth of it, at most 60 s: 300 s gives 30, while 1800 s would give 180 and is cut to 60.
    // An existing timer stays if it is less than a second off, and delay and tolerance are then 0.
    const Case cases[] = {
        { "never fetched: one second", 1.0e9, std::nullopt, false, 1, 0.1 },
        { "just succeeded", 0, std::nullopt, false, 1800, 60 },
        { "first back-off", 1740, std::nullopt, false, 60, 6 },
        { "missing coordinate", 1500, std::nullopt, false, 300, 30 },
        { "due in 0.4 s: at least a second", 1799.6, std::nullopt, false, 1, 0.1 },
        { "existing timer 0.9 s late", 0, 0.9, true, 0, 0 },
        { "existing timer 0.9 s early", 0, -0.9, true, 0, 0 },
        { "existing timer a second off", 0, 1.0, false, 1800, 60 },
        { "existing timer for an older due date", 600, -600, false, 1200, 60 },
    };
    for (const Case &c : cases) {
        const QDateTime lastFetch = kNow.addMSecs(qint64(-c.secondsSinceLastFetch * 1000));
        std::optional<QDateTime> scheduled;
        if (c.scheduledAfterDue)
            scheduled = FetchState::dueDate(lastFetch).addMSecs(qint64(*c.scheduledAfterDue * 1000));
        const FetchState::TimerPlan plan = FetchState::timerPlan(lastFetch, kNow, scheduled);
        EXPECT_EQ(plan.keepsExistingTimer, c.kept) << c.name;
        // The due date is filled in even when the existing timer is kept.
        EXPECT_EQ(plan.due, FetchState::dueDate(lastFetch)) << c.name;
        EXPECT_NEAR(plan.delay, c.delay, 1e-6) << c.name;
        EXPECT_NEAR(plan.tolerance, c.tolerance, 1e-6) << c.name;
    }
}

TEST(WeatherResponseCoordinatorTest, ValuesRoundHalfAwayFromZero)
{
    struct Case
    {
        double value;
        int whole;
    };
    // Halves go away from zero, so -0.5 becomes -1 where rounding half up would give 0. A value
    // beyond the range of int is held at its maximum, since a direct conversion would be
    // undefined.
    const Case cases[] = { { 21.5, 22 }, { -0.5, -1 }, { -0.4, 0 }, { 21.49, 21 }, { -12.5, -13 },
        { 1.0e12, std::numeric_limits<int>::max() } };
    for (const Case &c : cases) {
        // One value serves as temperature and wind speed, so both conversions are held to the same
        // table.
        const CurrentWeather current { c.value, c.value, 0, true };
        EXPECT_EQ(Response::temperatureCelsius(current), c.whole) << c.value;
        EXPECT_EQ(Response::windSpeedKmh(current), c.whole) << c.value;
    }
}

TEST(WeatherResponseCoordinatorTest, DetailsTakeTheFirstDaysSunEventsAndKeepTheCodeAsSent)
{
    const QDateTime rise = kNow.addSecs(-3 * 3600);
    const QDateTime set = kNow.addSecs(6 * 3600);
    // Marked as night although kNow lies between rise and set: the flag must come from the report
    // and not be worked out from the sun times.
    const CurrentWeather current { 3.2, 11.5, 61, false };
    struct Case
    {
        const char *name;
        std::optional<DailyForecast> daily;
        std::optional<QDateTime> sunrise;
        std::optional<QDateTime> sunset;
    };
    // The second day carries another sunrise, so taking the wrong day would show. A missing
    // sunrise leaves the sunset in place.
    const Case cases[] = {
        { "no forecast", std::nullopt, std::nullopt, std::nullopt },
        { "a forecast without days", DailyForecast {}, std::nullopt, std::nullopt },
        { "two days: the first counts", DailyForecast { { { rise, set }, { set, set } } }, rise, set },
        { "polar night: no sunrise", DailyForecast { { { std::nullopt, set } } }, std::nullopt, set },
    };
    for (const Case &c : cases) {
        const Response::WeatherDetails details = Response::weatherDetails(current, c.daily);
        EXPECT_EQ(details, (Response::WeatherDetails { 12, 61, false, c.sunrise, c.sunset })) << c.name;
    }
    EXPECT_EQ(Response::weatherDetails({ 0, 0, 123, true }, std::nullopt).conditionCode, 123)
        << "a code outside the table is stored as sent";
}

TEST(WeatherResponseCoordinatorTest, NamedConditionsMapToWmoCodesAndUnknownOnesToOvercast)
{
    struct Case
    {
        const char *condition;
        int code;
    };
    const Case cases[] = { { "clear", 0 }, { "hot", 0 }, { "mostlyClear", 1 }, { "partlyCloudy", 2 },
        { "windy", 3 }, { "haze", 45 }, { "drizzle", 53 }, { "freezingDrizzle", 57 }, { "rain", 63 },
        { "heavyRain", 65 }, { "sleet", 67 }, { "sunFlurries", 71 }, { "snow", 73 }, { "blizzard", 75 },
        { "hail", 77 }, { "sunShowers", 80 }, { "wintryMix", 85 }, { "strongStorms", 95 },
        { "tropicalStorm", 96 } };
    {
        // The inner scope ends this capture before the next one starts; names in the table must
        // log nothing.
        LogCapture log("tovira.Weather");
        for (const Case &c : cases)
            EXPECT_EQ(Response::mapConditionCode(QString::fromLatin1(c.condition)), c.code) << c.condition;
        EXPECT_TRUE(log.messages().isEmpty());
    }
    LogCapture log("tovira.Weather");
    // Code 3 is also what windy maps to, so only the log message shows that the fallback was used.
    EXPECT_EQ(Response::mapConditionCode(u"volcanicAsh"_s), 3);
    EXPECT_EQ(log.messages(),
        QStringList { u"Unmapped WeatherKit condition volcanicAsh — falling back to overcast"_s });
}

TEST(WeatherResponseCoordinatorTest, ErrorsClassifyByKindThenByDescription)
{
    using K = WeatherFetchError::Kind;
    using F = WeatherFailureKind;
    struct Case
    {
        const char *name;
        WeatherFetchError error;
        WeatherFailureKind kind;
    };
    // Cancelled and network errors are transport failures without a look at the text; a status
    // keeps its number and an invalid response is a parse failure. Only other and service errors
    // are searched, ignoring case, for the two phrases, written with one blank or none. Without a
    // match, service means parse and other means transport.
    const Case cases[] = {
        { "cancelled", { K::cancelled, 0, u"Operation canceled"_s }, F::transport() },
        { "refused", { K::network, 0, u"Connection refused"_s }, F::transport() },
        { "network, whatever it says", { K::network, 0, u"permission denied"_s }, F::transport() },
        { "HTTP 503", { K::httpStatus, 503, u"Service Unavailable"_s }, F::status(503) },
        { "HTTP 404", { K::httpStatus, 404, QString() }, F::status(404) },
        { "bad JSON", { K::invalidResponse, 0, u"not JSON"_s }, F::parse() },
        { "Permission Denied", { K::other, 0, u"Request failed: Permission Denied"_s }, F::status(401) },
        { "PERMISSIONDENIED", { K::service, 0, u"PERMISSIONDENIED"_s }, F::status(401) },
        { "permission  denied (two blanks)", { K::other, 0, u"permission  denied"_s }, F::transport() },
        { "unsupported protocol", { K::other, 0, u"Unsupported Protocol \"gopher\""_s }, F::status(426) },
        { "unsupportedProtocol", { K::service, 0, u"unsupportedProtocol"_s }, F::status(426) },
        { "the service's own error", { K::service, 0, u"Invalid latitude"_s }, F::parse() },
        { "anything else", { K::other, 0, u"Something odd"_s }, F::transport() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Response::classifyError(c.error), c.kind) << c.name;
}

TEST(WeatherConditionTextTest, CodesReadAsTheirConditionOrUnavailable)
{
    struct Case
    {
        std::optional<int> code;
        const char *text;
    };
    // The codes are not contiguous: 67 has a text but 68 does not, and neither do 4 or -1. Those
    // read as unavailable, the same as no code.
    const Case cases[] = { { std::nullopt, "Conditions unavailable" }, { 0, "Clear" }, { 1, "Partly cloudy" },
        { 2, "Partly cloudy" }, { 3, "Overcast" }, { 45, "Fog" }, { 48, "Fog" }, { 51, "Drizzle" },
        { 55, "Drizzle" }, { 56, "Freezing drizzle" }, { 57, "Freezing drizzle" }, { 61, "Rain" },
        { 65, "Rain" }, { 66, "Freezing rain" }, { 67, "Freezing rain" }, { 68, "Conditions unavailable" },
        { 71, "Snow" }, { 77, "Snow" }, { 80, "Showers" }, { 82, "Showers" }, { 85, "Snow showers" },
        { 86, "Snow showers" }, { 95, "Thunderstorm" }, { 96, "Storm" }, { 99, "Storm" },
        { 4, "Conditions unavailable" }, { -1, "Conditions unavailable" } };
    // -999 only labels a missing code in the failure message; -1 is already a case of its own.
    for (const Case &c : cases)
        EXPECT_EQ(weatherConditionText(c.code), QString::fromLatin1(c.text)) << c.code.value_or(-999);
}

} // namespace

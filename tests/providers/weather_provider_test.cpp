// The weather provider over a fake forecast service and a fake location manager, on a test clock.
#include "providers/weather_provider.h"

#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "kit/observable.h"
#include "kit/test_clock.h"
#include "kit/timer.h"
#include "kit/workspace_notifications.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "providers/weather_cache_lifecycle_coordinator.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"
#include "support/log_capture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace Qt::StringLiterals;
using Status = LocationAuthorizationStatus;
using Details = WeatherResponseCoordinator::WeatherDetails;
namespace Cache = WeatherCacheLifecycleCoordinator;

// Two coordinates that differ, so a test can tell which one reached the request: kBerlin is the
// one the location provider already holds, and kParis is delivered later, while a refresh is
// waiting for it.
const GeoCoordinate kBerlin { 52.52, 13.405 };
const GeoCoordinate kParis { 48.857, 2.352 };

// A forecast service that keeps every request until the test answers it.
class FakeWeatherFetcher final : public WeatherFetcher
{
public:
    struct Request
    {
        GeoCoordinate coordinate;
        bool includeDaily = true;
        Completion completion;
    };

    // Only queues the request and returns, so the provider stays in its fetching state until the
    // test calls answer(). Tests can look at isFetching() and the missing timer in between.
    void fetch(const GeoCoordinate &coordinate, bool includeDaily, Completion completion) override
    {
        requests.push_back({ coordinate, includeDaily, std::move(completion) });
    }

    // Answers the oldest request.
    void answer(const WeatherFetchResult &result)
    {
        // A fatal assertion in a helper leaves only the helper. The test goes on after it, marked
        // as failed.
        ASSERT_FALSE(requests.empty()) << "no request to answer";
        // The request is taken out of the queue before its completion runs, because the completion
        // can call fetch() again. When a daily request fails, the current-only request is queued
        // inside this call, and it must then be the oldest one for the next answer(). failBoth()
        // depends on that.
        Request request = std::move(requests.front());
        requests.pop_front();
        request.completion(result);
    }

    std::deque<Request> requests;
};

// The defaults describe a plain daytime answer without a daily forecast, so a test names only the
// values it checks. Temperature and wind are fractional here, since the rounding to whole numbers
// is the provider's work.
WeatherFetchResult report(double temperature, double wind = 11.4, int code = 2, bool isDay = true,
    std::optional<DailyForecast> daily = std::nullopt)
{
    return WeatherFetchResult::success({ { temperature, wind, code, isDay }, std::move(daily) });
}

// The network kind is the one the provider logs as "transport"; code 0 goes with it because no
// HTTP answer came.
WeatherFetchResult transportError()
{
    return WeatherFetchResult::failure({ WeatherFetchError::Kind::network, 0, u"Connection refused"_s });
}

// Epoch seconds as a double, the form in which the cache keeps its two fetch times. Dividing by
// 1000.0 keeps the milliseconds, so the result can be compared with stored values.
double seconds(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

class WeatherProviderTest : public testing::Test
{
protected:
    // Each test gets its own file in its own temporary directory, so cached values can't pass from
    // one test to another. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        defaults = std::make_unique<kit::Defaults>(dir.filePath(u"weather.json"_s));
    }

    // A location provider whose manager has `status`, holding `coordinate` when one is given.
    void makeLocation(Status status, std::optional<GeoCoordinate> coordinate = std::nullopt)
    {
        auto fake = std::make_unique<FakeLocationManager>(status);
        // The plain pointer is taken before ownership moves into the LocationProvider. It is valid
        // only while `location` holds that provider; calling makeLocation() again replaces both.
        manager = fake.get();
        location = std::make_unique<LocationProvider>(std::move(fake));
        clock.drain();
        if (coordinate) {
            manager->deliverLocations({ *coordinate });
            clock.drain();
        }
    }

    // Builds the provider over the current `defaults` and `location`. The cache is read during
    // construction, so a test must seed the defaults and call makeLocation() first. Each call also
    // replaces `fetcher`, which points into the provider just built.
    WeatherProvider &makeProvider()
    {
        auto fake = std::make_unique<FakeWeatherFetcher>();
        fetcher = fake.get();
        WeatherProvider::Environment environment;
        environment.defaults = defaults.get();
        // Looks `location` up at each call instead of binding one object, so it must hold a
        // provider whenever the weather provider asks for it.
        environment.locationProvider = [this]() -> LocationProvider & { return *location; };
        environment.fetcher = std::move(fake);
        provider = std::make_unique<WeatherProvider>(std::move(environment));
        return *provider;
    }

    // Fails the daily request and the current-only one after it.
    void failBoth(const WeatherFetchResult &failure = transportError())
    {
        fetcher->answer(failure);
        fetcher->answer(failure);
    }

    // Seconds from now to the refresh timer's fire; -1 without a timer.
    double timerDelay() const
    {
        const kit::Timer *timer = provider->refreshTimer();
        return timer ? double(clock.now().msecsTo(timer->fireDate())) / 1000.0 : -1;
    }

    // Stores a cache as an earlier run left it, `age` seconds after its last success.
    void seedCache(double age, int temperature = 18)
    {
        const double when = seconds(clock.now()) - age;
        defaults->set(Cache::temperatureKey, temperature);
        defaults->set(Cache::windSpeedKey, 5);
        defaults->set(Cache::conditionCodeKey, 3);
        defaults->set(Cache::isDayKey, false);
        defaults->set(Cache::sunriseKey, sunrise);
        defaults->set(Cache::lastFetchAtKey, when);
        defaults->set(Cache::lastSuccessfulFetchAtKey, when);
        defaults->set(Cache::cacheVersionKey, 4);
    }

    // The order of these members matters, as they are destroyed from last to first: the provider
    // goes before the location provider and the defaults it borrows, the defaults go before the
    // directory with their file, and the clock goes last.
    kit::TestClock clock;
    QTemporaryDir dir;
    std::unique_ptr<kit::Defaults> defaults;
    FakeLocationManager *manager = nullptr;
    std::unique_ptr<LocationProvider> location;
    FakeWeatherFetcher *fetcher = nullptr;
    std::unique_ptr<WeatherProvider> provider;
    // Local times, so that the text tests can expect 08:12 and 16:31 in whatever time zone the
    // machine uses.
    const QDateTime sunrise { QDate(2025, 1, 15), QTime(8, 12), Qt::LocalTime };
    const QDateTime sunset { QDate(2025, 1, 15), QTime(16, 31), Qt::LocalTime };
};

TEST_F(WeatherProviderTest, AnEmptyCacheFetchesOneSecondAfterStartAndStoresTheResult)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    EXPECT_FALSE(weather.temperatureCelsius());
    EXPECT_TRUE(weather.isDay());
    // Without a last attempt the refresh is already due, but it is put one second ahead and not
    // run during construction.
    EXPECT_EQ(timerDelay(), 1.0);
    EXPECT_DOUBLE_EQ(weather.refreshTimer()->tolerance(), 0.1);
    EXPECT_EQ(defaults->integer(Cache::cacheVersionKey), 4);

    clock.advance(1.0);
    ASSERT_EQ(fetcher->requests.size(), 1u);
    EXPECT_EQ(fetcher->requests.front().coordinate, kBerlin);
    EXPECT_TRUE(fetcher->requests.front().includeDaily);
    EXPECT_TRUE(weather.isFetching());
    // The timer is gone while a request is out; the next one is set only when the result is known.
    EXPECT_EQ(weather.refreshTimer(), nullptr);

    // Both 21.5 and 11.5 lie on a half, so the expected 22 and 12 show rounding and not
    // truncation. Code 61, night and the sun events differ from the defaults, which shows that
    // each was taken from the answer.
    fetcher->answer(report(21.5, 11.5, 61, false, DailyForecast { { { sunrise, sunset } } }));
    EXPECT_FALSE(weather.isFetching());
    EXPECT_EQ(weather.temperatureCelsius(), 22);
    EXPECT_EQ(weather.windSpeedKmh(), 12);
    EXPECT_EQ(weather.conditionCode(), 61);
    EXPECT_FALSE(weather.isDay());
    EXPECT_EQ(weather.sunrise(), sunrise);
    EXPECT_EQ(weather.sunset(), sunset);
    EXPECT_EQ(weather.lastSuccessfulFetchAt(), clock.now());
    // The next refresh is due 1800 s after this attempt. The tolerance grows with the delay, from
    // 0.1 s for the one-second start to 60 s here.
    EXPECT_EQ(timerDelay(), 1800.0);
    EXPECT_DOUBLE_EQ(weather.refreshTimer()->tolerance(), 60.0);

    // The defaults hold the rounded values, the same ones the getters return, so a later start
    // shows what was last shown.
    EXPECT_EQ(defaults->optionalInteger(Cache::temperatureKey), 22);
    EXPECT_EQ(defaults->optionalInteger(Cache::windSpeedKey), 12);
    EXPECT_EQ(defaults->optionalInteger(Cache::conditionCodeKey), 61);
    EXPECT_EQ(defaults->optionalBool(Cache::isDayKey), false);
    EXPECT_EQ(defaults->date(Cache::sunriseKey), sunrise);
    EXPECT_EQ(defaults->date(Cache::sunsetKey), sunset);
    EXPECT_DOUBLE_EQ(defaults->doubleValue(Cache::lastFetchAtKey), seconds(clock.now()));
    EXPECT_DOUBLE_EQ(defaults->doubleValue(Cache::lastSuccessfulFetchAtKey), seconds(clock.now()));
}

TEST_F(WeatherProviderTest, TheFirstCallFetchesWhateverTheAgeAndLaterCallsKeepTheTimerUntilDue)
{
    seedCache(600);
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    EXPECT_EQ(weather.temperatureCelsius(), 18);
    EXPECT_EQ(weather.windSpeedKmh(), 5);
    EXPECT_EQ(weather.conditionCode(), 3);
    EXPECT_FALSE(weather.isDay());
    EXPECT_EQ(weather.sunrise(), sunrise);
    EXPECT_FALSE(weather.sunset());
    // The cached attempt is 600 s old and the interval is 1800 s, which leaves 1200 s.
    EXPECT_EQ(timerDelay(), 1200.0);

    EXPECT_TRUE(weather.refreshIfNeeded(false)) << "a relaunch ten minutes after a success still fetches";
    // The request reaches the fetcher on a later turn of the main loop, so the queue has to be
    // drained before it can be answered.
    clock.drain();
    fetcher->answer(report(4));
    EXPECT_EQ(weather.temperatureCelsius(), 4);

    const kit::Timer *timer = weather.refreshTimer();
    ASSERT_NE(timer, nullptr);
    // Only 600 of the 1800 s since the success have passed, so an unforced call is refused. The
    // 1200 s further down complete the interval and let the timer fire.
    clock.advance(600);
    EXPECT_FALSE(weather.refreshIfNeeded(false));
    EXPECT_EQ(weather.refreshTimer(), timer) << "kept: it is set for the due date";
    EXPECT_TRUE(fetcher->requests.empty());

    clock.advance(1200);
    EXPECT_EQ(fetcher->requests.size(), 1u) << "the timer fetches when due";
}

TEST_F(WeatherProviderTest, FailuresBackOffKeepTheValuesForAnHourAndASuccessResetsThem)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    weather.refreshIfNeeded(true);
    clock.drain();
    fetcher->answer(report(22));
    // Reaching the end of the normal interval fires the timer, which makes the first of the
    // attempts that fail below.
    clock.advance(1800);

    struct Step
    {
        double backoff;
        bool valuesKept; // by the refresh that made the attempt, which purges first
    };
    // The attempts come 1800, 1860, 1980, 2220, 2700, 3660, 5460 s after the success.
    const Step steps[] = { { 60, true }, { 120, true }, { 240, true }, { 480, true }, { 960, true },
        { 1800, false }, { 1800, false } };
    int count = 0;
    for (const Step &step : steps) {
        ++count;
        ASSERT_EQ(fetcher->requests.size(), 1u) << "attempt " << count;
        EXPECT_EQ(weather.temperatureCelsius().has_value(), step.valuesKept) << "attempt " << count;
        EXPECT_EQ(weather.temperatureText(), step.valuesKept ? u"22°C"_s : u"--°C"_s);
        // A new capture for each attempt, opened after the clock has moved. The purge message of
        // the sixth attempt is logged while the clock advances at the end of the fifth turn, after
        // that turn has checked its messages, so it does not disturb the lists compared here.
        LogCapture log("tovira.Weather");
        failBoth();
        // The failed daily request and the failed current-only request after it count as one
        // failure, not two.
        EXPECT_EQ(weather.consecutiveFailures(), count);
        EXPECT_EQ(timerDelay(), step.backoff) << "attempt " << count;
        EXPECT_EQ(log.messages(),
            (QStringList { u"Weather daily forecast unavailable; using current conditions only"_s,
                u"Weather transport failed (%1 consecutive), backing off %2s"_s.arg(count).arg(
                    step.backoff) }));
        // Waiting exactly the back-off fires the timer, so the next turn, or the success after the
        // loop, finds one request ready.
        clock.advance(step.backoff);
    }

    // One success is enough to clear the count and return to the normal interval, even after seven
    // failures.
    fetcher->answer(report(19));
    EXPECT_EQ(weather.consecutiveFailures(), 0);
    EXPECT_EQ(weather.temperatureCelsius(), 19);
    EXPECT_EQ(timerDelay(), 1800.0);
}

TEST_F(WeatherProviderTest, StaleValuesArePurgedAnHourAfterTheLastSuccessLoggedOnlyOnRefresh)
{
    struct Case
    {
        const char *name;
        double age;
        bool purgedAtStart;
    };
    // The two ages lie on either side of the limit: 3599 s is kept and 3600 s is already stale.
    for (const Case &c : { Case { "3599 s", 3599, false }, Case { "3600 s", 3600, true } }) {
        seedCache(c.age, 21);
        // Puts the last attempt only a minute back, so the purge can be seen to go by the last
        // success and not by the last attempt.
        defaults->set(Cache::lastFetchAtKey, seconds(clock.now()) - 60);
        // Access is denied so that no fetch can bring new values and hide the purge.
        makeLocation(Status::denied);
        LogCapture log("tovira.Weather");
        WeatherProvider &weather = makeProvider();
        EXPECT_EQ(!weather.temperatureCelsius(), c.purgedAtStart) << c.name;
        EXPECT_TRUE(log.messages().isEmpty()) << c.name << ": the purge at start is silent";
        if (!c.purgedAtStart) {
            // One more second brings the age from 3599 to 3600 s, which the log gives as 60
            // minutes. The purge itself happens in the refresh call that follows.
            clock.advance(1);
            weather.refreshIfNeeded(false);
            EXPECT_EQ(log.messages(), QStringList { u"Purged stale weather data (last success 60m ago)"_s });
        }
        EXPECT_FALSE(weather.temperatureCelsius()) << c.name;
        EXPECT_FALSE(weather.windSpeedKmh());
        EXPECT_FALSE(weather.conditionCode());
        EXPECT_TRUE(weather.isDay());
        EXPECT_FALSE(weather.sunrise());
        for (QLatin1String key : { Cache::temperatureKey, Cache::windSpeedKey, Cache::conditionCodeKey,
                 Cache::isDayKey, Cache::sunriseKey })
            EXPECT_FALSE(defaults->hasObject(key)) << c.name << ": " << key.data();
        // A purge removes the weather values but keeps the fetch times and the version, so
        // scheduling and migration still have what they need.
        for (QLatin1String key :
            { Cache::lastFetchAtKey, Cache::lastSuccessfulFetchAtKey, Cache::cacheVersionKey })
            EXPECT_TRUE(defaults->hasObject(key)) << c.name << ": " << key.data();
        // The provider must go before the next turn replaces `location`, which it uses by
        // reference. The drain then runs what is still queued, before a new cache is seeded.
        provider.reset();
        clock.drain();
    }
}

TEST_F(WeatherProviderTest, WithoutCoordinateOrAccessTheAttemptWaitsFiveMinutesAndKeepsTheValues)
{
    seedCache(60);
    makeLocation(Status::denied);
    WeatherProvider &weather = makeProvider();
    EXPECT_TRUE(weather.refreshIfNeeded(false));
    clock.drain();
    EXPECT_TRUE(fetcher->requests.empty());
    EXPECT_FALSE(weather.isFetching());
    EXPECT_EQ(weather.consecutiveFailures(), 0);
    // The missing coordinate is recorded by dating the attempt 1500 s back. With the normal
    // interval of 1800 s the next one is then due in 300 s, without a separate retry interval and
    // without counting a failure.
    EXPECT_EQ(weather.lastFetchAt(), clock.now().addSecs(-1500));
    EXPECT_DOUBLE_EQ(defaults->doubleValue(Cache::lastFetchAtKey), seconds(clock.now()) - 1500);
    EXPECT_EQ(timerDelay(), 300.0);
    EXPECT_EQ(weather.temperatureCelsius(), 18);

    clock.advance(300);
    // Had the timer not fired, the recorded attempt would now be 1800 s old. Finding 1500 s again
    // proves that a second attempt was made.
    EXPECT_EQ(weather.lastFetchAt(), clock.now().addSecs(-1500)) << "tried again after five minutes";
    EXPECT_TRUE(fetcher->requests.empty());
}

TEST_F(WeatherProviderTest, AuthorisedWithoutACoordinateQueuesOneLocationRequestAndRefusesASecondCall)
{
    makeLocation(Status::authorizedAlways);
    WeatherProvider &weather = makeProvider();
    // Counted from here, because building the providers may already have started the manager; only
    // the difference belongs to the refresh.
    const int startsBefore = manager->startCount();
    // The refresh counts as begun as soon as the location is asked for, before there is a weather
    // request. This is what makes the calls below be refused.
    EXPECT_TRUE(weather.refreshIfNeeded(false));
    EXPECT_EQ(location->pendingCallbacks().size(), 1u);
    EXPECT_TRUE(location->isRequesting());
    EXPECT_EQ(manager->startCount(), startsBefore + 1);

    EXPECT_FALSE(weather.refreshIfNeeded(false)) << "a fetch is in progress";
    EXPECT_FALSE(weather.refreshIfNeeded(true)) << "forced calls are dropped too";
    EXPECT_EQ(location->pendingCallbacks().size(), 1u);
    EXPECT_EQ(manager->startCount(), startsBefore + 1);

    // The coordinate completes the waiting refresh, which goes on to fetch with it; no new call to
    // refreshIfNeeded() is needed.
    manager->deliverLocations({ kParis });
    clock.drain();
    ASSERT_EQ(fetcher->requests.size(), 1u);
    EXPECT_EQ(fetcher->requests.front().coordinate, kParis);
}

TEST_F(WeatherProviderTest, ALocationRequestEndingWithoutACoordinateIsRecordedAsMissing)
{
    makeLocation(Status::authorizedAlways);
    WeatherProvider &weather = makeProvider();
    EXPECT_TRUE(weather.refreshIfNeeded(true));
    // No location is delivered, so the request ends by its own timeout. The outcome is the same as
    // with denied access: the attempt is dated 1500 s back and the next one comes in 300 s.
    clock.advance(LocationProvider::requestTimeout);
    EXPECT_TRUE(fetcher->requests.empty());
    EXPECT_FALSE(weather.isFetching());
    EXPECT_EQ(weather.lastFetchAt(), clock.now().addSecs(-1500));
    EXPECT_EQ(timerDelay(), 300.0);
}

TEST_F(WeatherProviderTest, AForcedRefreshDuringAFetchChangesNothing)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    EXPECT_TRUE(weather.refreshIfNeeded(true));
    clock.drain();
    const QDateTime lastFetch = weather.lastFetchAt();
    EXPECT_FALSE(weather.refreshIfNeeded(true));
    clock.drain();
    EXPECT_EQ(fetcher->requests.size(), 1u);
    EXPECT_TRUE(weather.isFetching());
    EXPECT_EQ(weather.lastFetchAt(), lastFetch);
    // The refused call must not set a timer either, since the fetch under way does that when it
    // ends.
    EXPECT_EQ(weather.refreshTimer(), nullptr);
}

TEST_F(WeatherProviderTest, GrantedAccessFetchesAtOnceAndAWakeResetsFailuresAndFetchesThreeSecondsLater)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    kit::NotificationCenter::defaultCenter().post(LocationProvider::didAuthorizeNotification);
    EXPECT_TRUE(fetcher->requests.empty()) << "on a later turn of the main loop";
    clock.drain();
    ASSERT_EQ(fetcher->requests.size(), 1u);
    failBoth();
    // The first failure waits 60 s, so this fires the second attempt. Failing that one too leaves
    // a back-off of 120 s for the wake to override.
    clock.advance(60);
    failBoth();
    EXPECT_EQ(weather.consecutiveFailures(), 2);

    // Wakes come through the workspace centre, while grants of access come through the default
    // one.
    kit::NotificationCenter::workspace().post(kit::WorkspaceNotifications::didWake);
    clock.drain();
    EXPECT_EQ(weather.consecutiveFailures(), 0);
    // The steps of 2.9 and 0.1 s close in on the three-second delay from both sides. The fetch
    // can't come from the back-off, which still had almost two minutes to run.
    clock.advance(2.9);
    EXPECT_TRUE(fetcher->requests.empty());
    clock.advance(0.1);
    EXPECT_EQ(fetcher->requests.size(), 1u) << "forced, though the back-off has not passed";
}

TEST_F(WeatherProviderTest, AnAnswerTooLargeIsOneFailureWithTheNormalBackOff)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    weather.refreshIfNeeded(true);
    clock.drain();
    ASSERT_EQ(fetcher->requests.size(), 1u);
    LogCapture log("tovira.Weather");
    // One answer settles this refresh, unlike a transport error: asking again without the daily
    // forecast is skipped. The failure is logged as a parse failure, and the message about the
    // missing daily forecast does not appear.
    fetcher->answer(
        WeatherFetchResult::failure({ WeatherFetchError::Kind::tooLarge, 0, u"larger than 1 MiB"_s }));
    EXPECT_TRUE(fetcher->requests.empty()) << "not asked again without the daily forecast";
    EXPECT_FALSE(weather.isFetching());
    EXPECT_EQ(weather.consecutiveFailures(), 1);
    EXPECT_EQ(timerDelay(), 60.0);
    EXPECT_EQ(log.messages(), QStringList { u"Weather parse failed (1 consecutive), backing off 60s"_s });
}

TEST_F(WeatherProviderTest, AGrantOfAccessDuringABackOffWaitsForItsEnd)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    weather.refreshIfNeeded(true);
    clock.drain();
    failBoth();
    clock.advance(60);
    failBoth();
    ASSERT_EQ(weather.consecutiveFailures(), 2);
    EXPECT_EQ(timerDelay(), 120.0);

    // The location service flaps: each grant arrives during the back-off.
    for (int grant = 0; grant < 5; ++grant) {
        kit::NotificationCenter::defaultCenter().post(LocationProvider::didAuthorizeNotification);
        // Five grants of 10 s each use up 50 s of the 120 s back-off. The 69.9 s after the loop
        // lead to 119.9 s and the last 0.1 s to its end, so the grants neither shorten the wait
        // nor start it anew.
        clock.advance(10);
        EXPECT_TRUE(fetcher->requests.empty()) << "grant " << grant;
    }
    clock.advance(69.9);
    EXPECT_TRUE(fetcher->requests.empty());
    clock.advance(0.1);
    ASSERT_EQ(fetcher->requests.size(), 1u) << "when the back-off ends";
    fetcher->answer(report(20));

    // Without failures a grant still fetches at once.
    clock.advance(60);
    kit::NotificationCenter::defaultCenter().post(LocationProvider::didAuthorizeNotification);
    clock.drain();
    EXPECT_EQ(fetcher->requests.size(), 1u);
}

TEST_F(WeatherProviderTest, ALegacyOnlyInstallIsCopiedWithoutRemovingAnything)
{
    // The old keys hold just a temperature and one fetch time. That time is 120 s back, so the
    // timer is expected after 1800 - 120 = 1680 s.
    const double legacyFetch = seconds(clock.now()) - 120;
    defaults->set(Cache::legacyTemperatureKey, 17);
    defaults->set(Cache::legacyLastFetchAtKey, legacyFetch);
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    EXPECT_EQ(weather.temperatureCelsius(), 17);
    EXPECT_EQ(defaults->optionalInteger(Cache::temperatureKey), 17);
    EXPECT_DOUBLE_EQ(defaults->doubleValue(Cache::lastFetchAtKey), legacyFetch);
    EXPECT_EQ(defaults->integer(Cache::cacheVersionKey), 4);
    EXPECT_TRUE(defaults->hasObject(Cache::legacyTemperatureKey));
    EXPECT_TRUE(defaults->hasObject(Cache::legacyLastFetchAtKey));
    EXPECT_EQ(weather.lastSuccessfulFetchAt(), weather.lastFetchAt()) << "the last attempt stands in";
    EXPECT_EQ(timerDelay(), 1680.0);
}

TEST_F(WeatherProviderTest, AnOlderCacheVersionLosesOnlyItsTemperatureAndLastAttempt)
{
    seedCache(60, 20);
    // Added because seedCache() leaves sunset out, and this test checks that both sun events
    // survive the migration.
    defaults->set(Cache::sunsetKey, sunset);
    // Set after seedCache(), which writes version 4; the older number is what starts the
    // migration.
    defaults->set(Cache::cacheVersionKey, 3);
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    EXPECT_FALSE(weather.temperatureCelsius());
    EXPECT_FALSE(defaults->hasObject(Cache::temperatureKey));
    EXPECT_FALSE(defaults->hasObject(Cache::lastFetchAtKey));
    EXPECT_EQ(defaults->integer(Cache::cacheVersionKey), 4);
    EXPECT_EQ(weather.windSpeedKmh(), 5);
    EXPECT_EQ(weather.conditionCode(), 3);
    EXPECT_FALSE(weather.isDay());
    EXPECT_EQ(weather.sunrise(), sunrise);
    EXPECT_EQ(weather.sunset(), sunset);
    EXPECT_EQ(timerDelay(), 1.0) << "no last attempt: due at once";
}

TEST_F(WeatherProviderTest, StoredValuesOfTheWrongKindReadAsAbsent)
{
    // Each value has a kind its key does not accept: text for a number, a flag or a time, a
    // fraction for a whole number, and a number for a date. None is converted; 4.5 does not become
    // 4, for example. The getters return empty, or the default where there is one: day, and the
    // distant past for the last attempt.
    defaults->set(Cache::temperatureKey, u"warm"_s);
    defaults->set(Cache::windSpeedKey, 4.5);
    defaults->set(Cache::isDayKey, u"no"_s);
    defaults->set(Cache::sunriseKey, 1736925120);
    defaults->set(Cache::lastFetchAtKey, u"yesterday"_s);
    // With the current version no migration runs, so the temperature is absent because of its kind
    // and not because it was dropped.
    defaults->set(Cache::cacheVersionKey, 4);
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    EXPECT_FALSE(weather.temperatureCelsius());
    EXPECT_FALSE(weather.windSpeedKmh());
    EXPECT_TRUE(weather.isDay());
    EXPECT_FALSE(weather.sunrise());
    EXPECT_EQ(weather.lastFetchAt(), Cache::distantPast());
}

TEST_F(WeatherProviderTest, AResultWithoutWindConditionOrSunEventsRemovesTheirKeys)
{
    seedCache(60);
    defaults->set(Cache::sunsetKey, sunset);
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    // Stores a result directly, without a fetch. The empty details have no wind, condition or sun
    // events, and their day flag is true, so the seeded night must be overwritten.
    weather.storeResult(20, Details {});
    EXPECT_EQ(weather.temperatureCelsius(), 20);
    EXPECT_FALSE(weather.windSpeedKmh());
    EXPECT_FALSE(weather.conditionCode());
    EXPECT_TRUE(weather.isDay());
    EXPECT_FALSE(weather.sunrise());
    EXPECT_FALSE(weather.sunset());
    // An absent value removes its key, so that the next start can't bring back an older one beside
    // the new temperature. The day flag has no absent state and is written each time.
    for (QLatin1String key :
        { Cache::windSpeedKey, Cache::conditionCodeKey, Cache::sunriseKey, Cache::sunsetKey })
        EXPECT_FALSE(defaults->hasObject(key)) << key.data();
    EXPECT_EQ(defaults->optionalBool(Cache::isDayKey), true);
    EXPECT_EQ(defaults->optionalInteger(Cache::temperatureKey), 20);
}

class WeatherTextsTest : public WeatherProviderTest
{
protected:
    // The units, the clock locale and the time format are shared by the whole process and outlive
    // the fixture, so they are put back after each test. The formatters are rebuilt last, once the
    // locale and the preference are set.
    void TearDown() override
    {
        UserSettings::shared().setTemperatureUnit(TemperatureUnit::celsius);
        UserSettings::shared().setSpeedUnit(SpeedUnit::kmh);
        setClockLocale(std::nullopt);
        setActiveTimeFormatPreference(TimeFormatPreference::system);
        rebuildDateFormatters();
    }
};

TEST_F(WeatherTextsTest, TemperatureAndWindFollowTheUnitsWithPlaceholdersWithoutData)
{
    makeLocation(Status::authorizedAlways, kBerlin);
    WeatherProvider &weather = makeProvider();
    UserSettings &settings = UserSettings::shared();
    struct Case
    {
        std::optional<int> value;
        TemperatureUnit temperatureUnit;
        SpeedUnit speedUnit;
        const char *temperature;
        const char *wind;
    };
    // The cases without a value come first, because a stored result stays for the cases after it.
    // One number serves as both temperature and wind: 20 gives 68°F and, from 12.4, 12 mph. For
    // -18 the exact temperature is -0.4°F, which must read 0 and not -0, and the wind is -11.2,
    // shown as -11 mph.
    const Case cases[] = {
        { std::nullopt, TemperatureUnit::celsius, SpeedUnit::kmh, "--°C", "-- km/h" },
        { std::nullopt, TemperatureUnit::fahrenheit, SpeedUnit::mph, "--°F", "-- mph" },
        { 22, TemperatureUnit::celsius, SpeedUnit::kmh, "22°C", "22 km/h" },
        { 20, TemperatureUnit::fahrenheit, SpeedUnit::mph, "68°F", "12 mph" },
        { -1, TemperatureUnit::celsius, SpeedUnit::kmh, "-1°C", "-1 km/h" },
        { -18, TemperatureUnit::fahrenheit, SpeedUnit::mph, "0°F", "-11 mph" },
    };
    for (const Case &c : cases) {
        if (c.value)
            weather.storeResult(*c.value, Details { c.value, 0, true, std::nullopt, std::nullopt });
        settings.setTemperatureUnit(c.temperatureUnit);
        settings.setSpeedUnit(c.speedUnit);
        EXPECT_EQ(weather.temperatureText(), QString::fromUtf8(c.temperature));
        EXPECT_EQ(weather.windText(), QString::fromUtf8(c.wind));
    }

    settings.setTemperatureUnit(TemperatureUnit::celsius);
    settings.setSpeedUnit(SpeedUnit::kmh);
    weather.refreshIfNeeded(true);
    clock.drain();
    // Goes through a fetch because storeResult() takes whole numbers; only a fetched answer can
    // carry halves to be rounded.
    fetcher->answer(report(-0.5, 0.5));
    EXPECT_EQ(weather.temperatureText(), u"-1°C"_s) << "halves round away from zero";
    EXPECT_EQ(weather.windText(), u"1 km/h"_s);
}

TEST_F(WeatherTextsTest, TextsAreReadAgainWhenTheValueOrTheUnitChanges)
{
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    int changes = 0;
    // Each call reads the text and reports at most one change afterwards, so it has to be called
    // again after a change to hear of the next one.
    const auto track = [&] {
        return kit::withObservationTracking([&] { return weather.temperatureText(); }, [&] { ++changes; });
    };
    EXPECT_EQ(track(), u"--°C"_s);
    weather.storeResult(7, Details {});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(track(), u"7°C"_s);
    UserSettings::shared().setTemperatureUnit(TemperatureUnit::fahrenheit);
    EXPECT_EQ(changes, 2);
    // 7 °C is 44.6 °F, which rounds to 45.
    EXPECT_EQ(track(), u"45°F"_s);
    weather.storeResult(7, Details {});
    EXPECT_EQ(changes, 2) << "the same value publishes nothing";
    // The equal value above left the last tracking armed, and this change uses it up. Otherwise
    // the unit set in TearDown() could call back into `changes` after it is gone.
    UserSettings::shared().setTemperatureUnit(TemperatureUnit::celsius);
    EXPECT_EQ(changes, 3) << "and the last tracking is used up before `changes` goes";
}

TEST_F(WeatherTextsTest, SunTimesUseTheClockFormatAndShowAPlaceholderInEveryLanguage)
{
    makeLocation(Status::notDetermined);
    WeatherProvider &weather = makeProvider();
    // The placeholder must stay the same whatever the language, so it is checked after each change
    // of locale and rebuild of the formatters. The locale of the last turn stays in force for the
    // times below.
    for (ClockLanguage language : allCases<ClockLanguage>()) {
        setClockLocale(locale(language));
        rebuildDateFormatters();
        EXPECT_EQ(weather.sunriseText(), u"--:--"_s) << rawValue(language).toStdString();
        EXPECT_EQ(weather.sunsetText(), u"--:--"_s) << rawValue(language).toStdString();
    }

    weather.storeResult(3, Details { 4, 3, true, sunrise, sunset });
    setActiveTimeFormatPreference(TimeFormatPreference::twentyFourHour);
    // The changed preference is followed by a rebuild of the time formatters before the texts are
    // read, in both formats.
    rebuildTimeFormatters();
    EXPECT_EQ(weather.sunriseText(), u"08:12"_s);
    EXPECT_EQ(weather.sunsetText(), u"16:31"_s);
    setActiveTimeFormatPreference(TimeFormatPreference::twelveHour);
    rebuildTimeFormatters();
    // The twelve-hour form drops the leading zero and carries no AM or PM mark, so 16:31 reads
    // 4:31.
    EXPECT_EQ(weather.sunriseText(), u"8:12"_s);
    EXPECT_EQ(weather.sunsetText(), u"4:31"_s);
}

TEST_F(WeatherTextsTest, ConditionTextsAreTranslatedIntoEveryClockLanguage)
{
    // The empty code is included because the text for unknown conditions needs a translation too.
    QList<std::optional<int>> codes { std::nullopt };
    for (int code : { 0, 1, 3, 45, 51, 56, 61, 66, 71, 80, 85, 95, 96 })
        codes.append(code);
    for (ClockLanguage language : allCases<ClockLanguage>()) {
        // English is left out because its texts are the keys themselves, and the system language
        // because it depends on the machine. For the others, getting the key back unchanged means
        // that a translation is missing.
        if (language == ClockLanguage::system || language == ClockLanguage::en)
            continue;
        setClockLocale(locale(language));
        for (const std::optional<int> &code : codes) {
            const QString key = weatherConditionText(code);
            EXPECT_NE(localizedClockString(key), key)
                << rawValue(language).toStdString() << ": " << key.toStdString();
        }
    }
    struct Case
    {
        ClockLanguage language;
        int code;
        QString text;
    };
    // Fixed samples catch a wrong translation, which the loop above would accept as long as it
    // differs from the key. Code 45 is checked in both kinds of Portuguese, Neblina and Nevoeiro,
    // so that neither falls back to the other.
    const Case cases[] = { { ClockLanguage::de, 3, u"Bedeckt"_s }, { ClockLanguage::ja, 0, u"晴れ"_s },
        { ClockLanguage::ptBR, 45, u"Neblina"_s }, { ClockLanguage::ptBR, 61, u"Chuva"_s },
        { ClockLanguage::pt, 45, u"Nevoeiro"_s }, { ClockLanguage::en, 45, u"Fog"_s } };
    for (const Case &c : cases) {
        setClockLocale(locale(c.language));
        EXPECT_EQ(localizedClockString(weatherConditionText(c.code)), c.text)
            << rawValue(c.language).toStdString();
    }
}

TEST(WeatherProviderLogTest, FailuresAreLoggedWithTheirKindCountAndWholeSecondsOfBackOff)
{
    struct Case
    {
        WeatherFailureKind kind;
        int count;
        double backoff;
        QString message;
    };
    // The last case has a fraction: 1800.9 s must read 1800s, so the seconds are cut off and not
    // rounded. The status case shows that the HTTP code becomes part of the message.
    const Case cases[] = {
        { WeatherFailureKind::transport(), 1, 60,
            u"Weather transport failed (1 consecutive), backing off 60s"_s },
        { WeatherFailureKind::status(401), 3, 240,
            u"Weather HTTP status 401 (3 consecutive), backing off 240s"_s },
        { WeatherFailureKind::parse(), 7, 1800.9,
            u"Weather parse failed (7 consecutive), backing off 1800s"_s },
    };
    for (const Case &c : cases) {
        LogCapture log("tovira.Weather");
        WeatherProvider::logFailure(c.kind, c.count, c.backoff);
        EXPECT_EQ(log.messages(), QStringList { c.message });
    }
}

} // namespace

// The weather service's answers, as a hostile or broken server sends them: the body parsed with and
// without the daily forecast, and the report turned into the values the provider stores.

#include "fuzz_support.h"

#include "providers/weather_http_fetcher.h"
#include "providers/weather_response_coordinator.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

namespace {

void check(const WeatherFetchResult &result, bool includeDaily)
{
    if (!result.report) {
        // Classified whatever it says, without touching the network.
        (void)WeatherResponseCoordinator::classifyError(result.error);
        return;
    }
    const CurrentWeather &current = result.report->current;
    if (!std::isfinite(current.temperatureCelsius) || !std::isfinite(current.windSpeedKmh))
        fuzz::fail("a report with a value that is no finite number");
    if (!includeDaily && result.report->daily)
        fuzz::fail("a daily forecast that was not asked for");
    const int temperature = WeatherResponseCoordinator::temperatureCelsius(current);
    const WeatherResponseCoordinator::WeatherDetails details
        = WeatherResponseCoordinator::weatherDetails(current, result.report->daily);
    if (std::abs(temperature) > 10'000'000 || std::abs(details.windSpeedKmh.value_or(0)) > 10'000'000)
        fuzz::fail("a stored value past every measurement");
    (void)weatherConditionText(details.conditionCode);
    for (const std::optional<QDateTime> &date : { details.sunrise, details.sunset }) {
        if (date && !date->isValid())
            fuzz::fail("an invalid sun event");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool includeDaily : { true, false })
        check(WeatherHttpFetcher::parseResponse(body, includeDaily), includeDaily);
    return 0;
}

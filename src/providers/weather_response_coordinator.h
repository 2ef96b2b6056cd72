#pragma once

#include "providers/weather_fetcher.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A classified failure of a weather fetch: what is recorded and logged.
struct WeatherFailureKind
{
    enum class Case { transport, statusCode, parse };

    Case kind = Case::transport;
    int statusCode = 0; // the HTTP status, for statusCode

    static WeatherFailureKind transport() { return { Case::transport, 0 }; }
    static WeatherFailureKind status(int code) { return { Case::statusCode, code }; }
    static WeatherFailureKind parse() { return { Case::parse, 0 }; }

    friend bool operator==(const WeatherFailureKind &, const WeatherFailureKind &) = default;
};

// Pure decisions that turn a service's answer into the values the weather provider stores.
namespace WeatherResponseCoordinator {

// One observation apart from the temperature. Wind, code and daylight are always present in a mapped
// result; they are optional because a stored result may lack them.
struct WeatherDetails
{
    std::optional<int> windSpeedKmh;
    std::optional<int> conditionCode; // WMO weather-interpretation code
    std::optional<bool> isDay;
    std::optional<QDateTime> sunrise; // of the first forecast day
    std::optional<QDateTime> sunset;

    friend bool operator==(const WeatherDetails &, const WeatherDetails &) = default;
};

// Whole degrees Celsius and whole kilometres per hour, rounded half away from zero (21.5 -> 22, -0.5 ->
// -1); values beyond the range of int are clamped to it.
int temperatureCelsius(const CurrentWeather &current);
int windSpeedKmh(const CurrentWeather &current);

// The details of `current`, with the sunrise and sunset of the forecast's first day (absent without a
// forecast, without days, or where the day lacks the event). The condition code is kept as sent.
WeatherDetails weatherDetails(const CurrentWeather &current, const std::optional<DailyForecast> &daily);

// A named service condition ("mostlyClear", "heavySnow", …) as its WMO code, for services that report
// names rather than codes. A name the table does not hold maps to 3 (overcast) and is logged.
int mapConditionCode(const QString &condition);

// Cancellations and network errors are transport failures; an HTTP error status is that status; a body
// that does not parse, or one too large to be a forecast, is a parse failure. Anything else is read from its
// description (lower case): "permission denied" (or "permissiondenied") is status 401, "unsupported protocol"
// (or "unsupportedprotocol") status 426; then the service's own errors are parse failures and the rest
// transport failures.
WeatherFailureKind classifyError(const WeatherFetchError &error);

} // namespace WeatherResponseCoordinator

// The English text of a WMO condition code (the key of its translations): "Clear", "Partly cloudy", …;
// "Conditions unavailable" for none and for codes outside the table. Callers translate it into the clock
// language with localizedClockString().
QString weatherConditionText(std::optional<int> code);

#pragma once

#include "settings/location_source.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The current weather as a forecast service reports it, already in degrees Celsius and kilometres per hour.
struct CurrentWeather
{
    double temperatureCelsius = 0;
    double windSpeedKmh = 0;
    int conditionCode = 0; // WMO weather-interpretation code, as the service sent it
    bool isDaylight = true;

    friend bool operator==(const CurrentWeather &, const CurrentWeather &) = default;
};

// One day of the daily forecast: its sun events, each absent where the sun does not rise or set.
struct DayWeather
{
    std::optional<QDateTime> sunrise;
    std::optional<QDateTime> sunset;

    friend bool operator==(const DayWeather &, const DayWeather &) = default;
};

struct DailyForecast
{
    QList<DayWeather> days; // today first; may be empty

    friend bool operator==(const DailyForecast &, const DailyForecast &) = default;
};

// One answer of the service: the current weather and, when it was asked for and given, the daily forecast.
struct WeatherReport
{
    CurrentWeather current;
    std::optional<DailyForecast> daily;

    friend bool operator==(const WeatherReport &, const WeatherReport &) = default;
};

// Why a request failed, as the fetcher saw it; WeatherResponseCoordinator::classifyError() turns it into
// the failure kind that is recorded and logged.
struct WeatherFetchError
{
    enum class Kind {
        cancelled, // the request was aborted
        network, // no answer: refused, unreachable, name not found, timed out, TLS
        httpStatus, // the server answered with an HTTP error status (httpStatus)
        invalidResponse, // the body is not JSON, or lacks or mistypes a value the system needs
        service, // the service answered with an error of its own
        tooLarge, // the answer passed WeatherHttpFetcher::maxResponseBytes; counted as a service error
        other,
    };

    Kind kind = Kind::other;
    int httpStatus = 0;
    QString description; // for the log and the classification; never shown to the user

    friend bool operator==(const WeatherFetchError &, const WeatherFetchError &) = default;
};

// A report or the error that stopped it.
struct WeatherFetchResult
{
    std::optional<WeatherReport> report;
    WeatherFetchError error; // meaningful only without a report

    static WeatherFetchResult success(WeatherReport report) { return { std::move(report), {} }; }
    static WeatherFetchResult failure(WeatherFetchError error) { return { std::nullopt, std::move(error) }; }
};

// Asks a forecast service for the weather at one coordinate. The coordinate leaves the machine: it is sent
// to the service. Main thread only; nothing waits for the network.
class WeatherFetcher
{
public:
    using Completion = std::function<void(const WeatherFetchResult &result)>;

    virtual ~WeatherFetcher();

    // Requests the current weather at `coordinate`, with today's sunrise and sunset when `includeDaily`.
    // `completion` is called exactly once, on the main thread and never inside this call; a fetcher
    // destroyed first never calls it.
    virtual void fetch(const GeoCoordinate &coordinate, bool includeDaily, Completion completion) = 0;
};

#pragma once

// What the Clima tests share: a weather provider of their own over a fake forecast service and a located
// fake location manager, and fixed live data for the complication values.
#include "complications/complication_live_data.h"
#include "kit/defaults.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "providers/weather_fetcher.h"
#include "providers/weather_provider.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>

#include <memory>

namespace ClimaTestSupport {

inline QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// A forecast service that counts the requests it gets and answers none.
class CountingWeatherFetcher final : public WeatherFetcher
{
public:
    void fetch(const GeoCoordinate &, bool, Completion) override { ++requests; }
    int requests = 0;
};

// A weather provider in a folder of its own whose location is known (Berlin), so that a due refresh asks
// the service at once.
class TestWeather
{
public:
    TestWeather()
    {
        auto manager = std::make_unique<FakeLocationManager>(LocationAuthorizationStatus::authorizedAlways);
        FakeLocationManager *fake = manager.get();
        location = std::make_unique<LocationProvider>(std::move(manager));
        fake->deliverLocations({ GeoCoordinate { 52.52, 13.405 } });
        defaults = std::make_unique<kit::Defaults>(dir.filePath(QStringLiteral("weather.json")));
        auto counting = std::make_unique<CountingWeatherFetcher>();
        fetcher = counting.get();
        WeatherProvider::Environment environment;
        environment.defaults = defaults.get();
        environment.locationProvider = [this]() -> LocationProvider & { return *location; };
        environment.fetcher = std::move(counting);
        provider = std::make_unique<WeatherProvider>(std::move(environment));
    }

    QTemporaryDir dir;
    std::unique_ptr<LocationProvider> location;
    std::unique_ptr<kit::Defaults> defaults;
    CountingWeatherFetcher *fetcher = nullptr;
    std::unique_ptr<WeatherProvider> provider;
};

// Fixed readings for every complication value while installed.
class FixedLiveData final : public ComplicationLiveData
{
public:
    FixedLiveData() { ComplicationLiveData::setCurrent(this); }
    ~FixedLiveData() override { ComplicationLiveData::setCurrent(nullptr); }
    FixedLiveData(const FixedLiveData &) = delete;
    FixedLiveData &operator=(const FixedLiveData &) = delete;

    WeatherReading weather() const override { return weatherReading; }
    PowerReading power() const override { return powerReading; }
    NowPlayingSnapshot nowPlaying() const override { return snapshot; }

    WeatherReading weatherReading { QStringLiteral("21°C"), QStringLiteral("12 km/h"), QStringLiteral("06:12"),
        QStringLiteral("18:24"), 2, QStringLiteral("Partly cloudy"), true };
    PowerReading powerReading { 80, false };
    NowPlayingSnapshot snapshot;
};

} // namespace ClimaTestSupport

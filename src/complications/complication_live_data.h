#pragma once

#include "providers/now_playing_snapshot.h"

#include <QString>

#include <optional>

// Where complication values read their live data: the weather, the battery and the media that is playing.
// The installed source is read at the moment of each call and nothing is kept, so a value follows its
// provider on the next tick. The built-in source reads the shared weather, now-playing and power-state
// providers (the first weather reading creates the weather provider). Tests install their own. Main thread.
class ComplicationLiveData
{
public:
    // The weather as the complications show it: texts already in the user's units.
    struct WeatherReading
    {
        QString temperatureText; // "21°C"; "--°C" or "--°F" without data
        QString windText; // "12 km/h"; "-- km/h" or "-- mph" without data
        QString sunriseText; // "06:12"; "--:--" without data
        QString sunsetText;
        std::optional<int> conditionCode; // WMO weather code; none without data
        QString conditionText; // English key of the condition; "Conditions unavailable" without a code
        bool isDaylight = true;

        friend bool operator==(const WeatherReading &, const WeatherReading &) = default;
    };

    // The internal battery.
    struct PowerReading
    {
        int batteryPercentage = 100; // 0…100
        bool isCharging = false;

        friend bool operator==(const PowerReading &, const PowerReading &) = default;
    };

    virtual ~ComplicationLiveData();

    virtual WeatherReading weather() const = 0;
    virtual PowerReading power() const = 0;
    virtual NowPlayingSnapshot nowPlaying() const = 0;

    // The weather reading before any data: placeholders in the user's temperature and speed units.
    static WeatherReading placeholderWeather();

    // The installed source, or the built-in one.
    static ComplicationLiveData &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the built-in one.
    static void setCurrent(ComplicationLiveData *source);
};

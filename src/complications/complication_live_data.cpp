/*
 * Supplies the weather, battery and now-playing values that complications show, from whichever
 * source is installed when current() is called. With none installed it hands out a single built-in
 * object that queries the shared providers anew on each call. placeholderWeather() bypasses the
 * source and depends only on the user's units.
 */
#include "complications/complication_live_data.h"

#include "providers/now_playing_provider.h"
#include "providers/power_state_provider.h"
#include "providers/weather_provider.h"
#include "settings/user_settings.h"

namespace {

// Reads the shared providers; the weather provider is created by the first weather reading.
class SharedProvidersLiveData final : public ComplicationLiveData
{
public:
    WeatherReading weather() const override
    {
        const WeatherProvider &provider = WeatherProvider::shared();
        WeatherReading reading;
        reading.temperatureText = provider.temperatureText();
        reading.windText = provider.windText();
        reading.sunriseText = provider.sunriseText();
        reading.sunsetText = provider.sunsetText();
        reading.conditionCode = provider.conditionCode();
        // Derived from the code already copied into the reading, so the text and the code describe
        // the same condition.
        reading.conditionText = weatherConditionText(reading.conditionCode);
        reading.isDaylight = provider.isDay();
        return reading;
    }
    PowerReading power() const override
    {
        const PowerStateProvider &provider = PowerStateProvider::shared();
        return { provider.batteryPercentage(), provider.isCharging() };
    }
    NowPlayingSnapshot nowPlaying() const override { return NowPlayingProvider::shared().snapshot(); }
};

ComplicationLiveData *installed = nullptr;

} // namespace

ComplicationLiveData::~ComplicationLiveData() = default;

ComplicationLiveData::WeatherReading ComplicationLiveData::placeholderWeather()
{
    const UserSettings &settings = UserSettings::shared();
    WeatherReading reading;
    reading.temperatureText = WeatherProvider::temperaturePlaceholder(settings.temperatureUnit());
    reading.windText = WeatherProvider::windPlaceholder(settings.speedUnit());
    reading.sunriseText = WeatherProvider::timePlaceholder();
    reading.sunsetText = WeatherProvider::timePlaceholder();
    // conditionCode stays empty and isDaylight keeps its default, true, so two placeholders made
    // with the same units compare equal.
    reading.conditionText = weatherConditionText(std::nullopt);
    return reading;
}

ComplicationLiveData &ComplicationLiveData::current()
{
    if (installed)
        return *installed;
    // Built by the first call that finds nothing installed and kept until the program exits, so a
    // reference to it outlasts later setCurrent() calls.
    static SharedProvidersLiveData sharedProviders;
    return sharedProviders;
}

void ComplicationLiveData::setCurrent(ComplicationLiveData *source)
{
    installed = source;
}

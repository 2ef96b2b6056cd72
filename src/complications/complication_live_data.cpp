#include "complications/complication_live_data.h"

#include "providers/now_playing_provider.h"
#include "providers/power_state_provider.h"
#include "settings/user_settings.h"

using namespace Qt::StringLiterals;

namespace {

// Reads the shared providers; weather has none yet and answers what it shows without data.
class SharedProvidersLiveData final : public ComplicationLiveData
{
public:
    WeatherReading weather() const override { return placeholderWeather(); }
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
    reading.temperatureText
        = settings.temperatureUnit() == TemperatureUnit::fahrenheit ? u"--°F"_s : u"--°C"_s;
    reading.windText = settings.speedUnit() == SpeedUnit::mph ? u"-- mph"_s : u"-- km/h"_s;
    reading.sunriseText = u"--:--"_s;
    reading.sunsetText = u"--:--"_s;
    reading.conditionText = u"Conditions unavailable"_s;
    return reading;
}

ComplicationLiveData &ComplicationLiveData::current()
{
    if (installed)
        return *installed;
    static SharedProvidersLiveData sharedProviders;
    return sharedProviders;
}

void ComplicationLiveData::setCurrent(ComplicationLiveData *source)
{
    installed = source;
}

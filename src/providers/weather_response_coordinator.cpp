/*
 * Turns a weather service's answer into stored values: measurements are rounded to int, conditions
 * become codes, and fetch errors become a small set of failure kinds. Named conditions go through
 * mapConditionCode, whose codes weatherConditionText can put into words; weatherDetails passes a
 * numeric code on unchanged. Nothing is kept between calls except the name table, which is built
 * on first use and then only read.
 */
#include "providers/weather_response_coordinator.h"

#include "kit/log.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace WeatherResponseCoordinator {

namespace {

int wholeNumber(double value)
{
    // NaN has to be caught first: std::clamp would hand it through, and std::lround has no defined
    // result for it. Clamping before rounding keeps the cast in range, so 3e9 becomes 2147483647.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // std::lround rounds halves away from zero.
    return int(std::lround(std::clamp(value, lowest, highest)));
}

} // namespace

int temperatureCelsius(const CurrentWeather &current)
{
    return wholeNumber(current.temperatureCelsius);
}

int windSpeedKmh(const CurrentWeather &current)
{
    return wholeNumber(current.windSpeedKmh);
}

WeatherDetails weatherDetails(const CurrentWeather &current, const std::optional<DailyForecast> &daily)
{
    WeatherDetails details;
    details.windSpeedKmh = windSpeedKmh(current);
    details.conditionCode = current.conditionCode;
    details.isDay = current.isDaylight;
    // A missing forecast and one without days both leave sunrise and sunset unset; first() needs a
    // non-empty list. The first entry counts as today without a look at its date.
    if (daily && !daily->days.isEmpty()) {
        const DayWeather &today = daily->days.first();
        details.sunrise = today.sunrise;
        details.sunset = today.sunset;
    }
    return details;
}

int mapConditionCode(const QString &condition)
{
    static const QHash<QString, int> codes = [] {
        // Grouped by code here, then turned round into name to code for the lookup. A name listed
        // twice would keep the code of its later row. A code added here needs a case in
        // weatherConditionText, or its text is "Conditions unavailable".
        const std::pair<int, QStringList> table[] = {
            { 0, { u"clear"_s, u"hot"_s, u"frigid"_s } },
            { 1, { u"mostlyClear"_s } },
            { 2, { u"partlyCloudy"_s } },
            { 3, { u"cloudy"_s, u"mostlyCloudy"_s, u"breezy"_s, u"windy"_s } },
            { 45, { u"foggy"_s, u"haze"_s, u"smoky"_s, u"blowingDust"_s } },
            { 53, { u"drizzle"_s } },
            { 57, { u"freezingDrizzle"_s } },
            { 63, { u"rain"_s } },
            { 65, { u"heavyRain"_s } },
            { 67, { u"freezingRain"_s, u"sleet"_s } },
            { 71, { u"flurries"_s, u"sunFlurries"_s } },
            { 73, { u"snow"_s } },
            { 75, { u"heavySnow"_s, u"blizzard"_s, u"blowingSnow"_s } },
            { 77, { u"hail"_s } },
            { 80, { u"sunShowers"_s } },
            { 85, { u"wintryMix"_s } },
            { 95,
                { u"isolatedThunderstorms"_s, u"scatteredThunderstorms"_s, u"strongStorms"_s,
                    u"thunderstorms"_s } },
            { 96, { u"hurricane"_s, u"tropicalStorm"_s } },
        };
        QHash<QString, int> byName;
        for (const auto &[code, names] : table) {
            for (const QString &name : names)
                byName.insert(name, code);
        }
        return byName;
    }();
    // The match is exact and case-sensitive: "heavySnow" gives 75, while "HeavySnow" ends at the
    // fallback.
    const auto found = codes.constFind(condition);
    if (found != codes.constEnd())
        return *found;
    qCWarning(kit::Log::category("Weather")).noquote()
        << u"Unmapped WeatherKit condition %1 — falling back to overcast"_s.arg(condition);
    return 3;
}

WeatherFailureKind classifyError(const WeatherFetchError &error)
{
    using Kind = WeatherFetchError::Kind;
    switch (error.kind) {
    case Kind::cancelled:
    case Kind::network:
        return WeatherFailureKind::transport();
    case Kind::httpStatus:
        // An error with a status below 400 is judged by its description instead: 204 with no known
        // phrase ends as a transport failure.
        if (error.httpStatus >= 400)
            return WeatherFailureKind::status(error.httpStatus);
        break;
    case Kind::invalidResponse:
    case Kind::tooLarge:
        return WeatherFailureKind::parse();
    case Kind::service:
    case Kind::other:
        break;
    }
    const QString description = error.description.toLower();
    // The phrases are tested before the service kind, so a service error reading
    // "PermissionDenied" becomes status 401 and not a parse failure. The text was lowered above,
    // so a phrase added here must be lower case.
    if (description.contains("permissiondenied"_L1) || description.contains("permission denied"_L1))
        return WeatherFailureKind::status(401);
    if (description.contains("unsupportedprotocol"_L1) || description.contains("unsupported protocol"_L1))
        return WeatherFailureKind::status(426);
    if (error.kind == Kind::service)
        return WeatherFailureKind::parse();
    return WeatherFailureKind::transport();
}

} // namespace WeatherResponseCoordinator

QString weatherConditionText(std::optional<int> code)
{
    if (!code)
        return u"Conditions unavailable"_s;
    // Also covers codes that mapConditionCode does not return, such as 48 or 99, because a service
    // may send its codes directly.
    switch (*code) {
    case 0:
        return u"Clear"_s;
    case 1:
    case 2:
        return u"Partly cloudy"_s;
    case 3:
        return u"Overcast"_s;
    case 45:
    case 48:
        return u"Fog"_s;
    case 51:
    case 53:
    case 55:
        return u"Drizzle"_s;
    case 56:
    case 57:
        return u"Freezing drizzle"_s;
    case 61:
    case 63:
    case 65:
        return u"Rain"_s;
    case 66:
    case 67:
        return u"Freezing rain"_s;
    case 71:
    case 73:
    case 75:
    case 77:
        return u"Snow"_s;
    case 80:
    case 81:
    case 82:
        return u"Showers"_s;
    case 85:
    case 86:
        return u"Snow showers"_s;
    case 95:
        return u"Thunderstorm"_s;
    case 96:
    case 99:
        return u"Storm"_s;
    default:
        return u"Conditions unavailable"_s;
    }
}

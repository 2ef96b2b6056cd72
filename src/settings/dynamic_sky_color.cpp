/*
 * Turns a time, or a solar elevation, into a bottom and top sky colour. Both colour functions end
 * in one table lookup: the clock-time function first derives a substitute elevation and passes it
 * on, while a caller with a location takes the elevation from the solar position function. The
 * lookup finds the two stops around the elevation and blends each end of the gradient separately.
 * Its search needs the stops in ascending order.
 */
#include "settings/dynamic_sky_color.h"

#include "kit/log.h"
#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DynamicSkyColor {

namespace {

Stop stop(double elevation, const char *bottom, const char *top)
{
    return { elevation, colorFromHex(QLatin1StringView(bottom)), colorFromHex(QLatin1StringView(top)) };
}

// Factors to multiply by: an angle in radians times `degrees` gives degrees, one in degrees times
// `radians` gives radians.
constexpr double degrees = 180.0 / std::numbers::pi;
constexpr double radians = std::numbers::pi / 180.0;

} // namespace

const std::array<Stop, 12> &stops()
{
    // Built on the first call and shared from then on; C++ makes the initialization of a local
    // static thread-safe.
    static const std::array<Stop, 12> table { {
        stop(-30, "#030712", "#0A1021"),
        stop(-20, "#07122D", "#121A38"),
        stop(-12, "#102048", "#1A2952"),
        stop(-6, "#3F255C", "#202458"),
        stop(-2, "#8E442A", "#3D2A67"),
        stop(4, "#C56A3D", "#6F4A8F"),
        stop(6, "#C8986A", "#6898C2"),
        stop(10, "#D9A678", "#7DA6D8"),
        stop(20, "#A5CAE9", "#5A92CF"),
        stop(45, "#8CC2E8", "#3F7EC4"),
        stop(70, "#82B7E1", "#2F6EB4"),
        stop(90, "#7AAEDB", "#2A66AA"),
    } };
    return table;
}

SkyColors colorsForSunElevation(double elevation)
{
    const std::array<Stop, 12> &table = stops();
    const Stop &lowest = table.front();
    const Stop &highest = table.back();
    // NaN has to be caught first: it passes through std::clamp and fails every comparison below,
    // so the search would return end(), which must not be dereferenced.
    if (std::isnan(elevation)) {
        qCWarning(kit::Log::category("Background")) << "Sky colours asked for a NaN solar elevation";
        return { lowest.bottom, lowest.top };
    }
    const double e = std::clamp(elevation, lowest.elevation, highest.elevation);
    if (e <= lowest.elevation)
        return { lowest.bottom, lowest.top };
    if (e >= highest.elevation)
        return { highest.bottom, highest.top };
    // An elevation equal to a stop's uses the pair below it, of which it is the upper end.
    const auto upper
        = std::find_if(table.begin() + 1, table.end(), [e](const Stop &s) { return e <= s.elevation; });
    // The search starts at the second stop, so there is one before `upper`; the two early returns
    // leave an elevation strictly inside the table, so a stop is found.
    const Stop &lower = *(upper - 1);
    const double t = std::clamp((e - lower.elevation) / (upper->elevation - lower.elevation), 0.0, 1.0);
    // Smoothstep flattens the blend near both stops. Elevation 12.5 lies between 10 and 20: t =
    // 0.25 and s = 0.0625 * 2.5 = 0.15625, so the colour stays closer to the lower stop.
    const double s = t * t * (3 - 2 * t);
    return { interpolateColor(lower.bottom, upper->bottom, s), interpolateColor(lower.top, upper->top, s) };
}

SkyColors colorsForClockTime(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    // A sine wave over 24 hours, zero at 06:00 and 18:00. Seconds are left out, so the result
    // changes once a minute.
    const double x = std::sin((time.minute() / 60.0 + time.hour() - 6) / 12.0 * std::numbers::pi);
    // Day and night have different amplitudes but meet at -6 when x is 0, so there is no jump. At
    // 09:00 x is about 0.707, which gives about 42 degrees.
    const double elevation = x >= 0 ? x * 68 - 6 : x * 28 - 6;
    return colorsForSunElevation(elevation);
}

SolarPosition solarElevation(const QDateTime &date, double latitude, double longitude)
{
    // Days since the J2000.0 epoch; std::fmod keeps the sign of the dividend, as the formulas expect.
    const double n = double(date.toMSecsSinceEpoch()) / 1000.0 / 86400.0 + 2440587.5 - 2451545.0;
    const double meanLongitude = std::fmod(280.46 + 0.9856474 * n, 360.0);
    const double meanAnomaly = std::fmod(357.528 + 0.9856003 * n, 360.0) * radians;
    // The sine terms are corrections in degrees, so they are added to the mean longitude before
    // the whole sum becomes radians.
    const double eclipticLongitude
        = (meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.02 * std::sin(2 * meanAnomaly)) * radians;
    const double obliquity = (23.439 - 0.0000004 * n) * radians;
    const double declination = std::asin(std::sin(obliquity) * std::sin(eclipticLongitude));
    // atan2 keeps the quadrant, which a plain arctangent of the quotient would lose.
    const double rightAscension
        = std::atan2(std::cos(obliquity) * std::sin(eclipticLongitude), std::cos(eclipticLongitude));
    const double sidereal = std::fmod(280.46061837 + 360.98564736629 * n, 360.0);
    // Summed in degrees, hence the conversion of the right ascension. The angle is not reduced to
    // one turn, because only its sine and cosine are used.
    const double hourAngle = (longitude + sidereal - rightAscension * degrees) * radians;
    const double phi = latitude * radians;

    const double sinElevation
        = std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::cos(hourAngle);
    // Rounding can push the sine just past 1 or -1, where asin would return NaN.
    const double elevation = std::asin(std::clamp(sinElevation, -1.0, 1.0));
    const double cosAzimuth = (std::sin(declination) - std::sin(phi) * std::sin(elevation))
        / (std::cos(phi) * std::cos(elevation));
    const double a = std::acos(std::clamp(cosAzimuth, -1.0, 1.0)) * degrees;
    // acos only yields 0 to 180, the eastern half. A positive sine of the hour angle means the sun
    // has passed the meridian, so the angle is mirrored to the west: 100 becomes 260.
    const double azimuth = std::sin(hourAngle) > 0 ? 360 - a : a;
    return { elevation * degrees, azimuth };
}

} // namespace DynamicSkyColor

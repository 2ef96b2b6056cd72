#pragma once

#include <QColor>
#include <QDateTime>

#include <array>

// The colours of the "Sky" background: a vertical two-colour gradient that follows the sun. Pure
// functions over one table built once; any thread.
namespace DynamicSkyColor {

// One sky stop: the colours that apply exactly at a solar elevation (degrees above the horizon).
struct Stop
{
    double elevation;
    QColor bottom; // the horizon end of the gradient
    QColor top;
};

// The twelve stops, in ascending elevation from −30 to 90 degrees.
const std::array<Stop, 12> &stops();

// Every sky colour pair is {bottom, top}; blends and gradients rely on that order.
using SkyColors = std::array<QColor, 2>;

// The sky for a solar elevation in degrees, clamped to the table's −30…90; between two stops the
// colours blend with a smoothstep ease. A NaN elevation gives the lowest stop.
SkyColors colorsForSunElevation(double elevation);

// The sky without a location: a substitute elevation from the hour and minute of `date` in the local
// time zone (−6 at 06:00 and 18:00, 62 at noon, −34 at midnight).
SkyColors colorsForClockTime(const QDateTime &date);

// Solar elevation above the horizon and azimuth clockwise from north (0…360), in degrees.
struct SolarPosition
{
    double elevation;
    double azimuth;
};

// The low-precision solar position at `date` for a place given in degrees, north and east positive.
SolarPosition solarElevation(const QDateTime &date, double latitude, double longitude);

} // namespace DynamicSkyColor

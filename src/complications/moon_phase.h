#pragma once

#include <QDateTime>
#include <QPainterPath>
#include <QString>

#include <optional>

// The moon's phase for a date and the small drawn moon of the inline complication view. Pure functions of
// their inputs; nothing is cached. Main thread (the name reads the clock language).

// One of the eight phases: its name in the clock language, its symbol name ("moonphase.full.moon") and
// its emoji (a single code point, U+1F311 … U+1F318).
struct MoonPhaseInfo
{
    QString name;
    QString symbol;
    QString emoji;

    friend bool operator==(const MoonPhaseInfo &, const MoonPhaseInfo &) = default;
};

// The share of the lunation at `secondsSince1970` (UTC), in [0, 1): 0 at the new moon of 6 January 2000
// 14:24 UTC and every 29.53059 days from it, earlier dates included; NaN for NaN.
double moonPhaseCycleFraction(double secondsSince1970);
// The phase whose half-open bin holds `cycleFraction` (the new moon from 0.9375 up to 0.0625); a value in
// no bin, NaN included, is the new moon.
MoonPhaseInfo moonPhaseInfoForCycleFraction(double cycleFraction);
// The phase at `date`; an invalid date is the new moon.
MoonPhaseInfo moonPhaseInfo(const QDateTime &date);

// The representative lit share (0, 0.125 … 0.875) of one of the eight phase symbols (exact,
// case-sensitive); none for any other name.
std::optional<double> moonPhaseFraction(const QString &symbolName);

// The lit part of the disc of radius `radius` around (`centerX`, `centerY`) at `phaseAngle` radians
// (2π × the lit share): a closed polygon of 130 points, the limb from one pole to the other, then the
// terminator back. Waxing (angle ≤ π) is lit on the side of increasing x and starts at y = centerY +
// radius, which is the top of the disc in a y-up layer; waning is lit on the side of decreasing x.
QPainterPath moonTerminatorPath(double centerX, double centerY, double radius, double phaseAngle);

// The three paths of a drawn moon in the square (0, 0, size, size).
struct MoonPaths
{
    QPainterPath disc; // the whole disc
    QPainterPath litPart;
    QPainterPath outline; // the disc's ellipse again, as a separate path for stroking
};

// The moon of a phase symbol in a square of side `size` (points), inset by the larger of 6 % of the side
// and 0.75 on every side. None when the name is not one of the eight phase symbols, `size` is not a
// positive finite number, or the inset square is empty.
std::optional<MoonPaths> moonLitPath(const QString &symbolName, double size);

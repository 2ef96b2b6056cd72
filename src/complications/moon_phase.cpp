/*
 * Turns a moment into a share of the lunar cycle, the share into one of eight phases, and a
 * phase's symbol name into a drawable lit shape. All three steps meet in the table kPhases, so a
 * symbol given out by moonPhaseInfo() is a key that moonLitPath() accepts. Drawing starts from the
 * symbol alone and uses the phase's fixed fraction, not the exact age of the moon.
 */
#include "complications/moon_phase.h"

#include "settings/clock_text.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

struct Phase
{
    double lowerBound; // the bin starts here, inclusive; it ends at the next phase's bound
    const char *nameKey;
    QStringView symbol;
    char32_t emoji;
    // The middle of the bin, such as 0.125 for 0.0625 to 0.1875; drawing takes it as the share of
    // a full turn.
    double fraction;
};

// In bin order from the waxing crescent; the new moon takes what no bin holds.
constexpr std::array<Phase, 8> kPhases { {
    { 0.0625, "Waxing Crescent", u"moonphase.waxing.crescent", U'\U0001F312', 0.125 },
    { 0.1875, "First Quarter", u"moonphase.first.quarter", U'\U0001F313', 0.25 },
    { 0.3125, "Waxing Gibbous", u"moonphase.waxing.gibbous", U'\U0001F314', 0.375 },
    { 0.4375, "Full Moon", u"moonphase.full.moon", U'\U0001F315', 0.5 },
    { 0.5625, "Waning Gibbous", u"moonphase.waning.gibbous", U'\U0001F316', 0.625 },
    { 0.6875, "Last Quarter", u"moonphase.last.quarter", U'\U0001F317', 0.75 },
    { 0.8125, "Waning Crescent", u"moonphase.waning.crescent", U'\U0001F318', 0.875 },
    { 0.9375, "New Moon", u"moonphase.new.moon", U'\U0001F311', 0.0 },
} };
// Relies on the new moon being the last row of the table.
constexpr const Phase &kNewMoon = kPhases.back();

constexpr double kSynodicMonthDays = 29.53059;
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kReferenceNewMoonJulianDay = 2451550.1; // 6 January 2000, 14:24 UTC
// cos(π/2) as double precision computes it: the x offset of the poles.
constexpr double kPoleCosine = 6.123233995736766e-17;
constexpr int kLimbSteps = 64;

MoonPhaseInfo infoOf(const Phase &phase)
{
    return { localizedClockString(phase.nameKey), phase.symbol.toString(),
        QString::fromUcs4(&phase.emoji, 1) };
}

} // namespace

double moonPhaseCycleFraction(double secondsSince1970)
{
    // Days since the reference new moon, negative before it: 0 seconds gives 2440587.5 - 2451550.1
    // = -10962.6.
    const double days = secondsSince1970 / 86400.0 + kUnixEpochJulianDay - kReferenceNewMoonJulianDay;
    double age = std::fmod(days, kSynodicMonthDays);
    // fmod keeps the sign of its first operand, so earlier dates need one more month: for 0
    // seconds the age of -6.75 becomes 22.78 days, a share of about 0.771.
    if (age < 0)
        age += kSynodicMonthDays;
    // The phase angle over a full turn, computed the long way round so bin edges fall where they always did.
    const double share = age / kSynodicMonthDays;
    return (share + share) * std::numbers::pi / (2.0 * std::numbers::pi);
}

MoonPhaseInfo moonPhaseInfoForCycleFraction(double cycleFraction)
{
    // Stops before the last row, whose bin wraps through 0. A share of 0.771 lies between 0.6875
    // and 0.8125 and gives the last quarter; 0.95 and 0.03 match no pair of bounds and fall
    // through to the new moon.
    for (size_t i = 0; i + 1 < kPhases.size(); ++i) {
        if (cycleFraction >= kPhases[i].lowerBound && cycleFraction < kPhases[i + 1].lowerBound)
            return infoOf(kPhases[i]);
    }
    return infoOf(kNewMoon);
}

MoonPhaseInfo moonPhaseInfo(const QDateTime &date)
{
    if (!date.isValid())
        return infoOf(kNewMoon);
    return moonPhaseInfoForCycleFraction(moonPhaseCycleFraction(double(date.toMSecsSinceEpoch()) / 1000.0));
}

std::optional<double> moonPhaseFraction(const QString &symbolName)
{
    const auto phase = std::find_if(kPhases.begin(), kPhases.end(),
        [&](const Phase &candidate) { return candidate.symbol == symbolName; });
    if (phase == kPhases.end())
        return std::nullopt;
    return phase->fraction;
}

QPainterPath moonTerminatorPath(double centerX, double centerY, double radius, double phaseAngle)
{
    // Horizontal scale of the terminator: 1 at the new moon puts it on the limb, 0 at a quarter
    // makes it straight, and -1 at the full moon puts it on the opposite limb.
    const double k = std::cos(phaseAngle);
    const bool waxing = phaseAngle <= std::numbers::pi;
    // Waxing runs the limb from the pole at +radius through increasing x; waning from the pole at -radius
    // through decreasing x.
    const double angleOffset = waxing ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    const double startY = waxing ? centerY + radius : centerY - radius;
    QPainterPath path;
    // This is the limb's point for i = 0, which is why the loop below starts at 1.
    path.moveTo(centerX + radius * kPoleCosine, startY);
    for (int i = 1; i <= kLimbSteps; ++i) {
        const double a = double(i) / kLimbSteps * std::numbers::pi + angleOffset;
        path.lineTo(centerX + radius * std::cos(a), centerY - radius * std::sin(a));
    }
    // Takes the same angles back from the far pole with x scaled by k; the heights match the
    // limb's, so both curves meet at the poles.
    for (int j = kLimbSteps; j >= 0; --j) {
        const double a = double(j) / kLimbSteps * std::numbers::pi + angleOffset;
        path.lineTo(centerX + radius * k * std::cos(a), centerY - radius * std::sin(a));
    }
    path.closeSubpath();
    return path;
}

std::optional<MoonPaths> moonLitPath(const QString &symbolName, double size)
{
    const std::optional<double> fraction = moonPhaseFraction(symbolName);
    if (!fraction || !std::isfinite(size) || size <= 0)
        return std::nullopt;
    // The 6 % takes over above a size of 12.5: a size of 50 has an inset of 3 and a side of 44,
    // while at 1.5 the inset of 0.75 leaves no square.
    const double inset = std::max(0.06 * size, 0.75);
    const double side = std::max(size - 2 * inset, 0.0);
    const QRectF square(inset, inset, side, side);
    if (square.width() <= 0 || square.height() <= 0)
        return std::nullopt;
    MoonPaths paths;
    paths.disc.addEllipse(square);
    paths.outline.addEllipse(square);
    // The first quarter's 0.25 becomes π/2 and fills half the disc; the new moon's 0 gives a
    // polygon without area.
    paths.litPart = moonTerminatorPath(
        square.center().x(), square.center().y(), side / 2, 2 * std::numbers::pi * *fraction);
    return paths;
}

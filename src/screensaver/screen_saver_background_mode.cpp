/*
 * Maps the background modes to their stored names and their labels through one table, which every
 * function here reads, so a name that is written is also one that is accepted. The table's order
 * is the order in which the modes are listed.
 */
#include "screensaver/screen_saver_background_mode.h"

#include "kit/localization.h"

#include <QList>

#include <array>

namespace {

struct Row
{
    ScreenSaverBackgroundMode mode;
    const char *raw;
    const char *title;
};

constexpr std::array<Row, 3> rows { {
    { ScreenSaverBackgroundMode::solid, "solid", "Solid" },
    { ScreenSaverBackgroundMode::animatedGradient, "animatedGradient", "Animated Gradient" },
    { ScreenSaverBackgroundMode::fluidGradient, "fluidGradient", "Fluid Gradient" },
} };

const Row &row(ScreenSaverBackgroundMode mode)
{
    for (const Row &candidate : rows) {
        if (candidate.mode == mode)
            return candidate;
    }
    // A value outside the table, such as one cast from a number, is treated as animatedGradient,
    // so the returned reference is valid for any input.
    return rows[1];
}

} // namespace

QString rawValue(ScreenSaverBackgroundMode mode)
{
    return QString::fromLatin1(row(mode).raw);
}

template <> std::optional<ScreenSaverBackgroundMode> fromRawValue<ScreenSaverBackgroundMode>(const QString &rawValue)
{
    // The match is exact, case included: "solid" gives a mode, "Solid" gives none.
    for (const Row &candidate : rows) {
        if (rawValue == QLatin1String(candidate.raw))
            return candidate.mode;
    }
    return std::nullopt;
}

template <> const QList<ScreenSaverBackgroundMode> &allCases<ScreenSaverBackgroundMode>()
{
    static const QList<ScreenSaverBackgroundMode> cases = [] {
        QList<ScreenSaverBackgroundMode> all;
        for (const Row &candidate : rows)
            all.append(candidate.mode);
        return all;
    }();
    return cases;
}

QString title(ScreenSaverBackgroundMode mode)
{
    return kit::tr(row(mode).title);
}

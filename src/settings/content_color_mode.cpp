/*
 * Maps each content colour mode to its stored text, its display name and its fixed colour through
 * one constant table. The per-mode queries index that table by the enum's underlying value, while
 * parsing and listing go through a second table of mode and raw value pairs, derived from the
 * first on first use. A mode's data therefore lives in a single row, and the row order has to
 * follow the enum's declaration order.
 */
#include "settings/content_color_mode.h"

#include "kit/localization.h"
#include "settings/color_functions.h"
#include "settings/raw_value_table_p.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct Info
{
    ContentColorMode mode;
    QLatin1StringView raw;
    const char *name; // English source text of the localized display name
    const char *hex; // none: plain white
};

// In declared order: row i describes the case with underlying value i.
constexpr std::array<Info, 19> modes { {
    { ContentColorMode::automatic, "auto"_L1, "Auto", nullptr },
    { ContentColorMode::black, "black"_L1, "Black", "#000000" },
    { ContentColorMode::charcoal, "charcoal"_L1, "Charcoal", "#1A1A1C" },
    { ContentColorMode::slate, "slate"_L1, "Slate", "#2B3440" },
    { ContentColorMode::paper, "paper"_L1, "Paper", "#F7F5EF" },
    { ContentColorMode::mist, "mist"_L1, "Mist", "#E8EEF5" },
    { ContentColorMode::appleBlue, "appleBlue"_L1, "Blue", "#007AFF" },
    { ContentColorMode::appleIndigo, "appleIndigo"_L1, "Indigo", "#5856D6" },
    { ContentColorMode::applePurple, "applePurple"_L1, "Purple", "#AF52DE" },
    { ContentColorMode::applePink, "applePink"_L1, "Pink", "#F26D8A" },
    { ContentColorMode::appleRed, "appleRed"_L1, "Red", "#F06A62" },
    { ContentColorMode::appleOrange, "appleOrange"_L1, "Orange", "#FF9500" },
    { ContentColorMode::appleYellow, "appleYellow"_L1, "Yellow", "#FFCC00" },
    { ContentColorMode::appleGreen, "appleGreen"_L1, "Green", "#34C759" },
    { ContentColorMode::appleMint, "appleMint"_L1, "Mint", "#00C7BE" },
    { ContentColorMode::appleCyan, "appleCyan"_L1, "Cyan", "#32ADE6" },
    { ContentColorMode::appleBrown, "appleBrown"_L1, "Brown", "#A2845E" },
    { ContentColorMode::appleTeal, "appleTeal"_L1, "Teal", "#0F9D8A" },
    { ContentColorMode::custom, "custom"_L1, "Custom", nullptr },
} };

// Checks the end of the table only: the last row is `custom` with value 18, which fits 19 rows
// numbered 0 to 18. Two rows swapped in the middle would still compile, and each mode would then
// get the other's data.
static_assert(modes.back().mode == ContentColorMode::custom && std::size_t(ContentColorMode::custom) == 18);

// `mode` must be a declared case, since operator[] does no range check. `black` has value 1 and so
// reads row 1, "#000000".
const Info &info(ContentColorMode mode)
{
    return modes[std::size_t(mode)];
}

const std::array<RawValueTable::Row<ContentColorMode>, 19> &rows()
{
    // The lambda runs once, on the first call; initialising a local static is thread-safe in C++,
    // so concurrent first calls are fine.
    static const std::array<RawValueTable::Row<ContentColorMode>, 19> table = [] {
        std::array<RawValueTable::Row<ContentColorMode>, 19> result;
        for (std::size_t i = 0; i < modes.size(); ++i)
            result[i] = { modes[i].mode, modes[i].raw };
        return result;
    }();
    return table;
}

} // namespace

QString rawValue(ContentColorMode mode)
{
    return QString(info(mode).raw);
}

QString id(ContentColorMode mode)
{
    return rawValue(mode);
}

template <> std::optional<ContentColorMode> fromRawValue<ContentColorMode>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<ContentColorMode>(rows(), rawValue);
}

template <> const QList<ContentColorMode> &allCases<ContentColorMode>()
{
    // Kept in a static because the function returns a reference, which must outlive the call.
    static const QList<ContentColorMode> cases = RawValueTable::allCases<ContentColorMode>(rows());
    return cases;
}

QString displayName(ContentColorMode mode)
{
    return kit::tr(info(mode).name);
}

QColor color(ContentColorMode mode)
{
    const char *hex = info(mode).hex;
    return hex ? colorFromHex(QLatin1StringView(hex)) : QColor::fromRgbF(1, 1, 1);
}

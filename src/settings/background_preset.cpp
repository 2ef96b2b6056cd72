/*
 * Describes the palette in one constant table and answers questions about a preset by looking up
 * its row. Raw value, display name and kind come straight from the row, while hex colours are
 * parsed once into a second table with the same index. The kind then steers the colour functions:
 * gradients take their fixed pair, the sky is computed from time and place, and the rest have no
 * pair and fall back to a single representative colour. The derived tables are built on first use
 * and not changed afterwards.
 */
#include "settings/background_preset.h"

#include "kit/clock.h"
#include "kit/localization.h"
#include "settings/color_functions.h"
#include "settings/dynamic_sky_color.h"
#include "settings/raw_value_table_p.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Decides where colours come from: gradient and dynamicSky yield a pair in colors(), the other
// three yield none. The customGradient preset is listed as a plain gradient, so it gets its fixed
// pair here too.
enum class Kind {
    solid, // one colour
    noFill, // transparent: nothing drawn, a neutral representative colour
    gradient, // two fixed colours
    customSolid, // a fixed representative colour, no gradient
    dynamicSky, // the sky colours of the moment
};

// A null colour means the row has none: second is set for gradients only, and the dynamic row
// leaves both null.
struct Info
{
    BackgroundPreset preset;
    QLatin1StringView raw;
    const char *name; // English source text of the localized display name
    Kind kind;
    const char *first; // the solid's colour, or the gradient's first; the representative of the others
    const char *second; // the gradient's second colour
};

// In declared order: row i describes the case with underlying value i.
constexpr std::array<Info, 40> presets { {
    { BackgroundPreset::black, "black"_L1, "Black", Kind::solid, "#000000", nullptr },
    { BackgroundPreset::transparent, "transparent"_L1, "Transparent", Kind::noFill, "#808080", nullptr },
    { BackgroundPreset::midnight, "midnight"_L1, "Midnight", Kind::solid, "#081423", nullptr },
    { BackgroundPreset::charcoal, "charcoal"_L1, "Charcoal", Kind::solid, "#1A1A1C", nullptr },
    { BackgroundPreset::slate, "slate"_L1, "Slate", Kind::solid, "#2B3440", nullptr },
    { BackgroundPreset::paper, "paper"_L1, "Paper", Kind::solid, "#F7F5EF", nullptr },
    { BackgroundPreset::mist, "mist"_L1, "Mist", Kind::solid, "#E8EEF5", nullptr },
    { BackgroundPreset::appleBlue, "appleBlue"_L1, "Blue", Kind::solid, "#007AFF", nullptr },
    { BackgroundPreset::appleIndigo, "appleIndigo"_L1, "Indigo", Kind::solid, "#5856D6", nullptr },
    { BackgroundPreset::applePurple, "applePurple"_L1, "Purple", Kind::solid, "#AF52DE", nullptr },
    { BackgroundPreset::applePink, "applePink"_L1, "Pink", Kind::solid, "#F26D8A", nullptr },
    { BackgroundPreset::appleRed, "appleRed"_L1, "Red", Kind::solid, "#F06A62", nullptr },
    { BackgroundPreset::appleOrange, "appleOrange"_L1, "Orange", Kind::solid, "#FF9500", nullptr },
    { BackgroundPreset::appleYellow, "appleYellow"_L1, "Yellow", Kind::solid, "#FFCC00", nullptr },
    { BackgroundPreset::appleGreen, "appleGreen"_L1, "Green", Kind::solid, "#34C759", nullptr },
    { BackgroundPreset::appleMint, "appleMint"_L1, "Mint", Kind::solid, "#00C7BE", nullptr },
    { BackgroundPreset::appleCyan, "appleCyan"_L1, "Cyan", Kind::solid, "#32ADE6", nullptr },
    { BackgroundPreset::appleBrown, "appleBrown"_L1, "Brown", Kind::solid, "#A2845E", nullptr },
    { BackgroundPreset::appleTeal, "appleTeal"_L1, "Teal", Kind::solid, "#0F9D8A", nullptr },
    { BackgroundPreset::gradientGraphite, "gradientGraphite"_L1, "Graphite", Kind::gradient, "#0B0B0D",
        "#2B3440" },
    { BackgroundPreset::gradientNight, "gradientNight"_L1, "Night", Kind::gradient, "#081423", "#1D2E5A" },
    { BackgroundPreset::gradientBlue, "gradientBlue"_L1, "Blue", Kind::gradient, "#007AFF", "#5856D6" },
    { BackgroundPreset::gradientCyan, "gradientCyan"_L1, "Cyan", Kind::gradient, "#1A7FD4", "#32ADE6" },
    { BackgroundPreset::gradientAqua, "gradientAqua"_L1, "Aqua", Kind::gradient, "#32ADE6", "#00C7BE" },
    { BackgroundPreset::gradientMint, "gradientMint"_L1, "Mint", Kind::gradient, "#00C7BE", "#34C759" },
    { BackgroundPreset::gradientForest, "gradientForest"_L1, "Forest", Kind::gradient, "#1A7A4B", "#34C759" },
    { BackgroundPreset::gradientLime, "gradientLime"_L1, "Lime", Kind::gradient, "#9FD828", "#34C759" },
    { BackgroundPreset::gradientSunrise, "gradientSunrise"_L1, "Sunrise", Kind::gradient, "#FFCC00",
        "#FF9500" },
    { BackgroundPreset::gradientSunset, "gradientSunset"_L1, "Sunset", Kind::gradient, "#FF9500", "#F26D8A" },
    { BackgroundPreset::gradientCoral, "gradientCoral"_L1, "Coral", Kind::gradient, "#FF6B92", "#FF789D" },
    { BackgroundPreset::gradientRose, "gradientRose"_L1, "Rose", Kind::gradient, "#F26D8A", "#F06A62" },
    { BackgroundPreset::gradientMagenta, "gradientMagenta"_L1, "Magenta", Kind::gradient, "#F26D8A",
        "#AF52DE" },
    { BackgroundPreset::gradientIris, "gradientIris"_L1, "Iris", Kind::gradient, "#5856D6", "#AF52DE" },
    { BackgroundPreset::gradientCandy, "gradientCandy"_L1, "Candy", Kind::gradient, "#FF2D55", "#AF52DE" },
    { BackgroundPreset::gradientPearl, "gradientPearl"_L1, "Pearl", Kind::gradient, "#FFFFFF", "#E8EEF5" },
    { BackgroundPreset::gradientOcean, "gradientOcean"_L1, "Ocean", Kind::gradient, "#004EA6", "#0096C7" },
    { BackgroundPreset::gradientBerry, "gradientBerry"_L1, "Berry", Kind::gradient, "#C2185B", "#7B1FA2" },
    { BackgroundPreset::customSolid, "customSolid"_L1, "Custom", Kind::customSolid, "#237A5A", nullptr },
    { BackgroundPreset::customGradient, "customGradient"_L1, "Custom", Kind::gradient, "#237A5A", "#C9553D" },
    { BackgroundPreset::dynamic, "dynamic"_L1, "Sky", Kind::dynamicSky, nullptr, nullptr },
} };

// Ties the table's end to the enum: the last row must be dynamic, with underlying value 39, which
// also fits the 40 rows. The order of the rows in between is kept by hand, so a new preset needs
// its row at the same position as its enumerator, and the array sizes and this number must grow
// with it.
static_assert(
    presets.back().preset == BackgroundPreset::dynamic && std::size_t(BackgroundPreset::dynamic) == 39);

// The underlying value is the index, without a range check: gradientSunset has value 28 and finds
// row 28. The argument must therefore be a declared enumerator, not a number cast from elsewhere.
const Info &info(BackgroundPreset preset)
{
    return presets[std::size_t(preset)];
}

// The fixed colours, parsed once: {first, second} per preset, invalid where the row has none.
const std::array<BackgroundGradientColors, 40> &fixedColors()
{
    // Initialization of a local static runs once even when several threads arrive together, which
    // the callers need because fixed presets may be asked for from any thread.
    static const std::array<BackgroundGradientColors, 40> table = [] {
        std::array<BackgroundGradientColors, 40> parsed;
        for (std::size_t i = 0; i < presets.size(); ++i) {
            // The null test comes first because the text view needs a real string. A skipped slot
            // keeps its default QColor, which is invalid; for dynamic that holds for both slots.
            if (presets[i].first)
                parsed[i][0] = colorFromHex(QLatin1StringView(presets[i].first));
            if (presets[i].second)
                parsed[i][1] = colorFromHex(QLatin1StringView(presets[i].second));
        }
        return parsed;
    }();
    return table;
}

// Reduces the preset table to the pairs of case and raw value that RawValueTable works on.
// Deriving them keeps each raw spelling in one place, so what rawValue() writes and what
// fromRawValue() looks up cannot drift apart.
const std::array<RawValueTable::Row<BackgroundPreset>, 40> &rows()
{
    static const std::array<RawValueTable::Row<BackgroundPreset>, 40> table = [] {
        std::array<RawValueTable::Row<BackgroundPreset>, 40> result;
        for (std::size_t i = 0; i < presets.size(); ++i)
            result[i] = { presets[i].preset, presets[i].raw };
        return result;
    }();
    return table;
}

} // namespace

QString rawValue(BackgroundPreset preset)
{
    return QString(info(preset).raw);
}

QString id(BackgroundPreset preset)
{
    return rawValue(preset);
}

template <> std::optional<BackgroundPreset> fromRawValue<BackgroundPreset>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<BackgroundPreset>(rows(), rawValue);
}

// The list is static because a reference to it is returned; it is built once from rows().
template <> const QList<BackgroundPreset> &allCases<BackgroundPreset>()
{
    static const QList<BackgroundPreset> cases = RawValueTable::allCases<BackgroundPreset>(rows());
    return cases;
}

// Translated on each call rather than stored. Names are not unique (appleBlue and gradientBlue
// both give "Blue"), so they cannot serve as keys; id() can.
QString displayName(BackgroundPreset preset)
{
    return kit::tr(info(preset).name);
}

bool isCustom(BackgroundPreset preset)
{
    return preset == BackgroundPreset::customSolid || preset == BackgroundPreset::customGradient;
}

std::optional<BackgroundGradientColors> colors(
    BackgroundPreset preset, const QDateTime &now, std::optional<GeoCoordinate> coordinate)
{
    // No default label, so a compiler that checks enum switches can point out a newly added Kind
    // that is not handled here.
    switch (info(preset).kind) {
    case Kind::gradient:
        return fixedColors()[std::size_t(preset)];
    case Kind::dynamicSky:
        // A known coordinate turns the moment into a sun elevation, and that alone picks the
        // colours. Without one only the clock time is left to go by.
        if (coordinate) {
            const DynamicSkyColor::SolarPosition sun
                = DynamicSkyColor::solarElevation(now, coordinate->latitude, coordinate->longitude);
            return DynamicSkyColor::colorsForSunElevation(sun.elevation);
        }
        return DynamicSkyColor::colorsForClockTime(now);
    case Kind::solid:
    case Kind::noFill:
    case Kind::customSolid:
        break;
    }
    return std::nullopt;
}

std::optional<BackgroundGradientColors> colors(BackgroundPreset preset)
{
    // Only the sky needs a clock and a location. The other presets pass an invalid date and no
    // coordinate, which their branches do not read, and so avoid touching LocationSource, which is
    // bound to the main thread.
    if (info(preset).kind != Kind::dynamicSky)
        return colors(preset, QDateTime(), std::nullopt);
    return colors(preset, kit::Clock::current().now(), LocationSource::current().lastCoordinate());
}

QColor representativeColor(
    BackgroundPreset preset, const QDateTime &now, std::optional<GeoCoordinate> coordinate)
{
    // A pair is blended half and half: gradientSunset mixes "#FF9500" with "#F26D8A". Without a
    // pair the first slot of the fixed table answers, as with midnight and its "#081423". The
    // dynamic row has no colour there, so that preset depends on colors() giving a pair.
    if (const std::optional<BackgroundGradientColors> pair = colors(preset, now, coordinate))
        return interpolateColor((*pair)[0], (*pair)[1], 0.5);
    return fixedColors()[std::size_t(preset)][0];
}

QColor representativeColor(BackgroundPreset preset)
{
    // Goes through the one-argument colors() instead of fetching time and place for the overload
    // above, so that fixed presets stay usable off the main thread.
    if (const std::optional<BackgroundGradientColors> pair = colors(preset))
        return interpolateColor((*pair)[0], (*pair)[1], 0.5);
    return fixedColors()[std::size_t(preset)][0];
}

/*
 * Turns a disclosure context into its text by picking one or two sentences from a fixed table.
 * Each sentence is translated once into a static slot, which later calls read, so the two
 * wallpaper contexts share the translation of their common second sentence.
 */
#include "pickers/color_disclosure_context.h"

#include "kit/localization.h"

#include <array>
#include <optional>

namespace {

// The values index both `sources` and the translation slots, so their order must match the array
// below and sentenceCount must stay last.
enum Sentence {
    usesWallpaper,
    matchesWallpaper,
    staysLocal,
    overridesBackgrounds,
    overridesClockColors,
    sentenceCount,
};

constexpr std::array<const char *, sentenceCount> sources {
    "Uses your current desktop wallpaper directly.",
    "Matches clock colors to your current desktop wallpaper.",
    "Wallpaper data stays on your computer.",
    "Will override per-face background color customizations",
    "Will override per-face clock color customizations",
};

// A sentence translated on its first use and kept: the texts are asked for at every paint of a popover.
const QString &sentence(Sentence which)
{
    static std::array<std::optional<QString>, sentenceCount> translated;
    std::optional<QString> &slot = translated[which];
    if (!slot)
        slot = kit::tr(sources[which]);
    return *slot;
}

} // namespace

QString disclosureText(ColorDisclosureContext context)
{
    switch (context) {
    case ColorDisclosureContext::transparent:
        return sentence(usesWallpaper) + QLatin1Char(' ') + sentence(staysLocal);
    case ColorDisclosureContext::automatic:
        return sentence(matchesWallpaper) + QLatin1Char(' ') + sentence(staysLocal);
    case ColorDisclosureContext::backgroundOverride:
        return sentence(overridesBackgrounds);
    case ColorDisclosureContext::clockColorOverride:
        return sentence(overridesClockColors);
    }
    // Reached only with a value outside the enumeration; the text is then empty.
    return QString();
}

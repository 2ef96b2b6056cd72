// Colour explanations: the exact texts, and that every language file translates each sentence.
#include "pickers/color_disclosure_context.h"

#include "kit/localization.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorDisclosureContextTest, EachContextReadsItsExactText)
{
    const struct
    {
        ColorDisclosureContext context;
        const char *text;
    } cases[] = {
        // Two sentences, exactly one space between them.
        { ColorDisclosureContext::transparent,
            "Uses your current desktop wallpaper directly. Wallpaper data stays on your computer." },
        { ColorDisclosureContext::automatic,
            "Matches clock colors to your current desktop wallpaper. Wallpaper data stays on your computer." },
        // One sentence without a final full stop.
        { ColorDisclosureContext::backgroundOverride, "Will override per-face background color customizations" },
        { ColorDisclosureContext::clockColorOverride, "Will override per-face clock color customizations" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(disclosureText(c.context), QString::fromUtf8(c.text));
        // Asked again (the sentences are kept once translated), the text is the same.
        EXPECT_EQ(disclosureText(c.context), QString::fromUtf8(c.text));
    }
}

// The texts of the colour explanations, the colour sections and the settings panel, as their code asks
// for them: a key missing from a language file would show in English there.
constexpr const char *ownTexts[] = {
    "Uses your current desktop wallpaper directly.",
    "Matches clock colors to your current desktop wallpaper.",
    "Wallpaper data stays on your computer.",
    "Will override per-face background color customizations",
    "Will override per-face clock color customizations",
    "Background",
    "Clock Color",
    "Flap Color",
    "Settings",
    "Display Seconds",
    "Temperature",
    "Speed",
};

TEST(ColorDisclosureContextTest, EveryLanguageTranslatesTheColourAndSettingsTexts)
{
    for (const char *language : { "fr", "de", "es", "pt", "pt_BR", "ja", "ko" }) {
        for (const char *source : ownTexts) {
            const QString translated = kit::tr(source, QString::fromLatin1(language));
            EXPECT_FALSE(translated.isEmpty()) << language << ": " << source;
            EXPECT_NE(translated, QString::fromUtf8(source)) << language << ": " << source;
        }
    }
}

TEST(ColorDisclosureContextTest, GermanReadsTheGermanWords)
{
    const struct
    {
        const char *source;
        const char *german;
    } cases[] = {
        { "Display Seconds", "Sekunden anzeigen" },
        { "Speed", "Geschwindigkeit" },
        { "Settings", "Einstellungen" },
        { "Clock Color", "Uhrfarbe" },
        { "Wallpaper data stays on your computer.", "Die Daten des Hintergrundbilds bleiben auf diesem Computer." },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kit::tr(c.source, QStringLiteral("de")), QString::fromUtf8(c.german)) << c.source;
}

} // namespace

// The search field's containment test: case and diacritics ignored in the locale's collation, the search
// used as typed.
#include "kit/localized_contains.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalizedContainsTest, IgnoresCaseAndDiacriticsButNotSpacesOrLetters)
{
    const struct
    {
        const char *name;
        const char *text;
        const char *search;
        bool found;
    } cases[] = {
        { "same case", "Departure", "part", true },
        { "other case", "Departure", "DEPART", true },
        { "accent in the text", "Café Noir", "cafe", true },
        { "accent in the search", "Cafe Noir", "CAFÉ", true },
        { "umlaut", "Dessau Über", "uber", true },
        { "sharp s expands", "Straße", "strasse", true },
        { "a space is a character", "Flip Type", "p T", true },
        { "a lone space", "Flip Type", " ", true },
        { "a lone space in a one-word name", "Departure", " ", false },
        { "not trimmed: leading space", "Flip Type", " flip", false },
        { "not trimmed: trailing space", "Departure", "Departure ", false },
        { "another letter", "Orbit", "orbyt", false },
        { "punctuation counts", "Hex-Matrix", "hexmatrix", false },
        { "digits", "Face 24", "24", true },
        { "longer than the text", "Pura", "Pura Vida", false },
        { "empty search", "Pura", "", false },
        { "empty text", "", "a", false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(kit::localizedContains(QString::fromUtf8(c.text), QString::fromUtf8(c.search), QStringLiteral("en-US")),
            c.found)
            << c.name;
    }
}

TEST(LocalizedContainsTest, FollowsTheLocalesLetters)
{
    // In Turkish the dotless and the dotted i are different letters; elsewhere I and i are one.
    EXPECT_TRUE(kit::localizedContains(QStringLiteral("Istanbul"), QStringLiteral("ist"), QStringLiteral("en")));
    EXPECT_FALSE(kit::localizedContains(QStringLiteral("Istanbul"), QStringLiteral("ist"), QStringLiteral("tr")));
    EXPECT_TRUE(kit::localizedContains(QStringLiteral("Istanbul"), QStringLiteral("ıst"), QStringLiteral("tr")));
    // An unknown tag still searches, with the root collation.
    EXPECT_TRUE(kit::localizedContains(QStringLiteral("Café"), QStringLiteral("cafe"), QStringLiteral("zz-not-a-tag")));
}

TEST(LocalizedContainsTest, UsesTheInterfaceLocaleByDefault)
{
    // The test environment runs in English.
    EXPECT_TRUE(kit::localizedContains(QStringLiteral("Crème"), QStringLiteral("creme")));
    EXPECT_FALSE(kit::localizedContains(QStringLiteral("Crème"), QString()));
}

} // namespace

// Colour sections: exact, case-sensitive raw values, their order and their titles.
#include "pickers/color_section_tab.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The lookup neither folds case nor trims: "FlapColor" and "flapColor " both have to give nullopt,
// not the nearest section.
TEST(ColorSectionTabTest, OnlyARawValueSpelledExactlyNamesASection)
{
    const struct
    {
        const char *text;
        std::optional<ColorSectionTab> tab;
    } cases[] = {
        { "background", ColorSectionTab::background },
        { "contentColor", ColorSectionTab::contentColor },
        { "flapColor", ColorSectionTab::flapColor },
        { "FlapColor", std::nullopt },
        { "flapcolor", std::nullopt },
        { "Background", std::nullopt },
        { "contentcolor", std::nullopt },
        { " flapColor", std::nullopt },
        { "flapColor ", std::nullopt },
        { "", std::nullopt },
        // The editor tab's name for the clock colour is not a section's raw value.
        { "watchColor", std::nullopt },
    };
    // The quotes in the failure message make a leading or trailing blank in the text visible.
    for (const auto &c : cases)
        EXPECT_EQ(fromRawValue<ColorSectionTab>(QString::fromUtf8(c.text)), c.tab) << '"' << c.text << '"';
}

TEST(ColorSectionTabTest, SectionsComeInOrderAndKeepTheirRawValueAndTitle)
{
    const struct
    {
        ColorSectionTab tab;
        const char *raw;
        const char *title;
    } expected[] = {
        { ColorSectionTab::background, "background", "Background" },
        { ColorSectionTab::contentColor, "contentColor", "Clock Color" },
        { ColorSectionTab::flapColor, "flapColor", "Flap Color" },
    };
    // The list is compared by position, so a reordered section fails even when its names are
    // right.
    const QList<ColorSectionTab> &cases = allCases<ColorSectionTab>();
    // This has to stop the test, because the loop runs to cases.size() and a fourth section would
    // index past the three expected rows.
    ASSERT_EQ(cases.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto &row = expected[i];
        EXPECT_EQ(cases.at(i), row.tab) << i;
        EXPECT_EQ(rawValue(row.tab), QString::fromUtf8(row.raw));
        // The round trip ties the two conversions together: the string that rawValue gives has to
        // lead back to the same section.
        EXPECT_EQ(fromRawValue<ColorSectionTab>(rawValue(row.tab)), row.tab);
        EXPECT_EQ(title(row.tab), QString::fromUtf8(row.title)); // the tests run in English
    }
}

} // namespace

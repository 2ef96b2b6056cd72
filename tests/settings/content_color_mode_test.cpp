/*
 * Pins the text, id, display name and colour that belong to a ContentColorMode value, and the
 * parsing of that text back into the mode. The first test walks one table in step with allCases,
 * so the rows must stand in the order of that list and a new mode needs a row at its own position.
 * The second test feeds the parser texts that belong to no mode.
 */
#include "settings/content_color_mode.h"

#include "settings_test_support.h"

TEST(ContentColorModeTest, AllNineteenModesRoundTripWithNamesAndColours)
{
    struct Row
    {
        ContentColorMode mode;
        const char *raw;
        const char *name;
        const char *color;
    };
    const Row rows[] = {
        { ContentColorMode::automatic, "auto", "Auto", "#FFFFFF" },
        { ContentColorMode::black, "black", "Black", "#000000" },
        { ContentColorMode::charcoal, "charcoal", "Charcoal", "#1A1A1C" },
        { ContentColorMode::slate, "slate", "Slate", "#2B3440" },
        { ContentColorMode::paper, "paper", "Paper", "#F7F5EF" },
        { ContentColorMode::mist, "mist", "Mist", "#E8EEF5" },
        { ContentColorMode::appleBlue, "appleBlue", "Blue", "#007AFF" },
        { ContentColorMode::appleIndigo, "appleIndigo", "Indigo", "#5856D6" },
        { ContentColorMode::applePurple, "applePurple", "Purple", "#AF52DE" },
        { ContentColorMode::applePink, "applePink", "Pink", "#F26D8A" },
        { ContentColorMode::appleRed, "appleRed", "Red", "#F06A62" },
        { ContentColorMode::appleOrange, "appleOrange", "Orange", "#FF9500" },
        { ContentColorMode::appleYellow, "appleYellow", "Yellow", "#FFCC00" },
        { ContentColorMode::appleGreen, "appleGreen", "Green", "#34C759" },
        { ContentColorMode::appleMint, "appleMint", "Mint", "#00C7BE" },
        { ContentColorMode::appleCyan, "appleCyan", "Cyan", "#32ADE6" },
        { ContentColorMode::appleBrown, "appleBrown", "Brown", "#A2845E" },
        { ContentColorMode::appleTeal, "appleTeal", "Teal", "#0F9D8A" },
        { ContentColorMode::custom, "custom", "Custom", "#FFFFFF" },
    };
    const QList<ContentColorMode> &cases = allCases<ContentColorMode>();
    // This has to stop the test on a mismatch, because the loop indexes the array by positions in
    // cases and a longer list would read past its end.
    ASSERT_EQ(cases.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Row &row = rows[i];
        EXPECT_EQ(cases[i], row.mode) << row.raw;
        EXPECT_EQ(rawValue(row.mode), QString::fromLatin1(row.raw));
        EXPECT_EQ(id(row.mode), QString::fromLatin1(row.raw));
        EXPECT_EQ(fromRawValue<ContentColorMode>(QString::fromLatin1(row.raw)), row.mode) << row.raw;
        EXPECT_EQ(displayName(row.mode), QString::fromLatin1(row.name)) << row.raw;
        EXPECT_EQ(color(row.mode), qtColor(row.color)) << row.raw;
    }
}

TEST(ContentColorModeTest, TextsThatAreNoRawValueParseToNothing)
{
    // Parsing goes by the raw value and is case-sensitive: "Auto" and "Custom" are display names,
    // while "automatic" is the enumerator whose raw value is "auto".
    for (const char *text : { "Auto", "automatic", "midnight", "", "Custom", "transparent" })
        EXPECT_FALSE(fromRawValue<ContentColorMode>(QString::fromLatin1(text)).has_value()) << text;
}

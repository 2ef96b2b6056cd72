/*
 * Turns stored texts and loosely typed values into presets, colours and angles, and checks what
 * happens to input that is old, out of range or unreadable. Most conversions are run from tables
 * in which a row pairs an input with its expected result, with a trace that names the failing row.
 * The remaining tests cover copying values from older keys to current ones, the palette chosen for
 * the screen saver, and the colours remembered as fallbacks. They need no settings store: the
 * migration works on a defaults file in a temporary folder, and the fallback state is a plain
 * object.
 */
#include "settings/user_settings_stored_values.h"

#include "kit/defaults.h"
#include "settings/color_functions.h"
#include "settings/user_settings_fallback_color_state.h"

#include "settings_test_support.h"

#include <QTemporaryDir>

namespace {

// Names are matched with exact case: "gradientSky" is an older name that leads to gradientBlue,
// but "gradientsky" gives nothing. An absent, empty or unknown text gives no preset instead of a
// default, which leaves that choice to the caller.
TEST(UserSettingsStoredValuesTest, BackgroundPresetsParseFromCurrentAndOlderNames)
{
    struct Case
    {
        std::optional<QString> text;
        std::optional<BackgroundPreset> expected;
    };
    const Case cases[] = {
        { QStringLiteral("gradientCoral"), BackgroundPreset::gradientCoral },
        { QStringLiteral("transparent"), BackgroundPreset::transparent },
        { QStringLiteral("gradient"), BackgroundPreset::gradientNight },
        { QStringLiteral("gradientSky"), BackgroundPreset::gradientBlue },
        { QStringLiteral("gradientCitrus"), BackgroundPreset::gradientSunrise },
        { QStringLiteral("Gradient"), std::nullopt },
        { QStringLiteral("gradientsky"), std::nullopt },
        { QStringLiteral(""), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(backgroundPresetFromStoredString(c.text), c.expected);
    }
}

// Length is tested after trimming and the digits are read afterwards. "#12ZZZZ" has six
// characters, so it passes; reading stops at the first Z with the value 0x12, which gives #000012.
// "#G09500" has the right length too but no digit to begin with, so there is no colour. Trimming
// takes off the hash as well as blanks, which leaves nothing of "#!#".
TEST(UserSettingsStoredValuesTest, StoredColorTextsNeedSixHexCharactersAfterTrimming)
{
    struct Case
    {
        const char *name;
        std::optional<QString> text;
        std::optional<const char *> expected;
    };
    const Case cases[] = {
        { "with hash", QStringLiteral("#FF9500"), "#FF9500" },
        { "without hash", QStringLiteral("FF9500"), "#FF9500" },
        { "lower case, blanks around", QStringLiteral("  #ff9500 "), "#FF9500" },
        { "four digits", QStringLiteral("#FF95"), std::nullopt },
        { "eight digits", QStringLiteral("#FF9500AA"), std::nullopt },
        { "starts with a letter that is no hex digit", QStringLiteral("#G09500"), std::nullopt },
        { "hex digits then other letters", QStringLiteral("#12ZZZZ"), "#000012" },
        { "empty", QStringLiteral(""), std::nullopt },
        { "only punctuation", QStringLiteral("#!#"), std::nullopt },
        { "none", std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> color = colorFromStoredHex(c.text);
        // Ends the test when only one side has a value, so the expected text below is not
        // dereferenced while empty.
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_TRUE(colorsNear(*color, qtColor(*c.expected)));
        }
    }
}

// Readable numbers are limited to 0 to 360, so 400 becomes 360 and -20 becomes 0. Anything that
// cannot be read as a whole gives 315, so "90deg" does not turn into 90.
TEST(UserSettingsStoredValuesTest, StoredAnglesAreClampedAndUnreadableOnesGiveTheDefault)
{
    struct Case
    {
        const char *name;
        // A variant, because the type found in storage is not fixed: numbers, a bool and numeric
        // texts are accepted, a list is not, even if it holds a single number.
        QVariant object;
        double expected;
    };
    const Case cases[] = {
        { "nothing", QVariant(), 315 },
        { "a number", QVariant(90.5), 90.5 },
        { "an integer", QVariant(qint64(45)), 45 },
        { "above the range", QVariant(400.0), 360 },
        { "below the range", QVariant(-20.0), 0 },
        { "a bool counts as a number", QVariant(true), 1 },
        { "a number text", QVariant(QStringLiteral("90")), 90 },
        { "a fractional text", QVariant(QStringLiteral("12.25")), 12.25 },
        { "a text above the range", QVariant(QStringLiteral("720")), 360 },
        { "a leading blank", QVariant(QStringLiteral(" 90")), 315 },
        { "a trailing blank", QVariant(QStringLiteral("90 ")), 315 },
        { "letters after the digits", QVariant(QStringLiteral("90deg")), 315 },
        { "a decimal comma", QVariant(QStringLiteral("12,5")), 315 },
        { "an empty text", QVariant(QStringLiteral("")), 315 },
        { "not a number", QVariant(QStringLiteral("nan")), 315 },
        { "another kind of value", QVariant(QVariantList { 90 }), 315 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(angleFromStoredValue(c.object), c.expected);
    }
}

TEST(UserSettingsStoredValuesTest, LegacyKeysAreCopiedOnlyWhereTheNewKeyIsAbsent)
{
    // Declared before the defaults, so it is destroyed after them and the folder outlives the
    // object that uses a file in it.
    QTemporaryDir folder;
    kit::Defaults defaults(folder.filePath(QStringLiteral("defaults.json")));
    // The inputs cover the possible states of a pair: the time format and the angle exist only
    // under the old key, the selected face under both, and the background preset under neither.
    defaults.set(QStringLiteral("brivel_time_format"), QStringLiteral("twelveHour"));
    defaults.set(QStringLiteral("brivel_selected_face"), QStringLiteral("bauhaus"));
    defaults.set(QStringLiteral("tovira_selected_face"), QStringLiteral("code"));
    defaults.set(QStringLiteral("brivel_custom_gradient_angle"), 90.0);

    migrateLegacyKeys(defaults, userSettingsLegacyMigrationPairs());

    EXPECT_EQ(defaults.string(QStringLiteral("tovira_time_format")), "twelveHour");
    // The value already under the new key wins over "bauhaus", so running the migration over newer
    // settings does not undo them.
    EXPECT_EQ(defaults.string(QStringLiteral("tovira_selected_face")), "code");
    // The angle arrives as a number and is not turned into text on the way.
    EXPECT_EQ(defaults.object(QStringLiteral("tovira_custom_gradient_angle")), QVariant(90.0));
    // A pair without an old value creates nothing, so the setting still counts as absent.
    EXPECT_FALSE(defaults.hasObject(QStringLiteral("tovira_background_preset")));
    EXPECT_TRUE(defaults.hasObject(QStringLiteral("brivel_time_format"))) << "legacy values stay";
}

TEST(UserSettingsStoredValuesTest, TheLegacyTableCoversTheEightOlderKeysInOrder)
{
    const QList<UserSettingsLegacyMigrationPair> &pairs = userSettingsLegacyMigrationPairs();
    // Must hold before first() and last() are used, as neither may be called on an empty list.
    ASSERT_EQ(pairs.size(), 8);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(pairs.first(),
        (UserSettingsLegacyMigrationPair {
            QStringLiteral("brivel_selected_face"), QStringLiteral("tovira_selected_face") }));
    EXPECT_EQ(pairs.last(),
        (UserSettingsLegacyMigrationPair {
            QStringLiteral("brivel_temperature_unit"), QStringLiteral("tovira_temperature_unit") }));
}

// Both custom presets become dynamic. The others tried here, transparent and a ready-made
// gradient, come back unchanged.
TEST(UserSettingsStoredValuesTest, TheScreenSaverPaletteReplacesOnlyTheCustomPresets)
{
    EXPECT_EQ(screenSaverPalettePreset(BackgroundPreset::customGradient), BackgroundPreset::dynamic);
    EXPECT_EQ(screenSaverPalettePreset(BackgroundPreset::customSolid), BackgroundPreset::dynamic);
    EXPECT_EQ(screenSaverPalettePreset(BackgroundPreset::transparent), BackgroundPreset::transparent);
    EXPECT_EQ(screenSaverPalettePreset(BackgroundPreset::gradientSunset), BackgroundPreset::gradientSunset);
}

// Before anything is recorded the solid fallback is not a colour of its own but the half-way blend
// of the starting pair.
TEST(UserSettingsFallbackColorStateTest, StartsWithTheGreenAndRustPairAndTheirBlend)
{
    UserSettingsFallbackColorState state;
    EXPECT_TRUE(colorsNear(state.lastGradientFallbackPair()[0], qtColor("#237A5A")));
    EXPECT_TRUE(colorsNear(state.lastGradientFallbackPair()[1], qtColor("#C9553D")));
    EXPECT_TRUE(colorsNear(state.lastSolidFallbackColor(), blendOf("#237A5A", "#C9553D", 0.5)));
}

TEST(UserSettingsFallbackColorStateTest, RecordedColorsBecomeTheFallbacks)
{
    const QColor red = qtColor("#FF0000");
    const QColor blue = qtColor("#0000FF");

    // A fresh state is used for every case, because recorded colours stay and would affect the
    // next expectation.
    UserSettingsFallbackColorState both;
    both.recordGradientColors(red, blue);
    EXPECT_EQ(both.lastGradientFallbackPair(), (UserSettingsFallbackColorState::ColorPair { red, blue }));
    EXPECT_TRUE(colorsNear(both.lastSolidFallbackColor(), blendOf("#FF0000", "#0000FF", 0.5)));

    UserSettingsFallbackColorState endOnly;
    // A missing start colour is filled with the end colour, not with the earlier start, so the
    // pair is blue twice and the solid fallback is exactly blue.
    endOnly.recordGradientColors(std::nullopt, blue);
    EXPECT_EQ(endOnly.lastGradientFallbackPair(), (UserSettingsFallbackColorState::ColorPair { blue, blue }));
    EXPECT_EQ(endOnly.lastSolidFallbackColor(), blue);

    UserSettingsFallbackColorState neither;
    // Recording nothing must not erase the fallbacks: the starting pair is still there after both
    // calls.
    neither.recordGradientColors(std::nullopt, std::nullopt);
    neither.recordSolidColor(std::nullopt);
    EXPECT_EQ(neither.lastGradientFallbackPair(), UserSettingsFallbackColorState::initialGradientPair());

    UserSettingsFallbackColorState solid;
    // A solid colour also replaces both ends of the gradient pair, so the two fallbacks stay in
    // step whichever kind was recorded last.
    solid.recordSolidColor(red);
    EXPECT_EQ(solid.lastGradientFallbackPair(), (UserSettingsFallbackColorState::ColorPair { red, red }));
    EXPECT_EQ(solid.lastSolidFallbackColor(), red);
}

} // namespace

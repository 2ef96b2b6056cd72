/*
 * Checks the background presets against a palette table written out by hand: names and raw values
 * in order, the colours of the fixed presets, and the sky preset, whose colours depend on time and
 * place. The fixed presets are walked through row by row, while the sky tests compute their
 * expected blend from known colour stops. The last sky test leaves out time and place, so it
 * depends on process-wide state: a test clock and a location source, both held by local objects
 * for the length of the test.
 */
#include "settings/background_preset.h"

#include "kit/test_clock.h"
#include "settings/dynamic_sky_color.h"
#include "settings_test_support.h"

#include <QTimeZone>

namespace {

// One expected preset. The null pointers carry meaning: a null second says colors() must return no
// pair, and a null first marks the one preset without fixed colours, whose row must be skipped
// before its colour texts are read.
struct PresetRow
{
    BackgroundPreset preset;
    const char *raw;
    const char *name;
    const char *first; // the solid colour or the first gradient colour; none for the sky
    const char *second; // the second gradient colour; none for the solids
};

// The palette as the product defines it, in its stored order.
const PresetRow palette[] = {
    { BackgroundPreset::black, "black", "Black", "#000000", nullptr },
    { BackgroundPreset::transparent, "transparent", "Transparent", "#808080", nullptr },
    { BackgroundPreset::midnight, "midnight", "Midnight", "#081423", nullptr },
    { BackgroundPreset::charcoal, "charcoal", "Charcoal", "#1A1A1C", nullptr },
    { BackgroundPreset::slate, "slate", "Slate", "#2B3440", nullptr },
    { BackgroundPreset::paper, "paper", "Paper", "#F7F5EF", nullptr },
    { BackgroundPreset::mist, "mist", "Mist", "#E8EEF5", nullptr },
    { BackgroundPreset::appleBlue, "appleBlue", "Blue", "#007AFF", nullptr },
    { BackgroundPreset::appleIndigo, "appleIndigo", "Indigo", "#5856D6", nullptr },
    { BackgroundPreset::applePurple, "applePurple", "Purple", "#AF52DE", nullptr },
    { BackgroundPreset::applePink, "applePink", "Pink", "#F26D8A", nullptr },
    { BackgroundPreset::appleRed, "appleRed", "Red", "#F06A62", nullptr },
    { BackgroundPreset::appleOrange, "appleOrange", "Orange", "#FF9500", nullptr },
    { BackgroundPreset::appleYellow, "appleYellow", "Yellow", "#FFCC00", nullptr },
    { BackgroundPreset::appleGreen, "appleGreen", "Green", "#34C759", nullptr },
    { BackgroundPreset::appleMint, "appleMint", "Mint", "#00C7BE", nullptr },
    { BackgroundPreset::appleCyan, "appleCyan", "Cyan", "#32ADE6", nullptr },
    { BackgroundPreset::appleBrown, "appleBrown", "Brown", "#A2845E", nullptr },
    { BackgroundPreset::appleTeal, "appleTeal", "Teal", "#0F9D8A", nullptr },
    { BackgroundPreset::gradientGraphite, "gradientGraphite", "Graphite", "#0B0B0D", "#2B3440" },
    { BackgroundPreset::gradientNight, "gradientNight", "Night", "#081423", "#1D2E5A" },
    { BackgroundPreset::gradientBlue, "gradientBlue", "Blue", "#007AFF", "#5856D6" },
    { BackgroundPreset::gradientCyan, "gradientCyan", "Cyan", "#1A7FD4", "#32ADE6" },
    { BackgroundPreset::gradientAqua, "gradientAqua", "Aqua", "#32ADE6", "#00C7BE" },
    { BackgroundPreset::gradientMint, "gradientMint", "Mint", "#00C7BE", "#34C759" },
    { BackgroundPreset::gradientForest, "gradientForest", "Forest", "#1A7A4B", "#34C759" },
    { BackgroundPreset::gradientLime, "gradientLime", "Lime", "#9FD828", "#34C759" },
    { BackgroundPreset::gradientSunrise, "gradientSunrise", "Sunrise", "#FFCC00", "#FF9500" },
    { BackgroundPreset::gradientSunset, "gradientSunset", "Sunset", "#FF9500", "#F26D8A" },
    { BackgroundPreset::gradientCoral, "gradientCoral", "Coral", "#FF6B92", "#FF789D" },
    { BackgroundPreset::gradientRose, "gradientRose", "Rose", "#F26D8A", "#F06A62" },
    { BackgroundPreset::gradientMagenta, "gradientMagenta", "Magenta", "#F26D8A", "#AF52DE" },
    { BackgroundPreset::gradientIris, "gradientIris", "Iris", "#5856D6", "#AF52DE" },
    { BackgroundPreset::gradientCandy, "gradientCandy", "Candy", "#FF2D55", "#AF52DE" },
    { BackgroundPreset::gradientPearl, "gradientPearl", "Pearl", "#FFFFFF", "#E8EEF5" },
    { BackgroundPreset::gradientOcean, "gradientOcean", "Ocean", "#004EA6", "#0096C7" },
    { BackgroundPreset::gradientBerry, "gradientBerry", "Berry", "#C2185B", "#7B1FA2" },
    { BackgroundPreset::customSolid, "customSolid", "Custom", "#237A5A", nullptr },
    { BackgroundPreset::customGradient, "customGradient", "Custom", "#237A5A", "#C9553D" },
    { BackgroundPreset::dynamic, "dynamic", "Sky", nullptr, nullptr },
};

// Makes itself the process-wide location source for as long as it lives. The destructor resets the
// source to null and does not bring back an earlier one, so keep only one alive at a time.
class FixedLocation : public LocationSource
{
public:
    explicit FixedLocation(GeoCoordinate coordinate)
        : m_coordinate(coordinate)
    {
        // Done in the body, after m_coordinate has been initialised, so that a reader who asks at
        // once already gets the coordinate.
        LocationSource::setCurrent(this);
    }
    ~FixedLocation() override { LocationSource::setCurrent(nullptr); }

    std::optional<GeoCoordinate> lastCoordinate() const override { return m_coordinate; }

private:
    GeoCoordinate m_coordinate;
};

// Averages the channels as fractions, so a half step survives: #000000 and #FFFFFF give 0.5 per
// channel, which lies between 0x7F and 0x80. Alpha is not averaged; the result is opaque. Compare
// it with a tolerance, not with ==.
QColor midpointOf(const QColor &a, const QColor &b)
{
    return QColor::fromRgbF(
        (a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
}

// Built in UTC so that the instant, and with it the sun's height, doesn't depend on the zone of
// the machine. In Berlin it is 19:00 summer time.
const QDateTime berlinEvening(QDate(2024, 6, 21), QTime(17, 0), Qt::UTC);
const GeoCoordinate berlin { 52.52, 13.405 };

} // namespace

// Compares by position, so moving a preset in the enum's case list or in the table fails here even
// if every name still matches.
TEST(BackgroundPresetTest, AllFortyPresetsRoundTripThroughTheirRawValuesInOrder)
{
    const QList<BackgroundPreset> &cases = allCases<BackgroundPreset>();
    // Both sizes are asserted, which ends the test on a mismatch, because the loop uses one index
    // for both lists and would otherwise read past the end of the shorter one.
    ASSERT_EQ(cases.size(), 40);
    ASSERT_EQ(std::size(palette), 40u);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const PresetRow &row = palette[i];
        EXPECT_EQ(cases[i], row.preset) << row.raw;
        EXPECT_EQ(rawValue(row.preset), QString::fromLatin1(row.raw));
        EXPECT_EQ(id(row.preset), QString::fromLatin1(row.raw));
        EXPECT_EQ(fromRawValue<BackgroundPreset>(QString::fromLatin1(row.raw)), row.preset) << row.raw;
        EXPECT_EQ(displayName(row.preset), QString::fromLatin1(row.name)) << row.raw;
        EXPECT_EQ(isCustom(row.preset),
            row.preset == BackgroundPreset::customSolid || row.preset == BackgroundPreset::customGradient);
    }
}

// Near misses: display names, other letter case, an underscore and a trailing blank. They show
// that parsing neither trims nor folds case, and that an empty text gives no preset instead of a
// default.
TEST(BackgroundPresetTest, TextsThatAreNoRawValueParseToNothing)
{
    for (const char *text :
        { "Sky", "Dynamic", "", "gradientsunset", "GradientSunset", "apple_blue", "midnight " })
        EXPECT_FALSE(fromRawValue<BackgroundPreset>(QString::fromLatin1(text)).has_value()) << text;
}

// A gradient must report its two colours in table order and be represented by their even blend; a
// solid must report no pair and be represented by its own colour. For gradientGraphite, #0B0B0D
// and #2B3440 give about (27, 31.5, 38.5) in 0–255 steps. Such halves are why the blend is
// compared with colorsNear and the solids exactly.
TEST(BackgroundPresetTest, FixedPresetsReportTheirColoursAndRepresentativeColour)
{
    for (const PresetRow &row : palette) {
        // The sky's row holds null colour texts, and its result would change with the time of the
        // run.
        if (row.preset == BackgroundPreset::dynamic)
            continue;
        const std::optional<BackgroundGradientColors> pair = colors(row.preset);
        if (row.second) {
            // Stops the test before the lines below dereference an empty optional.
            ASSERT_TRUE(pair.has_value()) << row.raw;
            EXPECT_EQ((*pair)[0], qtColor(row.first)) << row.raw;
            EXPECT_EQ((*pair)[1], qtColor(row.second)) << row.raw;
            EXPECT_TRUE(colorsNear(representativeColor(row.preset), blendOf(row.first, row.second, 0.5)))
                << row.raw;
        } else {
            EXPECT_FALSE(pair.has_value()) << row.raw;
            EXPECT_EQ(representativeColor(row.preset), qtColor(row.first)) << row.raw;
        }
    }
}

TEST(BackgroundPresetTest, SkyFollowsTheSunAtAKnownPlace)
{
    // At 17:00 UTC on 2024-06-21 the sun stands 19.6287° over Berlin: between the stops at 10 and 20
    // with t = 0.962868, eased to s = 0.995966.
    const double s = 0.9959660526968952;
    const std::optional<BackgroundGradientColors> sky
        = colors(BackgroundPreset::dynamic, berlinEvening, berlin);
    ASSERT_TRUE(sky.has_value());
    // Index 0 is the bottom of the sky and index 1 the top. In each blend the first colour belongs
    // to the stop at 10 degrees, the second to the stop at 20. With s this close to 1 the second
    // nearly wins: the bottom's red goes from 217 towards 165 and ends at about 165.2.
    EXPECT_TRUE(colorsNear((*sky)[0], blendOf("#D9A678", "#A5CAE9", s)));
    EXPECT_TRUE(colorsNear((*sky)[1], blendOf("#7DA6D8", "#5A92CF", s)));
    EXPECT_TRUE(colorsNear(representativeColor(BackgroundPreset::dynamic, berlinEvening, berlin),
        midpointOf((*sky)[0], (*sky)[1])));
}

// Without a coordinate no sun position can be computed, so an elevation derived from the local
// time of day takes its place and then runs through the same stops and easing as a real one.
TEST(BackgroundPresetTest, SkyWithoutALocationFollowsTheLocalClock)
{
    // Noon local time: substitute elevation 62, between the stops at 45 and 70 (t = 0.68, s = 0.758336).
    const QDateTime noon(QDate(2024, 3, 20), QTime(12, 0), Qt::LocalTime);
    const std::optional<BackgroundGradientColors> sky = colors(BackgroundPreset::dynamic, noon, std::nullopt);
    ASSERT_TRUE(sky.has_value());
    // t = (62 − 45) / (70 − 45) = 0.68, and 0.68² × (3 − 1.36) = 0.758336. The bottom's red
    // therefore moves from 140 towards 130 and ends near 132.4.
    const QColor bottom = blendOf("#8CC2E8", "#82B7E1", 0.758336);
    const QColor top = blendOf("#3F7EC4", "#2F6EB4", 0.758336);
    EXPECT_TRUE(colorsNear((*sky)[0], bottom));
    EXPECT_TRUE(colorsNear((*sky)[1], top));
    EXPECT_TRUE(colorsNear(
        representativeColor(BackgroundPreset::dynamic, noon, std::nullopt), midpointOf(bottom, top)));
}

// Compares the call without time and place to the call that is given both. If the short form read
// another clock or ignored the installed source, the two would differ.
TEST(BackgroundPresetTest, SkyReadsTheInstalledLocationSourceAndTheClock)
{
    // Around sunset in Berlin, where the sky changes fastest.
    kit::TestClock clock(QDateTime(QDate(2025, 6, 21), QTime(19, 0), QTimeZone::utc()));
    // Checks the starting point: no coordinate is known yet, so the match below can't come from a
    // source left behind by an earlier test.
    EXPECT_FALSE(LocationSource::current().lastCoordinate().has_value());
    // Used only for its side effect of installing itself; its destructor takes it out again when
    // the test ends, also after a failed ASSERT.
    const FixedLocation location(berlin);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(clock.now().toString(Qt::ISODate).toStdString());
        const std::optional<BackgroundGradientColors> sky = colors(BackgroundPreset::dynamic);
        const std::optional<BackgroundGradientColors> expected
            = colors(BackgroundPreset::dynamic, clock.now(), berlin);
        ASSERT_TRUE(sky.has_value());
        ASSERT_TRUE(expected.has_value());
        // Exact equality is right here, unlike in the tests above: both sides come from the same
        // calculation with the same inputs.
        EXPECT_EQ(*sky, *expected);
        // Moving the clock between passes shows that the time is read afresh at each call; colours
        // kept from the previous pass would no longer match.
        clock.advance(30 * 60);
    }
}

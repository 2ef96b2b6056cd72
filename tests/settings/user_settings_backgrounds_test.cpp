/*
 * Checks which background a display gets and how that background is turned into an identifier and
 * colours to draw. The fixture tests write the state of the settings store directly through
 * Access, then read it back through the public queries, so the rules for resolving levels are
 * tested apart from the setters. The later tests need no store: they pass a preset, a time, an
 * angle and colour suppliers to free functions and compare the results. Raw preset names are kept
 * as text in records and face entries, so unknown or missing names are part of what is covered.
 */
#include "settings/user_settings.h"

#include "settings/background_render_colors.h"
#include "user_settings_test_support.h"

#include <QTimeZone>

#include <functional>

using Access = UserSettingsTestAccess;
using UserSettingsFaceVisualResolver::ResolvedFaceVisuals;

namespace {

using Arrange = std::function<void(UserSettings &)>;

// The face that displays without a face of their own resolve to in these tests. Entries stored
// under this id therefore reach display A without any record for it.
const QString face = QStringLiteral("flip-type");

// Gives the store a global background that differs from what the cases set, so a result that fell
// through to the global level can be told from one found earlier.
class FaceBackgroundTest : public UserSettingsTest
{
protected:
    FaceBackgroundTest()
    {
        // The order matters: A is the first display and so the last fallback of the sampling key.
        m_displays = { displayA(), displayB() };
        UserSettings &settings = store();
        Access::backgroundPreset(settings) = BackgroundPreset::gradientOcean;
        Access::customSolidColor(settings) = qtColor("#112233");
        Access::customGradientAngle(settings) = 400.0; // stored unclamped
    }

    // Clears the records and both entry maps but leaves the global preset, colour and angle from
    // the constructor, which global() expects to find.
    void reset()
    {
        Access::records(store()).clear();
        Access::faceConfigs(store()).clear();
        Access::displayFaceConfigs(store()).clear();
    }

    // What a query should return when no narrower level applies. The angle stays at 400 because
    // the global value is passed on as stored, whereas an entry's angle is limited to 360.
    ResolvedFaceVisuals global() const
    {
        return ResolvedFaceVisuals { .backgroundPreset = BackgroundPreset::gradientOcean,
            .customSolidColor = qtColor("#112233"),
            .customGradientStartColor = std::nullopt,
            .customGradientEndColor = std::nullopt,
            .customGradientAngle = 400.0,
            .contentColorMode = ContentColorMode::automatic,
            .customContentColor = std::nullopt };
    }
};

} // namespace

// An entry for display and face wins over one for the face, and the global background comes last.
// Colours are taken from the level that supplies the preset and are not filled in from a wider
// one.
TEST_F(FaceBackgroundTest, ResolvesFromTheMostSpecificLevelThatNamesAPreset)
{
    // The entry stores 500, which is limited to 360. Its colours stay empty even though the global
    // level has a solid colour.
    const ResolvedFaceVisuals customGradientNoColours { .backgroundPreset = BackgroundPreset::customGradient,
        .customGradientAngle = 360.0 };
    const ResolvedFaceVisuals black { .backgroundPreset = BackgroundPreset::black };
    const ResolvedFaceVisuals paperWithRed { .backgroundPreset = BackgroundPreset::paper,
        .customSolidColor = qtColor("#FF0000"),
        .customGradientAngle = 30.0 };
    const struct
    {
        const char *name;
        Arrange setup;
        ResolvedFaceVisuals onA;
    } cases[] = {
        { "global", [](UserSettings &) {}, global() },
        { "display-and-face entry, no colours, angle clamped",
            [](UserSettings &s) {
                FaceColorConfig &entry
                    = Access::displayFaceConfigs(s)[UserSettings::displayFaceKey(qs("A"), face)];
                entry.backgroundPresetRawValue = qs("customGradient");
                entry.customGradientAngle = 500.0;
                // The competing entry for the face alone; if the order of the levels were
                // reversed, the result would be paper.
                Access::faceConfigs(s)[face].backgroundPresetRawValue = qs("paper");
            },
            customGradientNoColours },
        { "face entry with an unknown preset reads black",
            [](UserSettings &s) { Access::faceConfigs(s)[face].backgroundPresetRawValue = qs("neon"); },
            black },
        { "a face entry without a preset is skipped whole",
            [](UserSettings &s) { Access::faceConfigs(s)[face].customSolidColorHex = qs("#FF0000"); },
            global() },
        { "a record with an absent flag follows the global background",
            [](UserSettings &s) {
                DisplaySettings record = recordFor(qs("A"));
                // An absent flag counts as following the global background, so the paper preset
                // set next to it has no effect.
                record.useGlobalBackground.reset();
                record.backgroundPresetRawValue = qs("paper");
                Access::records(s).insert(qs("A"), record);
            },
            global() },
        { "an own record without a preset reads black",
            [](UserSettings &s) {
                DisplaySettings record = recordFor(qs("A"));
                // Once a record claims its own background, a missing preset no longer falls back
                // to the global one but reads as black. A face entry without a preset behaves
                // differently: it is passed over.
                record.useGlobalBackground = false;
                Access::records(s).insert(qs("A"), record);
            },
            black },
        { "an own record",
            [](UserSettings &s) {
                DisplaySettings record = recordFor(qs("A"));
                record.useGlobalBackground = false;
                record.backgroundPresetRawValue = qs("paper");
                record.customSolidColorHex = qs("#FF0000");
                record.customGradientAngle = 30.0;
                Access::records(s).insert(qs("A"), record);
            },
            paperWithRed },
    };
    for (const auto &c : cases) {
        // The cases share one store, so entries left by the previous case would otherwise take
        // part in this one.
        reset();
        c.setup(store());
        EXPECT_EQ(store().faceBackgroundVisuals(qs("A")), c.onA) << c.name;
        // Asking without a display gives the global background even in the cases that set an entry
        // for the face or a record for A.
        EXPECT_EQ(store().faceBackgroundVisuals(std::nullopt), global()) << c.name;
    }
}

// The face is resolved first and then used as the key for the entries. B has its own face and
// finds the bauhaus entry; A shows another face and stays on the global gradient.
TEST_F(FaceBackgroundTest, TheFaceOfTheDisplayChoosesTheEntries)
{
    DisplaySettings record = recordFor(qs("B"));
    record.useGlobalFace = false;
    record.faceId = qs("bauhaus");
    Access::records(store()).insert(qs("B"), record);
    Access::faceConfigs(store())[qs("bauhaus")].backgroundPresetRawValue = qs("paper");
    EXPECT_EQ(store().faceBackgroundVisuals(qs("B")).backgroundPreset, BackgroundPreset::paper);
    EXPECT_EQ(store().faceBackgroundVisuals(qs("A")).backgroundPreset, BackgroundPreset::gradientOcean);
}

// The function works on the records passed in, so no store is needed. A display counts when it is
// enabled and its own or followed background is transparent.
TEST(TransparentBackgroundTest, OnlyEnabledDisplaysWithTheirOwnTransparentBackgroundCount)
{
    DisplaySettings own = recordFor(qs("A"));
    own.useGlobalBackground = false;
    own.backgroundPresetRawValue = qs("transparent");
    DisplaySettings disabled = own;
    disabled.enabled = false;
    // Without the flag the record follows the global preset, so its own transparent value is
    // ignored and the result changes with the global argument.
    DisplaySettings following = own;
    following.useGlobalBackground.reset();

    const auto uses = [](const DisplaySettings &record, BackgroundPreset global, bool faces) {
        return UserSettings::anyDisplayUsesTransparentBackground(
            { { record.displayId, record } }, global, faces);
    };
    EXPECT_TRUE(uses(own, BackgroundPreset::black, false));
    EXPECT_FALSE(uses(disabled, BackgroundPreset::black, false));
    EXPECT_FALSE(uses(following, BackgroundPreset::black, false));
    EXPECT_TRUE(uses(following, BackgroundPreset::transparent, false));
    // A true last argument is enough by itself, although neither the record nor the global preset
    // is transparent here.
    EXPECT_TRUE(uses(following, BackgroundPreset::black, true));
}

TEST_F(FaceBackgroundTest, AnyFaceUsesTransparentLooksAtBothEntryLevels)
{
    EXPECT_FALSE(store().anyFaceUsesTransparentBackground());
    // The key joins display id and face id with a bar. The entry counts although the face it names
    // is not the one A is showing.
    Access::displayFaceConfigs(store())[qs("A|code")].backgroundPresetRawValue = qs("transparent");
    EXPECT_TRUE(store().anyFaceUsesTransparentBackground());
    // Must be emptied first, or the entry above would keep the answer true and hide the result of
    // the next one.
    Access::displayFaceConfigs(store()).clear();
    Access::faceConfigs(store())[qs("code")].backgroundPresetRawValue = qs("Transparent");
    EXPECT_FALSE(store().anyFaceUsesTransparentBackground()) << "raw values are case-sensitive";
}

TEST_F(FaceBackgroundTest, ComplicationDocumentsRoundTripAndBadDataLoadsEmpty)
{
    const QHash<QString, ComplicationConfig> configs { { qs("A|code"),
        ComplicationConfig { .slotAssignments = { { qs("top"), ComplicationType::batteryLevel } } } } };
    UserSettings::saveComplicationConfigs(
        configs, *m_defaults, qs("tovira_display_face_complication_configs"));
    EXPECT_EQ(
        UserSettings::loadComplicationConfigs(*m_defaults, qs("tovira_display_face_complication_configs")),
        configs);

    // Valid JSON of the wrong shape: the slots should be a mapping, not a number. Loading gives an
    // empty result instead of an error.
    m_defaults->set(qs("tovira_complication_configs"), QByteArray("{\"code\": {\"slotAssignments\": 3}}"));
    EXPECT_TRUE(
        UserSettings::loadComplicationConfigs(*m_defaults, qs("tovira_complication_configs")).isEmpty());
    // Loading must not erase or rewrite what it could not read. An empty result alone does not
    // tell a caller whether the key was absent or its data unreadable.
    EXPECT_TRUE(m_defaults->data(qs("tovira_complication_configs")).has_value()) << "the bad data stays";
    EXPECT_TRUE(UserSettings::loadComplicationConfigs(*m_defaults, qs("absent")).isEmpty());
}

// The token carries the colour as well as the mode for custom, so two custom colours give
// different tokens.
TEST_F(FaceBackgroundTest, TheContentTokenFollowsTheDisplaysClockColour)
{
    Access::contentColorMode(store()) = ContentColorMode::custom;
    Access::customContentColor(store()) = qtColor("#FF9500");
    EXPECT_EQ(store().contentColorToken(std::nullopt), qs("custom-#FF9500"));
    // The entry belongs to the face, so it reaches display A, which shows that face, while the
    // query without a display keeps the global token.
    Access::faceConfigs(store())[face].contentColorModeRawValue = qs("appleTeal");
    EXPECT_EQ(store().contentColorToken(qs("A")), qs("appleTeal"));
    EXPECT_EQ(store().contentColorToken(std::nullopt), qs("custom-#FF9500"));
}

// The order is the display asked for, then the top of the rendering stack, then the first display
// in the list, and nothing when the list is empty.
TEST_F(FaceBackgroundTest, TheSamplingKeyFallsBackToTheRenderingThenTheFirstDisplay)
{
    EXPECT_EQ(store().samplingDisplayKey(qs("B")), qs("B"));
    EXPECT_EQ(store().samplingDisplayKey(std::nullopt), qs("A"));
    store().renderContextState().renderingDisplayContextStack().push(qs("B"));
    EXPECT_EQ(store().samplingDisplayKey(std::nullopt), qs("B"));
    // An empty value on top hides the B beneath it: the stack is not searched downwards, and the
    // key falls back to the first display.
    store().renderContextState().renderingDisplayContextStack().push(std::nullopt);
    EXPECT_EQ(store().samplingDisplayKey(std::nullopt), qs("A"));
    m_displays.clear();
    EXPECT_EQ(store().samplingDisplayKey(std::nullopt), std::nullopt);
}

// ---- Identifiers and render colours -------------------------------------------------------------------

namespace {

// Colours are handed over as functions. The solid colour is written in lower case here while the
// tests expect upper case, so the spelling must come from the colour and not from the input text.
BackgroundColorSuppliers suppliers()
{
    return BackgroundColorSuppliers {
        .transparentToken = [] { return qs("desk42"); },
        .transparentColor = [] { return qtColor("#445566"); },
        .solidColor = [] { return qtColor("#ff0000"); },
        .gradientColors =
            [] {
                return BackgroundGradientColors { qtColor("#FF0000"), qtColor("#0000FF") };
            },
    };
}

// Local time: the test main sets the time zone, so this is made when a test runs.
QDateTime sevenOhFive()
{
    // Hour and minute are both below ten, so the sky identifier shows whether they are padded:
    // 07-05.
    return QDateTime(QDate(2025, 6, 1), QTime(7, 5), Qt::LocalTime);
}

} // namespace

// The content colour token is appended to each identifier, so a change of text colour alone
// changes the result too.
TEST(BackgroundIdentifierTest, NamesEverythingTheDrawingDependsOn)
{
    BackgroundColorSuppliers halfAlpha = suppliers();
    halfAlpha.solidColor = [] { return QColor::fromRgbF(1.0f, 0.0f, 0.0f, 0.5f); };
    // An opaque colour has no alpha part. Alpha 0.5 is 127.5 of 255 and is written as A128; the
    // angle 44.5 likewise becomes 45. A NaN angle is written as 0, because it has no integer value
    // to round to.
    const struct
    {
        const char *name;
        BackgroundPreset preset;
        BackgroundColorSuppliers suppliers;
        double angle;
        QString expected;
    } cases[] = {
        { "preset", BackgroundPreset::gradientSunset, suppliers(), 0, qs("preset-gradientSunset|cc-auto") },
        { "transparent", BackgroundPreset::transparent, suppliers(), 0, qs("transparent-desk42|cc-auto") },
        { "solid", BackgroundPreset::customSolid, suppliers(), 0, qs("solid-#FF0000|cc-auto") },
        { "solid with alpha 0.5 rounds up", BackgroundPreset::customSolid, halfAlpha, 0,
            qs("solid-#FF0000-A128|cc-auto") },
        { "gradient with a rounded angle", BackgroundPreset::customGradient, suppliers(), 44.5,
            qs("gradient-#FF0000-#0000FF-45|cc-auto") },
        { "gradient with a NaN angle", BackgroundPreset::customGradient, suppliers(),
            std::numeric_limits<double>::quiet_NaN(), qs("gradient-#FF0000-#0000FF-0|cc-auto") },
        { "sky by the minute", BackgroundPreset::dynamic, suppliers(), 0, qs("sky-07-05|cc-auto") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(identifier(c.preset, sevenOhFive(), qs("auto"), c.suppliers, c.angle), c.expected)
            << c.name;
}

TEST(BackgroundRenderColorsTest, GivesTheColoursToDraw)
{
    // A transparent background has a colour but no pair of gradient colours, and the angle of 30
    // passed in is dropped to 0.
    const BackgroundRenderColors transparent
        = renderColors(BackgroundPreset::transparent, qs("id"), sevenOhFive(), suppliers(), 30);
    EXPECT_EQ(transparent, (BackgroundRenderColors { qs("id"), qtColor("#445566"), std::nullopt, 0 }));

    // A solid colour is given as two equal ends, so it has the same form as a gradient, with the
    // angle set to 0.
    const BackgroundRenderColors solid
        = renderColors(BackgroundPreset::customSolid, qs("id"), sevenOhFive(), suppliers(), 30);
    EXPECT_EQ(solid.hexColors, (QStringList { qs("#FF0000"), qs("#FF0000") }));
    EXPECT_EQ(solid.angle, 0);

    const BackgroundRenderColors gradient
        = renderColors(BackgroundPreset::customGradient, qs("id"), sevenOhFive(), suppliers(), 30.5);
    EXPECT_EQ(gradient.hexColors, (QStringList { qs("#FF0000"), qs("#0000FF") }));
    EXPECT_EQ(gradient.angle, 31);
    // The single colour of a gradient is its midpoint, here half red and half blue. The tolerance
    // just covers half an 8-bit step, 0.5 / 255 = 0.00196.
    EXPECT_TRUE(colorsNear(gradient.color, blendOf("#FF0000", "#0000FF", 0.5), 2e-3));

    // Built-in gradients ignore the angle passed in: 30 goes in and 90 comes out. The angle
    // argument matters for the custom gradient above.
    const BackgroundRenderColors sunset
        = renderColors(BackgroundPreset::gradientSunset, qs("id"), sevenOhFive(), suppliers(), 30);
    EXPECT_EQ(sunset.angle, 90);
    ASSERT_TRUE(sunset.hexColors.has_value());
    EXPECT_EQ(sunset.hexColors->size(), 2);

    const BackgroundRenderColors sky
        = renderColors(BackgroundPreset::dynamic, qs("id"), sevenOhFive(), suppliers(), 0);
    EXPECT_EQ(sky.angle, 90);
    EXPECT_EQ(sky.hexColors->size(), 2);

    const BackgroundRenderColors paper
        = renderColors(BackgroundPreset::paper, qs("id"), sevenOhFive(), suppliers(), 30);
    EXPECT_EQ(paper.angle, 0);
    EXPECT_EQ(paper.hexColors->at(0), paper.hexColors->at(1));
    EXPECT_EQ(paper.color, representativeColor(BackgroundPreset::paper));
}

// A mode other than custom ignores the colour given with it. Custom without a colour still has a
// token, custom-nil, but resolves to no colour, as automatic does.
TEST(ContentColorTokenTest, TokensAndColoursOfModes)
{
    EXPECT_EQ(id(ContentColorMode::automatic, qtColor("#FFFFFF")), qs("auto"));
    EXPECT_EQ(id(ContentColorMode::appleTeal, std::nullopt), qs("appleTeal"));
    EXPECT_EQ(id(ContentColorMode::custom, qtColor("#ff9500")), qs("custom-#FF9500"));
    EXPECT_EQ(id(ContentColorMode::custom, std::nullopt), qs("custom-nil"));

    EXPECT_EQ(resolvedColor(ContentColorMode::automatic, qtColor("#FFFFFF")), std::nullopt);
    EXPECT_EQ(resolvedColor(ContentColorMode::custom, std::nullopt), std::nullopt);
    EXPECT_EQ(resolvedColor(ContentColorMode::appleRed, std::nullopt), color(ContentColorMode::appleRed));
}

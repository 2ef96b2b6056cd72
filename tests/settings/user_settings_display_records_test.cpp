/*
 * Pins how per-display records are edited, read and put back to the global settings. An edit takes
 * a map of records and returns a changed one, so these tests pass results from call to call
 * instead of reading them back from the store; the store contributes the global values and the
 * connected displays. A record carries flags that say whether it follows the global setting, and
 * values may stay behind a following flag without effect. The bulk clears return an empty optional
 * when no record had to change.
 */
#include "settings/user_settings.h"

#include "user_settings_test_support.h"

#include <QTimeZone>

#include <limits>

using Access = UserSettingsTestAccess;
using Records = UserSettings::DisplaySettingsById;

namespace {

const QDateTime editDate = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);

class DisplayRecordEditTest : public UserSettingsTest
{
protected:
    // The global background is set straight through the test access, with values that can be told
    // apart once they are copied into a record. The end colour is absent, so the tests can see
    // that absence is copied as well.
    DisplayRecordEditTest()
    {
        m_displays = { displayA(), displayB() };
        UserSettings &settings = store();
        Access::backgroundPreset(settings) = BackgroundPreset::gradientOcean;
        Access::customSolidColor(settings) = qtColor("#112233");
        Access::customGradientStartColor(settings) = qtColor("#445566");
        Access::customGradientEndColor(settings).reset();
        Access::customGradientAngle(settings) = 135.0;
    }
};

} // namespace

TEST_F(DisplayRecordEditTest, APresetForADisplayWithoutRecordStartsFromTheGlobalBackground)
{
    // An empty map stands for no records yet. A display that had no background of its own receives
    // the global values along with the edit: paper takes the place of gradientOcean, while
    // #112233, #445566 and 135.0 are carried over.
    const Records records
        = store().setBackgroundPresetForDisplay({}, qs("A"), editDate, BackgroundPreset::paper);
    ASSERT_TRUE(records.contains(qs("A")));
    const DisplaySettings &record = records[qs("A")];
    EXPECT_EQ(record.displayKind, DisplayKind::builtIn) << "kind of the connected display";
    EXPECT_EQ(record.useGlobalBackground, false);
    EXPECT_EQ(record.backgroundPresetRawValue, qs("paper"));
    EXPECT_EQ(record.customSolidColorHex, qs("#112233"));
    EXPECT_EQ(record.customGradientStartColorHex, qs("#445566"));
    EXPECT_EQ(record.customGradientEndColorHex, std::nullopt) << "the global end colour is absent";
    EXPECT_EQ(record.customGradientAngle, 135.0);
    EXPECT_EQ(record.lastSeenAt, editDate);
    EXPECT_TRUE(record.useGlobalFace);
    EXPECT_EQ(record.enabled, true);

    const Records elsewhere
        = store().setBackgroundPresetForDisplay({}, qs("Z"), editDate, BackgroundPreset::paper);
    EXPECT_EQ(elsewhere[qs("Z")].displayKind, DisplayKind::external) << "not connected";
}

TEST_F(DisplayRecordEditTest, AnEditOfAnOwnBackgroundChangesOnlyItsValue)
{
    // The kind external disagrees with the connected built-in display A, and solid colour and
    // angle differ from the global ones, so refreshing the kind or seeding again would break the
    // comparison at the end.
    DisplaySettings own = recordFor(qs("A"), DisplayKind::external);
    own.useGlobalBackground = false;
    own.backgroundPresetRawValue = qs("customGradient");
    own.customSolidColorHex = qs("#ABCDEF");
    own.customGradientAngle = 10.0;
    const Records records = store().setGradientStartColorForDisplay(
        Records { { qs("A"), own } }, qs("A"), editDate, qtColor("#FF0000"));
    DisplaySettings expected = own;
    expected.customGradientStartColorHex = qs("#FF0000");
    expected.lastSeenAt = editDate;
    EXPECT_EQ(records[qs("A")], expected) << "kind stays, only the start colour and the date change";
}

TEST_F(DisplayRecordEditTest, AnglesAreLimitedToAFullTurn)
{
    const struct
    {
        double angle;
        double stored;
    } cases[] = { { -10.0, 0.0 }, { 400.0, 360.0 }, { std::numeric_limits<double>::quiet_NaN(), 0.0 },
        { 90.5, 90.5 } };
    for (const auto &c : cases) {
        const Records records = store().setGradientAngleForDisplay({}, qs("A"), editDate, c.angle);
        EXPECT_EQ(records[qs("A")].customGradientAngle, c.stored) << c.angle;
    }
}

TEST_F(DisplayRecordEditTest, ACustomClockColourAloneReadsAsAutomaticWithItsColour)
{
    const Records records
        = store().setCustomContentColorForDisplay({}, qs("B"), editDate, qtColor("#FF9500"));
    const DisplaySettings &record = records[qs("B")];
    EXPECT_EQ(record.useGlobalContentColor, false);
    // Setting the colour switches the record to its own clock colour without writing a mode. The
    // reader then gives automatic, not the appleRed passed in as the global mode.
    EXPECT_EQ(record.contentColorModeRawValue, std::nullopt);
    EXPECT_EQ(UserSettings::contentColorModeOfDisplayRecord(record, ContentColorMode::appleRed),
        ContentColorMode::automatic);
    EXPECT_EQ(
        UserSettings::customContentColorOfDisplayRecord(record, qtColor("#000000")), qtColor("#FF9500"));
}

TEST_F(DisplayRecordEditTest, TheRecordReadersFollowTheirFallbacks)
{
    DisplaySettings own = recordFor(qs("A"));
    own.useGlobalContentColor = false;
    // An unknown mode name in a record with its own clock colour reads as automatic. The global
    // slate is the answer when there is no record at all, so the two cases must not be merged.
    own.contentColorModeRawValue = qs("noSuchMode");
    EXPECT_EQ(UserSettings::contentColorModeOfDisplayRecord(own, ContentColorMode::slate),
        ContentColorMode::automatic);
    EXPECT_EQ(UserSettings::contentColorModeOfDisplayRecord(std::nullopt, ContentColorMode::slate),
        ContentColorMode::slate);
    EXPECT_EQ(UserSettings::customContentColorOfDisplayRecord(own, qtColor("#123456")), qtColor("#123456"))
        << "no colour text: the global colour";
    own.customContentColorHex = qs("zz");
    EXPECT_EQ(UserSettings::customContentColorOfDisplayRecord(own, std::nullopt), qtColor("#000000"))
        << "unreadable text reads as black";
    // An absent flag counts as following the global colour, so the unreadable text no longer
    // matters and the absent global comes back instead of black.
    own.useGlobalContentColor.reset();
    EXPECT_EQ(UserSettings::customContentColorOfDisplayRecord(own, std::nullopt), std::nullopt);
}

TEST_F(DisplayRecordEditTest, SeedingAFollowingRecordCopiesAbsentGlobalsAsAbsent)
{
    Access::customSolidColor(store()).reset();
    DisplaySettings record = recordFor(qs("A"));
    // Seeding must replace this old colour with the absent global one. If it copied just the
    // values that are present, #010203 would survive.
    record.customSolidColorHex = qs("#010203");
    store().seedDisplayBackgroundFromGlobal(record);
    EXPECT_EQ(record.customSolidColorHex, std::nullopt);
    EXPECT_EQ(record.customGradientAngle, 135.0);
    EXPECT_EQ(record.useGlobalBackground, true) << "the flag is not the seed's business";

    DisplaySettings own = recordFor(qs("B"));
    own.useGlobalBackground = false;
    const DisplaySettings before = own;
    store().seedDisplayBackgroundFromGlobal(own);
    EXPECT_EQ(own, before);
}

TEST_F(DisplayRecordEditTest, OwnBackgroundsGoBackToGlobalAndAreReseededOnTheNextEdit)
{
    UserSettings &settings = store();
    // Both edits seed their record with the angle of 135.0 that is valid at this moment. The
    // second takes the result of the first, since starting from an empty map again would lose
    // display A.
    Records records = settings.setGradientStartColorForDisplay({}, qs("A"), editDate, qtColor("#FF0000"));
    records = settings.setGradientEndColorForDisplay(records, qs("B"), editDate, qtColor("#00FF00"));

    // The global angle changes: every own background follows the global one again.
    Access::customGradientAngle(settings) = 45.0;
    const std::optional<Records> cleared = UserSettings::clearDisplayBackgroundOverrides(records);
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ((*cleared)[qs("A")].useGlobalBackground, true);
    EXPECT_EQ((*cleared)[qs("A")].customGradientStartColorHex, qs("#FF0000")) << "kept, without effect";
    EXPECT_FALSE(UserSettings::clearDisplayBackgroundOverrides(*cleared).has_value());

    // Clearing made A follow the global background, so this edit seeds it once more: the angle
    // becomes the new 45.0 instead of the earlier 135.0, and #0000FF takes the place of the red
    // that was kept.
    const Records again
        = settings.setGradientStartColorForDisplay(*cleared, qs("A"), editDate, qtColor("#0000FF"));
    const DisplaySettings &record = again[qs("A")];
    EXPECT_EQ(record.backgroundPresetRawValue, qs("gradientOcean"));
    EXPECT_EQ(record.customSolidColorHex, qs("#112233"));
    EXPECT_EQ(record.customGradientAngle, 45.0);
    EXPECT_EQ(record.customGradientStartColorHex, qs("#0000FF"));
}

TEST_F(DisplayRecordEditTest, AClearedClockColourKeepsItsModeForLater)
{
    UserSettings &settings = store();
    Records records = settings.setContentColorModeForDisplay({}, qs("A"), editDate, ContentColorMode::slate);
    const std::optional<Records> cleared = UserSettings::clearDisplayContentColorOverrides(records);
    ASSERT_TRUE(cleared.has_value());
    EXPECT_EQ((*cleared)[qs("A")].useGlobalContentColor, true);
    // Unlike a background, the clock colour mode is not seeded afresh: this edit switches the
    // record back to its own colour, and the slate from the first edit counts again. The automatic
    // passed to the reader would show if the mode had been lost.
    records = settings.setCustomContentColorForDisplay(*cleared, qs("A"), editDate, qtColor("#336699"));
    EXPECT_EQ(UserSettings::contentColorModeOfDisplayRecord(records[qs("A")], ContentColorMode::automatic),
        ContentColorMode::slate);
    EXPECT_EQ(records[qs("A")].customContentColorHex, qs("#336699"));
}

TEST(DisplayRecordBulkEditTest, ClearsOnlyWhatFollowsAndSaysWhenNothingChanged)
{
    DisplaySettings following = recordFor(qs("A"));
    // This record follows the global face and still holds a face id. Clearing has to drop the id
    // too, so a following flag alone does not make a record count as unchanged.
    DisplaySettings leftoverFace = recordFor(qs("B"));
    leftoverFace.faceId = qs("serif-quote");
    DisplaySettings ownFace = recordFor(qs("C"));
    ownFace.useGlobalFace = false;
    ownFace.faceId = qs("bauhaus");
    DisplaySettings absentContentFlag = recordFor(qs("D"));
    absentContentFlag.useGlobalContentColor.reset();
    absentContentFlag.customContentColorHex = qs("#FFFFFF");
    DisplaySettings placed = recordFor(qs("E"));
    placed.clockScale = 1.4;
    placed.clockOffsetY = 3.0;
    placed.showsSeconds = false;
    placed.lastSeenAt = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);

    const Records plain { { qs("A"), following } };
    EXPECT_FALSE(UserSettings::clearDisplayFaceOverrides(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayBackgroundOverrides(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayContentColorOverrides(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayClockScales(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayClockOffsets(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayShowsSecondsOverrides(plain).has_value());
    EXPECT_FALSE(UserSettings::clearDisplayFaceOverrides({}).has_value());

    const Records faces { { qs("A"), following }, { qs("B"), leftoverFace }, { qs("C"), ownFace } };
    const std::optional<Records> faceCleared = UserSettings::clearDisplayFaceOverrides(faces);
    ASSERT_TRUE(faceCleared.has_value());
    for (const QString &id : { qs("B"), qs("C") }) {
        EXPECT_TRUE((*faceCleared)[id].useGlobalFace) << id.toStdString();
        EXPECT_EQ((*faceCleared)[id].faceId, std::nullopt) << id.toStdString();
    }
    EXPECT_EQ((*faceCleared)[qs("A")], following);

    EXPECT_FALSE(
        UserSettings::clearDisplayContentColorOverrides({ { qs("D"), absentContentFlag } }).has_value())
        << "an absent flag already follows the global colour";

    // Each clear below starts from this same map, independent of the others: taking away the scale
    // leaves the offset of 3.0 in place.
    const Records placement { { qs("E"), placed } };
    const std::optional<Records> scales = UserSettings::clearDisplayClockScales(placement);
    ASSERT_TRUE(scales.has_value());
    EXPECT_EQ((*scales)[qs("E")].clockScale, std::nullopt);
    EXPECT_EQ((*scales)[qs("E")].clockOffsetY, 3.0);
    EXPECT_EQ((*scales)[qs("E")].lastSeenAt, placed.lastSeenAt) << "bulk edits leave the date";
    const std::optional<Records> offsets = UserSettings::clearDisplayClockOffsets(placement);
    ASSERT_TRUE(offsets.has_value());
    EXPECT_EQ((*offsets)[qs("E")].clockOffsetY, std::nullopt);
    const std::optional<Records> seconds = UserSettings::clearDisplayShowsSecondsOverrides(placement);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_EQ((*seconds)[qs("E")].showsSeconds, std::nullopt);
}

TEST_F(DisplayRecordEditTest, ClearingARecordsPlacementStampsIt)
{
    DisplaySettings placed = recordFor(qs("A"));
    placed.clockScale = 2.0;
    placed.clockOffsetX = 4.0;
    const Records records = { { qs("A"), placed } };
    // Clearing one named record stamps the date, unlike the bulk clears above. The offsets are
    // later cleared from the same original map, which is why the scale of 2.0 is still there
    // afterwards.
    const Records noScale = store().clearClockScaleInDisplayRecord(records, qs("A"), editDate);
    EXPECT_EQ(noScale[qs("A")].clockScale, std::nullopt);
    EXPECT_EQ(noScale[qs("A")].clockOffsetX, 4.0);
    EXPECT_EQ(noScale[qs("A")].lastSeenAt, editDate);
    const Records noOffsets = store().clearClockOffsetsInDisplayRecord(records, qs("A"), editDate);
    EXPECT_EQ(noOffsets[qs("A")].clockOffsetX, std::nullopt);
    EXPECT_EQ(noOffsets[qs("A")].clockScale, 2.0);
    const Records seconds = store().setShowsSecondsForDisplay(records, qs("A"), editDate, false);
    EXPECT_EQ(seconds[qs("A")].showsSeconds, false);
}

/*
 * Checks which source wins when the store works out the face, the seconds switch, the complication
 * layout, the clock's colours, its scale or its offsets for a display. A value can come from a
 * preview override, an entry for display and face, a face entry, the display's record or the
 * global settings. Order and sources differ from one question to the next, so each has its own
 * table. A case calls reset, writes its sources directly through the fixture's helpers and then
 * asks the store.
 */
#include "settings/user_settings.h"

#include "user_settings_test_support.h"

#include <QTimeZone>

#include <functional>

using Access = UserSettingsTestAccess;

namespace {

using Arrange = std::function<void(UserSettings &)>;

// The helpers build their keys from this identifier, and reset selects it as the global face. The
// two must agree: effectiveClockScale and effectiveClockOffset are given only a display, so a
// placement stored under another face would go unseen.
const QString face = QStringLiteral("flip-type");

// Global values every case starts from: face "flip-type", seconds on, slate clock colour with a blue
// custom colour, scale 1.0, offsets (7, 8).
class ResolutionTest : public UserSettingsTest
{
protected:
    ResolutionTest()
    {
        m_displays = { displayA(), displayB() };
        UserSettings &settings = store();
        Access::contentColorMode(settings) = ContentColorMode::slate;
        Access::customContentColor(settings) = qtColor("#0000FF");
        // The axes differ, so a swap would show. Neither is 0, so a 0 in an expected offset means
        // that the global value was not used.
        Access::clockOffsetX(settings) = 7.0;
        Access::clockOffsetY(settings) = 8.0;
    }

    // A fresh store state for each case of a table.
    void reset()
    {
        // The content colours and the global offsets are not put back here. A test that changes
        // them has to restore them itself, as CustomPlacementPredicatesCountPresence does with the
        // offsets.
        UserSettings &settings = store();
        Access::records(settings).clear();
        Access::faceConfigs(settings).clear();
        Access::displayFaceConfigs(settings).clear();
        Access::placements(settings).clear();
        Access::faceComplications(settings).clear();
        Access::displayFaceComplications(settings).clear();
        Access::selectedFaceId(settings) = face;
        Access::showsSeconds(settings) = true;
        Access::clockScale(settings) = 1.0;
        settings.previewOverrideState().setPreviewPlacementOverride(std::nullopt);
        settings.previewOverrideState().setPreviewPlacementOverrideDisplayId(std::nullopt);
        while (!settings.renderContextState().renderingDisplayContextStack().isEmpty())
            settings.renderContextState().renderingDisplayContextStack().pop();
    }

    // Adds the record on first use, since reset removes them all. A new record follows the global
    // face and content colour, so a case has to switch that off before its own values for these
    // count. Seconds, scale and offsets need no such switch.
    static DisplaySettings &record(UserSettings &settings, const QString &id)
    {
        auto &records = Access::records(settings);
        if (!records.contains(id))
            records.insert(id, recordFor(id));
        return records[id];
    }
    static FaceColorConfig &displayFace(UserSettings &settings, const QString &id)
    {
        // operator[] adds an empty entry for a missing key, so a case names only the fields it
        // needs. Merely calling the helper therefore already changes the dictionary, and the same
        // holds for faceEntry and placement.
        return Access::displayFaceConfigs(settings)[UserSettings::displayFaceKey(id, face)];
    }
    static FaceColorConfig &faceEntry(UserSettings &settings) { return Access::faceConfigs(settings)[face]; }
    static FacePlacement &placement(UserSettings &settings, const QString &id)
    {
        return Access::placements(settings)[UserSettings::displayFaceKey(id, face)];
    }
};

} // namespace

TEST_F(ResolutionTest, FaceOfADisplay)
{
    // A display's own face is checked against the registry, the global one is not. The result can
    // therefore be an identifier the registry does not know, as in the last case.
    const struct
    {
        const char *name;
        Arrange setup;
        QString expected;
    } cases[] = {
        { "no record: global", [](UserSettings &) {}, face },
        { "own face the registry knows",
            [](UserSettings &s) {
                record(s, qs("A")).useGlobalFace = false;
                record(s, qs("A")).faceId = qs("bauhaus");
            },
            qs("bauhaus") },
        { "own face the registry does not know: global",
            [](UserSettings &s) {
                // The unknown identifier stays in the record. It is passed over when read, and the
                // global face is given in its place.
                record(s, qs("A")).useGlobalFace = false;
                record(s, qs("A")).faceId = qs("no-such-face");
            },
            face },
        { "a retired identifier is returned as stored",
            [](UserSettings &s) {
                // Unlike no-such-face above, this identifier is not replaced by the global face.
                record(s, qs("A")).useGlobalFace = false;
                record(s, qs("A")).faceId = qs("barcode");
            },
            qs("barcode") },
        { "following the global face with a leftover identifier",
            [](UserSettings &s) { record(s, qs("A")).faceId = qs("bauhaus"); }, face },
        { "the global face is not validated",
            [](UserSettings &s) { Access::selectedFaceId(s) = qs("no-such-face"); }, qs("no-such-face") },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().faceIdForDisplay(qs("A")), c.expected) << c.name;
    }
}

TEST_F(ResolutionTest, SecondsSwitch)
{
    // The record comes before the face entry here. For the custom clock colour it is the other way
    // round: there the face entry beats the record.
    const struct
    {
        const char *name;
        Arrange setup;
        std::optional<QString> display;
        bool expected;
    } cases[] = {
        { "record before face entry",
            [](UserSettings &s) {
                // Face entry and global switch are both true, so false can only come from the
                // record.
                record(s, qs("A")).showsSeconds = false;
                faceEntry(s).showsSeconds = true;
            },
            qs("A"), false },
        { "face entry before global", [](UserSettings &s) { faceEntry(s).showsSeconds = false; }, qs("A"),
            false },
        { "display-and-face entry is not consulted",
            [](UserSettings &s) { displayFace(s, qs("A")).showsSeconds = false; }, qs("A"), true },
        { "global", [](UserSettings &s) { Access::showsSeconds(s) = false; }, qs("A"), false },
        { "no display: the rendering display's record",
            [](UserSettings &s) {
                record(s, qs("A")).showsSeconds = false;
                s.renderContextState().renderingDisplayContextStack().push(qs("A"));
            },
            std::nullopt, false },
        { "no display, an absent identifier on top: the record is skipped",
            [](UserSettings &s) {
                // The nullopt on top means that no display is drawn, so the lookup must not go
                // down to A. A's record says false, and the expected true is the global value.
                record(s, qs("A")).showsSeconds = false;
                s.renderContextState().renderingDisplayContextStack().push(qs("A"));
                s.renderContextState().renderingDisplayContextStack().push(std::nullopt);
            },
            std::nullopt, true },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().showsSecondsForFace(face, c.display), c.expected) << c.name;
    }
}

TEST_F(ResolutionTest, ComplicationLayout)
{
    // Both layouts fill the same slot with different types, so a result tells which entry it came
    // from.
    const ComplicationConfig onDisplay { .slotAssignments = { { qs("top"), ComplicationType::moonPhase } } };
    const ComplicationConfig onFace { .slotAssignments = { { qs("top"), ComplicationType::sunrise } } };
    const struct
    {
        const char *name;
        Arrange setup;
        std::optional<QString> display;
        ComplicationConfig expected;
    } cases[] = {
        { "display-and-face entry",
            [&](UserSettings &s) {
                Access::displayFaceComplications(s)[UserSettings::displayFaceKey(qs("A"), face)] = onDisplay;
                Access::faceComplications(s)[face] = onFace;
            },
            qs("A"), onDisplay },
        { "face entry", [&](UserSettings &s) { Access::faceComplications(s)[face] = onFace; }, qs("A"),
            onFace },
        { "the default has no assignments", [](UserSettings &) {}, qs("A"), ComplicationConfig::empty() },
        { "no display: the rendering display",
            [&](UserSettings &s) {
                // No display is passed, so B from the rendering stack completes the key under
                // which this entry is found.
                Access::displayFaceComplications(s)[UserSettings::displayFaceKey(qs("B"), face)] = onDisplay;
                s.renderContextState().renderingDisplayContextStack().push(qs("B"));
            },
            std::nullopt, onDisplay },
        { "no display and none rendering: the face entry",
            [&](UserSettings &s) {
                // The entry for B is out of reach: with no display passed or drawn there is
                // nothing to build its key from, and the face entry answers.
                Access::displayFaceComplications(s)[UserSettings::displayFaceKey(qs("B"), face)] = onDisplay;
                Access::faceComplications(s)[face] = onFace;
            },
            std::nullopt, onFace },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().complicationConfig(face, c.display), c.expected) << c.name;
    }
}

TEST_F(ResolutionTest, ClockColourModeAndCustomColour)
{
    // Mode and colour are looked up separately and may come from different sources. In the last
    // case A's record supplies the mode, automatic, and the face entry supplies the colour.
    const struct
    {
        const char *name;
        Arrange setup;
        ContentColorMode byDisplay; // for display A
        ContentColorMode byFaceWithoutDisplay;
        std::optional<QColor> customColor; // for display A
    } cases[] = {
        { "nothing set: global", [](UserSettings &) {}, ContentColorMode::slate, ContentColorMode::slate,
            qtColor("#0000FF") },
        { "display-and-face entry first",
            [](UserSettings &s) {
                // The reading without a display cannot use this entry, so it gets the face entry's
                // appleBlue.
                displayFace(s, qs("A")).contentColorModeRawValue = qs("appleRed");
                faceEntry(s).contentColorModeRawValue = qs("appleBlue");
            },
            ContentColorMode::appleRed, ContentColorMode::appleBlue, qtColor("#0000FF") },
        { "a mode that names nothing is skipped",
            [](UserSettings &s) {
                // In an entry the unknown mode is passed over and the lookup goes on. In a
                // display's own record, as in the next case, it ends the lookup and reads as
                // automatic.
                displayFace(s, qs("A")).contentColorModeRawValue = qs("noSuchMode");
                faceEntry(s).contentColorModeRawValue = qs("appleBlue");
            },
            ContentColorMode::appleBlue, ContentColorMode::appleBlue, qtColor("#0000FF") },
        { "own record with an unknown mode reads automatic",
            [](UserSettings &s) {
                record(s, qs("A")).useGlobalContentColor = false;
                record(s, qs("A")).contentColorModeRawValue = qs("noSuchMode");
            },
            ContentColorMode::automatic, ContentColorMode::slate, qtColor("#0000FF") },
        { "own record without colour text gives the global colour",
            [](UserSettings &s) {
                // The record supplies the mode, but its missing colour text falls through to the
                // global blue. Switching off the global colour does not by itself make a display
                // lose its custom colour.
                record(s, qs("A")).useGlobalContentColor = false;
                record(s, qs("A")).contentColorModeRawValue = qs("paper");
            },
            ContentColorMode::paper, ContentColorMode::slate, qtColor("#0000FF") },
        { "own record with a colour text",
            [](UserSettings &s) {
                // This case sets no mode, and still the result is automatic and not the global
                // slate: once the switch is off, the record answers for the mode.
                record(s, qs("A")).useGlobalContentColor = false;
                record(s, qs("A")).customContentColorHex = qs("#FF0000");
            },
            ContentColorMode::automatic, ContentColorMode::slate, qtColor("#FF0000") },
        { "a following record is ignored",
            [](UserSettings &s) {
                record(s, qs("A")).contentColorModeRawValue = qs("paper");
                record(s, qs("A")).customContentColorHex = qs("#FF0000");
            },
            ContentColorMode::slate, ContentColorMode::slate, qtColor("#0000FF") },
        { "an unreadable display-and-face colour wins and gives none",
            [](UserSettings &s) {
                // The source is chosen because a text is present, before that text is parsed. The
                // display-and-face text is taken, cannot be read and gives no colour, and neither
                // the face entry's green nor the global blue steps in. An unknown mode, by
                // contrast, is skipped.
                displayFace(s, qs("A")).customContentColorHex = qs("#12");
                faceEntry(s).customContentColorHex = qs("#00FF00");
            },
            ContentColorMode::slate, ContentColorMode::slate, std::nullopt },
        { "face entry colour",
            [](UserSettings &s) {
                // Lower case and a missing # must still parse to the same colour as #00FF00. The
                // record's red loses although the record is set to use its own colour.
                faceEntry(s).customContentColorHex = qs("00ff00");
                record(s, qs("A")).useGlobalContentColor = false;
                record(s, qs("A")).customContentColorHex = qs("#FF0000");
            },
            ContentColorMode::automatic, ContentColorMode::slate, qtColor("#00FF00") },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().contentColorModeForDisplay(qs("A")), c.byDisplay) << c.name;
        EXPECT_EQ(store().contentColorModeForFace(face, std::nullopt), c.byFaceWithoutDisplay) << c.name;
        EXPECT_EQ(store().customContentColorForDisplay(qs("A")), c.customColor) << c.name;
    }
}

TEST_F(ResolutionTest, ClockScale)
{
    // The order is preview override, placement, record, global value. The sources use 1.4, 0.8,
    // 1.2 and 1.0, so the number shows where a result came from.
    const struct
    {
        const char *name;
        Arrange setup;
        double onA, onB, withoutDisplay;
    } cases[] = {
        { "global", [](UserSettings &) {}, 1.0, 1.0, 1.0 },
        { "preview override for A",
            [](UserSettings &s) {
                s.previewOverrideState().setPreviewPlacementOverride(FacePlacement { .clockScale = 1.4 });
                s.previewOverrideState().setPreviewPlacementOverrideDisplayId(qs("A"));
            },
            1.4, 1.0, 1.0 },
        { "preview override for every display",
            [](UserSettings &s) {
                // No display is set, and reset has cleared the one from the case before. The
                // override then holds for A, for B and for a reading without a display.
                s.previewOverrideState().setPreviewPlacementOverride(FacePlacement { .clockScale = 1.4 });
            },
            1.4, 1.4, 1.4 },
        { "placement before record",
            [](UserSettings &s) {
                placement(s, qs("A")).clockScale = 0.8;
                record(s, qs("A")).clockScale = 1.2;
            },
            0.8, 1.0, 1.0 },
        { "record", [](UserSettings &s) { record(s, qs("B")).clockScale = 1.2; }, 1.0, 1.2, 1.0 },
        { "an override without scale does not count",
            [](UserSettings &s) {
                // The override is in force but holds no scale, so the lookup goes on to the record
                // and finds 1.2. For offsets one axis is enough to make an override answer for
                // both.
                s.previewOverrideState().setPreviewPlacementOverride(FacePlacement { .clockOffsetX = 3.0 });
                record(s, qs("A")).clockScale = 1.2;
            },
            1.2, 1.0, 1.0 },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().effectiveClockScale(qs("A")), c.onA) << c.name;
        EXPECT_EQ(store().effectiveClockScale(qs("B")), c.onB) << c.name;
        EXPECT_EQ(store().effectiveClockScale(std::nullopt), c.withoutDisplay) << c.name;
    }
}

TEST_F(ResolutionTest, ClockOffsets)
{
    const struct
    {
        const char *name;
        Arrange setup;
        QPointF onA, withoutDisplay;
    } cases[] = {
        { "global", [](UserSettings &) {}, QPointF(7, 8), QPointF(7, 8) },
        { "each record axis on its own", [](UserSettings &s) { record(s, qs("A")).clockOffsetX = 5.0; },
            QPointF(5, 8), QPointF(7, 8) },
        { "a placement with only y gives 0 for x",
            [](UserSettings &s) {
                // Once a placement has one axis, it answers for both, and the missing x becomes 0.
                // Neither the record's 5 nor the global 7 fills the gap. A record, by contrast, is
                // resolved axis by axis, as the case above shows with (5, 8).
                placement(s, qs("A")).clockOffsetY = 12.0;
                record(s, qs("A")).clockOffsetX = 5.0;
            },
            QPointF(0, 12), QPointF(7, 8) },
        { "a preview override with only x for A",
            [](UserSettings &s) {
                // The same rule holds for an override: x is 3 and the missing y becomes 0, not 8.
                // The reading without a display is not covered by an override for A and stays at
                // the global (7, 8).
                s.previewOverrideState().setPreviewPlacementOverride(FacePlacement { .clockOffsetX = 3.0 });
                s.previewOverrideState().setPreviewPlacementOverrideDisplayId(qs("A"));
            },
            QPointF(3, 0), QPointF(7, 8) },
        { "a preview override for every display",
            [](UserSettings &s) {
                s.previewOverrideState().setPreviewPlacementOverride(FacePlacement { .clockOffsetY = -2.0 });
            },
            QPointF(0, -2), QPointF(0, -2) },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().effectiveClockOffset(qs("A")), c.onA) << c.name;
        EXPECT_EQ(store().effectiveClockOffset(std::nullopt), c.withoutDisplay) << c.name;
    }
}

TEST_F(ResolutionTest, StoredScaleAndOffsetsIgnorePlacements)
{
    reset();
    placement(store(), qs("A")).clockScale = 0.5;
    record(store(), qs("A")).clockOffsetY = 1.0;
    // Gives the global 1.0. effectiveClockScale would return the placement's 0.5 for A.
    EXPECT_EQ(store().clockScaleForDisplay(qs("A")), 1.0);
    // x comes from the global settings, y from A's record.
    EXPECT_EQ(store().clockOffsetForDisplay(qs("A")), QPointF(7, 1));
    EXPECT_EQ(store().clockOffsetForDisplay(qs("B")), QPointF(7, 8));
}

TEST_F(ResolutionTest, CustomPlacementPredicatesCountPresence)
{
    reset();
    EXPECT_FALSE(store().hasCustomScale(face, qs("A")));
    // The global offsets are (7, 8) at this point, yet the answer is false: global values do not
    // make one face on one display custom.
    EXPECT_FALSE(store().hasCustomOffset(face, qs("A")));
    // 1.0 equals the global scale and 0.0 moves nothing, yet both count as custom because a value
    // is present. A comparison with the global or neutral value would turn the next two results
    // false.
    record(store(), qs("A")).clockScale = 1.0;
    placement(store(), qs("B")).clockOffsetX = 0.0;
    EXPECT_TRUE(store().hasCustomScale(face, qs("A")));
    EXPECT_TRUE(store().hasCustomOffset(face, qs("B")));
    EXPECT_FALSE(store().hasCustomOffset(face, qs("A")));

    // The hasAny predicates look at global values, face entries and placements but not at records,
    // although hasCustomScale counted A's record above. The global scale has a tolerance: a
    // difference of 0.005 from 1.0 is ignored, one of 0.02 counts. In the first two cases
    // anyOffset is true because of the global offsets alone.
    const struct
    {
        const char *name;
        Arrange setup;
        bool anyScale, anyOffset;
    } cases[] = {
        { "global scale 1.005 is not custom", [](UserSettings &s) { Access::clockScale(s) = 1.005; }, false,
            true },
        { "global scale 1.02 is custom", [](UserSettings &s) { Access::clockScale(s) = 1.02; }, true, true },
        { "a record alone does not count",
            [](UserSettings &s) {
                // The global offsets count as custom by themselves, so they have to be 0 before a
                // false from hasAnyCustomOffset can say anything about the record.
                Access::clockOffsetX(s) = 0.0;
                Access::clockOffsetY(s) = 0.0;
                record(s, qs("A")).clockScale = 1.4;
                record(s, qs("A")).clockOffsetX = 9.0;
            },
            false, false },
        { "a face entry counts",
            [](UserSettings &s) {
                Access::clockOffsetX(s) = 0.0;
                Access::clockOffsetY(s) = 0.0;
                // Presence decides here too: a scale of 1.0 and an offset of 0.0 change nothing on
                // screen and still make both answers true.
                faceEntry(s).clockScale = 1.0;
                faceEntry(s).clockOffsetY = 0.0;
            },
            true, true },
        { "a placement counts",
            [](UserSettings &s) {
                Access::clockOffsetX(s) = 0.0;
                Access::clockOffsetY(s) = 0.0;
                placement(s, qs("A")).clockScale = 1.0;
            },
            true, false },
    };
    for (const auto &c : cases) {
        reset();
        // reset leaves the global offsets alone, and the last three cases set them to 0. Writing
        // them before the setup keeps a case from depending on the one that ran before it, and
        // still lets the case change them.
        Access::clockOffsetX(store()) = 7.0;
        Access::clockOffsetY(store()) = 8.0;
        c.setup(store());
        EXPECT_EQ(store().hasAnyCustomScale(), c.anyScale) << c.name;
        EXPECT_EQ(store().hasAnyCustomOffset(), c.anyOffset) << c.name;
    }
}

/*
 * Checks the resets that take customised values out of the face entries, the display-and-face
 * entries, the placements, the display records and the global settings. A bulk clear removes its
 * own fields from the dictionaries, drops entries that end up empty, then saves each dictionary it
 * changed and raises faceColorConfigRevision once for it. Clearing the seconds of the display
 * records works differently: it is queued and takes effect when drain runs the next turn. Tests
 * arrange state through Access, which writes to the store without saving, or through the store's
 * own setters.
 */
#include "settings/user_settings.h"

#include "user_settings_test_support.h"

#include <functional>

using Access = UserSettingsTestAccess;
using Records = UserSettings::DisplaySettingsById;

namespace {

using Arrange = std::function<void(UserSettings &)>;

QString key(QLatin1StringView name)
{
    return QString(name);
}

class ResetTest : public UserSettingsTest
{
protected:
    ResetTest()
    {
        m_displays = { displayA(), displayB() };
        store();
        // Runs what is queued for a later turn, so that a test counts revisions and saves from a
        // settled state.
        drain();
    }

    // Empties the three dictionaries and removes their saved forms as well. The case loop looks
    // for all three keys, so a save made by one case would otherwise be counted for the next.
    void reset()
    {
        Access::faceConfigs(store()).clear();
        Access::displayFaceConfigs(store()).clear();
        Access::placements(store()).clear();
        for (QLatin1StringView name : { UserSettingsKeys::faceColorConfigsKey,
                 UserSettingsKeys::displayFaceColorConfigsKey, UserSettingsKeys::facePlacementsKey })
            m_defaults->remove(key(name));
    }
};

// The dictionaries expected after a clear. One that is left out must be empty, so Expected {}
// means that no entry remains in any of the three.
struct Expected
{
    QHash<QString, FaceColorConfig> faces;
    QHash<QString, FaceColorConfig> displayFaces;
    QHash<QString, FacePlacement> placements;
};

} // namespace

TEST_F(ResetTest, BulkClearsTakeOnlyTheirFieldsAndBumpOncePerChangedDictionary)
{
    const FaceColorConfig backgroundOnly { .backgroundPresetRawValue = qs("paper") };
    const FaceColorConfig backgroundAndMode { .backgroundPresetRawValue = qs("paper"),
        .customSolidColorHex = qs("#FF0000"),
        .contentColorModeRawValue = qs("slate") };
    // Without a preset beside it, a colour text does not count as a background override, so
    // clearBackgroundOverrides leaves it. In backgroundAndMode the same text goes, because a
    // preset is there.
    const FaceColorConfig colourTextOnly { .customSolidColorHex = qs("#FF0000") };
    const FaceColorConfig olderFlapOnly { .departureFlapColorHex = qs("#102030") };
    const FaceColorConfig seconds { .showsSeconds = false };
    const FacePlacement scaleAndOffset { .clockScale = 1.2, .clockOffsetX = 4.0 };
    // Equals scaleAndOffset without its offset. It serves as the expected rest after
    // resetClockOffsets and as the entry that resetClockScales empties.
    const FacePlacement scaleOnly { .clockScale = 1.2 };

    const struct
    {
        const char *name;
        Arrange setup;
        std::function<void(UserSettings &)> clear;
        Expected after;
        // The bumps and the saved keys count changed dictionaries, not entries: the scales case
        // changes two placements and still expects one bump and one key.
        quint64 bumps;
        QList<QLatin1StringView> savedKeys;
    } cases[] = {
        { "a background-only entry goes",
            [&](UserSettings &s) { Access::faceConfigs(s)[qs("code")] = backgroundOnly; },
            [](UserSettings &s) { s.clearBackgroundOverrides(); }, Expected {}, 1,
            { UserSettingsKeys::faceColorConfigsKey } },
        { "a mode stays after the background goes",
            [&](UserSettings &s) { Access::faceConfigs(s)[qs("code")] = backgroundAndMode; },
            [](UserSettings &s) { s.clearBackgroundOverrides(); },
            Expected {
                { { qs("code"), FaceColorConfig { .contentColorModeRawValue = qs("slate") } } }, {}, {} },
            1, { UserSettingsKeys::faceColorConfigsKey } },
        { "a colour text without preset is left",
            [&](UserSettings &s) { Access::faceConfigs(s)[qs("code")] = colourTextOnly; },
            [](UserSettings &s) { s.clearBackgroundOverrides(); },
            Expected { { { qs("code"), colourTextOnly } }, {}, {} }, 0, {} },
        { "both dictionaries: two saves, two bumps",
            [&](UserSettings &s) {
                // The same entry goes under a face key and under a key made of display and face.
                // Both lose the mode but keep preset and colour text, so neither entry disappears.
                Access::faceConfigs(s)[qs("code")] = backgroundAndMode;
                Access::displayFaceConfigs(s)[qs("A|code")] = backgroundAndMode;
            },
            [](UserSettings &s) { s.clearContentColorOverrides(); },
            Expected { { { qs("code"),
                           FaceColorConfig { .backgroundPresetRawValue = qs("paper"),
                               .customSolidColorHex = qs("#FF0000") } } },
                { { qs("A|code"),
                    FaceColorConfig {
                        .backgroundPresetRawValue = qs("paper"), .customSolidColorHex = qs("#FF0000") } } },
                {} },
            2, { UserSettingsKeys::faceColorConfigsKey, UserSettingsKeys::displayFaceColorConfigsKey } },
        { "the older flap text goes with its entry",
            [&](UserSettings &s) { Access::displayFaceConfigs(s)[qs("A|code")] = olderFlapOnly; },
            [](UserSettings &s) { s.clearRemainingColorOverrides(); }, Expected {}, 1,
            { UserSettingsKeys::displayFaceColorConfigsKey } },
        { "seconds of display-and-face entries stay",
            [&](UserSettings &s) {
                // Equal values in both dictionaries show which one is touched: the face entry
                // goes, and one bump and one key follow.
                Access::faceConfigs(s)[qs("code")] = seconds;
                Access::displayFaceConfigs(s)[qs("A|code")] = seconds;
            },
            [](UserSettings &s) { s.clearShowsSecondsOverrides(); },
            Expected { {}, { { qs("A|code"), seconds } }, {} }, 1,
            { UserSettingsKeys::faceColorConfigsKey } },
        { "scales: a placement keeps its offset, a scale-only placement goes",
            [&](UserSettings &s) {
                // Without its scale A still holds clockOffsetX 4.0 and stays. B has no field left,
                // and an entry without content is removed, not kept empty.
                Access::placements(s)[qs("A|code")] = scaleAndOffset;
                Access::placements(s)[qs("B|code")] = scaleOnly;
            },
            [](UserSettings &s) { s.resetClockScales(); },
            Expected { {}, {}, { { qs("A|code"), FacePlacement { .clockOffsetX = 4.0 } } } }, 1,
            { UserSettingsKeys::facePlacementsKey } },
        { "offsets of face entries and placements",
            [&](UserSettings &s) {
                // The face entry held nothing but an offset and disappears, while the placement
                // keeps its scale of 1.2. Two dictionaries change, which makes two bumps.
                Access::faceConfigs(s)[qs("code")] = FaceColorConfig { .clockOffsetY = 2.0 };
                Access::placements(s)[qs("A|code")] = scaleAndOffset;
            },
            [](UserSettings &s) { s.resetClockOffsets(); },
            Expected { {}, {}, { { qs("A|code"), scaleOnly } } }, 2,
            { UserSettingsKeys::faceColorConfigsKey, UserSettingsKeys::facePlacementsKey } },
        { "nothing meets the condition", [](UserSettings &) {},
            [](UserSettings &s) { s.resetClockOffsets(); }, Expected {}, 0, {} },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        // Read after the setup, so the difference measures the clear alone. The revision runs on
        // from case to case, because reset does not put it back.
        const quint64 revision = store().faceColorConfigRevision();
        c.clear(store());
        EXPECT_EQ(store().faceColorConfigsByFaceId(), c.after.faces) << c.name;
        EXPECT_EQ(store().faceColorConfigsByDisplayFaceId(), c.after.displayFaces) << c.name;
        EXPECT_EQ(store().facePlacementsByDisplayFaceId(), c.after.placements) << c.name;
        EXPECT_EQ(store().faceColorConfigRevision() - revision, c.bumps) << c.name;
        // Going through all three keys also catches a save of an unchanged dictionary. A
        // dictionary that the clear emptied must be saved too: the first case expects its key
        // although no entry remains.
        for (QLatin1StringView name : { UserSettingsKeys::faceColorConfigsKey,
                 UserSettingsKeys::displayFaceColorConfigsKey, UserSettingsKeys::facePlacementsKey })
            EXPECT_EQ(m_defaults->hasObject(key(name)), c.savedKeys.contains(name))
                << c.name << " " << name.data();
    }
}

TEST_F(ResetTest, PerDisplayResetsTouchOnlyWhatIsThere)
{
    UserSettings &s = store();
    const QDateTime seen = s.displaySettingsById()[qs("A")].lastSeenAt.value();
    // The clock has to move here. Otherwise a record rewritten with the present time would look
    // the same as an untouched one.
    m_clock.advance(60);
    s.resetClockOffsetsForDisplay(qs("A"));
    EXPECT_EQ(s.displaySettingsById()[qs("A")].lastSeenAt, seen) << "no offsets: nothing changes";

    // Edits a copy and hands the whole dictionary back. The new values reach the store with
    // setDisplaySettingsById, not before.
    Records records = s.displaySettingsById();
    records[qs("A")].clockOffsetX = 5.0;
    records[qs("A")].clockScale = 1.5;
    s.setDisplaySettingsById(records);
    // Now there is an offset to remove, so the record changes: the scale of 1.5 stays and
    // lastSeenAt moves to the clock's time.
    s.resetClockOffsetsForDisplay(qs("A"));
    EXPECT_EQ(s.displaySettingsById()[qs("A")].clockOffsetX, std::nullopt);
    EXPECT_EQ(s.displaySettingsById()[qs("A")].clockScale, 1.5);
    EXPECT_EQ(s.displaySettingsById()[qs("A")].lastSeenAt, m_clock.now());
    s.resetClockScaleForDisplay(qs("A"));
    EXPECT_EQ(s.displaySettingsById()[qs("A")].clockScale, std::nullopt);

    s.setFacePlacement(
        FacePlacement { .clockScale = 0.9, .clockOffsetX = 1.0, .clockOffsetY = 2.0 }, qs("code"), qs("A"));
    // Read after setFacePlacement, so that its own change is not counted with the resets.
    const quint64 revision = s.faceColorConfigRevision();
    s.resetPlacementOffsets(qs("code"), qs("A"));
    EXPECT_EQ(s.facePlacement(qs("code"), qs("A")), (FacePlacement { .clockScale = 0.9 }));
    s.resetPlacementOffsets(qs("code"), qs("A"));
    EXPECT_EQ(s.faceColorConfigRevision(), revision + 1) << "the second reset finds no offset";
    // The scale is the last field left, so the entry itself goes with it.
    s.resetPlacementScale(qs("code"), qs("A"));
    EXPECT_FALSE(s.facePlacementsByDisplayFaceId().contains(qs("A|code")));
}

TEST_F(ResetTest, SecondsOverridesOfTheRecordsGoOnTheNextTurn)
{
    UserSettings &s = store();
    EXPECT_FALSE(s.hasCustomShowsSeconds());
    // The method works on the dictionary it is given and returns the result, which still has to be
    // handed to the store. True is also what the global switch holds when it counts as not
    // customised, so the value alone could not make the difference.
    Records records = s.setShowsSecondsForDisplay(s.displaySettingsById(), qs("A"), m_clock.now(), true);
    s.setDisplaySettingsById(records);
    EXPECT_TRUE(s.hasCustomShowsSeconds()) << "a record's value counts whatever it is";
    // This only queues the clear. Code that reads the records before the next turn still sees the
    // old value, here true.
    s.scheduleShowsSecondsOverrideClear();
    EXPECT_EQ(s.displaySettingsById()[qs("A")].showsSeconds, true);
    drain();
    EXPECT_EQ(s.displaySettingsById()[qs("A")].showsSeconds, std::nullopt);
    EXPECT_FALSE(s.hasCustomShowsSeconds());
    s.setShowsSeconds(false);
    EXPECT_TRUE(s.hasCustomShowsSeconds());
    // Puts the global switch back, so that the display-and-face entry would be the only possible
    // reason for a custom result.
    s.setShowsSeconds(true);
    s.setDisplayFaceColorConfig(FaceColorConfig { .showsSeconds = false }, qs("code"), qs("A"));
    EXPECT_FALSE(s.hasCustomShowsSeconds()) << "display-and-face entries are not consulted";
}

TEST_F(ResetTest, ResettingEverythingLeavesNothingCustomised)
{
    UserSettings &s = store();
    // Global values, a face entry, a placement and two display records are all changed, so that
    // the checks after the reset have something that must be gone.
    s.setClockScale(1.3);
    s.setClockOffsetX(12.0);
    s.setBackgroundPreset(BackgroundPreset::customGradient);
    s.setCustomGradientStartColor(qtColor("#FF0000"));
    s.setCustomSolidColor(qtColor("#00FF00"));
    s.setContentColorMode(ContentColorMode::custom);
    s.setCustomContentColor(qtColor("#0000FF"));
    s.setShowsSeconds(false);
    s.setFaceColorConfig(FaceColorConfig { .backgroundPresetRawValue = qs("paper"),
                             .contentColorModeRawValue = qs("slate"),
                             .departureFlapColorModeRawValue = qs("appleRed"),
                             .clockScale = 2.0,
                             .showsSeconds = true },
        qs("code"));
    s.setFacePlacement(FacePlacement { .clockOffsetY = 3.0 }, qs("code"), qs("A"));
    // Lets whatever the setters queued finish before the records are read and replaced.
    drain();
    // The calls are chained: the inner one returns the records with A's angle of 20, the outer one
    // adds B's seconds to that result. If both started from displaySettingsById(), the later
    // result would lack the earlier change.
    s.setDisplaySettingsById(s.setShowsSecondsForDisplay(
        s.setGradientAngleForDisplay(s.displaySettingsById(), qs("A"), m_clock.now(), 20.0), qs("B"),
        m_clock.now(), false));

    s.resetAllCustomizations();
    EXPECT_EQ(s.displaySettingsById()[qs("B")].showsSeconds, false) << "the records follow on the next turn";
    drain();

    EXPECT_FALSE(s.hasCustomBackground()) << "although the angle is 0";
    EXPECT_EQ(s.customGradientAngle(), 0.0);
    EXPECT_FALSE(s.hasCustomContentColor());
    EXPECT_FALSE(s.hasFaceColorOverrides());
    EXPECT_FALSE(s.hasCustomShowsSeconds());
    EXPECT_FALSE(s.hasAnyCustomScale());
    EXPECT_FALSE(s.hasAnyCustomOffset());
    EXPECT_TRUE(s.faceColorConfigsByFaceId().isEmpty());
    EXPECT_TRUE(s.facePlacementsByDisplayFaceId().isEmpty());
    EXPECT_EQ(s.displaySettingsById()[qs("A")].useGlobalBackground, true);
    // The custom colours are removed from the defaults, while the preset is kept there under its
    // reset value. A missing key is therefore expected for the colours but not for the preset.
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::customSolidColorKey)));
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::customGradientStartColorKey)));
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::customContentColorKey)));
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::backgroundPresetKey)), qs("gradientSunset"));
}

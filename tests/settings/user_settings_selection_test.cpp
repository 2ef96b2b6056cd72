/*
 * Drives one settings store through its setters and compares the in-memory view, the stored keys,
 * the diagnostic events and the observation callbacks after a change. The fixture prepares two
 * displays and a drained store, and the tests then follow a value from the setter to the place
 * where it is kept: a global key, a display's record, or an entry for a face or a display and face
 * pair. Several tests delete a stored key first, so that its return proves a write. Revision and
 * event counts are cumulative within a test, so adding or moving a call shifts the numbers
 * expected further down.
 */
#include "settings/user_settings.h"

#include "kit/observable.h"
#include "settings/screen_saver_suite.h"
#include "user_settings_test_support.h"

#include <functional>
#include <memory>

using Access = UserSettingsTestAccess;
using Records = UserSettings::DisplaySettingsById;

namespace {

// The key constants are Latin-1 views while the defaults are queried with a QString, so each
// lookup converts through here.
QString key(QLatin1StringView name)
{
    return QString(name);
}

// Fixture with displays A and B present before the body of a test starts. Tests count on A having
// a record already, while an identifier such as Z has none.
class SelectionTest : public UserSettingsTest
{
protected:
    SelectionTest()
    {
        // The displays are in place before the first store() call, and drain() follows it, so that
        // work queued during start-up is not mistaken for an effect of the test.
        m_displays = { displayA(), displayB() };
        store();
        drain();
    }

    // Registers the observation, runs the change, and returns how often the callback had run by
    // then. A notification that arrives later is not counted, so a result of 1 also shows that it
    // came during the change.
    int notificationsOf(const std::function<void()> &read, const std::function<void()> &change)
    {
        // A tracking that did not fire stays registered: each keeps a count of its own.
        const auto fired = std::make_shared<int>(0);
        // The read has to come before the change, because it is the read that tells the tracking
        // which properties to watch. The lambda holds the counter by shared pointer, so a tracking
        // that fires during some later change still has a live integer to write to.
        kit::withObservationTracking(read, [fired] { ++*fired; });
        change();
        return *fired;
    }

    // Looks at the newest event only: an empty result means no event at all or a last event of
    // another kind. Comparing with a code therefore also proves that nothing was logged after the
    // error.
    QString lastErrorCode() const
    {
        const auto &events = m_diagnostics->events();
        return events.isEmpty() || events.last().event != qs("error")
            ? QString()
            : events.last().fields.value(qs("code"));
    }
};

// Records what the store hands to the screen saver.
class RecordingAssignmentSink : public ScreenSaverAssignmentSink
{
public:
    RecordingAssignmentSink() { ScreenSaverAssignmentSink::setCurrent(this); }
    // Resets the current sink to null instead of restoring an earlier one, so two of these must
    // not overlap in time.
    ~RecordingAssignmentSink() override { ScreenSaverAssignmentSink::setCurrent(nullptr); }
    void assignFace(const QString &faceId, BackgroundPreset palettePreset, const QString &backgroundMode,
        kit::Defaults &suite) override
    {
        // The base implementation still runs, so the hand-over has its normal effect besides being
        // recorded. The test can then check the suite's contents as well as the arguments.
        ScreenSaverAssignmentSink::assignFace(faceId, palettePreset, backgroundMode, suite);
        handed.append({ faceId, palettePreset, backgroundMode });
    }

    struct Assignment
    {
        QString faceId;
        BackgroundPreset preset;
        QString mode;
    };
    QList<Assignment> handed;
};

} // namespace

TEST_F(SelectionTest, FaceIdentifiersAreCheckedAgainstTheRegistry)
{
    UserSettings &s = store();
    // Events are counted relative to this point, since opening the store may already have logged
    // some.
    const qsizetype eventsBefore = m_diagnostics->events().size();

    s.selectFace(qs("no-such-face"));
    EXPECT_EQ(s.selectedFaceId(), qs("flip-type"));
    EXPECT_EQ(m_diagnostics->events().size(), eventsBefore + 1);
    EXPECT_EQ(lastErrorCode(), qs("invalid_face_id"));

    // A copy of the whole map, so the comparison catches a change to A's record as well as a
    // record added by mistake.
    const Records before = s.displaySettingsById();
    s.setFaceForDisplay(qs("no-such-face"), qs("A"));
    EXPECT_EQ(s.displaySettingsById(), before);
    EXPECT_EQ(m_diagnostics->events().size(), eventsBefore + 2);
    EXPECT_EQ(lastErrorCode(), qs("invalid_face_id"));

    // Every identifier of the registry's order is accepted, even before its face type exists.
    s.selectFace(qs("hourglass"));
    EXPECT_EQ(s.selectedFaceId(), qs("hourglass"));
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::selectedFaceKey)), qs("hourglass"));
    s.selectFace(qs("barcode"));
    EXPECT_EQ(s.selectedFaceId(), qs("barcode")) << "a retired identifier is known through its alias";
    // Still two: both rejected identifiers logged one event each, and the two accepted selections
    // logged none. The alias serves only for recognition, as the selected identifier stays
    // "barcode" and is not rewritten.
    EXPECT_EQ(m_diagnostics->events().size(), eventsBefore + 2);
}

TEST_F(SelectionTest, SelectingTheCurrentFaceOnlyWritesTheDocumentAgain)
{
    UserSettings &s = store();
    // With the document gone, finding it again below can only be due to the selection. The face is
    // the one already selected, so observers hear nothing although the write takes place.
    m_defaults->remove(key(UserSettingsKeys::multiDisplaySettingsV2Key));
    EXPECT_EQ(notificationsOf([&] { s.selectedFaceId(); }, [&] { s.selectFace(qs("flip-type")); }), 0);
    EXPECT_TRUE(m_defaults->hasObject(key(UserSettingsKeys::multiDisplaySettingsV2Key)));
}

TEST_F(SelectionTest, ADisplayWithoutRecordGetsOneWithItsOwnFace)
{
    UserSettings &s = store();
    // Z is not one of the fixture's displays, so this call has to create the record.
    s.setFaceForDisplay(qs("code"), qs("Z"));
    const DisplaySettings record = s.displaySettingsById().value(qs("Z"));
    EXPECT_EQ(record.displayKind, DisplayKind::external);
    EXPECT_FALSE(record.useGlobalFace);
    EXPECT_EQ(record.faceId, qs("code"));
    // Only the face stops following the global setting; background and content colour of a new
    // record still do.
    EXPECT_EQ(record.useGlobalBackground, true);
    EXPECT_EQ(record.useGlobalContentColor, true);
    EXPECT_EQ(record.enabled, true);
    // The time comes from the test's clock, which makes an exact comparison possible.
    EXPECT_EQ(record.lastSeenAt, m_clock.now());

    // Read before the next setter call, so that the last event is still the one for Z. The fields
    // hold text, which is why the flag is compared with "false".
    const MultiDisplayDiagnosticEvent &event = m_diagnostics->events().last();
    EXPECT_EQ(event.event, qs("override"));
    EXPECT_EQ(event.fields.value(qs("display_kind")), qs("external"));
    EXPECT_EQ(event.fields.value(qs("use_global_face")), qs("false"));

    s.setFaceForDisplay(qs("stencil"), qs("A"));
    // A is built in, so this shows that the external kind given to Z is a value for new records
    // and does not overwrite a known kind.
    EXPECT_EQ(s.displaySettingsById()[qs("A")].displayKind, DisplayKind::builtIn)
        << "an existing record's kind";
    EXPECT_EQ(s.faceIdForDisplay(qs("A")), qs("stencil"));
}

TEST_F(SelectionTest, PreferenceSettersWriteWhatTheirViewsDoNot)
{
    UserSettings &s = store();
    const struct
    {
        const char *name;
        QLatin1StringView key;
        // Tells whether the setter puts the value under the key of that row. For the first three
        // rows the key stays absent even after a real change.
        bool writesKey;
        // setSame reads the current value at the time of the call and hands it back, so it needs
        // no knowledge of the default. setOther must differ from the current value, or the
        // expected single notification would not come; the switches get this by negation, the
        // others by a fixed value that is not the default.
        std::function<void()> read, setSame, setOther;
    } cases[] = {
        { "temperature unit", UserSettingsKeys::temperatureUnitKey, false, [&] { s.temperatureUnit(); },
            [&] { s.setTemperatureUnit(s.temperatureUnit()); },
            [&] { s.setTemperatureUnit(TemperatureUnit::fahrenheit); } },
        { "speed unit", UserSettingsKeys::speedUnitKey, false, [&] { s.speedUnit(); },
            [&] { s.setSpeedUnit(s.speedUnit()); }, [&] { s.setSpeedUnit(SpeedUnit::mph); } },
        { "time format", UserSettingsKeys::timeFormatKey, false, [&] { s.timeFormat(); },
            [&] { s.setTimeFormat(s.timeFormat()); },
            [&] { s.setTimeFormat(TimeFormatPreference::twelveHour); } },
        { "clock language", UserSettingsKeys::clockLanguageKey, true, [&] { s.clockLanguage(); },
            [&] { s.setClockLanguage(s.clockLanguage()); }, [&] { s.setClockLanguage(ClockLanguage::fr); } },
        { "dock icon", UserSettingsKeys::showsDockIconKey, true, [&] { s.showsDockIcon(); },
            [&] { s.setShowsDockIcon(s.showsDockIcon()); }, [&] { s.setShowsDockIcon(!s.showsDockIcon()); } },
        { "energy optimisation", UserSettingsKeys::energyOptimizationEnabledKey, true,
            [&] { s.isEnergyOptimizationEnabled(); },
            [&] { s.setEnergyOptimizationEnabled(s.isEnergyOptimizationEnabled()); },
            [&] { s.setEnergyOptimizationEnabled(!s.isEnergyOptimizationEnabled()); } },
        { "burn-in protection", UserSettingsKeys::burnInProtectionEnabledKey, true,
            [&] { s.isBurnInProtectionEnabled(); },
            [&] { s.setBurnInProtectionEnabled(s.isBurnInProtectionEnabled()); },
            [&] { s.setBurnInProtectionEnabled(!s.isBurnInProtectionEnabled()); } },
    };
    for (const auto &c : cases) {
        // Removed before the unchanged value is set, so a key found afterwards was written by a
        // setter that had nothing new to store. In such a row writing and notifying are separate:
        // the key appears with 0 notifications.
        m_defaults->remove(key(c.key));
        EXPECT_EQ(notificationsOf(c.read, c.setSame), 0) << c.name;
        EXPECT_EQ(m_defaults->hasObject(key(c.key)), c.writesKey) << c.name << ", unchanged";
        EXPECT_EQ(notificationsOf(c.read, c.setOther), 1) << c.name;
        EXPECT_EQ(m_defaults->hasObject(key(c.key)), c.writesKey) << c.name << ", changed";
    }
    // Shows the content and not only the presence of a key: the last clock language set in the
    // table was fr.
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::clockLanguageKey)), qs("fr"));
}

TEST_F(SelectionTest, TogglingAFavouriteTwiceRestoresTheSetAndWritesTwice)
{
    UserSettings &s = store();
    EXPECT_EQ(notificationsOf([&] { s.favoriteFaceIds(); }, [&] { s.toggleFavoriteFace(qs("code")); }), 1);
    EXPECT_EQ(m_defaults->stringArray(key(UserSettingsKeys::favoriteFaceIdsKey)), QStringList { qs("code") });
    // Deletes only the stored list. The set in memory still holds "code", so the second toggle
    // takes it out; a toggle that went by storage would add it again.
    m_defaults->remove(key(UserSettingsKeys::favoriteFaceIdsKey));
    s.toggleFavoriteFace(qs("code"));
    EXPECT_TRUE(s.favoriteFaceIds().isEmpty());
    EXPECT_EQ(m_defaults->stringArray(key(UserSettingsKeys::favoriteFaceIdsKey)), QStringList());
}

TEST_F(SelectionTest, ComplicationLayoutsAreStoredPerDisplayOrPerFace)
{
    UserSettings &s = store();
    const ComplicationConfig moon { .slotAssignments = { { qs("top"), ComplicationType::moonPhase } } };
    s.persistComplicationConfig(moon, qs("code"), qs("A"));
    // The revision runs through the test as follows: first layout 1, same layout again 1, removal
    // 2, then the two writes without a display 3 and 4.
    EXPECT_EQ(s.complicationConfigRevision(), 1u);
    EXPECT_EQ(s.complicationConfig(qs("code"), qs("A")), moon);
    s.persistComplicationConfig(moon, qs("code"), qs("A"));
    EXPECT_EQ(s.complicationConfigRevision(), 1u) << "unchanged: nothing";

    s.persistComplicationConfig(ComplicationConfig::empty(), qs("code"), qs("A"));
    // Entries for a display are keyed with the display first and the face second, joined by a bar.
    EXPECT_FALSE(s.complicationConfigsByDisplayFaceId().contains(qs("A|code"))) << "the default removes";
    EXPECT_EQ(s.complicationConfigRevision(), 2u);

    // Stores a real layout first, so that the empty one after it is a change and bumps the
    // revision.
    s.persistComplicationConfig(moon, qs("code"), std::nullopt);
    s.persistComplicationConfig(ComplicationConfig::empty(), qs("code"), std::nullopt);
    EXPECT_TRUE(s.complicationConfigsByFaceId().contains(qs("code")))
        << "without a display the default is kept";
    EXPECT_EQ(s.complicationConfigRevision(), 4u);

    // A second store shows what was saved: the kept default comes back as an explicit entry of the
    // face, and the removed display entry does not return.
    const std::unique_ptr<UserSettings> next = reopen();
    EXPECT_EQ(next->complicationConfigsByFaceId().value(qs("code")), ComplicationConfig::empty());
    EXPECT_TRUE(next->complicationConfigsByDisplayFaceId().isEmpty());
}

TEST_F(SelectionTest, EmptyEntriesAreRemovedExceptAFaceEntry)
{
    UserSettings &s = store();
    s.setFacePlacement(FacePlacement { .clockScale = 1.2 }, qs("code"), qs("A"));
    EXPECT_TRUE(s.facePlacementsByDisplayFaceId().contains(qs("A|code")));
    // A default-constructed placement is an empty entry, so setting it deletes the pair instead of
    // storing a record that says nothing.
    s.setFacePlacement(FacePlacement(), qs("code"), qs("A"));
    EXPECT_FALSE(s.facePlacementsByDisplayFaceId().contains(qs("A|code")));

    s.setDisplayFaceColorConfig(FaceColorConfig { .showsSeconds = true }, qs("code"), qs("A"));
    s.setDisplayFaceColorConfig(FaceColorConfig(), qs("code"), qs("A"));
    EXPECT_FALSE(s.faceColorConfigsByDisplayFaceId().contains(qs("A|code")));

    s.setFaceColorConfig(FaceColorConfig(), qs("code"));
    EXPECT_TRUE(s.faceColorConfigsByFaceId().contains(qs("code")));
    // The placement calls count here too: two placements, two colour settings for the display and
    // one for the face make 5.
    EXPECT_EQ(s.faceColorConfigRevision(), 5u) << "every operation bumps once";
    s.removeFaceColorConfig(qs("code"));
    EXPECT_FALSE(s.faceColorConfigsByFaceId().contains(qs("code")));
    // Removing the last entry leaves an empty object under the key; the key itself is not deleted.
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::faceColorConfigsKey)), QByteArray("{}"));

    int fired = 0;
    kit::withObservationTracking([&] { s.effectiveClockScale(qs("A")); }, [&] { ++fired; });
    // The override is not tied to a display: a reader of A is notified, and B, which has no
    // placement of its own here, reports the scale 2.0.
    s.setPreviewPlacementOverride(FacePlacement { .clockScale = 2.0 });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(s.effectiveClockScale(qs("B")), 2.0);
}

TEST_F(SelectionTest, CustomisationPredicates)
{
    UserSettings &s = store();
    EXPECT_FALSE(s.hasCustomBackground());
    EXPECT_FALSE(s.hasCustomContentColor());
    s.setCustomGradientAngle(10.0);
    EXPECT_FALSE(s.hasCustomBackground()) << "the angle does not count";
    // The three texts make this a face override, yet neither custom predicate reacts, because
    // those look for a chosen preset or mode.
    s.setFaceColorConfig(FaceColorConfig { .customSolidColorHex = qs("#FF0000"),
                             .customContentColorHex = qs("#00FF00"),
                             .departureFlapColorHex = qs("#0000FF") },
        qs("code"));
    EXPECT_FALSE(s.hasCustomBackground()) << "colour texts without a preset do not count";
    EXPECT_FALSE(s.hasCustomContentColor());
    EXPECT_TRUE(s.hasFaceColorOverrides());
    // An entry for a single display and face is enough to make the overall background count as
    // custom.
    s.setDisplayFaceColorConfig(
        FaceColorConfig { .backgroundPresetRawValue = qs("paper") }, qs("code"), qs("A"));
    EXPECT_TRUE(s.hasFaceBackgroundOverrides());
    EXPECT_TRUE(s.hasCustomBackground());
    s.setCustomContentColor(qtColor("#123456"));
    EXPECT_TRUE(s.hasCustomContentColor());
    // The custom content colour was set globally. The overall predicate sees it, while this one
    // looks at face entries only.
    EXPECT_FALSE(s.hasFaceContentColorOverrides());
}

TEST_F(SelectionTest, ColourSummaryOfAnApplyTarget)
{
    UserSettings &s = store();
    s.setBackgroundPreset(BackgroundPreset::gradientOcean);
    s.setContentColorMode(ContentColorMode::paper);
    drain();
    // These two setters work on a map passed in and return the changed one. The second must
    // receive the result of the first, or the slate background would be lost, and the store takes
    // them over only with setDisplaySettingsById.
    Records records = s.setBackgroundPresetForDisplay(
        s.displaySettingsById(), qs("A"), m_clock.now(), BackgroundPreset::slate);
    records = s.setContentColorModeForDisplay(records, qs("A"), m_clock.now(), ContentColorMode::appleTeal);
    s.setDisplaySettingsById(records);
    // The entry for code on A has an unreadable mode and no background, so the two colours take
    // different routes in the fourth case below. The missing background passes on to the face
    // entry and gives appleRed. The mode text is present, which bars the face entry, so the
    // display's own appleTeal applies.
    s.setDisplayFaceColorConfig(
        FaceColorConfig { .contentColorModeRawValue = qs("noSuchMode") }, qs("code"), qs("A"));
    s.setFaceColorConfig(FaceColorConfig { .backgroundPresetRawValue = qs("appleRed"),
                             .contentColorModeRawValue = qs("appleRed") },
        qs("code"));

    const struct
    {
        const char *name;
        std::optional<QString> face, display;
        // Without this flag the face argument has no effect, and the summary comes from the
        // display's record or, with no display, from the global values.
        bool consultFaceEntries;
        BackgroundPreset preset;
        ContentColorMode mode;
    } cases[] = {
        { "global target", std::nullopt, std::nullopt, false, BackgroundPreset::gradientOcean,
            ContentColorMode::paper },
        { "display target", std::nullopt, qs("A"), false, BackgroundPreset::slate,
            ContentColorMode::appleTeal },
        { "face entries ignored without the flag", qs("code"), qs("A"), false, BackgroundPreset::slate,
            ContentColorMode::appleTeal },
        { "an unreadable mode does not fall back to the face entry", qs("code"), qs("A"), true,
            BackgroundPreset::appleRed, ContentColorMode::appleTeal },
        { "face entry on the global target", qs("code"), std::nullopt, true, BackgroundPreset::appleRed,
            ContentColorMode::appleRed },
    };
    for (const auto &c : cases) {
        const auto summary = s.colorSummaryForTarget(c.face, c.display, c.consultFaceEntries);
        EXPECT_EQ(summary.backgroundPreset, c.preset) << c.name;
        EXPECT_EQ(summary.contentColorMode, c.mode) << c.name;
    }
}

TEST_F(SelectionTest, TheScreenSaverGetsTheFaceAndAPaletteOfTheGlobalBackground)
{
    // Has to exist before the first assignment, since creating it installs it as the current sink.
    RecordingAssignmentSink sink;
    UserSettings &s = store();
    s.setBackgroundPreset(BackgroundPreset::customGradient);
    s.assignScreenSaverFace(qs("code"));
    s.setBackgroundPreset(BackgroundPreset::black);
    s.assignScreenSaverFace(qs("stencil"));
    s.assignScreenSaverFace(qs("no-such-face"));
    // The unknown face is not handed on, so three calls leave two records. The assertion ends the
    // test on a wrong size, before the list is indexed.
    ASSERT_EQ(sink.handed.size(), 2);
    // The custom gradient is replaced by the dynamic palette and goes with an animated mode,
    // whereas black is passed on as it is with a solid one.
    EXPECT_EQ(sink.handed[0].preset, BackgroundPreset::dynamic);
    EXPECT_EQ(sink.handed[0].mode, qs("animatedGradient"));
    EXPECT_EQ(sink.handed[1].preset, BackgroundPreset::black);
    EXPECT_EQ(sink.handed[1].mode, qs("solid"));
    // The store, the screen saver's suite and the application's own defaults must agree, and all
    // three keep stencil after the rejected call.
    EXPECT_EQ(s.assignedScreenSaverFaceId(), qs("stencil"));
    EXPECT_EQ(m_suite->string(key(ScreenSaverSuite::assignedFaceIdKey)), qs("stencil"));
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::assignedScreenSaverFaceIdKey)), qs("stencil"));
}

TEST_F(SelectionTest, DesktopSamplesAreClearedAtOnceOnlyWhenNoTransparentBackgroundIsLeft)
{
    UserSettings &s = store();
    s.setFaceColorConfig(FaceColorConfig { .backgroundPresetRawValue = qs("transparent") }, qs("code"));
    const quint64 generation = s.desktopColorSampleGeneration();
    // One face entry with a transparent background is enough to keep the samples, even though the
    // global background is not transparent.
    EXPECT_FALSE(s.clearDesktopSamplesIfUnused());
    EXPECT_EQ(s.desktopColorSampleGeneration(), generation);

    s.removeFaceColorConfig(qs("code"));
    // Removing the last transparent entry only schedules a clear. The explicit call below does it
    // immediately, raises the generation by one and leaves no scheduled item behind.
    EXPECT_TRUE(s.desktopSamplingState().deferredDesktopColorClearWorkItem().has_value());
    EXPECT_TRUE(s.clearDesktopSamplesIfUnused());
    EXPECT_EQ(s.desktopColorSampleGeneration(), generation + 1);
    EXPECT_FALSE(s.desktopSamplingState().deferredDesktopColorClearWorkItem().has_value());
}

/*
 * Checks the stored names of the settings keys, the state of a fresh store, and how its revision
 * counters drive observation. Fixture tests reach the store through store(), which builds it on
 * the first call in each test, so anything meant to witness construction has to be set up before
 * that call. The observation tests share one path: a read inside kit::withObservationTracking
 * registers on a counter, the counter is changed, and a captured tally shows whether the reader
 * was told.
 */
#include "settings/user_settings.h"

#include "kit/notification_center.h"
#include "kit/observable.h"
#include "user_settings_test_support.h"

using Access = UserSettingsTestAccess;

TEST(UserSettingsKeysTest, KeyFieldsAndLiteralsAreSpelledAsStored)
{
    // The literals are written out again instead of being taken from UserSettingsKeys, so changing
    // a constant fails here before saved values stop being found under their old name. Ordered
    // lists are compared, so adding, dropping or moving an entry in keyFields() needs the same
    // change here.
    const QStringList expected {
        qs("tovira_selected_face"),
        qs("tovira_background_preset"),
        qs("tovira_custom_solid_color"),
        qs("tovira_custom_gradient_start_color"),
        qs("tovira_custom_gradient_end_color"),
        qs("tovira_custom_gradient_angle"),
        qs("tovira_time_format"),
        qs("tovira_shows_seconds"),
        qs("tovira_temperature_unit"),
        qs("tovira_speed_unit"),
        qs("tovira_clock_language"),
        qs("tovira_per_screen_face_ids"),
        qs("tovira_multidisplay_schema_version"),
        qs("tovira_multidisplay_settings_v2"),
        qs("tovira_multidisplay_migration_notice_pending"),
        qs("tovira_favorite_face_ids"),
        qs("tovira_content_color_mode"),
        qs("tovira_custom_content_color"),
        qs("tovira_energy_optimization_enabled"),
        qs("tovira_burn_in_protection_enabled"),
        qs("tovira_shows_dock_icon"),
        qs("tovira_assigned_screensaver_face_id"),
        qs("tovira_complication_configs"),
        qs("tovira_display_face_complication_configs"),
        qs("tovira_face_color_configs"),
        qs("tovira_face_placements"),
        qs("tovira_display_face_color_configs"),
    };
    QStringList actual;
    for (QLatin1StringView key : UserSettingsKeys::keyFields())
        actual.append(key);
    EXPECT_EQ(actual, expected);

    // The clock scale and offset keys are not in the list that keyFields() is expected to return,
    // so they are checked one by one.
    EXPECT_EQ(QString(UserSettingsKeys::clockScaleKey), qs("tovira_clock_scale"));
    EXPECT_EQ(QString(UserSettingsKeys::clockOffsetXKey), qs("tovira_clock_offset_x"));
    EXPECT_EQ(QString(UserSettingsKeys::clockOffsetYKey), qs("tovira_clock_offset_y"));
}

TEST_F(UserSettingsTest, DisplayFaceKeyRunsDisplayBarAndFaceTogether)
{
    EXPECT_EQ(UserSettings::displayFaceKey(qs("A"), qs("flip-type")), qs("A|flip-type"));
}

TEST_F(UserSettingsTest, StartsWithEmptyContextStateAndFallbackColoursOfItsPreset)
{
    UserSettings &settings = store();
    const std::optional<BackgroundGradientColors> sunset = colors(BackgroundPreset::gradientSunset);
    // An assertion that ends the test, because the next lines dereference the optional.
    ASSERT_TRUE(sunset.has_value());
    EXPECT_EQ(settings.fallbackColorState().lastGradientFallbackPair()[0], (*sunset)[0]);
    EXPECT_EQ(settings.fallbackColorState().lastGradientFallbackPair()[1], (*sunset)[1]);
    EXPECT_TRUE(settings.renderContextState().renderingDisplayContextStack().isEmpty());
    EXPECT_FALSE(settings.previewOverrideState().previewPlacementOverride().has_value());
    EXPECT_FALSE(settings.isBatchingUpdates());
    EXPECT_EQ(settings.desktopColorSampleGeneration(), 0u);
    EXPECT_EQ(settings.faceColorConfigRevision(), 0u);
    EXPECT_EQ(settings.complicationConfigRevision(), 0u);
}

TEST_F(UserSettingsTest, DoesNotPostTheWallpaperNotifications)
{
    int posted = 0;
    // Both observers raise the same tally, so one post under either name is enough to fail. They
    // are registered before the first store() call, which puts the store's construction under
    // observation too.
    const kit::Subscription desktop = kit::NotificationCenter::defaultCenter().addObserver(
        qs("toviraDesktopColorSampleDidUpdate"), nullptr, [&](const kit::Notification &) { ++posted; });
    const kit::Subscription wallpaper = kit::NotificationCenter::defaultCenter().addObserver(
        qs("toviraWallpaperStoreDidChange"), nullptr, [&](const kit::Notification &) { ++posted; });
    store();
    // Work queued during construction runs only here, so a post made from the queue is counted as
    // well.
    drain();
    store().performDeferredDesktopSampleClear();
    EXPECT_EQ(posted, 0);
}

TEST_F(UserSettingsTest, ADictionaryReadRegistersOnItsRevisionCounter)
{
    UserSettings &settings = store();
    // Written straight into the map, so the revision changes further down are made by this test
    // alone.
    Access::faceConfigs(settings).insert(qs("flip-type"), FaceColorConfig { .showsSeconds = false });

    int fired = 0;
    // The tracking call runs the first lambda at once and hands back its result; the second lambda
    // runs when something read by the first changes.
    const std::optional<bool> seconds = kit::withObservationTracking(
        [&] { return settings.faceColorConfigForFace(qs("flip-type")).showsSeconds; }, [&] { ++fired; });
    EXPECT_EQ(seconds, false);

    settings.setComplicationConfigRevision(settings.complicationConfigRevision() + 1);
    EXPECT_EQ(fired, 0) << "another counter";
    settings.setFaceColorConfigRevision(settings.faceColorConfigRevision() + 1);
    EXPECT_EQ(fired, 1);
    settings.setFaceColorConfigRevision(settings.faceColorConfigRevision() + 1);
    EXPECT_EQ(fired, 1) << "a tracking scope fires once";
}

TEST_F(UserSettingsTest, ACounterSetToItsValueTellsNobody)
{
    UserSettings &settings = store();
    int fired = 0;
    kit::withObservationTracking(
        [&] { return settings.complicationConfig(qs("flip-type")); }, [&] { ++fired; });
    // Writing the value already held must leave the tally at 0. The step to the next value then
    // brings it to 1, which proves the reader was registered all along and the zero was not due to
    // a missing registration.
    settings.setComplicationConfigRevision(settings.complicationConfigRevision());
    EXPECT_EQ(fired, 0);
    settings.setComplicationConfigRevision(settings.complicationConfigRevision() + 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(UserSettingsTest, BumpingTheSampleGenerationCountsUp)
{
    UserSettings &settings = store();
    int fired = 0;
    // The colour itself is discarded; the read is made only to register on the sample generation.
    kit::withObservationTracking([&] { return settings.desktopRepresentativeColor(qs("A")); }, [&] { ++fired; });
    settings.performDeferredDesktopSampleClear();
    EXPECT_EQ(settings.desktopColorSampleGeneration(), 1u);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(settings.desktopSamplingState().deferredDesktopColorClearWorkItem().has_value());
}

/*
 * Covers what happens between the stored defaults and a running settings object: first start,
 * normalising, migration, rebuilding and saving. The tests put values and connected displays in
 * place first and then call store(), because loading already reads the defaults, matches the
 * records to the displays and writes back. Some work waits for the main queue, and drain() lets it
 * run before the result is checked. A second object from reopen() plays the next start over the
 * same defaults. Both the object in memory and the stored keys are compared, since they may differ
 * by design.
 */
#include "settings/user_settings.h"

#include "settings/multi_display_settings_envelope.h"
#include "settings/screen_saver_suite.h"
#include "user_settings_test_support.h"

#include <QTimeZone>

#include <functional>
#include <limits>

using Access = UserSettingsTestAccess;
using Records = UserSettings::DisplaySettingsById;

namespace {

QString key(QLatin1StringView name)
{
    return QString(name);
}

// The document as it is stored, decoded.
std::optional<MultiDisplaySettingsEnvelope> storedDocument(const kit::Defaults &defaults)
{
    const std::optional<QByteArray> data = defaults.data(key(UserSettingsKeys::multiDisplaySettingsV2Key));
    if (!data)
        return std::nullopt;
    return MultiDisplaySettingsEnvelope::fromJsonData(*data);
}

// The version goes to its own key and not into the document, so a test can mark a document as
// older without changing its contents. The JSON result is dereferenced unchecked, so the records
// passed here must be ones that can be encoded.
void storeDocument(kit::Defaults &defaults, const QList<DisplaySettings> &records, qint64 version = 2)
{
    defaults.set(key(UserSettingsKeys::multiDisplaySettingsV2Key),
        *MultiDisplaySettingsEnvelope::make(qs("flip-type"), records).toJsonData());
    defaults.set(key(UserSettingsKeys::multiDisplaySchemaVersionKey), version);
}

const QDateTime longAgo = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);

} // namespace

TEST_F(UserSettingsTest, AFreshInstallLoadsTheDefaultsAndWritesBackWhatItNormalised)
{
    // The displays have to be known before the first store() call, because loading creates the
    // records for them.
    m_displays = { displayA(), displayB() };
    UserSettings &settings = store();
    EXPECT_EQ(settings.selectedFaceId(), qs("flip-type"));
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
    EXPECT_EQ(settings.customGradientAngle(), 315.0);
    EXPECT_TRUE(settings.showsSeconds());
    EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::celsius);
    EXPECT_EQ(settings.speedUnit(), SpeedUnit::kmh);
    EXPECT_EQ(settings.timeFormat(), TimeFormatPreference::system);
    EXPECT_EQ(settings.clockLanguage(), ClockLanguage::system);
    EXPECT_EQ(settings.contentColorMode(), ContentColorMode::automatic);
    EXPECT_EQ(settings.clockScale(), 1.0);
    EXPECT_EQ(settings.clockOffsetX(), 0.0);
    EXPECT_TRUE(settings.isEnergyOptimizationEnabled());
    EXPECT_TRUE(settings.isBurnInProtectionEnabled());
    EXPECT_TRUE(settings.showsDockIcon());
    EXPECT_EQ(settings.assignedScreenSaverFaceId(), std::nullopt);
    EXPECT_TRUE(settings.favoriteFaceIds().isEmpty());

    // These keys were absent and are filled in with the normalised defaults. The selected face is
    // not among them: it is flip-type in memory while its key stays unset, so a missing key there
    // still means that no face was ever stored.
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::backgroundPresetKey)), qs("gradientSunset"));
    EXPECT_EQ(m_defaults->optionalDouble(key(UserSettingsKeys::customGradientAngleKey)), 315.0);
    EXPECT_EQ(m_defaults->optionalDouble(key(UserSettingsKeys::clockScaleKey)), 1.0);
    EXPECT_EQ(m_defaults->optionalDouble(key(UserSettingsKeys::clockOffsetXKey)), 0.0);
    EXPECT_EQ(m_defaults->optionalDouble(key(UserSettingsKeys::clockOffsetYKey)), 0.0);
    EXPECT_EQ(m_defaults->optionalInteger(key(UserSettingsKeys::multiDisplaySchemaVersionKey)), 2);
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::selectedFaceKey)));
    // With no per-screen faces to take over there is nothing to tell the user, so no notice is
    // left pending and the event list below holds a sync but no migration.
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::multiDisplayMigrationNoticePendingKey)));

    const std::optional<MultiDisplaySettingsEnvelope> document = storedDocument(*m_defaults);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->displays.size(), 2);
    const DisplaySettings expectedA
        = DisplaySettings::newRecord(qs("A"), DisplayKind::builtIn, m_clock.now());
    EXPECT_EQ(settings.displaySettingsById().value(qs("A")), expectedA);

    EXPECT_EQ(eventNames(), QStringList { qs("sync") });
    EXPECT_EQ(m_diagnostics->events().last().fields.value(qs("display_count")), qs("2"));
    EXPECT_EQ(m_diagnostics->events().last().fields.value(qs("built_in_count")), qs("1"));
}

// Loading corrects the value in memory for each row, but the stored value is not always rewritten.
// A scale of -2.0 loads as 1.0 and is stored as 1.0, while the angle text 400 loads as 360.0 and
// stays 400 in the defaults. Colour text that cannot be read is removed, and readable text such as
// ff9500 is stored again as #FF9500. The switch stored as the text NO loads as true, the default,
// and not as false.
TEST_F(UserSettingsTest, StoredValuesAreNormalisedAtTheBoundary)
{
    const struct
    {
        const char *name;
        QLatin1StringView key;
        QVariant stored;
        std::function<bool(const UserSettings &)> loaded;
        QVariant storedAfter; // invalid: the key is removed
    } cases[] = {
        { "unknown face", UserSettingsKeys::selectedFaceKey, qs("no-such-face"),
            [](const UserSettings &s) { return s.selectedFaceId() == qs("flip-type"); }, qs("flip-type") },
        { "retired face kept as stored", UserSettingsKeys::selectedFaceKey, qs("barcode"),
            [](const UserSettings &s) { return s.selectedFaceId() == qs("barcode"); }, qs("barcode") },
        { "older preset name", UserSettingsKeys::backgroundPresetKey, qs("gradientSky"),
            [](const UserSettings &s) { return s.backgroundPreset() == BackgroundPreset::gradientBlue; },
            qs("gradientSky") },
        { "unknown preset", UserSettingsKeys::backgroundPresetKey, qs("neon"),
            [](const UserSettings &s) { return s.backgroundPreset() == BackgroundPreset::gradientSunset; },
            qs("gradientSunset") },
        { "angle text over a full turn", UserSettingsKeys::customGradientAngleKey, qs("400"),
            [](const UserSettings &s) { return s.customGradientAngle() == 360.0; }, qs("400") },
        { "angle text that is no number", UserSettingsKeys::customGradientAngleKey, qs("abc"),
            [](const UserSettings &s) { return s.customGradientAngle() == 315.0; }, qs("abc") },
        { "negative scale", UserSettingsKeys::clockScaleKey, -2.0,
            [](const UserSettings &s) { return s.clockScale() == 1.0; }, 1.0 },
        { "offset not a number", UserSettingsKeys::clockOffsetXKey, std::numeric_limits<double>::quiet_NaN(),
            [](const UserSettings &s) { return s.clockOffsetX() == 0.0; }, 0.0 },
        { "five hex digits", UserSettingsKeys::customContentColorKey, qs("#FF950"),
            [](const UserSettings &s) { return !s.customContentColor().has_value(); }, QVariant() },
        { "lower-case colour text is rewritten", UserSettingsKeys::customContentColorKey, qs("ff9500"),
            [](const UserSettings &s) { return s.customContentColor() == QColor(0xFF, 0x95, 0x00); },
            qs("#FF9500") },
        { "unit spelled with a capital", UserSettingsKeys::temperatureUnitKey, qs("Fahrenheit"),
            [](const UserSettings &s) { return s.temperatureUnit() == TemperatureUnit::celsius; },
            qs("Fahrenheit") },
        { "speed unit", UserSettingsKeys::speedUnitKey, qs("mph"),
            [](const UserSettings &s) { return s.speedUnit() == SpeedUnit::mph; }, qs("mph") },
        { "time format that names nothing", UserSettingsKeys::timeFormatKey, qs("24h"),
            [](const UserSettings &s) { return s.timeFormat() == TimeFormatPreference::system; }, qs("24h") },
        { "a switch stored as text", UserSettingsKeys::showsSecondsKey, qs("NO"),
            [](const UserSettings &s) { return s.showsSeconds(); }, qs("NO") },
        { "favourites collapse", UserSettingsKeys::favoriteFaceIdsKey,
            QStringList { qs("code"), qs("stencil"), qs("code") },
            [](const UserSettings &s) {
                return s.favoriteFaceIds() == QSet<QString> { qs("code"), qs("stencil") };
            },
            QVariantList { qs("code"), qs("stencil"), qs("code") } },
    };
    for (const auto &c : cases) {
        // The old object has to go before the value is set; the next store() call then builds a
        // new one that loads it. With the old object still there, the row would be checked against
        // settings loaded earlier.
        m_store.reset();
        m_defaults->set(key(c.key), c.stored);
        UserSettings &settings = store();
        EXPECT_TRUE(c.loaded(settings)) << c.name;
        // Reads the raw object instead of a typed value, so the comparison also sees whether text
        // was left as text or replaced by a number.
        const QVariant after = m_defaults->object(key(c.key));
        if (c.storedAfter.isValid())
            EXPECT_EQ(after, c.storedAfter) << c.name;
        else
            EXPECT_FALSE(after.isValid()) << c.name;
        // Takes the row's value away again, since the defaults outlive the settings object and the
        // next row must not load it.
        m_defaults->remove(key(c.key));
    }
}

TEST_F(UserSettingsTest, ALegacyInstallIsMigratedOnce)
{
    m_displays = { displayA(), displayB() };
    // Values under the brivel names are copied to the tovira names. The temperature unit is set
    // under both, and the tovira one wins, so a choice made since is not overwritten by the older
    // one. The image paths are dropped under both names.
    m_defaults->set(qs("brivel_time_format"), qs("twelveHour"));
    m_defaults->set(qs("brivel_background_preset"), qs("gradient"));
    m_defaults->set(qs("brivel_custom_gradient_angle"), 90.0);
    m_defaults->set(qs("tovira_temperature_unit"), qs("fahrenheit"));
    m_defaults->set(qs("brivel_temperature_unit"), qs("celsius"));
    m_defaults->set(qs("brivel_background_image_path"), qs("/tmp/old.png"));
    m_defaults->set(qs("tovira_background_image_path"), qs("/tmp/old.png"));
    // A's display number names another face, B's names the global one, 9 is not connected.
    m_defaults->set(key(UserSettingsKeys::perScreenFaceIdsKey),
        QVariantMap {
            { qs("1"), qs("serif-quote") }, { qs("2"), qs("flip-type") }, { qs("9"), qs("code") } });

    UserSettings &settings = store();
    EXPECT_EQ(settings.timeFormat(), TimeFormatPreference::twelveHour);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientNight);
    EXPECT_EQ(settings.customGradientAngle(), 90.0);
    EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::fahrenheit) << "an existing key is not replaced";
    EXPECT_EQ(m_defaults->string(qs("tovira_time_format")), qs("twelveHour"));
    EXPECT_TRUE(m_defaults->hasObject(qs("brivel_time_format"))) << "legacy keys stay";
    EXPECT_FALSE(m_defaults->hasObject(qs("brivel_background_image_path")));
    EXPECT_FALSE(m_defaults->hasObject(qs("tovira_background_image_path")));

    // The three per-screen entries give two records. Display number 1 is A and gets serif-quote as
    // its own face; number 2 is B, whose flip-type equals the global face, so B just follows it;
    // number 9 belongs to no connected display and gets no record.
    const Records &records = settings.displaySettingsById();
    ASSERT_EQ(records.size(), 2);
    EXPECT_FALSE(records[qs("A")].useGlobalFace);
    EXPECT_EQ(records[qs("A")].faceId, qs("serif-quote"));
    EXPECT_TRUE(records[qs("B")].useGlobalFace);
    EXPECT_EQ(records[qs("B")].faceId, std::nullopt);
    EXPECT_EQ(settings.faceIdForDisplay(qs("A")), qs("serif-quote"));

    // The pending notice marks that a migration took place, in contrast to the fresh install,
    // where this key stays unset.
    EXPECT_EQ(m_defaults->optionalBool(key(UserSettingsKeys::multiDisplayMigrationNoticePendingKey)), true);
    EXPECT_TRUE(m_defaults->hasObject(key(UserSettingsKeys::perScreenFaceIdsKey))) << "read only";
    EXPECT_EQ(eventNames(), (QStringList { qs("sync"), qs("migration") }));
    // Both displays count as migrated, although B ended up without a face of its own.
    EXPECT_EQ(m_diagnostics->events().last().fields.value(qs("migrated_displays")), qs("2"));

    // The next start reads the document and migrates nothing.
    const std::unique_ptr<UserSettings> again = reopen();
    EXPECT_EQ(again->displaySettingsById()[qs("A")].faceId, qs("serif-quote"));
    EXPECT_EQ(eventNames().count(qs("migration")), 1);
}

TEST_F(UserSettingsTest, AnOlderDocumentIsRebuiltFromThePerScreenFaces)
{
    m_displays = { displayA() };
    DisplaySettings old = recordFor(qs("A"), DisplayKind::builtIn);
    old.useGlobalFace = false;
    old.faceId = qs("code");
    // The document is readable, but its version key says 1, so its records are not used. The two
    // sources name different faces to show which one counts: code from the document loses to
    // stencil from the per-screen map, and the rebuilt document is stored with version 2.
    storeDocument(*m_defaults, { old }, 1);
    m_defaults->set(key(UserSettingsKeys::perScreenFaceIdsKey), QVariantMap { { qs("1"), qs("stencil") } });
    EXPECT_EQ(store().displaySettingsById()[qs("A")].faceId, qs("stencil"));
    EXPECT_EQ(m_defaults->optionalInteger(key(UserSettingsKeys::multiDisplaySchemaVersionKey)), 2);
    EXPECT_EQ(storedDocument(*m_defaults)->displays.first().faceId, qs("stencil"));
}

TEST_F(UserSettingsTest, AnUnreadableDocumentIsKeptAndNotWrittenOver)
{
    m_displays = { displayA() };
    // Written by a newer version: one record holds a kind this version does not know.
    const QByteArray unreadable
        = QByteArray("{\"version\":3,\"global\":{\"globalFaceId\":\"code\",\"version\":3},\"displays\":[{"
                     "\"displayId\":\"A\","
                     "\"displayKind\":\"projector\",\"useGlobalFace\":false,\"faceId\":\"code\"}]}");
    // The exact bytes are kept at hand for the comparisons below. Decoding and encoding again
    // could already lose what the newer version wrote, so equal meaning would not be enough.
    m_defaults->set(key(UserSettingsKeys::multiDisplaySettingsV2Key), unreadable);
    m_defaults->set(key(UserSettingsKeys::multiDisplaySchemaVersionKey), 3);

    UserSettings &settings = store();
    // Lets the work queued by loading run first, so that a delayed save over the unreadable
    // document would be caught by the checks that follow.
    drain();
    EXPECT_EQ(settings.displaySettingsById().value(qs("A")),
        DisplaySettings::newRecord(qs("A"), DisplayKind::builtIn, m_clock.now()))
        << "the displays start from the per-screen faces in memory";
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)), unreadable);
    EXPECT_EQ(m_defaults->optionalInteger(key(UserSettingsKeys::multiDisplaySchemaVersionKey)), 3);

    // The next start finds the same bytes, and writes that edit no display record leave them too.
    const std::unique_ptr<UserSettings> again = reopen();
    drain();
    // These calls change the global face and hand back the records as they are. The face reaches
    // its own key, but the document must not be saved along with it, or records that this version
    // cannot read would be lost without the user having touched a display.
    again->setSelectedFaceId(qs("code"));
    again->selectFace(qs("code"));
    again->setDisplaySettingsById(again->displaySettingsById());
    drain();
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)), unreadable);
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::selectedFaceKey)), qs("code"));

    // The user's own edit of a display replaces it.
    again->setFaceForDisplay(qs("stencil"), qs("A"));
    const std::optional<MultiDisplaySettingsEnvelope> edited = storedDocument(*m_defaults);
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->displays.first().faceId, qs("stencil"));
    EXPECT_EQ(edited->global.globalFaceId, qs("code"));
    EXPECT_EQ(m_defaults->optionalInteger(key(UserSettingsKeys::multiDisplaySchemaVersionKey)), 2);
}

TEST_F(UserSettingsTest, DisplaysThatAppearGetARecordAndDisplaysThatLeaveKeepTheirs)
{
    DisplaySettings a = recordFor(qs("A"), DisplayKind::external); // its kind changed since
    a.lastSeenAt = longAgo;
    a.useGlobalFace = false;
    // A and B hold the same unknown face, and the outcome depends on whether the display is
    // connected. A is brought up to date and goes back to the global face, while B keeps the face,
    // its flag and its old date.
    a.faceId = qs("retired-face");
    DisplaySettings gone = recordFor(qs("B"));
    gone.lastSeenAt = longAgo;
    gone.useGlobalFace = false;
    gone.faceId = qs("retired-face");
    storeDocument(*m_defaults, { a, gone });
    // Copies the external display under a new id, which leaves B stored but not connected and
    // makes C connected without a record.
    DisplayDescriptor c = displayB();
    c.id = qs("C");
    m_displays = { displayA(), c };

    UserSettings &settings = store();
    const Records &records = settings.displaySettingsById();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[qs("A")].displayKind, DisplayKind::builtIn);
    EXPECT_EQ(records[qs("A")].lastSeenAt, m_clock.now());
    EXPECT_TRUE(records[qs("A")].useGlobalFace) << "a face the registry no longer knows is cleared";
    EXPECT_EQ(records[qs("A")].faceId, std::nullopt);
    EXPECT_EQ(records[qs("C")], DisplaySettings::newRecord(qs("C"), DisplayKind::external, m_clock.now()));
    EXPECT_EQ(records[qs("B")], gone) << "not connected: exactly as stored";

    const std::optional<MultiDisplaySettingsEnvelope> document = storedDocument(*m_defaults);
    ASSERT_TRUE(document.has_value());
    QStringList ids;
    for (const DisplaySettings &record : document->displays)
        ids.append(record.displayId);
    // The stored list comes in the order of the ids, with the absent B between the two connected
    // displays.
    EXPECT_EQ(ids, (QStringList { qs("A"), qs("B"), qs("C") }));
    // Counts the connected displays A and C, not the three records.
    EXPECT_EQ(m_diagnostics->events().last().fields.value(qs("display_count")), qs("2"));
}

TEST_F(UserSettingsTest, ARecordsOwnPlacementGoesAfterTheFirstMainQueueTurn)
{
    m_displays = { displayA() };
    DisplaySettings a = recordFor(qs("A"), DisplayKind::builtIn);
    a.clockScale = 1.4;
    a.clockOffsetX = 3.0;
    storeDocument(*m_defaults, { a });
    UserSettings &settings = store();
    // Straight after loading the record still has its own scale. The queued step clears scale and
    // offset and saves the document, so code that reads a record before the first turn of the
    // queue sees the old placement.
    EXPECT_EQ(settings.displaySettingsById()[qs("A")].clockScale, 1.4);
    drain();
    EXPECT_EQ(settings.displaySettingsById()[qs("A")].clockScale, std::nullopt);
    EXPECT_EQ(settings.displaySettingsById()[qs("A")].clockOffsetX, std::nullopt);
    EXPECT_EQ(storedDocument(*m_defaults)->displays.first().clockScale, std::nullopt);
}

TEST_F(UserSettingsTest, ASettingsFileWrittenByOneRunIsReadByTheNext)
{
    m_displays = { displayA(), displayB() };
    UserSettings &first = store();
    first.setSelectedFaceId(qs("code"));
    first.setBackgroundPreset(BackgroundPreset::customGradient);
    first.setCustomGradientStartColor(qtColor("#102030"));
    first.setCustomGradientEndColor(qtColor("#405060"));
    first.setCustomGradientAngle(45.0);
    first.setContentColorMode(ContentColorMode::custom);
    first.setCustomContentColor(qtColor("#FF9500"));
    first.setFavoriteFaceIds({ qs("code"), qs("bauhaus") });
    first.setShowsSeconds(false);
    first.setClockScale(1.25);
    first.setClockOffsetY(-40.0);
    first.setAssignedScreenSaverFaceId(qs("stencil"));
    // Runs the work queued at the start before records and placements are changed below; run
    // later, it could act on those changes.
    drain();
    // The inner call returns a changed map, and the outer one puts it into the store. Without that
    // second step the new background of B would not be there for the next start.
    first.setDisplaySettingsById(first.setBackgroundPresetForDisplay(
        first.displaySettingsById(), qs("B"), m_clock.now(), BackgroundPreset::paper));
    // The insert goes straight into the map through the test access, past the setters, so the save
    // call after it is what brings the value into the defaults. The same holds for the two maps
    // keyed by display and face, such as A|code.
    Access::faceConfigs(first).insert(
        qs("code"), FaceColorConfig { .contentColorModeRawValue = qs("appleRed") });
    UserSettings::saveFaceColorConfigs(
        first.faceColorConfigsByFaceId(), *m_defaults, qs("tovira_face_color_configs"));
    Access::displayFaceConfigs(first).insert(qs("A|code"), FaceColorConfig { .showsSeconds = true });
    first.saveDisplayFaceColorConfigs();
    Access::placements(first).insert(qs("A|code"), FacePlacement { .clockScale = 0.5 });
    first.saveFacePlacements();
    // Copies of the whole maps as they stand after saving. They are compared with what the second
    // object loads, so a field lost on the way to the defaults and back is noticed even without a
    // check of its own.
    const auto faceConfigs = first.faceColorConfigsByFaceId();
    const auto displayFaceConfigs = first.faceColorConfigsByDisplayFaceId();
    const auto placements = first.facePlacementsByDisplayFaceId();

    const std::unique_ptr<UserSettings> second = reopen();
    EXPECT_EQ(second->selectedFaceId(), qs("code"));
    EXPECT_EQ(second->backgroundPreset(), BackgroundPreset::customGradient);
    EXPECT_EQ(second->customGradientStartColor(), qtColor("#102030"));
    EXPECT_EQ(second->customGradientEndColor(), qtColor("#405060"));
    EXPECT_EQ(second->customGradientAngle(), 45.0);
    EXPECT_EQ(second->contentColorMode(), ContentColorMode::custom);
    EXPECT_EQ(second->customContentColor(), qtColor("#FF9500"));
    EXPECT_EQ(second->favoriteFaceIds(), (QSet<QString> { qs("code"), qs("bauhaus") }));
    EXPECT_FALSE(second->showsSeconds());
    EXPECT_EQ(second->clockScale(), 1.25);
    EXPECT_EQ(second->clockOffsetY(), -40.0);
    EXPECT_EQ(second->assignedScreenSaverFaceId(), qs("stencil"));
    EXPECT_EQ(second->displaySettingsById()[qs("B")].backgroundPresetRawValue, qs("paper"));
    EXPECT_EQ(second->displaySettingsById()[qs("B")].useGlobalBackground, false);
    EXPECT_EQ(second->faceColorConfigsByFaceId(), faceConfigs);
    EXPECT_EQ(second->faceColorConfigsByDisplayFaceId(), displayFaceConfigs);
    EXPECT_EQ(second->facePlacementsByDisplayFaceId(), placements);
    // The gradient colours seed the fallback of the second run.
    EXPECT_EQ(second->fallbackColorState().lastGradientFallbackPair()[0], qtColor("#102030"));
}

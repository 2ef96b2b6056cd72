/*
 * Runs a settings store through its setters and checks three outcomes: what lands under each
 * defaults key, whether observers are told, and what the saved multi-display document holds.
 * SetterTest fixtures start with two displays and a drained main queue, because global setters
 * take displays back in work that runs later. Tests therefore change a value, look at the
 * immediate state, then drain the queue or advance the fake clock and look again. Where saved data
 * matters, a second store is opened on the same defaults. The reconciliation tests need no
 * fixture: they call static functions with explicit records and dates and compare the records that
 * come back.
 */
#include "settings/user_settings.h"

#include "kit/observable.h"
#include "settings/dynamic_sky_color.h"
#include "settings/multi_display_settings_envelope.h"
#include "settings/screen_saver_suite.h"
#include "user_settings_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using Access = UserSettingsTestAccess;
using Records = UserSettings::DisplaySettingsById;

namespace {

QString key(QLatin1StringView name)
{
    return QString(name);
}

// Counts the fresh samples the store asks for.
class CountingSamplingSource : public WallpaperSamplingSource
{
public:
    // The object is the current source for exactly its own lifetime. The destructor sets null and
    // does not restore an earlier source, so two of these must not overlap.
    CountingSamplingSource() { WallpaperSamplingSource::setCurrent(this); }
    ~CountingSamplingSource() override { WallpaperSamplingSource::setCurrent(nullptr); }
    void resampleAllDisplays() override { ++resamples; }

    int resamples = 0;
};

// The work item exists only between the scheduling of a clear and its run or cancellation, so its
// presence shows that a clear is still due.
bool hasPendingClear(const UserSettings &s)
{
    return s.desktopSamplingState().deferredDesktopColorClearWorkItem().has_value();
}

// A sample for display "A", so that a clear shows.
void recordSample(UserSettings &s)
{
    s.desktopSamplingState().storeDesktopColorSample(
        DesktopColorSample { .imageURL = QUrl(qs("file:///w/a.png")), .color = QColor(Qt::black) }, qs("A"));
}

class SetterTest : public UserSettingsTest
{
protected:
    // The displays are listed before the store is first used, and the drain comes last, so that
    // work queued at start-up does not count towards a test's own changes.
    SetterTest()
    {
        m_displays = { displayA(), displayB() };
        store();
        drain();
    }

    // How often observers of what `read` reads are told while `change` runs.
    int notificationsOf(const std::function<void()> &read, const std::function<void()> &change)
    {
        // A tracking that did not fire stays registered: each keeps a count of its own.
        const auto fired = std::make_shared<int>(0);
        // The read has to run before the change, since it is the read that registers interest. The
        // callback shares ownership of the counter because it may outlive this call: a reference
        // to a local would dangle once a later setter fired it. Only notifications that arrive
        // while the change runs are counted, not those that come with the main queue.
        kit::withObservationTracking(read, [fired] { ++*fired; });
        change();
        return *fired;
    }
};

} // namespace

// Writing and notifying are separate duties of a setter: an equal value must still reach the
// defaults, while observers hear only of a real change. Each row of the table checks both for one
// property.
TEST_F(SetterTest, EverySetterWritesItsKeyButTellsObserversOnlyOfAChange)
{
    UserSettings &s = store();
    const struct
    {
        const char *name;
        QLatin1StringView key;
        // The returned value is dropped on purpose; calling the getter is enough to register the
        // observer.
        std::function<void()> read;
        std::function<void()> setSame;
        // Must give a value that differs from the one setSame leaves, or the expected single
        // notification would not come.
        std::function<void()> setOther;
    } cases[] = {
        { "face", UserSettingsKeys::selectedFaceKey, [&] { s.selectedFaceId(); },
            [&] { s.setSelectedFaceId(s.selectedFaceId()); }, [&] { s.setSelectedFaceId(qs("code")); } },
        { "preset", UserSettingsKeys::backgroundPresetKey, [&] { s.backgroundPreset(); },
            [&] { s.setBackgroundPreset(s.backgroundPreset()); },
            [&] { s.setBackgroundPreset(BackgroundPreset::paper); } },
        { "angle", UserSettingsKeys::customGradientAngleKey, [&] { s.customGradientAngle(); },
            [&] { s.setCustomGradientAngle(s.customGradientAngle()); },
            [&] { s.setCustomGradientAngle(12.0); } },
        { "seconds", UserSettingsKeys::showsSecondsKey, [&] { s.showsSeconds(); },
            [&] { s.setShowsSeconds(s.showsSeconds()); }, [&] { s.setShowsSeconds(!s.showsSeconds()); } },
        { "favourites", UserSettingsKeys::favoriteFaceIdsKey, [&] { s.favoriteFaceIds(); },
            [&] { s.setFavoriteFaceIds(s.favoriteFaceIds()); },
            [&] { s.setFavoriteFaceIds({ qs("code") }); } },
        { "clock colour mode", UserSettingsKeys::contentColorModeKey, [&] { s.contentColorMode(); },
            [&] { s.setContentColorMode(s.contentColorMode()); },
            [&] { s.setContentColorMode(ContentColorMode::paper); } },
        { "scale", UserSettingsKeys::clockScaleKey, [&] { s.clockScale(); },
            [&] { s.setClockScale(s.clockScale()); }, [&] { s.setClockScale(1.5); } },
        { "offset x", UserSettingsKeys::clockOffsetXKey, [&] { s.clockOffsetX(); },
            [&] { s.setClockOffsetX(s.clockOffsetX()); }, [&] { s.setClockOffsetX(4.0); } },
        { "offset y", UserSettingsKeys::clockOffsetYKey, [&] { s.clockOffsetY(); },
            [&] { s.setClockOffsetY(s.clockOffsetY()); }, [&] { s.setClockOffsetY(4.0); } },
        { "solid colour", UserSettingsKeys::customSolidColorKey, [&] { s.customSolidColor(); },
            [&] { s.setCustomSolidColor(qtColor("#010203")); },
            [&] { s.setCustomSolidColor(qtColor("#040506")); } },
        { "screen-saver face", UserSettingsKeys::assignedScreenSaverFaceIdKey,
            [&] { s.assignedScreenSaverFaceId(); }, [&] { s.setAssignedScreenSaverFaceId(qs("code")); },
            [&] { s.setAssignedScreenSaverFaceId(qs("stencil")); } },
    };
    for (const auto &c : cases) {
        // The solid colour and screen-saver rows set a fixed value instead of the current one.
        // This first call makes it current, so that the measured call below really is an equal
        // one.
        c.setSame();
        // The key is removed without the store knowing, so its presence afterwards can only come
        // from the second write.
        m_defaults->remove(key(c.key));
        EXPECT_EQ(notificationsOf(c.read, c.setSame), 0) << c.name;
        EXPECT_TRUE(m_defaults->hasObject(key(c.key))) << c.name << ": written although equal";
        EXPECT_EQ(notificationsOf(c.read, c.setOther), 1) << c.name;
        // Some of these setters queue work on the displays; running it here keeps it out of the
        // next row's count.
        drain();
    }
}

// A colour that is not set is stored as a missing key, not as an empty value.
TEST_F(SetterTest, AbsentColoursRemoveTheirKeys)
{
    UserSettings &s = store();
    s.setCustomContentColor(std::nullopt);
    // Planted directly in the defaults, so the store still holds no colour. Setting no colour
    // again is then no change for observers, yet the stale key must go.
    m_defaults->set(key(UserSettingsKeys::customContentColorKey), qs("#123456"));
    EXPECT_EQ(
        notificationsOf([&] { s.customContentColor(); }, [&] { s.setCustomContentColor(std::nullopt); }), 0);
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::customContentColorKey)));
    s.setCustomGradientStartColor(qtColor("#FF0000"));
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::customGradientStartColorKey)), qs("#FF0000"));
    s.setCustomGradientStartColor(std::nullopt);
    EXPECT_FALSE(m_defaults->hasObject(key(UserSettingsKeys::customGradientStartColorKey)));
}

// Changing a global value makes displays with their own setting follow it again, but through
// queued work. Code that reads the records straight after the setter still sees the old ones.
TEST_F(SetterTest, GlobalValuesTakeTheDisplaysBackOnlyAfterTheMainQueueRuns)
{
    UserSettings &s = store();
    // The per-display functions return changed records and leave the store alone. The second call
    // therefore has to start from the result of the first, and nothing takes effect until
    // setDisplaySettingsById.
    Records records = s.setGradientAngleForDisplay(s.displaySettingsById(), qs("A"), m_clock.now(), 10.0);
    records = s.setContentColorModeForDisplay(records, qs("B"), m_clock.now(), ContentColorMode::slate);
    DisplaySettings placed = records[qs("A")];
    placed.clockScale = 2.0;
    records.insert(qs("A"), placed);
    // From here display A has its own gradient angle and a scale of 2.0, and display B its own
    // clock colour mode, so each step below has something to take back.
    s.setDisplaySettingsById(records);

    struct Step
    {
        const char *name;
        std::function<void()> set;
        std::function<bool()> follows;
    };
    const Step steps[] = {
        { "gradient angle", [&] { s.setCustomGradientAngle(45.0); },
            [&] { return s.displaySettingsById()[qs("A")].useGlobalBackground == true; } },
        { "clock colour mode", [&] { s.setContentColorMode(ContentColorMode::automatic); },
            [&] { return s.displaySettingsById()[qs("B")].useGlobalContentColor == true; } },
        { "scale set to its own value", [&] { s.setClockScale(s.clockScale()); },
            [&] { return !s.displaySettingsById()[qs("A")].clockScale.has_value(); } },
    };
    for (const Step &step : steps) {
        step.set();
        EXPECT_FALSE(step.follows()) << step.name << ": not before the queue runs";
        drain();
        EXPECT_TRUE(step.follows()) << step.name;
    }
    // The queued work must also have saved the document, so every record in it is compared with
    // the one in memory.
    const auto document = MultiDisplaySettingsEnvelope::fromJsonData(
        *m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)));
    ASSERT_TRUE(document.has_value());
    for (const DisplaySettings &record : document->displays)
        EXPECT_EQ(record, s.displaySettingsById()[record.displayId]);
}

// While batching is on, single keys are still written at once, but the combined document is held
// back until it is persisted.
TEST_F(SetterTest, BatchingLeavesTheDocumentAlone)
{
    UserSettings &s = store();
    // The raw bytes are kept, so that even a rewrite with other contents would show.
    const std::optional<QByteArray> before
        = m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key));
    s.setBatchingUpdates(true);
    s.setSelectedFaceId(qs("code"));
    Records records = s.displaySettingsById();
    records[qs("A")].useGlobalFace = false;
    records[qs("A")].faceId = qs("stencil");
    // Outside a batch this call writes the document, as the equal-dictionary test shows.
    s.setDisplaySettingsById(records);
    // This is selectedFaceKey, while the table above checks selectedFaceIdKey: one call to the
    // face setter has to leave a value under both.
    EXPECT_EQ(m_defaults->string(key(UserSettingsKeys::selectedFaceKey)), qs("code"));
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)), before);
    s.setBatchingUpdates(false);
    // Saving is requested explicitly after the batch ends; the document then holds the face chosen
    // during it.
    s.persistMultiDisplaySettings();
    const auto document = MultiDisplaySettingsEnvelope::fromJsonData(
        *m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)));
    EXPECT_EQ(document->global.globalFaceId, qs("code"));
}

TEST_F(SetterTest, AnEqualDictionaryIsWrittenAgainWithoutTellingObservers)
{
    UserSettings &s = store();
    // With the document gone, finding it again proves that an equal dictionary was written.
    m_defaults->remove(key(UserSettingsKeys::multiDisplaySettingsV2Key));
    const Records same = s.displaySettingsById();
    EXPECT_EQ(notificationsOf([&] { s.displaySettingsById(); }, [&] { s.setDisplaySettingsById(same); }), 0);
    EXPECT_TRUE(m_defaults->hasObject(key(UserSettingsKeys::multiDisplaySettingsV2Key)));

    Records stamped = same;
    // Needs a date already in the record of display A. One second is the only difference between
    // the two dictionaries, and it must be enough to count as a change.
    stamped[qs("A")].lastSeenAt = stamped[qs("A")].lastSeenAt->addSecs(1);
    EXPECT_FALSE(UserSettings::displaySettingsEqual(same, stamped)) << "the date counts";
    EXPECT_EQ(
        notificationsOf([&] { s.displaySettingsById(); }, [&] { s.setDisplaySettingsById(stamped); }), 1);
}

// The clear is delayed so that a short switch away from a transparent background keeps the
// samples. The clock is moved by hand to either side of the eight seconds.
TEST_F(SetterTest, DesktopSamplesAreDroppedEightSecondsAfterTheLastTransparentBackgroundGoes)
{
    // Declared before the first preset change, so that it is in place when the store asks for
    // samples.
    CountingSamplingSource sampling;
    UserSettings &s = store();
    s.setBackgroundPreset(BackgroundPreset::transparent);
    EXPECT_FALSE(hasPendingClear(s));
    // Choosing a transparent background asks for new samples exactly once.
    EXPECT_EQ(sampling.resamples, 1);
    recordSample(s);
    // Read after the sample is recorded, so that the steps counted below come only from the preset
    // change and the clear.
    const quint64 generation = s.desktopColorSampleGeneration();

    s.setBackgroundPreset(BackgroundPreset::gradientSunset);
    EXPECT_TRUE(hasPendingClear(s));
    EXPECT_EQ(s.desktopColorSampleGeneration(), generation + 1) << "the preset change itself";
    // 7.9 seconds is just short of the limit and the sample is still there; the further 0.2 makes
    // 8.1, and it is gone.
    m_clock.advance(7.9);
    EXPECT_TRUE(s.desktopSamplingState().desktopColorSampleForDisplay(qs("A")));
    m_clock.advance(0.2);
    EXPECT_FALSE(s.desktopSamplingState().desktopColorSampleForDisplay(qs("A")));
    // The generation has risen twice: once with the preset change and once when the samples were
    // dropped.
    EXPECT_EQ(s.desktopColorSampleGeneration(), generation + 2);
    EXPECT_FALSE(hasPendingClear(s));

    // A transparent background chosen in between cancels the clear.
    s.setBackgroundPreset(BackgroundPreset::paper);
    recordSample(s);
    m_clock.advance(4.0);
    // Only display A becomes transparent while the global preset stays paper. One display that
    // needs samples is enough to keep them.
    s.setDisplaySettingsById(s.setBackgroundPresetForDisplay(
        s.displaySettingsById(), qs("A"), m_clock.now(), BackgroundPreset::transparent));
    // Fourteen seconds have now passed since the switch to paper, well beyond the limit, so a
    // clear that was still scheduled would have run.
    m_clock.advance(10.0);
    EXPECT_TRUE(s.desktopSamplingState().desktopColorSampleForDisplay(qs("A")));
    EXPECT_FALSE(hasPendingClear(s));
}

TEST_F(SetterTest, CustomColoursKeepTheFallbacksInStep)
{
    UserSettings &s = store();
    const UserSettingsFallbackColorState::ColorPair before
        = s.fallbackColorState().lastGradientFallbackPair();
    // Clearing the colour must not disturb the fallbacks, which keep the last usable colours.
    s.setCustomSolidColor(std::nullopt);
    EXPECT_EQ(s.fallbackColorState().lastGradientFallbackPair(), before);
    s.setCustomSolidColor(qtColor("#FF0000"));
    EXPECT_EQ(s.fallbackColorState().lastSolidFallbackColor(), qtColor("#FF0000"));
    // A solid colour becomes both ends of the gradient fallback, here red and red.
    EXPECT_EQ(s.fallbackColorState().lastGradientFallbackPair(),
        (UserSettingsFallbackColorState::ColorPair { qtColor("#FF0000"), qtColor("#FF0000") }));

    s.setCustomGradientEndColor(qtColor("#0000FF"));
    // Index 0 is the start of the gradient and index 1 its end.
    EXPECT_EQ(s.fallbackColorState().lastGradientFallbackPair()[1], qtColor("#0000FF"));
    // With only an end colour given, the start takes that same colour: the result is green and
    // green, and the red left in the fallback pair is not used.
    EXPECT_EQ(s.customGradientColorsOrFallback({ .customGradientEndColor = qtColor("#00FF00") }),
        (UserSettingsFallbackColorState::ColorPair { qtColor("#00FF00"), qtColor("#00FF00") }));

    // A fixed local time makes the sky colours repeatable. It is set before the dynamic preset,
    // whose colours depend on the time of day.
    m_clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(23, 30), Qt::LocalTime));
    s.setBackgroundPreset(BackgroundPreset::dynamic);
    const DynamicSkyColor::SkyColors night = DynamicSkyColor::colorsForClockTime(m_clock.now());
    EXPECT_EQ(s.fallbackColorState().lastGradientFallbackPair(),
        (UserSettingsFallbackColorState::ColorPair { night[0], night[1] }));
}

// The lookup takes the store's own value if its face is known, then the suite's, and otherwise
// returns nothing.
TEST_F(SetterTest, TheAssignedScreenSaverFaceFallsBackToTheSuite)
{
    const QString ownKey = key(UserSettingsKeys::assignedScreenSaverFaceIdKey);
    const QString suiteKey = key(ScreenSaverSuite::assignedFaceIdKey);
    const struct
    {
        const char *name;
        // An empty QVariant stands for a value that is not stored.
        QVariant own, suite;
        std::optional<QString> expected;
    } cases[] = {
        { "a retired identifier is returned as stored", qs("barcode"), QVariant(), qs("barcode") },
        { "an unknown own face gives way to the suite's", qs("no-such-face"), qs("code"), qs("code") },
        { "neither known", qs("no-such-face"), qs("also-none"), std::nullopt },
        { "nothing stored", QVariant(), QVariant(), std::nullopt },
    };
    for (const auto &c : cases) {
        // Both values are set in every row, including the empty ones, so nothing remains from the
        // row before.
        m_defaults->set(ownKey, c.own);
        m_suite->set(suiteKey, c.suite);
        EXPECT_EQ(UserSettings::loadAssignedScreenSaverFaceId(*m_defaults, ownKey, *m_suite), c.expected)
            << c.name;
    }
}

// A document that cannot be read loads as empty, but loading must not overwrite it; the stored
// bytes have to stay identical.
TEST_F(SetterTest, UnreadableConfigurationDocumentsStayInTheDefaults)
{
    // The scale is text where a number is expected, which makes the only entry undecodable.
    const QByteArray bad("{\"code\": {\"clockScale\": \"big\"}}");
    m_defaults->set(key(UserSettingsKeys::faceColorConfigsKey), bad);
    m_defaults->set(key(UserSettingsKeys::displayFaceColorConfigsKey), bad);
    m_defaults->set(key(UserSettingsKeys::facePlacementsKey), bad);
    const std::unique_ptr<UserSettings> settings = reopen();
    EXPECT_TRUE(settings->faceColorConfigsByFaceId().isEmpty());
    EXPECT_TRUE(settings->faceColorConfigsByDisplayFaceId().isEmpty());
    EXPECT_TRUE(settings->facePlacementsByDisplayFaceId().isEmpty());
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::faceColorConfigsKey)), bad);
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::displayFaceColorConfigsKey)), bad);
    EXPECT_EQ(m_defaults->data(key(UserSettingsKeys::facePlacementsKey)), bad);
}

TEST_F(SetterTest, AnUndecodableEntryCostsNoOtherAndIsWrittenBackUntouched)
{
    // Each dictionary holds a readable entry and one that a newer version wrote (a kind or a field type
    // this version does not read); editing a third entry keeps both as they were.
    const ComplicationConfig weekday { .slotAssignments
        = { { qs("dateLabel"), ComplicationType::weekday } } };
    // One row per stored dictionary. The edit adds a third entry through the public setter, which
    // makes the store write the whole dictionary again.
    struct Case
    {
        const char *name;
        QLatin1StringView key;
        const char *readable; // the stored document: its readable and its undecodable entry
        const char *undecodable;
        std::function<qsizetype(const UserSettings &)> loadedCount;
        std::function<void(UserSettings &)> edit;
        // Dictionaries that are kept per display join the display and face identifiers with a bar,
        // as in A|code.
        const char *editedKey;
    };
    const Case cases[] = {
        { "complications by face", UserSettingsKeys::complicationConfigsKey,
            R"({"stencil": {"slotAssignments": {"dateLabel": "weekday"}}})",
            R"({"bauhaus": {"slotAssignments": {"dateLabel": "hologram"}}})",
            [](const UserSettings &s) { return s.complicationConfigsByFaceId().size(); },
            [&](UserSettings &s) { s.persistComplicationConfig(weekday, qs("code"), std::nullopt); },
            "code" },
        { "complications by display and face", UserSettingsKeys::displayFaceComplicationConfigsKey,
            R"({"A|stencil": {"slotAssignments": {"dateLabel": "weekday"}}})",
            R"({"B|bauhaus": {"slotAssignments": {"dateLabel": "hologram"}}})",
            [](const UserSettings &s) { return s.complicationConfigsByDisplayFaceId().size(); },
            [&](UserSettings &s) { s.persistComplicationConfig(weekday, qs("code"), qs("A")); }, "A|code" },
        { "colours by face", UserSettingsKeys::faceColorConfigsKey, R"({"stencil": {"showsSeconds": false}})",
            R"({"bauhaus": {"clockScale": "big", "showsSeconds": true}})",
            [](const UserSettings &s) { return s.faceColorConfigsByFaceId().size(); },
            [](UserSettings &s) {
                s.setFaceColorConfig(FaceColorConfig { .showsSeconds = true }, qs("code"));
            },
            "code" },
        { "colours by display and face", UserSettingsKeys::displayFaceColorConfigsKey,
            R"({"A|stencil": {"showsSeconds": false}})", R"({"B|bauhaus": {"backgroundPresetRawValue": 7}})",
            [](const UserSettings &s) { return s.faceColorConfigsByDisplayFaceId().size(); },
            [](UserSettings &s) {
                s.setDisplayFaceColorConfig(FaceColorConfig { .showsSeconds = true }, qs("code"), qs("A"));
            },
            "A|code" },
        { "placements", UserSettingsKeys::facePlacementsKey, R"({"A|stencil": {"clockScale": 0.5}})",
            R"({"B|bauhaus": {"clockScale": "big"}})",
            [](const UserSettings &s) { return s.facePlacementsByDisplayFaceId().size(); },
            [](UserSettings &s) {
                s.setFacePlacement(FacePlacement { .clockOffsetX = 4.0 }, qs("code"), qs("A"));
            },
            "A|code" },
    };
    const auto objectOf = [](const QByteArray &json) { return QJsonDocument::fromJson(json).object(); };
    // The value is wrapped in an array because a QJsonDocument holds only an array or an object at
    // its top level. Comparing text also gives readable failure messages.
    const auto text = [](const QJsonValue &value) {
        return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).toStdString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject stored = objectOf(c.readable);
        const QJsonObject undecodable = objectOf(c.undecodable);
        // Merges both samples into one document, so the good and the bad entry are read together.
        stored.insert(undecodable.begin().key(), undecodable.begin().value());
        m_defaults->set(QString(c.key), QJsonDocument(stored).toJson(QJsonDocument::Compact));

        // The document has to be in the defaults before this store is opened, since it is read at
        // that point.
        const std::unique_ptr<UserSettings> settings = reopen();
        // Two entries are stored and one is decoded. The other is not visible through the getter,
        // yet must survive the write below.
        EXPECT_EQ(c.loadedCount(*settings), 1) << "the readable entry loads";
        c.edit(*settings);

        const std::optional<QByteArray> written = m_defaults->data(QString(c.key));
        ASSERT_TRUE(written.has_value());
        const QJsonObject after = objectOf(*written);
        // Three entries: the readable one, the undecodable one and the edited one.
        EXPECT_EQ(after.size(), 3) << written->constData();
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            EXPECT_EQ(text(after.value(it.key())), text(it.value())) << qPrintable(it.key());
        EXPECT_TRUE(after.contains(qs(c.editedKey)));
        // Keeps this dictionary out of the stores opened for the next rows.
        m_defaults->remove(QString(c.key));
    }
}

// JSON has no notation for NaN or infinity, so such a number has to be limited or left out before
// saving; otherwise one bad field could cost the whole document.
TEST_F(SetterTest, ANonFiniteNumberNeverStopsADictionaryOrTheDocumentFromBeingSaved)
{
    UserSettings &s = store();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // The seed of a display's own background copies the global angle.
    s.setCustomGradientAngle(nan);
    // Setting the global angle queues work that returns displays to the global background. It has
    // to run first, or it would undo the display's own background set next.
    drain();
    s.setDisplaySettingsById(
        s.setCustomSolidColorForDisplay(s.displaySettingsById(), qs("A"), m_clock.now(), qtColor("#102030")));
    // A missing document becomes empty bytes, so the assertion below reports it and no empty
    // optional is dereferenced.
    const auto document = MultiDisplaySettingsEnvelope::fromJsonData(
        m_defaults->data(key(UserSettingsKeys::multiDisplaySettingsV2Key)).value_or(QByteArray()));
    ASSERT_TRUE(document.has_value());
    const auto a = std::find_if(document->displays.cbegin(), document->displays.cend(),
        [](const DisplaySettings &record) { return record.displayId == qs("A"); });
    ASSERT_NE(a, document->displays.cend());
    EXPECT_EQ(a->customSolidColorHex, qs("#102030")) << "the edit is saved";
    EXPECT_EQ(a->customGradientAngle, 0.0) << "NaN is limited as the display's own angle is";

    // A placement or colour configuration keeps its finite values; the others set nothing.
    s.setFacePlacement(FacePlacement { .clockScale = 0.5 }, qs("stencil"), qs("A"));
    // Infinity and NaN are both dropped from a placement, and only the offset of 3.0 remains.
    s.setFacePlacement(
        FacePlacement { .clockScale = inf, .clockOffsetX = 3.0, .clockOffsetY = nan }, qs("code"), qs("A"));
    EXPECT_EQ(s.facePlacementsByDisplayFaceId().value(qs("A|code")), FacePlacement { .clockOffsetX = 3.0 });
    s.setFacePlacement(FacePlacement { .clockScale = nan }, qs("bauhaus"), qs("A"));
    EXPECT_FALSE(s.facePlacementsByDisplayFaceId().contains(qs("A|bauhaus"))) << "nothing left to store";
    s.setFaceColorConfig(FaceColorConfig { .customGradientAngle = inf, .clockScale = nan }, qs("code"));
    s.setDisplayFaceColorConfig(
        FaceColorConfig { .customGradientAngle = -inf, .clockOffsetY = inf }, qs("code"), qs("A"));
    // Angles are limited to 0 to 360 and not dropped: plus infinity becomes 360 and minus infinity
    // 0. The scale and offset in the same configurations are left out.
    EXPECT_EQ(s.faceColorConfigForFace(qs("code")), FaceColorConfig { .customGradientAngle = 360.0 });
    EXPECT_EQ(
        s.faceColorConfigForDisplayFace(qs("code"), qs("A")), FaceColorConfig { .customGradientAngle = 0.0 });

    // A new store sees only what was saved. The stencil placement was set before the non-finite
    // ones, so finding it shows that the later saves did not lose it.
    const std::unique_ptr<UserSettings> again = reopen();
    EXPECT_EQ(
        again->facePlacementsByDisplayFaceId().value(qs("A|stencil")), FacePlacement { .clockScale = 0.5 });
    EXPECT_EQ(
        again->facePlacementsByDisplayFaceId().value(qs("A|code")), FacePlacement { .clockOffsetX = 3.0 });
    EXPECT_EQ(again->faceColorConfigForFace(qs("code")), FaceColorConfig { .customGradientAngle = 360.0 });
    EXPECT_EQ(again->faceColorConfigForDisplayFace(qs("code"), qs("A")),
        FaceColorConfig { .customGradientAngle = 0.0 });
}

// An empty result tells the caller that there is nothing to save. A missing record or a wrong
// display kind is a reason to return records; a newer date alone is not.
TEST(DisplayReconciliationTest, EnsuresARecordPerConnectedDisplay)
{
    const QDateTime then = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    const QDateTime now = QDateTime(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC);
    DisplaySettings a = DisplaySettings::newRecord(qs("A"), DisplayKind::builtIn, then);
    const Records known { { qs("A"), a } };

    EXPECT_FALSE(UserSettings::ensureDisplayRecords({ displayA() }, known, now).has_value())
        << "only the date would change";
    EXPECT_FALSE(UserSettings::ensureDisplayRecords({}, {}, now).has_value());

    const std::optional<Records> added
        = UserSettings::ensureDisplayRecords({ displayA(), displayB() }, known, now);
    ASSERT_TRUE(added.has_value());
    // Once another display forces an update, the date of the display already known is refreshed as
    // well, from 2024 to 2025.
    EXPECT_EQ((*added)[qs("A")].lastSeenAt, now);
    EXPECT_EQ((*added)[qs("B")], DisplaySettings::newRecord(qs("B"), DisplayKind::external, now));

    // Same identifier, other kind: the existing record is corrected.
    DisplayDescriptor rekinded = displayA();
    rekinded.displayKind = DisplayKind::external;
    const std::optional<Records> corrected = UserSettings::ensureDisplayRecords({ rekinded }, known, now);
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ((*corrected)[qs("A")].displayKind, DisplayKind::external);

    // A second external display is made from B by changing its identifier, which gives one
    // built-in and two external displays.
    DisplayDescriptor c = displayB();
    c.id = qs("C");
    const UserSettings::DisplaySync sync
        = UserSettings::syncConnectedDisplays({ displayA(), displayB(), c }, known, now);
    EXPECT_EQ(sync.displayCount, 3);
    EXPECT_EQ(sync.builtInCount, 1);
    EXPECT_EQ(sync.externalCount, 2);
    // B and C have no record yet, so there is something to save.
    EXPECT_TRUE(sync.records.has_value());
}

TEST(DisplayReconciliationTest, AnEmptyEnabledSetTurnsEveryConnectedDisplayOff)
{
    const QDateTime now = QDateTime(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC);
    DisplaySettings away = DisplaySettings::newRecord(qs("Z"), DisplayKind::external, now.addDays(-3));
    // Neither connected display has a record beforehand; both are created, already switched off.
    const Records records
        = UserSettings::setDisplayEnabled({}, { displayA(), displayB() }, { { qs("Z"), away } }, now);
    EXPECT_EQ(records[qs("A")].enabled, false);
    EXPECT_EQ(records[qs("B")].enabled, false);
    EXPECT_EQ(records[qs("B")].lastSeenAt, now);
    EXPECT_EQ(records[qs("Z")], away) << "not connected: keeps its switch";
    // Starts from the previous result, so A is turned back on while B, again not in the set, stays
    // off.
    const Records on = UserSettings::setDisplayEnabled({ qs("A") }, { displayA(), displayB() }, records, now);
    EXPECT_EQ(on[qs("A")].enabled, true);
    EXPECT_EQ(on[qs("B")].enabled, false);
}

// An unknown legacy face is ignored and its display stays on the global face. A retired but known
// one becomes the display's own face.
TEST(DisplayReconciliationTest, LegacyFacesMigrateOnlyWhenKnownAndNotGlobal)
{
    const QDateTime now = QDateTime(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC);
    const QList<DisplaySettings> records
        = UserSettings::migrateLegacyPerScreenFaces({ displayA(), displayB() },
            { { qs("1"), qs("no-such-face") }, { qs("2"), qs("barcode") } }, qs("flip-type"), now);
    // The size is asserted before the records are read by position.
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].useGlobalFace);
    EXPECT_FALSE(records[1].useGlobalFace);
    EXPECT_EQ(records[1].faceId, qs("barcode")) << "as stored, not resolved";
}

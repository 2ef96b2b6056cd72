/*
 * Pins down how ScreenSaverPreferences loads, reloads, publishes and stores the screen saver's
 * options. Construction reads the stores and leaves the module store as it was, while
 * reloadFromDefaults(true) reads again, takes over a pending face and writes each option back. The
 * two also treat bad values differently, so tests seed the stores, build the object and then often
 * change the file behind its back before reloading. Results are read from the object's observable
 * values, from the stores, or from a count of change notifications. The remaining tests cover the
 * derived background colour, sharing with the settings store, the list of modes and the choice of
 * the module store.
 */
#include "screen_saver_test_stores.h"

#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "screensaver/screen_saver_keys.h"
#include "screensaver/screen_saver_preferences.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/dynamic_sky_color.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/screen_saver_suite.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString key(QLatin1StringView name)
{
    return QString(name);
}

// The screen saver's side: its own stores over the shared files, and its options object.
class PreferencesTest : public ScreenSaverStoresTest
{
protected:
    void SetUp() override
    {
        ScreenSaverStoresTest::SetUp();
        // Opened after the base set-up and replaced whenever a table test calls SetUp again, so
        // preferences built over an earlier set must not be used after that.
        m_saver = std::make_unique<ScreenSaverProcessStores>();
    }

    ScreenSaverProcessStores &saver() { return *m_saver; }

    std::unique_ptr<ScreenSaverPreferences> makePreferences()
    {
        // The object works on the fixture's stores and must not outlive them. Each call loads the
        // values that are in the stores at that moment.
        return std::make_unique<ScreenSaverPreferences>(saver().moduleDefaults(), saver().assignmentStore());
    }

    // Counts the change notifications posted while alive.
    struct NotificationCount
    {
        // The observer captures this object's address, so the counter has to stay where it was
        // built.
        NotificationCount()
            : token(kit::NotificationCenter::defaultCenter().addObserver(
                  QString(ScreenSaverPreferences::didChangeNotification), nullptr,
                  [this](const kit::Notification &) { ++count; }))
        {
        }
        // Declared before the token, so the count exists before the observer is registered and is
        // destroyed after the token.
        int count = 0;
        kit::NotificationCenter::Token token;
    };

    std::unique_ptr<ScreenSaverProcessStores> m_saver;
};

using V = std::optional<QVariant>;

TEST_F(PreferencesTest, TheFaceComesFromPendingThenSelectedThenAssignedAtStartAndAtReload)
{
    struct Case
    {
        const char *name;
        V suitePending;
        V modulePending;
        V moduleSelected;
        V suiteAssigned;
        V moduleAssigned;
        const char *atInit;
        const char *atReload;
    };
    const V none;
    // Start and reload share one order of candidates but part ways on an unknown face. The start
    // takes the first candidate that is text and falls back to "flip-type" if it is unknown, while
    // a reload moves on to the next candidate. With "no-such-face" pending and "minimal-analog"
    // selected, the start gives "flip-type" and the reload "minimal-analog". The number 7 is not
    // text, so both skip it.
    const Case cases[] = {
        { "nothing stored", none, none, none, none, none, "flip-type", "flip-type" },
        { "the suite's pending wins", qs("word-clock"), qs("pixel-matrix"), qs("minimal-analog"), qs("metro-timetable"),
            none, "word-clock", "word-clock" },
        { "the module's pending next", none, qs("pixel-matrix"), qs("minimal-analog"), qs("metro-timetable"), none,
            "pixel-matrix", "pixel-matrix" },
        { "then the selected face", none, none, qs("minimal-analog"), qs("metro-timetable"), none, "minimal-analog",
            "minimal-analog" },
        { "then the suite's assigned face", none, none, none, qs("metro-timetable"), qs("pixel-matrix"),
            "metro-timetable", "metro-timetable" },
        { "then the module's assigned face", none, none, none, none, qs("pixel-matrix"), "pixel-matrix",
            "pixel-matrix" },
        { "an unknown pending face: the default at start, the selected one at reload", qs("no-such-face"), none,
            qs("minimal-analog"), none, none, "flip-type", "minimal-analog" },
        { "an unknown pending face without a selected one: the assigned one at reload", qs("no-such-face"), none,
            none, qs("metro-timetable"), none, "flip-type", "metro-timetable" },
        { "an unknown selected face", none, none, qs("no-such-face"), qs("metro-timetable"), none, "flip-type",
            "metro-timetable" },
        { "a retired identifier is kept as stored", qs("barcode"), none, none, none, none, "barcode", "barcode" },
        { "a number is no face identifier", QVariant(7), none, qs("minimal-analog"), none, none, "minimal-analog",
            "minimal-analog" },
    };
    for (const Case &c : cases) {
        // Gives each row the fixture's starting state again; the row's own stores are opened only
        // after that.
        SetUp();
        ScreenSaverProcessStores stores;
        // A row without a value leaves the key absent, which is not the same as storing an invalid
        // one.
        const auto put = [](kit::Defaults &defaults, QLatin1StringView name, const V &value) {
            if (value)
                defaults.set(key(name), *value);
        };
        put(stores.suite(), ScreenSaverKeys::pendingAssignedFaceId, c.suitePending);
        put(stores.moduleDefaults(), ScreenSaverKeys::pendingAssignedFaceId, c.modulePending);
        put(stores.moduleDefaults(), ScreenSaverKeys::selectedFaceId, c.moduleSelected);
        put(stores.suite(), ScreenSaverKeys::assignedFaceId, c.suiteAssigned);
        put(stores.moduleDefaults(), ScreenSaverKeys::assignedFaceId, c.moduleAssigned);

        ScreenSaverPreferences preferences(stores.moduleDefaults(), stores.assignmentStore());
        EXPECT_EQ(preferences.selectedFaceId().get(), qs(c.atInit)) << c.name;
        // Runs on the object the start has just built, so a row also shows that a reload can
        // replace the default face chosen there.
        preferences.reloadFromDefaults(true);
        EXPECT_EQ(preferences.selectedFaceId().get(), qs(c.atReload)) << c.name;
        // A face taken is persisted; with no candidate at all nothing is.
        const std::optional<QString> persisted = stores.moduleDefaults().string(key(ScreenSaverKeys::selectedFaceId));
        // Only the first row expects "flip-type" after the reload, and only there may the key be
        // missing. In the other rows a missing key would turn into "flip-type" and fail the
        // comparison.
        EXPECT_EQ(persisted.value_or(qs("flip-type")), qs(c.atReload)) << c.name;
    }
}

TEST_F(PreferencesTest, APendingAssignmentIsTakenOverEverywhereByAReloadNotByTheStart)
{
    // The application assigns through its own stores.
    ScreenSaverAssignmentStore(ScreenSaverSuite::suiteDefaults())
        .assignFace(qs("word-clock"), BackgroundPreset::paper, std::nullopt);
    // Lists the places that still hold the pending mark, as the application's stores see them. The
    // saver clears the mark through stores of its own, so what is seen here is the effect on the
    // shared files.
    const auto pendingPlaces = [&] {
        QStringList places;
        for (const DomainAndHost &pair : allDomainsAndHosts()) {
            kit::Defaults &defaults = applicationDomain(pair.domain, pair.host);
            // Brings in what the saver's separate stores have written before the key is looked up.
            defaults.synchronize();
            if (defaults.hasObject(key(ScreenSaverKeys::pendingAssignedFaceId)))
                places.append(describe(pair));
        }
        return places;
    };
    // The comparison is between ordered lists, so the suite comes first and the mirrors follow in
    // the order in which allDomainsAndHosts gives them.
    QStringList everyWrittenPlace;
    everyWrittenPlace.append(qs("group.quenbar.Tovira.ScreenSaver/any"));
    for (const DomainAndHost &pair : mirrorPairs())
        everyWrittenPlace.append(describe(pair));
    // Makes sure the mark is everywhere to begin with; without this the empty list expected at the
    // end would prove nothing.
    ASSERT_EQ(pendingPlaces(), everyWrittenPlace);

    // The pending face is in use at once, yet its mark stays until a reload is told to take it
    // over.
    std::unique_ptr<ScreenSaverPreferences> preferences = makePreferences();
    EXPECT_EQ(preferences->selectedFaceId().get(), qs("word-clock"));
    EXPECT_EQ(pendingPlaces(), everyWrittenPlace) << "the start only reads";
    preferences->reloadFromDefaults(false);
    EXPECT_EQ(pendingPlaces(), everyWrittenPlace) << "a reload that does not take it over";

    // The argument true is what removes the mark. The face does not change, as the start had
    // already chosen it.
    preferences->reloadFromDefaults(true);
    EXPECT_EQ(preferences->selectedFaceId().get(), qs("word-clock"));
    EXPECT_EQ(pendingPlaces(), QStringList()) << "the suite, the module store and the six mirrors";
    EXPECT_FALSE(saver().moduleDefaults().hasObject(key(ScreenSaverKeys::pendingAssignedFaceId)));
    // Only the pending mark is removed; the record of the assigned face stays in the mirrors.
    EXPECT_EQ(applicationDomain(qs("Tovira"), Host::any).string(key(ScreenSaverKeys::assignedFaceId)),
        qs("word-clock"));
}

// Every option's stored form, as text: what a test compares.
QStringList optionTexts(const ScreenSaverPreferences &p)
{
    return { rawValue(p.timeFormat().get()), p.showsSeconds().get() ? qs("true") : qs("false"),
        p.powerSavingMode().get() ? qs("true") : qs("false"), rawValue(p.backgroundMode().get()),
        rawValue(p.palettePreset().get()), p.fluidEnabled().get() ? qs("true") : qs("false") };
}

// The order must match optionTexts, because tests find a key's position here and use it there:
// palettePreset is at 4 in both. An option added to one list has to be added to the other at the
// same place.
const QStringList optionKeys { key(ScreenSaverKeys::timeFormat), key(ScreenSaverKeys::showsSeconds),
    key(ScreenSaverKeys::powerSavingMode), key(ScreenSaverKeys::backgroundMode), key(ScreenSaverKeys::palettePreset),
    key(ScreenSaverKeys::fluidEnabled) };

TEST_F(PreferencesTest, EachOptionLoadsItsDefaultForAnAbsentOrMistypedValueAtStart)
{
    // What an empty module store gives, in the order of optionKeys. Each row replaces one entry
    // and expects the others to stay like this.
    const QStringList defaults { qs("system"), qs("true"), qs("false"), qs("animatedGradient"), qs("gradientNight"),
        qs("true") };
    struct Case
    {
        const char *name;
        QLatin1StringView key;
        QVariant stored; // invalid: absent
        const char *expected;
    };
    // A value counts only if it has the right type and is known. The text "false" is no bool, so
    // the seconds stay at their default, true. "meshGradient" may be stored by an assignment but
    // is no mode of the screen saver, so it loads as "animatedGradient". A custom palette is known
    // but not offered here, and it becomes "dynamic" instead of the default "gradientNight".
    const Case cases[] = {
        { "time format absent", ScreenSaverKeys::timeFormat, QVariant(), "system" },
        { "time format valid", ScreenSaverKeys::timeFormat, qs("twentyFourHour"), "twentyFourHour" },
        { "time format unknown", ScreenSaverKeys::timeFormat, qs("24h"), "system" },
        { "time format a number", ScreenSaverKeys::timeFormat, QVariant(1), "system" },
        { "seconds absent", ScreenSaverKeys::showsSeconds, QVariant(), "true" },
        { "seconds valid", ScreenSaverKeys::showsSeconds, QVariant(false), "false" },
        { "seconds as a string", ScreenSaverKeys::showsSeconds, qs("false"), "true" },
        { "power saving valid", ScreenSaverKeys::powerSavingMode, QVariant(true), "true" },
        { "power saving as a string", ScreenSaverKeys::powerSavingMode, qs("YES"), "false" },
        { "mode solid", ScreenSaverKeys::backgroundMode, qs("solid"), "solid" },
        { "mode fluid", ScreenSaverKeys::backgroundMode, qs("fluidGradient"), "fluidGradient" },
        { "mode mesh", ScreenSaverKeys::backgroundMode, qs("meshGradient"), "animatedGradient" },
        { "mode a number", ScreenSaverKeys::backgroundMode, QVariant(0), "animatedGradient" },
        { "palette valid", ScreenSaverKeys::palettePreset, qs("paper"), "paper" },
        { "palette custom gradient", ScreenSaverKeys::palettePreset, qs("customGradient"), "dynamic" },
        { "palette custom solid", ScreenSaverKeys::palettePreset, qs("customSolid"), "dynamic" },
        { "palette unknown", ScreenSaverKeys::palettePreset, qs("plaid"), "gradientNight" },
        { "palette a bool", ScreenSaverKeys::palettePreset, QVariant(true), "gradientNight" },
        { "fluid valid", ScreenSaverKeys::fluidEnabled, QVariant(false), "false" },
        { "fluid as a string", ScreenSaverKeys::fluidEnabled, qs("NO"), "true" },
    };
    for (const Case &c : cases) {
        SetUp();
        ScreenSaverProcessStores stores;
        // An invalid QVariant stands for an absent key. Reading an absent key gives an invalid
        // QVariant too, so the last check of the loop also holds for those rows.
        stores.moduleDefaults().set(key(c.key), c.stored);
        const ScreenSaverPreferences preferences(stores.moduleDefaults(), stores.assignmentStore());
        QStringList expected = defaults;
        expected[optionKeys.indexOf(key(c.key))] = qs(c.expected);
        EXPECT_EQ(optionTexts(preferences), expected) << c.name;
        // Correcting a value on loading does not touch the file: the custom gradient row has
        // "dynamic" in the object while the store still says "customGradient".
        EXPECT_EQ(stores.moduleDefaults().object(key(c.key)), c.stored) << c.name << ": the start writes nothing";
    }
}

TEST_F(PreferencesTest, AReloadKeepsTheCurrentValueForAnAbsentOrInvalidOneAndRewritesIt)
{
    struct Case
    {
        const char *name;
        QLatin1StringView key;
        QVariant first; // loaded at the start
        QVariant then; // stored before the reload; invalid: removed
        QVariant expectedStored;
    };
    // On a reload the fallback is the value in use, not the default. With "twelveHour" loaded and
    // "12" then stored, the option stays "twelveHour" and is written over the "12"; the default
    // would have been "system". A custom palette is converted and not rejected, so
    // "customGradient" replaces "paper" with "dynamic".
    const Case cases[] = {
        { "time format removed", ScreenSaverKeys::timeFormat, qs("twelveHour"), QVariant(), qs("twelveHour") },
        { "time format unknown", ScreenSaverKeys::timeFormat, qs("twelveHour"), qs("12"), qs("twelveHour") },
        { "time format changed", ScreenSaverKeys::timeFormat, qs("twelveHour"), qs("system"), qs("system") },
        { "seconds as a string", ScreenSaverKeys::showsSeconds, QVariant(false), qs("true"), QVariant(false) },
        { "seconds changed", ScreenSaverKeys::showsSeconds, QVariant(false), QVariant(true), QVariant(true) },
        { "power saving removed", ScreenSaverKeys::powerSavingMode, QVariant(true), QVariant(), QVariant(true) },
        { "mode mesh", ScreenSaverKeys::backgroundMode, qs("solid"), qs("meshGradient"), qs("solid") },
        { "mode changed", ScreenSaverKeys::backgroundMode, qs("solid"), qs("fluidGradient"), qs("fluidGradient") },
        { "palette unknown", ScreenSaverKeys::palettePreset, qs("paper"), qs("plaid"), qs("paper") },
        { "palette custom, written back", ScreenSaverKeys::palettePreset, qs("paper"), qs("customGradient"),
            qs("dynamic") },
        { "fluid as a number", ScreenSaverKeys::fluidEnabled, QVariant(false), qs("x"), QVariant(false) },
    };
    for (const Case &c : cases) {
        SetUp();
        ScreenSaverProcessStores stores;
        // Must be stored before the object is built, since this is the value the reload has to
        // fall back on.
        stores.moduleDefaults().set(key(c.key), c.first);
        ScreenSaverPreferences preferences(stores.moduleDefaults(), stores.assignmentStore());
        // Changes the store without telling the object, as another process would; an invalid value
        // removes the key.
        stores.moduleDefaults().set(key(c.key), c.then);
        preferences.reloadFromDefaults(true);
        EXPECT_EQ(stores.moduleDefaults().object(key(c.key)), c.expectedStored) << c.name;
        // optionTexts gives bools as text, so a bool expectation is turned into the same words
        // before the comparison.
        EXPECT_EQ(optionTexts(preferences)[optionKeys.indexOf(key(c.key))],
            c.expectedStored.typeId() == QMetaType::Bool ? (c.expectedStored.toBool() ? qs("true") : qs("false"))
                                                         : c.expectedStored.toString())
            << c.name;
    }
}

TEST_F(PreferencesTest, AReloadRewritesEveryOptionWithOneNotificationPerKeyAndOneMoreForAFace)
{
    std::unique_ptr<ScreenSaverPreferences> preferences = makePreferences();
    {
        // In a scope of its own, so that its observer is gone before the second counter starts.
        NotificationCount notifications;
        preferences->reloadFromDefaults(true);
        // None of the six values changes here, so the notifications follow the writes and not the
        // changes.
        EXPECT_EQ(notifications.count, 6) << "no face to take: the six options";
    }
    const QVariantMap expected { { key(ScreenSaverKeys::timeFormat), qs("system") },
        { key(ScreenSaverKeys::showsSeconds), true }, { key(ScreenSaverKeys::powerSavingMode), false },
        { key(ScreenSaverKeys::backgroundMode), qs("animatedGradient") },
        { key(ScreenSaverKeys::palettePreset), qs("gradientNight") }, { key(ScreenSaverKeys::fluidEnabled), true } };
    // The whole store is compared. It holds no face key, because a default face that no candidate
    // supplied is not written.
    EXPECT_EQ(saver().moduleDefaults().dictionaryRepresentation(), expected);

    ScreenSaverAssignmentStore(ScreenSaverSuite::suiteDefaults())
        .assignFace(qs("pixel-matrix"), BackgroundPreset::paper, std::nullopt);
    // Started after the assignment, so it counts only what the reload posts.
    NotificationCount notifications;
    preferences->reloadFromDefaults(true);
    // One for the face and six for the options make seven; removing the pending mark adds none.
    EXPECT_EQ(notifications.count, 7) << "the face, then the six options";
    EXPECT_EQ(preferences->selectedFaceId().get(), qs("pixel-matrix"));
}

TEST_F(PreferencesTest, ThePaletteListHoldsTheSolidsDynamicAndTheGradientsOnce)
{
    const QList<BackgroundPreset> &list = ScreenSaverPreferences::palettePresets();
    ASSERT_EQ(list.size(), 38);
    EXPECT_EQ(list.first(), BackgroundPreset::transparent);
    EXPECT_EQ(list.at(19), BackgroundPreset::dynamic);
    EXPECT_EQ(list.at(20), BackgroundPreset::gradientGraphite);
    EXPECT_EQ(list.last(), BackgroundPreset::gradientCandy);
    // Walks the whole enumeration, so a preset added later must either be custom or appear in the
    // list exactly once; if it is forgotten, its count here is 0.
    for (const BackgroundPreset preset : allCases<BackgroundPreset>()) {
        const qsizetype count = list.count(preset);
        const BackgroundPreset normalized = ScreenSaverPreferences::normalizedPalettePreset(preset);
        if (isCustom(preset)) {
            EXPECT_EQ(count, 0) << rawValue(preset).toStdString();
            EXPECT_EQ(normalized, BackgroundPreset::dynamic) << rawValue(preset).toStdString();
        } else {
            EXPECT_EQ(count, 1) << rawValue(preset).toStdString();
            EXPECT_EQ(normalized, preset) << rawValue(preset).toStdString();
        }
    }
}

TEST_F(PreferencesTest, SettingACustomPaletteStoresDynamicOnce)
{
    std::unique_ptr<ScreenSaverPreferences> preferences = makePreferences();
    // Declared before the subscription whose callback fills it, so it is destroyed after it.
    QList<BackgroundPreset> published;
    const kit::Subscription subscription
        = preferences->palettePreset().subscribe([&](BackgroundPreset preset) { published.append(preset); });
    NotificationCount notifications;
    preferences->setPalettePreset(BackgroundPreset::customSolid);
    // Subscribers first see the value as it was set and then its replacement, so they must cope
    // with a custom preset passing through. The list has no entry for the palette in force before
    // the call: subscribing does not deliver the current value.
    EXPECT_EQ(published, (QList<BackgroundPreset> { BackgroundPreset::customSolid, BackgroundPreset::dynamic }));
    EXPECT_EQ(preferences->palettePreset().get(), BackgroundPreset::dynamic);
    // Although two values were published, only one notification is posted.
    EXPECT_EQ(notifications.count, 1);
    // Read by a second instance over the file: the setter's write is on disk.
    kit::Defaults reader(saver().moduleDefaults().filePath());
    EXPECT_EQ(reader.string(key(ScreenSaverKeys::palettePreset)), qs("dynamic"));
}

TEST_F(PreferencesTest, TheBackgroundColourFollowsThePaletteAndTheMode)
{
    // A fixed moment in a fixed time zone, because the sky colours depend on the time of day.
    const kit::TestClock clock(QDateTime(QDate(2025, 6, 1), QTime(6, 30), QTimeZone("Europe/Berlin")));
    const QDateTime morning = clock.now();
    // 5 × 3600 + 30 × 60 = 19800 seconds after 06:30, which is 12:00.
    const QDateTime noon = morning.addSecs(5 * 3600 + 30 * 60);
    // The expected colour for the dynamic palette: halfway between the first two sky colours at
    // that time.
    const auto skyMidpoint = [](const QDateTime &date) {
        const DynamicSkyColor::SkyColors sky = DynamicSkyColor::colorsForClockTime(date);
        return interpolateColor(sky[0], sky[1], 0.5);
    };
    // Meant for gradient presets, as it takes for granted that colors() returns a pair. It works
    // with the morning even for the row dated at noon, so that row also shows that gradientOcean
    // does not change with the hour.
    const auto gradientMidpoint = [&](BackgroundPreset preset) {
        const auto pair = colors(preset, morning, std::nullopt);
        return interpolateColor((*pair)[0], (*pair)[1], 0.5);
    };
    using M = ScreenSaverBackgroundMode;
    using P = BackgroundPreset;
    struct Case
    {
        const char *name;
        BackgroundPreset palette;
        ScreenSaverBackgroundMode mode;
        QDateTime date;
        QColor expected;
    };
    // Dynamic follows the time whatever the mode is. A solid palette keeps its own colour even in
    // an animated mode. For a gradient the mode decides: solid uses the representative colour, and
    // animated and fluid use the midpoint of its pair.
    const Case cases[] = {
        { "dynamic in the morning", P::dynamic, M::solid, morning, skyMidpoint(morning) },
        { "dynamic at noon, any mode", P::dynamic, M::fluidGradient, noon, skyMidpoint(noon) },
        { "a solid palette, solid", P::paper, M::solid, morning, representativeColor(P::paper, morning, std::nullopt) },
        { "a solid palette, animated: its own colour", P::black, M::animatedGradient, morning, QColor(Qt::black) },
        { "transparent, fluid", P::transparent, M::fluidGradient, noon, QColor(qs("#808080")) },
        { "a gradient, solid", P::gradientSunset, M::solid, morning,
            representativeColor(P::gradientSunset, morning, std::nullopt) },
        { "a gradient, animated", P::gradientSunset, M::animatedGradient, morning, gradientMidpoint(P::gradientSunset) },
        { "a gradient, fluid", P::gradientOcean, M::fluidGradient, noon, gradientMidpoint(P::gradientOcean) },
    };
    std::unique_ptr<ScreenSaverPreferences> preferences = makePreferences();
    // If the two sky colours were equal, the dynamic rows could not show that the date is used.
    EXPECT_NE(skyMidpoint(morning), skyMidpoint(noon));
    for (const Case &c : cases) {
        // One object serves all rows, so both options are set each time and nothing is left over
        // from the row before.
        preferences->setPalettePreset(c.palette);
        preferences->setBackgroundMode(c.mode);
        // Compared as eight-digit text, because QColor's own equality also looks at the colour
        // model and at 16-bit channels, in which interpolated colours may differ without a visible
        // difference.
        EXPECT_EQ(preferences->backgroundColor(c.date).name(QColor::HexArgb), c.expected.name(QColor::HexArgb)) << c.name;
    }
}

TEST_F(PreferencesTest, SharingTheOptionsWritesOnlyTheSettingsStore)
{
    kit::TestClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kit::Defaults defaults(dir.filePath(qs("settings.json")));
    MultiDisplayDiagnostics diagnostics(defaults);
    // The settings get a file of their own but are connected to the saver's suite, so a write that
    // strayed into the suite would show in the comparison below.
    UserSettings settings(defaults,
        UserSettings::Environment { .connectedDisplays = [] { return QList<DisplayDescriptor>(); },
            .diagnostics = &diagnostics,
            .screenSaverSuite = &saver().suite() });
    std::unique_ptr<ScreenSaverPreferences> preferences = makePreferences();
    // Both setters write to the module store, so they have to run before the snapshots are taken.
    preferences->setTimeFormat(TimeFormatPreference::twelveHour);
    preferences->setShowsSeconds(false);
    const QVariantMap moduleBefore = saver().moduleDefaults().dictionaryRepresentation();
    const QVariantMap suiteBefore = saver().suite().dictionaryRepresentation();

    preferences->applyToSharedSettings(settings);
    EXPECT_EQ(defaults.string(key(UserSettingsKeys::timeFormatKey)), qs("twelveHour"));
    EXPECT_EQ(defaults.optionalBool(key(UserSettingsKeys::showsSecondsKey)), false);
    EXPECT_FALSE(settings.showsSeconds());
    // Sharing also changes the time format in force for the whole process, not just the stored
    // setting.
    EXPECT_EQ(activeTimeFormatPreference(), TimeFormatPreference::twelveHour);
    EXPECT_FALSE(uses24HourClock());
    EXPECT_EQ(saver().moduleDefaults().dictionaryRepresentation(), moduleBefore);
    EXPECT_EQ(saver().suite().dictionaryRepresentation(), suiteBefore);

    // Puts the process-wide time format back, so tests that run later do not inherit the
    // twelve-hour clock.
    setActiveTimeFormatPreference(TimeFormatPreference::system);
    rebuildTimeFormatters();
}

TEST(ScreenSaverBackgroundModes, ThreeModesByRawValueWithTheirTitles)
{
    QStringList raw;
    QStringList titles;
    for (const ScreenSaverBackgroundMode mode : allCases<ScreenSaverBackgroundMode>()) {
        raw.append(rawValue(mode));
        titles.append(title(mode));
        // Each raw value must lead back to its own mode; otherwise a stored choice would load as
        // something else.
        EXPECT_EQ(fromRawValue<ScreenSaverBackgroundMode>(rawValue(mode)), mode);
    }
    EXPECT_EQ(raw, (QStringList { qs("solid"), qs("animatedGradient"), qs("fluidGradient") }));
    EXPECT_EQ(titles, (QStringList { qs("Solid"), qs("Animated Gradient"), qs("Fluid Gradient") }));
    // The mode exists for the application only. This is why a stored "meshGradient" loads as the
    // default and is overwritten on a reload.
    EXPECT_EQ(fromRawValue<ScreenSaverBackgroundMode>(qs("meshGradient")), std::nullopt);
}

TEST(ScreenSaverPreferencesStores, TheModuleStoreIsTheCurrentHostDomainOfTheFirstNameThatOpens)
{
    // Addresses are compared, not contents: the result has to be the very instance that
    // kit::Defaults keeps for this name and host, so that both users share one store.
    EXPECT_EQ(&ScreenSaverPreferences::moduleDefaults(std::nullopt),
        kit::Defaults::currentHost(qs("quenbar.Tovira.ScreenSaver")));
    EXPECT_EQ(&ScreenSaverPreferences::moduleDefaults(qs("org.example.Saver")),
        kit::Defaults::currentHost(qs("org.example.Saver")));
    // A name that cannot be opened as a domain is passed over, and the built-in name is used as if
    // none had been given.
    EXPECT_EQ(&ScreenSaverPreferences::moduleDefaults(qs("../not-a-name")),
        kit::Defaults::currentHost(qs("quenbar.Tovira.ScreenSaver")));
    EXPECT_EQ(ScreenSaverPreferences::preferenceDomains(),
        (QStringList { qs("group.quenbar.Tovira.ScreenSaver"), qs("quenbar.Tovira.ScreenSaver"), qs("Tovira"),
            qs("ToviraScreenSaver") }));
}

} // namespace

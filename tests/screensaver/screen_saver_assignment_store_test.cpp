/*
 * Follows a face assignment from the code that writes it to the stores a screen saver reads. The
 * fixture tests write through ScreenSaverAssignmentStore, directly or by way of the sink behind
 * the settings store. Most then read back through a ScreenSaverProcessStores opened afterwards, so
 * only values that reached the shared files count. One test passes in recording domains instead,
 * because there the order of the calls matters and not just the final values. Writing must be
 * finished before the reading stores are opened.
 */
#include "screen_saver_test_stores.h"

#include "kit/test_clock.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_assignment_store_sink.h"
#include "screensaver/screen_saver_keys.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/screen_saver_suite.h"
#include "settings/user_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString key(QLatin1StringView name)
{
    return QString(name);
}

using AssignmentStoreTest = ScreenSaverStoresTest;

std::optional<QString> stringIn(kit::Defaults &defaults, QLatin1StringView name)
{
    return defaults.string(key(name));
}

// A mode that is present decides alone: a known one is returned as it is, and an unknown one gives
// no value even when a preset could have supplied one. Only without a mode does the preset choose.
// So "sparkle" with gradientNight gives nothing, while no mode with gradientSunset gives
// "animatedGradient".
TEST(ScreenSaverAssignmentStoreModes, ResolveBackgroundMode)
{
    using P = BackgroundPreset;
    struct Case
    {
        const char *name;
        std::optional<QString> mode;
        std::optional<BackgroundPreset> preset;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { "a known mode wins over the preset", qs("solid"), P::gradientNight, qs("solid") },
        { "fluid", qs("fluidGradient"), P::paper, qs("fluidGradient") },
        { "animated", qs("animatedGradient"), std::nullopt, qs("animatedGradient") },
        { "the application's own mesh mode", qs("meshGradient"), P::paper, qs("meshGradient") },
        { "an unknown mode is dropped", qs("sparkle"), P::gradientNight, std::nullopt },
        { "modes are case-sensitive", qs("Solid"), P::paper, std::nullopt },
        { "empty: dynamic animates", qs(""), P::dynamic, qs("animatedGradient") },
        { "none: a gradient animates", std::nullopt, P::gradientSunset, qs("animatedGradient") },
        { "none: a solid stays", std::nullopt, P::paper, qs("solid") },
        { "none: transparent has no colours", std::nullopt, P::transparent, qs("solid") },
        { "none and no preset", std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenSaverAssignmentStore::resolveBackgroundMode(c.mode, c.preset), c.expected) << c.name;
}

TEST_F(AssignmentStoreTest, AnAssignmentReachesTheSuiteAndEveryMirrorAsAnotherProcessReadsThem)
{
    using P = BackgroundPreset;
    struct Case
    {
        const char *name;
        std::optional<BackgroundPreset> preset;
        std::optional<QString> mode;
        std::optional<QString> storedPalette;
        std::optional<QString> storedMode;
    };
    // Both custom presets are stored as "dynamic", since the application's own colours do not
    // travel with the assignment. The mode is still resolved from the preset that was passed:
    // customGradient without a mode gives "dynamic" and "animatedGradient". A missing expected
    // value means that the key must be absent.
    const Case cases[] = {
        { "custom gradient", P::customGradient, std::nullopt, qs("dynamic"), qs("animatedGradient") },
        { "custom solid", P::customSolid, qs("solid"), qs("dynamic"), qs("solid") },
        { "solid preset", P::paper, std::nullopt, qs("paper"), qs("solid") },
        { "gradient preset", P::gradientForest, std::nullopt, qs("gradientForest"), qs("animatedGradient") },
        { "mesh mode", P::gradientNight, qs("meshGradient"), qs("gradientNight"), qs("meshGradient") },
        { "unknown mode", P::gradientNight, qs("sparkle"), qs("gradientNight"), std::nullopt },
        { "no preset, no mode", std::nullopt, std::nullopt, std::nullopt, std::nullopt },
    };
    // The time stamp is compared for equality with clock.now() below, so the test clock has to be
    // in place before assignFace runs.
    kit::TestClock clock;
    for (const Case &c : cases) {
        // The framework has already run this once before the body; running it again for each row
        // keeps one row's writes from satisfying the next, above all the last row, which expects
        // absent keys.
        SetUp();
        const QString face = qs("word-clock");
        ScreenSaverAssignmentStore(ScreenSaverSuite::suiteDefaults()).assignFace(face, c.preset, c.mode);

        // Read back by the screen saver's own stores, opened after the call returned.
        ScreenSaverProcessStores saver;
        kit::Defaults &suite = saver.suite();
        for (const QLatin1StringView faceKey :
            { ScreenSaverKeys::assignedFaceId, ScreenSaverKeys::pendingAssignedFaceId, ScreenSaverKeys::selectedFaceId })
            EXPECT_EQ(stringIn(suite, faceKey), face) << c.name << " " << faceKey.data();
        EXPECT_EQ(stringIn(suite, ScreenSaverKeys::palettePreset), c.storedPalette) << c.name;
        EXPECT_EQ(stringIn(suite, ScreenSaverKeys::backgroundMode), c.storedMode) << c.name;
        EXPECT_EQ(suite.date(key(ScreenSaverKeys::lastAssignedAt)), clock.now()) << c.name;
        for (const DomainAndHost &pair : mirrorPairs()) {
            kit::Defaults &mirror = saver.domain(pair.domain, pair.host);
            const std::string where = std::string(c.name) + " " + describe(pair).toStdString();
            for (const QLatin1StringView faceKey : { ScreenSaverKeys::assignedFaceId,
                     ScreenSaverKeys::pendingAssignedFaceId, ScreenSaverKeys::selectedFaceId })
                EXPECT_EQ(stringIn(mirror, faceKey), face) << where;
            EXPECT_EQ(stringIn(mirror, ScreenSaverKeys::palettePreset), c.storedPalette) << where;
            EXPECT_EQ(stringIn(mirror, ScreenSaverKeys::backgroundMode), c.storedMode) << where;
            // The time of the assignment belongs to the suite alone; a mirror carries the face,
            // the palette and the mode.
            EXPECT_FALSE(mirror.hasObject(key(ScreenSaverKeys::lastAssignedAt))) << where;
        }
    }
}

TEST_F(AssignmentStoreTest, EachMirrorPairIsSynchronisedOnceAfterItsValues)
{
    // Wraps the system domains and notes each set and sync as a line of text. The whole list is
    // compared, so a missing write, an extra one or a second sync of a pair fails the test.
    RecordingDomains domains(ScreenSaverPreferenceDomains::system());
    ScreenSaverAssignmentStore(ScreenSaverSuite::suiteDefaults(), domains)
        .assignFace(qs("word-clock"), BackgroundPreset::paper, std::nullopt);

    QStringList expected;
    for (const DomainAndHost &pair : mirrorPairs()) {
        const QString host = pair.host == Host::current ? qs("current") : qs("any");
        // The order of these names is part of what is checked. The preset paper without a mode
        // resolves to "solid", so all five keys have a value and each pair gives five sets
        // followed by one sync.
        for (const QLatin1StringView name : { ScreenSaverKeys::selectedFaceId, ScreenSaverKeys::assignedFaceId,
                 ScreenSaverKeys::pendingAssignedFaceId, ScreenSaverKeys::palettePreset, ScreenSaverKeys::backgroundMode })
            expected.append(QStringLiteral("set %1 %2 %3").arg(key(name), pair.domain, host));
        expected.append(QStringLiteral("sync %1 %2").arg(pair.domain, host));
    }
    EXPECT_EQ(domains.calls, expected);
}

TEST_F(AssignmentStoreTest, ClearingThePendingMarkKeepsTheOtherKeysEverywhere)
{
    const ScreenSaverAssignmentStore store(ScreenSaverSuite::suiteDefaults());
    // gradientBlue also yields a mode, "animatedGradient", so each key checked below holds a value
    // before the pending mark is cleared.
    store.assignFace(qs("pixel-matrix"), BackgroundPreset::gradientBlue, std::nullopt);
    store.clearPendingAssignment();

    ScreenSaverProcessStores saver;
    QList<DomainAndHost> places = mirrorPairs();
    // The suite is not one of the mirror pairs, so it is added by hand to be held to the same
    // checks.
    places.prepend({ QString(ScreenSaverSuite::suiteName), Host::any });
    for (const DomainAndHost &place : places) {
        kit::Defaults &defaults = saver.domain(place.domain, place.host);
        const std::string where = describe(place).toStdString();
        EXPECT_FALSE(defaults.hasObject(key(ScreenSaverKeys::pendingAssignedFaceId))) << where;
        EXPECT_EQ(stringIn(defaults, ScreenSaverKeys::assignedFaceId), qs("pixel-matrix")) << where;
        EXPECT_EQ(stringIn(defaults, ScreenSaverKeys::selectedFaceId), qs("pixel-matrix")) << where;
        EXPECT_EQ(stringIn(defaults, ScreenSaverKeys::palettePreset), qs("gradientBlue")) << where;
        EXPECT_EQ(stringIn(defaults, ScreenSaverKeys::backgroundMode), qs("animatedGradient")) << where;
    }
}

// The settings store hands its assignment to the installed sink, which writes the whole hand-over.
TEST_F(AssignmentStoreTest, TheInstalledSinkWritesTheWholeHandOverFromTheSettingsStore)
{
    kit::TestClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kit::Defaults defaults(dir.filePath(qs("settings.json")));
    MultiDisplayDiagnostics diagnostics(defaults);
    UserSettings settings(defaults,
        UserSettings::Environment { .connectedDisplays = [] { return QList<DisplayDescriptor>(); },
            .diagnostics = &diagnostics,
            .screenSaverSuite = &ScreenSaverSuite::suiteDefaults() });
    ScreenSaverAssignmentStoreSink sink;
    // The sink is installed through a pointer to a local object. It must be taken out again before
    // this test returns, or later assignments would reach a destroyed sink.
    ScreenSaverAssignmentSink::setCurrent(&sink);
    settings.setBackgroundPreset(BackgroundPreset::customGradient);
    settings.assignScreenSaverFace(qs("minimal-analog"));
    // An unknown face must leave the earlier hand-over untouched: the pending face read below is
    // still "minimal-analog".
    settings.assignScreenSaverFace(qs("no-such-face"));
    ScreenSaverAssignmentSink::setCurrent(nullptr);

    ScreenSaverProcessStores saver;
    for (kit::Defaults *place : { &saver.suite(), &saver.moduleDefaults() }) {
        EXPECT_EQ(stringIn(*place, ScreenSaverKeys::pendingAssignedFaceId), qs("minimal-analog"));
        EXPECT_EQ(stringIn(*place, ScreenSaverKeys::palettePreset), qs("dynamic"));
        EXPECT_EQ(stringIn(*place, ScreenSaverKeys::backgroundMode), qs("animatedGradient"));
    }
}

} // namespace

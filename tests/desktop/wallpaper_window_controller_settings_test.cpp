// The desktop windows following the settings: the classification of per-display changes, its dispatch,
// the observation loops and the editor's occlusion bypass.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "kit/graphics/gradient_layer.h"
#include "services/desktop_editor_state_source.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

namespace {

using Controller = WallpaperWindowController;
using Plan = Controller::DisplayChangePlan;
using Kind = Controller::DisplayChangeKind;
using Records = UserSettings::DisplaySettingsById;

// The fixed time keeps the records independent of when a test runs, so two tables differ only
// where a case changes them.
DisplaySettings record(const QString &displayId)
{
    return DisplaySettings::newRecord(displayId, DisplayKind::external, QDateTime::fromSecsSinceEpoch(0));
}

// The classification works on plain tables, without windows or settings. One changed display gets
// a plan of its own, backgrounds alone can be handled for several displays together, and a mix of
// groups or more than one changed face falls back to reconciling everything. A change of the
// enabled switch gives the enablement plan. Whether a background is touched is reported
// separately, because plans such as reconcileAll do not show it.
TEST(DisplayChangeClassificationTest, SortsEachChangeIntoTheSmallestPlan)
{
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C"); // a record without a window
    const Records base { { a, record(a) }, { b, record(b) }, { c, record(c) } };
    // Each case edits a copy of the base, so the previous and the current table differ in exactly
    // the fields the case names.
    const auto changed = [&](std::function<void(Records &)> change) {
        Records records = base;
        change(records);
        return records;
    };
    const auto face = [](DisplaySettings &r) { r.faceId = QStringLiteral("other"); };
    const auto background = [](DisplaySettings &r) { r.backgroundPresetRawValue = QStringLiteral("black"); };
    // A default plan means there is nothing to do.
    const Plan none;
    const auto one = [](const QString &id, Kind kind) {
        return Plan { .kind = Plan::Kind::display, .displayId = id, .change = kind };
    };
    const Plan enablement { .kind = Plan::Kind::enablementChanged };
    const Plan all { .kind = Plan::Kind::reconcileAll };

    struct Case
    {
        const char *name;
        Records current;
        Plan plan;
        bool touchesBackground;
        bool hasCurrentFace = true;
        // C is left out by default, so its record is one without a window. Its switch still
        // counts, since turning it on may call for a window, while an ordinary field matters only
        // where there is a window to update.
        QSet<QString> windows { QStringLiteral("A"), QStringLiteral("B") };
    };
    const QList<Case> cases {
        { "nothing changed", base, none, false },
        { "face field", changed([&](Records &r) { face(r[a]); }), one(a, Kind::faceOnly), false },
        { "placement field", changed([&](Records &r) { r[b].clockOffsetY = 0.1; }), one(b, Kind::faceOnly),
            false },
        { "background field", changed([&](Records &r) { background(r[a]); }), one(a, Kind::backgroundOnly),
            true },
        { "content colour field", changed([&](Records &r) { r[a].customContentColorHex = "#FF0000"; }),
            one(a, Kind::backgroundOnly), true },
        { "both groups", changed([&](Records &r) {
             face(r[a]);
             background(r[a]);
         }),
            one(a, Kind::faceAndBackground), true },
        { "a display with a window switched off", changed([&](Records &r) { r[a].enabled = false; }),
            enablement, true },
        { "a display without a window switched off", changed([&](Records &r) { r[c].enabled = false; }),
            enablement, true },
        { "enabled absent and true are equal", changed([&](Records &r) { r[a].enabled = true; }), none,
            false },
        { "a record removed counts as enabled", changed([&](Records &r) { r.remove(c); }), none, false },
        { "a record removed under a window", changed([&](Records &r) { r.remove(a); }),
            one(a, Kind::faceAndBackground), true },
        { "a record added under a window", base, one(b, Kind::faceAndBackground), true, true,
            { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("new") } },
        { "fields that are not compared", changed([&](Records &r) {
             // These fields describe the display, not what is drawn on it. If they were compared,
             // merely seeing a screen again would redraw it.
             r[a].lastSeenAt = QDateTime::fromSecsSinceEpoch(99);
             r[a].displayKind = DisplayKind::builtIn;
         }),
            none, false },
        { "a scale set where none was stored", changed([&](Records &r) { r[a].clockScale = 1.0; }),
            one(a, Kind::faceOnly), false },
        { "backgrounds of two displays", changed([&](Records &r) {
             background(r[a]);
             // Different background fields on the two displays still make one group, so the
             // displays are painted together and no window is rebuilt.
             r[b].customGradientAngle = 90;
         }),
            Plan { .kind = Plan::Kind::backgroundOnlyDisplays, .displayIds = { a, b } }, true },
        { "a face and a background", changed([&](Records &r) {
             face(r[a]);
             background(r[b]);
         }),
            all, true },
        { "faces of two displays", changed([&](Records &r) {
             face(r[a]);
             face(r[b]);
         }),
            all, false },
        { "no window", changed([&](Records &r) { face(r[a]); }), none, false, true, {} },
        { "no current face", changed([&](Records &r) { r[a].enabled = false; }), none, false, false },
    };
    for (const Case &test : cases) {
        // "a record added" compares the base against a table without B's record.
        Records previous = base;
        // This is the one case whose previous table is not the base. Its window "new" has no
        // record in either table and so counts as unchanged, which leaves B as the only
        // difference.
        if (QLatin1String(test.name) == QLatin1String("a record added under a window"))
            previous.remove(b);
        const Controller::DisplayChangeClassification result
            = Controller::classifyDisplayChanges(test.hasCurrentFace, test.windows, previous, test.current);
        EXPECT_EQ(result.plan, test.plan) << test.name;
        EXPECT_EQ(result.touchesBackground, test.touchesBackground) << test.name;
    }

    // A scale set where none was stored is a face change; the same value again is none.
    Records unscaled = base;
    // The stored values are compared, not their effect: going from no scale to 1.0 is a change,
    // although 1.0 is an ordinary full size.
    Records scaled = changed([&](Records &r) { r[a].clockScale = 1.0; });
    EXPECT_EQ(Controller::classifyDisplayChanges(true, { a }, scaled, scaled).plan, none);
    EXPECT_EQ(Controller::classifyDisplayChanges(true, { a }, unscaled, scaled).plan, one(a, Kind::faceOnly));
}

class SettingsControllerTest : public ControllerTest
{
protected:
    // The whole table is read, edited and written back in one call, as the settings are observed
    // as one table. The index operator adds a record for a display that has none yet.
    void change(const QString &displayId, std::function<void(DisplaySettings &)> edit)
    {
        Records records = settings.displaySettingsById();
        edit(records[displayId]);
        settings.setDisplaySettingsById(records);
    }
    // Returned as a shared pointer so that a test can hold the old face while it is replaced; a
    // later comparison then cannot be fooled by a reused address. The lookup throws if the display
    // has no state.
    std::shared_ptr<ClockFace> faceOf(int index) { return controller().displayStates().at(idOf(index)).face; }
    std::shared_ptr<kit::LayerWindow> windowOf(int index)
    {
        return controller().displayStates().at(idOf(index)).window;
    }
};

// A change of one record runs through the settings loop to the face of that display alone. The
// write only schedules the loop, so the old face is still there until the clock is drained.
TEST_F(SettingsControllerTest, AFaceChangeOnOneDisplayReplacesOnlyThatFace)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    const auto faceA = faceOf(0);
    const auto faceB = faceOf(1);
    change(idOf(1), [](DisplaySettings &r) {
        // The record's own face counts only once the display stops following the global one, so
        // both fields are set together.
        r.useGlobalFace = false;
        r.faceId = QStringLiteral("flip-type");
    });
    EXPECT_EQ(faceOf(1), faceB) << "the handler runs on a later turn";
    clock.drain();
    EXPECT_EQ(faceOf(0), faceA);
    EXPECT_EQ(faceOf(1)->id(), QStringLiteral("flip-type"));
    EXPECT_EQ(windowsMade, 2) << "no window rebuilt";
    // The loop stores the records it has handled. The next change is compared with them, and an
    // outdated copy would report this one again.
    EXPECT_EQ(controller().lastDisplaySettingsSnapshot(), settings.displaySettingsById());
    EXPECT_EQ(controller().visualSnapshotByDisplayId().size(), 2u);
    EXPECT_TRUE(renderStacksEmpty());
}

// Both records are written in a single call, so the classification sees two changed faces and
// picks the full reconciliation: two windows from the start and two from the rebuild make 4.
TEST_F(SettingsControllerTest, FacesOfTwoDisplaysAtOnceRebuildEveryWindow)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    Records records = settings.displaySettingsById();
    for (int index : { 0, 1 }) {
        records[idOf(index)].useGlobalFace = false;
        records[idOf(index)].faceId = QStringLiteral("flip-type");
    }
    settings.setDisplaySettingsById(records);
    clock.drain();
    EXPECT_EQ(windowsMade, 4);
    EXPECT_EQ(faceOf(0)->id(), QStringLiteral("flip-type"));
    EXPECT_EQ(faceOf(1)->id(), QStringLiteral("flip-type"));
}

// Two changed backgrounds take the shared background plan: the cache keys show that both displays
// were painted, the window count that nothing was rebuilt.
TEST_F(SettingsControllerTest, BackgroundsOfTwoDisplaysArePaintedTogetherWithoutNewFaces)
{
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    clock.drain();
    const auto faceA = faceOf(0);
    Records records = settings.displaySettingsById();
    for (int index : { 0, 1 }) {
        records[idOf(index)].useGlobalBackground = false;
        records[idOf(index)].backgroundPresetRawValue = QStringLiteral("midnight");
    }
    settings.setDisplaySettingsById(records);
    clock.drain();
    for (int index : { 0, 1 }) {
        EXPECT_TRUE(controller()
                        .lastBackgroundCacheKeyByDisplayId()
                        .at(idOf(index))
                        .startsWith(QLatin1String("preset-midnight")));
    }
    // Longer than the 0.12 s wait for face replacements, so one that had been requested would have
    // run before the faces are compared.
    clock.advance(0.2);
    EXPECT_EQ(windowsMade, 2);
    // Midnight draws the same text colour as black: no face follows.
    EXPECT_EQ(faceOf(0), faceA);

    // Fields that are not compared change nothing.
    change(idOf(0), [&](DisplaySettings &r) { r.lastSeenAt = clock.now().addDays(1); });
    clock.advance(0.2);
    EXPECT_EQ(faceOf(0), faceA);
}

// Switching off keeps the state, the window and the face, and only hides the window and
// deactivates the face. That is why switching on can bring the same objects back without making a
// window.
TEST_F(SettingsControllerTest, SwitchingADisplayOffHidesItsWindowAndOnShowsItAgain)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    const auto window = windowOf(1);
    const auto face = faceOf(1);
    // The length of the log is remembered so that only activations after the switch are counted,
    // not those from the start.
    const qsizetype activations = testLog->activations.size();
    setEnabled(idOf(1), false);
    clock.drain();
    ASSERT_EQ(controller().displayStates().count(idOf(1)), 1u) << "its state is kept";
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(testLog->activations.mid(activations).count(false), 1) << "its face is inactive";

    setEnabled(idOf(1), true);
    clock.drain();
    EXPECT_EQ(windowOf(1), window);
    EXPECT_EQ(faceOf(1), face);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(testLog->activations.last(), true);
    EXPECT_EQ(windowsMade, 2);
}

// The observation loop runs on a later turn, so two writes before the drain lead to one run, which
// asks for one replacement per display. The replacement then waits for its own 0.12 s; the 0.13 s
// steps take the clock just past it. Each write picks a language other than the current one, so
// each is a real change.
TEST_F(SettingsControllerTest, ABurstOfChangesRunsTheLoopOnceAndStopEndsTheLoops)
{
    start(QStringLiteral("test-face"));
    clock.drain();
    const int instances = testLog->instances;
    settings.setClockLanguage(ClockLanguage::fr);
    settings.setClockLanguage(ClockLanguage::de);
    EXPECT_TRUE(controller().pendingDebouncedRebuildDisplayIds().isEmpty()) << "not inside the setter";
    clock.drain();
    EXPECT_EQ(controller().pendingDebouncedRebuildDisplayIds(), QSet<QString>({ idOf(0), idOf(1) }));
    clock.advance(0.13);
    // Each display's replacement, and the temporary face its new contrast template is rendered from.
    const int perReplacement = 2 * 2;
    EXPECT_EQ(testLog->instances, instances + perReplacement) << "one replacement per display";

    // The loop re-armed itself.
    settings.setClockLanguage(ClockLanguage::en);
    // No drain is needed in between: advancing the clock first runs the loop, which requests the
    // replacements, and then reaches the end of their wait.
    clock.advance(0.13);
    EXPECT_EQ(testLog->instances, instances + 2 * perReplacement);

    // A restart installs new loops; the old ones end when they fire.
    controller().stop();
    start(QStringLiteral("test-face"));
    clock.drain();
    // The start creates instances of its own, so the count is taken anew before the next change.
    const int restarted = testLog->instances;
    settings.setClockLanguage(ClockLanguage::fr);
    clock.advance(0.13);
    EXPECT_EQ(testLog->instances, restarted + perReplacement) << "one run per loop, not one per start";

    // After a stop the change must neither request a replacement nor create a face, even a full
    // second later.
    controller().stop();
    settings.setClockLanguage(ClockLanguage::de);
    clock.advance(1);
    EXPECT_TRUE(controller().pendingDebouncedRebuildDisplayIds().isEmpty());
    EXPECT_EQ(testLog->instances, restarted + perReplacement);
}

// One write of a placement is watched by two loops. The background loop is seen by the overwritten
// paint coming back, the placement loop by the frame having moved.
TEST_F(SettingsControllerTest, AFaceColourRevisionRunsBothLoopsThatWatchIt)
{
    settings.setBackgroundPreset(BackgroundPreset::black);
    start(QStringLiteral("test-face"));
    clock.drain();
    const QString a = idOf(0);
    // The state is held by reference across the drain, which works because neither loop rebuilds
    // the windows.
    const auto &state = controller().displayStates().at(a);
    const QRectF frame = *state.hostView->faceContentFrame();
    // The colours are copied before the layer is painted red, to have something to compare the
    // repaint with.
    const QList<QColor> painted = state.hostView->gradientLayer()->colors();
    // A stale paint only the background loop repaints: its key did not change, so the visual refresh
    // leaves it alone.
    state.hostView->applySolidColor(Qt::red, false);

    settings.setFacePlacement({ .clockOffsetX = 0.1 }, QStringLiteral("test-face"), a);
    EXPECT_EQ(state.hostView->gradientLayer()->colors().first(), QColor(Qt::red)) << "not inside the setter";
    clock.drain();
    EXPECT_EQ(state.hostView->gradientLayer()->colors(), painted) << "the background loop ran";
    EXPECT_NE(*state.hostView->faceContentFrame(), frame) << "the placement loop ran";
}

// The setting has to be on first, so that switching it off is a change the loop can see. Nothing
// else in this test would end the pause, so the running timer shows that the loop resumed it.
TEST_F(SettingsControllerTest, TurningEnergyOptimisationOffResumes)
{
    settings.setEnergyOptimizationEnabled(true);
    start(QStringLiteral("test-face"));
    clock.drain();
    controller().pauseForEnergy();
    // Without this check the last expectation would also hold if the pause had never taken effect.
    ASSERT_TRUE(controller().isTimerPaused());
    settings.setEnergyOptimizationEnabled(false);
    clock.drain();
    EXPECT_FALSE(controller().isTimerPaused());
}

// While the editor is open, its display is exempt from the occlusion pause, as the editor's own
// window may cover the desktop it is editing. The bypass follows the editor's state through an
// observation loop, so each change takes effect only after a drain.
TEST_F(SettingsControllerTest, TheOpenEditorKeepsItsDisplayDrawnAndSuppressesTheOcclusionPause)
{
    DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    start(QStringLiteral("test-face"));
    clock.drain();
    EXPECT_EQ(controller().editorOcclusionBypassDisplayId(), std::nullopt) << "closed: no bypass";

    const int updates = testLog->updates;
    // The display is set before the editor is marked active and both before the drain, so the loop
    // sees them as one state.
    editor.setActiveDisplayId(idOf(0));
    editor.setActive(true);
    clock.drain();
    EXPECT_EQ(controller().editorOcclusionBypassDisplayId(), idOf(0));
    EXPECT_TRUE(controller().energyManager().isOcclusionPauseSuppressed);
    EXPECT_GT(testLog->updates, updates) << "the faces are brought up to date";

    // The editor moves to another display: the bypass follows.
    editor.setActiveDisplayId(idOf(1));
    clock.drain();
    EXPECT_EQ(controller().editorOcclusionBypassDisplayId(), idOf(1));

    // The editor state is a shared instance that outlives this test, so leaving it closed also
    // keeps the bypass out of later tests.
    editor.setActive(false);
    editor.setActiveDisplayId(QStringLiteral("main"));
    clock.drain();
    EXPECT_EQ(controller().editorOcclusionBypassDisplayId(), std::nullopt);
    EXPECT_FALSE(controller().energyManager().isOcclusionPauseSuppressed);
}

} // namespace

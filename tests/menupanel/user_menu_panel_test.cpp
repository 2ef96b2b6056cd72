// The tray panel's root: its target, the quick-settings bindings over one, two and no target displays, the
// preset memory, the actions that close the panel and their target, the appear and disappear notices, the
// metrics warm-up, and the render passes.
#include "user_menu_panel_fixture.h"

#include "kit/observable.h"
#include "menupanel/menu_quit_row.h"
#include "menupanel/user_menu_overview_section_view.h"
#include "menupanel/user_menu_panel_host_view.h"
#include "menupanel/user_menu_quick_settings_section_view.h"
#include "pickers/menu_panel_parts.h"
#include "pickers/menu_row_controls.h"
#include "settings/clock_text.h"
#include "settings/user_settings_keys.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace panel_test {
namespace {

// Runs the panel's root against a settings store, a list of screens and a pointer that the tests
// set directly. The panel picks a target display, and the getters and setters of the quick
// settings read or write either that display's record or the global values; the tests then check
// the store. Settings changes, appearing and a new target are handled on the test clock, so checks
// of those effects follow clock.drain(). Actions leave the panel through callbacks recorded in
// calls, notices, dismissals and terminations, which add up until a test clears them.
TEST_F(UserMenuPanelTest, TheTargetIsThePanelDisplayElseThePointersElseGlobal)
{
    UserMenuPanel &panel = makePanel();
    struct Case
    {
        const char *name;
        std::optional<QString> panelDisplay;
        std::optional<QPointF> pointer;
        std::optional<QString> expected;
    };
    const QList<Case> cases {
        { "the panel's display", idOf(1), QPointF(10, 10), idOf(1) },
        { "a disconnected panel display stays the target", QStringLiteral("gone"), QPointF(10, 10),
            QStringLiteral("gone") },
        { "no panel display: the pointer's screen", std::nullopt, QPointF(2000, 100), idOf(1) },
        { "the pointer on the primary", std::nullopt, QPointF(5, 1075), idOf(0) },
        { "the pointer off every screen", std::nullopt, QPointF(-50, 5000), std::nullopt },
        { "no pointer", std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        panel.setPanelDisplayId(c.panelDisplay);
        pointer = c.pointer;
        EXPECT_EQ(panel.targetDisplayId(), c.expected) << c.name;
    }

    // A screen without a display number has no descriptor: no target.
    screens.append(screen(0, "VIRTUAL-1", QRectF(0, 1080, 800, 600)));
    panel.setPanelDisplayId(std::nullopt);
    // The appended screen covers y 1080 to 1680, so the pointer at 1200 is on a screen, yet the
    // result is the same as off every screen.
    pointer = QPointF(100, 1200);
    EXPECT_EQ(panel.targetDisplayId(), std::nullopt);
}

TEST_F(UserMenuPanelTest, TheOverviewNamesTheTargetsDisplayAndFace)
{
    // Only the second display gets a face of its own; the other lookups below end at the global
    // face.
    settings.setFaceForDisplay(QStringLiteral("word-clock"), idOf(1));
    UserMenuPanel &panel = makePanel();
    pointer = QPointF(2000, 10);
    // The panel is not shown here, so the pass that fills the overview is run by hand.
    panel.renderPass();
    EXPECT_EQ(panel.overview()->displayNameText()->text(), QStringLiteral("HDMI-1"));
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("Word Clock"));
    EXPECT_EQ(panel.overview()->versionText()->text().contains(QStringLiteral("2.1.0")), true);

    pointer = std::nullopt;
    panel.renderPass();
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("Flip Type")) << "global: the global face";

    panel.setPanelDisplayId(QStringLiteral("gone"));
    panel.renderPass();
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("Flip Type"));

    // An id that no face carries: the overview writes None instead of the raw id.
    settings.setSelectedFaceId(QStringLiteral("retired-face"));
    panel.setPanelDisplayId(std::nullopt);
    panel.renderPass();
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("None"));
}

TEST_F(UserMenuPanelTest, ShowClockOverOneTwoAndNoTargetDisplays)
{
    UserMenuPanel &panel = makePanel();
    // Taken while both screens are connected: the second is disconnected below.
    const QString ids[] = { idOf(0), idOf(1) };
    // A display without a record, or with a record that does not say, counts as on.
    const auto enabled = [this, &ids](int index) {
        return settings.displaySettingsById().value(ids[index]).enabled.value_or(true);
    };

    // A display target turns only its own clock off; the other connected display keeps showing.
    panel.setPanelDisplayId(ids[1]);
    EXPECT_TRUE(panel.showClock());
    panel.setShowClock(false);
    EXPECT_FALSE(enabled(1));
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(panel.showClock());

    // Global: on while any display shows it; off turns every display off, on turns every one on.
    panel.setPanelDisplayId(std::nullopt);
    // Both have to be empty for the global target: a pointer left on a screen would make that
    // display the target.
    pointer = std::nullopt;
    EXPECT_TRUE(panel.showClock());
    panel.setShowClock(false);
    EXPECT_FALSE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(panel.showClock());
    panel.setShowClock(true);
    EXPECT_TRUE(enabled(0));
    EXPECT_TRUE(enabled(1));

    // One display connected: the global switch is that display's.
    screens.removeLast();
    // Still the global target, but with the second screen gone the write reaches the first
    // display's record alone.
    panel.setShowClock(false);
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(1)) << "a display that is not connected keeps its record";

    // A disconnected target: its record is left alone, the connected ones keep theirs.
    panel.setPanelDisplayId(ids[1]);
    // The target's record stays on although off was asked for. The first display's off comes from
    // the step before, not from this call.
    panel.setShowClock(false);
    EXPECT_TRUE(enabled(1));
    EXPECT_FALSE(enabled(0));
}

TEST_F(UserMenuPanelTest, SecondsSetTheGlobalValueAndClearEveryOverride)
{
    UserMenuPanel &panel = makePanel();
    // The inner call hands back a set of records, which the outer call stores. Together with the
    // face's value below, this puts two overrides of false against a global true.
    settings.setDisplaySettingsById(
        settings.setShowsSecondsForDisplay(settings.displaySettingsById(), idOf(1), QDateTime::currentDateTimeUtc(), false));
    FaceColorConfig face;
    face.showsSeconds = false;
    settings.setFaceColorConfig(face, QStringLiteral("flip-type"));
    settings.setShowsSeconds(true);

    panel.setPanelDisplayId(idOf(1));
    EXPECT_TRUE(panel.showsSeconds()) << "the global value, whatever the display's own";
    panel.setShowsSeconds(false);
    clock.drain();
    EXPECT_FALSE(settings.showsSeconds());
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("tovira_shows_seconds")));
    // The override was false already, so its value would prove nothing: it has to be gone, leaving
    // the display to follow the global value.
    EXPECT_FALSE(settings.displaySettingsById().value(idOf(1)).showsSeconds.has_value());
    EXPECT_FALSE(settings.hasCustomShowsSeconds() && settings.showsSeconds());
}

TEST_F(UserMenuPanelTest, AnUnchangedTimeFormatIsWrittenWithoutNotifying)
{
    UserMenuPanel &panel = makePanel();
    int notified = 0;
    // Reading timeFormat inside the first function is what registers the tracker for it; the
    // second one runs on a change.
    kit::withObservationTracking([this] { return settings.timeFormat(); }, [&notified] { ++notified; });
    // The format is system from the start, so the write still reaches the defaults while the
    // watcher stays quiet.
    panel.setTimeFormatSelection(TimeFormatPreference::system);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(defaults.string(QString(UserSettingsKeys::timeFormatKey)), QStringLiteral("system"));

    panel.setTimeFormatSelection(TimeFormatPreference::twentyFourHour);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(settings.timeFormat(), TimeFormatPreference::twentyFourHour);
    EXPECT_EQ(panel.timeFormatSelection(), TimeFormatPreference::twentyFourHour);
    EXPECT_EQ(defaults.string(QString(UserSettingsKeys::timeFormatKey)), QStringLiteral("twentyFourHour"));
    EXPECT_EQ(activeTimeFormatPreference(), TimeFormatPreference::twentyFourHour);
    // activeTimeFormatPreference() is a free function outside the fixture's settings object, so
    // the 24-hour choice could outlast this test. It is put back to system.
    panel.setTimeFormatSelection(TimeFormatPreference::system);
}

TEST_F(UserMenuPanelTest, TheWallpaperSwitchRoundTripsPerTarget)
{
    UserMenuPanel &panel = makePanel();
    const auto displayPreset = [this](int index) {
        return settings.colorSummaryForTarget(std::nullopt, idOf(index), false).backgroundPreset;
    };
    // The global background first: its change is carried to the display records a turn later.
    settings.setBackgroundPreset(BackgroundPreset::gradientIris);
    // Without the drain the carried iris could land after the forest set below and replace it.
    clock.drain();
    settings.setDisplaySettingsById(settings.setBackgroundPresetForDisplay(
        settings.displaySettingsById(), idOf(1), QDateTime::currentDateTimeUtc(), BackgroundPreset::gradientForest));

    // A display: on shows the wallpaper, off brings its own preset back.
    panel.setPanelDisplayId(idOf(1));
    EXPECT_FALSE(panel.showSystemWallpaper());
    panel.setShowSystemWallpaper(true);
    // Showing the wallpaper means choosing the transparent preset; the preset it replaces goes
    // into the panel's memory under the target.
    EXPECT_EQ(displayPreset(1), BackgroundPreset::transparent);
    EXPECT_TRUE(panel.showSystemWallpaper());
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientIris) << "the global one is untouched";
    panel.setShowSystemWallpaper(false);
    // Forest and not iris: the switch restores from the display's own entry, not from the global
    // preset.
    EXPECT_EQ(displayPreset(1), BackgroundPreset::gradientForest);

    // Global: its own memory entry, the display entries left alone.
    panel.setPanelDisplayId(std::nullopt);
    pointer = std::nullopt;
    panel.setShowSystemWallpaper(true);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::transparent);
    // A missing target is remembered under the __global__ key, next to the entries under display
    // ids.
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(QStringLiteral("__global__")), BackgroundPreset::gradientIris);
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(idOf(1)), BackgroundPreset::gradientForest);
    panel.setShowSystemWallpaper(false);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientIris);
    EXPECT_EQ(displayPreset(1), BackgroundPreset::gradientForest);
}

TEST_F(UserMenuPanelTest, TheWallpaperSwitchOffWithNothingRememberedGivesSunset)
{
    // Transparent before the panel exists, so there has been no other preset it could remember.
    settings.setBackgroundPreset(BackgroundPreset::transparent);
    UserMenuPanel &panel = makePanel();
    pointer = std::nullopt;
    panel.setShowSystemWallpaper(false);
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
}

TEST_F(UserMenuPanelTest, TheWallpaperSwitchClearsOtherFacesAndDisplaysBackgroundOverrides)
{
    UserMenuPanel &panel = makePanel();
    FaceColorConfig face;
    face.backgroundPresetRawValue = QStringLiteral("gradientNight");
    face.contentColorModeRawValue = QStringLiteral("white");
    settings.setFaceColorConfig(face, QStringLiteral("word-clock"));
    // This override sits on the first display and the one above on another face, while the switch
    // is used on the second display: clearing has to reach beyond the target.
    FaceColorConfig displayFace;
    displayFace.backgroundPresetRawValue = QStringLiteral("gradientBlue");
    settings.setDisplayFaceColorConfig(displayFace, QStringLiteral("flip-type"), idOf(0));
    ASSERT_TRUE(settings.hasFaceBackgroundOverrides());

    for (const bool on : { true, false }) {
        panel.setPanelDisplayId(idOf(1));
        panel.setShowSystemWallpaper(on);
        EXPECT_FALSE(settings.hasFaceBackgroundOverrides()) << on;
        // The pass with true has removed the background override, so it is set again to give the
        // pass with false something to clear.
        settings.setFaceColorConfig(face, QStringLiteral("word-clock"));
    }
    EXPECT_TRUE(settings.hasFaceContentColorOverrides()) << "only the background values go";
}

TEST_F(UserMenuPanelTest, ThePresetMemoryFollowsItsFourTriggers)
{
    // The global background first: its change is carried to the display records a turn later.
    settings.setBackgroundPreset(BackgroundPreset::paper);
    // Paper has to be in the display records before the second display gets its own blue, and it
    // is what the first display is remembered by below.
    clock.drain();
    settings.setDisplaySettingsById(settings.setBackgroundPresetForDisplay(
        settings.displaySettingsById(), idOf(1), QDateTime::currentDateTimeUtc(), BackgroundPreset::gradientBlue));
    pointer = QPointF(10, 10);
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(idOf(0)), BackgroundPreset::paper) << "on appearing";

    // The target changes (the panel moved to the other display).
    panel.setPanelDisplayId(idOf(1));
    clock.drain();
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(idOf(1)), BackgroundPreset::gradientBlue);

    // The target's preset changes elsewhere.
    settings.setDisplaySettingsById(settings.setBackgroundPresetForDisplay(
        settings.displaySettingsById(), idOf(1), QDateTime::currentDateTimeUtc(), BackgroundPreset::gradientNight));
    // The change went into the settings and not through the panel, which learns of it by
    // observation on the next turn.
    clock.drain();
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(idOf(1)), BackgroundPreset::gradientNight);

    // Transparent is never remembered.
    panel.setShowSystemWallpaper(true);
    // The switch has just made the preset transparent; the drain gives that change its chance to
    // reach the memory, which keeps night.
    clock.drain();
    EXPECT_EQ(panel.lastNonTransparentPresetByTarget().value(idOf(1)), BackgroundPreset::gradientNight);
}

TEST_F(UserMenuPanelTest, ClosingActionsHideThePanelFirstAndGetTheTargetItHad)
{
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    panel.setPanelDisplayId(idOf(1));
    struct Case
    {
        const char *action;
        std::function<void()> run;
        bool closes;
    };
    const QList<Case> cases {
        { "open", [&] { panel.openAppWindow(); }, true },
        { "edit", [&] { panel.editOnDesktop(); }, true },
        { "find", [&] { panel.findFace(); }, true },
        { "previous", [&] { panel.previousFace(); }, false },
        { "next", [&] { panel.nextFace(); }, false },
    };
    for (const Case &c : cases) {
        panel.show();
        calls.clear();
        c.run();
        ASSERT_EQ(calls.size(), 1) << c.action;
        EXPECT_EQ(calls[0].action, QString::fromLatin1(c.action));
        EXPECT_EQ(calls[0].target, idOf(1)) << c.action;
        // panelVisible is noted while the callback runs, so false here proves that the hide came
        // first, which the next check alone could not tell.
        EXPECT_EQ(calls[0].panelVisible, !c.closes) << c.action;
        EXPECT_EQ(panel.isVisible(), !c.closes) << c.action;
    }

    // Installing an update closes the panel, drops the row at once and asks the updater.
    panel.show();
    updateBackend->onUpdateFound(QStringLiteral("9.9"));
    clock.drain();
    panel.installUpdate();
    EXPECT_FALSE(panel.isVisible());
    // Read without a drain: installUpdate() clears the version itself and does not wait for an
    // answer from the updater.
    EXPECT_EQ(updates.availableUpdateVersion().get(), std::nullopt);
    EXPECT_EQ(updateBackend->checks, 1);

    // Quitting keeps it open and asks once.
    panel.show();
    panel.quit();
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(UserMenuPanelTest, OneNoticePerShowAndHideAndTheWarmupOnlyAfterItsDelay)
{
    UserMenuPanel &panel = makePanel();
    panel.show();
    EXPECT_TRUE(notices.isEmpty()) << "the appear notice is queued";
    clock.drain();
    EXPECT_EQ(notices, QStringList { "appear" });
    EXPECT_TRUE(panel.isWarmupPending());
    EXPECT_FALSE(panel.metrics().isRunning());
    // The steps put the start after 0.64 and no later than 0.66 seconds from the drain; a delay
    // changed to 0.7 would fail the second check, one of 0.6 the first.
    clock.advance(0.64);
    EXPECT_FALSE(panel.metrics().isRunning());
    clock.advance(0.02);
    EXPECT_TRUE(panel.metrics().isRunning());

    panel.hide();
    EXPECT_EQ(notices, (QStringList { "appear", "disappear" })) << "the disappear notice is posted at once";
    EXPECT_FALSE(panel.metrics().isRunning());

    // Closed within the warm-up: the provider never starts.
    panel.show();
    clock.advance(0.3);
    // Hidden with the start still due; the 2 seconds after it run well past the 0.66 by which the
    // start would have come.
    panel.hide();
    clock.advance(2);
    EXPECT_FALSE(panel.metrics().isRunning());
    EXPECT_EQ(notices, (QStringList { "appear", "disappear", "appear", "disappear" }));
}

TEST_F(UserMenuPanelTest, ASettingsChangeGivesOneRenderPassPerTurnAndNoneWhileClosed)
{
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    // Counted after the first appearance has settled, so passes made by showing are left out.
    const int before = panel.renderPassCount();
    settings.setSelectedFaceId(QStringLiteral("word-clock"));
    settings.setBackgroundPreset(BackgroundPreset::paper);
    // The third change of the same turn: a face, a background and a panel display are gathered
    // into one pass.
    panel.setPanelDisplayId(idOf(0));
    clock.drain();
    EXPECT_EQ(panel.renderPassCount(), before + 1);
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("Word Clock"));

    panel.hide();
    clock.drain();
    const int closed = panel.renderPassCount();
    settings.setSelectedFaceId(QStringLiteral("flip-type"));
    clock.drain();
    EXPECT_EQ(panel.renderPassCount(), closed) << "a closed panel only notes the change";
    panel.show();
    clock.drain();
    // The change made while closed is caught up by the one pass of the next showing, not by an
    // extra one.
    EXPECT_EQ(panel.renderPassCount(), closed + 1);
    EXPECT_EQ(panel.overview()->faceNameText()->text(), QStringLiteral("Flip Type"));
}

TEST_F(UserMenuPanelTest, TheLaunchAtLoginSwitchAndUpdateRowFollowTheirSources)
{
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    EXPECT_EQ(panel.quickSettings()->updateRow(), nullptr) << "no update found: no row";
    // The toggle on the launch object has to reach the login item behind it, which the last check
    // reads.
    launchAtLogin.toggle();
    updateBackend->onUpdateFound(QStringLiteral("3.0"));
    clock.drain();
    EXPECT_NE(panel.quickSettings()->updateRow(), nullptr);
    EXPECT_TRUE(loginItem->enabled);
}

TEST_F(UserMenuPanelTest, CtrlQInTheShownPanelQuitsOnceDespiteTheApplicationsOwnCommand)
{
    // The application's "Quit Tovira" answers Ctrl+Q in every window while the main window, which carries
    // the commands, is open.
    QWidget mainWindow;
    QAction *applicationQuit = new QAction(QStringLiteral("Quit Tovira"), &mainWindow);
    applicationQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // This context matches in any active window of the program, so it competes with the panel's
    // own Ctrl+Q below.
    applicationQuit->setShortcutContext(Qt::ApplicationShortcut);
    // A QAction's shortcut works only once the action is added to a widget; the parent given above
    // just owns it.
    mainWindow.addAction(applicationQuit);
    int applicationQuits = 0;
    QObject::connect(applicationQuit, &QAction::triggered, [&applicationQuits] { ++applicationQuits; });
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QApplication::setActiveWindow(&panel);
    // With two matching shortcuts for one key Qt reports an ambiguous activation and triggers
    // neither, which would leave both counters at 0.
    QTest::keyClick(&panel, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(applicationQuits, 0) << "the panel's row takes the key, without ambiguity";

    // Focus inside the panel: the key climbs to the window and still quits once.
    panel.quitRow()->setFocusPolicy(Qt::StrongFocus);
    panel.quitRow()->setFocus();
    QTest::keyClick(panel.quitRow(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(terminations, 2);
    EXPECT_EQ(applicationQuits, 0);

    // Elsewhere the application's command keeps its key.
    QApplication::setActiveWindow(&mainWindow);
    QTest::keyClick(&mainWindow, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(applicationQuits, 1);
    EXPECT_EQ(terminations, 2);
}

// The keys the rows show, in the shown panel, with no main window (which carries the application's
// commands) anywhere: each runs its row's action once; Escape closes the panel.
TEST_F(UserMenuPanelTest, TheKeysTheRowsShowWorkInThePanelAlone)
{
    UserMenuPanel &panel = makePanel();
    // The keys are sent to the panel window itself and not to a row. Ctrl+O and Ctrl+comma both
    // end in open, so the table tells them apart by name only.
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *action; // none: the panel only closes
        bool closes;
    } cases[] = {
        { "Ctrl+O opens the main window", Qt::Key_O, Qt::ControlModifier, "open", true },
        { "Ctrl+comma opens it for its settings", Qt::Key_Comma, Qt::ControlModifier, "open", true },
        { "Ctrl+E edits on the desktop", Qt::Key_E, Qt::ControlModifier, "edit", true },
        { "Ctrl+Right: the next face", Qt::Key_Right, Qt::ControlModifier, "next", false },
        { "Ctrl+Left: the previous face", Qt::Key_Left, Qt::ControlModifier, "previous", false },
        { "Ctrl+F finds a face", Qt::Key_F, Qt::ControlModifier, "find", true },
        { "Escape closes", Qt::Key_Escape, Qt::NoModifier, nullptr, true },
        { "a plain letter does nothing", Qt::Key_O, Qt::NoModifier, nullptr, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        panel.show();
        clock.drain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QApplication::setActiveWindow(&panel);
        // calls adds up over the loop, so it is emptied just before the key to count that key
        // alone.
        calls.clear();
        QTest::keyClick(&panel, c.key, c.modifiers);
        if (c.action) {
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0].action, QString::fromLatin1(c.action));
        } else {
            // Escape and the plain letter must not reach the application at all; they differ in
            // whether the panel closes, checked below.
            EXPECT_TRUE(calls.isEmpty());
        }
        EXPECT_EQ(panel.isVisible(), !c.closes);
    }
}

TEST_F(UserMenuPanelTest, FindHidesTheWindowBeforeFindRuns)
{
    UserMenuPanel &panel = makePanel();
    panel.show();
    clock.drain();
    const QList<MenuShortcutRow *> rows = panel.overview()->shortcutRows();
    // Found by its icon, so the test does not depend on where the row stands in the overview.
    const auto find = std::find_if(rows.cbegin(), rows.cend(),
        [](const MenuShortcutRow *row) { return row->icon() == QStringLiteral("magnifyingglass"); });
    // Past the end there is nothing to dereference, so a missing row stops the test before the
    // click.
    ASSERT_NE(find, rows.cend());
    QTest::mouseClick(*find, Qt::LeftButton, Qt::NoModifier, (*find)->rect().center());
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].action, QStringLiteral("find"));
    EXPECT_FALSE(calls[0].panelVisible) << "hidden before the application acts";
    EXPECT_EQ(dismissals, 1);
}

} // namespace
} // namespace panel_test

/*
 * Runs whole editing sessions against a fake platform, a list of screens and a test clock, and
 * compares what the controller does with what those fakes record. A session begins once a desktop
 * window with a face exists, picks a display, hides other programs and puts up its panels; ending
 * it undoes this. Tests prepare the windows and the platform first, then call make() and
 * beginEditing(), and advance the clock for whatever the controller delays. The later tests check
 * panel geometry through static functions and the link to the rest of the program through its
 * sources.
 */
#include "desktop_editor_test_support.h"

#include "kit/notification_center.h"
#include "services/app_notifications.h"
#include "settings/accessibility_display_state.h"

namespace {

using Policy = EditorPlatform::ActivationPolicy;

// The two faces differ in what they offer: `flip` has no slots, `slotted` has two. That decides
// which tabs survive a change of face.
class DesktopEditorControllerTest : public DesktopEditorFixture
{
protected:
    std::shared_ptr<EditorTestFace> flip = std::make_shared<EditorTestFace>(QStringLiteral("flip-type"), 0);
    std::shared_ptr<EditorTestFace> slotted = std::make_shared<EditorTestFace>(QStringLiteral("slotted"), 2);
};

TEST_F(DesktopEditorControllerTest, ABeginWaitsForTheDesktopWindowsAndTakesTheLatestRequest)
{
    DesktopEditorController &editor = make();
    // No desktop windows exist yet, so both calls only leave a request waiting, and the second
    // replaces the display of the first.
    editor.beginEditing(nullptr, displayId(0));
    editor.beginEditing(nullptr, displayId(1));
    EXPECT_FALSE(state.isActive());
    EXPECT_TRUE(editor.hasPendingActivationRequest());

    clock.advance(0.3);
    buildDesktopWindows(flip);
    // The windows are not announced to the controller here; it has to find them within this tenth
    // of a second.
    clock.advance(0.1);
    ASSERT_TRUE(state.isActive());
    EXPECT_EQ(state.activeDisplayId(), displayId(1));
    EXPECT_EQ(state.editingFace(), flip);
    EXPECT_FALSE(editor.hasPendingActivationRequest());
}

TEST_F(DesktopEditorControllerTest, AWaitingBeginIsDroppedAfterEightSecondsAndALaterOneWaitsAnew)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    clock.advance(5.0);
    // A second request does not move the deadline of the first.
    editor.beginEditing(nullptr, displayId(1));
    // 5.0 + 3.1 = 8.1 s after the first request. Had the second one restarted the wait, it would
    // still be pending until 13 s.
    clock.advance(3.1);
    EXPECT_FALSE(editor.hasPendingActivationRequest());
    // A dropped request must leave no timer behind that goes on looking for windows.
    EXPECT_EQ(clock.pendingCount(), 0);

    editor.beginEditing(nullptr, displayId(1));
    // Seven seconds into the new wait, within its own eight. Anything left of the first deadline
    // would have ended it earlier.
    clock.advance(7.0);
    buildDesktopWindows(flip);
    clock.advance(0.1);
    EXPECT_TRUE(state.isActive());
}

TEST_F(DesktopEditorControllerTest, TheDisplayIsThePreferredOneElseTheOneUnderThePointerElseTheMainOne)
{
    buildDesktopWindows(flip);
    // Display 0 covers x from 0 to 1440 and display 1 from 1440 to 3360, so (2000, 500) lies on
    // display 1 and (-5000, 0) on neither. In the first row the pointer is on display 0, which
    // shows that the preferred display wins.
    const struct
    {
        const char *name;
        std::optional<QString> preferred;
        std::optional<QPointF> mouse;
        int expected;
    } cases[] = {
        { "preferred", displayId(1), QPointF(10, 10), 1 },
        { "not connected: under the pointer", QStringLiteral("gone"), QPointF(2000, 500), 1 },
        { "none: under the pointer", std::nullopt, QPointF(100, 100), 0 },
        { "pointer nowhere: the main display", std::nullopt, QPointF(-5000, 0), 0 },
    };
    DesktopEditorController &editor = make();
    for (const auto &c : cases) {
        platform.mouse = c.mouse;
        // Later rows begin while the previous session still runs, so each one restarts it and
        // chooses the display afresh.
        editor.beginEditing(nullptr, c.preferred);
        EXPECT_EQ(state.activeDisplayId(), displayId(c.expected)) << c.name;
    }
}

TEST_F(DesktopEditorControllerTest, WithoutAFaceOnTheDisplayTheFirstDisplayWithAWindowIsEdited)
{
    // Only display 1 gets a window state, so the requested display 0 has no face to edit. The
    // session moves over at once and does not wait.
    desktopStates[displayId(1)] = WallpaperWindowController::DisplayWindowState { nullptr, slotted, nullptr, {} };
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    EXPECT_EQ(state.activeDisplayId(), displayId(1));
    EXPECT_EQ(state.editingFace(), slotted);
}

TEST_F(DesktopEditorControllerTest, ASessionHidesRegularProgramsAndEndingGivesThemAndThePolicyBack)
{
    buildDesktopWindows(flip);
    // Only 200 qualifies for hiding: 100 is the editor's own process, 300 is not a regular
    // program, and 400 is hidden already.
    platform.applications = { { 100, { 1 }, true, false }, { 200, { 2 }, true, false }, { 300, { 3 }, false, false },
        { 400, { 4 }, true, true } };
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    EXPECT_EQ(platform.hidden, (QList<qint64> { 200 }));
    EXPECT_EQ(platform.policy, Policy::regular);
    // The policy from before the session is kept aside, since the session itself switches to
    // regular.
    EXPECT_EQ(editor.savedActivationPolicy(), Policy::accessory);
    EXPECT_FALSE(platform.activations.isEmpty());
    EXPECT_EQ(platform.activations.last(), editor.topBarPanel());

    editor.endEditing(false);
    // Only what the session hid is shown again; 400 was hidden before and has to stay so.
    EXPECT_EQ(platform.unhidden, (QList<qint64> { 200 }));
    EXPECT_EQ(platform.policy, Policy::accessory);
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(editor.topBarPanel(), nullptr);
}

TEST_F(DesktopEditorControllerTest, ARegularApplicationKeepsItsPolicyAfterTheSession)
{
    buildDesktopWindows(flip);
    platform.policy = Policy::regular;
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    editor.endEditing(false);
    // Checks the list of changes and not the final policy, as setting regular again would
    // otherwise go unnoticed.
    EXPECT_TRUE(platform.policyChanges.isEmpty());
}

TEST_F(DesktopEditorControllerTest, ASecondBeginRestartsTheSessionKeepingTheFirstSavedPolicy)
{
    buildDesktopWindows(slotted);
    platform.applications = { { 200, { 2 }, true, false } };
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    state.setTabSelection(EditorTab::settings);
    editor.beginEditing(nullptr, displayId(1));
    // The restart ends the first session before it begins the second, so 200 is hidden, shown and
    // hidden again.
    EXPECT_EQ(platform.hidden, (QList<qint64> { 200, 200 }));
    EXPECT_EQ(platform.unhidden, (QList<qint64> { 200 }));
    EXPECT_EQ(state.activeTab(), EditorTab::background);
    EXPECT_EQ(state.activeDisplayId(), displayId(1));
    // Were the second begin to save the regular policy set by the first, the end below would leave
    // the program regular.
    EXPECT_EQ(editor.savedActivationPolicy(), Policy::accessory);
    editor.endEditing(false);
    EXPECT_EQ(platform.policy, Policy::accessory);
}

TEST_F(DesktopEditorControllerTest, AnotherProgramComingForwardEndsTheSessionOnlyAfterTheGuard)
{
    buildDesktopWindows(flip);
    platform.applications = { { 200, { 2 }, true, false } };
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    // Posts what the workspace sends when a program comes forward, with the process id under the
    // key the controller reads.
    const auto activate = [] {
        kit::NotificationCenter::workspace().post(
            QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification), nullptr,
            { { QStringLiteral("processIdentifier"), qint64(200) } });
    };
    // Still within the guard, which keeps the activations caused by starting a session from ending
    // it.
    clock.advance(1.0);
    activate();
    EXPECT_TRUE(state.isActive());
    // The editor's own process never ends it.
    clock.advance(0.3);
    editor.endEditingIfOtherApplicationActivated(100);
    EXPECT_TRUE(state.isActive());

    int mainWindowRequests = 0;
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::showMainWindow, nullptr, [&](const kit::Notification &) { ++mainWindowRequests; });
    activate();
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(platform.unhidden, (QList<qint64> { 200 }));
    // Leaves time for a delayed request, so the count also covers one made after the session has
    // ended.
    clock.advance(1.0);
    EXPECT_EQ(mainWindowRequests, 0);
}

TEST_F(DesktopEditorControllerTest, OpeningTheMainWindowAsksOnceMoreOnlyWhileItIsMissing)
{
    buildDesktopWindows(flip);
    // In the first round the window counts as open right away and one request is enough. In the
    // second it stays missing and exactly one more follows.
    for (const bool opensAtOnce : { true, false }) {
        DesktopEditorController &editor = make();
        editor.beginEditing(nullptr, displayId(1));
        QList<QVariant> displays;
        const auto observer = kit::NotificationCenter::defaultCenter().addObserver(AppNotifications::showMainWindow,
            nullptr, [&](const kit::Notification &n) { displays.append(n.userInfo.value(QStringLiteral("displayId"))); });
        // Set before endEditing(), as the controller decides by this answer whether to ask again.
        mainWindowOpen = opensAtOnce;
        editor.endEditing(true);
        clock.advance(0.2);
        EXPECT_EQ(displays.size(), opensAtOnce ? 1 : 2);
        for (const QVariant &display : displays)
            EXPECT_EQ(display.toString(), displayId(1));
        // On this path the application stays regular.
        EXPECT_EQ(platform.policy, Policy::regular);
        // The saved policy is forgotten without being applied, so a later session cannot bring
        // back an outdated one.
        EXPECT_EQ(editor.savedActivationPolicy(), std::nullopt);
        mainWindowOpen = false;
        // The path just tested leaves the policy regular; the next round has to start as an
        // accessory program again.
        platform.policy = Policy::accessory;
    }
}

TEST_F(DesktopEditorControllerTest, RefreshingTheFaceKeepsTheTabTheNewFaceOffers)
{
    // Has no slots and is not the flip face, so it offers neither the complication nor the flap
    // colour tab. A tab the new face lacks falls back to the background tab.
    const auto other = std::make_shared<EditorTestFace>(QStringLiteral("other"), 0);
    const struct
    {
        const char *name;
        std::shared_ptr<ClockFace> from;
        EditorTab tab;
        EditorTab expected;
    } cases[] = {
        { "complications to a face without slots", slotted, EditorTab::complication, EditorTab::background },
        { "flap colour to another face", flip, EditorTab::flapColor, EditorTab::background },
        { "settings stay", flip, EditorTab::settings, EditorTab::settings },
    };
    for (const auto &c : cases) {
        buildDesktopWindows(c.from);
        DesktopEditorController &editor = make();
        editor.beginEditing(nullptr, std::nullopt);
        state.setTabSelection(c.tab);
        editor.refreshEditingFace(other);
        EXPECT_EQ(state.activeTab(), c.expected) << c.name;
        EXPECT_EQ(state.editingFace(), other) << c.name;
        // Taking over another face must not cost the session its keyboard handling.
        EXPECT_TRUE(editor.hasKeyboardMonitor()) << c.name;
        editor.endEditing(false);
    }
}

TEST_F(DesktopEditorControllerTest, RefreshingWithoutASessionChangesNothing)
{
    DesktopEditorController &editor = make();
    editor.refreshEditingFace(flip);
    EXPECT_EQ(state.editingFace(), nullptr);
    EXPECT_FALSE(state.isActive());
}

TEST_F(DesktopEditorControllerTest, TheOtherDisplaysAreDimmed)
{
    buildDesktopWindows(flip);
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    ASSERT_EQ(editor.dimmingWindows().size(), 1u);
    EXPECT_TRUE(editor.dimmingWindows().contains(displayId(1)));
    // The dimming window covers its whole screen, at that screen's place in the desktop.
    EXPECT_EQ(editor.dimmingWindows().at(displayId(1))->geometry(), QRect(1440, 0, 1920, 1080));
    EXPECT_EQ(editor.interactionOverlayPanel()->geometry(), QRect(0, 0, 1440, 900));
    // The overlay of the edited display has to receive the mouse, since the editing takes place on
    // it.
    EXPECT_FALSE(editor.interactionOverlayPanel()->ignoresMouseEvents());

    // After a restart the windows must match the current screens; with one screen left there is
    // nothing to dim.
    screens.removeLast();
    editor.beginEditing(nullptr, displayId(0));
    EXPECT_TRUE(editor.dimmingWindows().empty());
}

TEST_F(DesktopEditorControllerTest, TheTopBarIsCentredBelowTheTopAndKeptInsideTheSides)
{
    const kit::ScreenInfo screen = editorTestScreen(1, "A", QRectF(0, 0, 900, 800));
    // Centring would give x = (900 - 1000) / 2 = -50, so the side margin of 12 takes over.
    // Vertically 800 - 52 - 12 = 736, with y counted upwards from the bottom edge.
    EXPECT_EQ(DesktopEditorController::topBarFrame(screen, QSizeF(1000, 52)), QRectF(12, 736, 1000, 52));
    EXPECT_EQ(DesktopEditorController::topBarFrame(screen, QSizeF(300, 52)), QRectF(300, 736, 300, 52));
}

TEST_F(DesktopEditorControllerTest, TheBottomPanelSizeFollowsTheTabAndItsContent)
{
    const kit::ScreenInfo wide = editorTestScreen(1, "A", QRectF(0, 0, 1440, 900));
    const kit::ScreenInfo narrow = editorTestScreen(2, "B", QRectF(0, 0, 300, 900));
    // Width is the fitting width held between a minimum for the tab and the limit of 760: 380
    // becomes 400 and 900 becomes 760. Then x centres it, as in (1440 - 400) / 2 = 520. The narrow
    // screen gives (300 - 320) / 2 = -10, for unlike the top bar this panel may reach past the
    // sides. The strip is 74 high whatever its content, a selected slot raises the size to at
    // least 540 x 250, and an empty height becomes 1.
    const struct
    {
        const char *name;
        kit::ScreenInfo screen;
        std::optional<EditorTab> tab;
        bool slotSelected;
        QSizeF fit;
        QRectF frame;
    } cases[] = {
        { "small content: the minimum", wide, EditorTab::watchColor, false, QSizeF(380, 150), QRectF(520, 12, 400, 170) },
        { "wide content: at most 760", wide, EditorTab::watchColor, false, QSizeF(900, 150), QRectF(340, 12, 760, 170) },
        { "narrow screen: the limit is 320", narrow, EditorTab::moveResize, false, QSizeF(600, 0), QRectF(-10, 12, 320, 1) },
        { "complications without a slot: a strip", wide, EditorTab::complication, false, QSizeF(600, 400), QRectF(420, 12, 600, 74) },
        { "complications with a slot", wide, EditorTab::complication, true, QSizeF(100, 100), QRectF(450, 12, 540, 250) },
        { "not finite counts as 0", wide, std::nullopt, false, QSizeF(qInf(), qQNaN()), QRectF(560, 12, 320, 1) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopEditorController::bottomPanelFrame(c.screen, c.tab, c.slotSelected, c.fit, 760), c.frame)
            << c.name;
}

TEST_F(DesktopEditorControllerTest, MoveAndResizeTakesTheBottomPanelAwayAndCancelsItsRelayout)
{
    buildDesktopWindows(flip);
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    ASSERT_TRUE(editor.bottomPanel());
    EXPECT_TRUE(editor.bottomPanel()->isVisible());
    // Showing the panel schedules another layout pass, which is still waiting when beginEditing()
    // returns.
    EXPECT_TRUE(editor.hasPendingBottomPanelRelayout());

    state.setTabSelection(EditorTab::moveResize);
    EXPECT_FALSE(editor.bottomPanel()->isVisible());
    // A pass left waiting could lay out a panel that this tab has taken away.
    EXPECT_FALSE(editor.hasPendingBottomPanelRelayout());

    state.setTabSelection(EditorTab::settings);
    EXPECT_TRUE(editor.bottomPanel()->isVisible());
    // Still pending at 0.06 s and finished by 0.18 s: the relayout runs over a short time and then
    // stops.
    clock.advance(0.06);
    EXPECT_TRUE(editor.hasPendingBottomPanelRelayout());
    clock.advance(0.12);
    EXPECT_FALSE(editor.hasPendingBottomPanelRelayout());
}

TEST_F(DesktopEditorControllerTest, TheShellSeesTheEditorWhileItLives)
{
    buildDesktopWindows(flip);
    // The sources are how the rest of the program reaches the editor. They exist before the
    // controller, which makes itself available through them when it is created.
    EXPECT_FALSE(controllerSource.isAvailable());
    make();
    EXPECT_TRUE(controllerSource.isAvailable());

    controllerSource.beginEditing(nullptr, displayId(1));
    EXPECT_TRUE(stateSource.isActive());
    EXPECT_EQ(stateSource.activeDisplayId(), displayId(1));
    controllerSource.endEditing(false);
    EXPECT_FALSE(stateSource.isActive());

    controller.reset();
    EXPECT_FALSE(controllerSource.isAvailable());
    // With the controller gone the call has to do nothing; the desktop windows still exist, so
    // only the missing editor prevents a session.
    controllerSource.beginEditing(nullptr, displayId(1));
    EXPECT_FALSE(state.isActive());
}

TEST_F(DesktopEditorControllerTest, ResigningActiveCancelsTheInteractionOnlyDuringASession)
{
    buildDesktopWindows(flip);
    DesktopEditorController &editor = make();
    int cancels = 0;
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("desktopEditorCancelActiveInteraction"), nullptr, [&](const kit::Notification &) { ++cancels; });
    kit::NotificationCenter::defaultCenter().post(AppNotifications::applicationDidResignActive);
    // Drained before counting, so that a cancel sent a turn later would be seen too.
    clock.drain();
    EXPECT_EQ(cancels, 0);
    editor.beginEditing(nullptr, std::nullopt);
    kit::NotificationCenter::defaultCenter().post(AppNotifications::applicationDidResignActive);
    clock.drain();
    EXPECT_EQ(cancels, 1);
    // Resigning only breaks off the interaction under way; ending the session is left to another
    // program coming forward.
    EXPECT_TRUE(state.isActive());
}

} // namespace

// The session follows the displays: reconfigurations after a debounce, and switches to another display
// asked for by its dimming window.
#include "desktop_editor_test_support.h"

#include "kit/notification_center.h"
#include "kit/observable.h"
#include "services/app_notifications.h"

#include <algorithm>

namespace {

// Three displays side by side, with another face on the middle one, so a test can tell whether
// editing took the face of a display or kept the one it had.
class DesktopEditorDisplaysTest : public DesktopEditorFixture
{
protected:
    void SetUp() override
    {
        DesktopEditorFixture::SetUp();
        // Starts at x = 3360, the right edge of the second screen (1440 + 1920).
        screens.append(editorTestScreen(13, "HDMI-1", QRectF(3360, 0, 1280, 1024), QRectF(0, 0, 1440, 900)));
        buildDesktopWindows(first);
        // Has to follow buildDesktopWindows(), which gives the displays `first`.
        desktopStates[displayId(1)].face = second;
    }

    // Only announces a change. The tests alter `screens` beforehand, and the controller reads the
    // new list when it handles the notification.
    void reconfigure() const
    {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    }

    // Sorted, so that a comparison depends on which displays are dimmed and not on the order in
    // which the windows are stored.
    QList<QString> dimmedDisplays(const DesktopEditorController &editor) const
    {
        QList<QString> result;
        for (const auto &[id, window] : editor.dimmingWindows())
            result.append(id);
        std::sort(result.begin(), result.end());
        return result;
    }

    // The number is the count of slots: `first` offers slot0 and slot1, `second` none.
    std::shared_ptr<EditorTestFace> first = std::make_shared<EditorTestFace>(QStringLiteral("first"), 2);
    std::shared_ptr<EditorTestFace> second = std::make_shared<EditorTestFace>(QStringLiteral("second"), 0);
};

TEST_F(DesktopEditorDisplaysTest, ABurstOfReconfigurationsIsHandledHalfASecondAfterTheLast)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(1));
    ASSERT_EQ(state.editingFace(), second);
    // Taken before the removal, because displayId() goes by position: afterwards index 1 means the
    // former third screen.
    const QString lost = displayId(1);
    screens.removeAt(1);
    // Posts at 0, 0.3 and 0.6 s and stops at 0.9 s. A delay counted from the first post would have
    // run out at 0.5 s, so the pending state below shows that each post restarts it.
    for (int i = 0; i < 3; ++i) {
        reconfigure();
        clock.advance(0.3);
    }
    EXPECT_EQ(state.activeDisplayId(), lost) << "0.3 s after the last";
    EXPECT_TRUE(editor.hasPendingDisplayChangeHandling());
    // 0.3 + 0.25 = 0.55 s after the last post, just past the half second.
    clock.advance(0.25);
    EXPECT_FALSE(editor.hasPendingDisplayChangeHandling());
    EXPECT_TRUE(state.isActive());
    EXPECT_EQ(state.activeDisplayId(), displayId(0)) << "the first remaining screen";
    EXPECT_EQ(state.editingFace(), second) << "the face stays";
    // The complication editing, the state source and the preview override each hold the display on
    // their own, so a move that misses one of them would leave it pointing at the removed screen.
    EXPECT_EQ(complicationEditing.activeDisplayId().get(), displayId(0));
    EXPECT_EQ(stateSource.activeDisplayId(), displayId(0));
    EXPECT_EQ(dimmedDisplays(editor), QList<QString> { displayId(1) }) << "the third screen, now second";
    ASSERT_TRUE(editor.topBarPanel());
    EXPECT_EQ(settings.previewOverrideState().previewPlacementOverrideDisplayId(), displayId(0));
}

TEST_F(DesktopEditorDisplaysTest,
    AReconfigurationKeepingTheEditedDisplayKeepsItAndClearsSlotsOnTheComplicationTab)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    // The tap selects slot1 and opens the complication tab, which gives the handling a selection
    // to clear.
    complicationEditing.slotTapHandler()(QStringLiteral("slot1"));
    ASSERT_EQ(state.activeTab(), EditorTab::complication);
    // Removes a display that is not being edited, so the session has no reason to move.
    screens.removeAt(2);
    reconfigure();
    clock.advance(0.6);
    EXPECT_EQ(state.activeDisplayId(), displayId(0));
    EXPECT_FALSE(complicationEditing.selectedSlotId().get());
    EXPECT_EQ(dimmedDisplays(editor), QList<QString> { displayId(1) });
}

TEST_F(DesktopEditorDisplaysTest, LosingEveryDisplayEndsTheSessionWithoutTheMainWindow)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    int mainWindowRequests = 0;
    // Counts requests for the main window: a session that ends for want of displays must not ask
    // for it.
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::showMainWindow, nullptr, [&](const kit::Notification &) { ++mainWindowRequests; });
    screens.clear();
    reconfigure();
    clock.advance(0.6);
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(editor.topBarPanel(), nullptr);
    EXPECT_EQ(mainWindowRequests, 0);
}

TEST_F(DesktopEditorDisplaysTest, EndingCancelsThePendingHandlingAndNothingHappensWithoutASession)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, displayId(0));
    reconfigure();
    clock.advance(0.1);
    EXPECT_TRUE(editor.hasPendingDisplayChangeHandling());
    // Ends the session 0.1 s into the delay, so the waiting handling must go with it and not run
    // later against an ended session.
    editor.endEditing(false);
    EXPECT_FALSE(editor.hasPendingDisplayChangeHandling());
    screens.removeAt(0);
    // This time the change comes with no session at all; it must neither fail nor start one.
    reconfigure();
    clock.advance(0.6);
    EXPECT_FALSE(state.isActive());
}

TEST_F(DesktopEditorDisplaysTest, ASwitchMovesEditingWithTheFaceOfThatDisplay)
{
    DesktopEditorController &editor = make();
    EXPECT_FALSE(editor.requestDisplaySwitch(displayId(1))) << "no session";
    editor.beginEditing(nullptr, displayId(0));
    // Sets up a tab that should survive the switch and a slot that should not: slot0 belongs to
    // the face being left.
    state.setTabSelection(EditorTab::complication);
    complicationEditing.selectedSlotId().set(QStringLiteral("slot0"));

    // Refusals must leave the session untouched, hence the check of the active display after both.
    EXPECT_FALSE(editor.requestDisplaySwitch(displayId(0))) << "the edited display";
    EXPECT_FALSE(editor.requestDisplaySwitch(QStringLiteral("not connected")));
    EXPECT_EQ(state.activeDisplayId(), displayId(0));

    EXPECT_TRUE(editor.requestDisplaySwitch(displayId(1)));
    // The switch is complete when the call returns; only requests made during it are put off.
    EXPECT_FALSE(editor.isDisplaySwitchInProgress());
    EXPECT_EQ(state.activeDisplayId(), displayId(1));
    EXPECT_EQ(state.editingFace(), second);
    EXPECT_EQ(state.activeTab(), EditorTab::complication) << "the tab stays";
    EXPECT_EQ(complicationEditing.faceId().get(), second->id());
    EXPECT_FALSE(complicationEditing.selectedSlotId().get());
    QList<QString> others { displayId(0), displayId(2) };
    // Ids need not sort in the order of the screens, so the expected list is sorted the way
    // dimmedDisplays() sorts its own.
    std::sort(others.begin(), others.end());
    EXPECT_EQ(dimmedDisplays(editor), others);
    EXPECT_EQ(stateSource.activeDisplayId(), displayId(1));
    EXPECT_TRUE(complicationEditing.highlightStrokeColorByFaceId().contains(second->id()));
}

// Covers requests that arrive from inside a running switch, when observers react to what the
// switch changes. Such a request is queued, a later one replaces it, and the queue is looked at on
// the next turn.
class DesktopEditorSwitchQueueTest : public DesktopEditorDisplaysTest
{
protected:
    // The moment decides what counts as the edited display when the requests come in: display 0
    // before the store, display 1 after it.
    enum class Moment { beforeTheDisplayIsStored, afterTheDisplayIsStored };

    // Switches to display 1 while work the switch sets off asks for `requested`, in order; the displays
    // edited from then on.
    QList<QString> switchWithRequestsDuringIt(Moment moment, const QList<int> &requested)
    {
        DesktopEditorController &editor = make();
        editor.beginEditing(nullptr, displayId(0));
        QList<QString> visited;
        bool asked = false;
        const auto ask = [&] {
            // The callbacks also fire outside the switch and repeatedly within it. `asked` is set
            // before the loop, so a change caused by the requests themselves cannot start another
            // round.
            if (asked || !editor.isDisplaySwitchInProgress())
                return;
            asked = true;
            for (int index : requested)
                EXPECT_TRUE(editor.switchEditingToDisplay(displayId(index))) << "queued and answered true";
        };
        // Reading the id in the first closure is what registers it; `ask` then runs as that value
        // changes, ahead of the store.
        if (moment == Moment::beforeTheDisplayIsStored)
            kit::withObservationTracking([&] { state.activeDisplayId(); }, ask);
        // Notes the active display at each change of the complication editing and skips repeats in
        // a row, so even a brief stay on a display leaves a trace.
        const auto requester = complicationEditing.subscribeToChanges([&] {
            if (moment == Moment::afterTheDisplayIsStored)
                ask();
            if (visited.isEmpty() || visited.last() != state.activeDisplayId())
                visited.append(state.activeDisplayId());
        });
        EXPECT_TRUE(editor.requestDisplaySwitch(displayId(1)));
        EXPECT_TRUE(asked);
        EXPECT_EQ(state.activeDisplayId(), displayId(1)) << "the running switch finishes first";
        // Runs the turn in which the queued request is carried out or dropped.
        clock.drain();
        return visited;
    }
};

TEST_F(DesktopEditorSwitchQueueTest, TheLatestRequestWinsOnTheNextTurn)
{
    // The request for 0 replaces the one for 2. Display 1 is active by then, so going back to 0 is
    // a real switch, and 2 must not be visited on the way.
    const QList<QString> visited = switchWithRequestsDuringIt(Moment::afterTheDisplayIsStored, { 2, 0 });
    EXPECT_EQ(state.activeDisplayId(), displayId(0));
    EXPECT_FALSE(visited.contains(displayId(2)));
}

TEST_F(DesktopEditorSwitchQueueTest, ALatestRequestForTheDisplayThenEditedIsDropped)
{
    // Display 0 is still active when 1 is asked for, so the request is queued and also pushes out
    // the one for 2. On the next turn 1 is already edited and nothing is left to do.
    const QList<QString> visited = switchWithRequestsDuringIt(Moment::beforeTheDisplayIsStored, { 2, 1 });
    EXPECT_EQ(state.activeDisplayId(), displayId(1));
    EXPECT_FALSE(visited.contains(displayId(2)));
}

} // namespace

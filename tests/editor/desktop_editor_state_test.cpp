/*
 * Exercises the editor state on its own: which changes it announces, how the face token counts,
 * and what it passes on to the complication state. A test reads values back after a call, or arms
 * an observation on a getter, makes a change and counts the announcements. The state holds a
 * pointer to the complication object beside it, so tests drive the one and read the other. An
 * observation must be armed before the change it is to catch, and armed again for the next one.
 */
#include "desktop_editor_test_support.h"

#include "kit/observable.h"

namespace {

class DesktopEditorStateTest : public testing::Test
{
protected:
    // How many times a change of what `read` reads is announced while `change` runs.
    // Announcements of a change of what `read` reads while `change` runs. The tracking must not outlive
    // this call: `change` is to fire it, or the state to be a fresh one.
    static int notifications(const std::function<void()> &read, const std::function<void()> &change)
    {
        // The callback holds this local by reference, so an announcement after the return would
        // write to a dead variable. That is the reason for the condition above.
        int count = 0;
        kit::withObservationTracking(read, [&] { ++count; });
        change();
        return count;
    }

    // Declared before `state`, which is given its address, so it is built first and destroyed
    // last.
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
};

TEST_F(DesktopEditorStateTest, StartsClosedOnTheMainDisplayWithTheBackgroundTab)
{
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(state.activeTab(), EditorTab::background);
    EXPECT_EQ(state.activeDisplayId(), QStringLiteral("main"));
    EXPECT_EQ(state.editingFaceToken(), 0u);
    EXPECT_EQ(state.editingFace(), nullptr);
}

TEST_F(DesktopEditorStateTest, SettingAValueItHoldsNotifiesNobodyAndAChangeOnlyItsReaders)
{
    const struct
    {
        const char *name;
        std::function<void(DesktopEditorState &)> read;
        std::function<void(DesktopEditorState &)> change;
        // How many announcements the change must cause: 0 when the value stays or another property
        // changes, 1 when the value read changes.
        int notifications;
    } cases[] = {
        { "the same activity", [](auto &s) { s.isActive(); }, [](auto &s) { s.setActive(false); }, 0 },
        { "another property", [](auto &s) { s.activeTab(); }, [](auto &s) { s.setActive(true); }, 0 },
        { "a new activity", [](auto &s) { s.isActive(); }, [](auto &s) { s.setActive(true); }, 1 },
        { "the same display", [](auto &s) { s.activeDisplayId(); },
            [](auto &s) { s.setActiveDisplayId(QStringLiteral("main")); }, 0 },
        { "the same tab", [](auto &s) { s.activeTab(); }, [](auto &s) { s.setActiveTab(EditorTab::background); }, 0 },
        { "no tab", [](auto &s) { s.activeTab(); }, [](auto &s) { s.setActiveTab(std::nullopt); }, 1 },
    };
    // Each row gets its own state, since a row such as "a new activity" leaves it active and would
    // turn the next row's starting values into something else.
    for (const auto &c : cases) {
        DesktopEditorState fresh { &complicationEditing };
        int count = 0;
        kit::withObservationTracking([&] { c.read(fresh); }, [&] { ++count; });
        c.change(fresh);
        EXPECT_EQ(count, c.notifications) << c.name;
    }
}

TEST_F(DesktopEditorStateTest, EveryAssignmentOfTheFaceMovesTheTokenAndNotifies)
{
    const auto face = std::make_shared<EditorTestFace>(QStringLiteral("a"), 0);
    int count = 0;
    // The same face is assigned twice, so equality of the pointer must not suppress anything. The
    // observation is armed anew on each pass and fires once: if the first one survived, the second
    // assignment would fire both and `count` would be 3 instead of 2.
    for (int i = 0; i < 2; ++i) {
        kit::withObservationTracking([&] { state.editingFace(); }, [&] { ++count; });
        state.setEditingFace(face);
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(state.editingFaceToken(), 2u);
}

TEST_F(DesktopEditorStateTest, BeginAndEndNotifyNoTabChangeWhenTheTabStaysAndSetTheComplicationState)
{
    const auto face = std::make_shared<EditorTestFace>(QStringLiteral("face"), 1);
    {
        // A separate state, because this observation is expected not to fire and would stay armed
        // on the fixture's own state, whose tab changes further down. Zero is right as the tab is
        // `background` both before and after `begin`.
        DesktopEditorState other { &complicationEditing };
        EXPECT_EQ(notifications([&] { other.activeTab(); }, [&] { other.begin(face, QStringLiteral("d0")); }), 0);
    }
    state.begin(face, QStringLiteral("d1"));
    EXPECT_TRUE(state.isActive());
    EXPECT_EQ(state.activeDisplayId(), QStringLiteral("d1"));
    EXPECT_EQ(complicationEditing.faceId().get(), QStringLiteral("face"));
    EXPECT_EQ(complicationEditing.activeDisplayId().get(), QStringLiteral("d1"));
    // An active editor alone does not mean that complications are being edited: the tab is still
    // `background` here, and `isEditing` turns true in the later test by selecting the
    // complication tab.
    EXPECT_FALSE(complicationEditing.isEditing().get());

    // Selects a slot first, so that the check for an empty selection after `end` has something to
    // clear.
    complicationEditing.selectedSlotId().set(QStringLiteral("slot0"));
    state.end();
    EXPECT_FALSE(state.isActive());
    EXPECT_EQ(state.editingFace(), nullptr);
    // An ended state has no tab at all, unlike a new one, which starts on `background`.
    EXPECT_EQ(state.activeTab(), std::nullopt);
    EXPECT_EQ(complicationEditing.selectedSlotId().get(), std::nullopt);
    EXPECT_EQ(complicationEditing.faceId().get(), std::nullopt);
    EXPECT_EQ(complicationEditing.activeDisplayId().get(), std::nullopt);
    // A second `end` finds the tab already empty and announces nothing. The observation stays
    // armed, so no change of the tab may follow it in this test.
    EXPECT_EQ(notifications([&] { state.activeTab(); }, [&] { state.end(); }), 0);
}

TEST_F(DesktopEditorStateTest, AvailableTabsFollowTheFace)
{
    using T = EditorTab;
    // The lists are compared in order, so a row fixes the position of the tabs as well as their
    // presence. The "flip-type" face and the last one both have 0 slots and differ only in id and
    // the name made from it, so the id is what brings `flapColor`. Two slots instead of none bring
    // `complication`, between `watchColor` and `moveResize`.
    const struct
    {
        const char *name;
        std::shared_ptr<ClockFace> face;
        QList<EditorTab> tabs;
    } cases[] = {
        { "no face", nullptr, {} },
        { "flip-type without slots", std::make_shared<EditorTestFace>(QStringLiteral("flip-type"), 0),
            { T::background, T::watchColor, T::flapColor, T::moveResize, T::settings } },
        { "another face with slots", std::make_shared<EditorTestFace>(QStringLiteral("other"), 2),
            { T::background, T::watchColor, T::complication, T::moveResize, T::settings } },
        { "another face without slots", std::make_shared<EditorTestFace>(QStringLiteral("other"), 0),
            { T::background, T::watchColor, T::moveResize, T::settings } },
    };
    for (const auto &c : cases) {
        state.setEditingFace(c.face);
        EXPECT_EQ(state.availableTabs(), c.tabs) << c.name;
    }
}

TEST_F(DesktopEditorStateTest, TheTabSelectionKeepsOrClearsTheSlotAndAlwaysCallsTheHandler)
{
    QList<std::optional<EditorTab>> handled;
    // The handler fills a local list by reference while `state` outlives the test body, so it may
    // not be called once the body has returned.
    state.setOnTabChange([&](std::optional<EditorTab> tab) { handled.append(tab); });
    complicationEditing.selectedSlotId().set(QStringLiteral("slot0"));

    // The slot was selected before the tab, and moving to the complication tab must keep it.
    state.setTabSelection(EditorTab::complication);
    EXPECT_TRUE(complicationEditing.isEditing().get());
    EXPECT_EQ(complicationEditing.selectedSlotId().get(), QStringLiteral("slot0"));

    // A hovered slot is set besides the selected one, so that leaving the tab is seen to clear
    // both.
    complicationEditing.hoveredSlotId().set(QStringLiteral("slot1"));
    state.setTabSelection(std::nullopt);
    EXPECT_FALSE(complicationEditing.isEditing().get());
    EXPECT_EQ(complicationEditing.selectedSlotId().get(), std::nullopt);
    EXPECT_EQ(complicationEditing.hoveredSlotId().get(), std::nullopt);

    // The tab already selected still reaches the handler.
    state.setTabSelection(std::nullopt);
    EXPECT_EQ(handled, (QList<std::optional<EditorTab>> { EditorTab::complication, std::nullopt, std::nullopt }));
}

} // namespace

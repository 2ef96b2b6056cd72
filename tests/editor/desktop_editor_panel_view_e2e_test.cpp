// The settings panel in edit mode on a real display (scripts/e2e-session, openbox, two monitors, the test
// face): the Settings tab fits the bottom panel to it, and a real click on its switch turns the edited
// display's seconds off and brings the header's reset.
#include "editor/editor_e2e_fixture.h"

#include "editor/desktop_editor_panel_view.h"
#include "editor/settings_panel.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <QAbstractButton>

namespace {

class EditorSettingsPanelE2E : public EditorE2E
{
protected:
    EditorSettingsPanelE2E()
        : EditorE2E({ .applicationActivity = false })
    {
    }

    // As the application wires it.
    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        rootViews.makeBottomPanelView
            = [](const DesktopEditorRootViews::BottomPanelInputs &inputs) -> std::unique_ptr<QWidget> {
            return std::make_unique<DesktopEditorPanelView>(inputs);
        };
    }

    SettingsPanel *panel() const
    {
        DesktopEditorPanel *bottom = editor->bottomPanel();
        auto *view = bottom ? qobject_cast<DesktopEditorPanelView *>(bottom->rootView()) : nullptr;
        return view ? qobject_cast<SettingsPanel *>(view->contentView()) : nullptr;
    }
};

TEST_F(EditorSettingsPanelE2E, TheSettingsTabShowsThePanelAndItsSwitchWritesTheEditedDisplay)
{
    const QString displayId = DisplayDescriptor::displayIdForScreen(screens.screens().first());
    editor->beginEditing(nullptr, displayId);
    ASSERT_TRUE(editor->state().isActive());
    editor->state().setTabSelection(EditorTab::settings);
    ASSERT_TRUE(e2e::waitUntil([&] { return panel() && e2e::isViewable(editor->bottomPanel()->winId()); }));
    // Fitted to the panel once its content has settled (the relayouts after a tab change).
    const QSize fitting = panel()->sizeHint();
    EXPECT_TRUE(e2e::waitUntil([&] { return editor->bottomPanel()->height() == fitting.height(); }))
        << editor->bottomPanel()->height() << " for " << fitting.height();
    EXPECT_EQ(panel()->resetButton(), nullptr);

    ASSERT_TRUE(settings.showsSecondsForFace(editor->state().editingFace()->id(), displayId));
    // The panel's content settles after the window's last resize (the relayouts 0.05 s and 0.17 s after
    // the tab change); the switch is aimed at once it has.
    e2e::waitUntil([] { return false; }, 800);
    ToviraToggle *toggle = panel()->secondsRow()->toggle();
    const QPoint at = toggle->mapToGlobal(toggle->rect().center());
    // Clicked again until the window manager has caught up with the panel's last move; the first click
    // that lands flips the switch at once.
    EXPECT_TRUE(e2e::clickUntil(at,
        [&] { return !settings.showsSecondsForFace(editor->state().editingFace()->id(), displayId); }));
    EXPECT_TRUE(settings.showsSeconds()) << "the global switch is left alone";
    EXPECT_TRUE(e2e::waitUntil([&] { return panel() && panel()->resetButton(); }));
}

} // namespace

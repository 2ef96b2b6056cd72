// The bottom panel's settings content: shown on the Settings tab only, bound to the edited display, its
// reset offered while seconds are off there.
#include "editor/editor_settings_panel_host.h"

#include "complications/complication_editing_state.h"
#include "desktop_editor_test_support.h"
#include "editor/settings_panel.h"
#include "ui/tovira_toggle_setting_row.h"
#include "ui_snapshot.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

class EditorSettingsPanelHostTest : public ::testing::Test
{
protected:
    EditorSettingsPanelHostTest()
    {
        state.begin(std::make_shared<EditorTestFace>(QStringLiteral("edited-face"), 0), edited);
        settings.setDisplaySettingsById(settings.setShowsSecondsForDisplay(
            settings.setShowsSecondsForDisplay(settings.displaySettingsById(), edited, clock.now(), true), other,
            clock.now(), true));
        clock.drain();
    }

    std::unique_ptr<EditorSettingsPanelHost> host()
    {
        DesktopEditorRootViews::BottomPanelInputs inputs;
        inputs.state = &state;
        inputs.settings = &settings;
        inputs.complicationEditing = &complicationEditing;
        inputs.onDismissPanel = [this] { state.setTabSelection(std::nullopt); };
        auto result = std::make_unique<EditorSettingsPanelHost>(inputs);
        result->resize(440, 240);
        result->show();
        return result;
    }

    std::optional<bool> recordedSeconds(const QString &displayId) const
    {
        const auto &records = settings.displaySettingsById();
        const auto it = records.find(displayId);
        return it == records.end() ? std::nullopt : it.value().showsSeconds;
    }

    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState complicationEditing;
    DesktopEditorState state { &complicationEditing };
    const QString edited = QStringLiteral("display-edited");
    const QString other = QStringLiteral("display-other");
};

TEST_F(EditorSettingsPanelHostTest, ShowsTheSettingsPanelOnTheSettingsTabOnly)
{
    const auto view = host();
    EXPECT_EQ(view->settingsPanel(), nullptr) << "a session starts on the background tab";
    for (const auto tab : { EditorTab::settings, EditorTab::moveResize, EditorTab::settings, EditorTab::background }) {
        state.setTabSelection(tab);
        clock.drain();
        EXPECT_EQ(view->settingsPanel() != nullptr, tab == EditorTab::settings) << int(tab);
    }
    state.setTabSelection(EditorTab::settings);
    clock.drain();
    ASSERT_NE(view->settingsPanel(), nullptr);
    view->settingsPanel()->closeButton()->click();
    clock.drain();
    EXPECT_EQ(state.activeTab(), std::nullopt);
    EXPECT_EQ(view->settingsPanel(), nullptr);
}

TEST_F(EditorSettingsPanelHostTest, TheSwitchWritesTheEditedDisplaysRecordAndTheResetFollows)
{
    state.setTabSelection(EditorTab::settings);
    const auto view = host();
    ASSERT_NE(view->settingsPanel(), nullptr);
    EXPECT_EQ(view->settingsPanel()->resetButton(), nullptr) << "seconds are shown: nothing to reset";
    const bool global = settings.showsSeconds();

    mouseClick(view->settingsPanel()->secondsRow(), QPoint(4, 4));
    clock.drain();
    EXPECT_EQ(recordedSeconds(edited), false);
    EXPECT_EQ(recordedSeconds(other), true);
    EXPECT_EQ(settings.showsSeconds(), global);
    ASSERT_NE(view->settingsPanel()->resetButton(), nullptr) << "seconds off on the edited display";

    view->settingsPanel()->resetButton()->click();
    clock.drain();
    EXPECT_TRUE(settings.showsSecondsForFace(QStringLiteral("edited-face"), edited));
    EXPECT_TRUE(settings.showsSeconds());
    EXPECT_EQ(view->settingsPanel()->resetButton(), nullptr);
}

} // namespace

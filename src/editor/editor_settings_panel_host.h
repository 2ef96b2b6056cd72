#pragma once

#include "editor/desktop_editor_controller.h"
#include "ui/tovira_binding.h"

#include <QWidget>

#include <memory>

class SettingsPanel;

// The content of the editor's bottom panel as far as its panels exist: the settings panel while the
// Settings tab is selected, nothing otherwise. The panel is bound to the edited display: the switch reads
// the seconds in effect for the edited face there and writes that display's own record; the header's
// reset, offered while seconds are off there, turns them on globally and clears every override. The
// panel is built again when the tab or the reset's offer changes (observed reads). The inputs' state and
// settings must outlive the host. Main thread.
class EditorSettingsPanelHost : public QWidget
{
    Q_OBJECT

public:
    explicit EditorSettingsPanelHost(DesktopEditorRootViews::BottomPanelInputs inputs, QWidget *parent = nullptr);
    ~EditorSettingsPanelHost() override;

    // The settings panel shown; null on other tabs.
    SettingsPanel *settingsPanel() const { return m_panel; }

    // The seconds binding and reset for the edited display and face, as the panel is given them.
    static ToviraBinding<bool> showsSecondsBinding(DesktopEditorState &state, UserSettings &settings);
    static void resetShowsSeconds(UserSettings &settings);

private:
    struct Shown
    {
        bool settingsTab = false;
        bool offersReset = false;
        friend bool operator==(const Shown &, const Shown &) = default;
    };

    Shown shown() const;
    void rebuild();
    void track();

    DesktopEditorRootViews::BottomPanelInputs m_inputs;
    Shown m_shown;
    SettingsPanel *m_panel = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

/*
 * Keeps a settings panel in step with the editor's selected tab and the seconds setting. shown()
 * reduces the inputs to two flags, rebuild() creates or removes the panel to match them, and
 * track() reads them under observation and rebuilds only when they differ from the last built
 * ones. A change calls track() again from the main queue, which also renews the observation.
 */
#include "editor/editor_settings_panel_host.h"

#include "editor/settings_panel.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "settings/user_settings.h"

#include <QVBoxLayout>

namespace {

QString editedFaceId(const DesktopEditorState &state)
{
    const std::shared_ptr<const ClockFace> face = state.editingFace();
    return face ? face->id() : QString();
}

} // namespace

EditorSettingsPanelHost::EditorSettingsPanelHost(DesktopEditorRootViews::BottomPanelInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    track();
}

EditorSettingsPanelHost::~EditorSettingsPanelHost() = default;

ToviraBinding<bool> EditorSettingsPanelHost::showsSecondsBinding(DesktopEditorState &state, UserSettings &settings)
{
    // The closures hold bare pointers and read the active display when called, so the binding
    // follows a change of display but must not outlive either object.
    DesktopEditorState *editor = &state;
    UserSettings *store = &settings;
    return {
        [editor, store] { return store->showsSecondsForFace(editedFaceId(*editor), editor->activeDisplayId()); },
        [editor, store](const bool &shows) {
            store->setDisplaySettingsById(store->setShowsSecondsForDisplay(
                store->displaySettingsById(), editor->activeDisplayId(), kit::Clock::current().now(), shows));
        },
    };
}

void EditorSettingsPanelHost::resetShowsSeconds(UserSettings &settings)
{
    settings.setShowsSeconds(true);
    settings.scheduleShowsSecondsOverrideClear();
    settings.clearShowsSecondsOverrides();
}

EditorSettingsPanelHost::Shown EditorSettingsPanelHost::shown() const
{
    // Returning early on another tab leaves the seconds setting unread, so it is not among the
    // observed values until the settings tab is selected.
    if (!m_inputs.state || !m_inputs.settings || m_inputs.state->activeTab() != EditorTab::settings)
        return {};
    const DesktopEditorState &state = *m_inputs.state;
    return { true, !m_inputs.settings->showsSecondsForFace(editedFaceId(state), state.activeDisplayId()) };
}

void EditorSettingsPanelHost::rebuild()
{
    m_shown = shown();
    // Deleting the widget also removes it from the layout, so the new panel does not end up beside
    // the old one.
    delete m_panel;
    m_panel = nullptr;
    if (m_shown.settingsTab) {
        UserSettings *settings = m_inputs.settings;
        // Stays empty when no reset is offered; the panel receives it either way.
        std::function<void()> onReset;
        if (m_shown.offersReset)
            onReset = [settings] { resetShowsSeconds(*settings); };
        m_panel = new SettingsPanel(*settings, showsSecondsBinding(*m_inputs.state, *settings),
            m_inputs.onDismissPanel, false, std::move(onReset));
        layout()->addWidget(m_panel);
    }
    updateGeometry();
}

void EditorSettingsPanelHost::track()
{
    // Expires with the host. The queued call may run after that, so it touches the bare this
    // pointer only once the lock succeeds.
    const std::weak_ptr<int> alive = m_alive;
    const Shown now = kit::withObservationTracking([this] { return shown(); },
        [this, alive] {
            // Seen once the change is stored; a click that caused it has returned by then.
            kit::MainQueue::async([this, alive] {
                if (alive.lock())
                    track();
            });
        });
    // Turning seconds off on the settings tab changes offersReset from false to true, which
    // rebuilds the panel; a change that leaves both flags alone keeps the existing one.
    if (now != m_shown)
        rebuild();
}

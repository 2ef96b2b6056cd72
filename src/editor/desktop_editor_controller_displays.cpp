// The session follows the displays: a reconfiguration keeps the edited display or falls back to the
// first screen, and a click on a dimming window moves editing to that display.
#include "editor/desktop_editor_controller.h"

#include "complications/complication_editing_state.h"
#include "faces/core/clock_face.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "settings/display_descriptor.h"

#include <utility>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("DesktopEditor");
}

} // namespace

// Each call drops the waiting work item and starts the delay again, so
// handleDisplayConfigurationChange runs once the display changes have paused for
// displayChangeDebounce.
void DesktopEditorController::scheduleDisplayChangeHandling()
{
    // A burst of changes is handled once, after the last.
    if (m_displayChangeWorkItem)
        m_displayChangeWorkItem->cancel();
    const std::weak_ptr<int> alive = m_lifetime;
    m_displayChangeWorkItem = kit::WorkItem([this, alive] {
        if (!alive.lock())
            return;
        // Emptied before the handling starts, so a further change reported from then on finds no
        // spent item to cancel and simply schedules its own.
        m_displayChangeWorkItem.reset();
        handleDisplayConfigurationChange();
    });
    kit::MainQueue::asyncAfter(displayChangeDebounce, *m_displayChangeWorkItem);
}

// Runs the whole sequence even when the edited display is still there, since its geometry may have
// changed. Unlike switchEditingToDisplay it keeps the face under edit, also when editing falls
// back to the first screen.
void DesktopEditorController::handleDisplayConfigurationChange()
{
    if (!m_state.isActive())
        return;
    QString target = m_state.activeDisplayId();
    if (!editorScreenForDisplayId(target)) {
        const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
        if (screens.isEmpty()) {
            qCInfo(logCategory()) << "every display went away; editing ends";
            endEditing(false);
            return;
        }
        target = DisplayDescriptor::displayIdForScreen(screens.first());
        qCInfo(logCategory()) << "the edited display went away; editing goes on on" << target;
    }
    m_state.setActiveDisplayId(target);
    m_complicationEditing.activeDisplayId().set(target);
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    m_complicationEditing.faceId().set(face ? std::optional<QString>(face->id()) : std::nullopt);
    if (m_state.activeTab() == EditorTab::complication) {
        m_complicationEditing.selectedSlotId().set(std::nullopt);
        m_complicationEditing.hoveredSlotId().set(std::nullopt);
        m_complicationEditing.clearRuntimeGeometry(std::nullopt);
    }
    moveSessionWindows(target);
}

// The entry for clicks on dimming windows. A click for the display already under edit returns
// false here, while switchEditingToDisplay reports true for the same case.
bool DesktopEditorController::requestDisplaySwitch(const QString &displayId)
{
    if (!m_state.isActive() || displayId == m_state.activeDisplayId())
        return false;
    return switchEditingToDisplay(displayId);
}

// True means that editing is on the display, has moved there, or will be tried there once the
// running switch ends. False means no session, no screen for the id, or no face to edit.
bool DesktopEditorController::switchEditingToDisplay(const QString &displayId)
{
    if (!m_state.isActive())
        return false;
    if (displayId == m_state.activeDisplayId())
        return true;
    if (!editorScreenForDisplayId(displayId))
        return false;
    // Only the latest request is remembered: if C and then D are asked for while the switch to B
    // runs, D alone follows.
    if (m_isDisplaySwitchInProgress) {
        m_pendingDisplaySwitchTarget = displayId;
        return true;
    }
    m_isDisplaySwitchInProgress = true;
    // The display keeps its own face, so the face under edit can change with the display.
    std::shared_ptr<const ClockFace> face = faceOnDisplay(displayId);
    if (!face)
        face = m_state.editingFace();
    if (!face) {
        finishDisplaySwitch();
        return false;
    }
    qCInfo(logCategory()) << "editing" << face->id() << "moves to display" << displayId;
    m_state.setActiveDisplayId(displayId);
    m_state.setEditingFace(face);
    m_complicationEditing.activeDisplayId().set(displayId);
    m_complicationEditing.faceId().set(face->id());
    m_complicationEditing.selectedSlotId().set(std::nullopt);
    m_complicationEditing.hoveredSlotId().set(std::nullopt);
    if (m_state.activeTab() == EditorTab::complication)
        m_complicationEditing.clearRuntimeGeometry(std::nullopt);
    moveSessionWindows(displayId);
    finishDisplaySwitch();
    return true;
}

// Must end every path that raised m_isDisplaySwitchInProgress, or later requests would only be
// queued. The remembered target is taken out and tried from the main queue, not nested in the
// switch that just ended; one equal to the display now active is dropped.
void DesktopEditorController::finishDisplaySwitch()
{
    m_isDisplaySwitchInProgress = false;
    const std::optional<QString> target = std::exchange(m_pendingDisplaySwitchTarget, std::nullopt);
    if (!target || *target == m_state.activeDisplayId())
        return;
    const std::weak_ptr<int> alive = m_lifetime;
    kit::MainQueue::async([this, alive, target = *target] {
        if (alive.lock())
            switchEditingToDisplay(target);
    });
}

// Expects the state to name the new display and face already. The dimming windows close before new
// ones are shown, because showDimmingWindows skips displays that still have an entry and the
// display now edited must lose its own.
void DesktopEditorController::moveSessionWindows(const QString &displayId)
{
    // A waiting pass still carries the previous screen and would put the panel back there.
    cancelBottomPanelRelayout();
    closeDimmingWindows();
    installSlotTapHandler();
    updateSlotHighlightColor();
    publishState();
    if (const std::optional<kit::ScreenInfo> screen = editorScreenForDisplayId(displayId))
        rehostPanels(*screen);
    if (m_interactionOverlayPanel)
        m_interactionOverlayPanel->setIgnoresMouseEvents(false);
    updateBottomPanel(m_state.activeTab());
    showDimmingWindows();
    updatePreviewPlacementOverride(m_state.activeTab());
}

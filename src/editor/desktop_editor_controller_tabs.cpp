// The session's tab, slot and preview coordination: what follows a tab selection or a slot click, the
// preview placement of the edited display, the slot highlight colour and the placement resets.
#include "editor/desktop_editor_controller.h"

#include "complications/complication_editing_state.h"
#include "editor/editor_slot_operations.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "kit/observable.h"
#include "settings/user_settings.h"

namespace {

// The scale multiplies the clock's scale on the display; the shift is added to its vertical
// offset.
struct PreviewFactors
{
    double scale;
    double verticalShift;
};

// How much smaller, and how much lower, the clock is drawn while a panel covers part of the display.
std::optional<PreviewFactors> previewFactors(std::optional<EditorTab> tab, bool hasSelectedSlot)
{
    // No factors means no override: without a tab, or on moveResize, no bottom panel covers the
    // display.
    if (!tab || *tab == EditorTab::moveResize)
        return std::nullopt;
    // Only the low hint strip is showing, so the clock gives way less than it does for a full
    // panel.
    if (*tab == EditorTab::complication && !hasSelectedSlot)
        return PreviewFactors { 0.82, -0.04 };
    return PreviewFactors { 0.65, -0.1 };
}

} // namespace

// Takes the tab as an argument and brings panel, preview and highlight colour in line with it; no
// tab hides the panel and ends the preview override.
void DesktopEditorController::handleTabChange(std::optional<EditorTab> tab)
{
    if (m_interactionOverlayPanel)
        m_interactionOverlayPanel->setIgnoresMouseEvents(false);
    updateBottomPanel(tab);
    updatePreviewPlacementOverride(tab);
    updateSlotHighlightColor();
}

// Drops the selection only. The window itself is hidden by updateBottomPanel when that is given no
// tab.
void DesktopEditorController::dismissBottomPanel()
{
    m_state.setTabSelection(std::nullopt);
}

// The handler remembers the id of the face it was installed for, so it has to be installed again
// whenever the face under edit changes, as moveSessionWindows does. Without a face an empty
// handler replaces the old one.
void DesktopEditorController::installSlotTapHandler()
{
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    if (!face) {
        m_complicationEditing.setSlotTapHandler({});
        return;
    }
    const std::weak_ptr<int> alive = m_lifetime;
    m_complicationEditing.setSlotTapHandler([this, alive, faceId = face->id()](const QString &slotId) {
        if (alive.lock())
            handleSlotTap(slotId, faceId);
    });
}

void DesktopEditorController::handleSlotTap(const QString &slotId, const QString &capturedFaceId)
{
    // A tap meant for a face that is no longer under edit is dropped, since its slot id belongs to
    // that other face.
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    if (!m_state.isActive() || !face || face->id() != capturedFaceId)
        return;
    const auto [tab, selection] = EditorSlotOperations::toggledSelection(
        m_state.activeTab(), m_complicationEditing.selectedSlotId().get(), slotId);
    // The tab goes first and is then read back from the state, so the panel work below follows the
    // tab the state holds.
    m_state.setTabSelection(tab);
    m_complicationEditing.selectedSlotId().set(selection);
    if (m_state.activeTab() == EditorTab::complication) {
        // Again with the new selection: the panel grows to the slot editor or shrinks to its hint strip.
        updateBottomPanel(EditorTab::complication);
        startBottomPanelRelayout(EditorTab::complication);
        updatePreviewPlacementOverride(EditorTab::complication);
    }
}

void DesktopEditorController::updatePreviewPlacementOverride(std::optional<EditorTab> tab)
{
    const QString displayId = m_state.activeDisplayId();
    const std::optional<PreviewFactors> factors
        = previewFactors(tab, m_complicationEditing.selectedSlotId().get().has_value());
    if (!factors) {
        clearPreviewPlacementOverride();
        return;
    }
    const double scale = m_settings.clockScaleForDisplay(displayId);
    const QPointF offset = m_settings.clockOffsetForDisplay(displayId);
    // With a scale of 1.2 and a vertical offset of 0.1, the background tab gives 1.2 × 0.65 = 0.78
    // and 0.1 − 0.1 = 0; the complication tab without a slot gives 0.984 and 0.06.
    const FacePlacement preview { scale * factors->scale, offset.x(), offset.y() + factors->verticalShift };
    UserSettingsPreviewOverrideState &overrides = m_settings.previewOverrideState();
    // An equal override asks for no redraw.
    if (overrides.previewPlacementOverride() == preview
        && overrides.previewPlacementOverrideDisplayId() == displayId)
        return;
    // The display id is stored before the placement, so the two already belong together when the
    // placement is set.
    overrides.setPreviewPlacementOverrideDisplayId(displayId);
    m_settings.setPreviewPlacementOverride(preview);
}

void DesktopEditorController::updateSlotHighlightColor()
{
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    if (!m_state.isActive() || !face)
        return;
    const QString displayId = m_state.activeDisplayId();
    const QColor background = m_settings.backgroundRenderSpec(displayId, kit::Clock::current().now()).color;
    const bool transparent
        = m_settings.faceBackgroundVisuals(displayId).backgroundPreset == BackgroundPreset::transparent;
    // The automatic text colour is worked out while the edited display's background lies on the
    // override stack. Push and pop must stay paired: a return between them would leave this
    // background in place for later users of the stack.
    auto &backgrounds = m_settings.renderContextState().galleryBackgroundOverrideStack();
    backgrounds.push(GalleryBackgroundOverride { background, transparent });
    const QColor color = EditorSlotOperations::automaticPrimaryTextColor(m_settings, displayId);
    backgrounds.pop();
    m_complicationEditing.setHighlightStrokeColor(face->id(), color);
}

// Applies the current state once, then starts the two trackers. Raising the generation retires
// trackers of an earlier start: a notice carrying 4 does nothing once the counter stands at 5, and
// does not register again.
void DesktopEditorController::startCoordination()
{
    installSlotTapHandler();
    updatePreviewPlacementOverride(m_state.activeTab());
    updateSlotHighlightColor();
    const quint64 generation = ++m_trackingGeneration;
    trackSlotHighlightInputs(generation);
    trackPlacementResetState(generation);
}

void DesktopEditorController::trackSlotHighlightInputs(quint64 generation)
{
    const std::weak_ptr<int> alive = m_lifetime;
    // The first function reads values only to register them as inputs, so their results are
    // discarded. A setting that should affect the highlight colour has to be read here too, or its
    // change goes unnoticed.
    kit::withObservationTracking(
        [this] {
            const QString displayId = m_state.activeDisplayId();
            m_state.activeTab();
            m_settings.faceBackgroundVisuals(displayId);
            m_settings.contentColorModeForDisplay(displayId);
            m_settings.customContentColorForDisplay(displayId);
            m_settings.backgroundRenderSpec(displayId, kit::Clock::current().now());
        },
        [this, alive, generation] {
            kit::MainQueue::async([this, alive, generation] {
                if (!alive.lock() || generation != m_trackingGeneration || !m_state.isActive())
                    return;
                updateSlotHighlightColor();
                // A registration serves for one change, so it is renewed after each update, and
                // only while the session runs; that is how the tracking ends with the session.
                if (m_state.isActive())
                    trackSlotHighlightInputs(generation);
            });
        });
}

void DesktopEditorController::trackPlacementResetState(quint64 generation)
{
    const std::weak_ptr<int> alive = m_lifetime;
    kit::withObservationTracking(
        [this] {
            // The display and the face are read inside the tracked function, so a change of either
            // also leads to a refit and to registering the flags of the new pair.
            const QString displayId = m_state.activeDisplayId();
            if (const std::shared_ptr<const ClockFace> face = m_state.editingFace()) {
                m_settings.hasCustomOffset(face->id(), displayId);
                m_settings.hasCustomScale(face->id(), displayId);
            } else {
                m_settings.hasAnyCustomOffset();
                m_settings.hasAnyCustomScale();
            }
        },
        [this, alive, generation] {
            kit::MainQueue::async([this, alive, generation] {
                if (!alive.lock() || generation != m_trackingGeneration || !m_state.isActive())
                    return;
                // The top bar shows its reset buttons with these values and changes width.
                refitTopBarPanel();
                if (m_state.isActive())
                    trackPlacementResetState(generation);
            });
        });
}

void DesktopEditorController::resetPlacement(PlacementResetKind kind)
{
    const std::shared_ptr<const ClockFace> face = m_state.editingFace();
    if (!face)
        return;
    const QString displayId = m_state.activeDisplayId();
    // Each kind clears two values, the one for the display and the one for this face on it, and
    // leaves the other kind alone: resetting the position keeps the scale.
    if (kind == PlacementResetKind::position) {
        m_settings.resetClockOffsetsForDisplay(displayId);
        m_settings.resetPlacementOffsets(face->id(), displayId);
    } else {
        m_settings.resetClockScaleForDisplay(displayId);
        m_settings.resetPlacementScale(face->id(), displayId);
    }
    // Refitted at once, without waiting for the queued notice of trackPlacementResetState. The
    // notification goes out last, when the settings already hold the reset values.
    refitTopBarPanel();
    kit::NotificationCenter::defaultCenter().post(QStringLiteral("desktopEditorPlacementDidReset"));
}

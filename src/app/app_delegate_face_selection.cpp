// Face selection: a request for a face becomes stored settings and a change on the desktop. A choice for
// one display is only stored (the desktop windows follow their settings); a choice for all displays clears
// the per-display faces, persists once and is handed to the desktop windows.
#include "app/app_delegate.h"

#include "faces/core/face_registry.h"
#include "kit/main_queue.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

void AppDelegate::selectFace(const QString &faceId)
{
    m_settings.setBatchingUpdates(true);
    const QString current = m_settings.selectedFaceId();
    if (!m_registry.face(faceId))
        m_settings.diagnostics().recordError(QStringLiteral("invalid_face_id"));
    else if (faceId == current)
        m_settings.persistMultiDisplaySettings();
    else
        m_settings.setSelectedFaceId(faceId);
    finishGlobalFaceChange();
}

void AppDelegate::selectAdjacentFace(bool forward, const std::optional<QString> &displayId)
{
    if (displayId) {
        const QString current = m_settings.faceIdForDisplay(*displayId);
        const QString next = forward ? m_registry.nextFaceId(current) : m_registry.previousFaceId(current);
        m_settings.setFaceForDisplay(next, *displayId);
        return;
    }
    const QString current = m_settings.selectedFaceId();
    const QString next = forward ? m_registry.nextFaceId(current) : m_registry.previousFaceId(current);
    m_settings.setBatchingUpdates(true);
    m_settings.selectFace(next);
    finishGlobalFaceChange();
}

void AppDelegate::finishGlobalFaceChange()
{
    // Batching is on: nothing is written until the one persist below.
    if (const auto cleared = UserSettings::clearDisplayFaceOverrides(m_settings.displaySettingsById()))
        m_settings.setDisplaySettingsById(*cleared);
    m_settings.setBatchingUpdates(false);
    m_settings.persistMultiDisplaySettings();
    m_settings.refreshDesktopSamplingNeed();
    applySelectedFace();
}

void AppDelegate::applySelectedFace()
{
    if (const ClockFace *face = m_registry.face(m_settings.selectedFaceId()))
        m_wallpaperController->start(*face);
}

void AppDelegate::refreshEditorAfterFaceChange()
{
    const DesktopEditorStateSource &state = DesktopEditorStateSource::shared();
    if (!state.isActive())
        return;
    const ClockFace *face = m_registry.face(m_settings.faceIdForDisplay(state.activeDisplayId()));
    if (!face)
        return;
    kit::MainQueue::async([face] { DesktopEditorControllerSource::shared().refreshEditingFace(*face); });
}

#pragma once

#include "settings/face_placement.h"

#include <QColor>
#include <QString>

#include <optional>

// Temporary overrides that the editor, the onboarding and the screen saver set while they show a face:
// a background colour and a placement, each optionally for one display. All absent at creation; each
// stays until its writer clears it. Nothing here is persisted.
//
// Main thread only; an identity owned by the settings store (not copyable).
class UserSettingsPreviewOverrideState
{
public:
    UserSettingsPreviewOverrideState();
    ~UserSettingsPreviewOverrideState();
    UserSettingsPreviewOverrideState(const UserSettingsPreviewOverrideState &) = delete;
    UserSettingsPreviewOverrideState &operator=(const UserSettingsPreviewOverrideState &) = delete;

    // The background colour to show instead of the resolved one.
    std::optional<QColor> previewBackgroundOverride() const { return m_previewBackgroundOverride; }
    void setPreviewBackgroundOverride(const std::optional<QColor> &color)
    {
        m_previewBackgroundOverride = color;
    }
    // The display the background override is for; absent: the store decides (it is not tied to one).
    std::optional<QString> previewBackgroundOverrideDisplayId() const
    {
        return m_previewBackgroundOverrideDisplayId;
    }
    void setPreviewBackgroundOverrideDisplayId(const std::optional<QString> &displayId)
    {
        m_previewBackgroundOverrideDisplayId = displayId;
    }

    // The placement shown while the editor moves or resizes the clock. Set through the store, which also
    // bumps its face-colour-configuration revision.
    std::optional<FacePlacement> previewPlacementOverride() const { return m_previewPlacementOverride; }
    void setPreviewPlacementOverride(const std::optional<FacePlacement> &placement)
    {
        m_previewPlacementOverride = placement;
    }
    // The display the placement override is for; absent: every display.
    std::optional<QString> previewPlacementOverrideDisplayId() const
    {
        return m_previewPlacementOverrideDisplayId;
    }
    void setPreviewPlacementOverrideDisplayId(const std::optional<QString> &displayId)
    {
        m_previewPlacementOverrideDisplayId = displayId;
    }

private:
    std::optional<QColor> m_previewBackgroundOverride;
    std::optional<QString> m_previewBackgroundOverrideDisplayId;
    std::optional<FacePlacement> m_previewPlacementOverride;
    std::optional<QString> m_previewPlacementOverrideDisplayId;
};

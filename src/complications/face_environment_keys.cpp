/*
 * Hands the store's slot-highlight flag and the face's display identifier to a face's root view,
 * reading the flag once so that both highlight modes agree.
 */
#include "complications/face_environment_keys.h"

#include "kit/views/view.h"
#include "settings/user_settings.h"

void setComplicationSlotEnvironmentValues(kit::View &root, const std::optional<QString> &faceDisplayId)
{
    const bool highlight = UserSettings::shared().renderContextState().isComplicationSlotHighlightRendering();
    root.setEnvironmentValue<ComplicationSlotHighlightModeKey>(highlight);
    root.setEnvironmentValue<UnifiedComplicationSlotOverlayModeKey>(highlight);
    root.setEnvironmentValue<ComplicationSlotDisplayIdKey>(faceDisplayId);
}

/*
 * Swaps the preview background colour held in the settings' shared override state for a night
 * colour, and later puts the earlier one back. The prior colour lives in the object while the
 * override lives in the settings, so appear and disappear must be given the same settings.
 */
#include "onboarding/screen_saver_preview_background.h"

#include "kit/clock.h"
#include "settings/user_settings.h"

std::optional<QColor> applyScreenSaverPreviewBackground(UserSettings &settings)
{
    UserSettingsPreviewOverrideState &state = settings.previewOverrideState();
    // Read before the write below, which would replace it with the night colour.
    const std::optional<QColor> prior = state.previewBackgroundOverride();
    const BackgroundRenderColors night
        = settings.previewBackgroundRenderSpec(BackgroundPreset::gradientNight, std::nullopt, kit::Clock::current().now());
    state.setPreviewBackgroundOverride(night.color);
    state.setPreviewBackgroundOverrideDisplayId(std::nullopt);
    return prior;
}

void ScreenSaverPreviewBackgroundOverride::appear(UserSettings &settings)
{
    if (m_isApplied)
        return;
    m_priorOverride = applyScreenSaverPreviewBackground(settings);
    m_isApplied = true;
}

void ScreenSaverPreviewBackgroundOverride::disappear(UserSettings &settings)
{
    if (!m_isApplied)
        return;
    UserSettingsPreviewOverrideState &state = settings.previewOverrideState();
    state.setPreviewBackgroundOverride(m_priorOverride);
    state.setPreviewBackgroundOverrideDisplayId(std::nullopt);
    m_priorOverride.reset();
    m_isApplied = false;
}

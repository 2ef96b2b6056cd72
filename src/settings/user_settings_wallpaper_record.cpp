// The wallpaper record of a display, for faces that follow the wallpaper itself.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "settings/user_settings_p.h"

namespace Property = UserSettingsProperty;

DisplayWallpaperRecord UserSettings::prefersDarkWallpaper(const std::optional<QString> &displayId) const
{
    // The wallpaper subsystem bumps the generation whenever what it knows of a wallpaper changes.
    m_registrar.access(Property::desktopColorSampleGeneration);
    const QDateTime date = m_renderContextState.currentRenderingDate(kit::Clock::current().now());
    const WallpaperContext context = resolveWallpaperContext(samplingDisplayKey(displayId), date);
    return DisplayWallpaperRecord {
        .wallpaperVariantToken = context.variantToken,
        .prefersDarkVariant = context.prefersDark,
        .representativeColor = context.representativeColor,
        .usesRepresentativeColorSampling = context.usesRepresentativeColorSampling.value_or(false),
    };
}

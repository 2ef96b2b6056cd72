/*
 * Translates the settings side's wallpaper questions into calls on the context resolver and the
 * contrast service. It keeps no results of its own, so each answer reflects what those two hold at
 * the time of the call.
 */
#include "wallpaper/desktop_wallpaper_sampling_source.h"

#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"
#include "wallpaper/wallpaper_contrast_service.h"

using Resolver = UserSettingsDesktopWallpaperContextResolver;

DesktopWallpaperSamplingSource::DesktopWallpaperSamplingSource(WallpaperContrastService &service)
    : m_service(service)
{
}

std::optional<DesktopWallpaperFacts> DesktopWallpaperSamplingSource::resolveWallpaperContext(
    const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId)
{
    // Two steps can fail, finding the screen and resolving its wallpaper, and either one gives
    // none rather than partly filled facts.
    const std::optional<kit::ScreenInfo> screen = Resolver::screenForDisplayIds(displayId, fallbackDisplayId);
    if (!screen)
        return std::nullopt;
    const std::optional<Resolver::DesktopWallpaperContext> context = Resolver::resolve(screen);
    if (!context)
        return std::nullopt;
    // Copied field by field into the settings side's own type; a field added there has to be
    // filled here too.
    return DesktopWallpaperFacts {
        .imageURL = context->imageURL,
        .wallpaperVariantToken = context->wallpaperVariantToken,
        .prefersDarkVariant = context->prefersDarkVariant,
        .representativeColor = context->representativeColor,
        .usesRepresentativeColorSampling = context->usesRepresentativeColorSampling,
    };
}

std::optional<bool> DesktopWallpaperSamplingSource::foregroundSampleForDisplay(const std::optional<QString> &key) const
{
    return m_service.foregroundSampleForDisplay(key);
}

QColor DesktopWallpaperSamplingSource::representativeColorForDisplay(const std::optional<QString> &key) const
{
    return m_service.representativeColorForDisplay(key);
}

bool DesktopWallpaperSamplingSource::lastSamplingReadWallpaper(const QString &displayId) const
{
    // A display without any diagnostic so far counts as not read from the wallpaper file.
    const std::optional<ContrastDiagnostic> diagnostic = m_service.state().lastDiagnostic(displayId);
    return diagnostic && diagnostic->samplingMethod == ContrastDiagnostic::SamplingMethod::wallpaperFile;
}

void DesktopWallpaperSamplingSource::resampleAllDisplays()
{
    m_service.resampleAllDisplays();
}

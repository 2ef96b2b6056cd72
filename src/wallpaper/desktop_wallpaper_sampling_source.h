#pragma once

#include "settings/wallpaper_sampling_source.h"

class WallpaperContrastService;

// The settings store's wallpaper seam over the wallpaper subsystem: contexts from the wallpaper context
// resolver (reading the installed WallpaperSystemSource), decisions and colours from a contrast service.
// Installed by the application at start-up. Main thread only.
class DesktopWallpaperSamplingSource final : public WallpaperSamplingSource
{
public:
    // `service` is not owned; it must outlive the source.
    explicit DesktopWallpaperSamplingSource(WallpaperContrastService &service);

    std::optional<DesktopWallpaperFacts> resolveWallpaperContext(
        const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId) override;
    std::optional<bool> foregroundSampleForDisplay(const std::optional<QString> &key) const override;
    QColor representativeColorForDisplay(const std::optional<QString> &key) const override;
    bool lastSamplingReadWallpaper(const QString &displayId) const override;
    void resampleAllDisplays() override;

private:
    WallpaperContrastService &m_service;
};

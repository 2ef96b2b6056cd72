#pragma once

#include "settings/contrast_sampling_profile.h"
#include "settings/location_source.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"
#include "wallpaper/wallpaper_contrast_state.h"
#include "wallpaper/wallpaper_dominant_memory_store.h"

#include <QColor>
#include <QDateTime>

#include <optional>

// The colour one sampling found for a wallpaper: where it came from, the source's own white-text decision
// and how clear that decision was, when the source made or measured one. No colour: nothing was found.
struct WallpaperColorResult
{
    std::optional<QColor> color {};
    WallpaperContrastState::ColorSource colorSource = WallpaperContrastState::ColorSource::wallpaperFile;
    std::optional<bool> prefersWhiteText {};
    std::optional<double> decisionMargin {};

    friend bool operator==(const WallpaperColorResult &, const WallpaperColorResult &) = default;
};

// The colour of one wallpaper taken from the wallpaper itself: the colour its provider announced, a
// neutral grey when it asks for one and announced none, or a small thumbnail of the file (a still, a
// frame of a multi-frame image, a frame of a video) reduced by ThemePalette::fromImage. Reads files and
// decodes images: meant for the contrast service's I/O queue. A file that cannot be opened or decoded is
// remembered and not read again until it changes (UnreadableWallpaperFiles). Called on the main thread, the
// decoding moves to another thread while the caller waits. Stateless; any thread.
namespace WallpaperFileSampling {

using Context = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;

// The longer side of the thumbnail (pixels) for a sampling region: 8 / height for a strip (800 for one
// of 1 % or less), within 128…768; 128 without a region or for one without height.
int thumbnailSize(const std::optional<QRectF> &region);

// `location` picks the frame of a sun-driven wallpaper; read it on the main thread and pass it in.
WallpaperColorResult sampleWallpaperFile(const Context &context, bool dark, const ContrastSamplingProfile &profile,
    const QDateTime &samplingDate, const std::optional<GeoCoordinate> &location);

// sampleWallpaperFile as a cache entry: the colour's hexString, the decision (the colour's own contrast
// when the source made none), `nature` and `frameIdentity`, updated now. None without a colour.
std::optional<BuiltInWallpaperCatalogEntry> sampleWallpaperFileColor(const Context &context, bool dark,
    const ContrastSamplingProfile &profile, const QDateTime &samplingDate, const std::optional<GeoCoordinate> &location,
    WallpaperNature nature, const std::optional<QString> &frameIdentity);

// The entry a colour result is remembered as (decision as above, updated now).
BuiltInWallpaperCatalogEntry catalogEntry(const WallpaperColorResult &result, WallpaperNature nature,
    const std::optional<QString> &frameIdentity);

} // namespace WallpaperFileSampling

#pragma once

#include "settings/user_settings_desktop_sampling_state.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

// What the settings store asks of the wallpaper subsystem: the wallpaper context resolver's answer and
// the contrast service's decisions. The wallpaper subsystem installs its source here; until it does, the
// default source knows no wallpaper: no context, no decision, and a neutral grey as the representative
// colour. The desktop colour samples themselves live in the settings store
// (UserSettingsDesktopSamplingState).
//
// Every display argument is a sampling key (UserSettings::samplingDisplayKey): a display identifier, or
// none for the global values. Main thread only.

// What is known of the wallpaper of one display; every part may be unknown.
struct WallpaperContext
{
    std::optional<QString> fileURL {}; // the wallpaper file (a path or a file URL)
    std::optional<QString> variantToken {}; // "style:dark", "style:dynamic", …
    std::optional<bool> prefersDark {}; // the wallpaper is dark
    std::optional<QColor> representativeColor {};
    std::optional<bool> usesRepresentativeColorSampling {};

    friend bool operator==(const WallpaperContext &, const WallpaperContext &) = default;
};

class WallpaperSamplingSource
{
public:
    virtual ~WallpaperSamplingSource();

    // Resolves the display's wallpaper at `date`.
    virtual WallpaperContext resolveWallpaperContext(
        const std::optional<QString> &key, const QDateTime &date);
    // A text that identifies the desktop behind a transparent background, for cache identifiers.
    virtual QString desktopWallpaperIdentity(const std::optional<QString> &key) const;

    // The contrast service's decision (true: white text) for the display, else for the main screen,
    // else its only decision; none otherwise.
    virtual std::optional<bool> foregroundSampleForDisplay(const std::optional<QString> &key) const;
    // The colour that represents the display's wallpaper; never absent.
    virtual QColor representativeColorForDisplay(const std::optional<QString> &key) const;
    // Samples every tracked display again.
    virtual void resampleAllDisplays();

    // The installed source, or the default one that knows no wallpaper.
    static WallpaperSamplingSource &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the default.
    static void setCurrent(WallpaperSamplingSource *source);
};

// The kind of the wallpaper file named by the sample, else by the context: "video" (mov, mp4, m4v),
// "image" (heic, heif, jpeg, png, tiff, gif, bmp, webp), "other" for any other extension, "unknown" when
// neither names a file.
QString wallpaperKind(const std::optional<DesktopColorSample> &sample, const WallpaperContext &context);

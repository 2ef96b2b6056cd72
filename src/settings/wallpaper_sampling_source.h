#pragma once

#include "settings/user_settings_desktop_sampling_state.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <optional>

// What the settings store asks of the wallpaper subsystem: the wallpaper context resolver's answer and
// the contrast service's decisions. The wallpaper subsystem installs its source here; until it does, the
// default source knows no wallpaper: no context, no decision, and a neutral grey as the representative
// colour. The desktop colour samples and the wallpaper facts last resolved live in the settings store
// (UserSettingsDesktopSamplingState).
//
// Main thread only.

// What is known of the wallpaper of one display (UserSettings::resolveWallpaperContext); every part but
// the sampling flag may be unknown. A value type.
struct DesktopWallpaperFacts
{
    std::optional<QUrl> imageURL {}; // the wallpaper file, or an address naming a picture without one
    std::optional<QString> wallpaperVariantToken {}; // "style:dark", "style:dynamic", …
    std::optional<bool> prefersDarkVariant {}; // the dark variant shows
    std::optional<QColor> representativeColor {};
    bool usesRepresentativeColorSampling = false; // representativeColor stands for the picture

    friend bool operator==(const DesktopWallpaperFacts &, const DesktopWallpaperFacts &) = default;
};

class WallpaperSamplingSource
{
public:
    virtual ~WallpaperSamplingSource();

    // The wallpaper context of the screen `displayId` names (none when it names none), else of the screen
    // `fallbackDisplayId` names, else of the primary screen; none without a screen or a context. Reads the
    // system afresh on every call.
    virtual std::optional<DesktopWallpaperFacts> resolveWallpaperContext(
        const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId);

    // The contrast service's decision (true: white text) for the display, else for the main screen,
    // else its only decision; none otherwise.
    virtual std::optional<bool> foregroundSampleForDisplay(const std::optional<QString> &key) const;
    // The colour the contrast service took to represent the display's wallpaper; never absent.
    virtual QColor representativeColorForDisplay(const std::optional<QString> &key) const;
    // Whether the contrast service's last sampling of the display (else of another display) read the
    // wallpaper itself rather than deriving a colour from the appearance.
    virtual bool lastSamplingReadWallpaper(const QString &displayId) const;
    // Samples every tracked display again.
    virtual void resampleAllDisplays();

    // The installed source, or the default one that knows no wallpaper.
    static WallpaperSamplingSource &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the default.
    static void setCurrent(WallpaperSamplingSource *source);
};

// The key of a display's desktop sample: the absolute text of `imageURL` ("fallback" without one), the
// sample token appended, then "-variant:" and the variant token when there is one. A new wallpaper, colour,
// text decision or variant gives a new key. Pure.
QString desktopSampleKey(const std::optional<QUrl> &imageURL, const QString &sampleToken,
    const std::optional<QString> &variantToken);

// The kind of a wallpaper file by its lower-cased extension: "video" (mov, mp4, m4v, hevc), "image" (heic,
// heif, jpeg, jpg, png, tiff, tif, bmp, gif, webp), "other" for any other extension or none. Pure.
QString wallpaperKindToken(const QUrl &url);
// The kind of the file the sample names, else the facts' file; "unknown" when neither names one. Pure.
QString wallpaperKindForSample(const std::optional<DesktopColorSample> &sample, const DesktopWallpaperFacts &facts);

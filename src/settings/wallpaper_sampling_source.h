#pragma once

#include "settings/theme_palette.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

// What the settings store learns about the desktop wallpaper of each display: the desktop colour
// samples and wallpaper facts of the sampling state, and the decisions of the wallpaper contrast
// service. The wallpaper subsystem installs its source here; until it does, the default source knows no
// wallpaper: no sample, no token, no decision, and a neutral grey as the representative colour.
//
// Every display argument is a sampling key (UserSettings::samplingDisplayKey): a display identifier, or
// none for the global values. Main thread only.

// The colour sampled from a display's wallpaper.
struct DesktopColorSample
{
    std::optional<QString> imageURL {}; // the wallpaper file (a path or a file URL)
    QColor color {}; // the sampled colour
    bool prefersWhiteText = true; // white text reads better over it
    std::optional<double> decisionMargin {}; // how clear that decision was

    friend bool operator==(const DesktopColorSample &, const DesktopColorSample &) = default;
};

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

    // The sample kept for the display, else the global sample, else none.
    virtual std::optional<DesktopColorSample> desktopColorSampleForDisplay(
        const std::optional<QString> &key) const;
    // The wallpaper variant token of the display (for no key: the global token).
    virtual std::optional<QString> desktopWallpaperVariantToken(const std::optional<QString> &key) const;
    // The dark flag of the display's wallpaper (for no key: the global flag).
    virtual std::optional<bool> desktopWallpaperPrefersDark(const std::optional<QString> &key) const;
    // Resolves the display's wallpaper at `date` and keeps what it learnt, so that the reads above see it.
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

    // Drops every kept desktop colour sample.
    virtual void clearDesktopColorSamples();

    // The text colour for `background`: white for a preference of true, dark ("#111111") for false,
    // without one the colour of higher contrast (white on a tie); with how safely it reads.
    virtual TextReadability readability(const QColor &background, std::optional<bool> prefersWhiteText) const;

    // The installed source, or the default one that knows no wallpaper.
    static WallpaperSamplingSource &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the default.
    static void setCurrent(WallpaperSamplingSource *source);
};

// Whether a wallpaper is dark, from its lower-cased variant token: "style:dark" true, "style:light"
// false; a token without "style:automatic" none; then "appearance:dark" true, "appearance:light" false;
// otherwise `prefersDark`.
std::optional<bool> wallpaperTokenPrefersDark(const QString &token, std::optional<bool> prefersDark);

// The kind of the wallpaper file named by the sample, else by the context: "video" (mov, mp4, m4v),
// "image" (heic, heif, jpeg, png, tiff, gif, bmp, webp), "other" for any other extension, "unknown" when
// neither names a file.
QString wallpaperKind(const std::optional<DesktopColorSample> &sample, const WallpaperContext &context);

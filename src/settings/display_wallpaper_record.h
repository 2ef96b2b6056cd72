#pragma once

#include <QColor>
#include <QString>

#include <optional>

// What is known of a display's current wallpaper, as faces read it (UserSettings::desktopWallpaperTraits).
// A value type; any thread.
struct DisplayWallpaperRecord
{
    // Entries joined by "#", each "provider:", "style:", "colorscheme:" or "appearance:" and an
    // identifier; none when the wallpaper is not known.
    std::optional<QString> wallpaperVariantToken {};
    std::optional<bool> prefersDarkVariant {}; // the wallpaper is dark
    std::optional<QColor> representativeColor {};
    bool usesRepresentativeColorSampling = false;

    friend bool operator==(const DisplayWallpaperRecord &, const DisplayWallpaperRecord &) = default;
};

#pragma once

#include "settings/raw_value_enum.h"

#include <QString>

// How a wallpaper changes: one picture, frames by light or dark appearance, frames by the sun or the
// time of day, or a video. Stored and coded as its raw value.
enum class WallpaperNature {
    staticImage, // raw value "static" (`static` is reserved in C++)
    dynamicAppearance,
    dynamicTemporal,
    video,
};

QString rawValue(WallpaperNature nature);
template <> std::optional<WallpaperNature> fromRawValue<WallpaperNature>(const QString &rawValue);
template <> const QList<WallpaperNature> &allCases<WallpaperNature>();

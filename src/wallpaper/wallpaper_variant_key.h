#pragma once

#include "wallpaper/wallpaper_nature.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One variant of a system wallpaper. Its token() is the key of the built-in wallpaper catalogue, so its
// grammar is part of that stored file's meaning. A hashable value type; any thread.
struct WallpaperVariantKey
{
    QString provider; // the wallpaper store's provider, or one derived from the file's path
    QString asset; // the standardised file path, or the URL text when it is no file
    QString style; // "default" when the variant token has none
    QString appearance; // "light" or "dark"
    QString colorScheme; // "default" when the variant token has none
    WallpaperNature nature = WallpaperNature::staticImage;
    std::optional<QString> frameIdentity; // "frame:<index>/<count>" of a multi-frame wallpaper

    // The eight parts "algorithm:representative-local-v3", "provider:…", "asset:…", "style:…",
    // "appearance:…", "colorscheme:…", "nature:<raw value>" and the frame identity (else "frame:nil"),
    // joined by "#". Values go in unescaped: a "#" inside one is not protected.
    QString token() const;

    // A keyed object with the field names as keys; "nature" as its raw value, "frameIdentity" left out
    // when absent.
    QJsonObject toJson() const;
    // None unless every key but "frameIdentity" holds a string (and "nature" a raw value); a
    // "frameIdentity" that is null or absent reads as none, one of another type fails the whole key.
    static std::optional<WallpaperVariantKey> fromJson(const QJsonValue &value);

    friend bool operator==(const WallpaperVariantKey &, const WallpaperVariantKey &) = default;
};

size_t qHash(const WallpaperVariantKey &key, size_t seed = 0);

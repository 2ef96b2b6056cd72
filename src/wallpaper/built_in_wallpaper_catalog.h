#pragma once

#include "wallpaper/wallpaper_dominant_memory_store.h"
#include "wallpaper/wallpaper_variant_key.h"

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace kit {
class Clock;
}

// Remembers one colour decision per variant of the system's own wallpapers, and decides whether a
// wallpaper is a system one at all (by its variant token, its path, or a scan of the system wallpaper
// folders at most every 12 hours). Safe from any thread.
class BuiltInWallpaperCatalogService
{
public:
    static constexpr double scanTTL = 43200.0;
    static constexpr qsizetype maxEntries = 2048;
    using Sampler = std::function<std::optional<BuiltInWallpaperCatalogEntry>()>;

    // The folders a scan walks: the platform's two, then the distribution's own wallpaper folders.
    static QStringList defaultRoots();
    static BuiltInWallpaperCatalogService &shared();
    // Reads `filePath` now. `clock` (not owned) tells the time of scans; kit::Clock::current() when null.
    BuiltInWallpaperCatalogService(
        const QString &filePath, QStringList roots = defaultRoots(), kit::Clock *clock = nullptr);

    // Lower case; a symbolic-link-free absolute path for a file URL, the whole text otherwise.
    static QString normalizedPath(const QUrl &url);

    bool isBuiltInAsset(const QUrl &url, const std::optional<QString> &variantToken);
    // Walks the roots when the last scan is missing or older than 12 hours.
    void scanBuiltInAssets();
    // The entry for the variant of a system wallpaper: the remembered one, else the sampler's, which is
    // then remembered. None for any other wallpaper (the sampler does not run) or when the sampler finds
    // nothing. A hit never touches the file.
    std::optional<BuiltInWallpaperCatalogEntry> update(const QUrl &url, const std::optional<QString> &variantToken,
        const WallpaperVariantKey &key, const Sampler &sampler);

    std::optional<QDateTime> scannedAt() const;

private:
    QDateTime now() const;
    void write(const WallpaperColorEntries &entries, double scannedAtSeconds) const;

    mutable QMutex m_lock;
    QString m_filePath;
    QStringList m_roots;
    kit::Clock *m_clock = nullptr;
    WallpaperColorEntries m_entries;
    QSet<QString> m_builtInAssetPaths;
    std::optional<QDateTime> m_scannedAt;
};

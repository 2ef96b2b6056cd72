#pragma once

#include "wallpaper/wallpaper_nature.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <optional>

// One remembered colour decision for a wallpaper: the entry of both wallpaper colour caches.
struct BuiltInWallpaperCatalogEntry
{
    QString dominantColorHex; // "#RRGGBB", as hexString writes it
    bool prefersWhiteText = false;
    WallpaperNature nature = WallpaperNature::staticImage;
    std::optional<QString> frameIdentity {};
    double updatedAt = 0; // seconds since 2001-01-01 00:00:00 UTC

    QJsonObject toJson() const; // without "frameIdentity" when there is none
    // None when a required key is missing, has the wrong type, or the nature names no case.
    static std::optional<BuiltInWallpaperCatalogEntry> fromJson(const QJsonValue &value);

    friend bool operator==(const BuiltInWallpaperCatalogEntry &, const BuiltInWallpaperCatalogEntry &) = default;
};

using WallpaperColorEntries = QHash<QString, BuiltInWallpaperCatalogEntry>;

// The "entries" object of both cache files; none when any entry is invalid.
std::optional<WallpaperColorEntries> wallpaperColorEntriesFromJson(const QJsonValue &value);
QJsonObject wallpaperColorEntriesToJson(const WallpaperColorEntries &entries);

// The folder of both caches: "com.tovira.wallpaper-contrast" in the user's caches folder, or in the
// temporary folder when there is none.
QString wallpaperContrastCacheFolder();
// Removes the (count - maxEntries) entries with the smallest updatedAt.
void evictOldestWallpaperColorEntries(WallpaperColorEntries &entries, qsizetype maxEntries);
// Creates the folder and replaces `filePath` whole with `data`. Failures are logged once per process and
// otherwise ignored: the caches stay usable in memory.
void writeWallpaperColorCacheFile(const QString &filePath, const QByteArray &data);

// Remembers, across launches, the colour decision for a wallpaper seen through one sampling profile and
// appearance, so a wallpaper is decoded once. A hit never touches the file. Safe from any thread.
class WallpaperDominantMemoryStore
{
public:
    static constexpr qsizetype maxEntries = 4096;

    static WallpaperDominantMemoryStore &shared();
    // Reads `filePath` now; a missing, malformed or other-version file gives an empty table.
    explicit WallpaperDominantMemoryStore(const QString &filePath);

    QString filePath() const { return m_filePath; }
    std::optional<BuiltInWallpaperCatalogEntry> entryForKey(const QString &key) const;
    // Records the entry, evicts the oldest beyond maxEntries and rewrites the file. Never fails.
    void store(const BuiltInWallpaperCatalogEntry &entry, const QString &key);

private:
    mutable QMutex m_lock;
    QString m_filePath;
    WallpaperColorEntries m_entries;
};

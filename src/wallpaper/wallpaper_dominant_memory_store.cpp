/*
 * Remembers colour decisions for wallpapers in a table that lives in memory and is mirrored to a
 * JSON file. The constructor reads the file once; after that, lookups use only the table, and each
 * store() changes it under the lock, trims it and writes the whole document again. The conversion,
 * trimming and writing helpers are free functions without a table of their own, so another cache
 * with the same entries can use them. Reading is strict and all or nothing: a document that fails
 * a check leaves the table empty.
 */
#include "wallpaper/wallpaper_dominant_memory_store.h"

#include "kit/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

const QString kDominant = QStringLiteral("dominantColorHex");
const QString kWhite = QStringLiteral("prefersWhiteText");
const QString kNature = QStringLiteral("nature");
const QString kFrame = QStringLiteral("frameIdentity");
const QString kUpdatedAt = QStringLiteral("updatedAt");

} // namespace

QJsonObject BuiltInWallpaperCatalogEntry::toJson() const
{
    QJsonObject object { { kDominant, dominantColorHex }, { kWhite, prefersWhiteText },
        { kNature, rawValue(nature) }, { kUpdatedAt, updatedAt } };
    if (frameIdentity) {
        object.insert(kFrame, *frameIdentity);
    }
    return object;
}

std::optional<BuiltInWallpaperCatalogEntry> BuiltInWallpaperCatalogEntry::fromJson(const QJsonValue &value)
{
    // toObject() gives an empty object for other kinds of value, so this line is harmless before
    // the isObject() check.
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !object.value(kDominant).isString() || !object.value(kWhite).isBool()
        || !object.value(kNature).isString() || !object.value(kUpdatedAt).isDouble()) {
        return std::nullopt;
    }
    const auto nature = fromRawValue<WallpaperNature>(object.value(kNature).toString());
    const QJsonValue frame = object.value(kFrame);
    // The frame may be absent, but when the key is there it must hold a string; a JSON null or a
    // number rejects the entry.
    if (!nature || !(frame.isUndefined() || frame.isString())) {
        return std::nullopt;
    }
    return BuiltInWallpaperCatalogEntry {
        .dominantColorHex = object.value(kDominant).toString(),
        .prefersWhiteText = object.value(kWhite).toBool(),
        .nature = *nature,
        .frameIdentity = frame.isString() ? std::optional<QString>(frame.toString()) : std::nullopt,
        .updatedAt = object.value(kUpdatedAt).toDouble(),
    };
}

std::optional<WallpaperColorEntries> wallpaperColorEntriesFromJson(const QJsonValue &value)
{
    // A missing "entries" key arrives as an undefined value and is refused here, whereas an empty
    // object is valid and gives an empty table.
    if (!value.isObject()) {
        return std::nullopt;
    }
    WallpaperColorEntries entries;
    const QJsonObject table = value.toObject();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const auto entry = BuiltInWallpaperCatalogEntry::fromJson(it.value());
        if (!entry) {
            return std::nullopt; // one bad entry spoils the document; the next write replaces it
        }
        entries.insert(it.key(), *entry);
    }
    return entries;
}

QJsonObject wallpaperColorEntriesToJson(const WallpaperColorEntries &entries)
{
    QJsonObject table;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        table.insert(it.key(), it->toJson());
    }
    return table;
}

// Only works out the path; the folder is created when a cache file is first written.
QString wallpaperContrastCacheFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) {
        base = QDir::tempPath();
    }
    return QDir(base).filePath(QStringLiteral("com.tovira.wallpaper-contrast"));
}

void evictOldestWallpaperColorEntries(WallpaperColorEntries &entries, qsizetype maxEntries)
{
    if (entries.size() <= maxEntries) {
        return;
    }
    // Keys are copied out first, so that removing entries does not disturb the walk over the hash.
    // The pairs sort by updatedAt and then by key, which makes the choice between equal times
    // independent of hash order. With 4097 entries and a limit of 4096 the excess is 1, and just
    // the first pair goes.
    QList<std::pair<double, QString>> byAge;
    byAge.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        byAge.append({ it->updatedAt, it.key() });
    }
    std::sort(byAge.begin(), byAge.end());
    const qsizetype excess = entries.size() - maxEntries;
    for (qsizetype i = 0; i < excess; ++i) {
        entries.remove(byAge.at(i).second);
    }
}

void writeWallpaperColorCacheFile(const QString &filePath, const QByteArray &data)
{
    static std::atomic_bool logged = false;
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // QSaveFile writes beside the target and puts the new file in place at commit(). If opening,
    // writing or committing fails, the previous cache file stays whole.
    QSaveFile file(filePath);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) {
        return;
    }
    // A cache: the decisions stay in memory; say so once rather than on every sampling.
    if (!logged.exchange(true)) {
        qCWarning(kit::Log::category("WallpaperContrast"))
            << "cannot write the wallpaper colour cache" << filePath << file.errorString();
    }
}

WallpaperDominantMemoryStore &WallpaperDominantMemoryStore::shared()
{
    // Created on first use, which is also when the file is read, and never deleted, so it can
    // still be used while other static objects are being destroyed.
    static WallpaperDominantMemoryStore *instance = new WallpaperDominantMemoryStore(
        QDir(wallpaperContrastCacheFolder()).filePath(QStringLiteral("dominant-memory-v1.json")));
    return *instance;
}

WallpaperDominantMemoryStore::WallpaperDominantMemoryStore(const QString &filePath)
    : m_filePath(filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonValue version = document.value(QStringLiteral("version"));
    auto entries = wallpaperColorEntriesFromJson(document.value(QStringLiteral("entries")));
    // Malformed JSON becomes an empty object, so its version is undefined and fails the same test
    // as a foreign version. The file is left alone until the next store() replaces it.
    if (!version.isDouble() || version.toDouble() != 1 || !entries) {
        return;
    }
    m_entries = std::move(*entries);
}

std::optional<BuiltInWallpaperCatalogEntry> WallpaperDominantMemoryStore::entryForKey(const QString &key) const
{
    const QMutexLocker locker(&m_lock);
    // The entry is copied into the result while the lock is still held, so the caller keeps no
    // link to the table.
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? std::nullopt : std::optional(*it);
}

void WallpaperDominantMemoryStore::store(const BuiltInWallpaperCatalogEntry &entry, const QString &key)
{
    WallpaperColorEntries copy;
    {
        const QMutexLocker locker(&m_lock);
        m_entries.insert(key, entry);
        evictOldestWallpaperColorEntries(m_entries, maxEntries);
        // The copy lets the JSON conversion and the disk write run after the lock is released, so
        // lookups do not wait for the file. QHash shares its data until one side changes, which
        // keeps the copy cheap.
        copy = m_entries;
    }
    const QJsonObject document { { QStringLiteral("version"), 1 },
        { QStringLiteral("entries"), wallpaperColorEntriesToJson(copy) } };
    writeWallpaperColorCacheFile(m_filePath, QJsonDocument(document).toJson(QJsonDocument::Compact));
}

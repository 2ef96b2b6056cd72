/*
 * Decides whether a wallpaper belongs to the system and keeps a colour entry for each variant
 * token, in memory and in a JSON file. update() first asks isBuiltInAsset(), which may scan the
 * root folders, then looks the token up and runs the sampler only on a miss. m_lock guards the
 * entries, the scanned paths and the scan time. It is released during the folder walk, the
 * sampling and the file writing, which work on local data or copies.
 */
#include "wallpaper/built_in_wallpaper_catalog.h"

#include "kit/clock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Lower case and without the dot, as the scan compares them with a lower-cased suffix; films count
// as wallpapers as well as pictures.
const QSet<QString> &knownExtensions()
{
    static const QSet<QString> extensions { QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpeg"),
        QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif"),
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("mov"),
        QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("hevc") };
    return extensions;
}

// Seconds are counted from 1 January 2001 UTC in the cache files.
const QDateTime &referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

} // namespace

QStringList BuiltInWallpaperCatalogService::defaultRoots()
{
    return { QStringLiteral("/System/Library/Desktop Pictures"), QStringLiteral("/System/Library/ExtensionKit/Extensions"),
        QStringLiteral("/usr/share/backgrounds"), QStringLiteral("/usr/share/wallpapers") };
}

BuiltInWallpaperCatalogService &BuiltInWallpaperCatalogService::shared()
{
    // Never deleted, so the instance stays usable while other statics are being destroyed at exit.
    static auto *instance = new BuiltInWallpaperCatalogService(
        QDir(wallpaperContrastCacheFolder()).filePath(QStringLiteral("built-in-catalog-v1.json")));
    return *instance;
}

BuiltInWallpaperCatalogService::BuiltInWallpaperCatalogService(
    const QString &filePath, QStringList roots, kit::Clock *clock)
    : m_filePath(filePath)
    , m_roots(std::move(roots))
    , m_clock(clock)
{
    // A missing or unreadable file is no error: the catalog starts empty and the next write
    // supplies the file.
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonValue version = document.value(QStringLiteral("version"));
    const QJsonValue scanned = document.value(QStringLiteral("scannedAt"));
    auto entries = wallpaperColorEntriesFromJson(document.value(QStringLiteral("entries")));
    // All or nothing: a missing field, another version or entries that do not parse discard the
    // whole file. Text that is not JSON ends here too, as it gives an empty object.
    if (!version.isDouble() || !scanned.isDouble() || version.toDouble() != 1 || !entries) {
        return;
    }
    m_entries = std::move(*entries);
    // Zero stands for "no scan yet", which update() writes when it saves before any scan.
    // Otherwise 1.5 becomes 1500 ms after the reference date.
    if (scanned.toDouble() > 0) {
        m_scannedAt = referenceDate().addMSecs(qint64(scanned.toDouble() * 1000.0));
    }
}

QString BuiltInWallpaperCatalogService::normalizedPath(const QUrl &url)
{
    if (!url.isLocalFile()) {
        return url.toString().toLower();
    }
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The canonical path is empty when the file does not exist; the cleaned path then stands in.
    // Scan and lookup both come through here, so their spellings match.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return (resolved.isEmpty() ? path : resolved).toLower();
}

bool BuiltInWallpaperCatalogService::isBuiltInAsset(const QUrl &url, const std::optional<QString> &variantToken)
{
    // The token and path tests come first because they can answer without a scan. The literals are
    // lower case to match the lowered text.
    if (variantToken && variantToken->toLower().contains(QLatin1String("provider:com.apple."))) {
        return true;
    }
    const QString path = normalizedPath(url);
    if (path.startsWith(QLatin1String("/system/library/desktop pictures"))
        || path.startsWith(QLatin1String("/system/library/extensionkit/extensions"))) {
        return true;
    }
    // Must come before the lock is taken here: the scan locks m_lock itself, and a QMutex is not
    // recursive, so the thread would wait for itself.
    scanBuiltInAssets();
    const QMutexLocker locker(&m_lock);
    return m_builtInAssetPaths.contains(path);
}

void BuiltInWallpaperCatalogService::scanBuiltInAssets()
{
    const QDateTime scanStart = now();
    {
        // Held only for the age test. Two threads may both pass it and walk the folders; each then
        // replaces the whole set with its own. An age of exactly 43200 seconds still counts as
        // fresh.
        const QMutexLocker locker(&m_lock);
        if (m_scannedAt && m_scannedAt->secsTo(scanStart) <= scanTTL) {
            return;
        }
    }
    QSet<QString> found;
    for (const QString &root : std::as_const(m_roots)) {
        // Hidden entries are left out (no QDir::Hidden); unreadable folders are passed over by the iterator.
        QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (knownExtensions().contains(info.suffix().toLower())) {
                found.insert(normalizedPath(QUrl::fromLocalFile(info.filePath())));
            }
        }
    }
    WallpaperColorEntries copy;
    {
        const QMutexLocker locker(&m_lock);
        m_builtInAssetPaths = std::move(found);
        m_scannedAt = scanStart;
        // Copied in the same locked step that stores the scan, so the file can be written without
        // holding up other threads.
        copy = m_entries;
    }
    write(copy, double(referenceDate().msecsTo(scanStart)) / 1000.0);
}

std::optional<BuiltInWallpaperCatalogEntry> BuiltInWallpaperCatalogService::update(const QUrl &url,
    const std::optional<QString> &variantToken, const WallpaperVariantKey &key, const Sampler &sampler)
{
    if (!isBuiltInAsset(url, variantToken)) {
        return std::nullopt;
    }
    const QString token = key.token();
    {
        // The lock ends before the sampler runs. Two threads that miss the same token may
        // therefore both sample, and the later insert replaces the earlier.
        const QMutexLocker locker(&m_lock);
        if (const auto it = m_entries.constFind(token); it != m_entries.cend()) {
            return *it;
        }
    }
    const std::optional<BuiltInWallpaperCatalogEntry> sampled = sampler();
    // A failed sampling is not remembered, so the next call for this variant tries again.
    if (!sampled) {
        return std::nullopt;
    }
    WallpaperColorEntries copy;
    double scannedSeconds = 0;
    {
        const QMutexLocker locker(&m_lock);
        m_entries.insert(token, *sampled);
        // Runs between the insert and the copy, so an entry evicted from memory is missing from
        // the file as well.
        evictOldestWallpaperColorEntries(m_entries, maxEntries);
        copy = m_entries;
        if (m_scannedAt) {
            scannedSeconds = double(referenceDate().msecsTo(*m_scannedAt)) / 1000.0;
        }
    }
    write(copy, scannedSeconds);
    return sampled;
}

std::optional<QDateTime> BuiltInWallpaperCatalogService::scannedAt() const
{
    const QMutexLocker locker(&m_lock);
    return m_scannedAt;
}

QDateTime BuiltInWallpaperCatalogService::now() const
{
    // Without a clock of its own the service asks for the current one at each call, so a clock
    // replaced later is still followed.
    return (m_clock ? *m_clock : kit::Clock::current()).now();
}

// Takes no lock and reads only the fixed file path, so callers pass a snapshot made under the
// lock. The version must equal the one the constructor accepts.
void BuiltInWallpaperCatalogService::write(const WallpaperColorEntries &entries, double scannedAtSeconds) const
{
    const QJsonObject document { { QStringLiteral("version"), 1 }, { QStringLiteral("scannedAt"), scannedAtSeconds },
        { QStringLiteral("entries"), wallpaperColorEntriesToJson(entries) } };
    writeWallpaperColorCacheFile(m_filePath, QJsonDocument(document).toJson(QJsonDocument::Compact));
}

/*
 * Skips repeated opens of local files that failed to read, using a bounded table of path and file
 * state. openImage and videoFrame take the stamp first, ask isKnownUnreadable, then read, and on
 * failure hand that earlier stamp to noteUnreadable. The mutex covers only the table, not the stat
 * or the decoding, so two threads may read the same file at once and both record it.
 */
#include "wallpaper/unreadable_wallpaper_files.h"

#include "kit/log.h"
#include "kit/media/image_source.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QFile>

#include <sys/stat.h>

UnreadableWallpaperFiles &UnreadableWallpaperFiles::shared()
{
    // Allocated once and not deleted, so threads still running at process exit can go on using it.
    static UnreadableWallpaperFiles *files = new UnreadableWallpaperFiles();
    return *files;
}

namespace {

std::optional<QString> localPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

} // namespace

std::optional<UnreadableWallpaperFiles::Stamp> UnreadableWallpaperFiles::stampOf(const QUrl &url)
{
    const std::optional<QString> path = localPath(url);
    struct stat info;
    // stat follows symbolic links, so the stamp describes the target and changes when a link is
    // pointed at another file.
    if (!path || ::stat(QFile::encodeName(*path).constData(), &info) != 0)
        return std::nullopt;
    const auto nanoseconds
        = [](const timespec &time) { return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec; };
    return Stamp { qint64(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
        quint64(info.st_ino), quint64(info.st_dev) };
}

bool UnreadableWallpaperFiles::isKnownUnreadable(const QString &path, const std::optional<Stamp> &stamp)
{
    QMutexLocker lock(&m_mutex);
    const auto known = m_files.constFind(path);
    if (known == m_files.constEnd())
        return false;
    if (stamp && *stamp == *known)
        return true;
    // Changed, or gone: worth a new try.
    m_files.erase(known);
    // Both containers must hold the same paths: one left behind here would later evict a newer
    // entry for the same file.
    std::erase(m_order, path);
    return false;
}

void UnreadableWallpaperFiles::noteUnreadable(const QUrl &url, const Stamp &before)
{
    const std::optional<QString> path = localPath(url);
    if (!path)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_files.contains(*path)) {
        qCInfo(kit::Log::category("WallpaperContrast")).noquote()
            << "cannot read the wallpaper" << *path << "- not trying again until it changes";
        // With 64 paths stored, a 65th first drops the front one.
        while (m_files.size() >= capacity && !m_order.empty()) {
            m_files.remove(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(*path);
    }
    // A path already listed gets the newer stamp but keeps its place in the order and is not
    // logged again.
    m_files.insert(*path, before);
}

std::unique_ptr<kit::ImageSource> UnreadableWallpaperFiles::openImage(const QUrl &url)
{
    const std::optional<Stamp> before = stampOf(url);
    if (before && isKnownUnreadable(url.toLocalFile(), before))
        return nullptr;
    std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(url);
    // A file that is missing costs nothing to look for again.
    if (!source && before)
        noteUnreadable(url, *before);
    return source;
}

QImage UnreadableWallpaperFiles::videoFrame(const QUrl &url, int size)
{
    const std::optional<Stamp> before = stampOf(url);
    if (before && isKnownUnreadable(url.toLocalFile(), before))
        return {};
    QImage frame = WallpaperThumbnailExtractor::videoFrame(url, size);
    if (frame.isNull() && before)
        noteUnreadable(url, *before);
    return frame;
}

void UnreadableWallpaperFiles::clear()
{
    QMutexLocker lock(&m_mutex);
    m_files.clear();
    m_order.clear();
}

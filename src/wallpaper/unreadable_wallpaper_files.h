#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>

namespace kit {
class ImageSource;
}

// The wallpaper files that could not be read (empty, truncated, refused, no image this build reads),
// each remembered with the file's state when it failed (size, modification and change time, inode): such
// a file is not opened again on every sampling, only once it changed. Only local files are remembered;
// other addresses are opened every time. At most `capacity` files are remembered, the oldest forgotten
// first.
//
// The operations look at the file (stat) and open it: never call them on the main thread. Thread-safe;
// one shared instance for the process.
class UnreadableWallpaperFiles
{
public:
    static constexpr qsizetype capacity = 64;

    static UnreadableWallpaperFiles &shared();

    UnreadableWallpaperFiles() = default;
    UnreadableWallpaperFiles(const UnreadableWallpaperFiles &) = delete;
    UnreadableWallpaperFiles &operator=(const UnreadableWallpaperFiles &) = delete;

    // The image source of `url` (kit::ImageSource::open), none without opening it when it failed before
    // and has not changed since. A failure to open is remembered.
    std::unique_ptr<kit::ImageSource> openImage(const QUrl &url);
    // A still of the video at `url` (WallpaperThumbnailExtractor::videoFrame), remembered likewise.
    QImage videoFrame(const QUrl &url, int size);

    // Remembers that the file at `url` could not be read in its present state (a decode that failed on a
    // file that opened).
    void noteUnreadable(const QUrl &url);
    // Whether the file at `url` is remembered as unreadable and has not changed since.
    bool isKnownUnreadable(const QUrl &url);
    void clear();

private:
    struct Stamp
    {
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since 1970
        qint64 changed = 0; // status change, nanoseconds since 1970: a chmod counts
        quint64 inode = 0;
        quint64 device = 0;

        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    static std::optional<QString> localPath(const QUrl &url);
    static std::optional<Stamp> stampOf(const QString &path);

    QMutex m_mutex;
    QHash<QString, Stamp> m_files;
    std::deque<QString> m_order; // oldest first
};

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
// each remembered with the file's state from before the read that failed (size, modification and change
// time, inode): such a file is not opened again on every sampling, only once it changed. Only local files
// are remembered; other addresses are opened every time. At most `capacity` files are remembered, the
// oldest forgotten first.
//
// The operations look at the file (stat) and open it: never call them on the main thread. Thread-safe;
// one shared instance for the process.
class UnreadableWallpaperFiles
{
public:
    static constexpr qsizetype capacity = 64;

    // A file's state: it changed when any of these did.
    struct Stamp
    {
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since 1970
        qint64 changed = 0; // status change, nanoseconds since 1970: a chmod counts
        quint64 inode = 0;
        quint64 device = 0;

        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    static UnreadableWallpaperFiles &shared();

    UnreadableWallpaperFiles() = default;
    UnreadableWallpaperFiles(const UnreadableWallpaperFiles &) = delete;
    UnreadableWallpaperFiles &operator=(const UnreadableWallpaperFiles &) = delete;

    // The state of the local file at `url`; none for a missing file or another kind of address.
    static std::optional<Stamp> stampOf(const QUrl &url);

    // The image source of `url` (kit::ImageSource::open); none, without opening it, when it failed in the
    // state the file is in now. A failure to open is remembered with the state from before the open, so a
    // file written meanwhile is tried again.
    std::unique_ptr<kit::ImageSource> openImage(const QUrl &url);
    // A still of the video at `url` (WallpaperThumbnailExtractor::videoFrame), remembered likewise.
    QImage videoFrame(const QUrl &url, int size);
    // Remembers that the file at `url`, in the state `before` (taken before it was read), could not be
    // read: a decode that failed on a file that opened.
    void noteUnreadable(const QUrl &url, const Stamp &before);
    void clear();

private:
    // Whether `stamp` is the state the file at `path` failed in; forgets a file that changed since.
    bool isKnownUnreadable(const QString &path, const std::optional<Stamp> &stamp);

    QMutex m_mutex;
    QHash<QString, Stamp> m_files;
    std::deque<QString> m_order; // oldest first
};

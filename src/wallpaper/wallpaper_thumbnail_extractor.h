#pragma once

#include "kit/media/image_source.h"
#include "settings/location_source.h"
#include "wallpaper/wallpaper_nature.h"

#include <QDateTime>
#include <QImage>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

// Which file of a wallpaper to read, what kind of wallpaper it is, which frame of a multi-frame image
// shows now, and small images of that frame or of a video. Any thread, but the operations that take a URL
// look at files: not on the main thread. Nothing here decodes pixels except thumbnail() and videoFrame(),
// at the callers' sizes.
//
// The sun-driven frame choice needs the user's location, which is read on the main thread only
// (LocationSource): callers read LocationSource::current().lastCoordinate() there and pass it in.

// The files a wallpaper URL stands for: a video and a still image, either absent.
struct WallpaperAssetCandidates
{
    std::optional<QUrl> videoURL;
    std::optional<QUrl> imageURL;

    bool operator==(const WallpaperAssetCandidates &) const = default;
};

// What the variant token says chooses a wallpaper's variant.
enum class VariantDriver { time, appearance };

// How the frame of a multi-frame image was chosen.
enum class FrameSelection {
    singleFrame,
    appearancePair,
    appearanceMetadata,
    solarMetadata,
    hourMetadata,
    appearanceFallback,
    timeOfDay,
};

struct RepresentativeFrame
{
    int index = 0; // 0 <= index < count
    int count = 1; // images in the file, at least 1
    bool firstFrameIsPrimary = false; // image 0 is the primary image, not one of the timed frames
    FrameSelection selection = FrameSelection::singleFrame;

    bool operator==(const RepresentativeFrame &) const = default;
};

namespace WallpaperThumbnailExtractor {

// "mov", "mp4", "m4v", "hevc": extensions (lower-cased) of video wallpapers.
const QSet<QString> &videoExtensions();

// A folder: its best video and image found below it (see scanDirectory). Anything else: the URL as the
// video when its extension is a video extension, else as the image; the file need not exist.
WallpaperAssetCandidates assetCandidates(const QUrl &url);

// The best-ranked video and image anywhere below `folder` (subfolders included, hidden files skipped):
// by extension ("mov" before "mp4", "m4v", "hevc"; "heic" before "heif", "jpeg", "jpg", "png", "tiff",
// "tif", "bmp", "gif", "webp"), equal ranks by the path that sorts first.
WallpaperAssetCandidates scanDirectory(const QUrl &folder);

// `time` for a token naming a dynamic style or sun/hour metadata, `appearance` for a light, dark or
// automatic style or appearance; none otherwise (case-insensitive).
std::optional<VariantDriver> variantTraits(const std::optional<QString> &token);

// The kind of wallpaper at `url`. Opens the image at most once, and not at all when it could not be read
// before and has not changed since (UnreadableWallpaperFiles); reads only its count, properties and
// metadata. `dark` is absent when undecided.
WallpaperNature nature(const QUrl &url, const std::optional<QString> &token, std::optional<bool> dark,
    const QDateTime &date, const std::optional<GeoCoordinate> &location);

// The frame of `source` to show at `date`; none for a source without images. The start of the day is
// local midnight in the system time zone.
std::optional<RepresentativeFrame> representativeFrameIndex(const kit::ImageSource &source,
    std::optional<bool> dark, std::optional<VariantDriver> driver, const QDateTime &date,
    const std::optional<GeoCoordinate> &location);

// "frame:<index>/<count>" for a frame chosen by time; none for single frames and appearance variants.
std::optional<QString> frameIdentity(const RepresentativeFrame &frame);

// Image `index` of `source` within the options' size, orientation applied as the options say; null when
// it cannot be decoded.
QImage thumbnail(const kit::ImageSource &source, int index, const kit::ThumbnailOptions &options);

// A still of the video at `videoURL` within size × size pixels, turned as its track says: the frame at
// 1.0 s, else at 0.5 s, else at 0.0 s; null when none can be read.
QImage videoFrame(const QUrl &videoURL, int size);

} // namespace WallpaperThumbnailExtractor

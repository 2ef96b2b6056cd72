#pragma once

// The steps of the frame choice, for the extractor's tests.

#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QVariantMap>

namespace WallpaperThumbnailExtractor {

// Whether image 0 of a file of `count` images (3 or more) is its primary image.
bool firstFrameIsPrimary(const kit::ImageSource &source, int count);

struct MetadataFrame
{
    int index = 0;
    FrameSelection selection = FrameSelection::singleFrame;

    bool operator==(const MetadataFrame &) const = default;
};

// The frame the "apple_desktop" metadata of image 0 names for `date`, trying "solar", "h24" and "apr"
// in the order `driver` gives (tag order without a driver); none when no attempt gives a frame.
std::optional<MetadataFrame> metadataFrame(const kit::ImageSource &source, int count, std::optional<bool> dark,
    std::optional<VariantDriver> driver, const QDateTime &date, const std::optional<GeoCoordinate> &location);

// The frame of a "solar" dictionary whose sun position lies nearest to the sun at `location` and
// `date`; none without entries or without a location.
std::optional<int> solarFrameIndex(const QVariantMap &solar, int count, const QDateTime &date,
    const std::optional<GeoCoordinate> &location);

// The frame of an "h24" dictionary whose time of day lies nearest to that of `date`.
std::optional<int> hourFrameIndex(const QVariantMap &hours, int count, const QDateTime &date);

// A number of a metadata entry: a real or integer value, or text that is, as a whole, a decimal number
// (no blanks, nothing after it; C locale).
std::optional<double> metadataNumber(const QVariant &value);

} // namespace WallpaperThumbnailExtractor

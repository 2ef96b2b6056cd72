/*
 * Works out the colour and the text decision for a wallpaper, either from what its provider
 * announced or from a small thumbnail of the file. sampleWallpaperFile() chooses the path:
 * provider first, then a video frame, then the representative frame of the image, whose pixels go
 * to the palette. A default-constructed result without a colour means that nothing could be
 * sampled. sampleWallpaperFileColor() turns a successful result into a cache entry and passes a
 * failure on as none, leaving the storing to its caller.
 */
#include "wallpaper/wallpaper_file_sampling.h"

#include "kit/media/image_source.h"
#include "settings/background_preset.h"
#include "settings/color_functions.h"
#include "settings/theme_palette.h"
#include "wallpaper/unreadable_wallpaper_files.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimeZone>

#include <cmath>
#include <future>

namespace WallpaperFileSampling {

namespace {

using ColorSource = WallpaperContrastState::ColorSource;

constexpr int smallestThumbnail = 128;
constexpr int largestThumbnail = 768;
// Pixels the sampled strip should be tall in the thumbnail.
constexpr double stripPixels = 8.0;
// Grey levels that stand in for a provider that announced no colour.
constexpr float darkNeutral = 0.18f;
constexpr float lightNeutral = 0.9f;

// Tells whether text over the colour should be white, not whether the colour itself is white.
bool isWhite(const QColor &color)
{
    return contrastingTextColor(color) == QColor(Qt::white);
}

WallpaperColorResult providerColor(const Context &context, bool dark)
{
    if (context.representativeColor) {
        const QColor &color = *context.representativeColor;
        // The margin is the distance between the two contrast ratios: 10 for white and 2 for dark
        // text give 8, while a value near 0 means that either would read about as well.
        const double white = contrastRatio(QColor(Qt::white), color);
        const double darkText = contrastRatio(darkTextColor(), color);
        return { color, ColorSource::wallpaperProvider, isWhite(color), std::abs(white - darkText) };
    }
    QColor neutral = representativeColor(BackgroundPreset::transparent);
    if (context.prefersDarkVariant) {
        const float grey = *context.prefersDarkVariant ? darkNeutral : lightNeutral;
        neutral = QColor::fromRgbF(grey, grey, grey, 1.0f);
    }
    // Here the text decision is the caller's dark flag and is not derived from the grey, and there
    // is no margin because nothing was measured.
    return { neutral, ColorSource::neutralFallback, dark, std::nullopt };
}

// The thumbnail of one frame, decoded off the main thread.
QImage frameThumbnail(const kit::ImageSource &source, int index, int size)
{
    const kit::ThumbnailOptions options { .maxPixelSize = size, .applyOrientation = true };
    const auto decode = [&] { return WallpaperThumbnailExtractor::thumbnail(source, index, options); };
    const QCoreApplication *application = QCoreApplication::instance();
    // The main thread still waits in get(); only the decoding moves to another thread. That wait
    // is what lets the lambda capture the arguments by reference. Other callers, or a process
    // without an application object, decode in place.
    if (application && QThread::currentThread() == application->thread())
        return std::async(std::launch::async, decode).get();
    return decode();
}

} // namespace

int thumbnailSize(const std::optional<QRectF> &region)
{
    // Written as a negated comparison so that a height that is not a number also ends here.
    if (!region || !(region->height() > 0))
        return smallestThumbnail;
    const double height = region->height();
    // The height is a fraction of the image. A strip of 0.03 needs 8 / 0.03, rounded up to 267
    // pixels; 0.5 needs 16 and is raised to 128; 0.01 or less takes 800 and is cut to 768. The
    // separate case also keeps tiny heights from producing huge quotients.
    const double size = height > 0.01 ? std::ceil(stripPixels / std::min(height, 1.0)) : 800.0;
    return int(std::clamp(size, double(smallestThumbnail), double(largestThumbnail)));
}

WallpaperColorResult sampleWallpaperFile(const Context &context, bool dark, const ContrastSamplingProfile &profile,
    const QDateTime &samplingDate, const std::optional<GeoCoordinate> &location)
{
    // Must come before the file checks, since this path needs no image file at all.
    if (context.usesRepresentativeColorSampling)
        return providerColor(context, dark);

    const int size = thumbnailSize(profile.region);
    const QUrl &url = context.imageURL;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return {};
    const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(url);
    const std::optional<VariantDriver> traits = WallpaperThumbnailExtractor::variantTraits(context.wallpaperVariantToken);

    UnreadableWallpaperFiles &unreadable = UnreadableWallpaperFiles::shared();
    QImage image;
    if (candidates.videoURL)
        image = unreadable.videoFrame(*candidates.videoURL, size);
    // Reached with a null image both when there is no video and when its frame could not be had,
    // so the still image serves as the fallback for either.
    if (image.isNull()) {
        if (!candidates.imageURL)
            return {};
        // Taken before the file is opened, so a failure is noted against the state that was there
        // before reading. If the file is replaced meanwhile, the new content is not blamed for it.
        const std::optional<UnreadableWallpaperFiles::Stamp> before
            = UnreadableWallpaperFiles::stampOf(*candidates.imageURL);
        const std::unique_ptr<kit::ImageSource> source = unreadable.openImage(*candidates.imageURL);
        if (!source)
            return {};
        const std::optional<RepresentativeFrame> frame
            = WallpaperThumbnailExtractor::representativeFrameIndex(*source, dark, traits, samplingDate, location);
        // Without a representative frame the first one is used. The dark flag matters only for
        // choosing the frame on this path; the text decision comes from the palette.
        image = frameThumbnail(*source, frame ? frame->index : 0, size);
        if (image.isNull()) {
            // A truncated file opens and then fails to decode: it is not read again until it changes.
            if (before)
                unreadable.noteUnreadable(*candidates.imageURL, *before);
            return {};
        }
    }
    const std::optional<WallpaperImagePalette> palette = ThemePalette::fromImage(image, profile.region, profile);
    if (!palette)
        return {};
    return { palette->background, ColorSource::wallpaperFile, palette->prefersWhiteText, palette->decisionMargin };
}

BuiltInWallpaperCatalogEntry catalogEntry(
    const WallpaperColorResult &result, WallpaperNature nature, const std::optional<QString> &frameIdentity)
{
    // Seconds are counted from this date with milliseconds as the fraction, so 1500 ms after it is
    // 1.5. The entry carries the time of this call, not the sampling date, and eviction from the
    // cache goes by it.
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QColor color = result.color.value_or(QColor(Qt::black));
    return BuiltInWallpaperCatalogEntry {
        .dominantColorHex = hexString(color),
        .prefersWhiteText = result.prefersWhiteText.value_or(isWhite(color)),
        .nature = nature,
        .frameIdentity = frameIdentity,
        .updatedAt = double(referenceDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0,
    };
}

std::optional<BuiltInWallpaperCatalogEntry> sampleWallpaperFileColor(const Context &context, bool dark,
    const ContrastSamplingProfile &profile, const QDateTime &samplingDate, const std::optional<GeoCoordinate> &location,
    WallpaperNature nature, const std::optional<QString> &frameIdentity)
{
    const WallpaperColorResult result = sampleWallpaperFile(context, dark, profile, samplingDate, location);
    // Stops a failed sampling before catalogEntry(), which would otherwise record the missing
    // colour as black.
    if (!result.color)
        return std::nullopt;
    return catalogEntry(result, nature, frameIdentity);
}

} // namespace WallpaperFileSampling

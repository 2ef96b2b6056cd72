/*
 * Finds the picture or video behind a wallpaper URL, chooses the frame that fits the appearance,
 * the sun or the hour, and tells from this how the wallpaper changes. A URL is first resolved to
 * candidate files; an image among them is then asked for its frame count and embedded desktop
 * metadata. Metadata decides when it is usable, and otherwise the frame follows from the
 * appearance or the time of day. The way a frame was chosen travels with its index, since both the
 * classification and the frame's identity text depend on it.
 */
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include "kit/media/property_list.h"
#include "kit/media/video_frame_reader.h"
#include "settings/dynamic_sky_color.h"
#include "wallpaper/unreadable_wallpaper_files.h"
#include "wallpaper/wallpaper_thumbnail_extractor_p.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace WallpaperThumbnailExtractor {

namespace {

// Tags under another prefix are ignored. The three names below select the branch in metadataFrame,
// and a tag with any other name is passed over there.
const QString metadataPrefix = QStringLiteral("apple_desktop");
const QString solarName = QStringLiteral("solar");
const QString hourName = QStringLiteral("h24");
const QString appearanceName = QStringLiteral("apr");

// A lower rank wins a folder scan and -1 means no video. The keys must match videoExtensions(), or
// a file would be judged differently alone than inside a folder.
int videoRank(const QString &extension)
{
    static const QHash<QString, int> ranks = { { QStringLiteral("mov"), 0 }, { QStringLiteral("mp4"), 1 },
        { QStringLiteral("m4v"), 2 }, { QStringLiteral("hevc"), 3 } };
    return ranks.value(extension, -1);
}

// Limits which images a folder scan takes up. A URL that names a file directly is not filtered by
// this table: whatever is no video is offered as an image.
int imageRank(const QString &extension)
{
    static const QHash<QString, int> ranks = { { QStringLiteral("heic"), 0 }, { QStringLiteral("heif"), 1 },
        { QStringLiteral("jpeg"), 2 }, { QStringLiteral("jpg"), 3 }, { QStringLiteral("png"), 4 },
        { QStringLiteral("tiff"), 5 }, { QStringLiteral("tif"), 6 }, { QStringLiteral("bmp"), 7 },
        { QStringLiteral("gif"), 8 }, { QStringLiteral("webp"), 9 } };
    return ranks.value(extension, -1);
}

QString pathExtension(const QUrl &url)
{
    return QFileInfo(url.path()).suffix().toLower();
}

// The best file of one kind seen so far in a folder scan.
struct Competitor
{
    int rank = std::numeric_limits<int>::max();
    QString path;

    // Equal ranks are settled by the smaller path, so the result does not depend on the order in
    // which the folder is listed. After "/w/b.mov" (rank 0), "/w/a.mp4" (rank 1) changes nothing,
    // but "/w/a.mov" takes over.
    void offer(int candidateRank, const QString &candidatePath)
    {
        if (path.isEmpty() || candidateRank < rank || (candidateRank == rank && candidatePath < path)) {
            rank = candidateRank;
            path = candidatePath;
        }
    }

    std::optional<QUrl> url() const
    {
        if (path.isEmpty())
            return std::nullopt;
        return QUrl::fromLocalFile(path);
    }
};

// Seconds from the start of the local calendar day of `date` (system time zone, daylight saving aware).
double secondsIntoDay(const QDateTime &date)
{
    // This is elapsed time, not the reading of the clock: at noon on a day whose clocks went
    // forward an hour in the early morning it is 39600, not 43200. A day of 25 hours can exceed
    // 86400.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime start = date.toTimeZone(zone).date().startOfDay(zone);
    return double(start.msecsTo(date)) / 1000.0;
}

// The entries of a metadata array (`key` of `dictionary`), each a dictionary; none when the array is
// missing, empty or holds anything else.
std::optional<QList<QVariantMap>> entriesOf(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> entries;
    for (const QVariant &entry : value.toList()) {
        // One entry of the wrong kind rejects the whole array, and metadataFrame then moves on to
        // its next tag.
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        entries.append(entry.toMap());
    }
    if (entries.isEmpty())
        return std::nullopt;
    return entries;
}

// A stored frame number as an int; numbers beyond its range stay beyond every frame.
int toInt(qint64 value)
{
    // A plain cast could wrap round to a valid frame: 4294967297 would become 1. Clamped, it stays
    // huge, and representativeFrameIndex brings it down to the last frame.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<qint64> integerOf(const QVariant &value)
{
    // Reals are refused, so a frame number stored as 2.0 does not count.
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return std::nullopt;
    return value.toLongLong();
}

// The "i" of the entry with the smallest distance (the first of equals), at most count − 1; 0 when no
// entry qualifies.
template <typename Distance>
int nearestFrame(const QList<QVariantMap> &entries, int count, Distance distance)
{
    qint64 best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (const QVariantMap &entry : entries) {
        const std::optional<qint64> index = integerOf(entry.value(QStringLiteral("i")));
        const std::optional<double> d = index ? distance(entry) : std::nullopt;
        // The strict comparison keeps the earlier of two equally near entries. An entry without a
        // usable index or distance takes no part.
        if (d && *d < bestDistance) {
            bestDistance = *d;
            best = *index;
        }
    }
    // Limits the upper end only; a negative index passes through and is raised to 0 in
    // representativeFrameIndex.
    return toInt(std::min<qint64>(best, count - 1));
}

// The metadata dictionaries of image 0, in tag order.
QList<std::pair<QString, QVariantMap>> desktopMetadata(const kit::ImageSource &source)
{
    QList<std::pair<QString, QVariantMap>> kept;
    for (const kit::ImageMetadataTag &tag : source.metadataTags()) {
        if (tag.prefix != metadataPrefix || tag.name.isEmpty() || tag.value.typeId() != QMetaType::QString)
            continue;
        // The tag's text is the base64 form of a property list whose root must be a dictionary.
        // Decoding stops at a bad character instead of skipping it, and a tag that fails any step
        // is dropped while the others still count.
        const auto bytes = QByteArray::fromBase64Encoding(
            tag.value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            continue;
        const kit::PropertyList::Result plist = kit::PropertyList::read(*bytes);
        if (plist.isValid() && plist.value.typeId() == QMetaType::QVariantMap)
            kept.append({ tag.name, plist.value.toMap() });
    }
    return kept;
}

} // namespace

const QSet<QString> &videoExtensions()
{
    static const QSet<QString> extensions = { QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
        QStringLiteral("hevc") };
    return extensions;
}

// A folder can yield a video, an image, both or neither; any other URL yields exactly one of them,
// judged by its extension alone, without a check that the file exists. The folder test comes
// first, so a folder named "x.mov" is scanned rather than taken for a video.
WallpaperAssetCandidates assetCandidates(const QUrl &url)
{
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
        return scanDirectory(url);
    if (videoExtensions().contains(pathExtension(url)))
        return { url, std::nullopt };
    return { std::nullopt, url };
}

WallpaperAssetCandidates scanDirectory(const QUrl &folder)
{
    // Without QDir::Hidden the iterator neither lists hidden files nor enters hidden folders; an item
    // that cannot be read is passed over.
    QDirIterator items(folder.toLocalFile(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    Competitor video;
    Competitor image;
    while (items.hasNext()) {
        const QFileInfo item = items.nextFileInfo();
        // QDir::Files also lists links to files; they are left out, so just files really stored
        // below the folder compete.
        if (item.isSymLink() || !item.isFile())
            continue;
        const QString extension = item.suffix().toLower();
        if (const int rank = videoRank(extension); rank >= 0)
            video.offer(rank, item.filePath());
        else if (const int imageRankValue = imageRank(extension); imageRankValue >= 0)
            image.offer(imageRankValue, item.filePath());
    }
    return { video.url(), image.url() };
}

// Looks for known fragments anywhere in the token, ignoring case. Time is tested before
// appearance, so a token holding both "style:dynamic" and "appearance:dark" gives time.
std::optional<VariantDriver> variantTraits(const std::optional<QString> &token)
{
    if (!token || token->isEmpty())
        return std::nullopt;
    const QString lower = token->toLower();
    auto containsAny = [&](std::initializer_list<const char *> needles) {
        return std::any_of(needles.begin(), needles.end(),
            [&](const char *needle) { return lower.contains(QLatin1String(needle)); });
    };
    if (containsAny({ "style:dynamic", "variant:dynamic", "apple_desktop:solar", "apple_desktop:h24" }))
        return VariantDriver::time;
    if (containsAny({ "style:automatic", "style:light", "style:dark", "appearance:light", "appearance:dark" }))
        return VariantDriver::appearance;
    return std::nullopt;
}

bool firstFrameIsPrimary(const kit::ImageSource &source, int count)
{
    // With two frames the first is the light picture of a pair and has to stay selectable, so the
    // primary flag is disregarded below three.
    if (count < 3)
        return false;
    const QVariant primary = source.properties(0).value(kit::ImageSource::primaryImageProperty);
    return primary.isValid() && primary.toBool();
}

// Accepts a number or its decimal text and gives none for the rest, which takes the metadata entry
// out of the comparison in nearestFrame.
std::optional<double> metadataNumber(const QVariant &value)
{
    std::optional<double> number;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::Int) {
        number = value.toDouble();
    } else if (value.typeId() == QMetaType::QString) {
        // Admits forms such as "12.", ".5" and "-3e2" and turns away "inf", "nan" and "1,5".
        static const QRegularExpression decimal(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
        bool ok = false;
        const QString text = value.toString();
        const double parsed = decimal.match(text).hasMatch() ? QLocale::c().toDouble(text, &ok) : 0;
        if (ok)
            number = parsed;
    }
    if (number && !std::isfinite(*number))
        return std::nullopt;
    return number;
}

// Picks the entry whose stored sun position is nearest to the sun's at this date and place.
// Without a location it gives none, which lets metadataFrame try the hour or appearance tags
// instead.
std::optional<int> solarFrameIndex(const QVariantMap &solar, int count, const QDateTime &date,
    const std::optional<GeoCoordinate> &location)
{
    const auto entries = entriesOf(solar, QStringLiteral("si"));
    if (!entries || !location)
        return std::nullopt;
    const DynamicSkyColor::SolarPosition sun = DynamicSkyColor::solarElevation(date, location->latitude, location->longitude);
    return nearestFrame(*entries, count, [&](const QVariantMap &entry) -> std::optional<double> {
        const std::optional<double> elevation = metadataNumber(entry.value(QStringLiteral("a")));
        const std::optional<double> azimuth = metadataNumber(entry.value(QStringLiteral("z")));
        if (!elevation || !azimuth)
            return std::nullopt;
        // Azimuths wrap at 360 degrees: between 350 and 10 the turn is 340, the shorter way round
        // is 20, and halved it is 10. A difference in azimuth thus weighs half as much as one in
        // elevation. The squared distance is enough to compare by, so no root is taken.
        const double turn = std::abs(sun.azimuth - *azimuth);
        const double around = 0.5 * std::min(turn, 360.0 - turn);
        return (sun.elevation - *elevation) * (sun.elevation - *elevation) + around * around;
    });
}

std::optional<int> hourFrameIndex(const QVariantMap &hours, int count, const QDateTime &date)
{
    const auto entries = entriesOf(hours, QStringLiteral("ti"));
    if (!entries)
        return std::nullopt;
    const double fraction = secondsIntoDay(date) / 86400.0;
    return nearestFrame(*entries, count, [&](const QVariantMap &entry) -> std::optional<double> {
        const std::optional<double> time = metadataNumber(entry.value(QStringLiteral("t")));
        if (!time)
            return std::nullopt;
        // The day is a circle too: at 23:00 the fraction is about 0.958, so an entry at 0 is 0.042
        // away and beats one at 0.75, which is 0.208 away.
        const double apart = std::abs(fraction - *time);
        return std::min(apart, 1.0 - apart);
    });
}

// Tries the embedded descriptions one after another and returns the first that yields a frame,
// with the kind that yielded it. An unusable one, such as a solar list without a location, does
// not end the search. The index may still lie outside the image; the caller bounds it.
std::optional<MetadataFrame> metadataFrame(const kit::ImageSource &source, int count, std::optional<bool> dark,
    std::optional<VariantDriver> driver, const QDateTime &date, const std::optional<GeoCoordinate> &location)
{
    const QList<std::pair<QString, QVariantMap>> kept = desktopMetadata(source);
    if (kept.isEmpty())
        return std::nullopt;
    auto firstNamed = [&](const QString &name) -> std::optional<std::pair<QString, QVariantMap>> {
        for (const auto &pair : kept) {
            if (pair.first == name)
                return pair;
        }
        return std::nullopt;
    };
    QList<std::pair<QString, QVariantMap>> attempts;
    if (driver) {
        // The driver puts its own kind in front but keeps the others as a fallback, using the
        // first tag of each name. Without a driver the order of the tags in the file decides.
        const QStringList order = *driver == VariantDriver::time ? QStringList { solarName, hourName, appearanceName }
                                                                 : QStringList { appearanceName, solarName, hourName };
        for (const QString &name : order) {
            if (const auto pair = firstNamed(name))
                attempts.append(*pair);
        }
    } else {
        attempts = kept;
    }
    for (const auto &[name, dictionary] : attempts) {
        if (name == solarName) {
            if (const auto index = solarFrameIndex(dictionary, count, date, location))
                return MetadataFrame { *index, FrameSelection::solarMetadata };
        } else if (name == hourName) {
            if (const auto index = hourFrameIndex(dictionary, count, date))
                return MetadataFrame { *index, FrameSelection::hourMetadata };
        } else if (name == appearanceName) {
            // An unknown appearance counts as light.
            const QString key = dark.value_or(false) ? QStringLiteral("d") : QStringLiteral("l");
            if (const auto index = integerOf(dictionary.value(key)))
                return MetadataFrame { toInt(*index), FrameSelection::appearanceMetadata };
        }
    }
    return std::nullopt;
}

// Settles on one frame by a fixed order of rules: two frames are a pair, light then dark, whatever
// their metadata says; three or more follow the metadata if it is usable; then come the fallbacks
// by appearance or by time. No frame is returned for an image without any.
std::optional<RepresentativeFrame> representativeFrameIndex(const kit::ImageSource &source,
    std::optional<bool> dark, std::optional<VariantDriver> driver, const QDateTime &date,
    const std::optional<GeoCoordinate> &location)
{
    const int count = source.count();
    if (count < 1)
        return std::nullopt;
    const bool primary = firstFrameIsPrimary(source, count);
    if (count == 2)
        return RepresentativeFrame { dark.value_or(false) ? 1 : 0, count, primary, FrameSelection::appearancePair };
    if (count >= 3) {
        // A stored index outside the image is pulled to the nearest end: 9 of 8 frames becomes 7,
        // and -1 becomes 0.
        if (const auto frame = metadataFrame(source, count, dark, driver, date, location))
            return RepresentativeFrame { qBound(0, frame->index, count - 1), count, primary, frame->selection };
    }
    if (count == 1)
        return RepresentativeFrame { 0, count, primary, FrameSelection::singleFrame };
    if (driver != VariantDriver::time) {
        const std::optional<bool> effectiveDark = driver == VariantDriver::appearance ? std::nullopt : dark;
        // Of five frames with a primary first, a dark setting without a driver gives the last, 4,
        // and a light one gives 1, because the primary is stepped over.
        const int index = effectiveDark.value_or(false) ? count - 1 : (primary ? 1 : 0);
        return RepresentativeFrame { index, count, primary, FrameSelection::appearanceFallback };
    }
    // Spreads the frames evenly over the day from midnight, leaving out a primary first frame.
    // With 8 frames, the first primary, 7 remain: noon gives 0.5 * 7 = 3.5, rounded down to 3, and
    // 1 is added for the primary, so frame 4.
    const int frames = primary ? count - 1 : count;
    const double seconds = secondsIntoDay(date);
    // Capping the fraction just below 1 keeps the product under the frame count, even late on a
    // day of 25 hours.
    const double fraction = seconds < 0 ? 0 : std::min(seconds / 86400.0, 0.999999);
    const int i = int(std::floor(fraction * frames));
    const int j = std::min(frames - 1, i) + (primary ? 1 : 0);
    return RepresentativeFrame { j > 0 ? std::min(count - 1, j) : 0, count, primary, FrameSelection::timeOfDay };
}

// Names the frame when the sun or the hour chose it, for instance "frame:4/8". A frame chosen by
// appearance, or the single one, gets no name.
std::optional<QString> frameIdentity(const RepresentativeFrame &frame)
{
    switch (frame.selection) {
    case FrameSelection::singleFrame:
    case FrameSelection::appearancePair:
    case FrameSelection::appearanceMetadata:
    case FrameSelection::appearanceFallback:
        return std::nullopt;
    case FrameSelection::solarMetadata:
    case FrameSelection::hourMetadata:
    case FrameSelection::timeOfDay:
        break;
    }
    if (frame.count < 2)
        return std::nullopt;
    return QStringLiteral("frame:%1/%2").arg(frame.index).arg(frame.count);
}

// Weighs the evidence in order: solar or hour metadata named in the token, a video, the frames
// really found in the image, and last the token's style and provider. Opening the image comes
// after the cheaper tests, and the later hints matter when it has one frame or cannot be opened.
WallpaperNature nature(const QUrl &url, const std::optional<QString> &token, std::optional<bool> dark,
    const QDateTime &date, const std::optional<GeoCoordinate> &location)
{
    const QString lower = token.value_or(QString()).toLower();
    const std::optional<VariantDriver> driver = variantTraits(token);
    // Narrower than variantTraits: "style:dynamic" also gives the time driver, but it decides the
    // nature only after the file has been examined.
    if (lower.contains(QLatin1String("apple_desktop:solar")) || lower.contains(QLatin1String("apple_desktop:h24")))
        return WallpaperNature::dynamicTemporal;
    const WallpaperAssetCandidates candidates = assetCandidates(url);
    // The URL's own extension counts as well, so a folder named like a video is a video even if
    // the scan found none in it.
    if (candidates.videoURL || videoExtensions().contains(pathExtension(url)))
        return WallpaperNature::video;
    if (candidates.imageURL && candidates.imageURL->isLocalFile()) {
        if (const auto source = UnreadableWallpaperFiles::shared().openImage(*candidates.imageURL)) {
            if (const auto frame = representativeFrameIndex(*source, dark, driver, date, location)) {
                switch (frame->selection) {
                case FrameSelection::appearancePair:
                case FrameSelection::appearanceMetadata:
                case FrameSelection::appearanceFallback:
                    return WallpaperNature::dynamicAppearance;
                case FrameSelection::solarMetadata:
                case FrameSelection::hourMetadata:
                case FrameSelection::timeOfDay:
                    return WallpaperNature::dynamicTemporal;
                case FrameSelection::singleFrame:
                    // Leaves just the switch: one frame proves nothing about change, so the
                    // token's hints below still get their turn.
                    break;
                }
            }
        }
    }
    if (lower.contains(QLatin1String("style:dynamic")))
        return WallpaperNature::dynamicTemporal;
    if (lower.contains(QLatin1String("style:automatic")))
        return WallpaperNature::dynamicAppearance;
    for (const char *provider : { "provider:com.apple.wallpaper.choice.macintosh", "provider:com.apple.wallpaper.choice.sonoma",
             "provider:com.apple.wallpaper.choice.sequoia", "provider:com.apple.neptuneoneextension" }) {
        if (lower.contains(QLatin1String(provider)))
            return WallpaperNature::dynamicAppearance;
    }
    return WallpaperNature::staticImage;
}

QImage thumbnail(const kit::ImageSource &source, int index, const kit::ThumbnailOptions &options)
{
    return source.thumbnail(index, options);
}

QImage videoFrame(const QUrl &videoURL, int size)
{
    if (!videoURL.isLocalFile())
        return {};
    const auto reader = kit::VideoFrameReader::open(videoURL.toLocalFile());
    if (!reader)
        return {};
    // Starts a second into the video and falls back to earlier moments when no frame can be had
    // there, as with a clip shorter than a second. The first frame obtained is returned; if all
    // three fail the image is null.
    for (double seconds : { 1.0, 0.5, 0.0 }) {
        QImage frame = reader->frameAt(seconds, size);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

} // namespace WallpaperThumbnailExtractor

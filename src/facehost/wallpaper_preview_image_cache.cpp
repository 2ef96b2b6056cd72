/*
 * Answers preview requests from a store of decoded images and decodes on a miss. requestImage()
 * gets its key from makeRequestContext(), returns a stored image while the frame token is current,
 * and otherwise parks the completion under the key and queues decode(). The job works on a copied
 * DecodeRequest and posts its result to the main queue, where finishDecode() records the frame
 * token, stores the image and runs the completions. m_keyOrder, m_imagesByKey and m_cachedBytes
 * change together, and m_clearGeneration ties each result to the period in which it was requested.
 */
#include "facehost/wallpaper_preview_image_cache.h"

#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/serial_queue.h"
#include "kit/views/appearance.h"
#include "settings/display_descriptor.h"
#include "wallpaper/unreadable_wallpaper_files.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString globalKey = QStringLiteral("global");
const QString defaultFrameToken = QStringLiteral("frame:default");

// The frame token and the size must stay the last two fields, and the token must not contain the
// separator: requestImage() gets the base key back by cutting two fields off the end.
QString composedKey(const QString &baseKey, const QString &frameToken, int pixels)
{
    return QStringList { baseKey, frameToken, QString::number(pixels) }.join(QLatin1Char('|'));
}

} // namespace

WallpaperPreviewImageCache &WallpaperPreviewImageCache::shared()
{
    // Never released: decodes may still be queued when statics go.
    static auto *cache = new WallpaperPreviewImageCache();
    return *cache;
}

WallpaperPreviewImageCache::WallpaperPreviewImageCache(Environment environment)
    : m_environment(std::move(environment))
    , m_self(std::make_shared<WallpaperPreviewImageCache *>(this))
{
    // Either this queue or the environment's runner exists, and requestImage() picks between them
    // by testing the queue alone.
    if (!m_environment.runDecodeJob)
        m_decodeQueue = std::make_unique<kit::SerialQueue>(QString::fromLatin1(decodeQueueLabel));
}

// Defined here because the header only forward-declares kit::SerialQueue. m_self is the last
// member and so is destroyed first, after which a late decode result finds its weak pointer
// expired.
WallpaperPreviewImageCache::~WallpaperPreviewImageCache() = default;

// ---- Sizes, costs and tokens --------------------------------------------------------------------------

qint64 WallpaperPreviewImageCache::cost(const QImage &image)
{
    const qint64 perLine = image.bytesPerLine();
    if (perLine < 1)
        return qint64(image.width()) * image.height() * 4;
    return perLine * image.height();
}

int WallpaperPreviewImageCache::bucketedPixelSize(QSizeF viewSize, double scale, std::optional<double> maxPixelSize)
{
    // For a 200 × 120 view at scale 2 with a cap of 300, the target goes from 400 to 300, and 300
    // / 96 rounds up to 4 steps, giving 384. The minimum is applied after the cap, so the smallest
    // result is 96 even for a tiny cap.
    double target = std::max(viewSize.width(), viewSize.height()) * scale;
    if (maxPixelSize)
        target = std::min(target, *maxPixelSize);
    target = std::max(target, double(minimumPixelSize));
    return int(std::ceil(target / bucketStep)) * bucketStep;
}

// ---- Screens and contexts -----------------------------------------------------------------------------

std::optional<kit::ScreenInfo> WallpaperPreviewImageCache::screenForDisplay(
    const std::optional<QString> &displayId) const
{
    const QList<kit::ScreenInfo> screens
        = m_environment.screens ? m_environment.screens() : DisplayDescriptor::screens();
    if (!displayId)
        return screens.isEmpty() ? std::nullopt : std::optional(screens.first()); // the primary screen
    for (const kit::ScreenInfo &screen : screens) {
        if (DisplayDescriptor::displayIdForScreen(screen) == *displayId)
            return screen;
    }
    // An id that matches no screen does not fall back to the primary one; the request then ends as
    // unavailable.
    return std::nullopt;
}

std::optional<WallpaperPreviewImageCache::Context> WallpaperPreviewImageCache::wallpaperContext(
    const std::optional<QString> &displayId, const QDateTime &now)
{
    std::optional<Context> remembered;
    std::optional<QDateTime> resolvedAt;
    if (displayId) {
        if (const auto it = m_wallpaperContextByDisplayID.constFind(*displayId);
            it != m_wallpaperContextByDisplayID.constEnd())
            remembered = *it;
        if (const auto it = m_wallpaperContextValidationByDisplayID.constFind(*displayId);
            it != m_wallpaperContextValidationByDisplayID.constEnd())
            resolvedAt = *it;
    } else {
        remembered = m_globalWallpaperContext;
        resolvedAt = m_globalWallpaperContextValidationDate;
    }
    // Both the context and its date are needed, and at exactly 1 s the context is resolved again.
    if (remembered && resolvedAt && resolvedAt->msecsTo(now) / 1000.0 < wallpaperURLValidationInterval)
        return remembered;

    if (const std::optional<kit::ScreenInfo> screen = screenForDisplay(displayId)) {
        const std::optional<Context> context = m_environment.wallpaperContext
            ? m_environment.wallpaperContext(*screen)
            : UserSettingsDesktopWallpaperContextResolver::resolve(*screen);
        // Only a successful resolve renews the date. After a failure the old context is returned
        // with its old date, so the next request tries to resolve again.
        if (context) {
            if (displayId) {
                m_wallpaperContextByDisplayID.insert(*displayId, *context);
                m_wallpaperContextValidationByDisplayID.insert(*displayId, now);
            } else {
                m_globalWallpaperContext = context;
                m_globalWallpaperContextValidationDate = now;
            }
            return context;
        }
    }
    // A wallpaper that cannot be resolved now keeps showing what it showed.
    return remembered;
}

// ---- Requests -----------------------------------------------------------------------------------------

std::optional<WallpaperPreviewImageCache::RequestContext> WallpaperPreviewImageCache::makeRequestContext(
    QSizeF viewSize, const std::optional<QString> &displayId, std::optional<double> maxPixelSize)
{
    // The negated comparison also rejects NaN sides, which a plain <= 0 test would let through.
    if (!(viewSize.width() > 0) || !(viewSize.height() > 0))
        return std::nullopt;
    const QDateTime now = kit::Clock::current().now();
    const std::optional<Context> context = wallpaperContext(displayId, now);
    if (!context)
        return std::nullopt;
    // Needed even though a context was found: that may be a remembered one for a display that is
    // no longer connected, and the pixel size needs the screen's scale.
    const std::optional<kit::ScreenInfo> screen = screenForDisplay(displayId);
    if (!screen)
        return std::nullopt;

    RequestContext request;
    request.imageURL = context->imageURL;
    request.bucketedMaxPixels = bucketedPixelSize(viewSize, screen->backingScale, maxPixelSize);
    // This leaves the optional set in every case, which the dereference in the base key below
    // relies on.
    request.prefersDarkVariant = context->prefersDarkVariant.value_or(
        m_environment.prefersDarkAppearance ? m_environment.prefersDarkAppearance()
                                            : kit::Appearance::shared().isDark());
    request.wallpaperVariantToken = context->wallpaperVariantToken;
    request.referenceDate = now;
    const QString baseKey = QStringList { displayId.value_or(globalKey), request.imageURL.toString(),
        request.wallpaperVariantToken.value_or(QStringLiteral("variant:nil")),
        *request.prefersDarkVariant ? QStringLiteral("dark") : QStringLiteral("light") }
                                .join(QLatin1Char('|'));
    // With no token found yet, isFrameCurrent stays false and the request leads to a decode. A
    // found default token stays current until removeAll(), while one chosen by time expires: found
    // at 12:00:00, it still counts at 12:00:59 but not at 12:01:00.
    QString frame = defaultFrameToken;
    if (const auto found = m_frameTokensByBaseKey.constFind(baseKey);
        found != m_frameTokensByBaseKey.constEnd()) {
        frame = found->token;
        request.isFrameCurrent
            = frame == defaultFrameToken || found->foundAt.msecsTo(now) / 1000.0 < frameTokenValidity;
    }
    request.key = composedKey(baseKey, frame, request.bucketedMaxPixels);
    return request;
}

WallpaperPreviewLookup WallpaperPreviewImageCache::requestImage(QSizeF viewSize,
    const std::optional<QString> &displayId, std::optional<double> maxPixelSize, Completion completion)
{
    const std::optional<RequestContext> request = makeRequestContext(viewSize, displayId, maxPixelSize);
    if (!request) {
        if (completion)
            completion(QImage());
        return WallpaperPreviewLookup::makeUnavailable();
    }
    const QString &key = request->key;
    // An image under an outdated token is passed over even though it is stored, so that a new
    // decode can find the present frame.
    if (const auto it = m_imagesByKey.constFind(key);
        request->isFrameCurrent && it != m_imagesByKey.constEnd()) {
        const QImage image = it->image;
        touch(key);
        return WallpaperPreviewLookup::makeCached(key, image);
    }
    // Added before the in-flight check, so a request that joins a running decode is also called
    // back when it ends.
    if (completion)
        m_pendingCompletionsByKey[key].append(std::move(completion));
    if (m_inFlightKeys.contains(key))
        return WallpaperPreviewLookup::makePending(key);

    m_inFlightKeys.insert(key);
    // The location is read here and everything is copied, so the job needs none of the cache's
    // fields on its own thread.
    const DecodeRequest decodeRequest { request->imageURL, request->bucketedMaxPixels,
        request->prefersDarkVariant, request->wallpaperVariantToken, request->referenceDate,
        LocationSource::current().lastCoordinate() };
    // The key without its last two fields, frame and size.
    const QString baseKey = key.section(QLatin1Char('|'), 0, -3);
    auto job = [decodeRequest, key, baseKey, generation = m_clearGeneration,
                   weakCache = std::weak_ptr<WallpaperPreviewImageCache *>(m_self)] {
        Decoded decoded = decode(decodeRequest);
        kit::MainQueue::async([weakCache, key, baseKey, generation, pixels = decodeRequest.bucketedMaxPixels,
                                  decoded = std::move(decoded)] {
            if (const auto cache = weakCache.lock())
                (*cache)->finishDecode(key, generation, baseKey, pixels, decoded);
        });
    };
    if (m_decodeQueue)
        m_decodeQueue->async(std::move(job));
    else
        m_environment.runDecodeJob(std::move(job));
    return WallpaperPreviewLookup::makePending(key);
}

WallpaperPreviewImageCache::Decoded WallpaperPreviewImageCache::decode(const DecodeRequest &request)
{
    Decoded decoded { {}, defaultFrameToken };
    if (request.bucketedMaxPixels <= 0)
        return decoded;
    if (request.imageURL.isLocalFile() && !QFileInfo::exists(request.imageURL.toLocalFile()))
        return decoded;
    UnreadableWallpaperFiles &files = UnreadableWallpaperFiles::shared();
    const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(request.imageURL);
    const std::optional<VariantDriver> traits
        = WallpaperThumbnailExtractor::variantTraits(request.wallpaperVariantToken);
    std::optional<RepresentativeFrame> frame;
    std::unique_ptr<kit::ImageSource> source;
    std::optional<UnreadableWallpaperFiles::Stamp> before;
    if (candidates.imageURL) {
        // The stamp is taken before the file is opened, so a failed decode is noted against the
        // file as it was before the attempt, not against a version written meanwhile.
        before = UnreadableWallpaperFiles::stampOf(*candidates.imageURL);
        source = files.openImage(*candidates.imageURL);
    }
    if (source) {
        frame = WallpaperThumbnailExtractor::representativeFrameIndex(
            *source, request.prefersDarkVariant, traits, request.referenceDate, request.location);
        if (frame)
            decoded.frameToken
                = WallpaperThumbnailExtractor::frameIdentity(*frame).value_or(defaultFrameToken);
    }
    // A video's still frame wins over the image, but the token found from the image above is kept
    // with it. If the video gives no picture, the image source is tried next.
    if (candidates.videoURL) {
        decoded.image = files.videoFrame(*candidates.videoURL, request.bucketedMaxPixels);
        if (!decoded.image.isNull())
            return decoded;
    }
    if (!source)
        return decoded;
    // Decoded at the bucketed size straight from the file, upright; the full-size picture is never held.
    decoded.image = WallpaperThumbnailExtractor::thumbnail(*source, frame ? frame->index : 0,
        { .maxPixelSize = request.bucketedMaxPixels, .applyOrientation = true });
    if (decoded.image.isNull() && before)
        files.noteUnreadable(*candidates.imageURL, *before);
    return decoded;
}

void WallpaperPreviewImageCache::finishDecode(
    const QString &key, quint64 generation, const QString &baseKey, int pixels, const Decoded &decoded)
{
    // A decode started before a clear is discarded. The clear emptied the in-flight set and the waiting
    // completions; whatever the key holds now belongs to a decode queued after it, which must still find
    // its completions and its in-flight mark.
    if (generation != m_clearGeneration)
        return;
    m_inFlightKeys.remove(key);
    // Recorded even when the decode gave no image. Nothing is stored in that case, so the next
    // request misses and decodes again.
    m_frameTokensByBaseKey.insert(baseKey, { decoded.frameToken, kit::Clock::current().now() });
    // Kept under the frame the decode found, which later requests name.
    if (!decoded.image.isNull())
        store(composedKey(baseKey, decoded.frameToken, pixels), decoded.image);
    // Taken under the requested key, which can differ from the key the image was stored under. The
    // list leaves the table, and the in-flight mark and store are already up to date, before a
    // callback runs, so a completion may make a new request for the same wallpaper.
    const QList<Completion> completions = m_pendingCompletionsByKey.take(key);
    for (qsizetype index = 0; index < completions.size(); ++index) {
        // The first completion runs within this call; each further one gets its own main-queue
        // entry and holds its own QImage, because the decode result may be gone by then.
        if (index == 0)
            completions.first()(decoded.image);
        else
            kit::MainQueue::async(
                [completion = completions.at(index), image = decoded.image] { completion(image); });
    }
}

// ---- The store ----------------------------------------------------------------------------------------

void WallpaperPreviewImageCache::touch(const QString &key)
{
    // The key is removed first so that it appears once in the order; the end of the list is the
    // most recently used.
    m_keyOrder.removeAll(key);
    m_keyOrder.append(key);
}

void WallpaperPreviewImageCache::store(const QString &key, const QImage &image)
{
    // A replaced image's bytes come off before the new ones are added. With 5000 bytes held,
    // replacing an image of 1000 by one of 1500 gives 5500, not 6500.
    if (const auto it = m_imagesByKey.constFind(key); it != m_imagesByKey.constEnd())
        m_cachedBytes -= it->bytes;
    const qint64 bytes = cost(image);
    m_imagesByKey.insert(key, { image, bytes });
    touch(key);
    m_cachedBytes += bytes;
    // The new image is last in the order, so it goes only when it exceeds the budget by itself.
    // The waiting completions still receive it, since they are given the decode's own image.
    evict(maxCachedBytes);
}

void WallpaperPreviewImageCache::evict(qint64 limit)
{
    // With 30 MiB held, a limit of 24 MiB and images of 4 MiB each, two passes bring the total to
    // 22 MiB and stop. Each pass shortens the order, so the loop ends.
    while (m_cachedBytes > limit && !m_keyOrder.isEmpty()) {
        const QString key = m_keyOrder.takeFirst();
        if (const auto it = m_imagesByKey.constFind(key); it != m_imagesByKey.constEnd()) {
            m_cachedBytes -= it->bytes;
            m_imagesByKey.erase(it);
        }
    }
}

void WallpaperPreviewImageCache::removeAll()
{
    // Advancing the generation makes finishDecode() drop the results of decodes already queued or
    // running. The frame tokens go too, so each wallpaper starts again from the default token and
    // is decoded anew.
    ++m_clearGeneration;
    m_imagesByKey.clear();
    m_keyOrder.clear();
    m_inFlightKeys.clear();
    m_pendingCompletionsByKey.clear();
    m_cachedBytes = 0;
    m_wallpaperContextByDisplayID.clear();
    m_wallpaperContextValidationByDisplayID.clear();
    m_globalWallpaperContext.reset();
    m_globalWallpaperContextValidationDate.reset();
    m_frameTokensByBaseKey.clear();
}

void WallpaperPreviewImageCache::trim(qint64 byteLimit)
{
    // With the in-flight marks gone, a request made after this can queue a second decode of a key
    // whose first one still runs; the older result is dropped by its generation. Frame tokens
    // stay, so the images that survive can still be found.
    ++m_clearGeneration;
    m_inFlightKeys.clear();
    m_pendingCompletionsByKey.clear();
    evict(std::max<qint64>(byteLimit, 0));
}

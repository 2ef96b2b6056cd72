/*
 * Decodes small previews of the desktop wallpaper in jobs of their own and keeps them in memory
 * under a byte limit. A request first resolves wallpaper and screen, turns them into a string key,
 * and is then answered from the store, joined to a decode under way, or queued as a new one. The
 * finished picture comes back through the main queue, is stored, and goes to the waiting
 * completions. A generation counter, raised by clearing and trimming, makes earlier decodes come
 * to nothing.
 */
#include "app/desktop/wallpaper_preview_image_cache.h"

#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/serial_queue.h"
#include "kit/views/appearance.h"
#include "settings/display_descriptor.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString globalKey = QStringLiteral("global");
const QString defaultFrameToken = QStringLiteral("frame:default");

} // namespace

WallpaperPreviewImageCache &WallpaperPreviewImageCache::shared()
{
    // Never released: decodes may still be queued when statics go.
    static auto *cache = new WallpaperPreviewImageCache();
    return *cache;
}

// With an injected job runner no queue is made; requestImage() relies on one of the two being
// there. m_self lets queued results find out whether the cache still exists.
WallpaperPreviewImageCache::WallpaperPreviewImageCache(Environment environment)
    : m_environment(std::move(environment))
    , m_self(std::make_shared<WallpaperPreviewImageCache *>(this))
{
    if (!m_environment.runDecodeJob)
        m_decodeQueue = std::make_unique<kit::SerialQueue>(QString::fromLatin1(decodeQueueLabel));
}

WallpaperPreviewImageCache::~WallpaperPreviewImageCache() = default;

// ---- Sizes, costs and tokens --------------------------------------------------------------------------

qint64 WallpaperPreviewImageCache::cost(const QImage &image)
{
    // Counts whole scan lines with their padding: 320 by 180 at 4 bytes a pixel gives 1280 * 180 =
    // 230400.
    const qint64 perLine = image.bytesPerLine();
    if (perLine < 1)
        return qint64(image.width()) * image.height() * 4;
    return perLine * image.height();
}

// Rounds the longer side in device pixels up to a whole step, so views of nearly the same size
// share one decode. With a step of 64, say, 150 points at scale 2 make 300, which becomes 320.
int WallpaperPreviewImageCache::bucketedPixelSize(QSizeF viewSize, double scale, std::optional<double> maxPixelSize)
{
    double target = std::max(viewSize.width(), viewSize.height()) * scale;
    if (maxPixelSize)
        target = std::min(target, *maxPixelSize);
    // The minimum comes after the cap and the rounding last, so the result can exceed
    // maxPixelSize.
    target = std::max(target, double(minimumPixelSize));
    return int(std::ceil(target / bucketStep)) * bucketStep;
}

// Identifies the frame that fits this appearance, time and place, so that a wallpaper with several
// frames gets a new key when another frame takes over. Whatever cannot be opened or matched shares
// the default token.
QString WallpaperPreviewImageCache::frameToken(const QUrl &imageURL, std::optional<bool> prefersDark,
    const std::optional<QString> &variantToken, const QDateTime &date,
    const std::optional<GeoCoordinate> &location)
{
    const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(imageURL);
    if (!candidates.imageURL)
        return defaultFrameToken;
    const std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(*candidates.imageURL);
    if (!source)
        return defaultFrameToken;
    const std::optional<VariantDriver> traits = WallpaperThumbnailExtractor::variantTraits(variantToken);
    const std::optional<RepresentativeFrame> frame
        = WallpaperThumbnailExtractor::representativeFrameIndex(*source, prefersDark, traits, date, location);
    if (!frame)
        return defaultFrameToken;
    return WallpaperThumbnailExtractor::frameIdentity(*frame).value_or(defaultFrameToken);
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
    // An identifier that matches no screen gives nothing rather than falling back to the primary
    // screen.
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
    if (remembered && resolvedAt && resolvedAt->msecsTo(now) / 1000.0 < wallpaperURLValidationInterval)
        return remembered;

    if (const std::optional<kit::ScreenInfo> screen = screenForDisplay(displayId)) {
        const std::optional<Context> context = m_environment.wallpaperContext
            ? m_environment.wallpaperContext(*screen)
            : UserSettingsDesktopWallpaperContextResolver::resolve(*screen);
        // Context and date are written together on success. After a failure the date stays old, so
        // the next request tries again.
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
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(viewSize.width() > 0) || !(viewSize.height() > 0))
        return std::nullopt;
    const QDateTime now = kit::Clock::current().now();
    const std::optional<Context> context = wallpaperContext(displayId, now);
    if (!context)
        return std::nullopt;
    // Needed for the pixel scale. A remembered context can outlast its display, and then there is
    // no request.
    const std::optional<kit::ScreenInfo> screen = screenForDisplay(displayId);
    if (!screen)
        return std::nullopt;

    RequestContext request;
    request.imageURL = context->imageURL;
    request.bucketedMaxPixels = bucketedPixelSize(viewSize, screen->backingScale, maxPixelSize);
    // The wallpaper's own choice wins over the current appearance. The value is set from here on,
    // which the dereference in the key relies on.
    request.prefersDarkVariant = context->prefersDarkVariant.value_or(
        m_environment.prefersDarkAppearance ? m_environment.prefersDarkAppearance()
                                            : kit::Appearance::shared().isDark());
    request.wallpaperVariantToken = context->wallpaperVariantToken;
    request.referenceDate = now;
    const QString frame = frameToken(request.imageURL, request.prefersDarkVariant, request.wallpaperVariantToken,
        now, LocationSource::current().lastCoordinate());
    // A change in one of these parts leads to a separate entry. With no display, no variant, a
    // dark appearance and 320 pixels the key reads global|address|variant:nil|dark|frame|320.
    request.key = QStringList { displayId.value_or(globalKey), request.imageURL.toString(),
        request.wallpaperVariantToken.value_or(QStringLiteral("variant:nil")),
        *request.prefersDarkVariant ? QStringLiteral("dark") : QStringLiteral("light"), frame,
        QString::number(request.bucketedMaxPixels) }
                      .join(QLatin1Char('|'));
    return request;
}

// The completion runs at once with a null image when nothing can be resolved, later when a decode
// is pending, and not at all on a hit, where the lookup carries the picture.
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
    if (const auto it = m_imagesByKey.constFind(key); it != m_imagesByKey.constEnd()) {
        const QImage image = it->image;
        touch(key);
        return WallpaperPreviewLookup::makeCached(key, image);
    }
    // Added before the in-flight check, so a second request for the same key shares the running
    // decode and still gets its answer.
    if (completion)
        m_pendingCompletionsByKey[key].append(std::move(completion));
    if (m_inFlightKeys.contains(key))
        return WallpaperPreviewLookup::makePending(key);

    m_inFlightKeys.insert(key);
    // Copied by value, as the job may run on another thread and must not read the cache's members.
    const DecodeRequest decodeRequest { request->imageURL, request->bucketedMaxPixels,
        request->prefersDarkVariant, request->wallpaperVariantToken, request->referenceDate,
        LocationSource::current().lastCoordinate() };
    auto job = [decodeRequest, key, generation = m_clearGeneration,
                   weakCache = std::weak_ptr<WallpaperPreviewImageCache *>(m_self)] {
        QImage image = decode(decodeRequest);
        kit::MainQueue::async([weakCache, key, generation, image = std::move(image)] {
            // Locked on the main thread, so a cache destroyed in the meantime is noticed before it
            // is touched.
            if (const auto cache = weakCache.lock())
                (*cache)->finishDecode(key, generation, image);
        });
    };
    if (m_decodeQueue)
        m_decodeQueue->async(std::move(job));
    else
        m_environment.runDecodeJob(std::move(job));
    return WallpaperPreviewLookup::makePending(key);
}

// Works from the request alone, without the cache object; a null image means failure.
QImage WallpaperPreviewImageCache::decode(const DecodeRequest &request)
{
    if (request.bucketedMaxPixels <= 0)
        return {};
    if (request.imageURL.isLocalFile() && !QFileInfo::exists(request.imageURL.toLocalFile()))
        return {};
    const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(request.imageURL);
    const std::optional<VariantDriver> traits
        = WallpaperThumbnailExtractor::variantTraits(request.wallpaperVariantToken);
    // A video frame is preferred; when none can be taken, the still image is tried.
    if (candidates.videoURL) {
        QImage frame = WallpaperThumbnailExtractor::videoFrame(*candidates.videoURL, request.bucketedMaxPixels);
        if (!frame.isNull())
            return frame;
    }
    if (!candidates.imageURL)
        return {};
    const std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(*candidates.imageURL);
    if (!source)
        return {};
    const std::optional<RepresentativeFrame> frame = WallpaperThumbnailExtractor::representativeFrameIndex(
        *source, request.prefersDarkVariant, traits, request.referenceDate, request.location);
    // Decoded at the bucketed size straight from the file, upright; the full-size picture is never held.
    return WallpaperThumbnailExtractor::thumbnail(
        *source, frame ? frame->index : 0, { .maxPixelSize = request.bucketedMaxPixels, .applyOrientation = true });
}

void WallpaperPreviewImageCache::finishDecode(const QString &key, quint64 generation, const QImage &image)
{
    // A decode started before a clear is discarded. The clear emptied the in-flight set and the waiting
    // completions; whatever the key holds now belongs to a decode queued after it, which must still find
    // its completions and its in-flight mark.
    if (generation != m_clearGeneration)
        return;
    m_inFlightKeys.remove(key);
    // A failed decode leaves no entry, so a later request tries again.
    if (!image.isNull())
        store(key, image);
    // Taken out of the map first, so a completion that requests this key again does not change the
    // list being walked. The first runs at once, the others in later turns of the main queue.
    const QList<Completion> completions = m_pendingCompletionsByKey.take(key);
    for (qsizetype index = 0; index < completions.size(); ++index) {
        if (index == 0)
            completions.first()(image);
        else
            kit::MainQueue::async([completion = completions.at(index), image] { completion(image); });
    }
}

// ---- The store ----------------------------------------------------------------------------------------

void WallpaperPreviewImageCache::touch(const QString &key)
{
    // The list runs from least to most recently used and holds a key once.
    m_keyOrder.removeAll(key);
    m_keyOrder.append(key);
}

void WallpaperPreviewImageCache::store(const QString &key, const QImage &image)
{
    if (const auto it = m_imagesByKey.constFind(key); it != m_imagesByKey.constEnd())
        m_cachedBytes -= it->bytes;
    const qint64 bytes = cost(image);
    m_imagesByKey.insert(key, { image, bytes });
    touch(key);
    m_cachedBytes += bytes;
    // The new key is last in line, yet an image larger than the whole limit goes as well; its
    // waiting completions still receive it.
    evict(maxCachedBytes);
}

// Drops the least recently used images until the total fits: with 60 and then 70 bytes under a
// limit of 100, the first goes and 70 remain.
void WallpaperPreviewImageCache::evict(qint64 limit)
{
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
    // Makes finishDecode() discard the decodes already queued; their completions are dropped
    // uncalled.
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
}

// Keeps the resolved wallpaper contexts and the most recently used images that fit. Pending
// decodes are dropped as in removeAll(), so they cannot fill the store again.
void WallpaperPreviewImageCache::trim(qint64 byteLimit)
{
    ++m_clearGeneration;
    m_inFlightKeys.clear();
    m_pendingCompletionsByKey.clear();
    evict(std::max<qint64>(byteLimit, 0));
}

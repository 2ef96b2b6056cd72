#pragma once

#include "kit/views/screen_info.h"
#include "settings/location_source.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kit {
class SerialQueue;
}

// The answer to a preview request: the image when it is cached, the key of the decode that will deliver
// it, or nothing to wait for.
struct WallpaperPreviewLookup
{
    enum class Kind {
        cached,
        pending,
        unavailable,
    };
    Kind kind = Kind::unavailable;
    QString key {};
    QImage image {}; // set for cached only

    static WallpaperPreviewLookup makeCached(QString key, QImage image)
    {
        return { Kind::cached, std::move(key), std::move(image) };
    }
    static WallpaperPreviewLookup makePending(QString key) { return { Kind::pending, std::move(key), {} }; }
    static WallpaperPreviewLookup makeUnavailable() { return {}; }
};

// What WallpaperPreviewImageCache works with; empty members take the process's own.
struct WallpaperPreviewImageCacheEnvironment
{
    using Context = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;

    // The connected screens, primary first; empty: DisplayDescriptor::screens() (kit::Screens).
    std::function<QList<kit::ScreenInfo>()> screens;
    // The wallpaper a screen shows; empty: UserSettingsDesktopWallpaperContextResolver::resolve.
    std::function<std::optional<Context>(const kit::ScreenInfo &)> wallpaperContext;
    // Whether the desktop is dark, for wallpapers whose context does not say; empty: kit::Appearance.
    std::function<bool()> prefersDarkAppearance;
    // Runs a decode job off the main thread; empty: a serial queue of the cache's own,
    // "quenbar.Tovira.wallpaper-preview-decode".
    std::function<void(std::function<void()>)> runDecodeJob;
};

// Decoded previews of the desktop wallpaper of a display, at a pixel size suited to the view showing
// them: many previews of one display share one image. Images are kept least recently used first under a
// byte budget (24 MiB), decoded one at a time off the main thread straight at their bucketed size (the
// full-size picture is never held), and requests for one key while its decode runs share it. Each
// display's wallpaper context is reused for 1 s.
//
// Keys: "<display or global>|<image URL>|<variant token or variant:nil>|<dark or light>|<frame token or
// frame:default>|<bucketed pixels>". Pixel sizes are the longer side of the view in device pixels, capped
// when a cap is given, at least 64, rounded up to a multiple of 96 (so up to 95 pixels above the cap).
//
// The frame token is the one the last decode of that wallpaper found: the main thread never opens a
// wallpaper. A token older than frameTokenValidity (a wallpaper whose frame follows the time of day) or not
// yet found ("frame:default" until then) makes the request decode again, which finds the token anew.
//
// Superseded decodes are dropped by a clear generation that removeAll() and trim() advance. Main thread
// only; the decode job touches no field and holds the cache weakly.
class WallpaperPreviewImageCache
{
public:
    using Environment = WallpaperPreviewImageCacheEnvironment;
    using Context = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;
    // Called on the main thread with the image, or a null image when there is none.
    using Completion = std::function<void(const QImage &)>;

    static constexpr int bucketStep = 96;
    static constexpr double wallpaperURLValidationInterval = 1.0; // seconds
    static constexpr double frameTokenValidity = 60.0; // seconds
    static constexpr qint64 maxCachedBytes = 25'165'824;
    static constexpr int minimumPixelSize = 64;
    static constexpr const char *decodeQueueLabel = "quenbar.Tovira.wallpaper-preview-decode";

    struct RequestContext
    {
        QString key;
        QUrl imageURL;
        int bucketedMaxPixels = 0; // the longer side of the preview, pixels
        std::optional<bool> prefersDarkVariant;
        std::optional<QString> wallpaperVariantToken;
        QDateTime referenceDate; // chooses the frame of a wallpaper that changes during the day
        // The key's frame token is current: found by a decode, within frameTokenValidity for a frame chosen
        // by time. When it is not, a cached image of the key is not used.
        bool isFrameCurrent = false;

        bool operator==(const RequestContext &) const = default;
    };

    // What one decode reads: the request's fields and the location the frame choice may need.
    struct DecodeRequest
    {
        QUrl imageURL;
        int bucketedMaxPixels = 0;
        std::optional<bool> prefersDarkVariant;
        std::optional<QString> wallpaperVariantToken;
        QDateTime referenceDate;
        std::optional<GeoCoordinate> location;
    };

    // The process's cache, created on first use; main thread.
    static WallpaperPreviewImageCache &shared();

    explicit WallpaperPreviewImageCache(Environment environment = {});
    ~WallpaperPreviewImageCache();
    WallpaperPreviewImageCache(const WallpaperPreviewImageCache &) = delete;
    WallpaperPreviewImageCache &operator=(const WallpaperPreviewImageCache &) = delete;

    // The request for a view of `viewSize` points showing `displayId`'s wallpaper (none: the main
    // screen's, under "global"); none for an empty size, or without a screen or a wallpaper context.
    std::optional<RequestContext> makeRequestContext(
        QSizeF viewSize, const std::optional<QString> &displayId, std::optional<double> maxPixelSize);
    // The cached image (the completion is not called), else pending (the completion is called after the
    // decode), else unavailable (the completion has been called with no image when this returns).
    WallpaperPreviewLookup requestImage(QSizeF viewSize, const std::optional<QString> &displayId,
        std::optional<double> maxPixelSize, Completion completion);
    // Drops every image, pending completion (uncalled) and remembered context; running decodes are
    // discarded when they finish.
    void removeAll();
    // Evicts least recently used images down to `byteLimit` (negative: 0) and forgets pending decodes and
    // completions (uncalled); the contexts stay.
    void trim(qint64 byteLimit);

    // Bytes per line × height; width × height × 4 for an image that reports no bytes per line.
    static qint64 cost(const QImage &image);
    // ⌈max(min(side × scale, cap), 64) / 96⌉ × 96 for the longer side of `viewSize` in points.
    static int bucketedPixelSize(QSizeF viewSize, double scale, std::optional<double> maxPixelSize);
    // What a decode found: the preview at `request.bucketedMaxPixels` on its longer side (a video's still
    // frame, else the representative frame of the image decoded at that size; null when there is none)
    // and the frame token of the representative frame ("frame:default" when it is not chosen by time).
    struct Decoded
    {
        QImage image;
        QString frameToken;
    };
    // Opens the wallpaper through UnreadableWallpaperFiles, so a file that could not be read is not opened
    // again until it changes. Never on the main thread.
    static Decoded decode(const DecodeRequest &request);

    // State, for tests and diagnostics.
    qint64 cachedBytes() const { return m_cachedBytes; }
    const QList<QString> &keyOrder() const { return m_keyOrder; }
    const QSet<QString> &inFlightKeys() const { return m_inFlightKeys; }
    quint64 clearGeneration() const { return m_clearGeneration; }
    bool containsImage(const QString &key) const { return m_imagesByKey.contains(key); }

private:
    struct Entry
    {
        QImage image;
        qint64 bytes = 0;
    };

    std::optional<kit::ScreenInfo> screenForDisplay(const std::optional<QString> &displayId) const;
    std::optional<Context> wallpaperContext(const std::optional<QString> &displayId, const QDateTime &now);
    void touch(const QString &key);
    void store(const QString &key, const QImage &image);
    void evict(qint64 limit);
    void finishDecode(
        const QString &key, quint64 generation, const QString &baseKey, int pixels, const Decoded &decoded);

    Environment m_environment;
    std::unique_ptr<kit::SerialQueue> m_decodeQueue; // none while the environment runs the jobs
    QHash<QString, Entry> m_imagesByKey;
    QList<QString> m_keyOrder;
    qint64 m_cachedBytes = 0;
    QSet<QString> m_inFlightKeys;
    QHash<QString, QList<Completion>> m_pendingCompletionsByKey;
    QHash<QString, Context> m_wallpaperContextByDisplayID;
    QHash<QString, QDateTime> m_wallpaperContextValidationByDisplayID;
    std::optional<Context> m_globalWallpaperContext;
    std::optional<QDateTime> m_globalWallpaperContextValidationDate;
    // The frame token the last decode found, by key without frame and size, and when.
    struct FoundFrame
    {
        QString token;
        QDateTime foundAt;
    };
    QHash<QString, FoundFrame> m_frameTokensByBaseKey;
    quint64 m_clearGeneration = 0;
    // Decode results hold this weakly.
    std::shared_ptr<WallpaperPreviewImageCache *> m_self;
};

#include "settings/wallpaper_sampling_source.h"

#include <QFileInfo>
#include <QUrl>

#include <atomic>

namespace {

std::atomic<WallpaperSamplingSource *> installed { nullptr };

// The path of a URL, else its text.
QString pathOf(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.path();
}

// The path of a file URL text, else the text itself.
QString pathOf(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : address;
}

} // namespace

WallpaperSamplingSource::~WallpaperSamplingSource() = default;

WallpaperContext WallpaperSamplingSource::resolveWallpaperContext(
    const std::optional<QString> &, const QDateTime &)
{
    return {};
}

QString WallpaperSamplingSource::desktopWallpaperIdentity(const std::optional<QString> &) const
{
    return QStringLiteral("unknown");
}

std::optional<bool> WallpaperSamplingSource::foregroundSampleForDisplay(const std::optional<QString> &) const
{
    return std::nullopt;
}

QColor WallpaperSamplingSource::representativeColorForDisplay(const std::optional<QString> &) const
{
    // Nothing is known of the wallpaper: a neutral mid grey, the colour that stands for a transparent
    // background elsewhere.
    return QColor(0x80, 0x80, 0x80);
}

void WallpaperSamplingSource::resampleAllDisplays() { }

WallpaperSamplingSource &WallpaperSamplingSource::current()
{
    WallpaperSamplingSource *source = installed.load(std::memory_order_acquire);
    if (source)
        return *source;
    static WallpaperSamplingSource noWallpaper;
    return noWallpaper;
}

void WallpaperSamplingSource::setCurrent(WallpaperSamplingSource *source)
{
    installed.store(source, std::memory_order_release);
}

QString wallpaperKind(const std::optional<DesktopColorSample> &sample, const WallpaperContext &context)
{
    std::optional<QString> path;
    if (sample && !sample->imageURL.isEmpty())
        path = pathOf(sample->imageURL);
    else if (context.fileURL)
        path = pathOf(*context.fileURL);
    if (!path)
        return QStringLiteral("unknown");
    static const QStringList videos { QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v") };
    static const QStringList images { QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpeg"),
        QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("bmp"),
        QStringLiteral("webp") };
    const QString extension = QFileInfo(*path).suffix().toLower();
    if (videos.contains(extension))
        return QStringLiteral("video");
    if (images.contains(extension))
        return QStringLiteral("image");
    return QStringLiteral("other");
}

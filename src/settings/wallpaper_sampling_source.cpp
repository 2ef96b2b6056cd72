#include "settings/wallpaper_sampling_source.h"

#include "settings/color_functions.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<WallpaperSamplingSource *> installed { nullptr };

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = colorLuminance(a);
    const double lb = colorLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lower-cased extension of a path or file URL; empty when there is none.
QString extensionOf(const QString &address)
{
    const QUrl url(address);
    const QString path = url.isValid() && url.isLocalFile() ? url.toLocalFile() : address;
    return QFileInfo(path).suffix().toLower();
}

} // namespace

WallpaperSamplingSource::~WallpaperSamplingSource() = default;

std::optional<DesktopColorSample> WallpaperSamplingSource::desktopColorSampleForDisplay(
    const std::optional<QString> &) const
{
    return std::nullopt;
}

std::optional<QString> WallpaperSamplingSource::desktopWallpaperVariantToken(
    const std::optional<QString> &) const
{
    return std::nullopt;
}

std::optional<bool> WallpaperSamplingSource::desktopWallpaperPrefersDark(const std::optional<QString> &) const
{
    return std::nullopt;
}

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

void WallpaperSamplingSource::clearDesktopColorSamples() { }

TextReadability WallpaperSamplingSource::readability(
    const QColor &background, std::optional<bool> prefersWhiteText) const
{
    const QColor white(Qt::white);
    const bool takesWhite = prefersWhiteText
        ? *prefersWhiteText
        : contrastRatio(darkTextColor(), background) <= contrastRatio(white, background);
    return TextReadability { .textColor = takesWhite ? white : darkTextColor(),
        .confidence = TextReadabilityConfidence::high,
        .shadowStrategy = TextShadowStrategy::single };
}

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

std::optional<bool> wallpaperTokenPrefersDark(const QString &token, std::optional<bool> prefersDark)
{
    if (token.contains(QLatin1String("style:dark")))
        return true;
    if (token.contains(QLatin1String("style:light")))
        return false;
    if (!token.contains(QLatin1String("style:automatic")))
        return std::nullopt;
    if (token.contains(QLatin1String("appearance:dark")))
        return true;
    if (token.contains(QLatin1String("appearance:light")))
        return false;
    return prefersDark;
}

QString wallpaperKind(const std::optional<DesktopColorSample> &sample, const WallpaperContext &context)
{
    std::optional<QString> address = sample ? sample->imageURL : std::nullopt;
    if (!address)
        address = context.fileURL;
    if (!address)
        return QStringLiteral("unknown");
    static const QStringList videos { QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v") };
    static const QStringList images { QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpeg"),
        QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("bmp"),
        QStringLiteral("webp") };
    const QString extension = extensionOf(*address);
    if (videos.contains(extension))
        return QStringLiteral("video");
    if (images.contains(extension))
        return QStringLiteral("image");
    return QStringLiteral("other");
}

/*
 * Supplies wallpaper knowledge through one replaceable source, with a default that knows nothing.
 * Callers go through current(), which returns the installed source or else a shared instance of
 * the base class, so they need no null check. The free functions build the text key of a sample
 * and sort wallpapers into kinds by file extension.
 */
#include "settings/wallpaper_sampling_source.h"

#include <QFileInfo>

#include <atomic>

namespace {

// Does not own the source. Whoever installs one must keep it alive while callers may still use it.
std::atomic<WallpaperSamplingSource *> installed { nullptr };

} // namespace

// Does not uninstall the source, so setCurrent has to be given null or another source before an
// installed one is destroyed.
WallpaperSamplingSource::~WallpaperSamplingSource() = default;

std::optional<DesktopWallpaperFacts> WallpaperSamplingSource::resolveWallpaperContext(
    const std::optional<QString> &, const std::optional<QString> &)
{
    return std::nullopt;
}

std::optional<bool> WallpaperSamplingSource::foregroundSampleForDisplay(const std::optional<QString> &) const
{
    // No value means unknown, which differs from a sample that came out false.
    return std::nullopt;
}

QColor WallpaperSamplingSource::representativeColorForDisplay(const std::optional<QString> &) const
{
    // Nothing is known of the wallpaper: a neutral mid grey, the colour that stands for a transparent
    // background elsewhere.
    return QColor(0x80, 0x80, 0x80);
}

bool WallpaperSamplingSource::lastSamplingReadWallpaper(const QString &) const
{
    return false;
}

void WallpaperSamplingSource::resampleAllDisplays() { }

WallpaperSamplingSource &WallpaperSamplingSource::current()
{
    // Pairs with the release store in setCurrent: a thread that sees the pointer also sees the
    // source as fully constructed.
    WallpaperSamplingSource *source = installed.load(std::memory_order_acquire);
    if (source)
        return *source;
    // Created on the first call that finds nothing installed, then reused. Passing null to
    // setCurrent leads back to it.
    static WallpaperSamplingSource noWallpaper;
    return noWallpaper;
}

void WallpaperSamplingSource::setCurrent(WallpaperSamplingSource *source)
{
    installed.store(source, std::memory_order_release);
}

QString desktopSampleKey(const std::optional<QUrl> &imageURL, const QString &sampleToken,
    const std::optional<QString> &variantToken)
{
    // No separator is added before the token. Without a URL, token "-a" and variant "dark" give
    // "fallback-a-variant:dark".
    QString key = imageURL ? imageURL->toString(QUrl::FullyEncoded) : QStringLiteral("fallback");
    key += sampleToken;
    if (variantToken)
        key += QStringLiteral("-variant:") + *variantToken;
    return key;
}

QString wallpaperKindToken(const QUrl &url)
{
    static const QStringList videos { QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
        QStringLiteral("hevc") };
    static const QStringList images { QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpeg"),
        QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif"),
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp") };
    // Judged by the path alone, without opening the file. "A.HEIC" becomes "heic" and counts as an
    // image; a name without an extension gives "other".
    const QString extension = QFileInfo(url.path()).suffix().toLower();
    if (videos.contains(extension))
        return QStringLiteral("video");
    if (images.contains(extension))
        return QStringLiteral("image");
    return QStringLiteral("other");
}

QString wallpaperKindForSample(const std::optional<DesktopColorSample> &sample, const DesktopWallpaperFacts &facts)
{
    // The sample's own URL takes precedence over the facts. "unknown" means that neither has a
    // URL, while "other" means an unlisted extension.
    if (sample && !sample->imageURL.isEmpty())
        return wallpaperKindToken(sample->imageURL);
    if (facts.imageURL)
        return wallpaperKindToken(*facts.imageURL);
    return QStringLiteral("unknown");
}

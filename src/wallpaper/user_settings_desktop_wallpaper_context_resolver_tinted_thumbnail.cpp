/*
 * Renders the Macintosh thumbnail in the wallpaper's colour and keeps the result as a PNG in a
 * cache folder under the temporary path. The colour, scheme and appearance form a key whose digest
 * names the file, so a second request with the same values returns the stored picture. Both
 * reading and writing depend on the folder passing the ownership check. Any failure gives no URL,
 * and the caller goes on with the plain thumbnails.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "kit/media/image_source.h"
#include "wallpaper/wallpaper_store_values_p.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

#include <unistd.h>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

namespace {

// The temporary folder may be shared with other users: the cache folder is used only when it is a real
// folder of ours that nobody else can write into, so no one can plant a picture in it or turn a write
// of ours elsewhere.
bool isOwnPrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    // The link test is needed besides isDir(), which follows a link and is true for one that
    // points to a folder.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return false;
    // Reading by others is allowed: mode 0755 passes, 0775 does not.
    return !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

bool makeOwnPrivateFolder(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(path))
            return false;
        // Only a folder created here gets its permissions set, as mkpath leaves them to the
        // process's umask. One that already existed is judged as it stands.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Checks new and old folders alike, so the outcome of setPermissions needs no test of its own.
    return isOwnPrivateFolder(path);
}

// The rendering's version leads the key: a changed rendering needs a new version, so that no picture of
// the old one is read.
QString cacheKey(double red, double green, double blue, const std::optional<QString> &scheme, std::optional<bool> dark)
{
    // Colour 0, 0.478, 1 with scheme "Blue" and no variant gives "v7-0.000-0.478-1.000-blue-auto".
    // The numbers are needed beside the scheme because one name can stand for different light and
    // dark colours.
    const QString schemeWord = scheme ? scheme->toLower() : QStringLiteral("none");
    const QString appearanceWord = !dark ? QStringLiteral("auto") : *dark ? QStringLiteral("dark") : QStringLiteral("light");
    return QString::asprintf("v7-%.3f-%.3f-%.3f-", red, green, blue) + schemeWord + QLatin1Char('-') + appearanceWord;
}

// The dark look lays a faint picture over a dim shade of the tint; the other look, also used
// without a variant, multiplies the tint into the picture and lifts it with white.
QImage tinted(const QImage &source, double red, double green, double blue, std::optional<bool> dark)
{
    QImage canvas(source.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    // A new QImage has undefined contents, which would show through the partly transparent drawing
    // below.
    canvas.fill(Qt::transparent);
    const QRect all = canvas.rect();
    const QColor tint = QColor::fromRgbF(float(red), float(green), float(blue));
    const auto withAlpha = [](QColor color, double alpha) {
        color.setAlphaF(float(alpha));
        return color;
    };
    QPainter painter(&canvas);
    if (dark && *dark) {
        painter.fillRect(all, QColor::fromRgbF(float(0.12 * red), float(0.12 * green), float(0.12 * blue)));
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        painter.setOpacity(0.1);
        painter.drawImage(all, source);
        // Opacity also scales fills. Left at 0.1 it would reduce the tint's 0.06 to 0.006.
        painter.setOpacity(1.0);
        painter.fillRect(all, withAlpha(tint, 0.06));
    } else {
        painter.setOpacity(0.9);
        painter.drawImage(all, source);
        painter.setOpacity(1.0);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(all, withAlpha(tint, 0.46));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(all, withAlpha(Qt::white, 0.04));
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        painter.fillRect(all, withAlpha(Qt::white, 0.06));
    }
    // The painter is still in scope at the return, so it has to let go of the canvas first.
    painter.end();
    return canvas;
}

} // namespace

QString Resolver::thumbnailCacheFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Tovira.WallpaperThumbnailCache"));
}

std::optional<QUrl> Resolver::tintedMacintoshThumbnail(
    const QUrl &source, const std::optional<WallpaperOptionMetadata> &metadata, std::optional<bool> dark)
{
    if (!store::fileExists(source) || !metadata)
        return std::nullopt;
    // No variant is passed, so a system colour name follows the app's current appearance. The
    // resulting channels are part of the key, which keeps the two renderings apart.
    const std::optional<QColor> tint
        = namedWallpaperColor(metadata->colorSchemeID, metadata->representativeColor, std::nullopt);
    if (!tint)
        return std::nullopt;
    const double red = std::clamp(double(tint->redF()), 0.0, 1.0);
    const double green = std::clamp(double(tint->greenF()), 0.0, 1.0);
    const double blue = std::clamp(double(tint->blueF()), 0.0, 1.0);
    // The caller's variant wins; the metadata's preference only fills in when none was given.
    const std::optional<bool> appearance = dark ? dark : metadata->prefersDarkVariant;

    // The file's name comes from the digest alone: nothing read from the store reaches the path.
    const QString key = cacheKey(red, green, blue, metadata->colorSchemeID, appearance);
    const QString folder = thumbnailCacheFolder();
    const QString path = folder + QStringLiteral("/macintosh-") + fnv1aHexDigest(key.toUtf8()) + QStringLiteral(".png");
    // A stored picture in a folder that fails the check is not used and not rendered again either.
    if (QFileInfo::exists(path))
        return isOwnPrivateFolder(folder) ? std::optional(QUrl::fromLocalFile(path)) : std::nullopt;

    const std::unique_ptr<kit::ImageSource> image = kit::ImageSource::open(source.toLocalFile());
    if (!image)
        return std::nullopt;
    const QImage picture = image->thumbnail(0, { .maxPixelSize = 0, .applyOrientation = false });
    if (picture.width() < 1 || picture.height() < 1)
        return std::nullopt;
    const QImage rendered = tinted(picture, red, green, blue, appearance);
    // The rendering is tested first, so a failed one creates no folder.
    if (rendered.isNull() || !makeOwnPrivateFolder(folder))
        return std::nullopt;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a reader never meets
    // a half-written PNG and a failed save leaves nothing under this name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !rendered.save(&file, "PNG") || !file.commit())
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

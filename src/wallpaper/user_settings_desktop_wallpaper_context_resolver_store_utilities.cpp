/*
 * Turns loosely typed wallpaper store values into file URLs and colours, and lists thumbnail files
 * for the system's wallpaper families. File references are gathered by recursion through strings,
 * arrays and dictionaries, then standardized and stripped of repeats; a separate step picks one
 * URL by kind of file. Colours come from a numeric component list or from a name with a fallback.
 * The thumbnail lists are ordered by preference and their files may be missing, so a caller has to
 * test them. Only the Macintosh list looks at the disk, because it may put a tinted rendering in
 * front.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "kit/views/appearance.h"
#include "settings/color_functions.h"
#include "wallpaper/wallpaper_store_values_p.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QDir>
#include <QSet>

#include <algorithm>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

namespace {

// The keys of a dictionary that holds a file reference, in the order they are read.
const QStringList &fileReferenceKeys()
{
    // Map lookups are case-sensitive, hence both spellings. The order here also decides the order
    // of the collected URLs, and so which of two equally suitable files pickWallpaperFile returns.
    static const QStringList keys = { QStringLiteral("url"), QStringLiteral("URL"), QStringLiteral("fileURL"),
        QStringLiteral("FileURL"), QStringLiteral("path"), QStringLiteral("Path"), QStringLiteral("relative"),
        QStringLiteral("Relative"), QStringLiteral("absolute"), QStringLiteral("Absolute") };
    return keys;
}

// Limits each channel to 0..1 before QColor sees it: (1.2, -0.1, 0.5, 1) becomes (1.0, 0.0, 0.5,
// 1.0).
QColor clampedColor(double red, double green, double blue, double alpha)
{
    const auto unit = [](double value) { return float(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(unit(red), unit(green), unit(blue), unit(alpha));
}

QColor rgb(int red, int green, int blue)
{
    return QColor::fromRgb(red, green, blue);
}

// The platform's system colours as they draw in light and dark appearances.
struct SystemColor
{
    QColor light;
    QColor dark;
};

// The lookup is exact, so the name must already be in lower case and without hyphens or
// underscores, as namedWallpaperColor prepares it.
std::optional<SystemColor> systemColor(const QString &name)
{
    static const QHash<QString, SystemColor> colors = {
        { QStringLiteral("red"), { rgb(255, 59, 48), rgb(255, 69, 58) } },
        { QStringLiteral("orange"), { rgb(255, 149, 0), rgb(255, 159, 10) } },
        { QStringLiteral("yellow"), { rgb(255, 204, 0), rgb(255, 214, 10) } },
        { QStringLiteral("green"), { rgb(40, 205, 65), rgb(50, 215, 75) } },
        { QStringLiteral("blue"), { rgb(0, 122, 255), rgb(10, 132, 255) } },
        { QStringLiteral("purple"), { rgb(175, 82, 222), rgb(191, 90, 242) } },
        // The design system's accent, a warm orange: lighter in dark mode, darker in light mode.
        { QStringLiteral("accent"), { colorFromHex(QStringLiteral("#AD611B")), colorFromHex(QStringLiteral("#F2A64D")) } },
    };
    const auto found = colors.constFind(name);
    if (found == colors.constEnd())
        return std::nullopt;
    return *found;
}

// Holds the names that have one colour for both appearances. Both spellings of gray are separate
// keys and must keep equal values.
std::optional<QColor> fixedColor(const QString &name)
{
    static const QHash<QString, QColor> colors = {
        { QStringLiteral("gray"), QColor::fromRgbF(0.699999988f, 0.699999988f, 0.769999981f) },
        { QStringLiteral("grey"), QColor::fromRgbF(0.699999988f, 0.699999988f, 0.769999981f) },
        { QStringLiteral("darkgray"), QColor::fromRgbF(0.165000007f, 0.150000006f, 0.150000006f) },
        { QStringLiteral("darkgrey"), QColor::fromRgbF(0.165000007f, 0.150000006f, 0.150000006f) },
    };
    const auto found = colors.constFind(name);
    if (found == colors.constEnd())
        return std::nullopt;
    return *found;
}

// An invalid QColor becomes "no colour" instead of being passed on as if it were black; a valid
// one in another colour model, such as HSV, is converted to RGB.
std::optional<QColor> srgb(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    return color.toRgb();
}

// The three thumbnails of a family: neutral, light, dark.
struct FamilyThumbnails
{
    const char *folder;
    const char *neutral;
    const char *light;
    const char *dark;
};

// Joins folder and name without checking the disk. Building from a local path keeps the spaces in
// names such as "thumbnail light.heic" intact.
QUrl familyFile(const FamilyThumbnails &family, const char *name)
{
    return QUrl::fromLocalFile(QString::fromUtf8(family.folder) + QLatin1Char('/') + QString::fromUtf8(name));
}

// Without a variant neutral first; otherwise the variant's own first, then neutral, then the other one.
QList<QUrl> variantFirstCandidates(const FamilyThumbnails &family, std::optional<bool> dark)
{
    // Tests whether a variant was given at all, not its value: an optional holding false passes
    // this test and ends at the light list below.
    if (!dark)
        return { familyFile(family, family.neutral), familyFile(family, family.light), familyFile(family, family.dark) };
    if (*dark)
        return { familyFile(family, family.dark), familyFile(family, family.neutral), familyFile(family, family.light) };
    return { familyFile(family, family.light), familyFile(family, family.neutral), familyFile(family, family.dark) };
}

const QString macintoshThumbnail = QStringLiteral("/System/Library/Wallpapers/.thumbnails/Macintosh.heic");
const QString macintoshFallback = QStringLiteral(
    "/System/Library/ExtensionKit/Extensions/WallpaperMacintoshExtension.appex/Contents/Resources/IconGarden.png");

} // namespace

// Keeps the first occurrence of each path and drops later ones, so the result has the order in
// which the references were met. An invalid value gives an empty list.
QList<QUrl> Resolver::fileReferences(const QVariant &value, const QString &baseFolder)
{
    if (!value.isValid())
        return {};
    QList<QUrl> collected;
    collectFileReferences(value, baseFolder, collected);
    QList<QUrl> result;
    QSet<QString> seen;
    for (const QUrl &url : std::as_const(collected)) {
        // Standardizing comes before the comparison, so that repeats are recognised by the form
        // that is returned.
        const QUrl standardized = store::standardizedFileURL(url);
        const QString path = store::urlPath(standardized);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        result.append(standardized);
    }
    return result;
}

void Resolver::collectFileReferences(const QVariant &value, const QString &baseFolder, QList<QUrl> &list)
{
    // A ready URL is taken as it is; baseFolder matters only for strings.
    if (value.typeId() == QMetaType::QUrl) {
        list.append(value.toUrl());
    } else if (const std::optional<QString> text = store::string(value)) {
        if (const std::optional<QUrl> url = fileReferenceURL(*text, baseFolder))
            list.append(*url);
    } else if (const std::optional<QVariantList> items = store::array(value)) {
        for (const QVariant &item : *items)
            collectFileReferences(item, baseFolder, list);
    } else if (const std::optional<QVariantMap> dictionary = store::dictionary(value)) {
        // Only the listed keys are followed, so a path under another key is not found. Several
        // matching keys each add their own reference.
        for (const QString &key : fileReferenceKeys()) {
            const auto found = dictionary->constFind(key);
            if (found != dictionary->constEnd())
                collectFileReferences(*found, baseFolder, list);
        }
    }
    // Bookmark data (and anything else) names no file that can be found here: skipped.
}

// Tries three readings in turn: a file URL, an absolute path, and last a name handed on together
// with the base folder. Empty text names nothing.
std::optional<QUrl> Resolver::fileReferenceURL(const QString &text, const QString &baseFolder)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.isLocalFile())
        return url;
    // A plain path has no scheme, so isLocalFile() is false for it and it arrives here. Reading it
    // as a path keeps characters such as '#' or '%' as part of the file name.
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    return store::fileURLInFolder(baseFolder, text);
}

// Entries are in lower case and without a dot; contains() compares exactly, so the extension
// passed in must have the same form.
const QSet<QString> &Resolver::wallpaperImageExtensions()
{
    static const QSet<QString> extensions = { QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpeg"),
        QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif"),
        QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp") };
    return extensions;
}

const QSet<QString> &Resolver::wallpaperVideoExtensions()
{
    return WallpaperThumbnailExtractor::videoExtensions();
}

const QSet<QString> &Resolver::wallpaperContainerExtensions()
{
    static const QSet<QString> extensions = { QStringLiteral("madesktop"), QStringLiteral("slideshow") };
    return extensions;
}

// The kind of file counts before the place in the list: from a.mov and b.png the result is b.png,
// as all candidates are tried as images first. Within one kind the earliest wins.
std::optional<QUrl> Resolver::pickWallpaperFile(const QList<QUrl> &urls, bool mustExist)
{
    QList<QUrl> candidates = urls;
    // Missing files go before the kinds are compared, otherwise an absent image would win over a
    // video that is there.
    if (mustExist)
        candidates.removeIf([](const QUrl &url) { return !store::fileExists(url); });
    if (candidates.isEmpty())
        return std::nullopt;
    const auto firstWhere = [&candidates](const auto &accepts) -> std::optional<QUrl> {
        const auto found = std::find_if(candidates.cbegin(), candidates.cend(), accepts);
        if (found == candidates.cend())
            return std::nullopt;
        return *found;
    };
    if (auto image = firstWhere([](const QUrl &url) { return wallpaperImageExtensions().contains(store::pathExtension(url)); }))
        return image;
    if (auto video = firstWhere([](const QUrl &url) { return wallpaperVideoExtensions().contains(store::pathExtension(url)); }))
        return video;
    // A folder on disk counts whatever its extension, so this test reads the file system even when
    // mustExist is false.
    if (auto container = firstWhere([](const QUrl &url) {
            return store::isExistingDirectory(url) || wallpaperContainerExtensions().contains(store::pathExtension(url));
        }))
        return container;
    // Reached when no kind matched. The list cannot be empty here because of the return above.
    return candidates.first();
}

// When "values" is present, only that part is searched; a colour elsewhere in the options is then
// not considered.
std::optional<QColor> Resolver::optionValuesColor(const QVariantMap &options)
{
    const auto values = options.constFind(QStringLiteral("values"));
    return findComponentsColor(values != options.constEnd() ? *values : QVariant(options));
}

// Searches depth first and stops at the first colour. A dictionary with a "components" array is
// decided by that array alone; its other entries are not searched.
std::optional<QColor> Resolver::findComponentsColor(const QVariant &value)
{
    if (const std::optional<QVariantMap> dictionary = store::dictionary(value)) {
        if (const std::optional<QVariantList> components = store::array(dictionary->value(QStringLiteral("components")))) {
            QList<double> numbers;
            for (const QVariant &component : *components) {
                if (const std::optional<double> n = store::number(component))
                    numbers.append(*n);
            }
            // Counts only the entries that were read as numbers. [0.2, 0.4, 0.6] gives an opaque
            // colour, a fourth number 0.5 sets the alpha to 0.5, and further numbers are ignored.
            if (numbers.size() < 3)
                return std::nullopt;
            return clampedColor(numbers[0], numbers[1], numbers[2], numbers.size() == 3 ? 1.0 : numbers[3]);
        }
        // QVariantMap keeps its keys sorted.
        for (const QVariant &item : *dictionary) {
            // An entry without a usable colour does not end the search; the next key is tried. The
            // fixed key order makes the choice the same on every run.
            if (std::optional<QColor> color = findComponentsColor(item))
                return color;
        }
        return std::nullopt;
    }
    if (const std::optional<QVariantList> items = store::array(value)) {
        for (const QVariant &item : *items) {
            if (std::optional<QColor> color = findComponentsColor(item))
                return color;
        }
    }
    return std::nullopt;
}

// The name is tried first, as a system colour and then as a fixed one. The fallback serves both a
// missing and an unknown name.
std::optional<QColor> Resolver::namedWallpaperColor(
    const std::optional<QString> &name, const std::optional<QColor> &fallback, std::optional<bool> dark)
{
    if (name) {
        // "Dark-Gray" and " dark_gray " both become "darkgray". Spaces inside the name stay, so
        // "dark gray" matches nothing.
        QString key = name->trimmed().toLower();
        key.remove(QLatin1Char('-'));
        key.remove(QLatin1Char('_'));
        if (const std::optional<SystemColor> system = systemColor(key)) {
            // Without a given variant the app's current appearance decides, so the same name can
            // give another colour after a switch between light and dark.
            const bool isDark = dark ? *dark : kit::Appearance::shared().isDark();
            return srgb(isDark ? system->dark : system->light);
        }
        if (const std::optional<QColor> fixed = fixedColor(key))
            return fixed;
    }
    if (!fallback)
        return std::nullopt;
    return srgb(*fallback);
}

// Computes the 64-bit FNV-1a hash; empty input returns the start value. The result names cached
// files, so a change here means that existing ones are no longer found.
QString Resolver::fnv1aHexDigest(const QByteArray &bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        // The step through quint8 stops sign extension: where char is signed, byte 0xFF would
        // otherwise flip all 64 bits instead of the lowest eight.
        hash ^= quint64(quint8(byte));
        hash *= 0x100000001b3ULL;
    }
    // Pads to 16 digits so that every digest has the same length: 0x1f gives "000000000000001f".
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

// With dark set to true the order is "thumbnail dark.heic", "thumbnail.heic", "thumbnail
// light.heic".
QList<QUrl> Resolver::sequoiaThumbnailCandidates(std::optional<bool> dark)
{
    static constexpr FamilyThumbnails family = {
        "/System/Library/ExtensionKit/Extensions/WallpaperSequoiaExtension.appex/Contents/Resources",
        "thumbnail.heic", "thumbnail light.heic", "thumbnail dark.heic" };
    return variantFirstCandidates(family, dark);
}

QList<QUrl> Resolver::venturaThumbnailCandidates(std::optional<bool> dark)
{
    static constexpr FamilyThumbnails family = { "/System/Library/Desktop Pictures/.thumbnails",
        "Ventura Graphic.heic", "Ventura Graphic Light.heic", "Ventura Graphic Dark.heic" };
    return variantFirstCandidates(family, dark);
}

QList<QUrl> Resolver::sonomaThumbnailCandidates(std::optional<bool> dark)
{
    static constexpr FamilyThumbnails family = { "/System/Library/Desktop Pictures/.thumbnails", "Sonoma.heic",
        "Sonoma Light.heic", "Sonoma Dark.heic" };
    return variantFirstCandidates(family, dark);
}

QList<QUrl> Resolver::tahoeThumbnailCandidates(std::optional<bool> dark)
{
    static constexpr FamilyThumbnails family = {
        "/System/Library/ExtensionKit/Extensions/NeptuneOneWallpaper.appex/Contents/Resources", "thumbnail.heic",
        "TahoeLight.heic", "TahoeDark.heic" };
    // This family's neutral thumbnail always comes first.
    const QUrl neutral = familyFile(family, family.neutral);
    // Only an explicit dark variant puts the dark file second; an unset one is ordered like light.
    if (dark && *dark)
        return { neutral, familyFile(family, family.dark), familyFile(family, family.light) };
    return { neutral, familyFile(family, family.light), familyFile(family, family.dark) };
}

// May render and write a picture on the way, so a call can cost more than building a list. The
// plain files stay behind the tinted one as further choices.
QList<QUrl> Resolver::macintoshThumbnailCandidates(
    const std::optional<WallpaperOptionMetadata> &metadata, std::optional<bool> dark)
{
    const QUrl thumbnail = QUrl::fromLocalFile(macintoshThumbnail);
    const QUrl fallback = QUrl::fromLocalFile(macintoshFallback);
    // The tint needs one readable source, so the fallback stands in when the system thumbnail is
    // not on disk. The returned list names both either way.
    const QUrl source = store::fileExists(thumbnail) ? thumbnail : fallback;
    if (const std::optional<QUrl> tinted = tintedMacintoshThumbnail(source, metadata, dark))
        return { *tinted, thumbnail, fallback };
    return { thumbnail, fallback };
}

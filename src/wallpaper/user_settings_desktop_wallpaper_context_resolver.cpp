/*
 * Turns a screen's wallpaper setting into a context that says which address to sample, or which
 * colour to use instead. resolve asks the system source for W once, tries the store with it, then
 * falls back to W alone and last to a plain desktop colour. The store path picks an entry, reads
 * its options, weighs its file against W and derives the variant token and colour from the result.
 * Each failed step returns none, which sends resolve on to its next source.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "kit/clock.h"
#include "kit/media/image_source.h"
#include "settings/location_source.h"
#include "settings/theme_palette.h"
#include "wallpaper/wallpaper_store_values_p.h"
#include "wallpaper/wallpaper_system_source.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <algorithm>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

namespace {

// Both are looked up as case-sensitive substrings of a provider, so they must be spelled in the
// form store::normalized returns.
const QLatin1String macintoshProvider("com.apple.wallpaper.choice.macintosh");
const QLatin1String tahoeProvider("com.apple.neptuneoneextension");

bool isContainer(const QUrl &url)
{
    return Resolver::wallpaperContainerExtensions().contains(store::pathExtension(url));
}

// The largest side of the image an automatic style's colour is taken from.
constexpr int automaticStyleThumbnailSize = 128;

// Tries a still of the video first and falls through to the picture when there is no video or its
// frame is null. The picture's frame depends on the appearance, the token's driver, the current
// time and the last coordinate, so the same file can give another image later in the day. A null
// image means no colour can be taken.
QImage automaticStyleImage(const QUrl &imageURL, std::optional<bool> prefersDark, const std::optional<QString> &token)
{
    const WallpaperAssetCandidates candidates = WallpaperThumbnailExtractor::assetCandidates(imageURL);
    const std::optional<VariantDriver> driver = WallpaperThumbnailExtractor::variantTraits(token);
    if (candidates.videoURL) {
        QImage frame = WallpaperThumbnailExtractor::videoFrame(*candidates.videoURL, automaticStyleThumbnailSize);
        if (!frame.isNull())
            return frame;
    }
    if (!candidates.imageURL || !candidates.imageURL->isLocalFile())
        return {};
    const std::unique_ptr<kit::ImageSource> source = kit::ImageSource::open(candidates.imageURL->toLocalFile());
    if (!source)
        return {};
    const std::optional<RepresentativeFrame> frame = WallpaperThumbnailExtractor::representativeFrameIndex(
        *source, prefersDark, driver, kit::Clock::current().now(), LocationSource::current().lastCoordinate());
    if (!frame)
        return {};
    return WallpaperThumbnailExtractor::thumbnail(
        *source, frame->index, { .maxPixelSize = automaticStyleThumbnailSize, .applyOrientation = true });
}

} // namespace

std::optional<Resolver::DesktopWallpaperContext> Resolver::resolve(const std::optional<kit::ScreenInfo> &screen)
{
    return resolve(screen, WallpaperSystemSource::current());
}

std::optional<Resolver::DesktopWallpaperContext> Resolver::resolve(
    const std::optional<kit::ScreenInfo> &screen, const WallpaperSystemSource &system)
{
    const std::optional<QUrl> workspaceURL = screen ? system.desktopPictureURL(*screen) : std::nullopt;
    if (std::optional<DesktopWallpaperContext> context = resolveFromWallpaperStore(screen, system, workspaceURL))
        return context;
    // W is only known for a screen.
    if (!workspaceURL) {
        // A desktop of one plain colour is its own sample.
        const std::optional<QColor> color = screen ? system.desktopColor(*screen) : std::nullopt;
        // A colour is only asked for with a screen, so past this check *screen holds a value.
        if (!color)
            return std::nullopt;
        DesktopWallpaperContext context;
        context.imageURL = desktopColorURL(*color);
        context.spaceUUID = currentSpaceUUID(displayIdentifiers(*screen), system);
        context.representativeColor = color;
        context.usesRepresentativeColorSampling = true;
        return context;
    }
    DesktopWallpaperContext context;
    context.imageURL = *workspaceURL;
    // W is only set with a screen, so *screen is valid here too.
    context.spaceUUID = currentSpaceUUID(displayIdentifiers(*screen), system);
    return context;
}

// The order of steps matters: the appearance must be settled before the files are looked up,
// because it selects among variants, and the image must be chosen before the token and colour,
// because an automatic style's colour is read from that image.
std::optional<Resolver::DesktopWallpaperContext> Resolver::resolveFromWallpaperStore(
    const std::optional<kit::ScreenInfo> &screen, const WallpaperSystemSource &system,
    const std::optional<QUrl> &workspaceURL)
{
    const std::optional<WallpaperStoreDocument> document = system.storeDocument();
    if (!document)
        return std::nullopt;
    const std::optional<QVariantMap> storeRoot = store::dictionary(document->root);
    if (!storeRoot)
        return std::nullopt;
    const QString &folder = document->folder;
    const std::optional<WallpaperStoreSelection> selection
        = selectFromStore(*storeRoot, screen, workspaceURL, folder, system);
    if (!selection)
        return std::nullopt;

    const std::optional<QString> provider = store::string(selection->choice.value(QStringLiteral("Provider")));
    const QString normalizedProvider = store::normalized(provider);
    const WallpaperOptionMetadata metadata = optionMetadata(selection->content, provider);

    // The system appearance decides only what the wallpaper's own options leave open.
    std::optional<bool> systemDark;
    if (metadata.shouldFallbackToSystemAppearance)
        systemDark = systemPrefersDarkAppearance(system);
    // This tests whether the options state a preference, not its value: an explicit false (light)
    // still wins over a dark system. The flag below then stays false, even if the system was
    // asked.
    const std::optional<bool> prefersDark = metadata.prefersDarkVariant ? metadata.prefersDarkVariant : systemDark;
    const bool fromSystemAppearance = !metadata.prefersDarkVariant && systemDark.has_value();

    // The first lookup accepts only files on disk; the second also gives a name whose file is
    // missing, kept as the last resort.
    const std::optional<QUrl> existingFile = choiceImageURL(selection->choice, folder, true, prefersDark, metadata);
    const std::optional<QUrl> nominalFile = choiceImageURL(selection->choice, folder, false, prefersDark, metadata);

    // The platform's default picture does not count as a usable W, so an existing plain file from
    // the store beats it. It can still be chosen further down when the store has no such file.
    const bool workspaceIsDefault = workspaceURL && isSystemDefaultDesktopPicture(*workspaceURL);
    const bool workspaceUsable = workspaceURL && !workspaceIsDefault && !store::isExistingDirectory(*workspaceURL)
        && !isContainer(*workspaceURL) && store::fileExists(*workspaceURL);
    const bool existingIsPlain = existingFile && !store::isExistingDirectory(*existingFile) && !isContainer(*existingFile);

    // Two good files are settled by the provider; one good file wins alone. With none, W is taken
    // even if it is the default picture, a folder, a container or missing, and the store's nominal
    // file serves only when there is no W.
    QUrl imageURL;
    if (existingIsPlain && workspaceUsable)
        imageURL = storeChoiceTakesPrecedence(provider, metadata) ? *existingFile : *workspaceURL;
    else if (workspaceUsable)
        imageURL = *workspaceURL;
    else if (existingIsPlain)
        imageURL = *existingFile;
    else if (workspaceURL)
        imageURL = *workspaceURL;
    else if (nominalFile)
        imageURL = *nominalFile;
    else
        return std::nullopt;

    const std::optional<QString> token = storeVariantToken(selectionSignature(*selection, folder),
        metadata.hasAppearancePicker, prefersDark, provider, metadata.styleID, metadata.colorSchemeID);

    // For an automatic style this decodes pixels on the calling thread. A colour found that way
    // goes before the one in the options.
    std::optional<QColor> baseColor = automaticStyleRepresentativeColor(imageURL, metadata.styleID, prefersDark, token);
    if (!baseColor)
        baseColor = metadata.representativeColor;
    const bool isTinted = metadata.colorSchemeID && normalizedProvider.contains(macintoshProvider);
    std::optional<QColor> color = baseColor;
    if (isTinted) {
        if (std::optional<QColor> tinted = tintedColorSchemeColor(*metadata.colorSchemeID, baseColor, prefersDark))
            color = tinted;
    }

    // A wallpaper drawn by a provider without a file of its own is told apart by its provider's address.
    const bool usesProviderAddress = color && !normalizedProvider.contains(tahoeProvider) && !existingFile
        && (!nominalFile || !workspaceURL || workspaceIsDefault);

    DesktopWallpaperContext context;
    // W keeps its place even when the provider's colour is used. The provider address therefore
    // appears only without W, when the store names a file but no existing one was found: a choice
    // with neither has already returned none above.
    context.imageURL = usesProviderAddress ? workspaceURL.value_or(wallpaperProviderURL(provider)) : imageURL;
    context.spaceUUID = selection->spaceUUID;
    context.wallpaperVariantToken = token;
    context.prefersDarkVariant = prefersDark;
    context.variantComesFromSystemAppearanceFallback = fromSystemAppearance;
    context.representativeColor = color;
    // A tinted scheme uses its colour even when imageURL is a real file, since the file's pixels
    // do not carry the tint computed here. In other cases the colour is passed along but sampling
    // still applies.
    context.usesRepresentativeColorSampling = usesProviderAddress || (isTinted && color);
    context.requiresPeriodicSampling = metadata.requiresPeriodicSampling;
    return context;
}

bool Resolver::isSystemDefaultDesktopPicture(const QUrl &url)
{
    // Links are resolved before comparing, and only the end of the path is tested, so the folder
    // above CoreServices does not matter.
    const QString path = store::resolvedPath(store::standardizedFileURL(url));
    return path.endsWith(QLatin1String("/CoreServices/DefaultDesktop.heic"))
        || path.endsWith(QLatin1String("/CoreServices/DefaultDesktop.jpg"));
}

bool Resolver::systemPrefersDarkAppearance(const WallpaperSystemSource &system)
{
    return system.systemPrefersDarkAppearance();
}

// Matches by substring, so a provider with ".dynamic" anywhere in its name belongs to a family.
// Periodic sampling is enough by itself, whatever the provider.
bool Resolver::storeChoiceTakesPrecedence(const std::optional<QString> &provider, const WallpaperOptionMetadata &metadata)
{
    static const char *const families[] = { "com.apple.wallpaper.choice.aerials", "com.apple.wallpaper.choice.sequoia",
        "com.apple.wallpaper.choice.ventura", "com.apple.wallpaper.choice.sonoma", "com.apple.wallpaper.choice.macintosh",
        ".dynamic", "com.apple.neptuneoneextension" };
    const QString normalizedProvider = store::normalized(provider);
    const bool isFamily = std::any_of(std::begin(families), std::end(families),
        [&](const char *family) { return normalizedProvider.contains(QLatin1String(family)); });
    return isFamily || metadata.requiresPeriodicSampling;
}

std::optional<QColor> Resolver::automaticStyleRepresentativeColor(const QUrl &imageURL,
    const std::optional<QString> &styleID, std::optional<bool> prefersDark, const std::optional<QString> &variantToken)
{
    if (store::normalized(styleID) != QLatin1String("automatic"))
        return std::nullopt;
    // Only local files are tested for existence; another kind of address goes on to the extractor,
    // which may still find candidates for it.
    if (imageURL.isLocalFile() && !store::fileExists(imageURL))
        return std::nullopt;
    const QImage image = automaticStyleImage(imageURL, prefersDark, variantToken);
    if (image.isNull())
        return std::nullopt;
    const std::optional<WallpaperImagePalette> palette
        = ThemePalette::fromImage(image, std::nullopt, ContrastSamplingProfile::make(std::nullopt, {}, std::nullopt, {}));
    if (!palette)
        return std::nullopt;
    return palette->background;
}

std::optional<QColor> Resolver::tintedColorSchemeColor(
    const QString &colorSchemeID, const std::optional<QColor> &base, std::optional<bool> prefersDark)
{
    const std::optional<QColor> start = namedWallpaperColor(colorSchemeID, base, prefersDark);
    if (!start)
        return std::nullopt;
    const bool dark = prefersDark.value_or(false);
    // Each component becomes level * (1 - weight) + weight * component. Light: 1.0 gives 0.225 +
    // 0.55 = 0.775 and 0.0 gives 0.225, so contrast shrinks around mid-grey. Dark: 1.0 gives 0.12
    // and 0.0 stays 0.0. An unset appearance is toned as light, and the result is opaque because
    // the alpha is not carried over.
    const double weight = dark ? 0.12 : 0.55;
    const double level = dark ? 0.0 : 0.5;
    const auto tone = [&](float component) {
        return float(std::clamp(level * (1.0 - weight) + weight * double(component), 0.0, 1.0));
    };
    return QColor::fromRgbF(tone(start->redF()), tone(start->greenF()), tone(start->blueF()));
}

QUrl Resolver::desktopColorURL(const QColor &color)
{
    return QUrl(QStringLiteral("desktop-color://") + color.name(QColor::HexRgb).mid(1).toLower());
}

QUrl Resolver::wallpaperProviderURL(const std::optional<QString> &provider)
{
    QString slug = provider ? provider->toLower() : QStringLiteral("unknown");
    slug.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QUrl url(QStringLiteral("wallpaper-provider://") + slug, QUrl::StrictMode);
    if (!url.isValid())
        return QUrl(QStringLiteral("wallpaper-provider://unknown"));
    return url;
}

std::optional<QString> Resolver::wallpaperStoreStamp()
{
    return wallpaperStoreStamp(WallpaperSystemSource::current());
}

std::optional<QString> Resolver::wallpaperStoreStamp(const WallpaperSystemSource &system)
{
    // The text is the source's own and is not interpreted here; compare it only for equality. None
    // passes through unchanged.
    return system.stamp();
}

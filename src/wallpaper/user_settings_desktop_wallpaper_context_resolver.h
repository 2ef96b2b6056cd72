#pragma once

#include "kit/views/screen_info.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

class WallpaperSystemSource;

// Which wallpaper a screen shows and how to sample it, from three sources: the system wallpaper store
// (a property-list tree of per-Space, per-display and global entries), the picture the screen's desktop
// shows (W), and the display's current Space, all asked of a WallpaperSystemSource. Every call reads them
// afresh and nothing is cached, apart from the tinted thumbnails written to a folder of the temporary
// folder; callers keep the contexts they need.
//
// Store contents are outside input: a missing key or a value of another type reads as absent and the
// next source is tried; nothing is logged. Paths found in the store are only ever read (tested for
// existence, opened as pictures); nothing here runs or writes them.
//
// A class of static operations, in files by concern: the context (…_resolver.cpp), the store reader
// (…_store_reader.cpp), Spaces and screens (…_spaces.cpp), option values and the variant token
// (…_option_values.cpp), file references, colours and family thumbnails (…_store_utilities.cpp) and the
// tinted thumbnail (…_tinted_thumbnail.cpp). The lower-level steps are public for the tests; the rest of
// the system needs resolve(), the screen lookups and the context type. Main thread, except where said.
class UserSettingsDesktopWallpaperContextResolver
{
public:
    UserSettingsDesktopWallpaperContextResolver() = delete;

    struct DesktopWallpaperContext
    {
        // The file that shows the wallpaper; for a wallpaper a system provider draws without a file, W or
        // the provider address (wallpaperProviderURL). Never empty.
        QUrl imageURL {};
        // The display's current Space, when the setting came from that Space's own entry or the context
        // comes from W alone.
        std::optional<QString> spaceUUID {};
        std::optional<QString> wallpaperVariantToken {};
        // Whether the dark (true) or light variant shows; none when the wallpaper has no preference.
        std::optional<bool> prefersDarkVariant {};
        // prefersDarkVariant came from the system appearance because the wallpaper's options gave none.
        bool variantComesFromSystemAppearanceFallback = false;
        std::optional<QColor> representativeColor {}; // sRGB
        // Use representativeColor instead of sampling imageURL.
        bool usesRepresentativeColorSampling = false;
        // The wallpaper changes by itself; sample it again from time to time.
        bool requiresPeriodicSampling = false;

        friend bool operator==(const DesktopWallpaperContext &, const DesktopWallpaperContext &) = default;
    };

    // The names under which the store may name one screen's display.
    struct DisplayIdentifiers
    {
        QString descriptorId {}; // DisplayDescriptor's id, else the screen number
        QString screenNumber {}; // the decimal display number; "0" when the screen has none
        std::optional<QString> displayUUID {}; // lower case; none where the system gives displays no UUID

        friend bool operator==(const DisplayIdentifiers &, const DisplayIdentifiers &) = default;
    };

    // What a wallpaper's option values say (optionMetadata).
    struct WallpaperOptionMetadata
    {
        std::optional<bool> prefersDarkVariant {};
        bool hasAppearancePicker = false; // a picker for "appearanceMode", "style" or "appearance"
        bool shouldFallbackToSystemAppearance = false;
        std::optional<QString> styleID {}; // trimmed and lower-cased
        std::optional<QString> colorSchemeID {}; // as stored
        std::optional<QColor> representativeColor {}; // sRGB
        bool requiresPeriodicSampling = false;

        friend bool operator==(const WallpaperOptionMetadata &, const WallpaperOptionMetadata &) = default;
    };

    // One store entry that may apply to a screen.
    struct WallpaperStoreSelection
    {
        QVariantMap content {}; // the entry's "Desktop" "Content"
        QVariantMap choice {}; // the first dictionary of its "Choices"
        QString source {}; // where it was found: "active-space:<uuid>:display:<key>", "displays:<key>", …
        std::optional<QDateTime> lastUse {};
        std::optional<QString> spaceUUID {}; // set only for an entry of the display's current Space

        friend bool operator==(const WallpaperStoreSelection &, const WallpaperStoreSelection &) = default;
    };

    // ---- The context --------------------------------------------------------------------------------

    // The context of `screen` from the installed WallpaperSystemSource: the store's, else one made from
    // W alone (W and the current Space), else, for a desktop of one plain colour, that colour as its
    // representative colour at desktopColorURL(), else none (so always none without a screen and without a
    // store).
    static std::optional<DesktopWallpaperContext> resolve(const std::optional<kit::ScreenInfo> &screen);
    static std::optional<DesktopWallpaperContext> resolve(
        const std::optional<kit::ScreenInfo> &screen, const WallpaperSystemSource &system);
    // The context from the store, W helping to choose; none without a store, an applicable entry or any
    // picture.
    static std::optional<DesktopWallpaperContext> resolveFromWallpaperStore(
        const std::optional<kit::ScreenInfo> &screen, const WallpaperSystemSource &system,
        const std::optional<QUrl> &workspaceURL);

    // The platform's default desktop picture (".../CoreServices/DefaultDesktop.heic" or ".jpg", after
    // symbolic links).
    static bool isSystemDefaultDesktopPicture(const QUrl &url);
    static bool systemPrefersDarkAppearance(const WallpaperSystemSource &system);
    // Whether the store's file wins over a usable W: for the system's own wallpaper families and dynamic
    // providers, else when the wallpaper changes by itself.
    static bool storeChoiceTakesPrecedence(
        const std::optional<QString> &provider, const WallpaperOptionMetadata &metadata);
    // The colour of a wallpaper whose style is "automatic": of its video's frame or its image's frame for
    // now, at most 128 pixels, reduced as ThemePalette::fromImage does without region. Decodes pixels;
    // any thread.
    static std::optional<QColor> automaticStyleRepresentativeColor(const QUrl &imageURL,
        const std::optional<QString> &styleID, std::optional<bool> prefersDark,
        const std::optional<QString> &variantToken);
    // The scheme's named colour, else `base`, toned: 12 % of itself toward black when dark, 55 % of
    // itself toward mid-grey otherwise.
    static std::optional<QColor> tintedColorSchemeColor(
        const QString &colorSchemeID, const std::optional<QColor> &base, std::optional<bool> prefersDark);
    // "wallpaper-provider://" and the provider lower-cased with "/" made "-" ("unknown" without one). An
    // address to tell wallpapers apart, never a file.
    static QUrl wallpaperProviderURL(const std::optional<QString> &provider);
    // "desktop-color://" and the colour's six lower-case hexadecimal digits: an address to tell plain
    // desktops apart, never a file.
    static QUrl desktopColorURL(const QColor &color);

    // ---- The store reader ---------------------------------------------------------------------------

    // The entry of the store (the top-level dictionary) that applies to the screen: the current Space's
    // own, else the best-scored candidate (chooseStoreSelection). `wallpaperFolder` is the base of
    // relative file references.
    static std::optional<WallpaperStoreSelection> selectFromStore(const QVariantMap &store,
        const std::optional<kit::ScreenInfo> &screen, const std::optional<QUrl> &workspaceURL,
        const QString &wallpaperFolder, const WallpaperSystemSource &system);
    static std::optional<WallpaperStoreSelection> activeSpaceSelection(
        const QVariantMap &spaces, const DisplayIdentifiers &identifiers, const WallpaperSystemSource &system);
    // Per Space in key order: its display entry (only with identifiers), then its default entry.
    static QList<WallpaperStoreSelection> spaceSelections(
        const QVariantMap &spaces, const std::optional<DisplayIdentifiers> &identifiers);
    // The entry whose key equals an identifier (case-insensitive), else whose key contains one or is
    // contained in one; identifiers tried in displayIdentifierCandidates() order.
    static std::optional<WallpaperStoreSelection> displaySelection(
        const QVariantMap &displays, const DisplayIdentifiers &identifiers, const QString &sourcePrefix);
    static std::optional<WallpaperStoreSelection> storeSelection(const QVariant &entry, const QString &source);
    // The candidate of the highest score (source, +10000 when its file is W's, +100 when its file
    // exists); equal scores by the later "LastUse", then by list order.
    static std::optional<WallpaperStoreSelection> chooseStoreSelection(const QList<WallpaperStoreSelection> &candidates,
        const std::optional<QUrl> &workspaceURL, const QString &wallpaperFolder);
    static int selectionSourceScore(const QString &source);
    // Same resolved path (a leading "/private" ignored), else same last path component (case-insensitive).
    static bool isSamePictureFile(const QUrl &a, const QUrl &b);
    // The picture of a choice: an aerial's thumbnail or video, else its picked file, else its family's
    // thumbnail. `mustExist` asks for a file that exists. `metadata` serves the tinted Macintosh thumbnail.
    static std::optional<QUrl> choiceImageURL(const QVariantMap &choice, const QString &wallpaperFolder,
        bool mustExist, std::optional<bool> prefersDark,
        const std::optional<WallpaperOptionMetadata> &metadata = std::nullopt);
    // A dictionary as it is, data that holds a property-list dictionary decoded, else empty.
    static QVariantMap decodedChoiceConfiguration(const QVariant &value);
    // "options:<hash>#provider:<provider>#config:<hash>#files:<path>|<path>", each part only when known;
    // none when no part is.
    static std::optional<QString> selectionSignature(
        const WallpaperStoreSelection &selection, const QString &wallpaperFolder);

    // ---- Spaces and screens -------------------------------------------------------------------------

    static DisplayIdentifiers displayIdentifiers(const kit::ScreenInfo &screen);
    // descriptorId, screenNumber and displayUUID, lower-cased, without empty or repeated ones.
    static QStringList displayIdentifierCandidates(const DisplayIdentifiers &identifiers);
    // The Space the display shows; none without Spaces or when the display is not listed with one.
    static std::optional<QString> currentSpaceUUID(const DisplayIdentifiers &identifiers);
    static std::optional<QString> currentSpaceUUID(
        const DisplayIdentifiers &identifiers, const WallpaperSystemSource &system);
    // The connected screen (DisplayDescriptor::screens()) a display identifier, display number or display
    // UUID names, in any case and with blanks around it.
    static std::optional<kit::ScreenInfo> screenForDisplayId(const QString &displayId);
    // The screen of `displayId` when one is given (none when it names no screen), else of
    // `fallbackDisplayId` when given, else the primary screen; none without screens.
    static std::optional<kit::ScreenInfo> screenForDisplayIds(
        const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId);

    // ---- Option values and the variant token --------------------------------------------------------

    static WallpaperOptionMetadata optionMetadata(const QVariantMap &content, const std::optional<QString> &provider);
    // The content's "EncodedOptionValues" decoded as a property-list dictionary.
    static std::optional<QVariantMap> decodedOptionValues(const QVariantMap &content);
    static bool optionGroupHasPicker(const QVariantMap &options, const QStringList &groups);
    static std::optional<QString> optionString(const QVariantMap &options, const QStringList &groups);
    static std::optional<QString> selectedOptionID(const QVariantMap &group);
    static std::optional<QString> normalizedOptionText(const std::optional<QString> &text);
    static std::optional<bool> darkPreference(const std::optional<QString> &text);
    static std::optional<bool> resolvePrefersDarkVariant(const std::optional<QString> &style,
        const std::optional<QString> &appearanceMode, const std::optional<QString> &appearance,
        const std::optional<QString> &provider);
    // The signature, "appearance:dark|light", "provider:…", "style:…" and "colorscheme:…" that apply,
    // joined by "#"; none when none applies.
    static std::optional<QString> storeVariantToken(const std::optional<QString> &signature,
        bool includeAppearance, std::optional<bool> prefersDark, const std::optional<QString> &provider,
        const std::optional<QString> &styleID, const std::optional<QString> &colorSchemeID);

    // ---- File references, colours and thumbnails (any thread, unless said) --------------------------

    // The file URLs a property-list value names (file-URL or path texts, relative ones below
    // `baseFolder`; arrays; dictionaries under "url", "path", "relative", "absolute" and their variants),
    // standardised, each path once, in order. Bookmark data is skipped: it cannot be resolved here.
    static QList<QUrl> fileReferences(const QVariant &value, const QString &baseFolder);
    static void collectFileReferences(const QVariant &value, const QString &baseFolder, QList<QUrl> &list);
    static std::optional<QUrl> fileReferenceURL(const QString &text, const QString &baseFolder);
    // The first picture, else the first video, else the first container or folder, else the first URL;
    // only existing ones when `mustExist`.
    static std::optional<QUrl> pickWallpaperFile(const QList<QUrl> &urls, bool mustExist);
    static const QSet<QString> &wallpaperImageExtensions();
    static const QSet<QString> &wallpaperVideoExtensions();
    static const QSet<QString> &wallpaperContainerExtensions(); // files holding several pictures
    // The first "components" colour in the options' "values" (else in the whole dictionary).
    static std::optional<QColor> optionValuesColor(const QVariantMap &options);
    // A dictionary's "components" (three or four numbers: sRGB and alpha, clamped); searched in sorted
    // keys and in array order.
    static std::optional<QColor> findComponentsColor(const QVariant &value);
    // The colour of a wallpaper colour name ("Orange", "dark-gray", "accent", …) for the appearance
    // (none: the application's, kit::Appearance, main thread), else `fallback`; sRGB.
    static std::optional<QColor> namedWallpaperColor(
        const std::optional<QString> &name, const std::optional<QColor> &fallback, std::optional<bool> dark);
    // 64-bit FNV-1a, as 16 lower-case hexadecimal digits.
    static QString fnv1aHexDigest(const QByteArray &bytes);
    // The three thumbnails of a system wallpaper family in the order to try them for the variant; the
    // files need not exist.
    static QList<QUrl> sequoiaThumbnailCandidates(std::optional<bool> dark);
    static QList<QUrl> venturaThumbnailCandidates(std::optional<bool> dark);
    static QList<QUrl> sonomaThumbnailCandidates(std::optional<bool> dark);
    static QList<QUrl> tahoeThumbnailCandidates(std::optional<bool> dark);
    // The tinted thumbnail when there is one, then the platform thumbnail and its fallback picture.
    static QList<QUrl> macintoshThumbnailCandidates(
        const std::optional<WallpaperOptionMetadata> &metadata, std::optional<bool> dark);
    // `source` tinted with the colour of the metadata's scheme (else its colour) for the appearance (the
    // flag, else the metadata's preference), full size, as a PNG in thumbnailCacheFolder() named by the
    // digest of the tint, scheme and appearance; rendered once per name and found there afterwards. None
    // without a source file, a tint, or a cache folder of our own. Main thread: a system colour's
    // scheme takes the application's appearance.
    static std::optional<QUrl> tintedMacintoshThumbnail(
        const QUrl &source, const std::optional<WallpaperOptionMetadata> &metadata, std::optional<bool> dark);
    // "Tovira.WallpaperThumbnailCache" in the temporary folder.
    static QString thumbnailCacheFolder();

    // ---- The store stamp ----------------------------------------------------------------------------

    // A text that differs whenever the wallpaper setting of the installed source (else `system`) may have
    // changed, for a poll to compare; none when it cannot be read.
    static std::optional<QString> wallpaperStoreStamp();
    static std::optional<QString> wallpaperStoreStamp(const WallpaperSystemSource &system);
};

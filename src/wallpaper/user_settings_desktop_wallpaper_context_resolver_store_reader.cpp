/*
 * Picks the entry of the wallpaper store that applies to a screen and finds the picture it stands
 * for. selectFromStore first asks for the entry of the active space; failing that, it gathers
 * candidates from spaces, displays and global entries and has chooseStoreSelection score them.
 * Each candidate carries a source string built while reading, and selectionSourceScore later
 * parses that string, so the two must change together. choiceImageURL turns a choice into a file,
 * both for scoring and as a result, and selectionSignature condenses a selection into a comparable
 * text.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "kit/media/property_list.h"
#include "wallpaper/wallpaper_store_values_p.h"

#include <QDir>

#include <algorithm>
#include <limits>

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

namespace {

const QString spacesKey = QStringLiteral("Spaces");
const QString displaysKey = QStringLiteral("Displays");
const QString defaultKey = QStringLiteral("Default");
const QString providerKey = QStringLiteral("Provider");
const QString configurationKey = QStringLiteral("Configuration");
const QString filesKey = QStringLiteral("Files");

// The family whose thumbnails stand for a built-in wallpaper the store names by provider only.
QList<QUrl> familyCandidates(const QString &normalizedProvider, std::optional<bool> dark,
    const std::optional<Resolver::WallpaperOptionMetadata> &metadata)
{
    // Matching is by lower-case substring, so the provider must already be normalized. The URLs
    // are only candidates; choiceImageURL decides whether they have to exist.
    if (normalizedProvider.contains(QLatin1String("com.apple.wallpaper.choice.sequoia")))
        return Resolver::sequoiaThumbnailCandidates(dark);
    if (normalizedProvider.contains(QLatin1String("com.apple.wallpaper.choice.ventura")))
        return Resolver::venturaThumbnailCandidates(dark);
    if (normalizedProvider.contains(QLatin1String("com.apple.wallpaper.choice.sonoma")))
        return Resolver::sonomaThumbnailCandidates(dark);
    if (normalizedProvider.contains(QLatin1String("com.apple.wallpaper.choice.macintosh")))
        return Resolver::macintoshThumbnailCandidates(metadata, dark);
    if (normalizedProvider.contains(QLatin1String("com.apple.neptuneoneextension")))
        return Resolver::tahoeThumbnailCandidates(dark);
    return {};
}

// The aerial's picture: its thumbnail, else its video, else (nominally) the thumbnail it should have.
std::optional<QUrl> aerialImageURL(const QVariantMap &configuration, const QString &wallpaperFolder, bool mustExist)
{
    std::optional<QString> assetID = store::string(configuration.value(QStringLiteral("assetID")));
    // The second spelling is read when the first is missing or empty, not only when it is missing.
    if (!assetID || assetID->isEmpty())
        assetID = store::string(configuration.value(QStringLiteral("AssetID")));
    if (!assetID || assetID->isEmpty())
        return std::nullopt;
    const QString aerials = QDir(wallpaperFolder).filePath(QStringLiteral("aerials"));
    const QUrl thumbnail = store::fileURLInFolder(aerials, QStringLiteral("thumbnails/") + *assetID + QStringLiteral(".png"));
    if (store::fileExists(thumbnail))
        return thumbnail;
    const QUrl video = store::fileURLInFolder(aerials, QStringLiteral("videos/") + *assetID + QStringLiteral(".mov"));
    if (store::fileExists(video))
        return video;
    if (!mustExist)
        return thumbnail;
    return std::nullopt;
}

// Both sides of a display-key match, lower-cased; an empty key names no display.
bool keyContainsOrIsContained(const QString &key, const QString &candidate)
{
    // Without the empty check, an empty key would match every candidate, because any string
    // contains the empty string.
    return !key.isEmpty() && (key.contains(candidate) || candidate.contains(key));
}

qint64 lastUseOrder(const std::optional<QDateTime> &lastUse)
{
    // An entry without a date gets the lowest value, so on equal score it loses to a dated one.
    return lastUse ? lastUse->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

QString withoutPrivatePrefix(const QString &path)
{
    // Eight characters are "/private" without the slash that follows, so "/private/var/a.png"
    // becomes "/var/a.png" and stays absolute.
    return path.startsWith(QLatin1String("/private/")) ? path.mid(8) : path;
}

QString lastPathComponent(const QUrl &url)
{
    // cleanPath removes a trailing slash, which would otherwise make the last section empty. The
    // root path still gives an empty name.
    return QDir::cleanPath(store::urlPath(url)).section(QLatin1Char('/'), -1).toLower();
}

} // namespace

std::optional<Resolver::WallpaperStoreSelection> Resolver::selectFromStore(const QVariantMap &store,
    const std::optional<kit::ScreenInfo> &screen, const std::optional<QUrl> &workspaceURL,
    const QString &wallpaperFolder, const WallpaperSystemSource &system)
{
    std::optional<DisplayIdentifiers> identifiers;
    if (screen)
        identifiers = displayIdentifiers(*screen);
    // The parameter has the same name as the namespace alias. This compiles because a name before
    // :: is looked up among namespaces and types only, so store:: still means the namespace.
    const std::optional<QVariantMap> spaces = store::dictionary(store.value(spacesKey));
    if (spaces && identifiers) {
        // A usable entry for the active space wins outright; neither the scores nor workspaceURL
        // are consulted.
        if (std::optional<WallpaperStoreSelection> active = activeSpaceSelection(*spaces, *identifiers, system))
            return active;
    }

    // The order of appending matters, because the earlier candidate wins when score and date are
    // equal: spaces, then displays, then the global entries.
    QList<WallpaperStoreSelection> candidates;
    if (spaces)
        candidates.append(spaceSelections(*spaces, identifiers));
    if (identifiers) {
        if (const std::optional<QVariantMap> displays = store::dictionary(store.value(displaysKey))) {
            if (std::optional<WallpaperStoreSelection> display
                = displaySelection(*displays, *identifiers, QStringLiteral("displays")))
                candidates.append(*display);
        }
    }
    // The second text of each pair is compared literally in selectionSourceScore; a changed
    // spelling there would drop the score to 0.
    const std::pair<QString, QString> globalEntries[] = {
        { QStringLiteral("AllSpacesAndDisplays"), QStringLiteral("all-spaces-and-displays") },
        { QStringLiteral("SystemDefault"), QStringLiteral("system-default") },
    };
    for (const auto &[key, source] : globalEntries) {
        if (std::optional<WallpaperStoreSelection> selection = storeSelection(store.value(key), source))
            candidates.append(*selection);
    }
    return chooseStoreSelection(candidates, workspaceURL, wallpaperFolder);
}

std::optional<Resolver::WallpaperStoreSelection> Resolver::activeSpaceSelection(
    const QVariantMap &spaces, const DisplayIdentifiers &identifiers, const WallpaperSystemSource &system)
{
    const std::optional<QString> uuid = currentSpaceUUID(identifiers, system);
    if (!uuid)
        return std::nullopt;
    const std::optional<QVariantMap> space = store::dictionary(spaces.value(*uuid));
    if (!space)
        return std::nullopt;
    const QString prefix = QStringLiteral("active-space:") + *uuid;
    std::optional<WallpaperStoreSelection> selection;
    // The entry for this display goes before the space's default, which is read only when the
    // display yields no usable selection.
    if (const std::optional<QVariantMap> displays = store::dictionary(space->value(displaysKey)))
        selection = displaySelection(*displays, identifiers, prefix + QStringLiteral(":display"));
    if (!selection)
        selection = storeSelection(space->value(defaultKey), prefix + QStringLiteral(":default"));
    // storeSelection leaves spaceUUID empty, so it is filled in here. Candidates from
    // spaceSelections keep it empty, although their source names a space.
    if (selection)
        selection->spaceUUID = uuid;
    return selection;
}

QList<Resolver::WallpaperStoreSelection> Resolver::spaceSelections(
    const QVariantMap &spaces, const std::optional<DisplayIdentifiers> &identifiers)
{
    QList<WallpaperStoreSelection> selections;
    // QVariantMap keeps its keys sorted.
    for (auto it = spaces.constBegin(); it != spaces.constEnd(); ++it) {
        const std::optional<QVariantMap> space = store::dictionary(it.value());
        if (!space)
            continue;
        const QString prefix = QStringLiteral("spaces:") + it.key();
        // Without a screen only the default of each space is collected. With one, both the display
        // entry and the default are added and the scores decide between them.
        if (identifiers) {
            if (const std::optional<QVariantMap> displays = store::dictionary(space->value(displaysKey))) {
                if (std::optional<WallpaperStoreSelection> display
                    = displaySelection(*displays, *identifiers, prefix + QStringLiteral(":display")))
                    selections.append(*display);
            }
        }
        if (std::optional<WallpaperStoreSelection> fallback
            = storeSelection(space->value(defaultKey), prefix + QStringLiteral(":default")))
            selections.append(*fallback);
    }
    return selections;
}

// Keys are compared in lower case, but the source keeps the key as stored. For each pass,
// candidates are tried in the priority order set by displayIdentifierCandidates.
std::optional<Resolver::WallpaperStoreSelection> Resolver::displaySelection(
    const QVariantMap &displays, const DisplayIdentifiers &identifiers, const QString &sourcePrefix)
{
    const QStringList candidates = displayIdentifierCandidates(identifiers);
    const auto search = [&](const auto &matches) -> std::optional<WallpaperStoreSelection> {
        for (const QString &candidate : candidates) {
            // Only the first matching entry is tried for each candidate.
            for (auto it = displays.constBegin(); it != displays.constEnd(); ++it) {
                if (!matches(it.key().toLower(), candidate))
                    continue;
                if (std::optional<WallpaperStoreSelection> selection
                    = storeSelection(it.value(), sourcePrefix + QLatin1Char(':') + it.key()))
                    return selection;
                break;
            }
        }
        return std::nullopt;
    };
    // All candidates get an exact pass before any loose one. Containment alone would let candidate
    // "1" take the key "12" even when a key "1" exists.
    if (std::optional<WallpaperStoreSelection> exact
        = search([](const QString &key, const QString &candidate) { return key == candidate; }))
        return exact;
    return search(keyContainsOrIsContained);
}

// Walks Desktop, Content and Choices and takes the first choice that is a dictionary; later
// choices are ignored. Returns none if a level is missing or of another kind.
std::optional<Resolver::WallpaperStoreSelection> Resolver::storeSelection(const QVariant &entry, const QString &source)
{
    const std::optional<QVariantMap> dictionary = store::dictionary(entry);
    const std::optional<QVariantMap> desktop
        = dictionary ? store::dictionary(dictionary->value(QStringLiteral("Desktop"))) : std::nullopt;
    const std::optional<QVariantMap> content
        = desktop ? store::dictionary(desktop->value(QStringLiteral("Content"))) : std::nullopt;
    const std::optional<QVariantList> choices
        = content ? store::array(content->value(QStringLiteral("Choices"))) : std::nullopt;
    // One check covers the whole chain: choices can only be set when desktop and content are,
    // which makes the dereferences below valid.
    if (!choices)
        return std::nullopt;
    for (const QVariant &item : *choices) {
        if (std::optional<QVariantMap> choice = store::dictionary(item)) {
            return WallpaperStoreSelection { .content = *content, .choice = *choice, .source = source,
                .lastUse = store::date(desktop->value(QStringLiteral("LastUse"))), .spaceUUID = std::nullopt };
        }
    }
    return std::nullopt;
}

std::optional<Resolver::WallpaperStoreSelection> Resolver::chooseStoreSelection(
    const QList<WallpaperStoreSelection> &candidates, const std::optional<QUrl> &workspaceURL,
    const QString &wallpaperFolder)
{
    // Points into the caller's list, which stays unchanged during the loop; the winner is copied
    // on return.
    const WallpaperStoreSelection *best = nullptr;
    int bestScore = std::numeric_limits<int>::min();
    qint64 bestDate = std::numeric_limits<qint64>::min();
    for (const WallpaperStoreSelection &candidate : candidates) {
        // The source gives the base score. A display entry in a space with an existing picture
        // gets 800 + 100 = 900, while a system default matching the workspace picture gets at
        // least 400 + 10000 = 10400 and wins.
        int score = selectionSourceScore(candidate.source);
        if (workspaceURL) {
            // Existence is not required here, so a picture that has since been removed can still
            // identify its entry.
            const std::optional<QUrl> nominal = choiceImageURL(candidate.choice, wallpaperFolder, false, std::nullopt);
            if (nominal && isSamePictureFile(*workspaceURL, *nominal))
                score += 10000;
        }
        // The bonus equals the smallest step between sources, so it can only draw level with the
        // next one: 500 + 100 ties with a 600 entry that has no picture, and then the date
        // decides.
        if (choiceImageURL(candidate.choice, wallpaperFolder, true, std::nullopt))
            score += 100;
        const qint64 date = lastUseOrder(candidate.lastUse);
        // On equal score and date the earlier candidate stays.
        if (!best || score > bestScore || (score == bestScore && date > bestDate)) {
            best = &candidate;
            bestScore = score;
            bestDate = date;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

// Sources from the active space and from the list of spaces score alike, since only the part after
// the space's key is tested. A display inside a space has ":display:" in its source, whereas a
// top-level one starts with "displays:".
int Resolver::selectionSourceScore(const QString &source)
{
    if (source.contains(QLatin1String(":display:")))
        return 800;
    if (source.contains(QLatin1String(":default")))
        return 700;
    if (source.startsWith(QLatin1String("displays:")))
        return 600;
    if (source == QLatin1String("all-spaces-and-displays"))
        return 500;
    if (source == QLatin1String("system-default"))
        return 400;
    return 0;
}

// Compares the resolved paths first and then falls back to the file name alone, ignoring case.
// "/a/Sky.png" and "/b/sky.png" therefore count as the same picture, which lets a copy in another
// folder match.
bool Resolver::isSamePictureFile(const QUrl &a, const QUrl &b)
{
    const QString pathA = withoutPrivatePrefix(store::resolvedPath(store::standardizedFileURL(a)));
    const QString pathB = withoutPrivatePrefix(store::resolvedPath(store::standardizedFileURL(b)));
    if (pathA == pathB)
        return true;
    const QString nameA = lastPathComponent(a);
    return !nameA.isEmpty() && nameA == lastPathComponent(b);
}

// Tries the aerial asset, then referenced files, then the thumbnails of the provider's family, and
// returns the first hit. With mustExist false the result may name a file that is not there, so it
// suits comparison rather than loading.
std::optional<QUrl> Resolver::choiceImageURL(const QVariantMap &choice, const QString &wallpaperFolder,
    bool mustExist, std::optional<bool> prefersDark, const std::optional<WallpaperOptionMetadata> &metadata)
{
    const QVariantMap configuration = decodedChoiceConfiguration(choice.value(configurationKey));
    const std::optional<QString> provider = store::string(choice.value(providerKey));

    // The aerial provider must match as a whole, unlike the families, which match by substring. An
    // aerial without a result goes on to the file references below.
    if (provider && provider->toLower() == QLatin1String("com.apple.wallpaper.choice.aerials")) {
        if (std::optional<QUrl> aerial = aerialImageURL(configuration, wallpaperFolder, mustExist))
            return aerial;
    }

    // References from the choice itself are put ahead of those in its configuration.
    QList<QUrl> files = fileReferences(choice.value(filesKey), wallpaperFolder);
    files.append(fileReferences(configuration, wallpaperFolder));
    if (std::optional<QUrl> picked = pickWallpaperFile(files, mustExist))
        return picked;

    const QString normalizedProvider = store::normalized(provider);
    if (normalizedProvider.isEmpty())
        return std::nullopt;
    const QList<QUrl> thumbnails = familyCandidates(normalizedProvider, prefersDark, metadata);
    for (const QUrl &thumbnail : thumbnails) {
        // With mustExist false the first thumbnail is returned unchecked; otherwise the list is
        // searched for one on disk.
        if (!mustExist || store::fileExists(thumbnail))
            return thumbnail;
    }
    return std::nullopt;
}

// Accepts a plain dictionary or bytes holding a property list. Anything else gives an empty map,
// so callers can look up keys without a check.
QVariantMap Resolver::decodedChoiceConfiguration(const QVariant &value)
{
    if (const std::optional<QVariantMap> dictionary = store::dictionary(value))
        return *dictionary;
    if (const std::optional<QByteArray> bytes = store::data(value)) {
        const kit::PropertyList::Result decoded = kit::PropertyList::read(*bytes);
        if (decoded.isValid())
            return store::dictionary(decoded.value).value_or(QVariantMap());
    }
    return {};
}

// Builds a text such as "options:…#provider:…#files:/a|/b" from whichever parts are present.
// Source and last use are left out, so the same content and choice give the same signature
// wherever they are stored.
std::optional<QString> Resolver::selectionSignature(const WallpaperStoreSelection &selection, const QString &wallpaperFolder)
{
    QStringList parts;
    const std::optional<QByteArray> options = store::data(selection.content.value(QStringLiteral("EncodedOptionValues")));
    // The digest is taken over the raw bytes without decoding, so a different encoding of equal
    // options gives a different signature.
    if (options && !options->isEmpty())
        parts.append(QStringLiteral("options:") + fnv1aHexDigest(*options));
    const std::optional<QString> provider = store::string(selection.choice.value(providerKey));
    if (provider && !provider->isEmpty())
        parts.append(QStringLiteral("provider:") + provider->toLower());
    // A configuration kept as a dictionary contributes nothing.
    const std::optional<QByteArray> configuration = store::data(selection.choice.value(configurationKey));
    if (configuration && !configuration->isEmpty())
        parts.append(QStringLiteral("config:") + fnv1aHexDigest(*configuration));
    QStringList paths;
    for (const QUrl &file : fileReferences(selection.choice.value(filesKey), wallpaperFolder))
        paths.append(store::resolvedPath(file));
    if (!paths.isEmpty()) {
        // Sorting keeps the signature independent of the order in which the files are listed.
        paths.sort();
        parts.append(QStringLiteral("files:") + paths.join(QLatin1Char('|')));
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('#'));
}

/*
 * Links screens to the identifiers used for displays and finds the space currently shown on one of
 * them. A screen becomes a DisplayIdentifiers, which displayIdentifierCandidates flattens into
 * lower-cased names to compare with the system's list of display spaces. The reverse lookup goes
 * from an identifier text back to a screen.
 */
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include "settings/display_descriptor.h"
#include "wallpaper/wallpaper_store_values_p.h"
#include "wallpaper/wallpaper_system_source.h"

using Resolver = UserSettingsDesktopWallpaperContextResolver;
namespace store = wallpaper_store;

Resolver::DisplayIdentifiers Resolver::displayIdentifiers(const kit::ScreenInfo &screen)
{
    // Linux gives displays no UUID (see DisplayDescriptor), so displayUUID stays none.
    return { .descriptorId = DisplayDescriptor::displayIdForScreen(screen),
        .screenNumber = DisplayDescriptor::screenNumberString(screen), .displayUUID = std::nullopt };
}

// Order is priority: descriptor id, screen number, then UUID. Empty and repeated values are
// dropped, so "DP-1", "1" and no UUID give "dp-1" and "1".
QStringList Resolver::displayIdentifierCandidates(const DisplayIdentifiers &identifiers)
{
    QStringList candidates;
    for (const QString &identifier :
        { identifiers.descriptorId, identifiers.screenNumber, identifiers.displayUUID.value_or(QString()) }) {
        const QString lowered = identifier.toLower();
        if (!lowered.isEmpty() && !candidates.contains(lowered))
            candidates.append(lowered);
    }
    return candidates;
}

std::optional<QString> Resolver::currentSpaceUUID(const DisplayIdentifiers &identifiers)
{
    return currentSpaceUUID(identifiers, WallpaperSystemSource::current());
}

std::optional<QString> Resolver::currentSpaceUUID(
    const DisplayIdentifiers &identifiers, const WallpaperSystemSource &system)
{
    const std::optional<QVariant> spaces = system.managedDisplaySpaces();
    if (!spaces)
        return std::nullopt;
    const std::optional<QVariantList> displays = store::array(*spaces);
    if (!displays)
        return std::nullopt;
    // The whole list is checked before any matching, so one entry of another kind voids the result
    // even if an earlier entry would have matched.
    QList<QVariantMap> entries;
    for (const QVariant &display : *displays) {
        const std::optional<QVariantMap> entry = store::dictionary(display);
        if (!entry)
            return std::nullopt; // not a list of dictionaries
        entries.append(*entry);
    }
    const QStringList candidates = displayIdentifierCandidates(identifiers);
    for (const QVariantMap &entry : std::as_const(entries)) {
        const std::optional<QString> name = store::string(entry.value(QStringLiteral("Display Identifier")));
        if (!name || !candidates.contains(name->toLower()))
            continue;
        const std::optional<QVariantMap> space = store::dictionary(entry.value(QStringLiteral("Current Space")));
        const std::optional<QString> uuid = space ? store::string(space->value(QStringLiteral("uuid"))) : std::nullopt;
        // A matching display without a usable uuid does not end the search; a later entry may
        // match another candidate.
        if (uuid && !uuid->isEmpty())
            return uuid;
    }
    return std::nullopt;
}

std::optional<kit::ScreenInfo> Resolver::screenForDisplayId(const QString &displayId)
{
    // Trimmed and lower-cased to match the lowered identifiers below. Blank input stops here, so
    // it cannot match a screen whose identifier is empty.
    const QString wanted = displayId.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const kit::ScreenInfo &screen : DisplayDescriptor::screens()) {
        const DisplayIdentifiers identifiers = displayIdentifiers(screen);
        if (identifiers.descriptorId.toLower() == wanted || identifiers.screenNumber.toLower() == wanted
            || identifiers.displayUUID == wanted)
            return screen;
    }
    return std::nullopt;
}

std::optional<kit::ScreenInfo> Resolver::screenForDisplayIds(
    const std::optional<QString> &displayId, const std::optional<QString> &fallbackDisplayId)
{
    // The fallback serves only when no displayId was given. An id that matches no screen returns
    // none instead of moving on to the fallback or the primary screen.
    if (displayId)
        return screenForDisplayId(*displayId);
    if (fallbackDisplayId)
        return screenForDisplayId(*fallbackDisplayId);
    // The screen list puts the primary (main) screen first.
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (screens.isEmpty())
        return std::nullopt;
    return screens.first();
}

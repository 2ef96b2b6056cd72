/*
 * Holds the screen saver's options in published members and saves them in a defaults store.
 * Construction synchronises the shared domains, resolves the face and loads the rest, setting the
 * members directly; later changes go through setters, which publish first and then persist, flush,
 * synchronise and notify. A reload sends what it read back through those same setters, so it
 * writes and notifies too. The remaining code hands the time options to the shared user settings
 * and reduces the background to one colour.
 */
#include "screensaver/screen_saver_preferences.h"

#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "screensaver/screen_saver_face_installation_coordinator.h"
#include "screensaver/screen_saver_keys.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/dynamic_sky_color.h"
#include "settings/user_settings.h"
#include "settings/user_settings_keys.h"

#include <utility>

namespace {

using ScreenSaverFaceInstallationCoordinator::storedString;

// Empty both for an absent value and for a string that names no format, so one fallback in the
// caller covers the two cases. The mode and palette readers below work the same way.
std::optional<TimeFormatPreference> storedTimeFormat(const kit::Defaults &defaults)
{
    if (const std::optional<QString> raw = storedString(defaults, QString(ScreenSaverKeys::timeFormat)))
        return fromRawValue<TimeFormatPreference>(*raw);
    return std::nullopt;
}

std::optional<ScreenSaverBackgroundMode> storedBackgroundMode(const kit::Defaults &defaults)
{
    if (const std::optional<QString> raw = storedString(defaults, QString(ScreenSaverKeys::backgroundMode)))
        return fromRawValue<ScreenSaverBackgroundMode>(*raw);
    return std::nullopt;
}

std::optional<BackgroundPreset> storedPalette(const kit::Defaults &defaults)
{
    if (const std::optional<QString> raw = storedString(defaults, QString(ScreenSaverKeys::palettePreset)))
        return fromRawValue<BackgroundPreset>(*raw);
    return std::nullopt;
}

std::optional<bool> storedBool(const kit::Defaults &defaults, QLatin1StringView key)
{
    return defaults.optionalBool(QString(key));
}

bool isKnownFace(const QString &faceId)
{
    return FaceRegistry::shared().face(faceId) != nullptr;
}

} // namespace

kit::Defaults &ScreenSaverPreferences::moduleDefaults(const std::optional<QString> &bundleIdentifier)
{
    QStringList names;
    if (bundleIdentifier)
        names.append(*bundleIdentifier);
    names.append(QString(moduleIdentifier));
    names.append(QStringLiteral("Tovira"));
    // The const view keeps the loop from detaching the list. The first store that opens ends the
    // search, so later names matter only when earlier ones fail.
    for (const QString &name : std::as_const(names)) {
        if (kit::Defaults *defaults = kit::Defaults::currentHost(name))
            return *defaults;
    }
    if (kit::Defaults *suite = kit::Defaults::suite(QString(ScreenSaverSuite::suiteName)))
        return *suite;
    return kit::Defaults::standard();
}

const QStringList &ScreenSaverPreferences::preferenceDomains()
{
    // The initialiser runs once, so the returned reference stays valid and callers may keep it.
    static const QStringList domains = [] {
        QStringList all { QString(ScreenSaverSuite::suiteName) };
        all.append(ScreenSaverAssignmentStore::mirrorDomains());
        return all;
    }();
    return domains;
}

const QList<BackgroundPreset> &ScreenSaverPreferences::palettePresets()
{
    using P = BackgroundPreset;
    // Besides giving the picker its order, this list decides which presets are accepted:
    // normalizedPalettePreset turns a non-custom preset that is not in it into gradientNight.
    static const QList<BackgroundPreset> presets {
        // The solids in picker order.
        P::transparent, P::black, P::charcoal, P::slate, P::midnight, P::mist, P::paper, P::appleRed,
        P::appleOrange, P::appleYellow, P::appleGreen, P::appleTeal, P::appleMint, P::appleCyan, P::appleBlue,
        P::appleIndigo, P::appleBrown, P::applePurple, P::applePink,
        P::dynamic,
        // The gradients in picker order.
        P::gradientGraphite, P::gradientNight, P::gradientPearl, P::gradientCoral, P::gradientRose,
        P::gradientSunset, P::gradientSunrise, P::gradientLime, P::gradientForest, P::gradientMint,
        P::gradientAqua, P::gradientOcean, P::gradientCyan, P::gradientBlue, P::gradientIris, P::gradientBerry,
        P::gradientMagenta, P::gradientCandy,
    };
    return presets;
}

BackgroundPreset ScreenSaverPreferences::normalizedPalettePreset(BackgroundPreset preset)
{
    // Custom presets are tested first because they are not in the list either; after the list test
    // they would end as gradientNight instead of dynamic.
    if (isCustom(preset))
        return BackgroundPreset::dynamic;
    if (palettePresets().contains(preset))
        return preset;
    return BackgroundPreset::gradientNight;
}

ScreenSaverPreferences::ScreenSaverPreferences(kit::Defaults &defaults, const ScreenSaverAssignmentStore &assignmentStore)
    : m_defaults(&defaults)
    , m_assignmentStore(assignmentStore)
{
    // Synchronise before the first read, so that the face is resolved from what other processes
    // have written.
    synchronizePreferenceDomains();
    m_selectedFaceId.set(ScreenSaverFaceInstallationCoordinator::resolveInitialFaceId(
        defaults, m_assignmentStore, QString(ScreenSaverKeys::selectedFaceId)));
    loadStoredValues();
}

// For the first load only: an absent or invalid value becomes the default. reloadStoredValues
// keeps the current value in that case.
void ScreenSaverPreferences::loadStoredValues()
{
    const kit::Defaults &defaults = *m_defaults;
    m_timeFormat.set(storedTimeFormat(defaults).value_or(TimeFormatPreference::system));
    m_showsSeconds.set(storedBool(defaults, ScreenSaverKeys::showsSeconds).value_or(true));
    m_powerSavingMode.set(storedBool(defaults, ScreenSaverKeys::powerSavingMode).value_or(false));
    // Only the two other modes are taken as stored; anything else is the animated gradient.
    const std::optional<ScreenSaverBackgroundMode> mode = storedBackgroundMode(defaults);
    m_backgroundMode.set(mode.value_or(ScreenSaverBackgroundMode::animatedGradient));
    // Normalised here as well, since this bypasses setPalettePreset and the published palette must
    // be one from the list.
    m_palettePreset.set(normalizedPalettePreset(storedPalette(defaults).value_or(BackgroundPreset::gradientNight)));
    m_fluidEnabled.set(storedBool(defaults, ScreenSaverKeys::fluidEnabled).value_or(true));
}

void ScreenSaverPreferences::reloadFromDefaults(bool consumePendingAssignment)
{
    synchronizePreferenceDomains();

    // The first candidate the registry holds wins; a pending one is taken over (its mark removed) whether
    // or not the registry holds it.
    std::optional<QString> pending;
    if (consumePendingAssignment)
        pending = ScreenSaverFaceInstallationCoordinator::consumePendingAssignedFaceId(*m_defaults, m_assignmentStore);
    // All candidates are read before one is set, because setSelectedFaceId overwrites the stored
    // selection. If the pending face is unknown to the registry but the selected one is known, the
    // selected one wins; if none is known, the current face stays and is not written again.
    const std::optional<QString> candidates[] = {
        pending,
        storedString(*m_defaults, QString(ScreenSaverKeys::selectedFaceId)),
        ScreenSaverFaceInstallationCoordinator::assignedFaceId(*m_defaults, m_assignmentStore),
    };
    for (const std::optional<QString> &candidate : candidates) {
        if (candidate && isKnownFace(*candidate)) {
            // Going through the setter also stores the face, so an assignment taken over here
            // becomes the saved selection and survives the removal of its mark.
            setSelectedFaceId(*candidate);
            break;
        }
    }

    // The six options are read in one pass before their setters run, so an observer of the first
    // of those setters' notifications already finds all six up to date. Writing them back also
    // fills in keys that were absent or invalid. A reload posts six notifications from here, seven
    // in all when a face was set above.
    reloadStoredValues();
    setTimeFormat(m_timeFormat.get());
    setShowsSeconds(m_showsSeconds.get());
    setPowerSavingMode(m_powerSavingMode.get());
    setBackgroundMode(m_backgroundMode.get());
    setPalettePreset(m_palettePreset.get());
    setFluidEnabled(m_fluidEnabled.get());
}

// An option without a valid stored value is left as it is: if the palette key is missing while
// gradientOcean is current, gradientOcean stays and reloadFromDefaults then stores it.
void ScreenSaverPreferences::reloadStoredValues()
{
    const kit::Defaults &defaults = *m_defaults;
    if (const auto format = storedTimeFormat(defaults))
        m_timeFormat.set(*format);
    if (const auto shows = storedBool(defaults, ScreenSaverKeys::showsSeconds))
        m_showsSeconds.set(*shows);
    if (const auto saving = storedBool(defaults, ScreenSaverKeys::powerSavingMode))
        m_powerSavingMode.set(*saving);
    if (const auto mode = storedBackgroundMode(defaults))
        m_backgroundMode.set(*mode);
    if (const auto palette = storedPalette(defaults))
        m_palettePreset.set(normalizedPalettePreset(*palette));
    if (const auto fluid = storedBool(defaults, ScreenSaverKeys::fluidEnabled))
        m_fluidEnabled.set(*fluid);
}

// Takes the id as given; reloadFromDefaults asks the registry before it calls this.
void ScreenSaverPreferences::setSelectedFaceId(const QString &faceId)
{
    m_selectedFaceId.set(faceId);
    persist(QString(ScreenSaverKeys::selectedFaceId), faceId);
}

void ScreenSaverPreferences::setTimeFormat(TimeFormatPreference format)
{
    m_timeFormat.set(format);
    persist(QString(ScreenSaverKeys::timeFormat), rawValue(format));
}

void ScreenSaverPreferences::setShowsSeconds(bool showsSeconds)
{
    m_showsSeconds.set(showsSeconds);
    persist(QString(ScreenSaverKeys::showsSeconds), showsSeconds);
}

void ScreenSaverPreferences::setPowerSavingMode(bool enabled)
{
    m_powerSavingMode.set(enabled);
    persist(QString(ScreenSaverKeys::powerSavingMode), enabled);
}

void ScreenSaverPreferences::setBackgroundMode(ScreenSaverBackgroundMode mode)
{
    m_backgroundMode.set(mode);
    persist(QString(ScreenSaverKeys::backgroundMode), rawValue(mode));
}

void ScreenSaverPreferences::setPalettePreset(BackgroundPreset preset)
{
    m_palettePreset.set(preset);
    const BackgroundPreset normalized = normalizedPalettePreset(preset);
    // A listed preset is set just once. For customSolid, observers can see customSolid and then
    // dynamic, while the store receives dynamic alone.
    if (normalized != preset)
        m_palettePreset.set(normalized);
    persist(QString(ScreenSaverKeys::palettePreset), rawValue(normalized));
}

void ScreenSaverPreferences::setFluidEnabled(bool enabled)
{
    m_fluidEnabled.set(enabled);
    persist(QString(ScreenSaverKeys::fluidEnabled), enabled);
}

// The shared tail of the setters. The order matters: the value is set, flushed and synchronised
// before the notification goes out, so an observer that reads the stores in response finds the new
// value. There is no test for an unchanged value, so setting the same one again still writes and
// notifies.
void ScreenSaverPreferences::persist(const QString &key, const QVariant &value)
{
    m_defaults->set(key, value);
    kit::Defaults::flush();
    synchronizePreferenceDomains();
    kit::NotificationCenter::defaultCenter().post(QString(didChangeNotification));
}

void ScreenSaverPreferences::synchronizePreferenceDomains() const
{
    // Four domains with two hosts each make eight calls a pass. A reload that sets a face runs one
    // pass up front and one for each of seven setters, so at least 64 calls; keep this in mind
    // before calling setters in a loop.
    for (const QString &domain : preferenceDomains()) {
        for (const ScreenSaverAssignmentStore::Host host : ScreenSaverAssignmentStore::hosts)
            m_assignmentStore.domains().synchronize(domain, host);
    }
}

void ScreenSaverPreferences::applyToSharedSettings(UserSettings &settings) const
{
    // Setting the active format comes before rebuilding the formatters, so that they are rebuilt
    // with the new choice already in force. These calls write to the given settings and leave this
    // object's own store untouched.
    const TimeFormatPreference format = m_timeFormat.get();
    settings.defaults().set(QString(UserSettingsKeys::timeFormatKey), rawValue(format));
    setActiveTimeFormatPreference(format);
    rebuildTimeFormatters();
    settings.setShowsSeconds(m_showsSeconds.get());
}

void ScreenSaverPreferences::applyToSharedSettings() const
{
    applyToSharedSettings(UserSettings::shared());
}

QColor ScreenSaverPreferences::backgroundColor(const QDateTime &date) const
{
    const BackgroundPreset palette = m_palettePreset.get();
    // Tested before the mode, so dynamic follows the sky even when the mode is solid.
    if (palette == BackgroundPreset::dynamic) {
        const DynamicSkyColor::SkyColors sky = DynamicSkyColor::colorsForClockTime(date);
        return interpolateColor(sky[0], sky[1], 0.5);
    }
    if (m_backgroundMode.get() == ScreenSaverBackgroundMode::solid)
        return representativeColor(palette, date, std::nullopt);
    // Both gradient modes come here. A palette that yields no colour pair falls through to its
    // representative colour, so a colour is returned on every path.
    if (const std::optional<BackgroundGradientColors> gradient = colors(palette, date, std::nullopt))
        return interpolateColor((*gradient)[0], (*gradient)[1], 0.5);
    return representativeColor(palette, date, std::nullopt);
}

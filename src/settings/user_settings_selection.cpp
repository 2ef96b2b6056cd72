// Choosing faces, the observable preferences, favourites, the screen-saver face and the complication,
// placement and colour configurations.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/signpost.h"
#include "settings/clock_text.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/screen_saver_suite.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

#include <cmath>
#include <initializer_list>

namespace Property = UserSettingsProperty;
using Keys = UserSettingsKeys;

namespace {

// Recorded by selectFace and setFaceForDisplay when they refuse an id. assignScreenSaverFace
// refuses one without recording it.
const QString invalidFaceIdCode = QStringLiteral("invalid_face_id");

// Tests presence, not value: a clockOffsetX of 0 counts as set, so setFacePlacement stores that
// placement instead of removing the entry.
bool hasAnyField(const FacePlacement &placement)
{
    return placement.clockScale || placement.clockOffsetX || placement.clockOffsetY;
}

// A scale or offset that is not a finite number sets nothing; whether one was dropped.
bool dropNonFinite(std::initializer_list<std::optional<double> *> fields)
{
    // The loop does not stop at the first bad number, because every field passed in has to be
    // checked and reset. The pointers lead to the caller's own fields, which are changed in place.
    bool dropped = false;
    for (std::optional<double> *field : fields) {
        // The first test asks whether the optional holds a number, and the second dereference
        // reads it. An unset field is therefore skipped and does not count as dropped.
        if (*field && !std::isfinite(**field)) {
            field->reset();
            dropped = true;
        }
    }
    return dropped;
}

// What a dictionary stores of an edit: JSON cannot hold a number that is not finite, and one such
// number would keep the whole dictionary from being written.
FacePlacement storable(FacePlacement placement, const QString &key)
{
    // The parameter is a copy, so resetting its fields leaves the caller's placement as it was.
    // The key is used for the log text alone.
    if (dropNonFinite({ &placement.clockScale, &placement.clockOffsetX, &placement.clockOffsetY }))
        qCWarning(settingsLogger()) << "a placement number for" << key << "is not finite; it sets nothing";
    return placement;
}

FaceColorConfig storable(FaceColorConfig config, const QString &key)
{
    // Scale and offsets lose a non-finite number altogether, while a non-finite angle is replaced
    // below and so stays set. A finite angle is kept as given.
    bool changed = dropNonFinite({ &config.clockScale, &config.clockOffsetX, &config.clockOffsetY });
    // The angle is limited as a display's own angle is.
    if (config.customGradientAngle && !std::isfinite(*config.customGradientAngle)) {
        config.customGradientAngle = UserSettingsDetail::clampedAngle(*config.customGradientAngle);
        changed = true;
    }
    if (changed)
        qCWarning(settingsLogger()) << "a colour configuration number for" << key << "is not finite";
    return config;
}

} // namespace

// An unknown id changes nothing but the diagnostics. Choosing the face that is already selected
// skips the setter but still persists the multi-display settings, so a repeated choice is not a
// no-op.
void UserSettings::selectFace(const QString &faceId)
{
    if (!isKnownFaceId(faceId)) {
        m_diagnostics.recordError(invalidFaceIdCode);
        return;
    }
    if (faceId == selectedFaceId())
        persistMultiDisplaySettings();
    else
        setSelectedFaceId(faceId);
}

// Gives one display its own face by editing a copy of all records and handing the whole collection
// back to the setter. An unknown id returns before a record is touched.
void UserSettings::setFaceForDisplay(const QString &faceId, const QString &displayId)
{
    if (!isKnownFaceId(faceId)) {
        m_diagnostics.recordError(invalidFaceIdCode);
        return;
    }
    const QDateTime now = kit::Clock::current().now();
    DisplaySettingsById records = displaySettingsById();
    // The external kind applies just to a display that has no record yet. A known display keeps
    // its stored kind, which is also the kind reported to the diagnostics at the end.
    DisplaySettings record
        = records.value(displayId, DisplaySettings::newRecord(displayId, DisplayKind::external, now));
    // The flag and the id change together, so the record does not name a face of its own while
    // still marked as using the global one.
    record.useGlobalFace = false;
    record.faceId = faceId;
    record.lastSeenAt = now;
    records.insert(displayId, record);
    setDisplaySettingsById(records);
    m_diagnostics.recordOverride(record.displayKind, false);
}

// An equal value ends here without reaching assignObservable. The speed unit and time format
// setters work the same way, whereas the setters from setClockLanguage to
// setBurnInProtectionEnabled go on with an equal value too.
void UserSettings::setTemperatureUnit(TemperatureUnit unit)
{
    if (unit != m_temperatureUnit)
        assignObservable(Property::temperatureUnit, m_temperatureUnit, unit, true);
}

void UserSettings::setSpeedUnit(SpeedUnit unit)
{
    if (unit != m_speedUnit)
        assignObservable(Property::speedUnit, m_speedUnit, unit, true);
}

void UserSettings::setTimeFormat(TimeFormatPreference format)
{
    if (format != m_timeFormat) {
        // The member has to be assigned first, because the call after it reads m_timeFormat and
        // would otherwise pass on the old preference.
        assignObservable(Property::timeFormat, m_timeFormat, format, true);
        // The clock texts (uses24HourClock, hourMinuteFormatter) follow the new preference at once.
        setActiveTimeFormatPreference(m_timeFormat);
    }
}

void UserSettings::setClockLanguage(ClockLanguage language)
{
    // The comparison is an argument, so it is evaluated before assignObservable runs and still
    // sees the old language. The language is applied even when it is unchanged.
    assignObservable(Property::clockLanguage, m_clockLanguage, language, language != m_clockLanguage);
    applyClockLanguage();
}

void UserSettings::setShowsDockIcon(bool shows)
{
    // Storing does not depend on the comparison: setting the same value again still calls the
    // store function. The energy and burn-in setters below follow the same pattern.
    assignObservable(Property::showsDockIcon, m_showsDockIcon, shows, shows != m_showsDockIcon);
    storeShowsDockIcon();
}

void UserSettings::setEnergyOptimizationEnabled(bool enabled)
{
    assignObservable(Property::isEnergyOptimizationEnabled, m_isEnergyOptimizationEnabled, enabled,
        enabled != m_isEnergyOptimizationEnabled);
    storeEnergyOptimizationEnabled();
}

void UserSettings::setBurnInProtectionEnabled(bool enabled)
{
    assignObservable(Property::isBurnInProtectionEnabled, m_isBurnInProtectionEnabled, enabled,
        enabled != m_isBurnInProtectionEnabled);
    storeBurnInProtectionEnabled();
}

// Two calls with the same id restore the original set. The id is not checked against the known
// faces, so an id that is no longer known can still be taken out.
void UserSettings::toggleFavoriteFace(const QString &faceId)
{
    // Edited as a copy, so that assignObservable receives the untouched member together with the
    // new set.
    QSet<QString> favorites = m_favoriteFaceIds;
    if (favorites.contains(faceId))
        favorites.remove(faceId);
    else
        favorites.insert(faceId);
    // A toggle adds or removes exactly one id, so the set has always changed and no comparison is
    // needed for the last argument.
    assignObservable(Property::favoriteFaceIds, m_favoriteFaceIds, favorites, true);
    storeFavoriteFaceIds();
}

void UserSettings::assignScreenSaverFace(const QString &faceId)
{
    if (!isKnownFaceId(faceId))
        return;
    // The palette is derived from the global background preset, not from a display's or a face's
    // own background.
    const BackgroundPreset palette = screenSaverPalettePreset(backgroundPreset());
    setAssignedScreenSaverFaceId(faceId);
    // A palette counts as animated when it is dynamic or has gradient colours. With customSolid as
    // the background, screenSaverPalettePreset returns dynamic, so the sink receives
    // "animatedGradient" although the user's background is a solid colour.
    const bool animated = palette == BackgroundPreset::dynamic || colors(palette).has_value();
    ScreenSaverAssignmentSink::current().assignFace(faceId, palette,
        animated ? QStringLiteral("animatedGradient") : QStringLiteral("solid"), m_screenSaverSuite);
}

// Returns true when the samples were cleared by this call, and false when some display or face
// still uses a transparent background.
bool UserSettings::clearDesktopSamplesIfUnused()
{
    const bool inUse = anyDisplayUsesTransparentBackground(
        displaySettingsById(), backgroundPreset(), anyFaceUsesTransparentBackground());
    // Cancelled in both cases: while the samples are in use, a pending clear must not remove them
    // later, and otherwise they are cleared right here.
    m_desktopSamplingState.cancelDeferredClear();
    if (inUse)
        return false;
    // The samples go before the generation steps, so that a reader reacting to the new generation
    // does not find the old samples.
    m_desktopSamplingState.clearDesktopColorSamples();
    stepDesktopColorSampleGeneration();
    return true;
}

// ---- Configurations ----------------------------------------------------------------------------------

void UserSettings::persistComplicationConfig(
    const ComplicationConfig &config, const QString &faceId, const std::optional<QString> &displayId)
{
    // Declared outside the branches so that an interval started for a face lives on through the
    // revision step and both saves. It stays empty for a display's layout and when an unchanged
    // layout returns early.
    std::optional<kit::Signpost::Interval> interval;
    if (displayId) {
        const QString key = displayFaceKey(*displayId, faceId);
        // A missing entry compares as the empty layout. Setting the empty layout on a display
        // without an entry therefore returns here, with no new revision and no save.
        if (config == m_complicationConfigsByDisplayFaceId.value(key, ComplicationConfig::empty()))
            return;
        // The empty layout is what a display shows without an entry.
        if (config == ComplicationConfig::empty())
            m_complicationConfigsByDisplayFaceId.remove(key);
        else
            m_complicationConfigsByDisplayFaceId.insert(key, config);
    } else {
        // A face without an entry also compares as empty. Unlike a display's entry, though, a
        // face's existing entry is overwritten with the empty layout and not removed.
        if (config == m_complicationConfigsByFaceId.value(faceId, ComplicationConfig::empty()))
            return;
        interval.emplace("persistComplicationConfig", "face=%s", qUtf8Printable(faceId));
        m_complicationConfigsByFaceId.insert(faceId, config);
    }
    // The dictionaries already hold the new layout when the revision steps. Both are saved
    // afterwards, whichever of them changed.
    setComplicationConfigRevision(m_complicationConfigRevision + 1);
    saveComplicationConfigs(m_complicationConfigsByFaceId, m_defaults, Keys::complicationConfigsKey);
    saveComplicationConfigs(
        m_complicationConfigsByDisplayFaceId, m_defaults, Keys::displayFaceComplicationConfigsKey);
}

void UserSettings::setFacePlacement(
    const FacePlacement &placement, const QString &faceId, const QString &displayId)
{
    const QString key = displayFaceKey(displayId, faceId);
    // The test runs on the cleaned placement. If clockScale is NaN and both offsets are unset,
    // storable resets the scale, hasAnyField returns false, and an existing entry for this display
    // and face is removed.
    if (const FacePlacement stored = storable(placement, key); hasAnyField(stored))
        m_facePlacementsByDisplayFaceId.insert(key, stored);
    else
        m_facePlacementsByDisplayFaceId.remove(key);
    saveFacePlacements();
    // Placements have no revision of their own here; they share the one of the colour
    // configurations, as the preview override does.
    bumpFaceColorConfigRevision();
}

void UserSettings::setFaceColorConfig(const FaceColorConfig &config, const QString &faceId)
{
    // A configuration that sets nothing is still inserted, unlike in setDisplayFaceColorConfig.
    // Taking a face's entry out is left to removeFaceColorConfig.
    m_faceColorConfigsByFaceId.insert(faceId, storable(config, faceId));
    faceColorConfigsChanged();
}

void UserSettings::removeFaceColorConfig(const QString &faceId)
{
    // Removing a face that has no entry does no harm, but still saves and steps the revision.
    m_faceColorConfigsByFaceId.remove(faceId);
    faceColorConfigsChanged();
}

void UserSettings::setDisplayFaceColorConfig(
    const FaceColorConfig &config, const QString &faceId, const QString &displayId)
{
    const QString key = displayFaceKey(displayId, faceId);
    // Compared after cleaning, so a configuration that equals the default one once its non-finite
    // numbers are dropped removes the entry instead of storing it.
    if (const FaceColorConfig stored = storable(config, key); stored == FaceColorConfig())
        m_faceColorConfigsByDisplayFaceId.remove(key);
    else
        m_faceColorConfigsByDisplayFaceId.insert(key, stored);
    saveDisplayFaceColorConfigs();
    bumpFaceColorConfigRevision();
}

// The placement goes into the preview state as given, without storable and without a save here. An
// empty optional is passed on in the same way, and the revision steps in either case.
void UserSettings::setPreviewPlacementOverride(const std::optional<FacePlacement> &placement)
{
    m_previewOverrideState.setPreviewPlacementOverride(placement);
    bumpFaceColorConfigRevision();
}

// The override predicates register access to this revision before reading the dictionaries, so a
// change to a dictionary has to be followed by a step for their results to be looked at again.
void UserSettings::bumpFaceColorConfigRevision()
{
    setFaceColorConfigRevision(m_faceColorConfigRevision + 1);
}

// Shared ending for changes to the per-face dictionary. The revision steps last, so whoever reacts
// to it finds the sampling need already refreshed.
void UserSettings::faceColorConfigsChanged()
{
    saveFaceColorConfigs(m_faceColorConfigsByFaceId, m_defaults, Keys::faceColorConfigsKey);
    refreshDesktopSamplingNeed();
    bumpFaceColorConfigRevision();
}

// ---- Predicates --------------------------------------------------------------------------------------

namespace {

// The predicate sees the configuration without its key, so an entry counts even when its face is
// not selected. The search ends at the first match, and two empty dictionaries give false.
template <typename Predicate>
bool anyEntry(const QHash<QString, FaceColorConfig> &faces,
    const QHash<QString, FaceColorConfig> &displayFaces, Predicate predicate)
{
    for (const FaceColorConfig &config : faces) {
        if (predicate(config))
            return true;
    }
    for (const FaceColorConfig &config : displayFaces) {
        if (predicate(config))
            return true;
    }
    return false;
}

// Presence is enough: a raw value that names no known preset still counts as an override. The
// content mode and flap checks below work likewise.
bool hasBackgroundPreset(const FaceColorConfig &config)
{
    return config.backgroundPresetRawValue.has_value();
}

bool hasContentMode(const FaceColorConfig &config)
{
    return config.contentColorModeRawValue.has_value();
}

bool hasFlapValue(const FaceColorConfig &config)
{
    return config.departureFlapColorModeRawValue || config.departureCustomFlapColorHex
        || config.departureFlapColorHex;
}

} // namespace

bool UserSettings::hasCustomBackground() const
{
    // Registered before the first test, because an early return would otherwise skip the
    // registration made in hasFaceBackgroundOverrides. hasCustomContentColor does this for the
    // same reason.
    m_registrar.access(Property::faceColorConfigRevision);
    // The gradient angle alone does not count.
    if (backgroundPreset() != BackgroundPreset::gradientSunset || customSolidColor()
        || customGradientStartColor() || customGradientEndColor())
        return true;
    // Reached when the preset is gradientSunset and no custom colour is stored. A stored custom
    // colour counts as custom even while the chosen preset does not use it.
    return hasFaceBackgroundOverrides();
}

bool UserSettings::hasCustomContentColor() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    if (contentColorMode() != ContentColorMode::automatic || customContentColor())
        return true;
    return hasFaceContentColorOverrides();
}

bool UserSettings::hasFaceBackgroundOverrides() const
{
    // Repeated here because this predicate can also be called directly, not just through
    // hasCustomBackground.
    m_registrar.access(Property::faceColorConfigRevision);
    return anyEntry(m_faceColorConfigsByFaceId, m_faceColorConfigsByDisplayFaceId, hasBackgroundPreset);
}

bool UserSettings::hasFaceContentColorOverrides() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    return anyEntry(m_faceColorConfigsByFaceId, m_faceColorConfigsByDisplayFaceId, hasContentMode);
}

bool UserSettings::hasFaceColorOverrides() const
{
    m_registrar.access(Property::faceColorConfigRevision);
    return anyEntry(m_faceColorConfigsByFaceId, m_faceColorConfigsByDisplayFaceId, hasFlapValue);
}

UserSettingsFaceVisualResolver::ResolvedFaceVisuals UserSettings::colorSummaryForTarget(
    const std::optional<QString> &faceId, const std::optional<QString> &displayId,
    bool consultFaceEntries) const
{
    // Background and content colour are resolved separately, each from the entry for display and
    // face, then the face's entry, then the display or global setting. The background can thus
    // come from one entry and the content colour from another. Without a face id both entries stay
    // default-constructed.
    FaceColorConfig displayFace;
    FaceColorConfig face;
    if (faceId) {
        displayFace = faceColorConfigForDisplayFace(*faceId, displayId);
        face = faceColorConfigForFace(*faceId);
    }

    UserSettingsFaceVisualResolver::ResolvedFaceVisuals summary;
    // Points into the two local copies above or stays null, so it must not outlive this function.
    // A false consultFaceEntries leaves it null and sends the choice to the display or global
    // background.
    const FaceColorConfig *backgroundEntry = nullptr;
    if (consultFaceEntries)
        backgroundEntry = displayFace.backgroundPresetRawValue ? &displayFace
            : face.backgroundPresetRawValue                    ? &face
                                                               : nullptr;
    // Whatever content colours these calls put into the summary are replaced below, since each
    // branch there assigns both the mode and the custom colour.
    if (backgroundEntry)
        summary = visualsOfConfig(*backgroundEntry);
    else
        summary = displayId ? displayBackgroundVisuals(displayId) : globalBackgroundVisuals();

    // The first entry that names a mode decides; a mode that names nothing does not fall back to the
    // other entry.
    const FaceColorConfig *contentEntry = nullptr;
    if (consultFaceEntries)
        contentEntry = displayFace.contentColorModeRawValue ? &displayFace
            : face.contentColorModeRawValue                 ? &face
                                                            : nullptr;
    const std::optional<ContentColorMode> entryMode = contentEntry
        ? fromRawValue<ContentColorMode>(*contentEntry->contentColorModeRawValue)
        : std::nullopt;
    // A mode implies that contentEntry is set, which makes the dereference below valid. If the
    // display's entry names an unreadable mode, the display record or global setting decides, even
    // when the face's entry has a readable one.
    if (entryMode) {
        summary.contentColorMode = *entryMode;
        // The colour comes from the same entry as the mode. An unreadable text gives no colour;
        // the global custom colour does not step in.
        summary.customContentColor = colorFromStoredHex(contentEntry->customContentColorHex);
    } else if (displayId) {
        const DisplaySettingsById &records = displaySettingsById();
        const auto it = records.constFind(*displayId);
        // A display without a record yields an empty optional, and the two helpers receive the
        // global value beside it.
        const std::optional<DisplaySettings> record
            = it != records.constEnd() ? std::optional<DisplaySettings>(*it) : std::nullopt;
        summary.contentColorMode = contentColorModeOfDisplayRecord(record, contentColorMode());
        summary.customContentColor = customContentColorOfDisplayRecord(record, customContentColor());
    } else {
        summary.contentColorMode = contentColorMode();
        summary.customContentColor = customContentColor();
    }
    return summary;
}

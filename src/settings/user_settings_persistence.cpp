// The global setters, the per-key store functions behind them, the multi-display document writer, the
// desktop-sampling check and the queued follow-ups on the display records.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/signpost.h"
#include "settings/color_functions.h"
#include "settings/location_source.h"
#include "settings/multi_display_settings_envelope.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

namespace Property = UserSettingsProperty;
using Keys = UserSettingsKeys;

namespace {

// Writes the colour's text under `key`, or removes the key for none.
void writeColor(kit::Defaults &defaults, QLatin1StringView key, const std::optional<QColor> &color)
{
    // Absence of the key is how "no colour" is stored: load() reads a missing key back as none.
    if (color)
        defaults.set(key, hexString(*color));
    else
        defaults.remove(key);
}

} // namespace

// ---- Setters -----------------------------------------------------------------------------------------

void UserSettings::setSelectedFaceId(const QString &faceId)
{
    // The setters here share this pattern. The member is assigned first because the store function
    // reads it, and the last argument tells assignObservable() whether the value differs. The
    // store function runs in either case, so setting an equal value still writes and still
    // triggers the follow-ups.
    assignObservable(Property::selectedFaceId, m_selectedFaceId, faceId, faceId != m_selectedFaceId);
    storeSelectedFaceId();
}

void UserSettings::setBackgroundPreset(BackgroundPreset preset)
{
    // Setting the current preset again is therefore not without effect: it still queues the
    // clearing of the displays' own backgrounds and raises the sample generation.
    assignObservable(Property::backgroundPreset, m_backgroundPreset, preset, preset != m_backgroundPreset);
    storeBackgroundPreset();
}

void UserSettings::setCustomSolidColor(const std::optional<QColor> &color)
{
    // Two empty optionals compare equal, so setting none over none is reported as unchanged.
    assignObservable(Property::customSolidColor, m_customSolidColor, color, color != m_customSolidColor);
    storeCustomSolidColor();
}

void UserSettings::setCustomGradientStartColor(const std::optional<QColor> &color)
{
    assignObservable(Property::customGradientStartColor, m_customGradientStartColor, color,
        color != m_customGradientStartColor);
    storeCustomGradientStartColor();
}

void UserSettings::setCustomGradientEndColor(const std::optional<QColor> &color)
{
    assignObservable(
        Property::customGradientEndColor, m_customGradientEndColor, color, color != m_customGradientEndColor);
    storeCustomGradientEndColor();
}

void UserSettings::setCustomGradientAngle(double angle)
{
    assignObservable(
        Property::customGradientAngle, m_customGradientAngle, angle, angle != m_customGradientAngle);
    storeCustomGradientAngle();
}

void UserSettings::setShowsSeconds(bool showsSeconds)
{
    assignObservable(Property::showsSeconds, m_showsSeconds, showsSeconds, showsSeconds != m_showsSeconds);
    storeShowsSeconds();
}

void UserSettings::setDisplaySettingsById(const DisplaySettingsById &records)
{
    // Compared before the assignment, since afterwards the member would already equal the new
    // records.
    const bool changed = !displaySettingsEqual(records, m_displaySettingsById);
    assignObservable(Property::displaySettingsById, m_displaySettingsById, records, changed);
    // A real edit ends the protection of the document that does not decode; records changed while
    // loading do not. The flag has to fall before the store function below, or
    // persistMultiDisplaySettings() would return without writing the edit.
    if (changed && m_keepsStoredDocument && !m_isLoading) {
        qCWarning(settingsLogger()) << "the display records were edited; they replace the stored"
                                       " multi-display document that does not decode";
        m_keepsStoredDocument = false;
    }
    storeDisplaySettingsById();
}

void UserSettings::setFavoriteFaceIds(const QSet<QString> &faceIds)
{
    assignObservable(Property::favoriteFaceIds, m_favoriteFaceIds, faceIds, faceIds != m_favoriteFaceIds);
    storeFavoriteFaceIds();
}

void UserSettings::setAssignedScreenSaverFaceId(const std::optional<QString> &faceId)
{
    assignObservable(Property::assignedScreenSaverFaceId, m_assignedScreenSaverFaceId, faceId,
        faceId != m_assignedScreenSaverFaceId);
    storeAssignedScreenSaverFaceId();
}

void UserSettings::setContentColorMode(ContentColorMode mode)
{
    assignObservable(Property::contentColorMode, m_contentColorMode, mode, mode != m_contentColorMode);
    storeContentColorMode();
}

void UserSettings::setCustomContentColor(const std::optional<QColor> &color)
{
    assignObservable(
        Property::customContentColor, m_customContentColor, color, color != m_customContentColor);
    storeCustomContentColor();
}

void UserSettings::setClockScale(double scale)
{
    assignObservable(Property::clockScale, m_clockScale, scale, scale != m_clockScale);
    storeClockScale();
}

void UserSettings::setClockOffsetX(double offset)
{
    assignObservable(Property::clockOffsetX, m_clockOffsetX, offset, offset != m_clockOffsetX);
    storeClockOffsetX();
}

void UserSettings::setClockOffsetY(double offset)
{
    assignObservable(Property::clockOffsetY, m_clockOffsetY, offset, offset != m_clockOffsetY);
    storeClockOffsetY();
}

// ---- Store functions ---------------------------------------------------------------------------------

void UserSettings::storeSelectedFaceId()
{
    // The multi-display document also carries the global face, so it is rewritten along with the
    // key. During a batch only the key is written here.
    m_defaults.set(Keys::selectedFaceKey, m_selectedFaceId);
    if (!m_isBatchingUpdates)
        persistMultiDisplaySettings();
}

void UserSettings::storeBackgroundPreset()
{
    m_defaults.set(Keys::backgroundPresetKey, rawValue(m_backgroundPreset));
    // Recomputes the fallback colours for the new preset at once, while the change to the display
    // records below is only queued.
    fallbackCustomColors(m_backgroundPreset);
    // Queued, not run in place: when the setter returns, the displays still hold their own
    // backgrounds, and they lose them when the main queue gets to this step.
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayBackgroundOverrides); });
    // Judges the records as they are before the queued clearing. If that step changes them,
    // storeDisplaySettingsById() makes the check again, unless a batch is running.
    refreshDesktopSamplingNeed();
    WallpaperSamplingSource::current().resampleAllDisplays();
    // Counting up by one makes the value differ from the last one each time, so it shows as a
    // change even when the preset is the same.
    setDesktopColorSampleGeneration(m_desktopColorSampleGeneration + 1);
}

void UserSettings::storeCustomSolidColor()
{
    writeColor(m_defaults, Keys::customSolidColorKey, m_customSolidColor);
    // Keeps the fallback state in step with the member, so that the colour set last is the one
    // remembered.
    m_fallbackColorState.recordSolidColor(m_customSolidColor);
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayBackgroundOverrides); });
}

void UserSettings::storeCustomGradientStartColor()
{
    writeColor(m_defaults, Keys::customGradientStartColorKey, m_customGradientStartColor);
    // Both ends are handed over although only one changed, because the fallback state records the
    // gradient as a pair. The setter for the end colour does the same.
    m_fallbackColorState.recordGradientColors(m_customGradientStartColor, m_customGradientEndColor);
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayBackgroundOverrides); });
}

void UserSettings::storeCustomGradientEndColor()
{
    writeColor(m_defaults, Keys::customGradientEndColorKey, m_customGradientEndColor);
    m_fallbackColorState.recordGradientColors(m_customGradientStartColor, m_customGradientEndColor);
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayBackgroundOverrides); });
}

void UserSettings::storeCustomGradientAngle()
{
    // The angle has no part in the fallback colours, so only the key is written and the displays'
    // own backgrounds are queued for clearing.
    m_defaults.set(Keys::customGradientAngleKey, m_customGradientAngle);
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayBackgroundOverrides); });
}

void UserSettings::storeShowsSeconds()
{
    m_defaults.set(Keys::showsSecondsKey, m_showsSeconds);
}

void UserSettings::storeDisplaySettingsById()
{
    // During a batch neither the document nor the sampling check is touched, so several record
    // changes do not each cause a write.
    if (m_isBatchingUpdates)
        return;
    persistMultiDisplaySettings();
    // The records are one of the inputs to the sampling decision, so it is made again after they
    // change.
    refreshDesktopSamplingNeed();
}

void UserSettings::storeFavoriteFaceIds()
{
    // A QSet has no fixed order, so the stored list may be ordered differently from one write to
    // the next. This does no harm, as load() puts it back into a set.
    m_defaults.set(
        Keys::favoriteFaceIdsKey, QStringList(m_favoriteFaceIds.cbegin(), m_favoriteFaceIds.cend()));
}

void UserSettings::storeEnergyOptimizationEnabled()
{
    m_defaults.set(Keys::energyOptimizationEnabledKey, m_isEnergyOptimizationEnabled);
}

void UserSettings::storeBurnInProtectionEnabled()
{
    m_defaults.set(Keys::burnInProtectionEnabledKey, m_isBurnInProtectionEnabled);
}

void UserSettings::storeShowsDockIcon()
{
    m_defaults.set(Keys::showsDockIconKey, m_showsDockIcon);
}

void UserSettings::storeAssignedScreenSaverFaceId()
{
    // With the key removed, the next load() asks the screen saver's suite, so a known face stored
    // there becomes the assigned one again.
    if (m_assignedScreenSaverFaceId)
        m_defaults.set(Keys::assignedScreenSaverFaceIdKey, *m_assignedScreenSaverFaceId);
    else
        m_defaults.remove(Keys::assignedScreenSaverFaceIdKey);
}

void UserSettings::storeContentColorMode()
{
    m_defaults.set(Keys::contentColorModeKey, rawValue(m_contentColorMode));
    // A new global mode takes precedence over the displays' own content colours, which are dropped
    // once the main queue runs this step. Setting the custom content colour queues nothing of the
    // kind.
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayContentColorOverrides); });
}

void UserSettings::storeCustomContentColor()
{
    writeColor(m_defaults, Keys::customContentColorKey, m_customContentColor);
}

void UserSettings::storeClockScale()
{
    m_defaults.set(Keys::clockScaleKey, m_clockScale);
    // A global scale replaces the displays' own scales. load() passes through here as well, so
    // this step is also queued at every start.
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayClockScales); });
}

void UserSettings::storeClockOffsetX()
{
    m_defaults.set(Keys::clockOffsetXKey, m_clockOffsetX);
    // Both offset setters queue this same step, so moving the clock along one axis triggers the
    // same clearing as moving it along the other.
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayClockOffsets); });
}

void UserSettings::storeClockOffsetY()
{
    m_defaults.set(Keys::clockOffsetYKey, m_clockOffsetY);
    performOnMain([this] { updateDisplaySettings(&UserSettings::clearDisplayClockOffsets); });
}

void UserSettings::applyClockLanguage()
{
    writeClockLanguage(m_clockLanguage, m_defaults, Keys::clockLanguageKey);
}

// ---- The multi-display document ----------------------------------------------------------------------

void UserSettings::persistMultiDisplaySettings()
{
    // The document holds the global face and all records together, so it is encoded and written as
    // a whole even when a single record changed.
    const QString faceId = selectedFaceId();
    const DisplaySettingsById &records = displaySettingsById();
    // Checked before anything is encoded. load() also ends up here, so without this return a
    // document that does not decode would be lost at the first start.
    if (m_keepsStoredDocument) {
        qCWarning(settingsLogger()) << "the stored multi-display document does not decode; it is kept, not"
                                       " written over, until the display records are edited";
        return;
    }
    kit::Signpost::Interval interval("persistMultiDisplaySettings", "displays=%d", int(records.size()));
    const std::optional<QByteArray> data
        = MultiDisplaySettingsEnvelope::make(faceId, records.values()).toJsonData();
    // Leaving before both writes keeps the previous document and its version together.
    if (!data) {
        qCWarning(settingsLogger()) << "the multi-display document cannot be encoded; nothing written";
        return;
    }
    // The two keys belong together: loadMultiDisplaySettings() uses the document only when the
    // version beside it is at least the required one, and otherwise rebuilds the records from the
    // legacy map.
    m_defaults.set(Keys::multiDisplaySettingsV2Key, *data);
    m_defaults.set(Keys::multiDisplaySchemaVersionKey, MultiDisplaySettingsEnvelope::currentVersion);
}

void UserSettings::refreshDesktopSamplingNeed()
{
    // Three things decide whether samples are needed: the display records, the global preset and
    // the face configurations.
    const bool inUse = anyDisplayUsesTransparentBackground(
        displaySettingsById(), backgroundPreset(), anyFaceUsesTransparentBackground());
    if (inUse) {
        // A clear scheduled earlier has to be called off, or it would drop the samples while a
        // transparent background is showing again.
        m_desktopSamplingState.cancelDeferredClear();
        return;
    }
    // The deferred call may fire after the store is gone. The weak pointer lets the lambda notice
    // this before it uses `this`, and it does not keep the store's token alive.
    const std::weak_ptr<int> alive = m_lifetime;
    m_desktopSamplingState.scheduleDeferredClear(
        [this, alive] {
            if (!alive.expired())
                performDeferredDesktopSampleClear();
        },
        8.0);
}

void UserSettings::fallbackCustomColors(BackgroundPreset preset)
{
    const std::optional<QColor> solid = customSolidColor();
    const std::optional<QColor> start = customGradientStartColor();
    const std::optional<QColor> end = customGradientEndColor();
    switch (preset) {
    // A custom preset records only its own kind of colour and leaves the other fallback as it was;
    // the remaining presets set both.
    case BackgroundPreset::customGradient:
        m_fallbackColorState.recordGradientColors(start, end);
        return;
    case BackgroundPreset::customSolid:
        m_fallbackColorState.recordSolidColor(solid);
        return;
    default:
        break;
    }
    // The sky follows the sun where the location is known, else the clock; the other presets are fixed.
    const std::optional<BackgroundGradientColors> colorsOfPreset
        = colors(preset, kit::Clock::current().now(), LocationSource::current().lastCoordinate());
    // A preset with a gradient gives the pair directly, and the solid fallback is the blend at 0.5
    // between its two colours.
    if (colorsOfPreset) {
        m_fallbackColorState.setLastGradientFallbackPair({ (*colorsOfPreset)[0], (*colorsOfPreset)[1] });
        m_fallbackColorState.setLastSolidFallbackColor(
            interpolateColor((*colorsOfPreset)[0], (*colorsOfPreset)[1], 0.5));
        return;
    }
    // Without a gradient the single representative colour stands in for the solid fallback and for
    // both ends of the pair, so neither keeps a value from the previous preset.
    const QColor color = representativeColor(preset, kit::Clock::current().now(), std::nullopt);
    m_fallbackColorState.setLastSolidFallbackColor(color);
    m_fallbackColorState.setLastGradientFallbackPair({ color, color });
}

void UserSettings::updateDisplaySettings(
    const std::function<std::optional<DisplaySettingsById>(const DisplaySettingsById &)> &transform)
{
    // The transform sees the records of the moment it runs, so queued steps build on each other's
    // results. None means nothing to change, and then the setter is skipped: no assignment and no
    // write.
    if (std::optional<DisplaySettingsById> records = transform(displaySettingsById()))
        setDisplaySettingsById(*records);
}

bool UserSettings::displaySettingsEqual(const DisplaySettingsById &a, const DisplaySettingsById &b)
{
    // Comparing a map with itself needs no walk through the entries.
    if (&a == &b)
        return true;
    if (a.size() != b.size())
        return false;
    // With equal sizes, looking up the keys of one side is enough: for keys 1 and 2 against 1 and
    // 3, the missing 2 already shows the difference.
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.constEnd() || !(*other == it.value()))
            return false;
    }
    return true;
}

void UserSettings::performOnMain(std::function<void()> step)
{
    // The step is queued even when the caller is already on the main thread. It usually captures a
    // bare `this`, so it runs only while the lifetime token exists; a step still waiting when the
    // store goes away is skipped.
    kit::MainQueue::async([alive = std::weak_ptr<int>(m_lifetime), step = std::move(step)] {
        if (!alive.expired())
            step();
    });
}

// ---- Configuration dictionaries ----------------------------------------------------------------------

void UserSettings::saveDisplayFaceColorConfigs()
{
    // The sampling check follows only a successful write; when encoding fails, nothing in the
    // defaults has changed.
    if (UserSettingsDetail::saveDictionary(
            m_faceColorConfigsByDisplayFaceId, m_defaults, Keys::displayFaceColorConfigsKey))
        refreshDesktopSamplingNeed();
}

void UserSettings::loadDisplayFaceColorConfigs()
{
    // Replaces the whole member without telling observers. Entries that do not decode are missing
    // from it, but saveDictionary() carries them over from the defaults at the next save.
    m_faceColorConfigsByDisplayFaceId
        = UserSettingsDetail::loadDictionary<FaceColorConfig>(m_defaults, Keys::displayFaceColorConfigsKey);
}

void UserSettings::saveFacePlacements()
{
    // Placements play no part in the sampling decision, so no check follows and the result of the
    // write is not used.
    UserSettingsDetail::saveDictionary(m_facePlacementsByDisplayFaceId, m_defaults, Keys::facePlacementsKey);
}

void UserSettings::loadFacePlacements()
{
    m_facePlacementsByDisplayFaceId
        = UserSettingsDetail::loadDictionary<FacePlacement>(m_defaults, Keys::facePlacementsKey);
}

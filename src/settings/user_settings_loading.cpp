// The second stage of creating the store: filling it from the defaults.
#include "settings/user_settings.h"

#include "kit/clock.h"
#include "kit/defaults.h"
#include "settings/clock_text.h"
#include "settings/color_functions.h"
#include "settings/dynamic_sky_color.h"
#include "settings/face_catalog.h"
#include "settings/location_source.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/multi_display_settings_envelope.h"
#include "settings/user_settings_p.h"
#include "settings/user_settings_stored_values.h"

#include <cmath>

using Keys = UserSettingsKeys;

namespace {

// The text stored under `key`; none when the key is absent or holds another kind of value.
std::optional<QString> storedString(const kit::Defaults &defaults, QLatin1StringView key)
{
    // The type is checked before any conversion because QVariant::toString() would turn a stored
    // number such as 5 into the text "5", which callers would then take for a real identifier or
    // mode.
    const QVariant value = defaults.object(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// The legacy per-screen face map (display number -> face identifier); empty unless every value is text.
QHash<QString, QString> legacyPerScreenFaces(const kit::Defaults &defaults)
{
    const std::optional<QVariantMap> map = defaults.dictionary(Keys::perScreenFaceIdsKey);
    if (!map)
        return {};
    QHash<QString, QString> faces;
    for (auto it = map->constBegin(); it != map->constEnd(); ++it) {
        // One value that is not text rejects the whole map, including the entries already
        // collected: { "1": "a", "2": 7 } gives an empty result, not a map holding only "1".
        if (it.value().typeId() != QMetaType::QString)
            return {};
        faces.insert(it.key(), it.value().toString());
    }
    return faces;
}

// A stored scale or offset that is not a finite number stops here.
double finiteOr(double value, double fallback, QLatin1StringView key)
{
    // This catches NaN and both infinities. The later test for a scale at or below zero would let
    // NaN through, since every ordered comparison with NaN is false.
    if (std::isfinite(value))
        return value;
    qCWarning(settingsLogger()) << "the value under" << QString(key) << "is not a finite number; using"
                                << fallback;
    return fallback;
}

} // namespace

// Everything is first read into locals, then put into the members, then written back where a
// stored value was missing or unusable. The display records are reconciled with the connected
// displays near the end, and the fallback colours come last because they are derived from the
// loaded preset and custom colours.
void UserSettings::load()
{
    // Stays true until the last line. setDisplaySettingsById() checks it, so that records changed
    // by the sync below do not count as an edit and do not release a kept document.
    m_isLoading = true;
    // Values of older versions move over once; the old keys stay.
    migrateLegacyKeys(m_defaults, userSettingsLegacyMigrationPairs());

    // The stored text is kept apart from the resolved face so that the write-back further down can
    // tell an unknown identifier from an absent key.
    const std::optional<QString> storedFace = storedString(m_defaults, Keys::selectedFaceKey);
    const bool faceResolves = storedFace && isKnownFaceId(*storedFace);
    const QString selectedFace = faceResolves ? *storedFace : FaceCatalog::defaultFaceId();

    const std::optional<BackgroundPreset> storedPreset
        = backgroundPresetFromStoredString(storedString(m_defaults, Keys::backgroundPresetKey));
    const std::optional<QColor> solid
        = colorFromStoredHex(storedString(m_defaults, Keys::customSolidColorKey));
    const std::optional<QColor> start
        = colorFromStoredHex(storedString(m_defaults, Keys::customGradientStartColorKey));
    const std::optional<QColor> end
        = colorFromStoredHex(storedString(m_defaults, Keys::customGradientEndColorKey));
    // The raw variant is kept because the converted angle no longer shows whether anything was
    // stored, which decides the write-back below.
    const QVariant storedAngle = m_defaults.object(Keys::customGradientAngleKey);
    const double angle = angleFromStoredValue(storedAngle);
    const std::optional<QString> assignedFace
        = loadAssignedScreenSaverFaceId(m_defaults, Keys::assignedScreenSaverFaceIdKey, m_screenSaverSuite);
    const QHash<QString, QString> legacyMap = legacyPerScreenFaces(m_defaults);
    // One snapshot of the displays serves both the loading of the records and the later sync, so
    // both work on the same list.
    const QList<DisplayDescriptor> displays = connectedDisplays();

    // Needs the resolved global face: a legacy per-screen face equal to it does not become a
    // setting of that display.
    const MultiDisplayLoadResult multiDisplay
        = loadMultiDisplaySettings(m_defaults, Keys::multiDisplaySettingsV2Key,
            Keys::multiDisplaySchemaVersionKey, Keys::multiDisplayMigrationNoticePendingKey,
            MultiDisplaySettingsEnvelope::currentVersion, displays, legacyMap, selectedFace);

    // An absent key, a value that is not text and a text that matches no enumerator all end in the
    // fallback, whose type also selects the enum to parse.
    const auto modeOr = [this](QLatin1StringView key, auto fallback) {
        const std::optional<QString> text = storedString(m_defaults, key);
        return text ? fromRawValue<decltype(fallback)>(*text).value_or(fallback) : fallback;
    };
    const TimeFormatPreference timeFormat = modeOr(Keys::timeFormatKey, TimeFormatPreference::system);
    const bool showsSeconds = m_defaults.optionalBool(Keys::showsSecondsKey).value_or(true);
    // Only the exact text "fahrenheit" selects that unit; an empty optional compares unequal, so a
    // missing key gives celsius. The speed unit works the same way with "mph".
    const TemperatureUnit temperatureUnit
        = storedString(m_defaults, Keys::temperatureUnitKey) == QStringLiteral("fahrenheit")
        ? TemperatureUnit::fahrenheit
        : TemperatureUnit::celsius;
    const SpeedUnit speedUnit = storedString(m_defaults, Keys::speedUnitKey) == QStringLiteral("mph")
        ? SpeedUnit::mph
        : SpeedUnit::kmh;
    const ClockLanguage clockLanguage = modeOr(Keys::clockLanguageKey, ClockLanguage::system);
    const QStringList favorites = m_defaults.stringArray(Keys::favoriteFaceIdsKey).value_or(QStringList());
    const bool energyOptimization
        = m_defaults.optionalBool(Keys::energyOptimizationEnabledKey).value_or(true);
    const bool burnInProtection = m_defaults.optionalBool(Keys::burnInProtectionEnabledKey).value_or(true);
    const bool showsDockIcon = m_defaults.optionalBool(Keys::showsDockIconKey).value_or(true);
    const ContentColorMode contentColorMode = modeOr(Keys::contentColorModeKey, ContentColorMode::automatic);
    const std::optional<QColor> customContentColor
        = colorFromStoredHex(storedString(m_defaults, Keys::customContentColorKey));
    // A scale must be above zero, so 0.0 or -2.0 becomes 1.0. The offsets below may be zero or
    // negative and are only checked for being finite.
    double clockScale = finiteOr(m_defaults.doubleValue(Keys::clockScaleKey), 1.0, Keys::clockScaleKey);
    if (clockScale <= 0.0)
        clockScale = 1.0;
    const double offsetX
        = finiteOr(m_defaults.doubleValue(Keys::clockOffsetXKey), 0.0, Keys::clockOffsetXKey);
    const double offsetY
        = finiteOr(m_defaults.doubleValue(Keys::clockOffsetYKey), 0.0, Keys::clockOffsetYKey);

    // Straight into the values: nobody observes a store that is being created, and nothing is written.
    m_selectedFaceId = selectedFace;
    m_backgroundPreset = storedPreset.value_or(BackgroundPreset::gradientSunset);
    m_customSolidColor = solid;
    m_customGradientStartColor = start;
    m_customGradientEndColor = end;
    m_customGradientAngle = angle;
    m_timeFormat = timeFormat;
    m_showsSeconds = showsSeconds;
    m_temperatureUnit = temperatureUnit;
    m_speedUnit = speedUnit;
    m_clockLanguage = clockLanguage;
    // These records go in as loaded; the sync below compares this member with the connected
    // displays.
    m_displaySettingsById = multiDisplay.records;
    // The set drops duplicates and the stored order: "a", "b", "a" becomes two favourites.
    m_favoriteFaceIds = QSet<QString>(favorites.cbegin(), favorites.cend());
    m_isEnergyOptimizationEnabled = energyOptimization;
    m_isBurnInProtectionEnabled = burnInProtection;
    m_showsDockIcon = showsDockIcon;
    m_assignedScreenSaverFaceId = assignedFace;
    m_contentColorMode = contentColorMode;

    // Through the setters: they write the normalised values back and queue the follow-ups that drop
    // every display record's own scale and offsets once the load has finished.
    setCustomContentColor(customContentColor);
    setClockScale(clockScale);
    setClockOffsetX(offsetX);
    setClockOffsetY(offsetY);

    m_complicationConfigsByFaceId = loadComplicationConfigs(m_defaults, Keys::complicationConfigsKey);
    m_complicationConfigsByDisplayFaceId
        = loadComplicationConfigs(m_defaults, Keys::displayFaceComplicationConfigsKey);
    m_faceColorConfigsByFaceId = loadFaceColorConfigs(m_defaults, Keys::faceColorConfigsKey);
    loadDisplayFaceColorConfigs();
    loadFacePlacements();

    // The loaded preference is handed over before the time formatters are rebuilt, and the locale
    // before the date formatters, so each rebuild runs with the new value in place.
    setActiveTimeFormatPreference(m_timeFormat);
    rebuildTimeFormatters();
    setClockLocale(locale(m_clockLanguage));
    rebuildDateFormatters();

    // Only an unknown stored identifier is overwritten. An absent key stays absent, whereas the
    // preset below is written both when it is missing and when it cannot be read.
    if (storedFace && !faceResolves)
        m_defaults.set(Keys::selectedFaceKey, m_selectedFaceId);
    if (!storedPreset)
        m_defaults.set(Keys::backgroundPresetKey, rawValue(m_backgroundPreset));
    // Written only when nothing was stored; a stored value that had to be adjusted stays as it is
    // in the defaults.
    if (!storedAngle.isValid())
        m_defaults.set(Keys::customGradientAngleKey, m_customGradientAngle);
    m_defaults.remove(Keys::legacyBackgroundImagePathKey);
    m_defaults.remove(Keys::backgroundImagePathKey);

    // Must be set before the records are set or persisted: persistMultiDisplaySettings() checks
    // it, and without it the document that does not decode would be overwritten at the end of this
    // load.
    m_keepsStoredDocument = multiDisplay.keptUnreadableDocument;
    // The loader has already given the connected displays their records, so the sync normally
    // returns none for them; its counts are filled in either case.
    const DisplaySync sync
        = syncConnectedDisplays(displays, m_displaySettingsById, kit::Clock::current().now());
    if (sync.records)
        setDisplaySettingsById(*sync.records);
    m_diagnostics.recordSync(sync.displayCount, sync.builtInCount, sync.externalCount,
        MultiDisplaySettingsEnvelope::currentVersion);
    // Runs even when the sync changed nothing, because the loader may have refreshed dates, added
    // records or built them from the legacy map without writing the document.
    persistMultiDisplaySettings();
    if (multiDisplay.migrated)
        m_diagnostics.recordMigration(displays.size(), MultiDisplaySettingsEnvelope::currentVersion);

    seedFallbackColorsFromLoadedValues();
    // From here on, a change to the display records counts as an edit and releases a kept
    // document.
    m_isLoading = false;
}

void UserSettings::seedFallbackColorsFromLoadedValues()
{
    // Unlike fallbackCustomColors(): a custom solid preset seeds nothing by itself, and the loaded
    // custom colours then win over the preset's.
    const QDateTime now = kit::Clock::current().now();
    switch (m_backgroundPreset) {
    case BackgroundPreset::dynamic: {
        // With a known coordinate the sky follows the sun's elevation at this moment; without one
        // it follows the time of day alone.
        const std::optional<GeoCoordinate> coordinate = LocationSource::current().lastCoordinate();
        const DynamicSkyColor::SkyColors sky = coordinate
            ? DynamicSkyColor::colorsForSunElevation(
                DynamicSkyColor::solarElevation(now, coordinate->latitude, coordinate->longitude).elevation)
            : DynamicSkyColor::colorsForClockTime(now);
        m_fallbackColorState.setLastGradientFallbackPair({ sky[0], sky[1] });
        // The solid fallback is the blend at 0.5 between the two colours of the pair.
        m_fallbackColorState.setLastSolidFallbackColor(interpolateColor(sky[0], sky[1], 0.5));
        break;
    }
    case BackgroundPreset::customGradient:
        m_fallbackColorState.recordGradientColors(m_customGradientStartColor, m_customGradientEndColor);
        break;
    case BackgroundPreset::customSolid:
        break;
    default:
        // No coordinate is passed, as the dynamic preset has its own case above. A preset without
        // a gradient uses its representative colour for the solid fallback and for both ends of
        // the pair.
        if (const std::optional<BackgroundGradientColors> pair
            = colors(m_backgroundPreset, now, std::nullopt)) {
            m_fallbackColorState.setLastGradientFallbackPair({ (*pair)[0], (*pair)[1] });
            m_fallbackColorState.setLastSolidFallbackColor(interpolateColor((*pair)[0], (*pair)[1], 0.5));
        } else {
            const QColor color = representativeColor(m_backgroundPreset, now, std::nullopt);
            m_fallbackColorState.setLastSolidFallbackColor(color);
            m_fallbackColorState.setLastGradientFallbackPair({ color, color });
        }
        break;
    }
    // Has to follow the switch, so that the loaded custom colours are recorded over what the
    // preset has just set.
    m_fallbackColorState.recordSolidColor(m_customSolidColor);
    m_fallbackColorState.recordGradientColors(m_customGradientStartColor, m_customGradientEndColor);
}

/*
 * Gathers the store's main keys into one list, so that code can walk them without naming each.
 */
#include "settings/user_settings_keys.h"

const QList<QLatin1StringView> &UserSettingsKeys::keyFields()
{
    // Filled by hand: a key field added to the header is missing here until it is listed too. The
    // clock scale, clock offset and background image keys are not included, so a caller that needs
    // them must name them itself.
    static const QList<QLatin1StringView> keys {
        selectedFaceKey,
        backgroundPresetKey,
        customSolidColorKey,
        customGradientStartColorKey,
        customGradientEndColorKey,
        customGradientAngleKey,
        timeFormatKey,
        showsSecondsKey,
        temperatureUnitKey,
        speedUnitKey,
        clockLanguageKey,
        perScreenFaceIdsKey,
        multiDisplaySchemaVersionKey,
        multiDisplaySettingsV2Key,
        multiDisplayMigrationNoticePendingKey,
        favoriteFaceIdsKey,
        contentColorModeKey,
        customContentColorKey,
        energyOptimizationEnabledKey,
        burnInProtectionEnabledKey,
        showsDockIconKey,
        assignedScreenSaverFaceIdKey,
        complicationConfigsKey,
        displayFaceComplicationConfigsKey,
        faceColorConfigsKey,
        facePlacementsKey,
        displayFaceColorConfigsKey,
    };
    return keys;
}

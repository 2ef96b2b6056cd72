#pragma once

#include <QLatin1StringView>
#include <QList>

// Every user-defaults key the settings store owns. The store keeps all of them in its own defaults
// domain; the stored form of each is noted beside it. Colours are stored as "#RRGGBB" texts (hexString).
struct UserSettingsKeys
{
    // The store's key fields, in their declared order.
    static constexpr QLatin1StringView selectedFaceKey { "tovira_selected_face" }; // string
    static constexpr QLatin1StringView backgroundPresetKey { "tovira_background_preset" }; // raw value
    static constexpr QLatin1StringView customSolidColorKey { "tovira_custom_solid_color" }; // colour
    static constexpr QLatin1StringView customGradientStartColorKey { "tovira_custom_gradient_start_color" };
    static constexpr QLatin1StringView customGradientEndColorKey { "tovira_custom_gradient_end_color" };
    static constexpr QLatin1StringView customGradientAngleKey { "tovira_custom_gradient_angle" }; // double
    static constexpr QLatin1StringView timeFormatKey { "tovira_time_format" }; // raw value
    static constexpr QLatin1StringView showsSecondsKey { "tovira_shows_seconds" }; // bool
    static constexpr QLatin1StringView temperatureUnitKey { "tovira_temperature_unit" }; // raw value
    static constexpr QLatin1StringView speedUnitKey { "tovira_speed_unit" }; // raw value
    static constexpr QLatin1StringView clockLanguageKey { "tovira_clock_language" }; // raw value
    // Legacy: display number -> face identifier; read once for the migration, never written.
    static constexpr QLatin1StringView perScreenFaceIdsKey { "tovira_per_screen_face_ids" };
    static constexpr QLatin1StringView multiDisplaySchemaVersionKey { "tovira_multidisplay_schema_version" };
    static constexpr QLatin1StringView multiDisplaySettingsV2Key {
        "tovira_multidisplay_settings_v2"
    }; // JSON
    static constexpr QLatin1StringView multiDisplayMigrationNoticePendingKey {
        "tovira_multidisplay_migration_notice_pending"
    }; // bool
    static constexpr QLatin1StringView favoriteFaceIdsKey { "tovira_favorite_face_ids" }; // string array
    static constexpr QLatin1StringView contentColorModeKey { "tovira_content_color_mode" }; // raw value
    static constexpr QLatin1StringView customContentColorKey { "tovira_custom_content_color" }; // colour
    static constexpr QLatin1StringView energyOptimizationEnabledKey { "tovira_energy_optimization_enabled" };
    static constexpr QLatin1StringView burnInProtectionEnabledKey { "tovira_burn_in_protection_enabled" };
    static constexpr QLatin1StringView showsDockIconKey { "tovira_shows_dock_icon" }; // bool
    static constexpr QLatin1StringView assignedScreenSaverFaceIdKey { "tovira_assigned_screensaver_face_id" };
    static constexpr QLatin1StringView complicationConfigsKey { "tovira_complication_configs" }; // JSON
    static constexpr QLatin1StringView displayFaceComplicationConfigsKey {
        "tovira_display_face_complication_configs"
    }; // JSON
    static constexpr QLatin1StringView faceColorConfigsKey { "tovira_face_color_configs" }; // JSON
    static constexpr QLatin1StringView facePlacementsKey { "tovira_face_placements" }; // JSON
    static constexpr QLatin1StringView displayFaceColorConfigsKey { "tovira_display_face_color_configs" };

    // Three more keys the store writes as plain literals (doubles).
    static constexpr QLatin1StringView clockScaleKey { "tovira_clock_scale" };
    static constexpr QLatin1StringView clockOffsetXKey { "tovira_clock_offset_x" };
    static constexpr QLatin1StringView clockOffsetYKey { "tovira_clock_offset_y" };

    // Keys of a background image that no version reads any more; removed at every start.
    static constexpr QLatin1StringView backgroundImagePathKey { "tovira_background_image_path" };
    static constexpr QLatin1StringView legacyBackgroundImagePathKey { "brivel_background_image_path" };

    // The 27 key fields above, in declared order.
    static const QList<QLatin1StringView> &keyFields();
};

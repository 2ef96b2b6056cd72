#pragma once

#include "settings/background_preset.h"
#include "settings/settings_value_types.h"

#include <QColor>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>

#include <optional>

namespace kit {
class Defaults;
}

// What the settings store uses to read its persisted values: the legacy-key copy, its log, the clock
// language writer, and the parsers of stored texts and numbers.

// A settings key and the key an older version of the application stored it under.
struct UserSettingsLegacyMigrationPair
{
    QString legacyKey;
    QString key;

    friend bool operator==(const UserSettingsLegacyMigrationPair &, const UserSettingsLegacyMigrationPair &)
        = default;
};

// The eight pairs the store copies at start, "brivel_selected_face" -> "tovira_selected_face" first.
const QList<UserSettingsLegacyMigrationPair> &userSettingsLegacyMigrationPairs();

// For each pair in order: when `defaults` hold nothing under `key` and something under `legacyKey`, that
// value is written unchanged under `key`. Legacy values stay where they are. Main thread.
void migrateLegacyKeys(kit::Defaults &defaults, const QList<UserSettingsLegacyMigrationPair> &pairs);

// The store's log: "tovira.SettingsPersistence".
const QLoggingCategory &settingsLogger();

// Writes the language's raw value ("system", "en", …, "pt_BR") under `key`, sets the clock locale to
// the language's locale (none for `system`) and rebuilds the shared date formatters. Main thread.
void writeClockLanguage(ClockLanguage language, kit::Defaults &defaults, const QString &key);

// The preset of a stored raw value, also of the older names "gradient" (gradientNight), "gradientSky"
// (gradientBlue) and "gradientCitrus" (gradientSunrise); none for no text or any other text. Pure.
std::optional<BackgroundPreset> backgroundPresetFromStoredString(const std::optional<QString> &text);

// The colour of a stored colour text: characters that are not letters or digits are trimmed from both
// ends ("#", blanks); the rest must be six characters that start with a hexadecimal number. None
// otherwise. Pure.
std::optional<QColor> colorFromStoredHex(const std::optional<QString> &text);

// The stored custom gradient angle in degrees, clamped to 0…360: a number (a bool counts as 0 or 1), or
// a text that is wholly a C-locale number without surrounding blanks. 315 for no value (an invalid
// QVariant), an unreadable text, a NaN or any other kind of value. Pure.
double angleFromStoredValue(const QVariant &object);

// The preset the screen saver's palette uses: customSolid and customGradient become dynamic (the
// screen saver does not carry the user's custom colours); every other preset stays. Pure.
BackgroundPreset screenSaverPalettePreset(BackgroundPreset preset);

#pragma once

#include "settings/raw_value_enum.h"

#include <QLocale>
#include <QString>

#include <optional>

// The user's choices of time format, clock language and units. Each is stored by its raw text; a text
// that is no raw value parses to none and the caller keeps its default. Stateless; any thread.

// How the clock shows hours.
enum class TimeFormatPreference {
    system, // "system": follow the clock locale
    twelveHour, // "twelveHour"
    twentyFourHour, // "twentyFourHour"
};

// The language of clock texts, chosen independently of the system language.
enum class ClockLanguage {
    system, // "system": the system's current locale applies
    en, // "en"
    fr, // "fr"
    de, // "de"
    es, // "es"
    pt, // "pt"
    ptBR, // "pt_BR", with an underscore
    ja, // "ja"
    ko, // "ko"
};

enum class TemperatureUnit {
    celsius, // "celsius"
    fahrenheit, // "fahrenheit"
};

enum class SpeedUnit {
    kmh, // "kmh"
    mph, // "mph"
};

QString rawValue(TimeFormatPreference preference);
QString rawValue(ClockLanguage language);
QString rawValue(TemperatureUnit unit);
QString rawValue(SpeedUnit unit);

template <> std::optional<TimeFormatPreference> fromRawValue<TimeFormatPreference>(const QString &rawValue);
template <> std::optional<ClockLanguage> fromRawValue<ClockLanguage>(const QString &rawValue);
template <> std::optional<TemperatureUnit> fromRawValue<TemperatureUnit>(const QString &rawValue);
template <> std::optional<SpeedUnit> fromRawValue<SpeedUnit>(const QString &rawValue);

template <> const QList<TimeFormatPreference> &allCases<TimeFormatPreference>();
template <> const QList<ClockLanguage> &allCases<ClockLanguage>();
template <> const QList<TemperatureUnit> &allCases<TemperatureUnit>();
template <> const QList<SpeedUnit> &allCases<SpeedUnit>();

// The language's own name in its own language, never translated ("Français", "日本語"); `system` gives
// "Auto" localized in the system language.
QString displayName(ClockLanguage language);

// The fixed locale of the language ("fr_FR", "pt_PT", "pt_BR", …); none for `system`.
std::optional<QLocale> locale(ClockLanguage language);

// A whole number of degrees Celsius as text in the unit: "21°C", or the Fahrenheit value rounded half
// away from zero, "70°F".
QString format(TemperatureUnit unit, int celsius);

// A whole number of kilometres per hour as text in the unit: "12 km/h", or the miles per hour rounded
// half away from zero, "7 mph".
QString format(SpeedUnit unit, int kilometresPerHour);

#pragma once

#include "settings/raw_value_enum.h"

#include <QList>
#include <QString>

#include <cstddef>

// The closed catalogue of complication kinds: the data a face can show in one of its slots. Stored by
// case name (the raw value equals the case name, case-sensitive): that is what a complication
// configuration holds and what the kind's identity is. Pure data; any thread.
enum class ComplicationType {
    weatherTemperature,
    weatherWind,
    weatherConditionText,
    weatherConditionIcon,
    weatherSummary,
    weatherFull,
    weatherTemperatureCondition,
    dateShort,
    dateFull,
    weekday,
    dateCompact,
    weekNumber,
    dateWeekdayDay,
    dateDayNumber,
    dateNumericShort,
    dateNumericFull,
    batteryLevel,
    batteryStatus,
    playingNow,
    moonPhase,
    sunriseSunset,
    sunrise,
    sunset,
    none, // the slot shows nothing; storable, never offered as a choice
};

// The size classes a kind fits and a slot accepts. Raw value = case name.
enum class ComplicationFamily {
    smallText,
    mediumText,
    largeText,
    iconWithText,
};

// The picker's sections, in their order. Raw value = case name; never stored.
enum class ComplicationCategory {
    weather,
    dateCalendar,
    system,
    media,
    astronomy,
};

QString rawValue(ComplicationType type);
QString rawValue(ComplicationFamily family);
QString rawValue(ComplicationCategory category);
// The kind's identity: its case name.
QString id(ComplicationType type);

template <> std::optional<ComplicationType> fromRawValue<ComplicationType>(const QString &rawValue);
template <> std::optional<ComplicationFamily> fromRawValue<ComplicationFamily>(const QString &rawValue);
template <> std::optional<ComplicationCategory> fromRawValue<ComplicationCategory>(const QString &rawValue);
template <> const QList<ComplicationType> &allCases<ComplicationType>();
template <> const QList<ComplicationFamily> &allCases<ComplicationFamily>();
template <> const QList<ComplicationCategory> &allCases<ComplicationCategory>();

ComplicationCategory category(ComplicationType type);
// The families the kind fits, in the kind's own order; empty for `none`, which is never offered.
QList<ComplicationFamily> families(ComplicationType type);
// The picker card's title ("Temp + Cond.", or the fixed samples "Fri 26", "xx-xx"), localized in the
// system language at every call (not in the clock language).
QString shortDisplayName(ComplicationType type);
// The label of a slot showing the kind ("Temp + Conditions"), localized like shortDisplayName().
QString displayName(ComplicationType type);
// The static symbol name ("thermometer.medium"); the symbol drawn beside a live value may differ.
QString symbolName(ComplicationType type);
// The section title ("Date & Calendar"), localized in the system language at every call.
QString displayName(ComplicationCategory category);

inline size_t qHash(ComplicationType type, size_t seed = 0) noexcept
{
    return size_t(type) ^ seed;
}

inline size_t qHash(ComplicationFamily family, size_t seed = 0) noexcept
{
    return size_t(family) ^ seed;
}

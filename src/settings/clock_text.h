#pragma once

#include "settings/settings_value_types.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// Times and dates in the language chosen for clock texts and in the chosen hour format.
//
// Two process-wide values govern them: the clock locale (set from the clock language; none means the
// process's default locale, which is the system locale) and the active time-format preference. The
// settings store writes both at load and on every change, then rebuilds the shared formatters. Every
// formatter is built from one fixed template or pattern that the effective clock locale localizes.
//
// Main thread only: the values and formatters are plain globals, read while drawing.

// A date formatter bound to one ICU date pattern and one locale, showing dates in the system time zone
// at the moment of formatting. A value type.
struct ClockDateFormatter
{
    QString pattern; // ICU date field symbols: "EEE", "MMM d", "HH:mm", …
    QLocale locale;

    // `date` in the pattern and locale; empty for an invalid date.
    QString string(const QDateTime &date) const;

    friend bool operator==(const ClockDateFormatter &, const ClockDateFormatter &) = default;
};

// The clock locale: ClockLanguage's fixed locale, or none for the `system` language.
std::optional<QLocale> clockLocale();
// Sets the clock locale. The formatters keep their locale until rebuildDateFormatters().
void setClockLocale(const std::optional<QLocale> &locale);
// The clock locale when set, else the process's default locale, read afresh at every call.
QLocale effectiveClockLocale();

// The hour format in force; `system` at start.
TimeFormatPreference activeTimeFormatPreference();
// Sets the hour format. The writer then calls rebuildTimeFormatters().
void setActiveTimeFormatPreference(TimeFormatPreference preference);

// Whether hours are shown 0-23: fixed by a twelveHour or twentyFourHour preference; under `system`,
// true when the effective clock locale's pattern for the template "j" has no day period ("a"), false
// when the locale gives no pattern.
bool uses24HourClock();

// The hour-and-minute text of a face and, in 12-hour mode, its day period.
struct ClockTimeText
{
    QString time; // "09:05" (24-hour) or "9:05" (12-hour)
    std::optional<QString> period; // "AM" or "PM", never localized; none in 24-hour mode

    friend bool operator==(const ClockTimeText &, const ClockTimeText &) = default;
};

// Hour and minute of `date` in the local time zone: "%02d:%02d" in 24-hour mode; else the hour modulo
// 12 (0 shown as 12) as "%d:%02d" with the period "AM" before noon and "PM" from noon.
ClockTimeText formatClockTime(const QDateTime &date);
// formatClockTime() as one text: "09:05", or "9:05 AM" with one blank before the period.
QString formatClockTimeWithPeriod(const QDateTime &date);

// `key` (an English source text) in the clock language: without a clock locale, in the system language;
// with one, in the first of its languages that has a translation ("pt_BR", then "pt"); the key itself
// when none has one.
QString localizedClockString(const char *key);
// localizedClockString() of a key held as a QString (an English text made elsewhere, such as a condition).
QString localizedClockString(const QString &key);

// A number that changes whenever the clock locale, the time format or the shared formatters change: texts
// made from them may be kept while it stays the same.
quint64 clockTextGeneration();

// Replaces clockTimeFormatter() after a change of the time format.
void rebuildTimeFormatters();
// Replaces every shared formatter after a change of the clock locale (calls rebuildTimeFormatters()).
void rebuildDateFormatters();

// The shared formatters. Each is made on first use with the effective clock locale of that moment and
// replaced by the next rebuild; a copy taken before a rebuild keeps the old locale.
// The abbreviated weekday, from the template "EEE".
ClockDateFormatter weekdayAbbreviationFormatter();
// The abbreviated month and day, from the template "MMMd" ("Mar 7"; "7 mars" in French).
ClockDateFormatter monthDayFormatter();
// The year with the abbreviated month and day, from the template "yMMMd" ("Mar 7, 2025"; "7 mars 2025").
ClockDateFormatter fullDateFormatter();
// Numeric month and day with the abbreviated weekday, from the template "MdEEE".
ClockDateFormatter monthDayWeekdayFormatter();
// Hour and minute without a day period: the fixed pattern "HH:mm" when uses24HourClock(), else "h:mm".
ClockDateFormatter clockTimeFormatter();

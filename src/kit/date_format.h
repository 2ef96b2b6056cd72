#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace kit {

// Locale-aware date patterns and formatting over ICU, standing in for the platform's DateFormatter
// templates (setLocalizedDateFormatFromTemplate, dateFormat(fromTemplate:options:locale:)), which Qt 6.4
// lacks. Patterns use the Unicode (ICU/CLDR) date field symbols ("EEE", "d MMM", "h:mm a", "HH:mm"),
// not QDateTime's format syntax.
//
// Thread-safe; ICU objects are created once per locale (and per pattern, locale and zone) and cached.
// ICU failures give an empty result and are logged in "tovira.DateFormat".
class DateFormat
{
public:
    // The locale's best pattern for a template (a skeleton: "EEE", "MMMd", "MdEEE", "yMd", "j", "jm"):
    // "MMMd" gives "MMM d" in en_US and "d. MMM" in de_DE; "j" gives "h a" in en_US and "HH 'Uhr'" in
    // de_DE. An empty template gives an empty pattern.
    static QString pattern(const QString &skeleton, const QLocale &locale);

    // `dateTime` formatted with the ICU pattern `pattern` in `locale`, shown in `timeZone`. Empty for an
    // invalid date or zone, or when ICU fails. A zone ICU does not know is shown at its UTC offset at
    // `dateTime`.
    static QString format(const QString &pattern, const QDateTime &dateTime, const QLocale &locale,
        const QTimeZone &timeZone = QTimeZone::systemTimeZone());

    // format() with the locale's best pattern for `skeleton`.
    static QString formatFromTemplate(const QString &skeleton, const QDateTime &dateTime,
        const QLocale &locale, const QTimeZone &timeZone = QTimeZone::systemTimeZone());

    // The week of the year of `date` in the Gregorian calendar as `locale` counts weeks (its first weekday
    // and the days a first week needs): 1 January 2027, a Friday, is week 1 in en_US and week 53 in de_DE.
    // 0 for an invalid date or when ICU fails.
    static int weekOfYear(const QDate &date, const QLocale &locale);
};

} // namespace kit

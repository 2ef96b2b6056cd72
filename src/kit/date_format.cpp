/*
 * Turns locale-neutral skeletons into localized patterns, patterns and dates into text, and dates
 * into week numbers, all through ICU. Pattern generators, patterns, formatters and zones are kept
 * in process-wide maps behind one mutex, while week numbers use a fresh calendar for each call.
 * Failures come back as an empty string or as week 0.
 */
#include "kit/date_format.h"

#include "kit/log.h"

#include <QMutex>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

namespace kit {

namespace {

const QLoggingCategory &dateFormatLog()
{
    return Log::category("DateFormat");
}

// Past this many cached formatters the cache starts over; faces use a handful.
constexpr size_t kMaxCachedFormats = 128;

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // ICU's buffer need not end in a null character, so the length is passed along.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

QString localeTag(const QLocale &locale)
{
    // The C locale has no CLDR data of its own; ICU's POSIX English is its nearest.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en-US-u-va-posix");
    return locale.bcp47Name();
}

// A tag that ICU cannot parse falls back to the root locale, so callers always get a usable one.
icu::Locale toIcuLocale(const QString &tag)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale::getRoot();
    return locale;
}

struct Caches
{
    // Guards the maps and also the ICU objects in them, which are used while it is held.
    QMutex mutex;
    std::map<QString, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    std::map<QString, QString> patterns;
    std::map<QString, std::unique_ptr<icu::SimpleDateFormat>> formats;
    // Zone id -> ICU zone; nullptr for an id ICU does not know.
    std::map<QByteArray, std::unique_ptr<icu::TimeZone>> zones;
};

Caches &caches()
{
    static auto *instance = new Caches; // never destroyed: formatting may run during exit
    return *instance;
}

// What identifies the ICU zone for `timeZone` at `dateTime`: its id when ICU knows it, else the id
// with the UTC offset at `dateTime`. Caller holds the lock.
QString zoneKey(Caches &state, const QTimeZone &timeZone, const QDateTime &dateTime)
{
    const QByteArray id = timeZone.id();
    auto known = state.zones.find(id);
    if (known == state.zones.end()) {
        std::unique_ptr<icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
        // ICU answers an unrecognised id with its unknown zone rather than null. It is stored as
        // null, so the id is looked up only once.
        if (zone && *zone == icu::TimeZone::getUnknown())
            zone.reset();
        known = state.zones.emplace(id, std::move(zone)).first;
    }
    if (known->second)
        return QString::fromLatin1(id);
    // The offset becomes part of the key because the substitute zone is fixed: an unknown id
    // "Custom" at one hour east gives "Custom@3600", and another offset gets its own formatter.
    return QStringLiteral("%1@%2").arg(QString::fromLatin1(id)).arg(timeZone.offsetFromUtc(dateTime));
}

// The ICU zone for `timeZone` at `dateTime` (see zoneKey). Caller holds the lock.
icu::TimeZone *makeIcuZone(Caches &state, const QTimeZone &timeZone, const QDateTime &dateTime)
{
    const QByteArray id = timeZone.id();
    // Relies on zoneKey having filled the entry first; otherwise the lookup would insert null and
    // mark a known id as unknown. The clone lets the caller own its zone while the cache keeps the
    // original.
    if (const auto &known = state.zones[id])
        return known->clone();
    // Qt gives the offset in seconds and ICU takes milliseconds, so 3600 becomes 3600000.
    return new icu::SimpleTimeZone(
        timeZone.offsetFromUtc(dateTime) * 1000, icu::UnicodeString::fromUTF8(id.toStdString()));
}

} // namespace

QString DateFormat::pattern(const QString &skeleton, const QLocale &locale)
{
    if (skeleton.isEmpty())
        return {};
    const QString tag = localeTag(locale);
    const QString patternKey = tag + u'|' + skeleton;
    Caches &state = caches();
    QMutexLocker lock(&state.mutex);
    if (auto it = state.patterns.find(patternKey); it != state.patterns.end())
        return it->second;

    // The lookup inserts an empty slot for a new tag, and `generator` refers to that slot.
    auto &generator = state.generators[tag];
    if (!generator) {
        UErrorCode status = U_ZERO_ERROR;
        generator.reset(icu::DateTimePatternGenerator::createInstance(toIcuLocale(tag), status));
        if (U_FAILURE(status) || !generator) {
            qCWarning(dateFormatLog()) << "no ICU pattern generator for" << tag << u_errorName(status);
            generator.reset();
            // Removes the empty slot so that a later call tries again. The reference dies with it,
            // hence the immediate return.
            state.generators.erase(tag);
            return {};
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status)) {
        qCWarning(dateFormatLog()) << "ICU found no pattern for" << skeleton << "in" << tag
                                   << u_errorName(status);
        return {};
    }
    const QString result = fromIcu(best);
    // Only successes are kept; a failed skeleton is tried and logged again on the next call.
    state.patterns.emplace(patternKey, result);
    return result;
}

QString DateFormat::format(
    const QString &pattern, const QDateTime &dateTime, const QLocale &locale, const QTimeZone &timeZone)
{
    if (pattern.isEmpty())
        return {};
    if (!dateTime.isValid() || !timeZone.isValid()) {
        qCWarning(dateFormatLog()) << "cannot format" << dateTime << "in zone" << timeZone.id();
        return {};
    }
    const QString tag = localeTag(locale);
    Caches &state = caches();
    QMutexLocker lock(&state.mutex);
    // For example "de|Europe/Berlin|HH:mm". A formatter is reused only when locale, zone and
    // pattern all match.
    const QString formatKey = tag + u'|' + zoneKey(state, timeZone, dateTime) + u'|' + pattern;
    auto it = state.formats.find(formatKey);
    if (it == state.formats.end()) {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), toIcuLocale(tag), status);
        if (U_FAILURE(status)) {
            qCWarning(dateFormatLog())
                << "ICU rejected the pattern" << pattern << "for" << tag << u_errorName(status);
            return {};
        }
        // The formatter takes ownership of the zone.
        formatter->adoptTimeZone(makeIcuZone(state, timeZone, dateTime));
        // Clearing comes before the insertion, so the new formatter survives and the map never
        // exceeds the limit.
        if (state.formats.size() >= kMaxCachedFormats)
            state.formats.clear();
        it = state.formats.emplace(formatKey, std::move(formatter)).first;
    }
    // The instant is passed as milliseconds since the epoch, so the zone carried by `dateTime`
    // does not affect the text; the formatter's zone decides the hour shown.
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    // SimpleDateFormat::format moves its calendar: it runs under the cache lock.
    it->second->format(UDate(dateTime.toMSecsSinceEpoch()), text, nullptr, status);
    if (U_FAILURE(status)) {
        // ICU finds letters that are no pattern field only now.
        qCWarning(dateFormatLog()) << "ICU could not format with the pattern" << pattern
                                   << u_errorName(status);
        return {};
    }
    return fromIcu(text);
}

QString DateFormat::formatFromTemplate(
    const QString &skeleton, const QDateTime &dateTime, const QLocale &locale, const QTimeZone &timeZone)
{
    // The pattern is complete, and its lock released, before format() takes the same non-recursive
    // mutex. If no pattern was found, the empty string passes through and gives empty text.
    return format(pattern(skeleton, locale), dateTime, locale, timeZone);
}

// The locale decides which day starts the week and how many days the first week needs. Sunday 1
// January 2023 is in week 1 for US English, but in week 52 for German, where weeks start on Monday
// and the first needs four days.
int DateFormat::weekOfYear(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(toIcuLocale(localeTag(locale)), status);
    if (U_FAILURE(status)) {
        qCWarning(dateFormatLog()) << "no ICU calendar for" << locale.bcp47Name() << u_errorName(status);
        return 0;
    }
    // A new calendar holds the current time; clearing it leaves only the date set next.
    calendar.clear();
    // ICU counts months from 0, so March is passed as 2.
    calendar.set(date.year(), date.month() - 1, date.day());
    const int32_t week = calendar.get(UCAL_WEEK_OF_YEAR, status);
    return U_SUCCESS(status) ? int(week) : 0;
}

} // namespace kit

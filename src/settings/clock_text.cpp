/*
 * Formats clock and date texts from one process-wide state that holds the locale, the hour
 * preference and a set of formatters. Formatters are built on first request and then reused. The
 * setters only store the new value and raise the generation counter, so a formatter already built
 * keeps its old pattern and locale until a rebuild function is called after them. The hour and
 * minute text of formatClockTime reads the preference directly and needs no rebuild. The state has
 * no lock, so concurrent use needs outside synchronization.
 */
#include "settings/clock_text.h"

#include "kit/date_format.h"
#include "kit/localization.h"

#include <QTimeZone>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct ClockTextState
{
    std::optional<QLocale> clockLocale;
    TimeFormatPreference timeFormat = TimeFormatPreference::system;
    std::optional<ClockDateFormatter> weekdayAbbreviation;
    std::optional<ClockDateFormatter> monthDay;
    std::optional<ClockDateFormatter> fullDate;
    std::optional<ClockDateFormatter> monthDayWeekday;
    std::optional<ClockDateFormatter> clockTime;
    // Raised by each setter and rebuild, even when the value set is the same. It starts at 1, so a
    // holder that remembers 0 sees a difference on its first comparison.
    quint64 generation = 1;
};

ClockTextState &state()
{
    static ClockTextState instance;
    return instance;
}

// The skeleton names the wanted fields and the locale decides their order and punctuation. The
// locale is stored with the pattern so that both stay from the same moment.
ClockDateFormatter fromTemplate(const QString &skeleton)
{
    const QLocale locale = effectiveClockLocale();
    return ClockDateFormatter { kit::DateFormat::pattern(skeleton, locale), locale };
}

ClockDateFormatter makeClockTimeFormatter()
{
    return ClockDateFormatter { uses24HourClock() ? u"HH:mm"_s : u"h:mm"_s, effectiveClockLocale() };
}

// Fills an empty slot and returns a copy. A caller that keeps its copy does not see later rebuilds
// and must ask again.
ClockDateFormatter shared(
    std::optional<ClockDateFormatter> &slot, const std::function<ClockDateFormatter()> &make)
{
    if (!slot)
        slot = make();
    return *slot;
}

} // namespace

QString ClockDateFormatter::string(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    // The time zone is read on each call and is not part of the stored formatter, so it needs no
    // rebuild when it changes.
    return kit::DateFormat::format(pattern, date, locale, QTimeZone::systemTimeZone());
}

std::optional<QLocale> clockLocale()
{
    return state().clockLocale;
}

void setClockLocale(const std::optional<QLocale> &locale)
{
    state().clockLocale = locale;
    ++state().generation;
}

QLocale effectiveClockLocale()
{
    return state().clockLocale.value_or(QLocale());
}

TimeFormatPreference activeTimeFormatPreference()
{
    return state().timeFormat;
}

void setActiveTimeFormatPreference(TimeFormatPreference preference)
{
    state().timeFormat = preference;
    ++state().generation;
}

bool uses24HourClock()
{
    switch (state().timeFormat) {
    case TimeFormatPreference::twelveHour:
        return false;
    case TimeFormatPreference::twentyFourHour:
        return true;
    case TimeFormatPreference::system:
        break;
    }
    // "j" is the skeleton letter for the locale's preferred hour cycle. A pattern with the
    // day-period letter "a", such as "h a", means 12 hours, and one like "HH" means 24. An empty
    // pattern counts as 12 hours.
    const QString pattern = kit::DateFormat::pattern(u"j"_s, effectiveClockLocale());
    if (pattern.isEmpty())
        return false;
    return !pattern.contains(u'a');
}

ClockTimeText formatClockTime(const QDateTime &date)
{
    // Hour and minute come from the local calendar and zone, not from the clock locale.
    const QTime time = date.toLocalTime().time();
    const int hour = time.hour();
    const int minute = time.minute();
    if (uses24HourClock())
        return { QString::asprintf("%02d:%02d", hour, minute), std::nullopt };
    // Maps 0 to 12, 12 to 12 and 13 to 1, so 00:05 reads 12:05 with AM and 13:05 reads 1:05 with
    // PM.
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    return { QString::asprintf("%d:%02d", shownHour, minute), hour < 12 ? u"AM"_s : u"PM"_s };
}

QString formatClockTimeWithPeriod(const QDateTime &date)
{
    const ClockTimeText text = formatClockTime(date);
    if (!text.period)
        return text.time;
    return text.time + u' ' + *text.period;
}

QString localizedClockString(const char *key)
{
    const std::optional<QLocale> locale = state().clockLocale;
    if (!locale)
        return kit::tr(key);
    // kit::tr tries the locale's own name ("pt_BR", also read as "pt-BR") and then its language ("pt").
    return kit::tr(key, locale->name());
}

QString localizedClockString(const QString &key)
{
    // The temporary byte array lives until the end of this full expression, so the pointer stays
    // valid throughout the call.
    return localizedClockString(key.toUtf8().constData());
}

quint64 clockTextGeneration()
{
    return state().generation;
}

void rebuildTimeFormatters()
{
    state().clockTime = makeClockTimeFormatter();
    ++state().generation;
}

// The generation rises once, inside rebuildTimeFormatters(). The skeletons below repeat those of
// the lazy getters and must change together with them, or a rebuild would switch the format.
void rebuildDateFormatters()
{
    rebuildTimeFormatters();
    ClockTextState &current = state();
    current.weekdayAbbreviation = fromTemplate(u"EEE"_s);
    current.monthDay = fromTemplate(u"MMMd"_s);
    current.fullDate = fromTemplate(u"yMMMd"_s);
    current.monthDayWeekday = fromTemplate(u"MdEEE"_s);
}

ClockDateFormatter weekdayAbbreviationFormatter()
{
    return shared(state().weekdayAbbreviation, [] { return fromTemplate(u"EEE"_s); });
}

ClockDateFormatter monthDayFormatter()
{
    return shared(state().monthDay, [] { return fromTemplate(u"MMMd"_s); });
}

ClockDateFormatter fullDateFormatter()
{
    return shared(state().fullDate, [] { return fromTemplate(u"yMMMd"_s); });
}

ClockDateFormatter monthDayWeekdayFormatter()
{
    return shared(state().monthDayWeekday, [] { return fromTemplate(u"MdEEE"_s); });
}

ClockDateFormatter clockTimeFormatter()
{
    return shared(state().clockTime, makeClockTimeFormatter);
}

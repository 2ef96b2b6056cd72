/*
 * Turns a complication type and a date into what a slot can show: value text, its upper-cased
 * form, the text of a picker card, a symbol name, and a row of symbols and texts. Date kinds are
 * computed from the date passed in, and their texts are kept per thread until the day, locale or
 * formatter generation changes. Weather, battery and playback kinds ignore that date and read
 * ComplicationLiveData::current() at each call. valueText() is the base: the picker text falls
 * back on it for kinds without a layout of their own, while the segment row falls back on texts
 * its caller passes in.
 */
#include "complications/complication_values.h"

#include "complications/complication_live_data.h"
#include "complications/moon_phase.h"
#include "kit/clock.h"
#include "kit/date_format.h"
#include "kit/localization.h"
#include "settings/clock_text.h"

#include <QLocale>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using T = ComplicationType;

// Shared by liveSymbolName() and inlineSegments(), so a kind's single symbol and its segment row
// stay the same picture.
const QString kThermometer = u"thermometer.medium"_s;
const QString kWind = u"wind"_s;
const QString kSunrise = u"sunrise.fill"_s;
const QString kSunset = u"sunset.fill"_s;

// Goes by category, while dateValueText() lists its kinds one by one: a type added to the
// dateCalendar category yields empty texts until it gets a case there.
bool isDateKind(ComplicationType type)
{
    return category(type) == ComplicationCategory::dateCalendar;
}

// The date as the current calendar sees it: the local day.
QDate localDate(const QDateTime &date)
{
    return date.toLocalTime().date();
}

QString weekdayText(const QDateTime &date)
{
    return weekdayAbbreviationFormatter().string(date);
}

QString dayOfMonthText(const QDateTime &date)
{
    return QString::number(localDate(date).day());
}

QString conditionText(const ComplicationLiveData::WeatherReading &weather)
{
    return localizedClockString(weather.conditionText);
}

QString percentText(int percentage)
{
    return QString::number(percentage) + u'%';
}

QString batteryStatusWord(const ComplicationLiveData::PowerReading &power)
{
    return localizedClockString(power.isCharging ? "Charging" : "Battery");
}

// The non-empty texts joined by `separator`.
QString joinNonEmpty(const QStringList &texts, const QString &separator)
{
    // Empty texts are dropped before joining, so no separator is left dangling: an empty leading
    // text and "Song" give "Song", not a blank line above it.
    QStringList kept;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            kept.append(text);
    }
    return kept.join(separator);
}

ComplicationValueText mainOnly(const QString &text)
{
    return { QString(), text };
}

// Does the formatting afresh on each call; valueText() puts the cache in front of it. A type
// without a case gives two empty texts.
ComplicationValueText dateValueText(ComplicationType type, const QDateTime &date)
{
    switch (type) {
    case T::dateShort:
        return mainOnly(monthDayFormatter().string(date));
    case T::dateFull:
        return { weekdayText(date), fullDateFormatter().string(date) };
    // The one date kind with its text in the leading part alone; a caller that shows only the main
    // part gets nothing for it.
    case T::weekday:
        return { weekdayText(date), QString() };
    // A weekday "Mon" with a month and day of "Jan 5" becomes "MON · JAN 5".
    case T::dateCompact:
        // Upper-cased without a locale: the compact date reads the same way in every language.
        return mainOnly(
            weekdayText(date).left(3).toUpper() + u" · "_s + monthDayFormatter().string(date).toUpper());
    case T::weekNumber:
        // The week is counted by the default QLocale, not by effectiveClockLocale() as in
        // numericDateText(). This is one reason why the cache in valueText() compares the locale
        // too.
        return mainOnly(u"W"_s + QString::number(kit::DateFormat::weekOfYear(localDate(date), QLocale())));
    case T::dateWeekdayDay:
        return mainOnly(weekdayDayText(date));
    case T::dateDayNumber: {
        // Blanks and dots go before the cut to two characters, so neither can use up one of them:
        // "Mo." on the 5th gives "Mo 5".
        QString weekday = weekdayText(date).trimmed();
        weekday.remove(u'.');
        return mainOnly(weekday.left(2) + u' ' + dayOfMonthText(date));
    }
    case T::dateNumericShort:
        return mainOnly(numericDateText(date, false));
    case T::dateNumericFull:
        return mainOnly(numericDateText(date, true));
    default:
        return {};
    }
}

} // namespace

ComplicationValueText valueText(ComplicationType type, const QDateTime &date)
{
    if (isDateKind(type)) {
        // An invalid date has no day to compare, so it bypasses the cache.
        if (!date.isValid())
            return dateValueText(type, date);
        // Asked for at every tick, and the same all day: kept while the day, the locales and the clock's
        // formatters stay the same.
        struct Kept
        {
            ComplicationType type;
            QDate day;
            // Stands for the state of the clock's formatters: a kept text is reused only while
            // clockTextGeneration() returns the same number.
            quint64 generation;
            QLocale locale;
            ComplicationValueText text;
        };
        // One list per thread, so it needs no lock. It holds at most one entry per date kind,
        // which keeps the linear search short.
        thread_local std::vector<Kept> kept;
        const QDate day = localDate(date);
        const quint64 generation = clockTextGeneration();
        const QLocale locale;
        for (const Kept &k : kept) {
            if (k.type == type && k.day == day && k.generation == generation && k.locale == locale)
                return k.text;
        }
        const ComplicationValueText text = dateValueText(type, date);
        // The entry for the old day, locale or generation goes before the new one is added, so the
        // list cannot grow as days pass. The price is that asking for one kind with two different
        // days in turn formats the text each time.
        std::erase_if(kept, [type](const Kept &k) { return k.type == type; });
        kept.push_back({ type, day, generation, locale, text });
        return text;
    }
    ComplicationLiveData &live = ComplicationLiveData::current();
    switch (type) {
    case T::weatherTemperature:
        return mainOnly(live.weather().temperatureText);
    case T::weatherWind:
        return mainOnly(live.weather().windText);
    case T::weatherConditionText:
    case T::weatherConditionIcon:
        return mainOnly(conditionText(live.weather()));
    case T::weatherSummary: {
        // Taken once so that all parts of the text come from the same reading; the other combined
        // kinds do likewise.
        const auto weather = live.weather();
        return mainOnly(weather.temperatureText + u' ' + weather.windText + u' ' + conditionText(weather));
    }
    case T::weatherFull: {
        const auto weather = live.weather();
        return { weather.temperatureText, weather.windText };
    }
    case T::weatherTemperatureCondition: {
        const auto weather = live.weather();
        return { weather.temperatureText, conditionText(weather) };
    }
    case T::batteryLevel:
        return mainOnly(percentText(live.power().batteryPercentage));
    case T::batteryStatus: {
        const auto power = live.power();
        return mainOnly(batteryStatusWord(power) + u' ' + percentText(power.batteryPercentage));
    }
    case T::playingNow: {
        const NowPlayingSnapshot::Lines lines = live.nowPlaying().displayLines();
        return { lines.leading, lines.main };
    }
    case T::moonPhase:
        return mainOnly(moonPhaseInfo(date).name);
    case T::sunriseSunset: {
        const auto weather = live.weather();
        return mainOnly(weather.sunriseText + u' ' + weather.sunsetText);
    }
    case T::sunrise:
        return mainOnly(live.weather().sunriseText);
    case T::sunset:
        return mainOnly(live.weather().sunsetText);
    default:
        return {};
    }
}

QString displayCased(ComplicationType type, const QString &text)
{
    // Titles from the player keep their own casing. The rest is upper-cased by the rules of the
    // default locale, unlike the compact date, which is already upper-cased without one.
    if (text.isEmpty() || type == T::playingNow)
        return text;
    return QLocale().toUpper(text);
}

// The same values as valueText(), but broken over lines for the kinds listed here, where
// valueText() puts them on one line or splits them into leading and main. Other kinds take both
// parts of valueText(), one per line.
QString previewValueText(ComplicationType type, const QDateTime &date)
{
    ComplicationLiveData &live = ComplicationLiveData::current();
    switch (type) {
    case T::weatherSummary: {
        const auto weather = live.weather();
        // Temperature and wind share the first line and the condition gets the second.
        return weather.temperatureText + u' ' + weather.windText + u'\n' + conditionText(weather);
    }
    case T::weatherFull: {
        const auto weather = live.weather();
        return weather.temperatureText + u'\n' + weather.windText;
    }
    case T::weatherTemperatureCondition: {
        const auto weather = live.weather();
        return weather.temperatureText + u'\n' + conditionText(weather);
    }
    case T::batteryStatus: {
        const auto power = live.power();
        return batteryStatusWord(power) + u'\n' + percentText(power.batteryPercentage);
    }
    case T::playingNow: {
        const NowPlayingSnapshot snapshot = live.nowPlaying();
        // The card is part of the picker, which speaks the system language.
        if (!snapshot.hasCurrentItem)
            return kit::tr("Not Playing");
        const NowPlayingSnapshot::Lines lines = snapshot.displayLines();
        // Either line may be empty, and then the other stands alone without a line break.
        return joinNonEmpty({ lines.leading, lines.main }, u"\n"_s);
    }
    case T::sunriseSunset: {
        const auto weather = live.weather();
        return weather.sunriseText + u'\n' + weather.sunsetText;
    }
    // valueText() has no case for this type, so the dash is what keeps the card from being blank.
    case T::none:
        return u"—"_s;
    default: {
        const ComplicationValueText text = valueText(type, date);
        return joinNonEmpty({ text.leading, text.main }, u"\n"_s);
    }
    }
}

// The symbol that fits the current readings; kinds whose picture does not depend on them end at
// the fixed symbolName() of the type.
QString liveSymbolName(ComplicationType type)
{
    switch (type) {
    case T::weatherTemperature:
        return kThermometer;
    case T::weatherWind:
        return kWind;
    case T::weatherConditionText:
    case T::weatherConditionIcon:
    case T::weatherSummary:
    case T::weatherFull:
    case T::weatherTemperatureCondition:
        return weatherConditionSymbolName();
    case T::dateCompact:
        return u"calendar"_s;
    case T::weekNumber:
        return u"number"_s;
    case T::batteryLevel:
    case T::batteryStatus:
        // Charging takes precedence over the level: at 10 percent on power the symbol is still the
        // full battery with the bolt.
        if (ComplicationLiveData::current().power().isCharging)
            return u"battery.100percent.bolt"_s;
        return batteryLevelSymbolName();
    case T::playingNow:
        switch (ComplicationLiveData::current().nowPlaying().playbackState) {
        case NowPlayingPlaybackState::playing:
            return u"play.circle.fill"_s;
        case NowPlayingPlaybackState::paused:
            return u"pause.circle.fill"_s;
        // Every state other than playing and paused shows as stopped.
        default:
            return u"stop.circle.fill"_s;
        }
    case T::moonPhase:
        // No date is passed in here, so the phase is that of the clock's current time, whereas
        // valueText() names the phase of the date it is given. The two agree when the caller
        // passes the current time.
        return moonPhaseInfo(kit::Clock::current().now()).symbol;
    // A single symbol has to stand for both times, and sunrise is taken; inlineSegments() shows
    // one for each.
    case T::sunriseSunset:
    case T::sunrise:
        return kSunrise;
    case T::sunset:
        return kSunset;
    default:
        return symbolName(type);
    }
}

QString weatherConditionSymbolName()
{
    const auto weather = ComplicationLiveData::current().weather();
    // Code and daylight flag come from one reading, so the symbol cannot pair the code of one with
    // the daylight of another.
    return weatherConditionSymbolName(weather.conditionCode, weather.isDaylight);
}

// Daylight matters only for codes 0, 1 and 2; the other symbols are the same day and night.
// Without a code the result is the outlined "cloud", distinct from the filled one for a code that
// matches no test.
QString weatherConditionSymbolName(std::optional<int> conditionCode, bool isDaylight)
{
    if (!conditionCode)
        return u"cloud"_s;
    const int code = *conditionCode;
    // Both ends are included: 67 is still rain, while 68 falls through to "cloud.fill".
    const auto within = [code](int low, int high) { return code >= low && code <= high; };
    if (code == 0)
        return isDaylight ? u"sun.max.fill"_s : u"moon.fill"_s;
    if (code == 1 || code == 2)
        return isDaylight ? u"cloud.sun.fill"_s : u"cloud.moon.fill"_s;
    if (code == 45 || code == 48)
        return u"cloud.fog.fill"_s;
    if (within(51, 67) || within(80, 82))
        return u"cloud.rain.fill"_s;
    if (within(71, 77) || code == 85 || code == 86)
        return u"cloud.snow.fill"_s;
    if (code == 95 || code == 96 || code == 99)
        return u"cloud.bolt.fill"_s;
    return u"cloud.fill"_s; // 3, and every code in no row
}

QString batteryLevelSymbolName()
{
    return batteryLevelSymbolName(ComplicationLiveData::current().power().batteryPercentage);
}

QString batteryLevelSymbolName(int percentage)
{
    // As an unsigned number a negative percentage becomes very large, so -1 passes every threshold
    // below and ends at "battery.100percent", as does a value above 100.
    const auto level = static_cast<unsigned int>(percentage);
    // The limits lie halfway between the five symbols, so each level takes the nearest: 12 gives 0
    // percent and 13 gives 25, 87 gives 75 and 88 gives 100.
    if (level < 13)
        return u"battery.0percent"_s;
    if (level < 38)
        return u"battery.25percent"_s;
    if (level < 63)
        return u"battery.50percent"_s;
    if (level < 88)
        return u"battery.75percent"_s;
    return u"battery.100percent"_s;
}

std::optional<ComplicationInlineVisualAsset> inlineVisualAsset(ComplicationType type)
{
    // Date kinds get no picture here, even those for which liveSymbolName() has one, such as the
    // compact date.
    if (type == T::none || isDateKind(type))
        return std::nullopt;
    if (type == T::playingNow) {
        const NowPlayingSnapshot snapshot = ComplicationLiveData::current().nowPlaying();
        // The image of the current item replaces the symbol; without one the symbol for the
        // playback state is used.
        if (snapshot.displayImage)
            return ComplicationInlineVisualAsset::bitmap(*snapshot.displayImage);
    }
    return ComplicationInlineVisualAsset::symbol(liveSymbolName(type));
}

// leadingText and mainText are used only by kinds without a case of their own, the date kinds
// among them. The others take their texts from the live data or valueText() and ignore what the
// caller passed.
QList<ComplicationInlineSegment> inlineSegments(
    ComplicationType type, const QDateTime &date, const QString &leadingText, const QString &mainText)
{
    using Segment = ComplicationInlineSegment;
    const auto symbol
        = [](const QString &name) { return Segment::visual(ComplicationInlineVisualAsset::symbol(name)); };
    const auto text = [](const QString &value) { return Segment::text(value); };
    ComplicationLiveData &live = ComplicationLiveData::current();

    switch (type) {
    case T::weatherTemperature:
        return { symbol(kThermometer), text(live.weather().temperatureText) };
    case T::weatherWind:
        return { symbol(kWind), text(live.weather().windText) };
    case T::weatherConditionText:
    case T::weatherConditionIcon: {
        const auto weather = live.weather();
        return { symbol(weatherConditionSymbolName(weather.conditionCode, weather.isDaylight)),
            text(conditionText(weather)) };
    }
    case T::weatherSummary: {
        const auto weather = live.weather();
        return { symbol(kThermometer), text(weather.temperatureText), symbol(kWind), text(weather.windText),
            symbol(weatherConditionSymbolName(weather.conditionCode, weather.isDaylight)),
            text(conditionText(weather)) };
    }
    case T::weatherFull: {
        const auto weather = live.weather();
        return { symbol(kThermometer), text(weather.temperatureText), symbol(kWind), text(weather.windText) };
    }
    case T::weatherTemperatureCondition: {
        const auto weather = live.weather();
        return { symbol(kThermometer), text(weather.temperatureText),
            symbol(weatherConditionSymbolName(weather.conditionCode, weather.isDaylight)),
            text(conditionText(weather)) };
    }
    case T::batteryLevel:
    case T::batteryStatus:
    case T::moonPhase:
        // The main text is enough, because valueText() leaves the leading part empty for these
        // three kinds.
        return { symbol(liveSymbolName(type)), text(valueText(type, date).main) };
    case T::playingNow: {
        QList<Segment> segments;
        if (const auto icon = inlineVisualAsset(type))
            segments.append(Segment::visual(*icon));
        const QString joined = live.nowPlaying().joinedLine();
        // With nothing to say about the item, the row consists of the picture alone.
        if (!joined.isEmpty())
            segments.append(text(joined));
        return segments;
    }
    case T::sunriseSunset: {
        const auto weather = live.weather();
        return { symbol(kSunrise), text(weather.sunriseText), symbol(kSunset), text(weather.sunsetText) };
    }
    case T::sunrise:
        return { symbol(kSunrise), text(live.weather().sunriseText) };
    case T::sunset:
        return { symbol(kSunset), text(live.weather().sunsetText) };
    default: {
        const QString joined = joinNonEmpty({ leadingText, mainText }, u" "_s);
        // An empty list rather than a segment with an empty text, so that a type without a value
        // adds nothing to the row.
        if (joined.isEmpty())
            return {};
        return { text(joined) };
    }
    }
}

QString weekdayDayText(const QDateTime &date)
{
    return QLocale().toUpper(weekdayText(date)) + u' ' + dayOfMonthText(date);
}

// Only the order of day and month comes from the locale; the dashes, the two-digit padding and the
// year at the end are fixed. For 5 March 2024 a pattern "dd/MM/y" gives "05-03-2024", while
// "M/d/y" and "y-MM-dd" both give "03-05-2024".
QString numericDateText(const QDateTime &date, bool full)
{
    const QString skeleton = full ? u"yMd"_s : u"Md"_s;
    QString pattern = kit::DateFormat::pattern(skeleton, effectiveClockLocale());
    // The skeleton itself then serves as the pattern; its M stands before its d, so the month
    // comes first.
    if (pattern.isEmpty())
        pattern = skeleton;
    const qsizetype dayAt = pattern.indexOf(u'd');
    const qsizetype monthAt = pattern.indexOf(u'M');
    // Both letters must be found, since indexOf() returns -1 for a missing one and that would
    // count as coming first. In that case the month leads.
    const bool dayFirst = dayAt >= 0 && monthAt >= 0 && dayAt < monthAt;
    const QDate day = localDate(date);
    const int first = dayFirst ? day.day() : day.month();
    const int second = dayFirst ? day.month() : day.day();
    if (full)
        return QString::asprintf("%02d-%02d-%04d", first, second, day.year());
    return QString::asprintf("%02d-%02d", first, second);
}

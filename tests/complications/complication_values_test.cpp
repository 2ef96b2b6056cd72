/*
 * Checks the texts, symbols and inline rows that each kind of complication shows for a date and
 * for live data. The fixture puts a FakeLiveData in place of the current source and fixes two
 * locales: the clock's, which gives the words, and QLocale's default, which decides week numbers
 * and upper-casing. Tests change one of these inputs and ask again through valueText(),
 * previewValueText(), liveSymbolName() or inlineSegments(). The final test goes without the
 * fixture and reads the built-in source, which takes its values from the power and weather
 * providers.
 */
#include "complications/complication_values.h"

#include "complications/complication_live_data.h"
#include "kit/clock.h"
#include "kit/test_clock.h"
#include "providers/power_state_provider.h"
#include "providers/weather_provider.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using T = ComplicationType;
using Segment = ComplicationInlineSegment;
using Asset = ComplicationInlineVisualAsset;

// Live data set by each test.
class FakeLiveData final : public ComplicationLiveData
{
public:
    // The fields are read at the time of the call, so a test can change them between two checks.
    WeatherReading weather() const override { return weatherReading; }
    PowerReading power() const override { return powerReading; }
    NowPlayingSnapshot nowPlaying() const override { return snapshot; }

    WeatherReading weatherReading;
    PowerReading powerReading;
    NowPlayingSnapshot snapshot;
};

Segment symbol(const QString &name)
{
    return Segment::visual(Asset::symbol(name));
}

Segment text(const QString &value)
{
    return Segment::text(value);
}

class ComplicationValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both locales are fixed, so the expected texts do not depend on the machine's settings.
        QLocale::setDefault(QLocale(u"en_US"_s));
        useClockLocale(u"en_US"_s);
        // In order: temperature, wind, sunrise, sunset, condition code, condition text and whether
        // it is daylight.
        live.weatherReading
            = { u"21°C"_s, u"12 km/h"_s, u"05:10"_s, u"21:40"_s, 2, u"Partly cloudy"_s, true };
        live.powerReading = { 80, false };
        ComplicationLiveData::setCurrent(&live);
    }
    void TearDown() override
    {
        // The source is a pointer to a member of the fixture, so it has to be withdrawn before the
        // fixture is destroyed.
        ComplicationLiveData::setCurrent(nullptr);
        QLocale::setDefault(QLocale::system());
        setClockLocale(std::nullopt);
        // Needed after the clock locale is reset, or the formatters made for this test's locale
        // would serve the next one.
        rebuildDateFormatters();
    }

    static void useClockLocale(const QString &name)
    {
        // The two calls belong together: the date formatters take up a new clock locale when they
        // are rebuilt.
        setClockLocale(QLocale(name));
        rebuildDateFormatters();
    }

    // Always sets an item, even when both texts are empty, which is a different case from nothing
    // playing at all.
    void play(NowPlayingPlaybackState state, const QString &artist, const QString &title)
    {
        // Starts from an empty snapshot, so artwork or texts from an earlier step do not carry
        // over.
        live.snapshot = NowPlayingSnapshot::empty();
        live.snapshot.playbackState = state;
        live.snapshot.hasCurrentItem = true;
        live.snapshot.artist = artist;
        live.snapshot.title = title;
    }

    // Friday 26 June 2026, mid-morning local time; the moon is waxing gibbous.
    const QDateTime friday { QDate(2026, 6, 26), QTime(10, 0), Qt::LocalTime };
    FakeLiveData live;
};

TEST_F(ComplicationValuesTest, EveryKindGivesItsLinesAndCardTextInEnglish)
{
    play(NowPlayingPlaybackState::playing, u"Nina Simone"_s, u"Feeling Good"_s);
    struct Case
    {
        T type;
        QString leading;
        QString main;
        QString card;
    };
    // The card is not always the two lines joined by a line break. weatherSummary and
    // batteryStatus have a single main line that the card breaks in two, weekday has a leading
    // line alone, and none shows a dash although both its lines are empty.
    const Case cases[] = {
        { T::weatherTemperature, {}, u"21°C"_s, u"21°C"_s },
        { T::weatherWind, {}, u"12 km/h"_s, u"12 km/h"_s },
        { T::weatherConditionText, {}, u"Partly cloudy"_s, u"Partly cloudy"_s },
        { T::weatherConditionIcon, {}, u"Partly cloudy"_s, u"Partly cloudy"_s },
        { T::weatherSummary, {}, u"21°C 12 km/h Partly cloudy"_s, u"21°C 12 km/h\nPartly cloudy"_s },
        { T::weatherFull, u"21°C"_s, u"12 km/h"_s, u"21°C\n12 km/h"_s },
        { T::weatherTemperatureCondition, u"21°C"_s, u"Partly cloudy"_s, u"21°C\nPartly cloudy"_s },
        { T::dateShort, {}, u"Jun 26"_s, u"Jun 26"_s },
        { T::dateFull, u"Fri"_s, u"Jun 26, 2026"_s, u"Fri\nJun 26, 2026"_s },
        { T::weekday, u"Fri"_s, {}, u"Fri"_s },
        { T::dateCompact, {}, u"FRI · JUN 26"_s, u"FRI · JUN 26"_s },
        { T::weekNumber, {}, u"W26"_s, u"W26"_s },
        { T::dateWeekdayDay, {}, u"FRI 26"_s, u"FRI 26"_s },
        { T::dateDayNumber, {}, u"Fr 26"_s, u"Fr 26"_s },
        { T::dateNumericShort, {}, u"06-26"_s, u"06-26"_s },
        { T::dateNumericFull, {}, u"06-26-2026"_s, u"06-26-2026"_s },
        { T::batteryLevel, {}, u"80%"_s, u"80%"_s },
        { T::batteryStatus, {}, u"Battery 80%"_s, u"Battery\n80%"_s },
        { T::playingNow, u"Nina Simone"_s, u"Feeling Good"_s, u"Nina Simone\nFeeling Good"_s },
        { T::moonPhase, {}, u"Waxing Gibbous"_s, u"Waxing Gibbous"_s },
        { T::sunriseSunset, {}, u"05:10 21:40"_s, u"05:10\n21:40"_s },
        { T::sunrise, {}, u"05:10"_s, u"05:10"_s },
        { T::sunset, {}, u"21:40"_s, u"21:40"_s },
        { T::none, {}, {}, u"—"_s },
    };
    // A kind added to the enum makes this fail until it has a row here. It stops the test, as the
    // table would no longer be complete.
    ASSERT_EQ(std::size(cases), size_t(allCases<ComplicationType>().size()));
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        EXPECT_EQ(valueText(c.type, friday), (ComplicationValueText { c.leading, c.main }));
        EXPECT_EQ(previewValueText(c.type, friday), c.card);
    }
}

TEST_F(ComplicationValuesTest, DateAndClockWordsFollowTheClockLanguage)
{
    // Charging, so that the battery's status word is tested in each language as well.
    live.powerReading = { 80, true };
    struct Case
    {
        const char *clockLocale;
        T type;
        QString main;
    };
    // QLocale's default stays en_US here, so the foreign words can come from the clock locale
    // alone. Numeric dates keep their dashes in each language and change their order: the day
    // comes first for fr_FR, de_DE and en_GB, the month for ja_JP. dateCompact drops the dot of
    // "ven." while dateWeekdayDay keeps it.
    const Case cases[] = {
        { "fr_FR", T::dateShort, u"26 juin"_s },
        { "fr_FR", T::dateFull, u"26 juin 2026"_s },
        { "fr_FR", T::dateCompact, u"VEN · 26 JUIN"_s },
        { "fr_FR", T::dateWeekdayDay, u"VEN. 26"_s },
        { "fr_FR", T::dateDayNumber, u"ve 26"_s }, // the abbreviation's dot dropped
        { "fr_FR", T::dateNumericShort, u"26-06"_s },
        { "fr_FR", T::dateNumericFull, u"26-06-2026"_s },
        { "fr_FR", T::batteryStatus, u"En charge 80%"_s },
        { "fr_FR", T::moonPhase, u"Gibbeuse croissante"_s },
        { "de_DE", T::dateShort, u"26. Juni"_s },
        { "de_DE", T::dateFull, u"26. Juni 2026"_s },
        { "de_DE", T::dateCompact, u"FR · 26. JUNI"_s },
        { "de_DE", T::dateWeekdayDay, u"FR 26"_s },
        { "de_DE", T::dateDayNumber, u"Fr 26"_s },
        { "de_DE", T::dateNumericFull, u"26-06-2026"_s },
        { "de_DE", T::batteryStatus, u"Lädt 80%"_s },
        { "de_DE", T::moonPhase, u"Zunehmender Mond"_s },
        { "ja_JP", T::dateNumericShort, u"06-26"_s },
        { "en_GB", T::dateNumericShort, u"26-06"_s },
        { "en_US", T::batteryStatus, u"Charging 80%"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.clockLocale) + " " + rawValue(c.type).toStdString());
        // Set anew for each case, since neighbouring rows may differ in language.
        useClockLocale(QString::fromLatin1(c.clockLocale));
        EXPECT_EQ(valueText(c.type, friday).main, c.main);
    }
    useClockLocale(u"fr_FR"_s);
    // The weekday is in the leading line, so it does not fit the table above, which compares the
    // main line.
    EXPECT_EQ(valueText(T::weekday, friday).leading, u"ven."_s);
    EXPECT_EQ(previewValueText(T::batteryStatus, friday), u"En charge\n80%"_s);
}

TEST_F(ComplicationValuesTest, WeekNumbersInEarlyJanuaryFollowTheCurrentLocalesWeeks)
{
    struct Case
    {
        const char *locale;
        QDate date;
        const char *expected;
    };
    // In en_US the week holding 1 January is week 1. In de_DE and fr_FR weeks start on Monday and
    // belong to the year of their Thursday: Friday 1 January 2027 is in the week of Thursday 31
    // December 2026, so W53, and Monday 4 January starts W1. Sunday 1 January 2023 ends the week
    // of Thursday 29 December 2022, so W52.
    const Case cases[] = {
        { "en_US", QDate(2027, 1, 1), "W1" },
        { "de_DE", QDate(2027, 1, 1), "W53" }, // a Friday: still the last week of 2026
        { "de_DE", QDate(2027, 1, 4), "W1" },
        { "fr_FR", QDate(2023, 1, 1), "W52" }, // a Sunday
        { "en_US", QDate(2023, 1, 1), "W1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.date.toString().toStdString());
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // The clock language does not decide the weeks.
        useClockLocale(u"en_US"_s);
        EXPECT_EQ(valueText(T::weekNumber, QDateTime(c.date, QTime(9, 0), Qt::LocalTime)).main,
            QString::fromLatin1(c.expected));
    }
}

// Date texts asked for again (every tick) follow the day, the clock language and the current locale, each
// changed alone.
TEST_F(ComplicationValuesTest, DateTextsAskedForAgainFollowEachChangeOfDayAndLocale)
{
    const QDateTime saturday = friday.addDays(1);
    EXPECT_EQ(valueText(T::dateShort, friday).main, u"Jun 26"_s);
    // An hour later on the same day the text has to be the same, whether it is kept or made again.
    EXPECT_EQ(valueText(T::dateShort, friday.addSecs(3600)).main, u"Jun 26"_s);
    // A text kept from the call before would still say the 26th.
    EXPECT_EQ(valueText(T::dateShort, saturday).main, u"Jun 27"_s);
    EXPECT_EQ(valueText(T::weekday, saturday).leading, u"Sat"_s);
    useClockLocale(u"de_DE"_s);
    // Same day, new clock language: a text remembered by its day alone would stay English.
    EXPECT_EQ(valueText(T::dateShort, saturday).main, u"27. Juni"_s);
    EXPECT_EQ(valueText(T::weekday, saturday).leading, u"Sa"_s);

    // The clock speaks German by now, but QLocale's default is still en_US, hence W1.
    const QDateTime newYear(QDate(2027, 1, 1), QTime(9, 0), Qt::LocalTime);
    EXPECT_EQ(valueText(T::weekNumber, newYear).main, u"W1"_s);
    // The formatters are deliberately not rebuilt here, so the week number has to notice the
    // changed default by itself.
    QLocale::setDefault(QLocale(u"de_DE"_s));
    EXPECT_EQ(valueText(T::weekNumber, newYear).main, u"W53"_s) << "the locale changed without the clock's";
}

TEST_F(ComplicationValuesTest, DisplayCasingSparesOnlyTheMediaTitle)
{
    const QString mixed = u"Nina Simone"_s;
    // A title keeps the casing it came with; the other kinds are put in capitals.
    EXPECT_EQ(displayCased(T::playingNow, mixed), mixed);
    EXPECT_EQ(displayCased(T::dateShort, mixed), u"NINA SIMONE"_s);
    EXPECT_EQ(displayCased(T::moonPhase, u"Waxing Gibbous"_s), u"WAXING GIBBOUS"_s);
    EXPECT_EQ(displayCased(T::dateShort, QString()), QString());
    // Turkish tells the two locales apart: its capital of i has a dot, while the clock's en_US
    // would give a plain I.
    QLocale::setDefault(QLocale(u"tr_TR"_s));
    EXPECT_EQ(displayCased(T::weekday, u"cuma"_s), u"CUMA"_s);
    EXPECT_EQ(displayCased(T::weekday, u"ibadet"_s), u"İBADET"_s) << "the current locale's casing";
}

TEST_F(ComplicationValuesTest, BatterySymbolsChangeAtTheirEdgesAndShowCharging)
{
    // Each symbol stands for the nearest quarter: 12 is closer to 0 and 13 closer to 25, 37 closer
    // to 25 and 38 closer to 50. A negative level becomes a huge unsigned number and so lands in
    // the top step.
    const std::pair<int, const char *> levels[] = {
        { 0, "battery.0percent" }, { 12, "battery.0percent" }, { 13, "battery.25percent" },
        { 37, "battery.25percent" }, { 38, "battery.50percent" }, { 62, "battery.50percent" },
        { 63, "battery.75percent" }, { 87, "battery.75percent" }, { 88, "battery.100percent" },
        { 100, "battery.100percent" }, { -1, "battery.100percent" }, // compared as unsigned
    };
    for (const auto &[percentage, symbolName] : levels) {
        SCOPED_TRACE(percentage);
        live.powerReading = { percentage, false };
        EXPECT_EQ(batteryLevelSymbolName(), QString::fromLatin1(symbolName));
        EXPECT_EQ(liveSymbolName(T::batteryLevel), QString::fromLatin1(symbolName));
        live.powerReading = { percentage, true };
        // Charging replaces the symbol of batteryStatus whatever the level, while
        // batteryLevelSymbolName() goes by the percentage alone.
        EXPECT_EQ(liveSymbolName(T::batteryStatus), u"battery.100percent.bolt"_s);
        EXPECT_EQ(batteryLevelSymbolName(), QString::fromLatin1(symbolName));
    }
}

TEST_F(ComplicationValuesTest, WeatherSymbolsFollowTheCodeAndTheDayFlag)
{
    struct Case
    {
        std::optional<int> code;
        const char *day;
        const char *night;
    };
    // Codes 0, 1 and 2 are the ones here whose symbol depends on the day flag. The table takes
    // both ends of each group and neighbours outside it: 51 and 67 are rain, while 50 and 68 fall
    // back to a filled cloud. So does 97, though 96 and 99 are thunder. A missing code gives the
    // outlined cloud, which differs from the filled one for an unknown code.
    const Case cases[] = {
        { std::nullopt, "cloud", "cloud" },
        { 0, "sun.max.fill", "moon.fill" },
        { 1, "cloud.sun.fill", "cloud.moon.fill" },
        { 2, "cloud.sun.fill", "cloud.moon.fill" },
        { 3, "cloud.fill", "cloud.fill" },
        { 4, "cloud.fill", "cloud.fill" },
        { 45, "cloud.fog.fill", "cloud.fog.fill" },
        { 48, "cloud.fog.fill", "cloud.fog.fill" },
        { 50, "cloud.fill", "cloud.fill" },
        { 51, "cloud.rain.fill", "cloud.rain.fill" },
        { 67, "cloud.rain.fill", "cloud.rain.fill" },
        { 68, "cloud.fill", "cloud.fill" },
        { 71, "cloud.snow.fill", "cloud.snow.fill" },
        { 77, "cloud.snow.fill", "cloud.snow.fill" },
        { 80, "cloud.rain.fill", "cloud.rain.fill" },
        { 82, "cloud.rain.fill", "cloud.rain.fill" },
        { 85, "cloud.snow.fill", "cloud.snow.fill" },
        { 86, "cloud.snow.fill", "cloud.snow.fill" },
        { 95, "cloud.bolt.fill", "cloud.bolt.fill" },
        { 96, "cloud.bolt.fill", "cloud.bolt.fill" },
        { 97, "cloud.fill", "cloud.fill" },
        { 99, "cloud.bolt.fill", "cloud.bolt.fill" },
        { -1, "cloud.fill", "cloud.fill" },
    };
    for (const Case &c : cases) {
        // -1000 labels the case without a code, because -1 is a case of its own.
        SCOPED_TRACE(c.code ? *c.code : -1000);
        EXPECT_EQ(weatherConditionSymbolName(c.code, true), QString::fromLatin1(c.day));
        EXPECT_EQ(weatherConditionSymbolName(c.code, false), QString::fromLatin1(c.night));
    }
    // Code 2 has different symbols for day and night, so these kinds are shown to pass on both the
    // code and the flag.
    live.weatherReading.conditionCode = 2;
    live.weatherReading.isDaylight = false;
    for (T type : { T::weatherConditionText, T::weatherConditionIcon, T::weatherSummary, T::weatherFull,
             T::weatherTemperatureCondition })
        EXPECT_EQ(liveSymbolName(type), u"cloud.moon.fill"_s) << rawValue(type).toStdString();
}

TEST_F(ComplicationValuesTest, OtherLiveSymbolsFollowPlaybackTheMoonAndTheCatalogue)
{
    // Only playing and paused have symbols of their own; the remaining states share the stop
    // symbol.
    const std::pair<NowPlayingPlaybackState, const char *> states[] = {
        { NowPlayingPlaybackState::playing, "play.circle.fill" },
        { NowPlayingPlaybackState::paused, "pause.circle.fill" },
        { NowPlayingPlaybackState::interrupted, "stop.circle.fill" },
        { NowPlayingPlaybackState::stopped, "stop.circle.fill" },
        { NowPlayingPlaybackState::unknown, "stop.circle.fill" },
    };
    for (const auto &[state, symbolName] : states) {
        play(state, u"A"_s, u"B"_s);
        EXPECT_EQ(liveSymbolName(T::playingNow), QString::fromLatin1(symbolName)) << symbolName;
    }

    // The moon of the current time, not of a render date.
    kit::TestClock clock(QDateTime(QDate(2000, 1, 6), QTime(14, 24), Qt::UTC));
    kit::Clock::setCurrent(&clock);
    EXPECT_EQ(liveSymbolName(T::moonPhase), u"moonphase.new.moon"_s);
    // The row mixes both sources: its symbol follows the current time, its text the date passed
    // in.
    EXPECT_EQ(inlineSegments(T::moonPhase, friday, {}, {}),
        (QList<Segment> { symbol(u"moonphase.new.moon"_s), text(u"Waxing Gibbous"_s) }));
    // The test clock is a local variable, so it has to be withdrawn before it goes out of scope.
    kit::Clock::setCurrent(nullptr);

    EXPECT_EQ(liveSymbolName(T::weatherTemperature), u"thermometer.medium"_s);
    EXPECT_EQ(liveSymbolName(T::weatherWind), u"wind"_s);
    EXPECT_EQ(liveSymbolName(T::dateCompact), u"calendar"_s);
    EXPECT_EQ(liveSymbolName(T::weekNumber), u"number"_s);
    EXPECT_EQ(liveSymbolName(T::sunrise), u"sunrise.fill"_s);
    // A kind with two times has one live symbol, that of the sunrise; its inline row shows both.
    EXPECT_EQ(liveSymbolName(T::sunriseSunset), u"sunrise.fill"_s);
    EXPECT_EQ(liveSymbolName(T::sunset), u"sunset.fill"_s);
    // These kinds have nothing live to follow, so they keep the catalogue's symbol.
    for (T type : { T::dateShort, T::dateFull, T::weekday, T::dateWeekdayDay, T::none })
        EXPECT_EQ(liveSymbolName(type), symbolName(type)) << rawValue(type).toStdString();
}

TEST_F(ComplicationValuesTest, InlineRowsOfLiveKindsAreCompleteWithPlaceholders)
{
    live.weatherReading = ComplicationLiveData::placeholderWeather();
    // A default reading is a full battery that is not charging, hence 100% in the rows below.
    live.powerReading = {};
    const QString conditions = u"Conditions unavailable"_s;
    struct Case
    {
        T type;
        QList<Segment> segments;
    };
    // A row is a series of symbol and text pairs, one for each value: weatherSummary has three,
    // weatherFull two. Values that are not known keep their place with dashes, so the row does not
    // lose a pair.
    const Case cases[] = {
        { T::weatherTemperature, { symbol(u"thermometer.medium"_s), text(u"--°C"_s) } },
        { T::weatherWind, { symbol(u"wind"_s), text(u"-- km/h"_s) } },
        { T::weatherConditionText, { symbol(u"cloud"_s), text(conditions) } },
        { T::weatherConditionIcon, { symbol(u"cloud"_s), text(conditions) } },
        { T::weatherSummary,
            { symbol(u"thermometer.medium"_s), text(u"--°C"_s), symbol(u"wind"_s), text(u"-- km/h"_s),
                symbol(u"cloud"_s), text(conditions) } },
        { T::weatherFull,
            { symbol(u"thermometer.medium"_s), text(u"--°C"_s), symbol(u"wind"_s), text(u"-- km/h"_s) } },
        { T::weatherTemperatureCondition,
            { symbol(u"thermometer.medium"_s), text(u"--°C"_s), symbol(u"cloud"_s), text(conditions) } },
        { T::batteryLevel, { symbol(u"battery.100percent"_s), text(u"100%"_s) } },
        { T::batteryStatus, { symbol(u"battery.100percent"_s), text(u"Battery 100%"_s) } },
        { T::sunriseSunset,
            { symbol(u"sunrise.fill"_s), text(u"--:--"_s), symbol(u"sunset.fill"_s), text(u"--:--"_s) } },
        { T::sunrise, { symbol(u"sunrise.fill"_s), text(u"--:--"_s) } },
        { T::sunset, { symbol(u"sunset.fill"_s), text(u"--:--"_s) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        // The caller's texts are ignored by live kinds.
        EXPECT_EQ(inlineSegments(c.type, friday, u"W"_s, u"W"_s), c.segments);
        // The single asset is the kind's live symbol and not the first one of its row:
        // weatherSummary gives "cloud" here, although its row opens with the thermometer.
        EXPECT_EQ(inlineVisualAsset(c.type), Asset::symbol(liveSymbolName(c.type)));
    }

    // The placeholders follow the chosen units. The settings are shared, so the reading is taken
    // first and the units are set back before the checks.
    UserSettings::shared().setTemperatureUnit(TemperatureUnit::fahrenheit);
    UserSettings::shared().setSpeedUnit(SpeedUnit::mph);
    const ComplicationLiveData::WeatherReading imperial = ComplicationLiveData::placeholderWeather();
    UserSettings::shared().setTemperatureUnit(TemperatureUnit::celsius);
    UserSettings::shared().setSpeedUnit(SpeedUnit::kmh);
    EXPECT_EQ(imperial.temperatureText, u"--°F"_s);
    EXPECT_EQ(imperial.windText, u"-- mph"_s);
}

TEST_F(ComplicationValuesTest, DateKindsJoinTheCallersTextsOrGiveNoSegment)
{
    // Without live data the row is made of the two texts passed in, joined by a space. An empty
    // one leaves no stray space, and two empty ones give an empty list instead of an empty
    // segment.
    for (T type : { T::dateShort, T::dateFull, T::weekday, T::dateCompact, T::weekNumber, T::dateWeekdayDay,
             T::dateDayNumber, T::dateNumericShort, T::dateNumericFull, T::none }) {
        SCOPED_TRACE(rawValue(type).toStdString());
        EXPECT_FALSE(inlineVisualAsset(type).has_value());
        EXPECT_EQ(
            inlineSegments(type, friday, u"Fri"_s, u"Jun 26"_s), QList<Segment> { text(u"Fri Jun 26"_s) });
        // Passing one text at a time shows that either side may be missing.
        EXPECT_EQ(inlineSegments(type, friday, u"Fri"_s, {}), QList<Segment> { text(u"Fri"_s) });
        EXPECT_EQ(inlineSegments(type, friday, {}, u"Jun 26"_s), QList<Segment> { text(u"Jun 26"_s) });
        EXPECT_TRUE(inlineSegments(type, friday, {}, {}).isEmpty());
    }
    // A weekday fills only the leading line, yet its card and row still show it.
    const ComplicationValueText weekday = valueText(T::weekday, friday);
    // The row for a weekday therefore depends on the leading text; passing on the main line alone
    // would leave it empty.
    EXPECT_TRUE(weekday.main.isEmpty());
    EXPECT_EQ(
        inlineSegments(T::weekday, friday, weekday.leading, weekday.main), QList<Segment> { text(u"Fri"_s) });
}

TEST_F(ComplicationValuesTest, PlayingNowShowsArtworkOrItsStateAndTheJoinedLine)
{
    play(NowPlayingPlaybackState::paused, u"Nina Simone"_s, u"Feeling Good"_s);
    // The row joins artist and title with a middle dot, while the card puts them on two lines.
    EXPECT_EQ(inlineSegments(T::playingNow, friday, {}, {}),
        (QList<Segment> { symbol(u"pause.circle.fill"_s), text(u"Nina Simone · Feeling Good"_s) }));

    const ComplicationInlineBitmapAsset artwork { u"artwork:10:0102"_s, QImage(96, 96, QImage::Format_ARGB32),
        0.18 };
    // Artwork takes the place of the playback symbol, so a paused track with a picture no longer
    // shows its state in the row.
    live.snapshot.displayImage = artwork;
    EXPECT_EQ(inlineVisualAsset(T::playingNow), Asset::bitmap(artwork));
    EXPECT_EQ(inlineSegments(T::playingNow, friday, {}, {}),
        (QList<Segment> { Segment::visual(Asset::bitmap(artwork)), text(u"Nina Simone · Feeling Good"_s) }));

    // Without an item the line still reads "Not Playing"; only an empty line leaves the icon alone.
    live.snapshot = NowPlayingSnapshot::empty();
    EXPECT_EQ(inlineSegments(T::playingNow, friday, {}, {}),
        (QList<Segment> { symbol(u"stop.circle.fill"_s), text(u"Not Playing"_s) }));
    EXPECT_EQ(previewValueText(T::playingNow, friday), u"Not Playing"_s);
    EXPECT_EQ(valueText(T::playingNow, friday), (ComplicationValueText { {}, u"Not Playing"_s }));

    // There is an item here, but without artist and title. The line is empty and must not turn
    // into "Not Playing", so the symbol stands alone and the card is empty.
    play(NowPlayingPlaybackState::playing, {}, {});
    EXPECT_EQ(
        inlineSegments(T::playingNow, friday, {}, {}), QList<Segment> { symbol(u"play.circle.fill"_s) });
    EXPECT_EQ(previewValueText(T::playingNow, friday), QString());

    // The line break belongs between two texts, so a title alone stands on the first line.
    play(NowPlayingPlaybackState::playing, {}, u"Radio"_s);
    EXPECT_EQ(previewValueText(T::playingNow, friday), u"Radio"_s) << "an empty artist leaves no blank line";
}

} // namespace

namespace {

TEST(ComplicationLiveDataTest, TheBuiltInSourceReadsThePowerAndWeatherProviders)
{
    // Without a source set by a test, current() gives the built-in one.
    ComplicationLiveData::setCurrent(nullptr);
    // The reference is kept for the whole test; the later check shows that the source reads the
    // providers on each call.
    ComplicationLiveData &builtIn = ComplicationLiveData::current();
    const PowerStateProvider &power = PowerStateProvider::shared();
    // Compared with the provider instead of fixed numbers, as the battery differs from machine to
    // machine.
    EXPECT_EQ(builtIn.power(),
        (ComplicationLiveData::PowerReading { power.batteryPercentage(), power.isCharging() }));
    // The test's fresh defaults hold no weather yet.
    const ComplicationLiveData::WeatherReading weather = builtIn.weather();
    // These checks have to come before storeResult(), which gives the shared provider a
    // temperature.
    EXPECT_FALSE(WeatherProvider::shared().temperatureCelsius());
    EXPECT_EQ(weather, ComplicationLiveData::placeholderWeather());
    EXPECT_EQ(weather.temperatureText, QStringLiteral("--°C"));
    EXPECT_EQ(weather.windText, QStringLiteral("-- km/h"));
    EXPECT_EQ(weather.sunriseText, QStringLiteral("--:--"));
    EXPECT_EQ(weather.sunsetText, QStringLiteral("--:--"));
    EXPECT_FALSE(weather.conditionCode.has_value());
    EXPECT_TRUE(weather.isDaylight);

    const QDateTime sunrise(QDate(2026, 6, 26), QTime(5, 10), Qt::LocalTime);
    const QDateTime sunset(QDate(2026, 6, 26), QTime(21, 40), Qt::LocalTime);
    // The temperature, followed by wind, condition code, daylight flag, sunrise and sunset. The
    // daylight flag is false because the placeholder has true, so it is seen to come from the
    // stored result.
    WeatherProvider::shared().storeResult(21, { 12, 2, false, sunrise, sunset });
    // With the system's preference the sun times could come out in 12-hour form, depending on the
    // machine; "21:40" needs this setting.
    setActiveTimeFormatPreference(TimeFormatPreference::twentyFourHour);
    // The preference reaches the texts through the formatters, so they are rebuilt after it
    // changes, here and when it is set back.
    rebuildTimeFormatters();
    EXPECT_EQ(builtIn.weather(),
        (ComplicationLiveData::WeatherReading {
            u"21°C"_s, u"12 km/h"_s, u"05:10"_s, u"21:40"_s, 2, u"Partly cloudy"_s, false }));
    setActiveTimeFormatPreference(TimeFormatPreference::system);
    rebuildTimeFormatters();
}

} // namespace

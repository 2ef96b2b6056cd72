/*
 * Checks the path from a locale-neutral template to a locale's pattern, and from a pattern to text
 * for an instant in a zone. The tests share one fixed instant and two locales, so expected strings
 * differ only by locale, zone and pattern. Week numbers and the empty results for bad input are
 * covered at the end.
 */
#include "kit/date_format.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QLocale enUS(QLocale::English, QLocale::UnitedStates);
const QLocale deDE(QLocale::German, QLocale::Germany);

// Tuesday 5 March 2024, 14:07:09 UTC = 15:07:09 in Berlin, 09:07:09 in New York.
QDateTime fixedInstant()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
}

TEST(DateFormatTest, TheHourTemplateFollowsTheLocalesClock)
{
    // The template letter j asks for the locale's own hour style: twelve-hour h with the day
    // period a in the US, two-digit HH without a day period in Germany.
    const QString us = kit::DateFormat::pattern(QStringLiteral("j"), enUS);
    EXPECT_TRUE(us.contains(u'h')) << us.toStdString();
    EXPECT_TRUE(us.contains(u'a')) << us.toStdString();
    EXPECT_FALSE(us.contains(u'H')) << us.toStdString();

    const QString de = kit::DateFormat::pattern(QStringLiteral("j"), deDE);
    EXPECT_TRUE(de.contains(QLatin1String("HH"))) << de.toStdString();
    EXPECT_FALSE(de.contains(u'a')) << de.toStdString();
}

struct PatternCase
{
    const char *skeleton;
    QLocale locale;
    QString expected;
};

TEST(DateFormatTest, TemplatesGiveTheLocalesBestPattern)
{
    // The order of letters in a template does not decide the order in the pattern: MdEEE gives the
    // weekday first. The US time has a narrow no-break space (U+202F) before the day period, so
    // comparing with a plain space would fail.
    const std::vector<PatternCase> cases = {
        { "MMMd", enUS, QStringLiteral("MMM d") },
        { "MMMd", deDE, QStringLiteral("d. MMM") },
        { "EEE", enUS, QStringLiteral("ccc") }, // the stand-alone weekday, as the platform gives
        { "MdEEE", enUS, QStringLiteral("EEE, M/d") },
        { "jm", enUS, QStringLiteral("h:mm\u202fa") },
        { "jm", deDE, QStringLiteral("HH:mm") },
        { "Md", enUS, QStringLiteral("M/d") },
        { "Md", deDE, QStringLiteral("d.M.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.skeleton) + " " + c.locale.name().toStdString());
        EXPECT_EQ(kit::DateFormat::pattern(QString::fromUtf8(c.skeleton), c.locale), c.expected);
    }
    EXPECT_TRUE(kit::DateFormat::pattern(QString(), enUS).isEmpty());
}

struct FormatCase
{
    const char *name;
    QString pattern;
    QLocale locale;
    QByteArray zone;
    QString expected;
};

TEST(DateFormatTest, FormatsAFixedInstantInAFixedZone)
{
    // The same instant, 14:07:09 UTC, is expected everywhere. Examples: Tokyo is nine hours ahead,
    // so 23:07 still on 5 March; UTC+05:30 gives 14:07 + 5:30 = 19:37. Quoted text such as 'Uhr'
    // is copied and not read as pattern letters.
    const std::vector<FormatCase> cases = {
        { "Berlin, German", QStringLiteral("EEE d. MMM HH:mm:ss"), deDE, "Europe/Berlin",
            QStringLiteral("Di. 5. M\u00e4rz 15:07:09") },
        { "Berlin, English", QStringLiteral("EEE MMM d HH:mm"), enUS, "Europe/Berlin",
            QStringLiteral("Tue Mar 5 15:07") },
        { "New York twelve-hour", QStringLiteral("h:mm a"), enUS, "America/New_York",
            QStringLiteral("9:07 AM") },
        { "Tokyo next day", QStringLiteral("yyyy-MM-dd HH:mm"), enUS, "Asia/Tokyo",
            QStringLiteral("2024-03-05 23:07") },
        { "UTC", QStringLiteral("HH:mm:ss"), enUS, "UTC", QStringLiteral("14:07:09") },
        { "quoted literal", QStringLiteral("HH 'Uhr'"), deDE, "Europe/Berlin", QStringLiteral("15 Uhr") },
        { "offset zone ICU does not name", QStringLiteral("HH:mm"), enUS, "UTC+05:30",
            QStringLiteral("19:37") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QTimeZone zone(c.zone);
        // An invalid zone formats to an empty string, so a zone missing on the machine is told
        // apart here from a formatting error.
        ASSERT_TRUE(zone.isValid());
        EXPECT_EQ(kit::DateFormat::format(c.pattern, fixedInstant(), c.locale, zone), c.expected);
    }
}

TEST(DateFormatTest, TheSystemZoneIsTheDefault)
{
    // The test main fixes TZ=Europe/Berlin.
    EXPECT_EQ(
        kit::DateFormat::format(QStringLiteral("HH:mm"), fixedInstant(), enUS), QStringLiteral("15:07"));
}

TEST(DateFormatTest, FormatFromTemplateCombinesBoth)
{
    // MMMd becomes "d. MMM" in German and so "5. März"; EEE becomes the stand-alone weekday,
    // "Tue".
    EXPECT_EQ(kit::DateFormat::formatFromTemplate(
                  QStringLiteral("MMMd"), fixedInstant(), deDE, QTimeZone("Europe/Berlin")),
        QStringLiteral("5. M\u00e4rz"));
    EXPECT_EQ(kit::DateFormat::formatFromTemplate(
                  QStringLiteral("EEE"), fixedInstant(), enUS, QTimeZone("Europe/Berlin")),
        QStringLiteral("Tue"));
}

TEST(DateFormatTest, BadInputGivesAnEmptyResult)
{
    // An invalid zone passed explicitly is an error, unlike leaving the zone out, which means the
    // system zone.
    EXPECT_TRUE(kit::DateFormat::format(QStringLiteral("HH:mm"), QDateTime(), enUS).isEmpty());
    EXPECT_TRUE(
        kit::DateFormat::format(QStringLiteral("HH:mm"), fixedInstant(), enUS, QTimeZone()).isEmpty());
    EXPECT_TRUE(kit::DateFormat::format(QString(), fixedInstant(), enUS).isEmpty());
    // A letter that is no pattern field is an ICU error.
    EXPECT_TRUE(kit::DateFormat::format(QStringLiteral("HH:mm t"), fixedInstant(), enUS).isEmpty());
}

TEST(DateFormatTest, WeeksOfTheYearFollowTheLocalesWeekRules)
{
    struct Case
    {
        const char *name;
        QDate date;
        const char *locale;
        int expected;
    };
    // ISO weeks begin on Monday and belong to the year that holds their Thursday. Friday 1 January
    // 2027 has its Thursday on 31 December 2026, hence week 53; Monday 29 December 2025 has it on
    // 1 January 2026, hence week 1. US weeks begin on Sunday, and the one holding 1 January is
    // week 1. Zero, which is no week number, stands for an invalid date.
    const Case cases[] = {
        { "US weeks: 1 January is always week 1", QDate(2027, 1, 1), "en_US", 1 },
        { "ISO weeks: a Friday 1 January ends the old year's week 53", QDate(2027, 1, 1), "de_DE", 53 },
        { "ISO weeks: Sunday 3 January still in week 53", QDate(2027, 1, 3), "de_DE", 53 },
        { "ISO weeks: the first Monday starts week 1", QDate(2027, 1, 4), "de_DE", 1 },
        { "ISO weeks: a Sunday 1 January ends week 52", QDate(2023, 1, 1), "fr_FR", 52 },
        { "US weeks: Sunday 1 January starts week 1", QDate(2023, 1, 1), "en_US", 1 },
        { "ISO weeks: 29 December can be week 1 of the next year", QDate(2025, 12, 29), "de_DE", 1 },
        { "an invalid date", QDate(), "de_DE", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::DateFormat::weekOfYear(c.date, QLocale(QString::fromLatin1(c.locale))), c.expected);
    }
}

} // namespace

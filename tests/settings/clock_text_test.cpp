/*
 * Checks how clock times, dates and clock words are turned into text under different locales and
 * time format preferences. The state behind them is process-wide, so a fixture resets it before
 * and after each test. Two kinds of output behave differently: the format functions and localized
 * strings see a changed setting at the next call, whereas the formatter objects keep their pattern
 * until they are rebuilt. Several tests leave a rebuild out on purpose to show which kind they are
 * looking at.
 */
#include "settings/clock_text.h"

#include "kit/defaults.h"
#include "settings/user_settings_stored_values.h"

#include "settings_test_support.h"

#include <QTemporaryDir>

namespace {

// The clock texts are process-wide: every test starts from the state of a fresh process.
class ClockTextTest : public ::testing::Test
{
protected:
    // Resetting here as well as in TearDown means a test doesn't rely on what ran before it, even
    // if that was outside this fixture.
    void SetUp() override { reset(); }
    void TearDown() override
    {
        // The process locale is restored before reset(), because reset() rebuilds the formatters
        // with no clock locale set, and then the process locale decides how they look.
        QLocale::setDefault(QLocale::system());
        reset();
    }

    // Both settings are written before the rebuild; in the other order the formatters would still
    // reflect the previous test's settings.
    static void reset()
    {
        setClockLocale(std::nullopt);
        setActiveTimeFormatPreference(TimeFormatPreference::system);
        rebuildDateFormatters();
    }

    // Setting the locale and rebuilding belong together for tests that read formatters. The tests
    // of clockTimeFormatter() count on this helper to refresh the time pattern as well as the date
    // ones.
    static void useClockLocale(const char *name)
    {
        setClockLocale(QLocale(QString::fromLatin1(name)));
        rebuildDateFormatters();
    }

    // Built in local time so that the hour and minute passed in are the ones shown. The fixed date
    // gives the date tests a known weekday, month and day.
    static QDateTime localTime(int hour, int minute)
    {
        return QDateTime(QDate(2025, 3, 7), QTime(hour, minute), Qt::LocalTime); // a Friday
    }
};

TEST_F(ClockTextTest, FixedPreferencesGiveHourAndMinuteWithFixedPeriods)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference preference;
        int hour;
        int minute;
        // The period is nullopt in 24-hour form, which is different from an empty text.
        ClockTimeText expected;
        const char *withPeriod;
    };
    // On the twelve-hour clock, hour 0 and hour 12 both show as 12 and only the period tells them
    // apart; hour 13 becomes 1, and single digits stay unpadded. The 24-hour form pads the hour to
    // two digits, so hour 0 gives "00:05".
    const Case cases[] = {
        { "midnight shows as 12", TimeFormatPreference::twelveHour, 0, 5, { "12:05", "AM" }, "12:05 AM" },
        { "noon is PM", TimeFormatPreference::twelveHour, 12, 5, { "12:05", "PM" }, "12:05 PM" },
        { "afternoon", TimeFormatPreference::twelveHour, 13, 7, { "1:07", "PM" }, "1:07 PM" },
        { "morning hour has no leading zero", TimeFormatPreference::twelveHour, 9, 5, { "9:05", "AM" },
            "9:05 AM" },
        { "last minute before noon", TimeFormatPreference::twelveHour, 11, 59, { "11:59", "AM" },
            "11:59 AM" },
        { "24-hour midnight", TimeFormatPreference::twentyFourHour, 0, 5, { "00:05", std::nullopt },
            "00:05" },
        { "24-hour afternoon", TimeFormatPreference::twentyFourHour, 13, 7, { "13:07", std::nullopt },
            "13:07" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No rebuild follows: the two functions below must pick up the new preference by
        // themselves.
        setActiveTimeFormatPreference(c.preference);
        EXPECT_EQ(formatClockTime(localTime(c.hour, c.minute)), c.expected);
        EXPECT_EQ(formatClockTimeWithPeriod(localTime(c.hour, c.minute)), QString::fromLatin1(c.withPeriod));
    }
}

// The date carries its own zone, UTC, and the result must still be the local hour. The 24-hour
// preference keeps the period out of the picture, so the time text alone shows the shift.
TEST_F(ClockTextTest, HourAndMinuteComeFromTheLocalZoneNotFromTheDatesOwnZone)
{
    setActiveTimeFormatPreference(TimeFormatPreference::twentyFourHour);
    // 12:30 UTC is 13:30 in Berlin (the tests' zone) in March.
    const QDateTime utc(QDate(2025, 3, 7), QTime(12, 30), Qt::UTC);
    EXPECT_EQ(formatClockTime(utc).time, "13:30");
}

// Relies on SetUp having left the preference at system, the only setting under which the locale is
// asked. Region matters as well as language: en_US gives 12 hours and en_GB gives 24.
TEST_F(ClockTextTest, TheSystemPreferenceFollowsTheClockLocalesHourTemplate)
{
    struct Case
    {
        const char *locale;
        bool uses24Hour;
    };
    const Case cases[] = {
        { "en_US", false },
        { "ko_KR", false },
        { "de_DE", true },
        { "fr_FR", true },
        { "es_ES", true },
        { "pt_PT", true },
        { "pt_BR", true },
        { "ja_JP", true },
        { "en_GB", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        useClockLocale(c.locale);
        EXPECT_EQ(uses24HourClock(), c.uses24Hour);
    }
}

// Each half pairs a locale with the preference that contradicts it, so the expected answer can't
// come from the locale by accident.
TEST_F(ClockTextTest, AFixedPreferenceOverridesTheClockLocale)
{
    useClockLocale("de_DE");
    setActiveTimeFormatPreference(TimeFormatPreference::twelveHour);
    EXPECT_FALSE(uses24HourClock());
    useClockLocale("en_US");
    setActiveTimeFormatPreference(TimeFormatPreference::twentyFourHour);
    EXPECT_TRUE(uses24HourClock());
}

// The default locale changes between two calls with nothing rebuilt or set in between, so an
// answer remembered from the first call would fail the second. TearDown puts the default locale
// back.
TEST_F(ClockTextTest, WithoutAClockLocaleTheProcessLocaleDecidesAtEveryCall)
{
    EXPECT_FALSE(uses24HourClock()); // the tests run in en_US
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_TRUE(uses24HourClock());
}

// The formatter's pattern never holds the period: in English it gives "1:07", and only
// formatClockTimeWithPeriod() adds "PM". In German the two texts are the same, as there is no
// period to add.
TEST_F(ClockTextTest, TwelveAndTwentyFourHourTextsInEnglishAndGerman)
{
    const QDateTime afternoon = localTime(13, 7);

    useClockLocale("en_US");
    EXPECT_EQ(formatClockTimeWithPeriod(afternoon), "1:07 PM");
    EXPECT_EQ(clockTimeFormatter().pattern, "h:mm");
    EXPECT_EQ(clockTimeFormatter().string(afternoon), "1:07");

    useClockLocale("de_DE");
    EXPECT_EQ(formatClockTimeWithPeriod(afternoon), "13:07");
    EXPECT_EQ(clockTimeFormatter().pattern, "HH:mm");
    EXPECT_EQ(clockTimeFormatter().string(afternoon), "13:07");
}

TEST_F(ClockTextTest, TheTimeFormatterChangesOnlyWhenRebuilt)
{
    useClockLocale("en_US");
    setActiveTimeFormatPreference(TimeFormatPreference::twentyFourHour);
    // Still the twelve-hour pattern, built by useClockLocale() while the preference was system;
    // the change made one line earlier has not reached the formatter.
    EXPECT_EQ(clockTimeFormatter().pattern, "h:mm");
    rebuildTimeFormatters();
    EXPECT_EQ(clockTimeFormatter().pattern, "HH:mm");
}

// Writing the language has to do three things in one call: store its raw value, switch the clock
// locale and rebuild the date formatters. The test calls no rebuild itself, so a missing step
// shows up in the next expectation.
TEST_F(ClockTextTest, DateFormattersFollowTheClockLanguageAfterItIsWritten)
{
    // Declared before the defaults object, so the folder is removed only after that object is
    // gone. It keeps the test's values out of real settings.
    QTemporaryDir folder;
    kit::Defaults defaults(folder.filePath(QStringLiteral("defaults.json")));
    const QString key = QStringLiteral("tovira_clock_language");
    const QDateTime friday = localTime(10, 0);

    writeClockLanguage(ClockLanguage::fr, defaults, key);
    EXPECT_EQ(defaults.string(key), "fr");
    // Taken by value on purpose; it is used again after the language has changed, to show that a
    // rebuild replaces the shared formatter without touching copies.
    const ClockDateFormatter french = weekdayAbbreviationFormatter();
    EXPECT_EQ(french.string(friday), "ven.");
    EXPECT_EQ(monthDayFormatter().string(friday), "7 mars");
    EXPECT_EQ(fullDateFormatter().string(friday), "7 mars 2025");

    writeClockLanguage(ClockLanguage::ja, defaults, key);
    EXPECT_EQ(defaults.string(key), "ja");
    EXPECT_EQ(weekdayAbbreviationFormatter().string(friday), "金");
    EXPECT_EQ(monthDayFormatter().string(friday), "3月7日");
    EXPECT_EQ(fullDateFormatter().string(friday), "2025年3月7日");
    EXPECT_EQ(french.string(friday), "ven.") << "a copy keeps the locale it was made with";

    // The stored text "pt_BR" differs from the enumerator's spelling, so it must not be derived
    // from the enumerator's name.
    writeClockLanguage(ClockLanguage::ptBR, defaults, key);
    EXPECT_EQ(defaults.string(key), "pt_BR");
    EXPECT_EQ(clockLocale(), QLocale(QStringLiteral("pt_BR")));

    // Choosing system clears the clock locale instead of storing the current one, so the texts go
    // back to the process locale, English here.
    writeClockLanguage(ClockLanguage::system, defaults, key);
    EXPECT_EQ(defaults.string(key), "system");
    EXPECT_FALSE(clockLocale().has_value());
    EXPECT_EQ(monthDayFormatter().string(friday), "Mar 7");
    EXPECT_EQ(fullDateFormatter().string(friday), "Mar 7, 2025");
}

// The locale decides the order and the separators, not just the weekday's name: English puts the
// month first, German the day.
TEST_F(ClockTextTest, TheMonthDayWeekdayTemplateIsLocalizedByTheClockLocale)
{
    const QDateTime friday = localTime(10, 0);
    useClockLocale("en_US");
    EXPECT_EQ(monthDayWeekdayFormatter().string(friday), "Fri, 3/7");
    useClockLocale("de_DE");
    EXPECT_EQ(monthDayWeekdayFormatter().string(friday), "Fr., 7.3.");
}

TEST_F(ClockTextTest, ClockStringsFollowTheClockLanguageNotTheSystemLanguage)
{
    struct Case
    {
        const char *name;
        // Nullopt stands for no clock locale at all, which is not the same as a locale that
        // happens to be English.
        std::optional<const char *> clockLocale;
        const char *key;
        QString expected;
    };
    // The two Brazilian rows show the order of lookup: "Weather" has a Brazilian text, "Clima",
    // which wins over Portugal's "Meteorologia", while "Moon" has none and falls back to the
    // general Portuguese "Lua".
    const Case cases[] = {
        { "no clock locale: the system language (English)", std::nullopt, "Weather", "Weather" },
        { "French", "fr_FR", "Weather", QStringLiteral("Météo") },
        { "Japanese", "ja_JP", "Weather", QStringLiteral("天気") },
        { "Brazilian Portuguese has its own text", "pt_BR", "Weather", "Clima" },
        { "Brazilian Portuguese falls back to Portuguese", "pt_BR", "Moon", "Lua" },
        { "Portugal's Portuguese", "pt_PT", "Weather", "Meteorologia" },
        { "English clock language", "en_US", "Weather", "Weather" },
        { "a key without a translation comes back unchanged", "fr_FR", "No such clock text",
            "No such clock text" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, without useClockLocale(): the strings are looked up at each call and need
        // no rebuild.
        setClockLocale(c.clockLocale ? std::optional<QLocale>(QLocale(QString::fromLatin1(*c.clockLocale)))
                                     : std::nullopt);
        EXPECT_EQ(localizedClockString(c.key), c.expected);
    }
    setClockLocale(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(localizedClockString(QStringLiteral("Sunset")), "Sonnenuntergang") << "a key held as a QString";
}

} // namespace

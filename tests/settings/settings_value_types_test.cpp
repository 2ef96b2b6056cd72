/*
 * Pins down the stored texts of the settings enums and the texts shown for languages, temperatures
 * and speeds. A template walks the cases of an enum and checks them against a list in both
 * directions, value to text and text to value. The remaining tests use tables for near misses that
 * must not parse, for locales and for rounding. The raw values are literals here, so changing a
 * stored text or the order of the cases fails a test.
 */
#include "settings/settings_value_types.h"

#include "settings_test_support.h"

namespace {

// Returns void because ASSERT_EQ leaves the function with a plain return. A failed size check
// therefore ends this helper only, and the calling test goes on with the next enum.
template <typename E> void expectRawValues(const QStringList &expected)
{
    const QList<E> &cases = allCases<E>();
    // Must come before the loop, which indexes the expected list by the positions of the cases.
    ASSERT_EQ(cases.size(), expected.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rawValue(cases[i]), expected[i]);
        // The parsed value is an optional, so a text that does not parse compares unequal and is
        // reported, without being dereferenced.
        EXPECT_EQ(fromRawValue<E>(expected[i]), cases[i]) << expected[i].toStdString();
    }
}

} // namespace

TEST(SettingsValueTypesTest, EveryCaseRoundTripsThroughItsRawValueInDeclaredOrder)
{
    expectRawValues<TimeFormatPreference>({ "system", "twelveHour", "twentyFourHour" });
    expectRawValues<ClockLanguage>({ "system", "en", "fr", "de", "es", "pt", "pt_BR", "ja", "ko" });
    expectRawValues<TemperatureUnit>({ "celsius", "fahrenheit" });
    expectRawValues<SpeedUnit>({ "kmh", "mph" });
}

TEST(SettingsValueTypesTest, TextsThatAreNoRawValueParseToNothing)
{
    // Matching is exact in case, separator and spaces. "ptBR" is the enumerator's name while the
    // stored text is "pt_BR", so the two must not be mixed up.
    for (const char *text : { "ptBR", "PT_BR", "pt_br", "pt-BR", "", " en", "English", "System" })
        EXPECT_FALSE(fromRawValue<ClockLanguage>(QString::fromUtf8(text)).has_value()) << text;
    for (const char *text : { "", "12", "24", "TwelveHour", "twelvehour" })
        EXPECT_FALSE(fromRawValue<TimeFormatPreference>(QString::fromUtf8(text)).has_value()) << text;
    EXPECT_FALSE(fromRawValue<TemperatureUnit>(QStringLiteral("Celsius")).has_value());
    EXPECT_FALSE(fromRawValue<SpeedUnit>(QStringLiteral("km/h")).has_value());
}

TEST(SettingsValueTypesTest, ClockLanguagesNameThemselvesAndHaveFixedLocales)
{
    struct Case
    {
        ClockLanguage language;
        const char *name;
        const char *locale;
    };
    // Portuguese appears twice, and the plain entry must give pt_PT, not the Brazilian locale.
    const Case cases[] = {
        { ClockLanguage::en, "English", "en_US" },
        { ClockLanguage::fr, "Français", "fr_FR" },
        { ClockLanguage::de, "Deutsch", "de_DE" },
        { ClockLanguage::es, "Español", "es_ES" },
        { ClockLanguage::pt, "Português", "pt_PT" },
        { ClockLanguage::ptBR, "Português (Brasil)", "pt_BR" },
        { ClockLanguage::ja, "日本語", "ja_JP" },
        { ClockLanguage::ko, "한국어", "ko_KR" },
    };
    for (const Case &c : cases) {
        // The names contain accents, kana and Hangul, so they are decoded as UTF-8; the locale
        // names are plain ASCII.
        EXPECT_EQ(displayName(c.language), QString::fromUtf8(c.name));
        const std::optional<QLocale> fixed = locale(c.language);
        ASSERT_TRUE(fixed.has_value()) << c.locale;
        EXPECT_EQ(fixed->name(), QString::fromLatin1(c.locale));
    }
    // The system choice is stored as "system" but shown as "Auto". It has no locale of its own, so
    // callers must handle the empty optional.
    EXPECT_EQ(displayName(ClockLanguage::system), QStringLiteral("Auto"));
    EXPECT_FALSE(locale(ClockLanguage::system).has_value());
}

TEST(SettingsValueTypesTest, TemperaturesAreConvertedAndRoundedOnce)
{
    struct Case
    {
        TemperatureUnit unit;
        int celsius;
        const char *text;
    };
    // Fahrenheit is celsius × 9 / 5 + 32, rounded to the nearest whole degree at the end: 21 gives
    // 37.8 + 32 = 69.8, shown as 70. Cutting off the fraction would show 69, and -21 would become
    // -5 instead of -6.
    const Case cases[] = {
        { TemperatureUnit::celsius, 21, "21°C" }, { TemperatureUnit::celsius, -3, "-3°C" },
        { TemperatureUnit::fahrenheit, 21, "70°F" }, // 69.8
        { TemperatureUnit::fahrenheit, -3, "27°F" }, // 26.6
        { TemperatureUnit::fahrenheit, 0, "32°F" }, { TemperatureUnit::fahrenheit, -40, "-40°F" },
        { TemperatureUnit::fahrenheit, 37, "99°F" }, // 98.6
        { TemperatureUnit::fahrenheit, -21, "-6°F" }, // -5.8
    };
    for (const Case &c : cases)
        EXPECT_EQ(format(c.unit, c.celsius), QString::fromUtf8(c.text));
}

TEST(SettingsValueTypesTest, SpeedsAreConvertedAndRoundedOnce)
{
    struct Case
    {
        SpeedUnit unit;
        int kmh;
        const char *text;
    };
    // Small speeds show the rounding best: 1 km/h is 0.62 mph and must not become 0, while 4 km/h
    // is 2.49 and stays at 2. A negative speed rounds to the nearest as well, so -3.11 gives -3,
    // not -4.
    const Case cases[] = {
        { SpeedUnit::kmh, 12, "12 km/h" },
        { SpeedUnit::mph, 12, "7 mph" }, // 7.46
        { SpeedUnit::mph, 100, "62 mph" },
        { SpeedUnit::mph, 0, "0 mph" },
        { SpeedUnit::mph, 1, "1 mph" }, // 0.62
        { SpeedUnit::mph, 4, "2 mph" }, // 2.49
        { SpeedUnit::mph, 5, "3 mph" }, // 3.11
        { SpeedUnit::mph, -5, "-3 mph" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(format(c.unit, c.kmh), QString::fromUtf8(c.text));
}

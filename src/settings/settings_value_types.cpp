/*
 * Converts the clock and unit preferences to stored text and back, and gives the texts and locales
 * shown to the user. One constant table per enum serves rawValue, fromRawValue and allCases alike,
 * so the directions cannot drift apart. The display names, locales and unit formats are switches
 * instead, so a new enumerator needs both its table row and a case in each switch over its enum.
 * Apart from lists built on first use, nothing is kept between calls.
 */
#include "settings/settings_value_types.h"

#include "kit/localization.h"
#include "settings/raw_value_table_p.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using RawValueTable::Row;

constexpr std::array<Row<TimeFormatPreference>, 3> timeFormatRows { {
    { TimeFormatPreference::system, "system"_L1 },
    { TimeFormatPreference::twelveHour, "twelveHour"_L1 },
    { TimeFormatPreference::twentyFourHour, "twentyFourHour"_L1 },
} };

// These texts are what is stored: renaming one makes settings saved under the old text unreadable,
// and the caller then falls back to its default.
constexpr std::array<Row<ClockLanguage>, 9> clockLanguageRows { {
    { ClockLanguage::system, "system"_L1 },
    { ClockLanguage::en, "en"_L1 },
    { ClockLanguage::fr, "fr"_L1 },
    { ClockLanguage::de, "de"_L1 },
    { ClockLanguage::es, "es"_L1 },
    { ClockLanguage::pt, "pt"_L1 },
    { ClockLanguage::ptBR, "pt_BR"_L1 },
    { ClockLanguage::ja, "ja"_L1 },
    { ClockLanguage::ko, "ko"_L1 },
} };

constexpr std::array<Row<TemperatureUnit>, 2> temperatureUnitRows { {
    { TemperatureUnit::celsius, "celsius"_L1 },
    { TemperatureUnit::fahrenheit, "fahrenheit"_L1 },
} };

constexpr std::array<Row<SpeedUnit>, 2> speedUnitRows { {
    { SpeedUnit::kmh, "kmh"_L1 },
    { SpeedUnit::mph, "mph"_L1 },
} };

// Turns tables of different lengths into one span type per enum, so the table helpers need not
// know the row count. The span only points at the table, which is fine because the tables are
// static constants.
template <typename E, std::size_t N> std::span<const Row<E>> rows(const std::array<Row<E>, N> &table)
{
    return std::span<const Row<E>>(table);
}

} // namespace

QString rawValue(TimeFormatPreference preference)
{
    return RawValueTable::rawValue(rows(timeFormatRows), preference);
}

QString rawValue(ClockLanguage language)
{
    return RawValueTable::rawValue(rows(clockLanguageRows), language);
}

QString rawValue(TemperatureUnit unit)
{
    return RawValueTable::rawValue(rows(temperatureUnitRows), unit);
}

QString rawValue(SpeedUnit unit)
{
    return RawValueTable::rawValue(rows(speedUnitRows), unit);
}

template <> std::optional<TimeFormatPreference> fromRawValue<TimeFormatPreference>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(timeFormatRows), rawValue);
}

template <> std::optional<ClockLanguage> fromRawValue<ClockLanguage>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(clockLanguageRows), rawValue);
}

template <> std::optional<TemperatureUnit> fromRawValue<TemperatureUnit>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(temperatureUnitRows), rawValue);
}

template <> std::optional<SpeedUnit> fromRawValue<SpeedUnit>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(speedUnitRows), rawValue);
}

template <> const QList<TimeFormatPreference> &allCases<TimeFormatPreference>()
{
    // Built on first use and kept until the program exits, so the returned reference stays valid
    // for callers that hold on to it.
    static const QList<TimeFormatPreference> cases = RawValueTable::allCases(rows(timeFormatRows));
    return cases;
}

template <> const QList<ClockLanguage> &allCases<ClockLanguage>()
{
    static const QList<ClockLanguage> cases = RawValueTable::allCases(rows(clockLanguageRows));
    return cases;
}

template <> const QList<TemperatureUnit> &allCases<TemperatureUnit>()
{
    static const QList<TemperatureUnit> cases = RawValueTable::allCases(rows(temperatureUnitRows));
    return cases;
}

template <> const QList<SpeedUnit> &allCases<SpeedUnit>()
{
    static const QList<SpeedUnit> cases = RawValueTable::allCases(rows(speedUnitRows));
    return cases;
}

QString displayName(ClockLanguage language)
{
    switch (language) {
    case ClockLanguage::system:
        // The only name that goes through translation, as it is a word and not a language's own
        // name.
        return kit::tr("Auto");
    case ClockLanguage::en:
        return u"English"_s;
    case ClockLanguage::fr:
        return u"Français"_s;
    case ClockLanguage::de:
        return u"Deutsch"_s;
    case ClockLanguage::es:
        return u"Español"_s;
    case ClockLanguage::pt:
        return u"Português"_s;
    case ClockLanguage::ptBR:
        return u"Português (Brasil)"_s;
    case ClockLanguage::ja:
        return u"日本語"_s;
    case ClockLanguage::ko:
        return u"한국어"_s;
    }
    // Reached only by a value that is no enumerator, such as a cast integer. With no default label
    // in the switch, compilers can warn about an enumerator left out.
    return QString();
}

std::optional<QLocale> locale(ClockLanguage language)
{
    switch (language) {
    case ClockLanguage::system:
        // None leaves the choice of the system locale to the caller, who can tell it apart from a
        // fixed language.
        return std::nullopt;
    case ClockLanguage::en:
        return QLocale(u"en_US"_s);
    case ClockLanguage::fr:
        return QLocale(u"fr_FR"_s);
    case ClockLanguage::de:
        return QLocale(u"de_DE"_s);
    case ClockLanguage::es:
        return QLocale(u"es_ES"_s);
    // The territory is spelled out because Qt resolves a bare "pt" to Brazil, which has its own
    // case below.
    case ClockLanguage::pt:
        return QLocale(u"pt_PT"_s);
    case ClockLanguage::ptBR:
        return QLocale(u"pt_BR"_s);
    case ClockLanguage::ja:
        return QLocale(u"ja_JP"_s);
    case ClockLanguage::ko:
        return QLocale(u"ko_KR"_s);
    }
    return std::nullopt;
}

QString format(TemperatureUnit unit, int celsius)
{
    switch (unit) {
    case TemperatureUnit::celsius:
        // QString::number ignores the locale: plain digits, a minus sign for negatives and no
        // grouping.
        return QString::number(celsius) + u"°C"_s;
    // 21 gives 69.8 and so "70°F"; -18 gives -0.4, which becomes the integer 0 and prints "0°F"
    // without a minus sign. Whole degrees Celsius land on multiples of 0.2, so an exact half does
    // not occur.
    case TemperatureUnit::fahrenheit:
        // std::llround rounds half away from zero; the widened range holds every converted int.
        return QString::number(std::llround(double(celsius) * 9.0 / 5.0 + 32.0)) + u"°F"_s;
    }
    return QString();
}

QString format(SpeedUnit unit, int kilometresPerHour)
{
    switch (unit) {
    case SpeedUnit::kmh:
        return QString::number(kilometresPerHour) + u" km/h"_s;
    case SpeedUnit::mph:
        // 12 gives 7.46 and so "7 mph"; 13 gives 8.08 and so "8 mph". Rounding happens once, on
        // the final product.
        return QString::number(std::llround(double(kilometresPerHour) * 0.621371)) + u" mph"_s;
    }
    return QString();
}

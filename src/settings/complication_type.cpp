/*
 * Holds the fixed facts about each complication kind in one table and answers the lookups on
 * kinds, families and categories from it and two smaller tables. Facts about a kind are found by
 * using its enum value as an index, while reading a stored name goes through the RawValueTable
 * helpers over rows of value and name. The row list for kinds is derived from the catalogue, so a
 * kind's name is written once. Tables and case lists are constant after they are made; localized
 * titles are looked up anew at each call.
 */
#include "settings/complication_type.h"

#include "kit/localization.h"
#include "settings/raw_value_table_p.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using Family = ComplicationFamily;
using Category = ComplicationCategory;

// One kind's row. The text members point at string literals, so a row owns none of its texts and
// they stay valid for the whole run.
struct Info
{
    ComplicationType type;
    // The name written to stored configurations; changing it cuts the link to what users have
    // saved.
    QLatin1StringView raw;
    Category category;
    // In the order families() hands out; an empty list means the kind fits no family, as for
    // `none`.
    QList<Family> families;
    const char *shortName; // English source texts of the localized names
    const char *displayName;
    // Not unique, so it cannot identify a kind: `dateShort` and `dateDayNumber` both use
    // "calendar".
    const char *symbol;
};

// The catalogue, in declaration order.
const std::array<Info, 24> &catalogue()
{
    using T = ComplicationType;
    using F = Family;
    // Row positions must match the enum, because info() indexes by value. A new kind needs its row
    // at the same position as its enumerator and a larger size both here and in typeRows(). A size
    // raised without a row would leave an entry with null text pointers.
    static const std::array<Info, 24> infos { {
        { T::weatherTemperature, "weatherTemperature"_L1, Category::weather, { F::smallText }, "Temperature",
            "Temperature", "thermometer.medium" },
        { T::weatherWind, "weatherWind"_L1, Category::weather, { F::smallText, F::iconWithText }, "Wind",
            "Wind", "wind" },
        { T::weatherConditionText, "weatherConditionText"_L1, Category::weather,
            { F::smallText, F::mediumText, F::iconWithText }, "Conditions", "Conditions", "cloud.sun" },
        { T::weatherConditionIcon, "weatherConditionIcon"_L1, Category::weather, { F::iconWithText },
            "Cond. Icon", "Condition Icon", "cloud.sun.fill" },
        { T::weatherSummary, "weatherSummary"_L1, Category::weather, { F::largeText, F::iconWithText },
            "Summary", "Summary", "cloud.sun.rain" },
        { T::weatherFull, "weatherFull"_L1, Category::weather, { F::largeText, F::iconWithText },
            "Temp + Wind", "Temp + Wind", "wind" },
        { T::weatherTemperatureCondition, "weatherTemperatureCondition"_L1, Category::weather,
            { F::largeText, F::iconWithText }, "Temp + Cond.", "Temp + Conditions", "cloud.sun.fill" },
        { T::dateShort, "dateShort"_L1, Category::dateCalendar, { F::smallText, F::mediumText }, "Date",
            "Date", "calendar" },
        { T::dateFull, "dateFull"_L1, Category::dateCalendar, { F::mediumText, F::largeText }, "Full Date",
            "Date (Full)", "calendar.badge.clock" },
        { T::weekday, "weekday"_L1, Category::dateCalendar, { F::smallText }, "Weekday", "Weekday",
            "textformat" },
        { T::dateCompact, "dateCompact"_L1, Category::dateCalendar, { F::smallText, F::mediumText },
            "Compact Date", "Date Compact", "calendar.day.timeline.leading" },
        { T::weekNumber, "weekNumber"_L1, Category::dateCalendar, { F::smallText }, "Week", "Week Number",
            "number" },
        { T::dateWeekdayDay, "dateWeekdayDay"_L1, Category::dateCalendar, { F::smallText, F::mediumText },
            "Fri 26", "Weekday + Day", "calendar.badge.clock" },
        { T::dateDayNumber, "dateDayNumber"_L1, Category::dateCalendar, { F::smallText }, "Fr 26", "Day",
            "calendar" },
        { T::dateNumericShort, "dateNumericShort"_L1, Category::dateCalendar, { F::smallText, F::mediumText },
            "xx-xx", "Numeric Date", "calendar" },
        { T::dateNumericFull, "dateNumericFull"_L1, Category::dateCalendar, { F::mediumText, F::largeText },
            "xx-xx-xxxx", "Numeric Date (Full)", "calendar" },
        { T::batteryLevel, "batteryLevel"_L1, Category::system, { F::smallText, F::iconWithText }, "Battery",
            "Battery", "battery.75percent" },
        { T::batteryStatus, "batteryStatus"_L1, Category::system,
            { F::smallText, F::mediumText, F::iconWithText }, "Charging / Batt.", "Status + Battery",
            "battery.100percent.bolt" },
        { T::playingNow, "playingNow"_L1, Category::media, { F::iconWithText, F::mediumText, F::largeText },
            "Playing Now", "Playing Now", "play.circle.fill" },
        { T::moonPhase, "moonPhase"_L1, Category::astronomy, { F::smallText, F::iconWithText }, "Moon",
            "Lunar Phase", "moon.circle" },
        { T::sunriseSunset, "sunriseSunset"_L1, Category::astronomy, { F::largeText, F::iconWithText },
            "Rise + Set", "Sunrise + Sunset", "sunrise.fill" },
        { T::sunrise, "sunrise"_L1, Category::astronomy, { F::smallText, F::iconWithText }, "Sunrise",
            "Sunrise", "sunrise.fill" },
        { T::sunset, "sunset"_L1, Category::astronomy, { F::smallText, F::iconWithText }, "Sunset", "Sunset",
            "sunset.fill" },
        { T::none, "none"_L1, Category::system, {}, "None", "None", "minus.circle" },
    } };
    return infos;
}

// Direct index without a search or range check: `weatherWind` has value 1 and gets the second row.
// The argument must be a declared enumerator, and a row out of place would silently give one kind
// another's facts.
const Info &info(ComplicationType type)
{
    return catalogue()[size_t(type)];
}

using RawValueTable::Row;

// The catalogue reduced to value and name, the shape the RawValueTable helpers take.
const std::array<Row<ComplicationType>, 24> &typeRows()
{
    // The lambda runs once, on the first call. Later calls return the same array, so spans made
    // over it stay valid.
    static const std::array<Row<ComplicationType>, 24> rows = [] {
        std::array<Row<ComplicationType>, 24> table {};
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = { catalogue()[i].type, catalogue()[i].raw };
        return table;
    }();
    return rows;
}

// Unlike the catalogue these rows are not indexed by value; the value in each row ties it to its
// name.
constexpr std::array<Row<Family>, 4> familyRows { {
    { Family::smallText, "smallText"_L1 },
    { Family::mediumText, "mediumText"_L1 },
    { Family::largeText, "largeText"_L1 },
    { Family::iconWithText, "iconWithText"_L1 },
} };

// These names are identifiers, separate from the localized section titles that displayName()
// gives.
constexpr std::array<Row<Category>, 5> categoryRows { {
    { Category::weather, "weather"_L1 },
    { Category::dateCalendar, "dateCalendar"_L1 },
    { Category::system, "system"_L1 },
    { Category::media, "media"_L1 },
    { Category::astronomy, "astronomy"_L1 },
} };

// Gives tables of different lengths one span type, with E deduced from the array. The span does
// not own its rows, so the table must outlive it; the tables passed here all have static lifetime.
template <typename E, std::size_t N> std::span<const Row<E>> rows(const std::array<Row<E>, N> &table)
{
    return std::span<const Row<E>>(table);
}

} // namespace

// Reads the catalogue row directly, where the family and category overloads go through their row
// tables.
QString rawValue(ComplicationType type)
{
    return QString(info(type).raw);
}

QString rawValue(ComplicationFamily family)
{
    return RawValueTable::rawValue(rows(familyRows), family);
}

QString rawValue(ComplicationCategory category)
{
    return RawValueTable::rawValue(rows(categoryRows), category);
}

// Same text as the stored name, so an identity can be turned back into its kind with
// fromRawValue().
QString id(ComplicationType type)
{
    return rawValue(type);
}

// The way back from stored text. None is a normal outcome for a name the table lacks, and
// ComplicationConfig::fromJson() relies on it to reject a configuration.
template <> std::optional<ComplicationType> fromRawValue<ComplicationType>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(typeRows()), rawValue);
}

template <> std::optional<ComplicationFamily> fromRawValue<ComplicationFamily>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(familyRows), rawValue);
}

template <> std::optional<ComplicationCategory> fromRawValue<ComplicationCategory>(const QString &rawValue)
{
    return RawValueTable::fromRawValue(rows(categoryRows), rawValue);
}

template <> const QList<ComplicationType> &allCases<ComplicationType>()
{
    // Built on the first call and then shared, so callers may hold the returned reference.
    static const QList<ComplicationType> cases = RawValueTable::allCases(rows(typeRows()));
    return cases;
}

template <> const QList<ComplicationFamily> &allCases<ComplicationFamily>()
{
    static const QList<ComplicationFamily> cases = RawValueTable::allCases(rows(familyRows));
    return cases;
}

template <> const QList<ComplicationCategory> &allCases<ComplicationCategory>()
{
    static const QList<ComplicationCategory> cases = RawValueTable::allCases(rows(categoryRows));
    return cases;
}

ComplicationCategory category(ComplicationType type)
{
    return info(type).category;
}

QList<ComplicationFamily> families(ComplicationType type)
{
    // Returns the list by value, which with Qt's implicit sharing copies no elements until someone
    // modifies it.
    return info(type).families;
}

QString shortDisplayName(ComplicationType type)
{
    // The table keeps the English source and translation happens here. Storing the translated text
    // in the static table instead would freeze the language of the first call.
    return kit::tr(info(type).shortName);
}

QString displayName(ComplicationType type)
{
    // Separate from the short name because the two can differ: `dateDayNumber` is "Fr 26" on its
    // card and "Day" as a label.
    return kit::tr(info(type).displayName);
}

QString symbolName(ComplicationType type)
{
    return QString::fromLatin1(info(type).symbol);
}

QString displayName(ComplicationCategory category)
{
    // Has no default case, so compilers that check enum switches can point out a category added
    // without a title.
    switch (category) {
    case ComplicationCategory::weather:
        return kit::tr("Weather");
    case ComplicationCategory::dateCalendar:
        return kit::tr("Date & Calendar");
    case ComplicationCategory::system:
        return kit::tr("System");
    case ComplicationCategory::media:
        return kit::tr("Media");
    case ComplicationCategory::astronomy:
        return kit::tr("Astronomy");
    }
    // Reached only with a value outside the declared categories, which gives a null string.
    return QString();
}

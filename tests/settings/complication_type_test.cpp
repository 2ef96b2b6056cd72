/*
 * Checks the catalogue of complication kinds against a second copy written out here: raw value,
 * category, families, names and symbol for each kind. The two are compared position by position,
 * so a change to a kind has to be made in both places. Further tests draw each kind's symbol into
 * an image to see that something appears, and check how raw texts, families and categories are
 * read and ordered.
 */
#include "kit/graphics/symbols.h"
#include "settings/complication_type.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using T = ComplicationType;
using F = ComplicationFamily;
using C = ComplicationCategory;

// What one kind should report. The families are compared as a list, so their order counts too:
// playingNow, for example, names iconWithText first.
struct CatalogueRow
{
    const char *raw;
    C category;
    QList<F> families;
    const char *shortName;
    const char *displayName;
    const char *symbol;
};

// The catalogue written out independently of the code's table, in declaration order.
const QList<CatalogueRow> &expectedCatalogue()
{
    // Built at the first call and kept until the program ends, which is what makes returning a
    // reference valid.
    static const QList<CatalogueRow> rows {
        { "weatherTemperature", C::weather, { F::smallText }, "Temperature", "Temperature",
            "thermometer.medium" },
        { "weatherWind", C::weather, { F::smallText, F::iconWithText }, "Wind", "Wind", "wind" },
        { "weatherConditionText", C::weather, { F::smallText, F::mediumText, F::iconWithText }, "Conditions",
            "Conditions", "cloud.sun" },
        { "weatherConditionIcon", C::weather, { F::iconWithText }, "Cond. Icon", "Condition Icon",
            "cloud.sun.fill" },
        { "weatherSummary", C::weather, { F::largeText, F::iconWithText }, "Summary", "Summary",
            "cloud.sun.rain" },
        { "weatherFull", C::weather, { F::largeText, F::iconWithText }, "Temp + Wind", "Temp + Wind",
            "wind" },
        { "weatherTemperatureCondition", C::weather, { F::largeText, F::iconWithText }, "Temp + Cond.",
            "Temp + Conditions", "cloud.sun.fill" },
        { "dateShort", C::dateCalendar, { F::smallText, F::mediumText }, "Date", "Date", "calendar" },
        { "dateFull", C::dateCalendar, { F::mediumText, F::largeText }, "Full Date", "Date (Full)",
            "calendar.badge.clock" },
        { "weekday", C::dateCalendar, { F::smallText }, "Weekday", "Weekday", "textformat" },
        { "dateCompact", C::dateCalendar, { F::smallText, F::mediumText }, "Compact Date", "Date Compact",
            "calendar.day.timeline.leading" },
        { "weekNumber", C::dateCalendar, { F::smallText }, "Week", "Week Number", "number" },
        { "dateWeekdayDay", C::dateCalendar, { F::smallText, F::mediumText }, "Fri 26", "Weekday + Day",
            "calendar.badge.clock" },
        { "dateDayNumber", C::dateCalendar, { F::smallText }, "Fr 26", "Day", "calendar" },
        { "dateNumericShort", C::dateCalendar, { F::smallText, F::mediumText }, "xx-xx", "Numeric Date",
            "calendar" },
        { "dateNumericFull", C::dateCalendar, { F::mediumText, F::largeText }, "xx-xx-xxxx",
            "Numeric Date (Full)", "calendar" },
        { "batteryLevel", C::system, { F::smallText, F::iconWithText }, "Battery", "Battery",
            "battery.75percent" },
        { "batteryStatus", C::system, { F::smallText, F::mediumText, F::iconWithText }, "Charging / Batt.",
            "Status + Battery", "battery.100percent.bolt" },
        { "playingNow", C::media, { F::iconWithText, F::mediumText, F::largeText }, "Playing Now",
            "Playing Now", "play.circle.fill" },
        { "moonPhase", C::astronomy, { F::smallText, F::iconWithText }, "Moon", "Lunar Phase",
            "moon.circle" },
        { "sunriseSunset", C::astronomy, { F::largeText, F::iconWithText }, "Rise + Set", "Sunrise + Sunset",
            "sunrise.fill" },
        { "sunrise", C::astronomy, { F::smallText, F::iconWithText }, "Sunrise", "Sunrise", "sunrise.fill" },
        { "sunset", C::astronomy, { F::smallText, F::iconWithText }, "Sunset", "Sunset", "sunset.fill" },
        { "none", C::system, {}, "None", "None", "minus.circle" },
    };
    return rows;
}

// A new kind must be added to the expected rows at the same position as in the enum's case list,
// and both counts raised; otherwise this test stops before it compares anything.
TEST(ComplicationTypeTest, TheCatalogueListsTwentyFourKindsInOrder)
{
    const QList<T> &kinds = allCases<T>();
    const QList<CatalogueRow> &rows = expectedCatalogue();
    // These two checks must be ASSERTs: the loop indexes rows with the position in kinds, so a
    // shorter list would be read past its end.
    ASSERT_EQ(kinds.size(), 24);
    ASSERT_EQ(rows.size(), 24);
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const CatalogueRow &row = rows[i];
        // Puts the raw name into each failure message below, since the index alone would not tell
        // which kind is wrong.
        SCOPED_TRACE(row.raw);
        const T kind = kinds[i];
        EXPECT_EQ(rawValue(kind), row.raw);
        EXPECT_EQ(id(kind), row.raw);
        EXPECT_EQ(fromRawValue<T>(QString::fromLatin1(row.raw)), kind);
        EXPECT_EQ(category(kind), row.category);
        EXPECT_EQ(families(kind), row.families);
        // The tests run in English, the source language of the names.
        EXPECT_EQ(shortDisplayName(kind), row.shortName);
        EXPECT_EQ(displayName(kind), row.displayName);
        EXPECT_EQ(symbolName(kind), row.symbol);
    }
}

// A name that is known to the symbol set could still draw nothing, so the test goes on from the
// lookup to the return value of draw() and then to the pixels themselves.
TEST(ComplicationTypeTest, EveryKindsSymbolIsDrawn)
{
    for (const T kind : allCases<T>()) {
        const QString name = symbolName(kind);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(kit::Symbols::contains(name));
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        // Needed before drawing: a new QImage has uninitialised memory, and leftover values there
        // would be counted as ink.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        EXPECT_TRUE(kit::Symbols::draw(painter, name, QRectF(0, 0, 24, 24), { .pointSize = 24 }));
        // Ends painting before the pixels are read, so that all drawing has reached the image.
        painter.end();
        // Counts pixels with any alpha at all, so soft edges count and the colour doesn't matter,
        // not even black.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        }
        // A low bar out of 24 × 24 = 576 pixels: it leaves room for thin symbols but fails for a
        // blank image or a few stray dots.
        EXPECT_GT(inked, 20) << "pixels inked";
    }
}

// Parsing takes the exact raw value only, without trimming, case folding or matching a prefix: "
// none" and "nonee" both fail.
TEST(ComplicationTypeTest, OnlyExactCaseNamesMakeAKind)
{
    for (const char *text : { "WeatherTemperature", "weathertemperature", "weather_temperature", "", "nonee",
             "weekdays", " none" })
        EXPECT_FALSE(fromRawValue<T>(QString::fromLatin1(text)).has_value()) << text;
    // The text "none" is a real kind and must come back as a value; a failed parse is nullopt.
    // Mixing the two up would turn unknown texts into a slot left blank by choice.
    EXPECT_EQ(fromRawValue<T>(QStringLiteral("none")), T::none);
}

TEST(ComplicationTypeTest, FamiliesAndCategoriesListTheirCasesInOrder)
{
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(allCases<F>(), (QList<F> { F::smallText, F::mediumText, F::largeText, F::iconWithText }));
    EXPECT_EQ(rawValue(F::iconWithText), "iconWithText");
    EXPECT_EQ(fromRawValue<F>(QStringLiteral("largeText")), F::largeText);
    EXPECT_EQ(allCases<C>(), (QList<C> { C::weather, C::dateCalendar, C::system, C::media, C::astronomy }));
    // Matched by position to the category order checked one line earlier. A category added to the
    // enum needs a name here too, because the loop runs over the number of cases, not over the
    // length of this array.
    const char *names[] = { "Weather", "Date & Calendar", "System", "Media", "Astronomy" };
    for (qsizetype i = 0; i < allCases<C>().size(); ++i)
        EXPECT_EQ(displayName(allCases<C>()[i]), names[i]);
}

} // namespace

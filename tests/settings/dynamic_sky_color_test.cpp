/*
 * Checks three calculations: a pair of sky colours looked up by sun elevation, the same lookup fed
 * by an elevation derived from the clock, and the sun's position for an instant and a place.
 * Colours are compared through one helper that takes index 0 as the bottom and index 1 as the top,
 * and solar angles are compared in degrees within a tolerance. The clock cases depend on the
 * process's local time zone: one of them expects 05:00 UTC in January to be 06:00 local time.
 */
#include "settings/dynamic_sky_color.h"

#include "settings_test_support.h"

#include <limits>

namespace {

::testing::AssertionResult skyIs(
    const DynamicSkyColor::SkyColors &sky, const QColor &bottom, const QColor &top)
{
    // The comparison is run again on failure so that its own message can be extended with the end
    // of the sky that differs. A wrong bottom returns at once, so the top is not reported with it.
    if (!colorsNear(sky[0], bottom))
        return colorsNear(sky[0], bottom) << " (bottom)";
    if (!colorsNear(sky[1], top))
        return colorsNear(sky[1], top) << " (top)";
    return ::testing::AssertionSuccess();
}

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(DynamicSkyColorTest, StopsAscendFromMinusThirtyToNinety)
{
    // Interpolation divides by the distance between two neighbouring stops, so the ascent must be
    // strict: two equal elevations would make that distance zero.
    const auto &stops = DynamicSkyColor::stops();
    EXPECT_EQ(stops.front().elevation, -30);
    EXPECT_EQ(stops.back().elevation, 90);
    for (std::size_t i = 1; i < stops.size(); ++i)
        EXPECT_LT(stops[i - 1].elevation, stops[i].elevation);
}

TEST(DynamicSkyColorTest, ColoursForSunElevation)
{
    struct Case
    {
        const char *name;
        double elevation;
        QColor bottom;
        QColor top;
    };
    // Between stops a and b, t = (elevation − a) / (b − a), eased to s = t² × (3 − 2t). At -10.5
    // that is t = 1.5 / 6 = 0.25 and s = 0.0625 × 2.5 = 0.15625. Outside the table the end colours
    // hold. NaN compares false with every number, so ordinary range checks do not catch it and its
    // result is pinned separately.
    const Case cases[] = {
        { "far below the table", -90, qtColor("#030712"), qtColor("#0A1021") },
        { "minus infinity", -infinity, qtColor("#030712"), qtColor("#0A1021") },
        { "lowest stop", -30, qtColor("#030712"), qtColor("#0A1021") },
        { "NaN counts as the lowest stop", std::nan(""), qtColor("#030712"), qtColor("#0A1021") },
        { "highest stop", 90, qtColor("#7AAEDB"), qtColor("#2A66AA") },
        { "above the table", 120, qtColor("#7AAEDB"), qtColor("#2A66AA") },
        { "plus infinity", infinity, qtColor("#7AAEDB"), qtColor("#2A66AA") },
        { "exactly a stop", 4, qtColor("#C56A3D"), qtColor("#6F4A8F") },
        { "exactly the stop at -6", -6, qtColor("#3F255C"), qtColor("#202458") },
        // t = 0.5 eases to s = 0.5.
        { "midway between 4 and 6", 5, blendOf("#C56A3D", "#C8986A", 0.5),
            blendOf("#6F4A8F", "#6898C2", 0.5) },
        // t = 0.25 eases to s = 0.15625.
        { "a quarter between -12 and -6", -10.5, blendOf("#102048", "#3F255C", 0.15625),
            blendOf("#1A2952", "#202458", 0.15625) },
    };
    for (const Case &c : cases)
        EXPECT_TRUE(skyIs(DynamicSkyColor::colorsForSunElevation(c.elevation), c.bottom, c.top)) << c.name;
}

TEST(DynamicSkyColorTest, ColoursForClockTimeUseTheLocalHourAndMinute)
{
    struct Case
    {
        const char *name;
        QDateTime date;
        QColor bottom;
        QColor top;
    };
    // In January Berlin is one hour ahead of UTC. On a summer day 05:00 UTC would be 07:00 there,
    // and the last case would no longer land on the stop at -6.
    const QDate day(2024, 1, 15);
    // By day the elevation is sin((hour − 6) / 12 × π) × 68 − 6, so noon gives 68 − 6 = 62 and
    // both 06:00 and 18:00 give -6. The 59 seconds in the 18:00 case are expected to make no
    // difference.
    const Case cases[] = {
        { "06:00 is -6", QDateTime(day, QTime(6, 0), Qt::LocalTime), qtColor("#3F255C"), qtColor("#202458") },
        { "18:00 is -6", QDateTime(day, QTime(18, 0, 59), Qt::LocalTime), qtColor("#3F255C"),
            qtColor("#202458") },
        { "midnight clamps -34 to -30", QDateTime(day, QTime(0, 0), Qt::LocalTime), qtColor("#030712"),
            qtColor("#0A1021") },
        // 62 lies between 45 and 70: t = 0.68, s = 0.758336.
        { "noon is 62", QDateTime(day, QTime(12, 0), Qt::LocalTime), blendOf("#8CC2E8", "#82B7E1", 0.758336),
            blendOf("#3F7EC4", "#2F6EB4", 0.758336) },
        // sin(9.5 / 12 × π) × 68 − 6 = 35.3958, between 20 and 45: s = 0.670638.
        { "15:30 is 35.4", QDateTime(day, QTime(15, 30), Qt::LocalTime),
            blendOf("#A5CAE9", "#8CC2E8", 0.670638455874944),
            blendOf("#5A92CF", "#3F7EC4", 0.670638455874944) },
        // 05:00 UTC is 06:00 in Berlin in winter.
        { "a UTC date is read in local time", QDateTime(day, QTime(5, 0), Qt::UTC), qtColor("#3F255C"),
            qtColor("#202458") },
    };
    for (const Case &c : cases)
        EXPECT_TRUE(skyIs(DynamicSkyColor::colorsForClockTime(c.date), c.bottom, c.top)) << c.name;
}

TEST(DynamicSkyColorTest, SolarPositionAtFixedTimesAndPlaces)
{
    // Latitude counts north and longitude counts east as positive, so Sydney has a negative
    // latitude and New York a negative longitude. The dawn case expects an elevation below zero,
    // so the result must not be cut off at the horizon. The 1999 case makes the day count
    // negative, which the reduction of angles has to survive.
    struct Case
    {
        const char *name;
        const char *utc;
        double latitude;
        double longitude;
        double elevation;
        double azimuth;
    };
    // Worked out separately from the same low-precision formulas.
    const Case cases[] = {
        { "Berlin, midsummer late morning", "2024-06-21T11:00:00Z", 52.52, 13.405, 60.87112727762359,
            176.087843699973 },
        { "Berlin, midsummer early morning", "2024-06-21T05:00:00Z", 52.52, 13.405, 17.18944159925842,
            73.69674349201956 },
        { "Berlin, midsummer evening", "2024-06-21T17:00:00Z", 52.52, 13.405, 19.628680692160632,
            283.2231570480702 },
        { "Sydney, midsummer morning", "2024-12-21T23:00:00Z", -33.87, 151.21, 50.799528106314064,
            86.26466968108636 },
        { "New York, winter dawn", "2024-12-21T12:00:00Z", 40.71, -74.01, -3.6052536175831915,
            118.13173495687981 },
        { "before the epoch of the formulas", "1999-01-01T00:00:00Z", -33.87, 151.21, 61.96077064057139,
            75.10881079683887 },
    };
    for (const Case &c : cases) {
        // The trailing Z gives a UTC date, so these cases do not depend on the machine's zone.
        const QDateTime date = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        ASSERT_TRUE(date.isValid()) << c.name;
        const DynamicSkyColor::SolarPosition sun
            = DynamicSkyColor::solarElevation(date, c.latitude, c.longitude);
        // A millionth of a degree leaves room for rounding only. A more precise solar model would
        // need new expected values.
        EXPECT_NEAR(sun.elevation, c.elevation, 1e-6) << c.name;
        EXPECT_NEAR(sun.azimuth, c.azimuth, 1e-6) << c.name;
    }
}

TEST(DynamicSkyColorTest, EquinoxNoonStandsOverheadAtTheEquator)
{
    // Local solar noon at longitude 0 on the March 2024 equinox is about 12:07 UTC.
    const QDateTime noon(QDate(2024, 3, 20), QTime(12, 7), Qt::UTC);
    // At solar noon the elevation is 90 − |latitude − declination|, and the declination is about 0
    // at the equinox: 90 at the equator, 30 at latitude 60. The sun moves 0.25 degrees a minute,
    // so half a degree covers the rounded time.
    EXPECT_NEAR(DynamicSkyColor::solarElevation(noon, 0, 0).elevation, 90, 0.5);
    EXPECT_NEAR(DynamicSkyColor::solarElevation(noon, 60, 0).elevation, 30, 0.5);
}

TEST(DynamicSkyColorTest, AzimuthRunsFromNorthThroughEast)
{
    const double latitude = 52.52;
    const double longitude = 13.405;
    // Solar noon at this longitude comes about 13.405 / 15 = 0.89 hours before 12:00 UTC, near
    // 11:06. The hours 6, 8 and 10 therefore lie before it and 12, 14 and 16 after it.
    const QDate day(2024, 9, 1);
    for (int hour : { 6, 8, 10 }) {
        const double azimuth
            = DynamicSkyColor::solarElevation(QDateTime(day, QTime(hour, 0), Qt::UTC), latitude, longitude)
                  .azimuth;
        EXPECT_GT(azimuth, 0) << hour;
        EXPECT_LT(azimuth, 180) << hour;
    }
    // In the afternoon the sun is west of south, so the azimuth must go on past 180. An arccosine
    // alone covers only 0 to 180 and would mirror these hours onto the morning.
    for (int hour : { 12, 14, 16 }) {
        const double azimuth
            = DynamicSkyColor::solarElevation(QDateTime(day, QTime(hour, 0), Qt::UTC), latitude, longitude)
                  .azimuth;
        EXPECT_GT(azimuth, 180) << hour;
        EXPECT_LT(azimuth, 360) << hour;
    }
}

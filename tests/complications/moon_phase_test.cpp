/*
 * Checks the arithmetic that turns a moment into a moon phase, and the paths that draw that phase.
 * A date becomes a fraction of the cycle counted from a reference new moon, the fraction falls
 * into one of eight bins, and the bin's symbol name alone is enough to draw the lit shape. Shapes
 * are checked twice, by the points of their polygon and by the pixels they cover once painted.
 * Phase names depend on a clock locale that outlives a single test, so the fixture resets it on
 * both sides of each one.
 */
#include "complications/moon_phase.h"

#include "settings/clock_text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace Qt::StringLiterals;

// Seconds in a day, as a double so that part days such as 14.77 * kDay keep their fraction.
constexpr double kDay = 86400.0;
// 6 January 2000, 14:24 UTC: the reference new moon.
const double kReferenceNewMoon = QDateTime(QDate(2000, 1, 6), QTime(14, 24), Qt::UTC).toSecsSinceEpoch();

class MoonPhaseTest : public ::testing::Test
{
protected:
    // The English names expected below hold only without a locale override, so one left by an
    // earlier test must not leak in.
    void SetUp() override { useClockLocale(std::nullopt); }
    void TearDown() override { useClockLocale(std::nullopt); }

    static void useClockLocale(const std::optional<QLocale> &locale)
    {
        // The locale is set before the formatters are rebuilt; in the other order they would be
        // rebuilt while the old locale still applied.
        setClockLocale(locale);
        rebuildDateFormatters();
    }
};

// The area a painter covers when filling `path`, in pixels of a 1:1 image.
double filledPixels(const QPainterPath &path, int side)
{
    // Sums coverage instead of counting touched pixels: an edge pixel half covered by the
    // antialiased fill adds about 0.5, so the total approximates the geometric area. The path must
    // lie within the side by side square, since whatever falls outside is clipped and not counted.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    double covered = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            covered += qAlpha(image.pixel(x, y)) / 255.0;
    }
    return covered;
}

TEST_F(MoonPhaseTest, BinsAreHalfOpenWithTheNewMoonTakingTheRest)
{
    struct Case
    {
        const char *name;
        double fraction;
        const char *symbol;
        const char *englishName;
        char32_t emoji;
    };
    // Each bin is 1/8 wide and centred on a multiple of 1/8, so the bounds sit at odd multiples of
    // 1/16: first quarter is 0.25 ± 0.0625, from 0.1875 up to but excluding 0.3125. The new moon
    // is split across the wrap, below 0.0625 and from 0.9375. A fraction of 1.5 is not wrapped to
    // 0.5, which would give a full moon.
    const Case cases[] = {
        { "zero", 0.0, "moonphase.new.moon", "New Moon", U'\U0001F311' },
        { "just below the crescent", 0.0624999, "moonphase.new.moon", "New Moon", U'\U0001F311' },
        { "crescent from its lower bound", 0.0625, "moonphase.waxing.crescent", "Waxing Crescent",
            U'\U0001F312' },
        { "first quarter", 0.1875, "moonphase.first.quarter", "First Quarter", U'\U0001F313' },
        { "waxing gibbous", 0.3125, "moonphase.waxing.gibbous", "Waxing Gibbous", U'\U0001F314' },
        { "full moon", 0.4375, "moonphase.full.moon", "Full Moon", U'\U0001F315' },
        { "full moon up to its upper bound", 0.5624999, "moonphase.full.moon", "Full Moon", U'\U0001F315' },
        { "waning gibbous", 0.5625, "moonphase.waning.gibbous", "Waning Gibbous", U'\U0001F316' },
        { "last quarter", 0.6875, "moonphase.last.quarter", "Last Quarter", U'\U0001F317' },
        { "waning crescent", 0.8125, "moonphase.waning.crescent", "Waning Crescent", U'\U0001F318' },
        { "new moon again from 0.9375", 0.9375, "moonphase.new.moon", "New Moon", U'\U0001F311' },
        { "NaN is the new moon", std::numeric_limits<double>::quiet_NaN(), "moonphase.new.moon", "New Moon",
            U'\U0001F311' },
        { "out of range is the new moon", 1.5, "moonphase.new.moon", "New Moon", U'\U0001F311' },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MoonPhaseInfo info = moonPhaseInfoForCycleFraction(c.fraction);
        EXPECT_EQ(info.symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(info.name, QString::fromLatin1(c.englishName));
        EXPECT_EQ(info.emoji, QString::fromUcs4(&c.emoji, 1));
        // Each emoji is a single code point beyond U+FFFF, hence four bytes in UTF-8; an appended
        // variation selector would make it seven.
        EXPECT_EQ(info.emoji.toUtf8().size(), 4);
    }
}

TEST_F(MoonPhaseTest, TheCycleRunsFromTheReferenceNewMoonInBothDirections)
{
    EXPECT_NEAR(moonPhaseCycleFraction(kReferenceNewMoon), 0.0, 1e-6);
    // 14.77 / 29.53059 is about 0.50016, which the tolerance of 0.001 allows.
    EXPECT_NEAR(moonPhaseCycleFraction(kReferenceNewMoon + 14.77 * kDay), 0.5, 0.001);
    // One whole cycle has to land on 0 or just above it. A result just below 1 is the same phase
    // but would fail, because EXPECT_NEAR does not wrap round.
    EXPECT_NEAR(moonPhaseCycleFraction(kReferenceNewMoon + 29.53059 * kDay), 0.0, 1e-6);

    // Before the reference the remainder is negative and is brought back into [0, 1).
    for (double daysBefore : { 1.0, 7.4, 100.0, 10000.0 }) {
        SCOPED_TRACE(daysBefore);
        // For 100 days before, -100 / 29.53059 is about -3.386; the remainder -0.386 plus 1 gives
        // about 0.614.
        const double p = moonPhaseCycleFraction(kReferenceNewMoon - daysBefore * kDay);
        EXPECT_GE(p, 0.0);
        EXPECT_LT(p, 1.0);
    }
    EXPECT_NEAR(moonPhaseCycleFraction(kReferenceNewMoon - 7.4 * kDay), 1.0 - 7.4 / 29.53059, 1e-9);
    // NaN passes through here and becomes a phase only in the binning, which takes it as the new
    // moon.
    EXPECT_TRUE(std::isnan(moonPhaseCycleFraction(std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(MoonPhaseTest, DatesGiveTheirPhaseNamedInTheClockLanguage)
{
    const QDateTime newMoon = QDateTime(QDate(2000, 1, 6), QTime(14, 24), Qt::UTC);
    EXPECT_EQ(moonPhaseInfo(newMoon).symbol, "moonphase.new.moon");
    const QDateTime fullMoon = newMoon.addSecs(qint64(14.77 * kDay));
    EXPECT_EQ(moonPhaseInfo(fullMoon).symbol, "moonphase.full.moon");
    EXPECT_EQ(moonPhaseInfo(fullMoon).name, "Full Moon");
    // A known full moon long before the reference.
    EXPECT_EQ(
        moonPhaseInfo(QDateTime(QDate(1969, 7, 28), QTime(12, 0), Qt::UTC)).symbol, "moonphase.full.moon");
    // An invalid date has to give the new moon. Reading it as the epoch's zero would not: 1
    // January 1970 lies at about 0.77 of the cycle, in the last quarter's bin.
    EXPECT_EQ(moonPhaseInfo(QDateTime()).symbol, "moonphase.new.moon");

    useClockLocale(QLocale(u"fr_FR"_s));
    EXPECT_EQ(moonPhaseInfo(fullMoon).name, u"Pleine lune"_s);
    useClockLocale(QLocale(u"de_DE"_s));
    EXPECT_EQ(moonPhaseInfo(newMoon).name, u"Neumond"_s);
    useClockLocale(QLocale(u"ja_JP"_s));
    EXPECT_EQ(moonPhaseInfo(fullMoon).name, u"満月"_s);
}

TEST_F(MoonPhaseTest, FractionsBelongToTheEightSymbolsOnly)
{
    // These are the middles of the bins, so a symbol's fraction maps back to the same symbol.
    // Multiples of 1/8 are exact in binary, which is why plain equality works here.
    const std::pair<const char *, double> known[] = {
        { "moonphase.new.moon", 0.0 },
        { "moonphase.waxing.crescent", 0.125 },
        { "moonphase.first.quarter", 0.25 },
        { "moonphase.waxing.gibbous", 0.375 },
        { "moonphase.full.moon", 0.5 },
        { "moonphase.waning.gibbous", 0.625 },
        { "moonphase.last.quarter", 0.75 },
        { "moonphase.waning.crescent", 0.875 },
    };
    for (const auto &[symbol, fraction] : known)
        EXPECT_EQ(moonPhaseFraction(QString::fromLatin1(symbol)), fraction) << symbol;
    // The match is exact: another case, a trailing space or an empty name gives no value.
    for (const char *other : { "moon.circle", "Moonphase.full.moon", "moonphase.full.moon ", "" })
        EXPECT_FALSE(moonPhaseFraction(QString::fromLatin1(other)).has_value()) << other;
}

TEST_F(MoonPhaseTest, TheTerminatorPolygonRunsLimbThenTerminatorAndCloses)
{
    // 130 points: the start, 64 on the limb, 65 on the terminator. The limb ends at the pole where the
    // terminator starts, and a path keeps a repeated point once.
    const std::pair<double, int> cases[] = {
        { 0.0, 129 },
        { 1.0, 129 },
        { std::numbers::pi / 2, 129 },
        { std::numbers::pi, 129 },
        { 3 * std::numbers::pi / 2, 129 },
        { 5.5, 129 },
    };
    // The angle is the cycle fraction times 2 pi, so pi / 2 is the first quarter and pi the full
    // moon. The point count must not depend on it, even at 0, where nothing is lit.
    for (const auto &[angle, points] : cases) {
        SCOPED_TRACE(angle);
        const QPainterPath path = moonTerminatorPath(50, 40, 20, angle);
        ASSERT_EQ(path.elementCount(), points);
        EXPECT_TRUE(path.elementAt(0).isMoveTo());
        for (int i = 1; i < path.elementCount(); ++i)
            EXPECT_TRUE(path.elementAt(i).isLineTo()) << i;
        // The terminator ends where the limb started: the polygon is closed.
        const QPointF first = path.elementAt(0);
        const QPointF last = path.elementAt(path.elementCount() - 1);
        EXPECT_NEAR(first.x(), last.x(), 1e-9);
        EXPECT_NEAR(first.y(), last.y(), 1e-9);
        EXPECT_NEAR(first.x(), 50, 1e-9);
    }
    // Waxing starts at y = cy + r (the top in a y-up layer), waning at y = cy - r.
    EXPECT_DOUBLE_EQ(moonTerminatorPath(50, 40, 20, 1.0).elementAt(0).y, 60);
    // An angle of 4.0 is past pi and therefore waning, so the limb starts at the opposite pole, 40
    // - 20.
    EXPECT_DOUBLE_EQ(moonTerminatorPath(50, 40, 20, 4.0).elementAt(0).y, 20);
    // The limb lies on the side the phase lights.
    EXPECT_NEAR(moonTerminatorPath(50, 40, 20, 1.0).elementAt(32).x, 70, 1e-9);
    // Point 32 is halfway along the 64 steps of the limb, level with the centre and a full radius
    // to the side: 50 + 20 when waxing, 50 - 20 when waning.
    EXPECT_NEAR(moonTerminatorPath(50, 40, 20, 4.0).elementAt(32).x, 30, 1e-9);
}

TEST_F(MoonPhaseTest, TheLitPartCoversWhatThePhaseLights)
{
    constexpr int side = 200;
    constexpr double r = 80;
    const double disc = std::numbers::pi * r * r;
    struct Case
    {
        const char *name;
        double fraction;
        double litShare;
        int litSide; // +1: lit on the side of increasing x, -1: decreasing, 0: both or none
    };
    // The lit share is (1 - cos(angle)) / 2. At 0.125 the angle is pi / 4, which gives 0.5 -
    // 0.7071 / 2, about 0.146 of the disc.
    const Case cases[] = {
        { "new moon", 0.0, 0.0, 0 },
        { "first quarter", 0.25, 0.5, +1 },
        { "full moon", 0.5, 1.0, 0 },
        { "last quarter", 0.75, 0.5, -1 },
        { "waxing crescent", 0.125, 0.5 - std::sqrt(0.5) / 2, +1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath lit = moonTerminatorPath(100, 100, r, 2 * std::numbers::pi * c.fraction);
        // The tolerance is 1 % of the whole disc, about 201 of 20106 pixels, and leaves room for
        // the polygon's straight edges and the antialiasing.
        EXPECT_NEAR(filledPixels(lit, side), c.litShare * disc, disc * 0.01);
        // The new moon must skip this part, as its lit area is about zero and the ratio below
        // would have no meaning.
        if (c.litSide != 0) {
            QPainterPath rightHalf;
            rightHalf.addRect(100, 0, 100, 200);
            const double onRight = filledPixels(lit.intersected(rightHalf), side);
            const double total = filledPixels(lit, side);
            EXPECT_NEAR(onRight / total, c.litSide > 0 ? 1.0 : 0.0, 0.02);
        }
    }
}

TEST_F(MoonPhaseTest, TheDrawnMoonIsInsetAndRefusesWhatCannotBeDrawn)
{
    struct Case
    {
        const char *name;
        double size;
        std::optional<QRectF> square;
    };
    // The inset is the larger of 0.75 and 6 % of the size, taken from both sides. At size 10, 6 %
    // is only 0.6, so 0.75 applies and 8.5 remains; at 1.5 nothing remains and no path is
    // returned.
    const Case cases[] = {
        { "small: the inset is at least 0.75", 10, QRectF(0.75, 0.75, 8.5, 8.5) },
        { "large: the inset is 6 %", 100, QRectF(6, 6, 88, 88) },
        { "the inset eats the square", 1.4, std::nullopt },
        { "exactly the two insets", 1.5, std::nullopt },
        { "zero", 0, std::nullopt },
        { "negative", -10, std::nullopt },
        { "NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt },
        { "infinite", std::numeric_limits<double>::infinity(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MoonPaths> paths = moonLitPath(u"moonphase.full.moon"_s, c.size);
        ASSERT_EQ(paths.has_value(), c.square.has_value());
        if (!paths)
            continue;
        EXPECT_EQ(paths->disc.boundingRect(), *c.square);
        EXPECT_EQ(paths->outline.boundingRect(), *c.square);
        // Full: the lit part is the disc.
        EXPECT_NEAR(paths->litPart.boundingRect().width(), c.square->width(), 1e-9);
        // Width and centre together pin the horizontal extent of the lit polygon to that of the
        // disc.
        EXPECT_NEAR(paths->litPart.boundingRect().center().x(), c.square->center().x(), 1e-9);
    }
    EXPECT_FALSE(moonLitPath(u"moon.circle"_s, 100).has_value()) << "the static moon symbol draws nothing";

    const std::optional<MoonPaths> quarter = moonLitPath(u"moonphase.first.quarter"_s, 100);
    ASSERT_TRUE(quarter.has_value());
    // The terminator of a quarter is a straight line through the centre, so the lit part runs from
    // 50 to the inset right edge, 100 - 6.
    EXPECT_NEAR(quarter->litPart.boundingRect().left(), 50, 1e-6);
    EXPECT_NEAR(quarter->litPart.boundingRect().right(), 94, 1e-6);
}

} // namespace

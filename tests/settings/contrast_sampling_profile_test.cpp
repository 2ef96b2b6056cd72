/*
 * Checks how ContrastSamplingProfile::make turns a region, points and weights into a normalised
 * profile, and how token() writes that profile as text. The region is limited to the unit square
 * and rounded, points are filtered before the weights are matched to them, and the weights are
 * then scaled to a sum of one. The token is built from those stored values together with the
 * version text. Comparisons are exact throughout, so expected numbers must be the very doubles the
 * code produces.
 */
#include "settings/contrast_sampling_profile.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The size is a computed difference of edges, which can differ in its last bits from a size
// written as a literal. That matters because sameRect compares exactly.
QRectF fromEdges(double minX, double minY, double maxX, double maxY)
{
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

// Exact comparison of the normalised numbers (QRectF's own == is fuzzy).
bool sameRect(const std::optional<QRectF> &a, const std::optional<QRectF> &b)
{
    // Past this check both are set or both are empty, so testing a alone is enough below and two
    // empty values count as equal.
    if (a.has_value() != b.has_value())
        return false;
    return !a
        || (a->x() == b->x() && a->y() == b->y() && a->width() == b->width() && a->height() == b->height());
}

std::string describe(const std::optional<QRectF> &rect)
{
    // Seventeen significant digits tell any two different doubles apart, so a failure in the last
    // bit is still visible in the message.
    if (!rect)
        return "none";
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(rect->x(), 0, 'g', 17)
        .arg(rect->y(), 0, 'g', 17)
        .arg(rect->width(), 0, 'g', 17)
        .arg(rect->height(), 0, 'g', 17)
        .toStdString();
}

} // namespace

TEST(ContrastSamplingProfileTest, RegionsAreClampedAndBroughtToThousandths)
{
    struct Case
    {
        const char *name;
        std::optional<QRectF> given;
        std::optional<QRectF> expected;
    };
    // Edges are rounded, not sizes. 0.0011 and 0.0014 both become 0.001, which leaves no width and
    // so no region, while the narrower span from 0.0004 to 0.0006 becomes 0.0 to 0.001 and
    // survives. A negative size is turned round first: x 0.6 with width -0.5 covers 0.1 to 0.6.
    // Infinity is clamped to the display's edge, but a NaN anywhere discards the region.
    const Case cases[] = {
        { "no rectangle", std::nullopt, std::nullopt },
        { "inside, kept", fromEdges(0.1, 0.2, 0.6, 0.45), fromEdges(0.1, 0.2, 0.6, 0.45) },
        { "left of the display", fromEdges(-0.5, 0.2, 0.0, 0.4), std::nullopt },
        { "covers more than the display", fromEdges(-0.2, -1.0, 1.5, 3.0), QRectF(0, 0, 1, 1) },
        { "empty only after rounding", fromEdges(0.0011, 0.2, 0.0014, 0.4), std::nullopt },
        { "a sliver that survives rounding", fromEdges(0.0004, 0.2, 0.0006, 0.4),
            fromEdges(0.0, 0.2, 0.001, 0.4) },
        { "halves round away from zero", fromEdges(0.1235, 0.2, 0.5, 0.4), fromEdges(0.124, 0.2, 0.5, 0.4) },
        { "negative size is standardised", QRectF(0.6, 0.45, -0.5, -0.25), fromEdges(0.1, 0.2, 0.6, 0.45) },
        { "zero height", fromEdges(0.1, 0.3, 0.6, 0.3), std::nullopt },
        { "NaN edge", QRectF(notANumber, 0.2, 0.5, 0.2), std::nullopt },
        { "NaN size", QRectF(0.1, 0.2, 0.5, notANumber), std::nullopt },
        { "infinite extent is clamped", QRectF(0.25, 0.5, infinity, 0.25), fromEdges(0.25, 0.5, 1.0, 0.75) },
    };
    for (const Case &c : cases) {
        const std::optional<QRectF> region = ContrastSamplingProfile::normalizedRegion(c.given);
        EXPECT_TRUE(sameRect(region, c.expected)) << c.name << ": " << describe(region);
        // make must store the same result that normalizedRegion returns, so each case runs through
        // both.
        EXPECT_TRUE(
            sameRect(ContrastSamplingProfile::make(c.given, {}, std::nullopt, qs("v")).region, c.expected))
            << c.name;
    }
}

TEST(ContrastSamplingProfileTest, HotspotsAreFilteredAndWeightsFollowTheRetainedPoints)
{
    struct Case
    {
        const char *name;
        QList<QPointF> points;
        std::optional<QList<double>> weights;
        QList<QPointF> hotspots;
        QList<double> expectedWeights;
    };
    // A coordinate slightly outside 0 to 1 is pulled to the edge (1.005 becomes 1.0), one further
    // out (1.02) loses its point. Weights are matched against the retained points, not the given
    // ones: three weights with one point dropped leave two points, so the weights are emptied
    // instead of being shifted to the wrong points. Negative, NaN and infinite weights count as
    // zero before the sum is taken: 2 and 6 give 2/8 and 6/8, whereas 0 and -1 sum to zero and
    // leave no weights.
    const Case cases[] = {
        { "just past the edge is kept at the edge", { { 1.005, 0.5 } }, std::nullopt, { { 1.0, 0.5 } }, {} },
        { "too far past the edge is dropped", { { 1.02, 0.5 } }, std::nullopt, {}, {} },
        { "just below zero becomes zero", { { -0.005, 0.3 } }, std::nullopt, { { 0.0, 0.3 } }, {} },
        { "coordinates go to thousandths", { { 0.12345, 0.6789 } }, std::nullopt, { { 0.123, 0.679 } }, {} },
        { "NaN coordinate is dropped", { { notANumber, 0.5 }, { 0.5, 0.5 } }, QList<double> { 1, 1 },
            { { 0.5, 0.5 } }, {} },
        { "a dropped point empties the weights", { { 0.1, 0.1 }, { 2.0, 0.5 }, { 0.9, 0.9 } },
            QList<double> { 1, 2, 3 }, { { 0.1, 0.1 }, { 0.9, 0.9 } }, {} },
        { "weights are normalised", { { 0.25, 0.25 }, { 0.75, 0.75 } }, QList<double> { 2, 6 },
            { { 0.25, 0.25 }, { 0.75, 0.75 } }, { 0.25, 0.75 } },
        { "weights that sum to zero are dropped", { { 0.25, 0.25 }, { 0.75, 0.75 } }, QList<double> { 0, -1 },
            { { 0.25, 0.25 }, { 0.75, 0.75 } }, {} },
        { "NaN and negative weights count as zero", { { 0.1, 0.1 }, { 0.2, 0.2 }, { 0.3, 0.3 } },
            QList<double> { notANumber, -4, 2 }, { { 0.1, 0.1 }, { 0.2, 0.2 }, { 0.3, 0.3 } }, { 0, 0, 1 } },
        { "an infinite weight counts as zero", { { 0.1, 0.1 }, { 0.2, 0.2 } }, QList<double> { infinity, 1 },
            { { 0.1, 0.1 }, { 0.2, 0.2 } }, { 0, 1 } },
        { "weights of another count are dropped", { { 0.1, 0.1 } }, QList<double> { 1, 1 }, { { 0.1, 0.1 } },
            {} },
        { "no points", {}, QList<double> {}, {}, {} },
    };
    for (const Case &c : cases) {
        const ContrastSamplingProfile profile
            = ContrastSamplingProfile::make(std::nullopt, c.points, c.weights, qs("v"));
        // A shorter result must end the test here, since the loop indexes profile.hotspots by the
        // expected count.
        ASSERT_EQ(profile.hotspots.size(), c.hotspots.size()) << c.name;
        for (qsizetype i = 0; i < c.hotspots.size(); ++i) {
            // Coordinates are compared one by one because QPointF's own equality is fuzzy and
            // would hide a missing rounding step.
            EXPECT_EQ(profile.hotspots[i].x(), c.hotspots[i].x()) << c.name << " point " << i;
            EXPECT_EQ(profile.hotspots[i].y(), c.hotspots[i].y()) << c.name << " point " << i;
        }
        EXPECT_EQ(profile.weights, c.expectedWeights) << c.name;
    }
}

TEST(ContrastSamplingProfileTest, TokensWriteEveryNumberWithThreeDecimals)
{
    const QList<QPointF> points { { 0.5, 0.5 }, { 0.25, 0.75 } };
    const ContrastSamplingProfile full = ContrastSamplingProfile::make(
        QRectF(0.1, 0.2, 0.5, 0.25), points, QList<double> { 3, 1 }, qs("profileA"));
    // The region is written as x, y, width and height, not as edges, and each point as x,y@weight
    // with semicolons between points. The weights 3 and 1 appear scaled, as 3/4 and 1/4.
    EXPECT_EQ(full.token(), qs("profileA|r:0.100,0.200,0.500,0.250|h:0.500,0.500@0.750;0.250,0.750@0.250"));

    const ContrastSamplingProfile bare
        = ContrastSamplingProfile::make(std::nullopt, points, std::nullopt, qs("profileA"));
    // Without weights the layout stays the same and each point carries 0.000.
    EXPECT_EQ(bare.token(), qs("profileA|r:nil|h:0.500,0.500@0.000;0.250,0.750@0.000"));

    const ContrastSamplingProfile dropped = ContrastSamplingProfile::make(
        std::nullopt, { { 0.1, 0.1 }, { 5, 5 }, { 0.9, 0.9 } }, QList<double> { 1, 1, 1 }, qs("p"));
    // Dropping (5, 5) leaves three weights for two points, so the weights are emptied and the
    // token shows 0.000 for both.
    EXPECT_EQ(dropped.token(), qs("p|r:nil|h:0.100,0.100@0.000;0.900,0.900@0.000"));

    EXPECT_EQ(
        ContrastSamplingProfile::make(std::nullopt, {}, std::nullopt, qs("p")).token(), qs("p|r:nil|h:"));

    // Unrounded weights are written as printf writes them.
    const ContrastSamplingProfile thirds = ContrastSamplingProfile::make(
        std::nullopt, { { 0, 0 }, { 1, 1 } }, QList<double> { 1, 2 }, qs("p"));
    EXPECT_EQ(thirds.token(), qs("p|r:nil|h:0.000,0.000@0.333;1.000,1.000@0.667"));
}

TEST(ContrastSamplingProfileTest, EqualInputsGiveEqualProfilesAndTokens)
{
    // Varies nothing but the version, so a difference between two results can come from that text
    // alone.
    const auto build = [](const QString &version) {
        return ContrastSamplingProfile::make(
            QRectF(0.1, 0.1, 0.3, 0.3), { { 0.2, 0.2 }, { 0.3, 0.3 } }, QList<double> { 1, 3 }, version);
    };
    EXPECT_EQ(build(qs("a")), build(qs("a")));
    EXPECT_EQ(build(qs("a")).token(), build(qs("a")).token());
    EXPECT_FALSE(build(qs("a")) == build(qs("b")));
    EXPECT_NE(build(qs("a")).token(), build(qs("b")).token());

    // Equality is exact, unlike QRectF's.
    ContrastSamplingProfile nudged = build(qs("a"));
    // The width is changed on the finished profile because make rounds to thousandths and would
    // swallow the nudge. At a width near 0.3, a change of 1e-13 lies within the tolerance of Qt's
    // fuzzy comparison, so this fails if the profile falls back on it.
    nudged.region->setWidth(nudged.region->width() + 1e-13);
    EXPECT_FALSE(nudged == build(qs("a")));
}

// The tokens are cache keys: a German locale, whose decimal separator is a comma, must not change them.
TEST(ContrastSamplingProfileTest, TokensKeepTheFullStopUnderAGermanLocale)
{
    // A null locale only queries the current one. The name is copied because a later setlocale
    // call may overwrite the returned string.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQt;
    qputenv("LANG", "de_DE.UTF-8");
    // Returns null and changes nothing when the locale is not installed; the flag keeps that from
    // looking like a pass.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // The C library and Qt hold separate default locales, so both are switched before the token is
    // built.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const QString token = ContrastSamplingProfile::make(
        QRectF(0.1, 0.2, 0.5, 0.25), { { 0.5, 0.5 } }, QList<double> { 1 }, qs("profileA"))
                              .token();

    // Both locales are put back before the assertion, which returns from the test on failure and
    // would otherwise leave German formatting to the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(previousQt);
    qputenv("LANG", "en_US.UTF-8");
    ASSERT_TRUE(german) << "the de_DE.UTF-8 locale is not installed (Debian package locales-all)";
    EXPECT_EQ(token, qs("profileA|r:0.100,0.200,0.500,0.250|h:0.500,0.500@1.000"));
}

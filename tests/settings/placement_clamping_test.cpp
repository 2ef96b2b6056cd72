/*
 * Runs tables of rectangles and numbers through the functions that keep a placement inside the
 * unit square, where 0 to 1 spans the canvas. Each row names its input and the expected result,
 * and the loop under the table prints that name on failure. The tables concentrate on input that
 * arithmetic alone would pass on, such as NaN, infinity, negative sizes, inverted ranges and
 * rectangles without area. In these cases a function must return a usable value, often the whole
 * unit square.
 */
#include "settings/placement_clamping.h"

#include "settings_test_support.h"

#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// Serves both as the whole canvas and as the result expected when a rectangle cannot be used.
const QRectF unit(0, 0, 1, 1);

} // namespace

TEST(PlacementClampingTest, SanitizedRectClampsIntoTheUnitSquareOrFallsBackToIt)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        QRectF expected;
    };
    // Edges are clamped, not the origin and size apart: x -0.5 with width 1.0 spans -0.5 to 0.5,
    // which leaves 0 to 0.5. A negative size is turned round first, so x 0.8 with width -0.6
    // becomes 0.2 to 0.8. A rectangle wholly outside has nothing left after clamping and falls
    // back to the unit square.
    const Case cases[] = {
        { "inside stays", QRectF(0.2, 0.3, 0.4, 0.5), QRectF(0.2, 0.3, 0.4, 0.5) },
        { "too narrow", QRectF(0.2, 0.2, 0.00005, 0.5), unit },
        { "exactly the minimum width", QRectF(0, 0.2, 0.0001, 0.5), QRectF(0, 0.2, 0.0001, 0.5) },
        { "left edge clamped", QRectF(-0.5, 0.25, 1.0, 0.5), QRectF(0, 0.25, 0.5, 0.5) },
        { "every edge clamped", QRectF(-1, -2, 5, 6), unit },
        { "negative size read by its extent", QRectF(0.8, 0.9, -0.6, -0.4), QRectF(0.2, 0.5, 0.6, 0.4) },
        { "entirely right of the square", QRectF(1.2, 0.2, 0.5, 0.5), unit },
        { "entirely above the square", QRectF(0.2, -0.7, 0.5, 0.5), unit },
        { "NaN origin", QRectF(notANumber, 0.2, 0.5, 0.5), unit },
        { "NaN width", QRectF(0.2, 0.2, notANumber, 0.5), unit },
        { "infinite height", QRectF(0.2, 0.2, 0.5, infinity), unit },
        { "infinite origin", QRectF(-infinity, -infinity, 0, 0), unit },
    };
    // Compared within a small tolerance, since sums such as 0.8 - 0.6 are not exact in binary.
    for (const Case &c : cases)
        EXPECT_TRUE(rectsNear(sanitizedPlacementRect(c.rect), c.expected)) << c.name;
}

TEST(PlacementClampingTest, ClampPlacementRectUsesTheSanitizedFallback)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        QRectF fallback;
        QRectF expected;
    };
    // Already inside the unit square, so sanitizing leaves it as it is and the rows can expect it
    // unchanged.
    const QRectF fallback(0.1, 0.1, 0.2, 0.2);
    // The fallback goes through the same clamping as the rectangle: (-1, 0.5, 1.5, 2) spans -1 to
    // 0.5 and 0.5 to 2.5, which leaves (0, 0.5, 0.5, 0.5). Only when the fallback has no area
    // either is the unit square the last resort.
    const Case cases[] = {
        { "valid rect is clamped", QRectF(0.5, 0.5, 1, 1), fallback, QRectF(0.5, 0.5, 0.5, 0.5) },
        { "NaN origin takes the fallback", QRectF(notANumber, notANumber, 0.3, 0.3), fallback, fallback },
        { "degenerate takes the fallback", QRectF(0.4, 0.4, 0, 0.3), fallback, fallback },
        { "a bad fallback is sanitized too", QRectF(0.4, 0.4, 0, 0.3), QRectF(-1, 0.5, 1.5, 2),
            QRectF(0, 0.5, 0.5, 0.5) },
        { "a degenerate fallback gives the unit rect", QRectF(notANumber, 0, 1, 1), QRectF(0.5, 0.5, 0, 0),
            unit },
    };
    for (const Case &c : cases)
        EXPECT_TRUE(rectsNear(clampPlacementRect(c.rect, c.fallback), c.expected)) << c.name;
}

TEST(PlacementClampingTest, ClampPlacementValue)
{
    struct Case
    {
        const char *name;
        double value;
        double lower;
        double upper;
        double expected;
    };
    const double largest = std::numeric_limits<double>::max();
    // With lower 10 and upper 2 no value fits, so the middle, (10 + 2) / 2 = 6, is expected
    // whatever the value. A bound that is not finite switches the clamping off: -5 stays -5
    // although the upper bound is 1. In the last row the sum of the bounds exceeds the largest
    // double, so there is no finite midpoint and 0 is returned.
    const Case cases[] = {
        { "inside", 0.5, 0, 1, 0.5 },
        { "below", -3, 0, 1, 0 },
        { "above", 3, 0, 1, 1 },
        { "empty range", 3, 2, 2, 2 },
        { "inverted range gives its midpoint", 5, 10, 2, 6 },
        { "infinite upper bound leaves the value", 5, 0, infinity, 5 },
        { "NaN lower bound leaves the value", -5, notANumber, 1, -5 },
        { "inverted range whose midpoint overflows gives 0", 5, largest, largest / 2, 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(clampPlacementValue(c.value, c.lower, c.upper), c.expected) << c.name;
}

TEST(PlacementClampingTest, FitScaleStaysBetweenThreeTenthsAndOne)
{
    struct Case
    {
        const char *name;
        QRectF content;
        QRectF target;
        double expected;
    };
    // The scale is the smaller of the two ratios of target to content. For content 0.5 × 0.5 and
    // target 0.4 × 0.25 these are 0.8 and 0.5, so 0.5 is expected. A tenth is lifted to 0.3, and a
    // ratio of 5 is cut to 1.
    const Case cases[] = {
        { "half the width", unit, QRectF(0, 0, 0.5, 1), 0.5 },
        { "a tenth of the width", unit, QRectF(0, 0, 0.1, 1), 0.3 },
        { "the tighter side decides", QRectF(0, 0, 0.5, 0.5), QRectF(0, 0, 0.4, 0.25), 0.5 },
        { "a larger target never scales up", QRectF(0.4, 0.4, 0.2, 0.2), unit, 1.0 },
        { "invalid content counts as the whole canvas", QRectF(notANumber, 0, 1, 1), QRectF(0, 0, 0.6, 1),
            0.6 },
        { "invalid target counts as the whole canvas", QRectF(0, 0, 0.5, 0.5), QRectF(0, 0, notANumber, 1),
            1.0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(placementFitScale(c.content, c.target), c.expected) << c.name;
}

TEST(PlacementClampingTest, ContentRectIsTheCentredSquareOrTheMeasuredRect)
{
    struct Case
    {
        const char *name;
        std::optional<QRectF> measured;
        double width;
        double height;
        double margin;
        QRectF expected;
    };
    // 1600 × 900: the square is 0.5625 wide; grown by 0.003 and clamped vertically.
    const QRectF landscape(0.21575, 0, 0.5685, 1);
    // The square is grown by 0.003 plus the margin on each side, a measured rectangle by the
    // margin alone. With margin 0.01 the square's left edge moves from 0.21875 to 0.20575 and its
    // width from 0.5625 to 0.5885, while a measured x of 0.3 becomes 0.29. A NaN margin also
    // discards a valid measured rectangle, and the square is then grown as if the margin were 0.
    const Case cases[] = {
        { "landscape canvas", std::nullopt, 1600, 900, 0, landscape },
        { "zero height counts as 16:9", std::nullopt, 1234, 0, 0, landscape },
        { "negative height counts as 16:9", std::nullopt, 10, -5, 0, landscape },
        { "portrait canvas", std::nullopt, 900, 1600, 0, QRectF(0, 0.21575, 1, 0.5685) },
        { "square canvas", std::nullopt, 500, 500, 0, unit },
        { "measured grown by the margin", QRectF(0.3, 0.3, 0.2, 0.2), 1600, 900, 0.01,
            QRectF(0.29, 0.29, 0.22, 0.22) },
        { "negative margin counts as 0", QRectF(0.3, 0.3, 0.2, 0.2), 1600, 900, -0.1,
            QRectF(0.3, 0.3, 0.2, 0.2) },
        { "growth is clamped to the canvas", QRectF(0, 0.4, 0.1, 0.1), 1600, 900, 0.05,
            QRectF(0, 0.35, 0.15, 0.2) },
        { "invalid measured takes the square", QRectF(notANumber, 0.3, 0.2, 0.2), 1600, 900, 0.01,
            QRectF(0.20575, 0, 0.5885, 1) },
        { "degenerate measured takes the square", QRectF(0.3, 0.3, 0, 0.2), 1600, 900, 0, landscape },
        { "NaN margin keeps the square", QRectF(0.3, 0.3, 0.2, 0.2), 1600, 900, notANumber, landscape },
    };
    for (const Case &c : cases)
        EXPECT_TRUE(
            rectsNear(placementContentRect(c.measured, c.width, c.height, c.margin), c.expected, 1e-12))
            << c.name;
}

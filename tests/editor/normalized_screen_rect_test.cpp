/*
 * Checks how a rectangle in fractions of a display is made usable: it is cut to the unit square,
 * and the whole display replaces it when a value is not finite or less than 0.01 is left on a
 * side.
 */
#include "editor/normalized_screen_rect.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The tolerance absorbs rounding from the edge arithmetic, such as 0.5 - 0.2 for a cut width.
void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-12);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-12);
}

TEST(NormalizedScreenRectTest, ClampsIntoTheUnitSquareOrFallsBackToTheWholeDisplay)
{
    // The size is judged after cutting: 0.995 with width 0.2 keeps 0.005 and falls back, while
    // exactly 0.01 is kept. In the second row the right edge is -0.2 + 0.5 = 0.3.
    const QRectF whole(0, 0, 1, 1);
    struct Case
    {
        const char *name;
        QRectF rect;
        QRectF expected;
    };
    const Case cases[] = {
        { "inside, unchanged", QRectF(0.25, 0.25, 0.5, 0.5), QRectF(0.25, 0.25, 0.5, 0.5) },
        { "edges beyond the square are cut", QRectF(-0.2, 0.1, 0.5, 2.0), QRectF(0, 0.1, 0.3, 0.9) },
        { "under 0.01 wide after clamping", QRectF(0.995, 0, 0.2, 1), whole },
        { "exactly 0.01 on both sides", QRectF(0, 0, 0.01, 0.01), QRectF(0, 0, 0.01, 0.01) },
        { "wholly outside", QRectF(1.5, 1.5, 1, 1), whole },
        { "negative size read from its smaller edge", QRectF(0.75, 0.75, -0.5, -0.5),
            QRectF(0.25, 0.25, 0.5, 0.5) },
        { "infinite origin", QRectF(-inf, 0, 1, 1), whole },
        { "infinite size", QRectF(0, 0, inf, 0.5), whole },
        { "not-a-number origin", QRectF(nan, 0.2, 0.5, 0.5), whole },
        { "not-a-number size", QRectF(0.2, 0.2, 0.5, nan), whole },
        { "the whole display", whole, whole },
        { "degenerate", QRectF(0.5, 0.5, 0, 0.3), whole },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(normalizedScreenRect(c.rect), c.expected);
    }
}

} // namespace

/*
 * Checks the arithmetic that places a clock's scaled content on a screen. Content bounds and
 * offsets are fractions of the screen, while canvas, centre and border results are in points. The
 * values depend on each other in turn: the content rectangle limits the scale, content and scale
 * together limit the offset, and the offset moves the canvas from which centres and borders are
 * computed. The geometry is a plain value whose fields the tests set directly, and each result
 * reflects the fields as they stand when it is asked for.
 */
#include "editor/overlay_placement_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

void expectRectNear(const QRectF &actual, const QRectF &expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

void expectPointNear(QPointF actual, QPointF expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// Sets the screen and, if given, the measured content; the other fields keep their defaults until
// a test assigns them. Without content the geometry works with the fallback rectangle.
OverlayPlacementGeometry geometry(QSizeF screen, std::optional<QRectF> content = std::nullopt)
{
    OverlayPlacementGeometry result;
    result.screenSize = screen;
    result.resolvedContentBounds = content;
    return result;
}

TEST(OverlayPlacementGeometryTest, FallbackIsTheCentredSquareOfTheShorterSideGrownAndClamped)
{
    struct Case
    {
        const char *name;
        QSizeF screen;
        QRectF expected;
    };
    // The shorter side as a fraction of the longer, 0.5625. In landscape the square starts at (1 -
    // 0.5625) / 2 = 0.21875 and grows by 0.003 on each side to 0.21575 with width 0.5685.
    // Vertically it already fills the screen, so the growth is clamped away.
    const double landscapeWidth = 1080.0 / 1920.0;
    const double portraitHeight = 1080.0 / 1920.0;
    const Case cases[] = {
        { "landscape", QSizeF(1920, 1080),
            QRectF((1 - landscapeWidth) / 2 - 0.003, 0, landscapeWidth + 0.006, 1) },
        { "portrait", QSizeF(1080, 1920),
            QRectF(0, (1 - portraitHeight) / 2 - 0.003, 1, portraitHeight + 0.006) },
        { "square", QSizeF(800, 800), QRectF(0, 0, 1, 1) },
        // 16:9 stands in for a height that is not positive.
        { "zero height", QSizeF(1000, 0), QRectF((1 - 0.5625) / 2 - 0.003, 0, 0.5625 + 0.006, 1) },
        { "negative height", QSizeF(1000, -5), QRectF((1 - 0.5625) / 2 - 0.003, 0, 0.5625 + 0.006, 1) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(OverlayPlacementGeometry::fallbackContentRect(c.screen), c.expected);
        // The same rectangle has to come out of a geometry that has no measured content.
        expectRectNear(geometry(c.screen).contentRect(), c.expected);
    }
}

// A missing width or a height that is not a number makes the measured bounds unusable as a whole:
// the fallback replaces all four values, not just the bad one.
TEST(OverlayPlacementGeometryTest, MeasuredContentIsUsedOnlyWhenItHasAnArea)
{
    const QSizeF screen(1920, 1080);
    const QRectF fallback = OverlayPlacementGeometry::fallbackContentRect(screen);
    expectRectNear(geometry(screen, QRectF(0.1, 0.2, 0.3, 0.4)).contentRect(), QRectF(0.1, 0.2, 0.3, 0.4));
    expectRectNear(geometry(screen, QRectF()).contentRect(), fallback);
    expectRectNear(geometry(screen, QRectF(0.1, 0.2, 0, 0.4)).contentRect(), fallback);
    expectRectNear(
        geometry(screen, QRectF(0.1, 0.2, 0.3, std::numeric_limits<double>::quiet_NaN())).contentRect(),
        fallback);
}

// The largest fitting scale is the smaller of 1 / width and 1 / height, but at most 1; the minimum
// is 0.3. A live scale of 5 is cut down to the upper limit, 0.1 is raised to the minimum, and a
// value that is not a number also ends at the minimum.
TEST(OverlayPlacementGeometryTest, ScaleIsHeldBetweenTheMinimumAndTheLargestFittingScale)
{
    struct Case
    {
        const char *name;
        QRectF content;
        double live;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // min(2, 4) = 2, held at 1.
        { "half by quarter fits at 2, held at 1", QRectF(0.25, 0.25, 0.5, 0.25), 5, 1.0 },
        { "full content", QRectF(0, 0, 1, 1), 5, 1.0 },
        { "degenerate content counts as the unit square", QRectF(0.2, 0.2, 0, 0.5), 5, 1.0 },
        { "below the minimum", QRectF(0.25, 0.25, 0.5, 0.5), 0.1, 0.3 },
        { "in range", QRectF(0.25, 0.25, 0.5, 0.5), 0.75, 0.75 },
        { "not a number", QRectF(0.25, 0.25, 0.5, 0.5), nan, 0.3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OverlayPlacementGeometry g = geometry(QSizeF(1000, 500), c.content);
        g.liveClockScale = c.live;
        EXPECT_DOUBLE_EQ(g.effectiveScale(), c.expected);
    }
}

TEST(OverlayPlacementGeometryTest, OffsetsKeepTheScaledContentOnTheScreen)
{
    struct Case
    {
        const char *name;
        QRectF content;
        double scale;
        QPointF offset;
        QPointF expected;
    };
    const Case cases[] = {
        { "half content at 1, pushed right", QRectF(0.25, 0.25, 0.5, 0.5), 1, QPointF(0.4, 0),
            QPointF(0.25, 0) },
        { "half content at 1, pushed left", QRectF(0.25, 0.25, 0.5, 0.5), 1, QPointF(-0.4, 0),
            QPointF(-0.25, 0) },
        { "half content at 1, pushed down", QRectF(0.25, 0.25, 0.5, 0.5), 1, QPointF(0, 0.3),
            QPointF(0, 0.25) },
        { "inside the range", QRectF(0.25, 0.25, 0.5, 0.5), 1, QPointF(0.1, -0.2), QPointF(0.1, -0.2) },
        { "touching the left edge cannot move left", QRectF(0, 0.25, 0.5, 0.5), 1, QPointF(-0.2, 0),
            QPointF(0, 0) },
        { "smaller scale allows more room", QRectF(0.25, 0.25, 0.5, 0.5), 0.5, QPointF(0.5, 0),
            QPointF(0.375, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectPointNear(geometry(QSizeF(1000, 500), c.content).clampedOffset(c.scale, c.offset), c.expected);
    }
}

// When the content is too large to fit, the allowed range turns inside out and the requested
// offset no longer matters: both calls ask for 0.3 and get the midpoint of the bounds. An ordinary
// clamp would return one of the crossed bounds instead.
TEST(OverlayPlacementGeometryTest, ContentLargerThanTheScreenIsCentredOnTheAllowedRange)
{
    // At scale 2 the full-width content reaches 0.5 beyond each edge: the range is inverted, its midpoint 0.
    const OverlayPlacementGeometry g = geometry(QSizeF(1000, 500), QRectF(0, 0.4, 1, 0.2));
    expectPointNear(g.clampedOffset(2, QPointF(0.3, 0)), QPointF(0, 0));
    // Off-centre content larger than the screen: the midpoint of the inverted bounds.
    const OverlayPlacementGeometry offCentre = geometry(QSizeF(1000, 500), QRectF(0, 0, 0.8, 1));
    // left = 2 × (0 − 0.5) + 0.5 = −0.5, right = 2 × (0.8 − 0.5) + 0.5 = 1.1: bounds 0.5 and −0.1.
    expectPointNear(offCentre.clampedOffset(2, QPointF(0.3, 0)), QPointF(0.2, 0));
}

TEST(OverlayPlacementGeometryTest, CanvasAndCentresInOverlayPoints)
{
    OverlayPlacementGeometry g = geometry(QSizeF(1000, 500), QRectF(0.25, 0.25, 0.5, 0.5));
    // (0.1, 0.1) at scale 1 moves the canvas 100 points right and 50 down.
    expectRectNear(g.canvasRect(1, QPointF(0.1, 0.1)), QRectF(100, 50, 1000, 500));
    // Half the size around the same centre: (1000 - 500) / 2 = 250 and (500 - 250) / 2 = 125.
    expectRectNear(g.canvasRect(0.5, QPointF(0, 0)), QRectF(250, 125, 500, 250));

    g.liveClockScale = 1;
    g.effectiveClockOffset = QPointF(0.1, 0.1);
    // The content's centre is the screen's centre here, (500, 250), moved by 100 and 50 points.
    expectPointNear(g.clockCenter(), QPointF(600, 300));
    // While dragging the drag offset wins, clamped like any other.
    g.isDragging = true;
    // 0.9 is cut to the 0.25 of room on the right and -0.1 stays, which gives 500 + 250 and 250 -
    // 50.
    g.dragOffset = QPointF(0.9, -0.1);
    expectPointNear(g.clockCenter(), QPointF(750, 200));

    // The content's own centre, not clamped: content off the canvas centre moves the result.
    OverlayPlacementGeometry offCentre = geometry(QSizeF(1000, 500), QRectF(0, 0, 0.5, 0.5));
    // The canvas at half scale starts at (250, 125) and measures 500 x 250. The content's centre
    // is at a quarter of it, which adds 125 and 62.5.
    offCentre.liveClockScale = 0.5;
    expectPointNear(offCentre.clockCenter(), QPointF(250 + 125, 125 + 62.5));
}

TEST(OverlayPlacementGeometryTest, ReferenceOffsetFollowsTheStoredOffsetOnlyForFixedBoundsFaces)
{
    // This content leaves 0.25 of room on each side, so the stored offset of (0.2, -0.1) is within
    // the range and clamping cannot blur the comparison.
    OverlayPlacementGeometry g = geometry(QSizeF(1000, 500), QRectF(0.25, 0.25, 0.5, 0.5));
    g.clockOffsetForDisplay = QPointF(0.2, -0.1);
    struct Case
    {
        const char *faceId;
        QPointF expected;
    };
    const Case cases[] = {
        { "xlarge-right", QPointF(0.2, -0.1) },
        { "kilo-time", QPointF(0.2, -0.1) },
        { "flip-type", QPointF(0, 0) },
        { "", QPointF(0, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.faceId);
        g.faceId = QString::fromUtf8(c.faceId);
        expectPointNear(g.referenceOffset(), c.expected);
    }
    g.faceId = QStringLiteral("kilo-time");
    // The stored offset applied to the screen's centre: 500 + 200 and 250 - 50.
    expectPointNear(g.referenceCenter(), QPointF(700, 200));
}

// Each axis is compared on its own: (0.0599, -0.0599) is about 0.085 away in a straight line and
// still counts as being at the reference. No face id is set, so the reference offset is zero.
TEST(OverlayPlacementGeometryTest, AtTheReferenceOnlyStrictlyWithinTheTolerance)
{
    OverlayPlacementGeometry g = geometry(QSizeF(1000, 500));
    struct Case
    {
        const char *name;
        QPointF drag;
        bool expected;
    };
    const Case cases[] = {
        { "at the reference", QPointF(0, 0), true },
        { "just inside on both axes", QPointF(0.0599, -0.0599), true },
        { "exactly 0.06 in x", QPointF(0.06, 0), false },
        { "exactly 0.06 in y", QPointF(0, -0.06), false },
        { "far", QPointF(0.3, 0), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g.dragOffset = c.drag;
        EXPECT_EQ(g.isAtReferenceOffset(), c.expected);
    }
}

// A border needs bounds with an area and a canvas with an area; if either is lacking the result is
// empty, so callers must test it before use.
TEST(OverlayPlacementGeometryTest, VisualBorderRectNeedsVisualBoundsAndACanvas)
{
    OverlayPlacementGeometry g = geometry(QSizeF(1000, 500), QRectF(0.25, 0.25, 0.5, 0.5));
    EXPECT_FALSE(g.visualBorderRect(QPointF()).has_value());
    g.resolvedVisualContentBounds = QRectF();
    EXPECT_FALSE(g.visualBorderRect(QPointF()).has_value());

    // The visual bounds differ from the content bounds to show which of them does what. The border
    // is drawn around the visual ones, but the offset is limited by the content: 0.9 is cut to
    // 0.25, although the visual right edge at 0.7 alone would leave 0.3.
    g.resolvedVisualContentBounds = QRectF(0.3, 0.2, 0.4, 0.5);
    g.liveClockScale = 1;
    const std::optional<QRectF> border = g.visualBorderRect(QPointF(0.1, 0.1));
    // Stops the test here if there is no border, since the next line dereferences it.
    ASSERT_TRUE(border.has_value());
    // The canvas moves by (100, 50); the bounds add 0.3 × 1000 and 0.2 × 500 and measure 400 x
    // 250.
    expectRectNear(*border, QRectF(100 + 300, 50 + 100, 400, 250));
    // The offset is clamped first: content may not leave the screen.
    expectRectNear(*g.visualBorderRect(QPointF(0.9, 0)), QRectF(250 + 300, 100, 400, 250));

    // The visual bounds are still set, so it is the screen without width that makes the border
    // disappear.
    g.screenSize = QSizeF(0, 500);
    EXPECT_FALSE(g.visualBorderRect(QPointF()).has_value());
}

} // namespace

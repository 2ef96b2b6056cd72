/*
 * Pins the arithmetic behind the frame drawn around a clock while it is moved or resized: the
 * pixel-snapped border, the scale a drag leads to, the look of each interaction state, the outline
 * paths and the scale badge. The functions are called directly with plain values and keep no state
 * between calls here, so the tests do not depend on their order. In the table-driven tests a trace
 * names the failing row. The handle decides much of the result: it picks the side a drag is
 * measured against, the direction that counts as growth and where the badge sits.
 */
#include "editor/clock_move_resize_chrome_geometry.h"

#include "settings/color_functions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace G = ClockMoveResizeChromeGeometry;
using H = ClockResizeHandle;
using HoverTarget = ClockMoveResizeInteractionCoordinator::HoverTarget;

// Compares the four numbers one by one, so a failure shows which one is off. The failure is
// reported inside this helper, so callers set a trace to tell which case it belongs to.
void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// The box is centred on the given point and grown by the inset on every side: 500 − 316/2 = 342
// and 400 − 166/2 = 317. An override is grown the same way. Origin and size are snapped
// separately, so the far edge is not snapped for itself: 0.7 + 10.5 = 11.2 ends up at 10.
TEST(ClockMoveResizeChromeGeometryTest, BorderRectFloorsTheOriginAndRoundsTheSizeToEven)
{
    struct Case
    {
        const char *name;
        QSizeF clockSize;
        QPointF centre;
        double clockScale;
        qreal inset;
        std::optional<QRectF> override;
        qreal displayScale;
        QRectF expected;
    };
    // Every ordered comparison with a NaN is false, so a guard written as "scale < 1" would let it
    // through. That is why it has its own case beside 0 and 0.5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // Raw (0.7, 9.6, 10.5, 11.5): the origin floors to (0, 9) where rounding gives (1, 10); 10.5 goes to
        // the even 10 where halves away from zero give 11; 11.5 goes to 12 either way.
        { "floor and ties to even at 1x", QSizeF(), QPointF(), 1, 0, QRectF(0.7, 9.6, 10.5, 11.5), 1,
            QRectF(0, 9, 10, 12) },
        // At 2x: x −0.7 → −1.0 (floor to half points), 10.25 is 20.5 pixels → 20 → 10.0; 11.75 is 23.5 → 24.
        { "half points at 2x", QSizeF(), QPointF(), 1, 0, QRectF(-0.7, 9.3, 10.25, 11.75), 2,
            QRectF(-1, 9, 10, 12) },
        { "origin to the half point below at 2x", QSizeF(), QPointF(), 1, 0, QRectF(0.7, 9.9, 10, 10), 2,
            QRectF(0.5, 9.5, 10, 10) },
        { "scale 0.5 snaps as 1", QSizeF(), QPointF(), 1, 0, QRectF(0.7, 0.2, 10.5, 10.5), 0.5,
            QRectF(0, 0, 10, 10) },
        { "scale 0 snaps as 1", QSizeF(), QPointF(), 1, 0, QRectF(0.7, 0.2, 10.5, 10.5), 0,
            QRectF(0, 0, 10, 10) },
        { "scale not a number snaps as 1", QSizeF(), QPointF(), 1, 0, QRectF(0.7, 0.2, 10.5, 10.5), nan,
            QRectF(0, 0, 10, 10) },
        // Without an override: clock 200 × 100 at clock scale 1.5 is 300 × 150, inset 8 → 316 × 166.
        { "clock box with inset", QSizeF(200, 100), QPointF(500, 400), 1.5, 8, std::nullopt, 1,
            QRectF(342, 317, 316, 166) },
        // The override ignores the clock's size, centre and scale.
        { "override wins", QSizeF(200, 100), QPointF(500, 400), 1.5, 8, QRectF(10, 20, 30, 40), 1,
            QRectF(2, 12, 46, 56) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(
            G::borderRect(c.clockSize, c.centre, 1, c.clockScale, c.inset, c.override, c.displayScale),
            c.expected);
    }
}

// The reference is half of the side a handle works on: the width for left and right, the height
// for top and bottom, and the longer side for corners, whichever way round the frame is.
TEST(ClockMoveResizeChromeGeometryTest, ReferenceDimensionPerHandle)
{
    const QSizeF size(300, 100);
    EXPECT_EQ(G::referenceDimension(H::topLeft, size), 150);
    EXPECT_EQ(G::referenceDimension(H::bottomRight, QSizeF(100, 300)), 150);
    EXPECT_EQ(G::referenceDimension(H::left, size), 150);
    EXPECT_EQ(G::referenceDimension(H::right, size), 150);
    EXPECT_EQ(G::referenceDimension(H::top, size), 50);
    EXPECT_EQ(G::referenceDimension(H::bottom, size), 50);
    // Never below 1, so it can serve as a divisor: half of 1 would be 0.5. A default QSizeF is −1
    // × −1 and would even give a negative reference.
    EXPECT_EQ(G::referenceDimension(H::top, QSizeF(300, 1)), 1);
    EXPECT_EQ(G::referenceDimension(H::topLeft, QSizeF()), 1);
}

// With a start of 1 the expected scale is 1 plus the drag along the handle's outward direction,
// divided by the reference. Dragging right by 50 over 100 gives 0.5 on the left handle and 1.5 on
// the right. The lower bound is 0.3 and the maximum is applied after it, so a maximum of 0.2 wins.
// A reference of 0 returns the start and never divides.
TEST(ClockMoveResizeChromeGeometryTest, ScalePerDirectionWithBothBounds)
{
    // One over the square root of two, the x and y parts of a unit diagonal. A corner drag of (30,
    // 30) therefore counts as 60 × 0.7071 = 42.43 points, not 60.
    const double c = 0.7071067811865475;
    struct Case
    {
        const char *name;
        H handle;
        QPointF translation;
        double start;
        qreal reference;
        double maximum;
        double expected;
    };
    const Case cases[] = {
        { "left, dragged right, shrinks", H::left, QPointF(50, 0), 1, 100, 2, 0.5 },
        { "right, dragged right, grows", H::right, QPointF(50, 0), 1, 100, 2, 1.5 },
        { "top, dragged sideways, stays", H::top, QPointF(50, 0), 1, 100, 2, 1 },
        { "top, dragged up, grows", H::top, QPointF(0, -20), 1, 100, 2, 1.2 },
        { "bottom right, diagonal", H::bottomRight, QPointF(30, 30), 1, 100, 2, 1 + c * 60 / 100 },
        { "top left, away from the centre", H::topLeft, QPointF(-30, -30), 1, 100, 2, 1 + c * 60 / 100 },
        { "below the minimum", H::right, QPointF(-90, 0), 1, 100, 2, 0.3 },
        { "above the maximum", H::right, QPointF(400, 0), 1, 100, 2.5, 2.5 },
        { "a maximum below the minimum wins", H::right, QPointF(-90, 0), 1, 100, 0.2, 0.2 },
        { "no reference keeps the start", H::right, QPointF(50, 0), 0.8, 0, 2, 0.8 },
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_DOUBLE_EQ(
            G::resizedScale(cs.handle, cs.translation, cs.start, cs.reference, cs.maximum), cs.expected);
    }
}

// Hovering a corner changes that bracket alone. Resizing raises the stroke opacity from 0.46 to
// 0.52 for any handle, but only a corner handle has a bracket to emphasise, so an edge resize
// leaves all brackets as when idle.
TEST(ClockMoveResizeChromeGeometryTest, LooksOfTheInteractionStates)
{
    struct Case
    {
        const char *name;
        bool moving;
        HoverTarget hover;
        std::optional<H> active;
        qreal opacity;
        qreal fill;
        qreal edgeWidth;
        // Each triple is extra arm length, line width and opacity. In the idle, move-zone and
        // moving rows the bracket is 0.45 wider than the edge line: 1.4 gives 1.85, 1.7 gives 2.15
        // and 2.0 gives 2.45.
        G::BracketLook topLeft;
        G::BracketLook bottomRight;
    };
    const Case cases[] = {
        { "idle", false, HoverTarget::none(), std::nullopt, 0.46, 0, 1.4, { 0, 1.85, 0.94 },
            { 0, 1.85, 0.94 } },
        { "over the move zone", false, HoverTarget::move(), std::nullopt, 0.58, 0.035, 1.7, { 0, 2.15, 0.94 },
            { 0, 2.15, 0.94 } },
        { "moving", true, HoverTarget::move(), std::nullopt, 0.72, 0.055, 2.0, { 0, 2.45, 0.94 },
            { 0, 2.45, 0.94 } },
        { "hovering a corner", false, HoverTarget::resize(H::topLeft), std::nullopt, 0.46, 0, 1.4,
            { 2, 2.15, 0.94 }, { 0, 1.85, 0.94 } },
        { "resizing a corner", false, HoverTarget::resize(H::bottomRight), H::bottomRight, 0.52, 0, 1.4,
            { 0, 1.85, 0.94 }, { 4, 2.45, 1.0 } },
        { "resizing an edge", false, HoverTarget::resize(H::right), H::right, 0.52, 0, 1.4, { 0, 1.85, 0.94 },
            { 0, 1.85, 0.94 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const G::ChromeLook look = G::chromeLook(c.moving, c.hover, c.active);
        EXPECT_DOUBLE_EQ(look.strokeOpacity, c.opacity);
        EXPECT_DOUBLE_EQ(look.fillOpacity, c.fill);
        EXPECT_DOUBLE_EQ(look.edgeLineWidth, c.edgeWidth);
        // Index 0 is the top left bracket and index 3 the bottom right one. Reordering the corners
        // would break these lookups.
        EXPECT_DOUBLE_EQ(look.brackets[0].extraArmLength, c.topLeft.extraArmLength);
        EXPECT_NEAR(look.brackets[0].lineWidth, c.topLeft.lineWidth, 1e-12);
        EXPECT_DOUBLE_EQ(look.brackets[0].opacity, c.topLeft.opacity);
        EXPECT_DOUBLE_EQ(look.brackets[3].extraArmLength, c.bottomRight.extraArmLength);
        EXPECT_NEAR(look.brackets[3].lineWidth, c.bottomRight.lineWidth, 1e-12);
        EXPECT_DOUBLE_EQ(look.brackets[3].opacity, c.bottomRight.opacity);
    }
    const G::ChromeLook idle = G::chromeLook(false, HoverTarget::none(), std::nullopt);
    const G::ChromeLook moving = G::chromeLook(true, HoverTarget::move(), std::nullopt);
    // Both ends must compare equal to the looks passed in, so a finished transition leaves no
    // residue. Halfway between widths 1.4 and 2.0 lies 1.7.
    EXPECT_EQ(G::interpolated(idle, moving, 0), idle);
    EXPECT_EQ(G::interpolated(idle, moving, 1), moving);
    EXPECT_DOUBLE_EQ(G::interpolated(idle, moving, 0.5).edgeLineWidth, 1.7);
}

// The radii fit a tenth of the shorter side, held between 18 and 64: 10 is raised to 18, 30 stays,
// and 80 is cut to 64.
TEST(ClockMoveResizeChromeGeometryTest, CornerRadiusAndBracketArms)
{
    EXPECT_EQ(G::cornerRadius(QRectF(0, 0, 100, 400)), 18);
    EXPECT_EQ(G::cornerRadius(QRectF(0, 0, 300, 400)), 30);
    EXPECT_EQ(G::cornerRadius(QRectF(0, 0, 1000, 800)), 64);
    EXPECT_EQ(G::bracketBaseArmLength(QRectF(0, 0, 1000, 800)), 78);
    EXPECT_EQ(G::bracketMaximumArmLength(QRectF(0, 0, 100, 80)), 36);

    // The arm length of 40 is measured from the corner and includes the radius of 20. The path
    // starts at 200 − 40 = 160 on the bottom edge, bends from 180 onwards, and ends at 100 − 40 =
    // 60 on the right edge.
    const QPainterPath bracket = G::cornerBracketPath(H::bottomRight, QRectF(0, 0, 200, 100), 20, 40);
    // Move, line, the quadratic curve (held by Qt as a cubic: two controls and the end), line.
    ASSERT_EQ(bracket.elementCount(), 6);
    EXPECT_EQ(QPointF(bracket.elementAt(0)), QPointF(160, 100));
    EXPECT_EQ(QPointF(bracket.elementAt(1)), QPointF(180, 100));
    EXPECT_EQ(QPointF(bracket.elementAt(4)), QPointF(200, 80));
    EXPECT_EQ(QPointF(bracket.elementAt(5)), QPointF(200, 60));
    // The quadratic's control is the corner: the cubic's controls lie two thirds of the way towards it.
    EXPECT_NEAR(bracket.elementAt(2).x, 180 + 20.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(bracket.elementAt(3).y, 80 + 20.0 * 2 / 3, 1e-9);

    // Four open segments.
    const QPainterPath edges = G::borderEdgesPath(QSizeF(100, 60), 10);
    // Each side adds a move and a line, hence eight elements, in the order top, right, bottom,
    // left. Every side stops one radius short of the corners.
    ASSERT_EQ(edges.elementCount(), 8);
    const QPointF expected[] = { { 10, 0 }, { 90, 0 }, { 100, 10 }, { 100, 50 }, { 10, 60 }, { 90, 60 }, { 0, 10 },
        { 0, 50 } };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(QPointF(edges.elementAt(i)), expected[i]);
        // Even elements must be moves. A line in their place would join two sides straight across
        // a corner.
        EXPECT_EQ(edges.elementAt(i).isMoveTo(), i % 2 == 0);
    }
    // The radius is held to half the shorter side.
    const QPainterPath flat = G::borderEdgesPath(QSizeF(100, 30), 20);
    // Half of 30 is 15, so the requested 20 is cut to 15 and the top line runs from 15 to 100 − 15
    // = 85.
    EXPECT_EQ(QPointF(flat.elementAt(0)), QPointF(15, 0));
    EXPECT_EQ(QPointF(flat.elementAt(1)), QPointF(85, 0));
}

// 1.125 and 0.125 are exact in binary and land on true halves, 112.5 and 12.5. Rounding ties to
// even would give 112 and 12, so these rows tell the badge's rule apart from the one the border's
// size follows.
TEST(ClockMoveResizeChromeGeometryTest, BadgeTextRoundsHalvesAwayFromZero)
{
    struct Case
    {
        double scale;
        const char *text;
    };
    const Case cases[] = {
        { 1.125, "113%" },
        { 0.3, "30%" },
        { 1.0, "100%" },
        { 0.994, "99%" },
        { 0.125, "13%" },
        { 2.5, "250%" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(G::scaleBadgeText(c.scale), QString::fromUtf8(c.text));
    }
}

TEST(ClockMoveResizeChromeGeometryTest, BadgeColoursSwitchAtHalfLuminance)
{
    const G::BadgeColors dark = G::scaleBadgeColors(QColor(Qt::white));
    EXPECT_EQ(dark.text, QColor(Qt::white));
    EXPECT_EQ(dark.fill, QColor::fromRgbF(0.12f, 0.12f, 0.12f, 0.94f));
    // QColor stores its channels as integers, so an alpha does not come back exactly. The
    // tolerance is a little more than one step of 1/255.
    EXPECT_NEAR(dark.outline.alphaF(), 0.16, 0.005);
    EXPECT_NEAR(dark.shadow.alphaF(), 0.35, 0.005);

    const G::BadgeColors light = G::scaleBadgeColors(QColor(Qt::black));
    EXPECT_EQ(light.text, darkTextColor());
    EXPECT_EQ(light.fill, QColor::fromRgbF(0.94f, 0.94f, 0.94f, 0.96f));
    // rgb() leaves out the alpha, so this checks that the outline has the text's colour while its
    // opacity may differ.
    EXPECT_EQ(light.outline.rgb(), darkTextColor().rgb());
    EXPECT_NEAR(light.shadow.alphaF(), 0.22, 0.005);

    // The boundary: a grey just above 0.5 luminance gets the dark capsule, one at or below it the light one.
    QColor above;
    QColor below;
    // Walks up from black to the first grey above the limit and keeps the one just before it. The
    // pair straddles the limit whatever weights the luminance uses. Black itself has to be at or
    // below 0.5, or level − 1 would be out of range.
    for (int level = 0; level < 256; ++level) {
        const QColor grey(level, level, level);
        if (colorLuminance(grey) > 0.5) {
            above = grey;
            below = QColor(level - 1, level - 1, level - 1);
            break;
        }
    }
    ASSERT_TRUE(above.isValid());
    ASSERT_LE(colorLuminance(below), 0.5);
    EXPECT_EQ(G::scaleBadgeColors(above).text, QColor(Qt::white));
    EXPECT_EQ(G::scaleBadgeColors(below).text, darkTextColor());
}

// Offsets have y growing downwards and lead from the handle towards the inside. A corner adds up
// its two edges: left (28, 0) and top (0, 24) give (28, 24).
TEST(ClockMoveResizeChromeGeometryTest, BadgeOffsetsPointIntoTheFrame)
{
    EXPECT_EQ(G::scaleBadgeOffset(H::top), QPointF(0, 24));
    EXPECT_EQ(G::scaleBadgeOffset(H::right), QPointF(-28, 0));
    EXPECT_EQ(G::scaleBadgeOffset(H::bottom), QPointF(0, -24));
    EXPECT_EQ(G::scaleBadgeOffset(H::left), QPointF(28, 0));
    EXPECT_EQ(G::scaleBadgeOffset(H::topLeft), QPointF(28, 24));
    EXPECT_EQ(G::scaleBadgeOffset(H::topRight), QPointF(-28, 24));
    EXPECT_EQ(G::scaleBadgeOffset(H::bottomLeft), QPointF(28, -24));
    EXPECT_EQ(G::scaleBadgeOffset(H::bottomRight), QPointF(-28, -24));
}

} // namespace

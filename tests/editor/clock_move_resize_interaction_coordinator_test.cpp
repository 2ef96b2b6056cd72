/*
 * Checks how a pointer position over the clock's frame turns into a resize handle, a move or
 * nothing. The frame yields eight handle regions, the hit test picks one of them, and the hover
 * rules weigh that handle against the move zone, the enabled flags and a running resize. Regions
 * may overlap each other and the move zone, so precedence matters as much as the rectangles. The
 * functions are called with plain values, and expected results are worked out by hand.
 */
#include "editor/clock_move_resize_interaction_coordinator.h"

#include <gtest/gtest.h>

namespace {

namespace C = ClockMoveResizeInteractionCoordinator;
using H = ClockResizeHandle;
using HoverTarget = C::HoverTarget;

// Looks a region up by its handle, so tests of a single rectangle do not depend on the list's
// order. A handle that is not listed gives a null rectangle, which matches none of the expected
// ones.
QRectF regionOf(H handle, const QRectF &frame)
{
    for (const C::ResizeRegion &region : C::resizeRegions(frame)) {
        if (region.handle == handle) {
            return region.rect;
        }
    }
    return {};
}

TEST(ClockMoveResizeInteractionCoordinatorTest, RegionsListCornersFirstCentredOnTheirAnchors)
{
    const QRectF frame(100, 50, 400, 300);
    const QList<C::ResizeRegion> regions = C::resizeRegions(frame);
    // An assertion and not an expectation, because the loop below indexes all eight entries.
    ASSERT_EQ(regions.size(), 8);
    const H order[]
        = { H::topLeft, H::topRight, H::bottomLeft, H::bottomRight, H::top, H::right, H::bottom, H::left };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(clockResizeHandleName(order[i]));
        EXPECT_EQ(regions[i].handle, order[i]);
        EXPECT_EQ(regions[i].rect.center(), C::anchorPoint(order[i], frame));
    }
    // A corner zone is 48 square around its anchor: 100 − 24 = 76 and 50 − 24 = 26.
    EXPECT_EQ(regionOf(H::topLeft, frame), QRectF(76, 26, 48, 48));
    // A side of 400: the strip runs from 48 after the left corner to 48 before the right one.
    EXPECT_EQ(regionOf(H::top, frame), QRectF(148, 39, 304, 22));
    // Strips are 22 thick, so the left one starts at 100 − 11 = 89. Along the side it loses 48 at
    // each end: 50 + 48 = 98, and 300 − 96 = 204 remain.
    EXPECT_EQ(regionOf(H::left, frame), QRectF(89, 98, 22, 204));
}

// On the 80-point frame the top left zone reaches x = 24 and the top strip starts at 18, so (20,
// 0) lies in both. On the large frame the zone ends at 24 and the strip starts at 48, which leaves
// a band that belongs to neither. QRectF::contains() counts all edges as inside, so it would not
// give the half-open result expected here.
TEST(ClockMoveResizeInteractionCoordinatorTest, HitTestOnSmallAndLargeFrames)
{
    struct Case
    {
        const char *name;
        QRectF frame;
        QPointF point;
        std::optional<H> expected;
    };
    const QRectF small(0, 0, 80, 80);
    const QRectF large(0, 0, 400, 300);
    const Case cases[] = {
        // 80 × 80: the top strip keeps 44 points, centred, and reaches into the corner zone: the corner wins.
        { "small: top strip reaches the corner zone", small, QPointF(20, 0), H::topLeft },
        { "small: top strip alone", small, QPointF(40, 0), H::top },
        { "small: left strip alone", small, QPointF(0, 40), H::left },
        { "small: centre is no handle", small, QPointF(40, 40), std::nullopt },
        // 400 × 300: a point on the top edge 30 from the corner lies between the corner zone and the strip.
        { "large: the band beside a corner", large, QPointF(30, 0), std::nullopt },
        { "large: corner zone", large, QPointF(23.9, 0), H::topLeft },
        { "large: strip starts 48 from the corner", large, QPointF(48, 0), H::top },
        { "large: bottom right", large, QPointF(410, 310), H::bottomRight },
        // Half-open: minimum edges inside, maximum edges outside.
        { "on the corner zone's right edge", large, QPointF(24, -24), std::nullopt },
        { "on the corner zone's left edge", large, QPointF(-24, -24), H::topLeft },
        { "on the right strip's right edge", large, QPointF(411, 150), std::nullopt },
        { "on the right strip's left edge", large, QPointF(389, 150), H::right },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C::resizeHandleAt(c.point, c.frame), c.expected);
        // The yes-or-no query has to agree with the handle lookup at every point, edges included.
        EXPECT_EQ(C::isInResizeRegion(c.point, c.frame), c.expected.has_value());
    }
}

TEST(ClockMoveResizeInteractionCoordinatorTest, SmallFrameStripsAreCentredOnTheirEdges)
{
    const QRectF small(0, 0, 80, 80);
    // Taking 48 off both ends of 80 leaves nothing, so the strip falls back to its minimum of 44,
    // starting at (80 − 44) / 2 = 18.
    EXPECT_EQ(regionOf(H::top, small), QRectF(18, -11, 44, 22));
    EXPECT_EQ(regionOf(H::left, small), QRectF(-11, 18, 22, 44));
}

TEST(ClockMoveResizeInteractionCoordinatorTest, MoveZoneIsInsetAndAtLeast44)
{
    EXPECT_EQ(C::moveZoneRect(QRectF(0, 0, 400, 300), 10), QRectF(10, 10, 380, 280));
    // Only the side that is too short is widened, around its own centre: 50 − 20 = 30 becomes 44,
    // starting at 25 − 22 = 3. In the next case the zone reaches beyond the frame on all sides.
    EXPECT_EQ(C::moveZoneRect(QRectF(0, 0, 50, 300), 10), QRectF(3, 10, 44, 280));
    EXPECT_EQ(C::moveZoneRect(QRectF(100, 100, 20, 20), 10), QRectF(88, 88, 44, 44));
}

// The order is: a running resize that has an active handle, then a missing pointer, then a handle
// under the pointer if resizing is on, then the move zone if moving is on, and otherwise none.
// Swapping the first two would drop the handle when the pointer is lost during a resize.
TEST(ClockMoveResizeInteractionCoordinatorTest, HoverRulesApplyInOrder)
{
    const QRectF frame(0, 0, 400, 300);
    const QPointF corner(12, 12); // in topLeft and inside the move zone
    const QPointF middle(200, 150);
    const QPointF outside(600, 600);
    struct Case
    {
        const char *name;
        std::optional<QPointF> location;
        bool moveEnabled;
        bool resizeEnabled;
        bool isResizing;
        std::optional<H> active;
        HoverTarget expected;
    };
    const Case cases[] = {
        { "a running resize keeps its handle", middle, true, true, true, H::right,
            HoverTarget::resize(H::right) },
        { "even without a pointer", std::nullopt, true, true, true, H::right, HoverTarget::resize(H::right) },
        { "resizing without an active handle falls through", middle, true, true, true, std::nullopt,
            HoverTarget::move() },
        { "no pointer", std::nullopt, true, true, false, std::nullopt, HoverTarget::none() },
        { "handle wins over the move zone", corner, true, true, false, std::nullopt,
            HoverTarget::resize(H::topLeft) },
        { "resize off: the corner is move zone", corner, true, false, false, std::nullopt,
            HoverTarget::move() },
        { "both off", corner, false, false, false, std::nullopt, HoverTarget::none() },
        { "move zone", middle, true, true, false, std::nullopt, HoverTarget::move() },
        { "move off", middle, false, true, false, std::nullopt, HoverTarget::none() },
        { "outside", outside, true, true, false, std::nullopt, HoverTarget::none() },
        // An active handle without a running resize does not pin the hover.
        { "active handle alone", middle, true, true, false, H::left, HoverTarget::move() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            C::hoverTarget(c.location, frame, 10, c.moveEnabled, c.resizeEnabled, c.isResizing, c.active),
            c.expected);
    }
}

// Directions point out of the frame with y growing downwards, so top is (0, −1). Corners use a
// unit diagonal whatever the frame's proportions: this one is 100 × 60 and both parts are still
// 0.7071.
TEST(ClockMoveResizeInteractionCoordinatorTest, AnchorsAndDirections)
{
    const QRectF frame(10, 20, 100, 60);
    const double c = 0.7071067811865475;
    struct Case
    {
        H handle;
        QPointF anchor;
        QPointF direction;
    };
    const Case cases[] = {
        { H::top, QPointF(60, 20), QPointF(0, -1) },
        { H::right, QPointF(110, 50), QPointF(1, 0) },
        { H::bottom, QPointF(60, 80), QPointF(0, 1) },
        { H::left, QPointF(10, 50), QPointF(-1, 0) },
        { H::topLeft, QPointF(10, 20), QPointF(-c, -c) },
        { H::topRight, QPointF(110, 20), QPointF(c, -c) },
        { H::bottomLeft, QPointF(10, 80), QPointF(-c, c) },
        { H::bottomRight, QPointF(110, 80), QPointF(c, c) },
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(clockResizeHandleName(cs.handle));
        EXPECT_EQ(C::anchorPoint(cs.handle, frame), cs.anchor);
        // QPointF compares approximately, so the rounded diagonal constant can be checked with
        // plain equality.
        EXPECT_EQ(C::resizeDirection(cs.handle), cs.direction);
    }
}

} // namespace

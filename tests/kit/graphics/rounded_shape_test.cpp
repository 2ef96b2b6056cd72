#include "kit/graphics/rounded_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kit::CornerCurve;
using kit::RoundedShape;

namespace {

// The direction of travel (degrees, Qt's convention) at the point of `path` nearest to `at`.
qreal angleNear(const QPainterPath &path, QPointF at)
{
    qreal best = 0;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (int i = 0; i <= 4000; ++i) {
        const qreal t = i / 4000.0;
        const QPointF p = path.pointAtPercent(t);
        const qreal distance = std::hypot(p.x() - at.x(), p.y() - at.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = path.angleAtPercent(t);
        }
    }
    return best;
}

TEST(RoundedShapeTest, ShapesTouchEveryEdgeOfTheirRectangle)
{
    struct Case {
        const char *name;
        QRectF rect;
        qreal radius;
        CornerCurve curve;
    };
    const Case cases[] = {
        { "continuous card", { 10, 20, 300, 200 }, 26, CornerCurve::continuous },
        { "circular card", { 10, 20, 300, 200 }, 26, CornerCurve::circular },
        { "continuous badge", { 0, 0, 24, 24 }, 8, CornerCurve::continuous },
        { "radius past half the side", { 0, 0, 80, 30 }, 100, CornerCurve::continuous },
    };
    for (const Case &c : cases) {
        const QRectF bounds = RoundedShape::rect(c.rect, c.radius, c.curve).boundingRect();
        EXPECT_NEAR(bounds.left(), c.rect.left(), 1e-6) << c.name;
        EXPECT_NEAR(bounds.top(), c.rect.top(), 1e-6) << c.name;
        EXPECT_NEAR(bounds.right(), c.rect.right(), 1e-6) << c.name;
        EXPECT_NEAR(bounds.bottom(), c.rect.bottom(), 1e-6) << c.name;
    }
}

TEST(RoundedShapeTest, ContinuousCornersReachFurtherAlongTheEdgesAndStayTangent)
{
    const QRectF rect(0, 0, 200, 120);
    const qreal r = 20;
    EXPECT_DOUBLE_EQ(RoundedShape::cornerExtent(r, rect.size(), CornerCurve::continuous), 1.6 * r);
    EXPECT_DOUBLE_EQ(RoundedShape::cornerExtent(r, rect.size(), CornerCurve::circular), r);

    const QPainterPath continuous = RoundedShape::rect(rect, r, CornerCurve::continuous);
    const QPainterPath circular = RoundedShape::rect(rect, r, CornerCurve::circular);
    // Both pass through the same point on the diagonal of the corner's circle…
    const qreal diagonal = r * (1 - std::sqrt(0.5));
    for (const QPainterPath *path : { &continuous, &circular }) {
        EXPECT_TRUE(path->contains(QPointF(diagonal + 0.3, diagonal + 0.3)));
        EXPECT_FALSE(path->contains(QPointF(diagonal - 0.3, diagonal - 0.3)));
    }
    // …but past the circular corner's end, where its edge runs straight, the continuous corner is still
    // bending towards the edge.
    EXPECT_NEAR(angleNear(circular, { 1.2 * r, 0 }), 0, 0.05);
    EXPECT_GT(std::abs(angleNear(continuous, { 1.2 * r, 0 })), 0.5);
    // Where the corner meets the edges it runs along them: no kink.
    EXPECT_NEAR(angleNear(continuous, { 1.6 * r, 0 }), 0, 0.5);
    EXPECT_NEAR(angleNear(continuous, { 0, 1.6 * r }), 90, 0.5);
    // Half-way round the corner it runs along the diagonal.
    EXPECT_NEAR(angleNear(continuous, { diagonal, diagonal }), 45, 0.5);
}

TEST(RoundedShapeTest, CornersThatDoNotFitGiveUpTheirSmoothing)
{
    // A 40 × 24 rectangle has 12 points to each corner: a radius of 10 may reach 12, not 16.
    EXPECT_DOUBLE_EQ(RoundedShape::cornerExtent(10, { 40, 24 }, CornerCurve::continuous), 12);
    // At half the shorter side nothing is left for smoothing: the ends are half circles.
    const QRectF capsuleRect(0, 0, 60, 20);
    const QPainterPath capsule = RoundedShape::capsule(capsuleRect);
    const QPainterPath stadium = RoundedShape::capsule(capsuleRect, CornerCurve::circular);
    for (const QPointF p : { QPointF(10, 0.4), QPointF(0.4, 10), QPointF(3, 3), QPointF(2.8, 2.8), QPointF(50, 19.6) })
        EXPECT_EQ(capsule.contains(p), stadium.contains(p)) << p.x() << "," << p.y();
    // A radius past half the shorter side is the capsule.
    EXPECT_EQ(RoundedShape::rect(capsuleRect, 500).boundingRect(), capsule.boundingRect());
    EXPECT_FALSE(RoundedShape::rect(capsuleRect, 500).contains(QPointF(1, 1)));
}

TEST(RoundedShapeTest, OnlyTheNamedCornersAreRounded)
{
    const QRectF rect(0, 0, 100, 100);
    for (const CornerCurve curve : { CornerCurve::continuous, CornerCurve::circular }) {
        const QPainterPath path
            = RoundedShape::rect(rect, 30, curve, RoundedShape::topLeft | RoundedShape::bottomRight);
        EXPECT_FALSE(path.contains(QPointF(2, 2)));
        EXPECT_FALSE(path.contains(QPointF(98, 98)));
        EXPECT_TRUE(path.contains(QPointF(98, 2)));
        EXPECT_TRUE(path.contains(QPointF(2, 98)));
    }
}

TEST(RoundedShapeTest, DegenerateInput)
{
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_TRUE(RoundedShape::rect({ 0, 0, 0, 10 }, 4).isEmpty());
    EXPECT_TRUE(RoundedShape::rect({ 0, nan, 10, 10 }, 4).isEmpty());
    EXPECT_TRUE(RoundedShape::capsule({ 0, 0, std::numeric_limits<qreal>::infinity(), 10 }).isEmpty());
    // No radius, a non-finite one or no corners: the plain rectangle.
    for (const qreal radius : { 0.0, -3.0, nan }) {
        const QPainterPath path = RoundedShape::rect({ 0, 0, 10, 10 }, radius);
        EXPECT_TRUE(path.contains(QPointF(0.1, 0.1))) << radius;
    }
    EXPECT_TRUE(RoundedShape::rect({ 0, 0, 10, 10 }, 4, CornerCurve::continuous, 0).contains(QPointF(0.1, 0.1)));
}

// A shape asked for again is the same path; a rectangle or radius a hair's breadth away, another corner
// curve or other corners give their own (shapes asked for lately are kept).
TEST(RoundedShapeTest, AShapeAskedForAgainIsExactlyItsOwn)
{
    const QRectF card(10.25, 20.5, 120, 80);
    const QPainterPath first = RoundedShape::rect(card, 12);
    EXPECT_EQ(RoundedShape::rect(card, 12), first);
    const QPainterPath others[] = {
        RoundedShape::rect(card.adjusted(0, 0, 0, 1e-12), 12),
        RoundedShape::rect(card, 12 + 1e-12),
        RoundedShape::rect(card, 12, CornerCurve::circular),
        RoundedShape::rect(card, 12, CornerCurve::continuous, RoundedShape::topLeft),
    };
    for (const QPainterPath &other : others) {
        bool exactlyTheSame = other.elementCount() == first.elementCount();
        for (int i = 0; exactlyTheSame && i < first.elementCount(); ++i)
            exactlyTheSame = other.elementAt(i).x == first.elementAt(i).x
                && other.elementAt(i).y == first.elementAt(i).y;
        EXPECT_FALSE(exactlyTheSame);
    }
}

} // namespace

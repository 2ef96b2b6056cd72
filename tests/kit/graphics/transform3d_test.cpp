/*
 * Checks the 4x4 transform's conventions and its blending: the order of concatenation, the sense
 * of a turn, perspective, inversion and interpolation. Matrices are compared element by element,
 * while tests about direction or depth map a point through the 2D projection instead. The
 * parameterized cases each serve once as the start and once as the end of a blend.
 */
#include "kit/graphics/transform3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kit::Transform3D;

namespace {

constexpr double pi = std::numbers::pi;

// Rows and columns count from 1, so a failure labelled m34 is the perspective element that setM34
// sets.
void expectNear(const Transform3D &a, const Transform3D &b, double tolerance = 1e-9)
{
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_NEAR(a.m(r, c), b.m(r, c), tolerance) << "m" << r << c;
}

QPointF mapped(const Transform3D &t, QPointF p)
{
    return t.toQTransform().map(p);
}

TEST(Transform3DTest, ConcatAppliesLeftThenRight)
{
    // (1, 1) moves to (11, 1), then scales to (22, 2). The opposite order would give x = 12.
    const Transform3D moveThenScale = Transform3D::translation(10, 0).concat(Transform3D::scale(2, 2));
    const QPointF p = mapped(moveThenScale, { 1, 1 });
    EXPECT_DOUBLE_EQ(p.x(), 22);
    EXPECT_DOUBLE_EQ(p.y(), 2);
}

TEST(Transform3DTest, PositiveTurnAboutZIsCounterClockwiseInYUpSpace)
{
    const QPointF p = mapped(Transform3D::rotation(pi / 2, 0, 0, 1), { 1, 0 });
    EXPECT_NEAR(p.x(), 0, 1e-12);
    EXPECT_NEAR(p.y(), 1, 1e-12);
}

TEST(Transform3DTest, PerspectiveEnlargesWhatComesTowardTheViewer)
{
    // A turn about y brings the +x half toward the viewer (+z) for a negative angle.
    Transform3D t = Transform3D::rotation(-pi / 4, 0, 1, 0);
    Transform3D perspective;
    perspective.setM34(-1.0 / 500);
    // Perspective goes last so that it acts on the depth the turn produced. At x = 100 that depth
    // is about 70.7, so y is divided by 1 - 70.7 / 500 and becomes about 116.5; at x = -100 it
    // becomes about 87.6.
    t = t.concat(perspective);
    const QPointF nearTop = mapped(t, { 100, 100 });
    const QPointF farTop = mapped(t, { -100, 100 });
    EXPECT_GT(nearTop.y(), 100);
    EXPECT_LT(farTop.y(), 100);
}

TEST(Transform3DTest, InverseUndoesAndSingularReportsIt)
{
    const Transform3D t = Transform3D::rotation(0.3, 1, 2, 3).translated(4, 5, 6).scaled(2, 3, 4);
    bool invertible = false;
    expectNear(t.concat(t.inverted(&invertible)), Transform3D());
    EXPECT_TRUE(invertible);
    // A zero scale has determinant 0. The flag is still true from the call before, so inverted()
    // must write false and not merely leave it alone.
    Transform3D::scale(0, 1).inverted(&invertible);
    EXPECT_FALSE(invertible);
}

struct InterpolationCase
{
    const char *name;
    Transform3D transform;
};

class Transform3DInterpolationTest : public testing::TestWithParam<InterpolationCase>
{
};

// Blending must reproduce both ends exactly, whatever the decomposition does in between.
TEST_P(Transform3DInterpolationTest, EndsAreExact)
{
    const Transform3D other = Transform3D::translation(3, -2, 1);
    expectNear(Transform3D::interpolate(GetParam().transform, other, 0), GetParam().transform, 1e-9);
    expectNear(Transform3D::interpolate(other, GetParam().transform, 1), GetParam().transform, 1e-9);
}

Transform3D withPerspective(Transform3D t)
{
    Transform3D p;
    p.setM34(-1.0 / 400);
    return t.concat(p);
}

// The mirror has a negative determinant, which no rotation can produce, so its sign must survive
// in the scale. The half turn is the case where a quaternion's scalar part, cos(pi / 2), vanishes.
INSTANTIATE_TEST_SUITE_P(Cases, Transform3DInterpolationTest,
    testing::Values(InterpolationCase { "translation", Transform3D::translation(10, 20, 30) },
        InterpolationCase { "scale", Transform3D::scale(2, 0.5, 3) },
        InterpolationCase { "mirror", Transform3D::scale(-1, 1, 1) },
        InterpolationCase { "turnAboutX", Transform3D::rotation(-pi / 2 + 0.01, 1, 0, 0) },
        InterpolationCase { "halfTurnAboutDiagonal", Transform3D::rotation(pi, 1, -1, 0) },
        InterpolationCase {
            "turnScaleMove", Transform3D::rotation(1.1, 0.2, 0.3, 0.9).scaled(2, 3, 1).translated(5, 6, 7) },
        InterpolationCase { "perspective", withPerspective(Transform3D::rotation(0.7, 1, 0, 0)) }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Transform3DTest, TurnsBlendByAngle)
{
    // Halfway to a quarter turn must be a true 45 degree turn. Averaging the elements would give
    // 0.5 where cos(pi / 4) is about 0.707, shrinking the layer in mid-turn.
    const Transform3D half
        = Transform3D::interpolate(Transform3D(), Transform3D::rotation(pi / 2, 0, 0, 1), 0.5);
    expectNear(half, Transform3D::rotation(pi / 4, 0, 0, 1), 1e-9);
    const Transform3D move = Transform3D::interpolate(Transform3D(), Transform3D::translation(10, 0), 0.25);
    expectNear(move, Transform3D::translation(2.5, 0), 1e-12);
}

} // namespace

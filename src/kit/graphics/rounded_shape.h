#pragma once

#include <QPainterPath>
#include <QRectF>

namespace kit {

// How the corners of a rounded shape bend. `circular`: quarter circles that meet the straight edges
// abruptly (a jump in curvature). `continuous`: superellipse-like corners whose curvature grows smoothly
// from the straight edge, reaching further along each edge (up to 1.6 × the radius) for the same radius.
enum class CornerCurve {
    circular,
    continuous,
};

// The one builder of rounded rectangles and capsules: every rounded shape the design system and the layers
// draw comes from here, so their corners look alike. Paths are in the rectangle's own coordinates (y down:
// "top" is the rectangle's minimum y), closed and clockwise on screen.
class RoundedShape
{
public:
    RoundedShape() = delete;

    // Which corners are rounded. Numerically equal to Layer::Corner (minXMinY, maxXMinY, minXMaxY, maxXMaxY).
    enum Corner {
        topLeft = 1,
        topRight = 2,
        bottomLeft = 4,
        bottomRight = 8,
    };
    static constexpr int allCorners = 15;

    // A rectangle with corners of `radius` (points), held to half the shorter side. A continuous corner
    // gives up its smoothing where the sides are too short for it, so at half the shorter side it is a
    // quarter circle. An empty or non-finite rectangle gives an empty path; a radius of 0 or less, or no
    // corners, the plain rectangle.
    static QPainterPath rect(
        const QRectF &rect, qreal radius, CornerCurve curve = CornerCurve::continuous, int corners = allCorners);

    // The rectangle with fully rounded ends along its longer side (a circle when square).
    static QPainterPath capsule(const QRectF &rect, CornerCurve curve = CornerCurve::continuous);

    // How far along each edge a corner of `radius` reaches with `curve`, in a rectangle of `size`.
    static qreal cornerExtent(qreal radius, const QSizeF &size, CornerCurve curve);
};

} // namespace kit

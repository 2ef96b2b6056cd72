#include "kit/graphics/rounded_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// How much of a continuous corner is smoothing: it reaches (1 + smoothing) × radius along each edge and
// keeps only (1 − smoothing) of the quarter circle in its middle. 0.6 matches the platform's look.
constexpr qreal continuousSmoothing = 0.6;

constexpr qreal degrees = std::numbers::pi / 180;

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

QPointF normalized(QPointF v, QPointF fallback)
{
    const qreal length = std::hypot(v.x(), v.y());
    return length > 1e-9 ? v / length : fallback;
}

// One corner at `corner`, reached along the edge direction `u` and left along `v` (unit vectors). The path
// is at `corner` − extent × u; it ends at `corner` + extent × v. The corner is a cubic that bends in from the
// edge, an arc of the circle of `radius`, and the mirror cubic: the curvature rises from 0 instead of
// jumping to 1 / radius. With smoothing 0 it is the quarter circle.
void addCorner(QPainterPath &path, QPointF corner, QPointF u, QPointF v, qreal radius, qreal budget, qreal smoothing)
{
    radius = std::min(radius, budget);
    if (radius <= 0) {
        path.lineTo(corner);
        return;
    }
    smoothing = std::clamp(std::min(smoothing, budget / radius - 1), 0.0, 1.0);
    const qreal extent = std::min((1 + smoothing) * radius, budget);

    const qreal arcMeasure = 90 * (1 - smoothing) * degrees;
    const qreal arcLength = std::sin(arcMeasure / 2) * radius * std::numbers::sqrt2;
    const qreal alpha = (90 * degrees - arcMeasure) / 2;
    const qreal tangentLength = radius * std::tan(alpha / 2);
    const qreal beta = 45 * smoothing * degrees;
    const qreal c = tangentLength * std::cos(beta);
    const qreal d = c * std::tan(beta);
    const qreal b = std::max((extent - arcLength - c - d) / 3, 0.0);
    const qreal a = 2 * b;

    const QPointF start = corner - extent * u;
    path.lineTo(start);
    const QPointF arcStart = start + (a + b + c) * u + d * v;
    path.cubicTo(start + a * u, start + (a + b) * u, arcStart);
    const QPointF arcEnd = arcStart + arcLength * (u + v);
    const qreal handle = 4.0 / 3.0 * std::tan(arcMeasure / 4) * radius;
    const QPointF startTangent = normalized(c * u + d * v, u);
    const QPointF endTangent = normalized(d * u + c * v, v);
    path.cubicTo(arcStart + handle * startTangent, arcEnd - handle * endTangent, arcEnd);
    const QPointF end = corner + extent * v;
    path.cubicTo(arcEnd + d * u + c * v, arcEnd + d * u + (b + c) * v, end);
}

QPainterPath circularRect(const QRectF &rect, qreal radius, int corners)
{
    QPainterPath path;
    if (corners == RoundedShape::allCorners) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    const auto r = [&](RoundedShape::Corner corner) { return (corners & corner) ? radius : 0.0; };
    const qreal r0 = r(RoundedShape::topLeft), r1 = r(RoundedShape::topRight);
    const qreal r2 = r(RoundedShape::bottomRight), r3 = r(RoundedShape::bottomLeft);
    const qreal minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();
    path.moveTo(minX + r0, minY);
    path.lineTo(maxX - r1, minY);
    if (r1 > 0)
        path.arcTo(QRectF(maxX - 2 * r1, minY, 2 * r1, 2 * r1), 90, -90);
    path.lineTo(maxX, maxY - r2);
    if (r2 > 0)
        path.arcTo(QRectF(maxX - 2 * r2, maxY - 2 * r2, 2 * r2, 2 * r2), 0, -90);
    path.lineTo(minX + r3, maxY);
    if (r3 > 0)
        path.arcTo(QRectF(minX, maxY - 2 * r3, 2 * r3, 2 * r3), 270, -90);
    path.lineTo(minX, minY + r0);
    if (r0 > 0)
        path.arcTo(QRectF(minX, minY, 2 * r0, 2 * r0), 180, -90);
    path.closeSubpath();
    return path;
}

// RoundedShape::rect made anew.
QPainterPath makeRect(const QRectF &rect, qreal radius, CornerCurve curve, int corners)
{
    using Corner = RoundedShape::Corner;
    constexpr int allCorners = RoundedShape::allCorners;
    constexpr Corner topLeft = RoundedShape::topLeft;
    constexpr Corner topRight = RoundedShape::topRight;
    constexpr Corner bottomLeft = RoundedShape::bottomLeft;
    constexpr Corner bottomRight = RoundedShape::bottomRight;
    QPainterPath path;
    if (!isFinite(rect) || rect.isEmpty())
        return path;
    const QRectF r = rect.normalized();
    const qreal budget = std::min(r.width(), r.height()) / 2;
    corners &= allCorners;
    if (!std::isfinite(radius) || radius <= 0 || corners == 0) {
        path.addRect(r);
        return path;
    }
    radius = std::min(radius, budget);
    if (curve == CornerCurve::circular)
        return circularRect(r, radius, corners);

    const auto cornerRadius = [&](Corner corner) { return (corners & corner) ? radius : 0.0; };
    const qreal topLeftExtent = RoundedShape::cornerExtent(cornerRadius(topLeft), r.size(), curve);
    path.moveTo(r.left() + topLeftExtent, r.top());
    addCorner(path, r.topRight(), { 1, 0 }, { 0, 1 }, cornerRadius(topRight), budget, continuousSmoothing);
    addCorner(path, r.bottomRight(), { 0, 1 }, { -1, 0 }, cornerRadius(bottomRight), budget, continuousSmoothing);
    addCorner(path, r.bottomLeft(), { -1, 0 }, { 0, -1 }, cornerRadius(bottomLeft), budget, continuousSmoothing);
    addCorner(path, r.topLeft(), { 0, -1 }, { 1, 0 }, cornerRadius(topLeft), budget, continuousSmoothing);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath RoundedShape::rect(const QRectF &rect, qreal radius, CornerCurve curve, int corners)
{
    // A layer's shape is asked for at every frame that draws it: the last few are kept (a path is shared
    // when copied).
    struct Made
    {
        QRectF rect;
        qreal radius;
        CornerCurve curve;
        int corners;
        QPainterPath path;
    };
    constexpr std::size_t kept = 8;
    thread_local std::array<Made, kept> made {};
    thread_local std::size_t next = 0;
    for (const Made &m : made) {
        // Exactly the same rectangle: QRectF's own comparison allows for rounding.
        const bool same = m.rect.x() == rect.x() && m.rect.y() == rect.y() && m.rect.width() == rect.width()
            && m.rect.height() == rect.height() && m.radius == radius && m.curve == curve
            && m.corners == corners;
        if (same && !m.path.isEmpty())
            return m.path;
    }
    QPainterPath path = makeRect(rect, radius, curve, corners);
    made[next] = Made { rect, radius, curve, corners, path };
    next = (next + 1) % kept;
    return path;
}

QPainterPath RoundedShape::capsule(const QRectF &rect, CornerCurve curve)
{
    return RoundedShape::rect(rect, std::min(std::abs(rect.width()), std::abs(rect.height())) / 2, curve);
}

qreal RoundedShape::cornerExtent(qreal radius, const QSizeF &size, CornerCurve curve)
{
    const qreal budget = std::min(size.width(), size.height()) / 2;
    radius = std::clamp(radius, 0.0, std::max(budget, 0.0));
    if (curve == CornerCurve::circular || radius <= 0)
        return radius;
    const qreal smoothing = std::clamp(std::min(continuousSmoothing, budget / radius - 1), 0.0, 1.0);
    return std::min((1 + smoothing) * radius, budget);
}

} // namespace kit

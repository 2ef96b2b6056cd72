#include "faces/orbit_ring_layer.h"

#include "faces/analog_dial.h"

#include <cmath>
#include <numbers>

OrbitRingLayer::OrbitRingLayer(QPointF center, qreal radius)
    : m_center(center)
    , m_radius(radius)
{
    setPath(AnalogDial::clockwiseCircle(center, radius));
    setFillColor(QColor());
    setLineCap(LineCap::round);
}

OrbitRingLayer::OrbitRingLayer(const OrbitRingLayer &other, std::nullptr_t)
    : kit::ShapeLayer(other, nullptr)
    , m_center(other.m_center)
    , m_radius(other.m_radius)
{
}

std::unique_ptr<kit::Layer> OrbitRingLayer::makeCopy() const
{
    return std::unique_ptr<kit::Layer>(new OrbitRingLayer(*this, nullptr));
}

QRectF OrbitRingLayer::arcBox(QPointF center, qreal radius, qreal start, qreal end)
{
    const auto point = [&](qreal f) {
        const qreal theta = AnalogDial::angle(f);
        return center + radius * QPointF(std::cos(theta), std::sin(theta));
    };
    const QPointF a = point(start);
    QRectF box(a, a);
    const auto add = [&box](QPointF p) {
        box.setLeft(std::min(box.left(), p.x()));
        box.setRight(std::max(box.right(), p.x()));
        box.setTop(std::min(box.top(), p.y()));
        box.setBottom(std::max(box.bottom(), p.y()));
    };
    add(point(end));
    // The extremes the arc passes: 3, 6, 9 and 12 o'clock are the fractions 0.25, 0.5, 0.75 and 1.
    for (qreal extreme = 0.25; extreme <= 1.0; extreme += 0.25)
        if (extreme > start && extreme < end)
            add(point(extreme));
    return box;
}

QRectF OrbitRingLayer::drawingBounds() const
{
    // Also for the whole circle: the shape layer's own estimate allows for miter joins, which a circle
    // does not have, and would reach five line widths out. Round caps reach half the line beyond the ends; the path's curves stray from the true circle by
    // far less than the extra point.
    const qreal reach = lineWidth() / 2 + 1 + 1e-3 * m_radius;
    return bounds() | arcBox(m_center, m_radius, strokeStart(), strokeEnd()).adjusted(-reach, -reach, reach, reach);
}

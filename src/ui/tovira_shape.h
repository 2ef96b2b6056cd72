#pragma once

#include "kit/graphics/rounded_shape.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

// The design system's shapes: continuous-cornered rounded rectangles and capsules (kit::RoundedShape),
// filled and rimmed alike everywhere.
namespace ToviraShape {

inline QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    return kit::RoundedShape::rect(rect, radius, kit::CornerCurve::continuous);
}

inline QPainterPath capsule(const QRectF &rect)
{
    return kit::RoundedShape::capsule(rect, kit::CornerCurve::continuous);
}

// Fills `shape` with `fill` (none when invalid or clear), then strokes its outline with `rim` at `rimWidth`,
// the line centred on the outline: butt caps, miter joins, miter limit 10, no dash. Antialiased; the
// painter's state is left as it was.
void fillAndRim(QPainter &painter, const QPainterPath &shape, const QColor &fill, const QColor &rim, qreal rimWidth);

} // namespace ToviraShape

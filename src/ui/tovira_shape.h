#pragma once

#include "kit/graphics/rounded_shape.h"

#include <QColor>
#include <QImage>
#include <QMargins>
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

// The room around a shape that its shadow, blurred by `radius` and moved `offsetY` points down, needs: the
// blur reaches about three standard deviations (kit::Layer::blurRadiusToSigma) beyond the shape.
QMargins shadowMargins(qreal radius, qreal offsetY);
// The shadow `shape` casts in `color`, blurred by `radius` and moved `offsetY` points down, as kit layers
// draw shadows, into a clear image of `size` points at `scale`. The shape's inside is cleared: a
// translucent shape would otherwise show its own shadow through it.
QImage shadowImage(QSizeF size, qreal scale, const QPainterPath &shape, const QColor &color, qreal radius,
    qreal offsetY);
// Draws the shadow of `shape` (painter coordinates) where the shape stands, as shadowImage() makes it, in an
// area of its own centred on the shape: the shape may lie anywhere in the widget.
void drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius, qreal offsetY);
// Drops the shadow images drawShadow() keeps on the calling thread for drawing again.
void clearShadowCache();

} // namespace ToviraShape

#pragma once

#include <QVariant>

namespace kit {

// Arithmetic on animated property values (QVariants of double, QPointF, QSizeF, QRectF, QColor,
// QPainterPath, Transform3D, QList<QColor>, QList<double>). Colours blend their straight sRGB components;
// an invalid colour counts as clear. Paths blend point by point when they have the same elements.
namespace AnimationValue {

// Whether `from` and `to` can be blended (same kind, and for paths and lists the same shape).
bool canInterpolate(const QVariant &from, const QVariant &to);
// The blend at `t` (which may leave 0…1); for values that cannot be blended, `from` before t = 1 and `to`
// from then on.
QVariant interpolate(const QVariant &from, const QVariant &to, double t);
// a + b and a − b for the kinds that add (numbers, points, sizes, rectangles, colours, transforms);
// `a` unchanged otherwise.
QVariant add(const QVariant &a, const QVariant &b);
QVariant subtract(const QVariant &a, const QVariant &b);
// Whether every number in the value is finite (colours always are; values of other kinds count as finite).
bool isFinite(const QVariant &value);

} // namespace AnimationValue

} // namespace kit

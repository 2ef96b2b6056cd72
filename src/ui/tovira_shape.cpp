#include "ui/tovira_shape.h"

#include <QPainter>

namespace ToviraShape {

void fillAndRim(QPainter &painter, const QPainterPath &shape, const QColor &fill, const QColor &rim, qreal rimWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill.isValid() && fill.alpha() > 0)
        painter.fillPath(shape, fill);
    if (rim.isValid() && rim.alpha() > 0 && rimWidth > 0) {
        QPen pen(rim, rimWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(shape, pen);
    }
    painter.restore();
}

} // namespace ToviraShape

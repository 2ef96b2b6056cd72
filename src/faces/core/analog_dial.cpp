/*
 * Turns a time of day into fractions of a turn and builds the paths and layers that show them, in
 * a space where y grows upward. A fraction from handFractions either goes through angle into
 * radialSegment or serves directly as the strokeEnd of clockwiseCircle. No state is kept between
 * calls.
 */
#include "faces/core/analog_dial.h"

#include "kit/graphics/shape_layer.h"
#include "kit/graphics/transaction.h"

#include <cmath>
#include <numbers>

namespace AnalogDial {

qreal angle(qreal turnFraction)
{
    // Subtracting makes growing fractions run clockwise: 0.25 gives π/2 − π/2 = 0, which is 3
    // o'clock.
    return std::numbers::pi / 2 - 2 * std::numbers::pi * turnFraction;
}

QPainterPath clockwiseCircle(QPointF center, qreal radius)
{
    // The painter's angles turn the other way and count from 3 o'clock, y down: its -90° is 12 o'clock
    // in y-up space.
    QPainterPath arc;
    // The path starts exactly where the arc begins; otherwise arcTo would first draw a joining
    // line, which would become part of the stroke.
    arc.moveTo(center.x(), center.y() + radius);
    arc.arcTo(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), -90, 360);
    return arc;
}

QPainterPath radialSegment(QPointF center, qreal angle, qreal from, qreal to)
{
    const QPointF unit(std::cos(angle), std::sin(angle));
    QPainterPath path;
    path.moveTo(center + from * unit);
    path.lineTo(center + to * unit);
    return path;
}

HandFractions handFractions(const QDateTime &date, bool showsSeconds)
{
    const QTime time = date.toLocalTime().time();
    const qreal minute = time.minute();
    const qreal second = time.second();
    HandFractions fractions;
    // At 15:30 this is (3 + 30/60) / 12, about 0.292, so the hour hand stands halfway between 3
    // and 4.
    fractions.hour = ((time.hour() % 12) + minute / 60) / 12;
    fractions.minute = showsSeconds ? (minute + second / 60) / 60 : minute / 60;
    fractions.second = second / 60;
    return fractions;
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

std::shared_ptr<kit::ShapeLayer> makeStroke(const QString &name, const QColor &color, qreal lineWidth, bool roundCap)
{
    auto layer = std::make_shared<kit::ShapeLayer>();
    layer->setName(name);
    layer->setStrokeColor(color);
    layer->setLineWidth(lineWidth);
    layer->setLineCap(roundCap ? kit::ShapeLayer::LineCap::round : kit::ShapeLayer::LineCap::butt);
    layer->setFillColor(QColor());
    return layer;
}

std::shared_ptr<kit::Layer> makeCenterDot(const QString &name, QPointF center, qreal side, const QColor &color)
{
    auto dot = std::make_shared<kit::Layer>();
    dot->setName(name);
    dot->setFrame(QRectF(center.x() - side / 2, center.y() - side / 2, side, side));
    dot->setCornerRadius(side / 2);
    dot->setBackgroundColor(color);
    return dot;
}

void withoutActions(const std::function<void()> &changes)
{
    kit::Transaction::begin();
    // The changes run synchronously between begin and commit, so the callable may refer to the
    // caller's locals.
    kit::Transaction::setDisableActions(true);
    changes();
    kit::Transaction::commit();
}

} // namespace AnalogDial

#pragma once

#include <QColor>
#include <QDateTime>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <memory>

namespace kit {
class Layer;
class ShapeLayer;
} // namespace kit

// Geometry and timing shared by the analog faces drawn in y-up layer space, where a fraction f of a turn
// clockwise from 12 o'clock is the angle π/2 − 2π·f.
namespace AnalogDial {

qreal angle(qreal turnFraction);

// The whole circle of `radius` around `center` once round from 12 o'clock clockwise (y-up space), so
// that a shape layer's strokeEnd f shows the fraction f of a turn.
QPainterPath clockwiseCircle(QPointF center, qreal radius);

// The straight segment along `angle` from `from` to `to` points away from `center`.
QPainterPath radialSegment(QPointF center, qreal angle, qreal from, qreal to);

// Where the hands point, as fractions of a turn. The hour hand moves with the minutes but not with the
// seconds; the minute hand moves with the seconds only while they are shown (else it steps once a
// minute).
struct HandFractions
{
    qreal hour = 0;
    qreal minute = 0;
    qreal second = 0;
};
HandFractions handFractions(const QDateTime &date, bool showsSeconds);

QColor withAlpha(QColor color, qreal alpha);

// A stroked, unfilled line layer (hands, ticks) named `name`; round or butt caps.
std::shared_ptr<kit::ShapeLayer> makeStroke(const QString &name, const QColor &color, qreal lineWidth, bool roundCap);

// The disc of diameter `side` over the hands' common end at `center`.
std::shared_ptr<kit::Layer> makeCenterDot(const QString &name, QPointF center, qreal side, const QColor &color);

// Runs `changes` in a transaction with implicit animations disabled.
void withoutActions(const std::function<void()> &changes);

} // namespace AnalogDial

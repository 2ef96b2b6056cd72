/*
 * Paints a switch at any point between off and on, and decides what a finished drag does to its
 * value. draw() keeps no state: one fraction drives both the track colour and the thumb's place.
 */
#include "ui/tovira_switch_style.h"

#include "ui/tovira_shape.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

// Without a glass material the off track is white at 0.12.
const QColor kOffTrack(255, 255, 255, qRound(0.12 * 255));

QColor blend(const QColor &from, const QColor &to, qreal t)
{
    // Only the colour is clamped; a fraction beyond 0…1 still moves the thumb further.
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
        mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

void ToviraSwitchStyle::draw(QPainter &painter, QPointF origin, qreal onFraction, const QColor &accent) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF track(origin, size());
    painter.setBrush(blend(kOffTrack, accent, onFraction));
    painter.drawPath(ToviraShape::capsule(track));

    // Maps 0, 0.5 and 1 to minus the travel, the centre and plus the travel.
    const qreal offset = thumbTravel() * (2 * onFraction - 1);
    const QPointF centre = track.center() + QPointF(offset, 0);
    const qreal r = thumbDiameter / 2;

    // The thumb's shadow: black at 0.15, blurred by 1 point, 0.5 point down.
    const QPointF shadowCentre = centre + QPointF(0, 0.5);
    QRadialGradient shadow(shadowCentre, r + 1);
    // Full strength up to r − 1, then fading out over two points; an r of 9 would put this stop at
    // 0.8.
    shadow.setColorAt((r - 1) / (r + 1), QColor(0, 0, 0, qRound(0.15 * 255)));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, r + 1, r + 1);

    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, r, r);
    painter.restore();
}

// The sign of the horizontal movement alone decides, without a minimum distance; nullopt means the
// value stays.
std::optional<bool> ToviraSwitchStyle::valueAfterDrag(bool isOn, QPointF translation)
{
    if (translation.x() > 0 && !isOn) {
        return true;
    }
    if (translation.x() < 0 && isOn) {
        return false;
    }
    return std::nullopt;
}

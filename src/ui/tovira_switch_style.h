#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPainter;

// The compact capsule switch: a track, accent when on and faint white when off, and a white thumb that
// sits thumbTravel() right of the track's centre when on and as far left when off.
struct ToviraSwitchStyle
{
    qreal trackWidth = 38;
    qreal trackHeight = 22;
    qreal thumbDiameter = 18;
    qreal thumbPadding = 2;

    // A drag decides the value only once it has moved this far (points).
    static constexpr qreal minimumDragDistance = 4;

    qreal thumbTravel() const { return (trackWidth - thumbDiameter) / 2 - thumbPadding; }
    QSizeF size() const { return { trackWidth, trackHeight }; }

    // Draws the switch with its top-left corner at `origin`. `onFraction` is where the thumb stands, 0 at
    // the off stop and 1 at the on stop (a spring may carry it a little beyond); the track's colour blends
    // from the off colour to `accent` with it.
    void draw(QPainter &painter, QPointF origin, qreal onFraction, const QColor &accent) const;

    // The value a finished drag sets: on for a rightward drag while off, off for a leftward drag while
    // on; none (unchanged) for anything else, a purely vertical drag included.
    static std::optional<bool> valueAfterDrag(bool isOn, QPointF translation);
};

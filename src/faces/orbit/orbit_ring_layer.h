#pragma once

#include "kit/graphics/shape_layer.h"

#include <QPointF>
#include <QRectF>

// One circle of a dial (Orbit's rings, Horizon's track and progress arc): a shape layer whose path is
// the whole circle of `radius` around `center` from 12 o'clock clockwise (y-up layer space), stroked
// from strokeStart to strokeEnd.
//
// It tells the renderer that it draws only the part of the circle between strokeStart and strokeEnd (with
// the caps), not the whole circle: a step of the arc then repaints the box of the arc from 12 o'clock to
// its tip, a quarter of the ring's square in the first quarter of a turn, instead of the whole square
// every time; while only its ends animate, a frame repaints the box of the part of the circle they moved
// over. The whole circle reaches half a line width beyond its radius, not the shape layer's
// allowance for miter joins. Main thread only, like every layer.
class OrbitRingLayer final : public kit::ShapeLayer
{
public:
    OrbitRingLayer(QPointF center, qreal radius);

    QPointF center() const { return m_center; }
    qreal radius() const { return m_radius; }

    // The box (layer space) of the circle of `radius` around `center` between the fractions `start` and
    // `end` of a turn clockwise from 12 o'clock, y up.
    static QRectF arcBox(QPointF center, qreal radius, qreal start, qreal end);

protected:
    OrbitRingLayer(const OrbitRingLayer &other, std::nullptr_t);

    QRectF drawingBounds() const override;
    // A move of either end of the arc changes only the circle between its old and new place.
    bool changesDrawingInPart(const QString &key) const override;
    std::optional<QRectF> drawingChange(const kit::Layer &before, bool yDown) const override;
    // The arc through fixed points of the circle, so that a move of one end leaves the drawing of the
    // rest exactly as it was: a repaint of only the part it moved over matches a whole drawing. Only the
    // stretches that can reach `clip` are stroked, ending where their caps cannot. A full circle is the
    // path's own curves.
    QPainterPath strokedPath(const QRectF &clip) const override;
    // A solid arc with round caps is filled as its outline: the stroker's work on a wide pen (a join at
    // every fixed point) costs several times the fill of the band it makes.
    void draw(QPainter &painter, const RenderPass &pass) const override;
    std::unique_ptr<kit::Layer> makeCopy() const override;

private:
    // The outline of the stroke (layer space): the band along the fixed points of the arc, half a line
    // on either side, with a half disc of `capPoints` points at each end. Only the stretches that can
    // reach `clip` (null for all), widened to the fixed points beyond it, so that the band near any pixel
    // is the same however it is cut.
    QPainterPath strokeOutline(const QRectF &clip, int capPoints) const;

    // Whether the caps at the two ends of the arc start…end touch (a full or nearly full circle).
    bool endsMeet(qreal start, qreal end) const;

    QPointF m_center;
    qreal m_radius;
};

#pragma once

#include "kit/graphics/layer.h"

#include <QColor>
#include <QList>
#include <QPointF>

namespace kit {

// A layer filled with a colour gradient over its bounds, like the platform's gradient layer.
//
// startPoint and endPoint are in the unit space of the bounds, which follows the layer's geometry: (0, 0)
// is the bottom-left corner and (1, 1) the top-right in y-up space (top-left and bottom-right when
// geometry-flipped). Defaults: axial from (0.5, 0) to (0.5, 1), i.e. from the bottom edge to the top.
// - axial: the colours run along the line from start to end, extended flat beyond both ends.
// - radial: an ellipse centred on startPoint whose radii are the distances from start to end along x and
//   along y (scaled by the bounds' width and height).
// - conic: the colours run counter-clockwise (in y-up space) once round startPoint, beginning at the
//   direction of endPoint.
// locations are fractions 0…1, one per colour and ascending; when their count differs from the colours',
// the colours are spaced evenly. With one colour the layer is filled with it; with none nothing draws.
//
// Animatable keys, besides Layer's: "colors" (QList<QColor>), "locations" (QList<double>), "startPoint",
// "endPoint". Main thread only, like every layer.
class GradientLayer : public Layer
{
public:
    enum class Type {
        axial,
        radial,
        conic,
    };

    GradientLayer();

    Type type() const { return m_type; }
    void setType(Type type);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    QList<double> locations() const { return m_locations; }
    void setLocations(const QList<double> &locations);
    QPointF startPoint() const { return m_startPoint; }
    void setStartPoint(const QPointF &point);
    QPointF endPoint() const { return m_endPoint; }
    void setEndPoint(const QPointF &point);

    std::shared_ptr<const GradientLayer> presentation() const
    {
        return std::static_pointer_cast<const GradientLayer>(Layer::presentation());
    }

protected:
    GradientLayer(const GradientLayer &other, std::nullptr_t);

    void draw(QPainter &painter, const RenderPass &pass) const override;
    bool drawsWithinShape() const override { return true; }
    bool drawsBoundsOpaquely() const override;
    bool drawsAlikeAfter(const QString &key, const Layer &drawn) const override;
    std::unique_ptr<Layer> makeCopy() const override;
    QVariant valueForKey(const QString &key) const override;
    bool setValueForKey(const QString &key, const QVariant &value) override;
    ImplicitAction implicitActionForKey(const QString &key) const override;

private:
    Type m_type = Type::axial;
    QList<QColor> m_colors;
    QList<double> m_locations;
    QPointF m_startPoint { 0.5, 0 };
    QPointF m_endPoint { 0.5, 1 };
};

} // namespace kit

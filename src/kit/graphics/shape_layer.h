#pragma once

#include "kit/graphics/layer.h"

#include <QList>
#include <QPainterPath>

#include <optional>

namespace kit {

// A layer that fills and strokes a path, like the platform's shape layer. The path is in the layer's own
// space (y up unless geometry-flipped) and may reach outside the bounds. Lengths are in points.
//
// Defaults as on the platform: opaque black fill, no stroke, line width 1, butt caps, miter joins, miter
// limit 10 (the ratio of miter length to line width), no dash, the whole path stroked (strokeStart 0,
// strokeEnd 1, as fractions of the path's length over all its subpaths), the non-zero fill rule. An
// invalid colour means no fill or no stroke.
//
// Animatable keys, besides Layer's: "path" (blended point by point when both paths have the same
// elements), "fillColor", "strokeColor", "lineWidth", "miterLimit", "strokeStart", "strokeEnd",
// "lineDashPhase". Main thread only, like every layer.
class ShapeLayer : public Layer
{
public:
    enum class LineCap {
        butt,
        round,
        square,
    };
    enum class LineJoin {
        miter,
        round,
        bevel,
    };
    enum class FillRule {
        nonZero,
        evenOdd,
    };

    ShapeLayer();

    QPainterPath path() const { return m_path; }
    void setPath(const QPainterPath &path);
    // The path's length over all its subpaths, kept until the path changes: a move along the stroke is
    // measured by it at every frame.
    qreal pathLength() const;
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    LineCap lineCap() const { return m_lineCap; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(LineJoin join);
    qreal miterLimit() const { return m_miterLimit; }
    void setMiterLimit(qreal limit);
    // Lengths of dashes and gaps in points, starting with a dash; empty draws a solid line.
    QList<qreal> lineDashPattern() const { return m_lineDashPattern; }
    void setLineDashPattern(const QList<qreal> &pattern);
    qreal lineDashPhase() const { return m_lineDashPhase; }
    void setLineDashPhase(qreal phase);
    // Fractions 0…1 (clamped) of the path's length between which it is stroked.
    qreal strokeStart() const { return m_strokeStart; }
    void setStrokeStart(qreal fraction);
    qreal strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(qreal fraction);
    FillRule fillRule() const { return m_fillRule; }
    void setFillRule(FillRule rule);

    std::shared_ptr<const ShapeLayer> presentation() const
    {
        return std::static_pointer_cast<const ShapeLayer>(Layer::presentation());
    }

protected:
    ShapeLayer(const ShapeLayer &other, std::nullptr_t);

    void draw(QPainter &painter, const RenderPass &pass) const override;
    QRectF drawingBounds() const override;
    bool drawsAlikeAfter(const QString &key, const Layer &drawn) const override;
    // The part of the path the stroke follows: the path trimmed to strokeStart…strokeEnd. `clip` is the
    // area being drawn (own space), null for all of it: a subclass may leave out what cannot reach it.
    virtual QPainterPath strokedPath(const QRectF &clip) const;
    std::unique_ptr<Layer> makeCopy() const override;
    QVariant valueForKey(const QString &key) const override;
    bool setValueForKey(const QString &key, const QVariant &value) override;
    ImplicitAction implicitActionForKey(const QString &key) const override;

private:
    QPainterPath m_path;
    mutable std::optional<qreal> m_pathLength;
    QColor m_fillColor { 0, 0, 0 };
    QColor m_strokeColor;
    qreal m_lineWidth = 1;
    LineCap m_lineCap = LineCap::butt;
    LineJoin m_lineJoin = LineJoin::miter;
    qreal m_miterLimit = 10;
    QList<qreal> m_lineDashPattern;
    qreal m_lineDashPhase = 0;
    qreal m_strokeStart = 0;
    qreal m_strokeEnd = 1;
    FillRule m_fillRule = FillRule::nonZero;
};

} // namespace kit

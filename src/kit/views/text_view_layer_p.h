#pragma once

#include "kit/graphics/layer.h"
#include "kit/text/text_block.h"

namespace kit {

// The layer of a TextView: draws a laid-out text block upright with its top-left corner at `origin`
// (points, y down from the top-left of the bounds), without clipping.
class TextViewLayer : public Layer
{
public:
    TextViewLayer() = default;

    TextBlock block() const { return m_block; }
    QPointF origin() const { return m_origin; }
    void setText(const TextBlock &block, QPointF origin);

protected:
    TextViewLayer(const TextViewLayer &other, std::nullptr_t);

    void draw(QPainter &painter, const RenderPass &pass) const override;
    QRectF drawingBounds() const override;
    std::unique_ptr<Layer> makeCopy() const override;

private:
    TextBlock m_block;
    QPointF m_origin;
};

} // namespace kit

/*
 * Holds one laid-out text block and its origin, and paints them on demand. Setting either asks for
 * a redraw, and the area reported for drawing follows the ink, which may reach outside the bounds.
 */
#include "kit/views/text_view_layer_p.h"

#include <QPainter>

namespace kit {

TextViewLayer::TextViewLayer(const TextViewLayer &other, std::nullptr_t)
    : Layer(other, nullptr)
    , m_block(other.m_block)
    , m_origin(other.m_origin)
{
}

void TextViewLayer::setText(const TextBlock &block, QPointF origin)
{
    m_block = block;
    m_origin = origin;
    setNeedsDisplay();
}

void TextViewLayer::draw(QPainter &painter, const RenderPass &pass) const
{
    if (m_block.lineCount() == 0)
        return;
    drawUpright(painter, pass, bounds(), [this](QPainter &p) { m_block.draw(p, m_origin); });
}

// Both orientations are united, so the result covers the ink whichever applies. With bounds 20
// high and ink from 2 to 25, yDown spans 2 to 25, yUp spans -5 to 18, and the union -5 to 25.
QRectF TextViewLayer::drawingBounds() const
{
    const QRectF rect = bounds();
    const QRectF ink = m_block.inkBounds();
    if (ink.isNull())
        return rect;
    // The ink measured from the top, in either orientation of the layer's space.
    const QRectF fromTop = ink.translated(m_origin);
    const QRectF yDown = fromTop.translated(rect.topLeft());
    const QRectF yUp(
        rect.left() + fromTop.left(), rect.bottom() - fromTop.bottom(), fromTop.width(), fromTop.height());
    return rect | yDown | yUp;
}

std::unique_ptr<Layer> TextViewLayer::makeCopy() const
{
    return std::unique_ptr<Layer>(new TextViewLayer(*this, nullptr));
}

} // namespace kit

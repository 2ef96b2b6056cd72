/*
 * Helpers that build layers, change them without animation and draw them as a window would, frame
 * by frame.
 */
#include "graphics_test_support.h"

#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/transaction.h"

#include <QPainter>
#include <QRegion>

namespace kit::test {

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

std::shared_ptr<Layer> makeLayer(const QRectF &frame, const QColor &background)
{
    auto layer = std::make_shared<Layer>();
    layer->setFrame(frame);
    layer->setBackgroundColor(background);
    return layer;
}

void showOnScreen(const std::shared_ptr<Layer> &root, QSizeF canvas)
{
    LayerRenderer renderer(root, canvas);
    // Called for its effect on the tree; the region itself is not needed.
    renderer.dirtyRegion();
}

void quietly(const std::function<void()> &change)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    change();
    Transaction::commit();
}

QRegion drawNextFrame(LayerRenderer &renderer, QImage &canvas, QSizeF size)
{
    const QRegion dirty = renderer.dirtyRegion();
    if (dirty.isEmpty())
        return dirty;
    QPainter painter(&canvas);
    // Pixels outside the clip keep the previous frame, so successive calls need the same canvas.
    painter.setClipRegion(dirty);
    // Source mode replaces pixels, so the transparent fill erases; blended over, it would leave
    // the old drawing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(), size), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    renderer.render(painter, dirty);
    return dirty;
}

} // namespace kit::test

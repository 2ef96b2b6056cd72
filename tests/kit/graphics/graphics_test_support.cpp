#include "graphics_test_support.h"

#include "kit/graphics/layer_renderer.h"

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
    renderer.dirtyRegion();
}

} // namespace kit::test

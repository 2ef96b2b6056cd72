#pragma once

#include "kit/graphics/layer.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <functional>
#include <memory>

namespace kit {
class LayerRenderer;
}

namespace kit::test {

// The straight (not premultiplied) colour of one pixel.
QColor pixel(const QImage &image, int x, int y);

// A layer of `frame` (superlayer space) with a background colour.
std::shared_ptr<Layer> makeLayer(const QRectF &frame, const QColor &background = {});

// Puts the tree on screen: a window's first frame, after which changes animate implicitly.
void showOnScreen(const std::shared_ptr<Layer> &root, QSizeF canvas = { 100, 100 });

// Makes changes without implicit animations, so that only the drawing is at stake.
void quietly(const std::function<void()> &change);

// The renderer's next frame into `canvas` (canvas points `size`), as a window draws it: the dirty region
// cleared and repainted. The region repainted, empty when nothing was dirty.
QRegion drawNextFrame(LayerRenderer &renderer, QImage &canvas, QSizeF size);

} // namespace kit::test

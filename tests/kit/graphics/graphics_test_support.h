#pragma once

#include "kit/graphics/layer.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <memory>

namespace kit::test {

// The straight (not premultiplied) colour of one pixel.
QColor pixel(const QImage &image, int x, int y);

// A layer of `frame` (superlayer space) with a background colour.
std::shared_ptr<Layer> makeLayer(const QRectF &frame, const QColor &background = {});

// Puts the tree on screen: a window's first frame, after which changes animate implicitly.
void showOnScreen(const std::shared_ptr<Layer> &root, QSizeF canvas = { 100, 100 });

} // namespace kit::test

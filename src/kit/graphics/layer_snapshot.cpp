/*
 * Turns one layer tree into an image: the pixel size is settled and checked first, then
 * LayerRenderer draws in points through a painter scaled to pixels.
 */
#include "kit/graphics/layer_snapshot.h"

#include "kit/graphics/layer_renderer.h"

#include <QPainter>

#include <cmath>

namespace kit {

QImage renderLayerSnapshot(Layer &layer, QSizeF points, qreal scale)
{
    constexpr double maximumSide = 32767;
    const double width = points.width() * scale;
    const double height = points.height() * scale;
    // The test precedes the casts because converting an out-of-range double to int is undefined;
    // `!(scale > 0)` also catches a NaN scale.
    if (!std::isfinite(width) || !std::isfinite(height) || !(scale > 0) || width >= maximumSide + 1
        || height >= maximumSide + 1)
        return {};
    const int pixelWidth = int(std::trunc(width));
    const int pixelHeight = int(std::trunc(height));
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return {};

    QImage image(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        LayerRenderer::render(painter, layer, points);
    }
    // Set only after drawing: QPainter applies an image's ratio itself, which would double the
    // scaling above.
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace kit

#include "ui/tovira_shape.h"

#include "kit/graphics/layer.h"
#include "kit/inline_raster.h"
#include "kit/graphics/layer_renderer.h"

#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ToviraShape {

void fillAndRim(QPainter &painter, const QPainterPath &shape, const QColor &fill, const QColor &rim, qreal rimWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill.isValid() && fill.alpha() > 0)
        kit::InlineRaster::fillPath(painter, shape, fill);
    if (rim.isValid() && rim.alpha() > 0 && rimWidth > 0) {
        QPen pen(rim, rimWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        kit::InlineRaster::strokePath(painter, shape, pen);
    }
    painter.restore();
}

QMargins shadowMargins(qreal radius, qreal offsetY)
{
    const int reach = int(std::ceil(3 * kit::Layer::blurRadiusToSigma(radius)));
    const int offset = int(offsetY);
    return QMargins(reach, reach - offset, reach, reach + offset);
}

QImage shadowImage(QSizeF size, qreal scale, const QPainterPath &shape, const QColor &color, qreal radius,
    qreal offsetY)
{
    // The shape casts the shadow: a kit layer with that shadow path and nothing else to draw.
    auto root = std::make_shared<kit::Layer>();
    root->setGeometryFlipped(true);
    root->setBounds(QRectF(QPointF(0, 0), size));
    auto caster = std::make_shared<kit::Layer>();
    caster->setGeometryFlipped(true);
    caster->setFrame(root->bounds());
    caster->setShadowPath(shape);
    caster->setShadowColor(color);
    caster->setShadowOpacity(1);
    caster->setShadowRadius(radius);
    caster->setShadowOffset(QSizeF(0, -offsetY));
    root->addSublayer(caster);
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    kit::LayerRenderer::render(painter, *root, size);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(shape, Qt::black);
    return image;
}

namespace {

QCache<QByteArray, QImage> &shadowCache()
{
    // Widgets paint on the main thread; the cache is per thread all the same. Cost in kilobytes.
    thread_local QCache<QByteArray, QImage> cache(16 * 1024);
    return cache;
}

} // namespace

void drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &color, qreal radius, qreal offsetY)
{
    if (shape.isEmpty() || color.alpha() == 0)
        return;
    const QMargins margins = shadowMargins(radius, offsetY);
    // The same room above and below, so that the shape is centred in the area.
    const qreal margin = std::max({ margins.top(), margins.bottom(), margins.left() }) + 1;
    const QRectF area = shape.boundingRect().adjusted(-margin, -margin, margin, margin);
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPainterPath local = shape.translated(-area.topLeft());
    // A widget repaints the same shadow on every pass (a scroll, a hover elsewhere): blurring it again each
    // time was most of such a pass. The key is everything the image depends on.
    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream << area.size() << scale << color.rgba64().toArgb32() << color.alphaF() << radius << offsetY
               << int(local.fillRule());
        for (int i = 0; i < local.elementCount(); ++i) {
            const QPainterPath::Element element = local.elementAt(i);
            stream << int(element.type) << element.x << element.y;
        }
    }
    QCache<QByteArray, QImage> &cache = shadowCache();
    if (const QImage *image = cache.object(key)) {
        painter.drawImage(area.topLeft(), *image);
        return;
    }
    auto image = std::make_unique<QImage>(shadowImage(area.size(), scale, local, color, radius, offsetY));
    painter.drawImage(area.topLeft(), *image);
    const qsizetype cost = std::max<qsizetype>(image->sizeInBytes() / 1024, 1);
    cache.insert(key, image.release(), cost);
}

void clearShadowCache()
{
    shadowCache().clear();
}

} // namespace ToviraShape

/*
 * Gives faces their default answers and draws the still image of a layer-drawn face. A face that
 * keeps the default snapshotImage has its own makeLayer called by renderLayerSnapshot, which lays
 * the tree out and hands it to the kit for drawing.
 */
#include "faces/core/clock_face.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/layer_snapshot.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

ClockFace::ClockFace() = default;

ClockFace::~ClockFace()
{
    // Without an application object there is no main thread to compare with, so the check passes.
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        __FILE__, "a face released off the main thread");
}

std::unique_ptr<kit::View> ClockFace::makeView(QSizeF)
{
    return nullptr;
}

void ClockFace::setActive(bool) { }

QImage ClockFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    return renderLayerSnapshot([this](QSizeF size) { return makeLayer(size); }, width, height, scale);
}

QList<ComplicationSlot> ClockFace::complicationSlots(QSizeF) const
{
    return {};
}

std::optional<QRectF> ClockFace::contentBounds(QSizeF) const
{
    return std::nullopt;
}

QImage renderLayerSnapshot(const std::function<std::shared_ptr<kit::Layer>(QSizeF)> &makeLayer, qreal width,
    qreal height, qreal scale)
{
    // This test has to come first: a NaN compares false with everything and would pass the size
    // test below.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(scale))
        return QImage();
    // No bitmap can be made for a side that truncates to no pixel: spare the face the layer build.
    if (std::trunc(width * scale) < 1 || std::trunc(height * scale) < 1)
        return QImage();
    const QSizeF points(width, height);
    const std::shared_ptr<kit::Layer> layer = makeLayer(points);
    if (!layer)
        return QImage();
    layer->layoutIfNeeded();
    return kit::renderLayerSnapshot(*layer, points, scale);
}

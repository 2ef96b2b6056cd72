#include "faces/orbit/orbit_ring_layer.h"

#include "faces/core/analog_dial.h"
#include "kit/graphics/layer_renderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

const QSizeF canvasSize(200, 200);
const QPointF centre(100, 100);
constexpr qreal radius = 70;

struct Arc
{
    const char *name;
    qreal start, end, lineWidth;
};

// A still drawing of `layer` alone at two pixels a point, within `clip` (canvas pixels) when one is given.
QImage drawn(const std::shared_ptr<kit::ShapeLayer> &layer, const QRect &clip = QRect())
{
    auto root = std::make_shared<kit::Layer>();
    root->setBounds(QRectF(QPointF(), canvasSize));
    root->addSublayer(layer);
    QImage image((canvasSize * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(2, 2);
    if (!clip.isNull())
        painter.setClipRect(QRectF(clip.topLeft() / 2.0, clip.size() / 2.0));
    kit::LayerRenderer::render(painter, *root, canvasSize);
    return image;
}

void shape(kit::ShapeLayer &layer, const Arc &arc)
{
    layer.setFillColor(QColor());
    layer.setStrokeColor(QColor(20, 120, 220, 150));
    layer.setLineWidth(arc.lineWidth);
    layer.setLineCap(kit::ShapeLayer::LineCap::round);
    layer.setStrokeStart(arc.start);
    layer.setStrokeEnd(arc.end);
}

std::shared_ptr<OrbitRingLayer> ring(const Arc &arc)
{
    auto layer = std::make_shared<OrbitRingLayer>(centre, radius);
    shape(*layer, arc);
    return layer;
}

int largestDifference(QRgb a, QRgb b)
{
    return std::max({ std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
        std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
}

const Arc arcs[] = {
    { "a quarter from the top", 0, 0.25, 26 },
    { "across the bottom, thin", 0.1, 0.6, 3 },
    { "the whole circle", 0, 1, 20 },
    { "caps that overlap at the top", 0.02, 0.99, 20 },
    { "a short arc of a wide line", 0.95, 1, 30 },
    { "a dot", 0.5, 0.5001, 20 },
};

// The arc through points of the circle a quarter of a degree apart.
QPainterPath polyline(qreal start, qreal end)
{
    QPainterPath path;
    constexpr int steps = 1440;
    for (int i = 0; i <= steps; ++i) {
        const qreal theta = AnalogDial::angle(start + (end - start) * i / steps);
        const QPointF point = centre + radius * QPointF(std::cos(theta), std::sin(theta));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

} // namespace

// The ring fills the band its stroke covers, caps included: beside a plain shape layer stroking the same
// arc, only antialiasing differs.
TEST(OrbitRingLayerTest, TheFilledBandLooksLikeTheStrokedArc)
{
    for (const Arc &arc : arcs) {
        SCOPED_TRACE(arc.name);
        auto stroked = std::make_shared<kit::ShapeLayer>();
        stroked->setPath(polyline(arc.start, arc.end));
        shape(*stroked, Arc { arc.name, 0, 1, arc.lineWidth });
        const QImage expected = drawn(stroked);
        const QImage actual = drawn(ring(arc));
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                inked += qAlpha(expected.pixel(x, y)) > 0 ? 1 : 0;
                differing += largestDifference(actual.pixel(x, y), expected.pixel(x, y)) > 40 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 100);
        EXPECT_LE(differing, 8) << "of " << inked << " inked pixels";
    }
}

// A repaint of part of the canvas draws there exactly what a whole drawing draws: the band is cut only
// where nothing of it can reach the clip.
TEST(OrbitRingLayerTest, AnyClipDrawsWhatTheWholeDrawingDrawsThere)
{
    const QRect clips[] = {
        QRect(180, 20, 40, 40), // the top of the circle, where a whole circle starts and ends
        QRect(190, 190, 20, 120), // from the centre down through the band
        QRect(300, 180, 60, 8), // across the band at 3 o'clock
        QRect(20, 20, 30, 30), // a corner the band does not reach
        QRect(60, 60, 280, 280), // most of the canvas
    };
    for (const Arc &arc : arcs) {
        SCOPED_TRACE(arc.name);
        const QImage whole = drawn(ring(arc));
        for (const QRect &clip : clips) {
            SCOPED_TRACE(testing::Message() << clip.x() << "," << clip.y());
            const QImage part = drawn(ring(arc), clip);
            int differing = 0;
            for (int y = 0; y < part.height(); ++y) {
                for (int x = 0; x < part.width(); ++x) {
                    const QRgb expected = clip.contains(x, y) ? whole.pixel(x, y) : 0;
                    differing += part.pixel(x, y) != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

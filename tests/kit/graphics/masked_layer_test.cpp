// A masked layer draws and repaints only where its mask draws: a thin line masking a layer as large as
// the canvas costs the line, not the canvas, and looks the same as a whole drawing.
#include "kit/graphics/layer_renderer.h"

#include "graphics_test_support.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/graphics/transform3d.h"
#include "kit/test_clock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using kit::GradientLayer;
using kit::Layer;
using kit::LayerRenderer;
using kit::ShapeLayer;

namespace {

constexpr QSizeF canvas { 200, 100 };

template <typename Change> void quietly(Change change)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    change();
    kit::Transaction::commit();
}

// Where `rect` (root space, y up) lies on the canvas (y down).
QRectF onCanvas(const QRectF &rect)
{
    return QRectF(rect.x(), canvas.height() - rect.bottom(), rect.width(), rect.height());
}

// A window's canvas: each frame clears the dirty region and draws the tree into it.
class Window
{
public:
    Window(std::shared_ptr<Layer> root, qreal scale)
        : m_renderer(std::move(root), canvas)
        , image((canvas * scale).toSize(), QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
    }

    QRegion frame() { return kit::test::drawNextFrame(m_renderer, image, canvas); }

private:
    LayerRenderer m_renderer;

public:
    QImage image;
};

// The first pixel where two drawings differ, or an empty string.
std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

// The whole canvas drawn afresh, as a window's first frame draws it.
QImage wholeDrawing(Layer &root, qreal scale)
{
    QImage image((canvas * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LayerRenderer::render(painter, root, canvas);
    return image;
}

// A sweep hand: a gradient as large as the canvas shown through a thin line from the centre to a point
// on a circle, which each step turns.
struct Sweep
{
    static QPointF tip(qreal turn)
    {
        const qreal theta = std::numbers::pi / 2 - 2 * std::numbers::pi * turn;
        return QPointF(100, 50) + 40 * QPointF(std::cos(theta), std::sin(theta));
    }

    void turnTo(qreal turn)
    {
        QPainterPath hand;
        hand.moveTo(100, 50);
        hand.lineTo(tip(turn));
        mask->setPath(hand);
        gradient->setEndPoint(QPointF(tip(turn).x() / canvas.width(), tip(turn).y() / canvas.height()));
    }

    std::shared_ptr<Layer> root = kit::test::makeLayer({ QPointF(), canvas });
    std::shared_ptr<GradientLayer> gradient = std::make_shared<GradientLayer>();
    std::shared_ptr<ShapeLayer> mask = std::make_shared<ShapeLayer>();
};

struct SweepCase
{
    const char *name;
    qreal scale;
    bool shadow;
};

class MaskedSweepTest : public testing::TestWithParam<SweepCase>
{
};

TEST_P(MaskedSweepTest, EachStepRepaintsTheHandOnlyAndMatchesAWholeDrawing)
{
    const SweepCase &c = GetParam();
    kit::TestClock clock;
    Sweep sweep;
    quietly([&] {
        sweep.root->setBackgroundColor(QColor(20, 30, 40));
        sweep.gradient->setFrame({ QPointF(), canvas });
        sweep.gradient->setColors({ Qt::transparent, QColor(255, 200, 100, 200) });
        sweep.gradient->setStartPoint({ 0.5, 0.5 });
        sweep.mask->setFillColor({});
        sweep.mask->setStrokeColor(Qt::black);
        sweep.mask->setLineWidth(3);
        sweep.mask->setLineCap(ShapeLayer::LineCap::round);
        sweep.gradient->setMask(sweep.mask);
        if (c.shadow) {
            sweep.gradient->setShadowOpacity(0.6);
            sweep.gradient->setShadowRadius(3);
        }
        sweep.root->addSublayer(sweep.gradient);
        sweep.turnTo(0);
    });
    Window window(sweep.root, c.scale);
    window.frame();

    qreal previous = 0;
    for (const qreal turn : { 0.1, 0.15, 0.4, 0.9 }) {
        SCOPED_TRACE(turn);
        const QRectF before = onCanvas(QRectF(QPointF(100, 50), Sweep::tip(previous)));
        previous = turn;
        quietly([&] { sweep.turnTo(turn); });
        const QRegion dirty = window.frame();
        // The old and new hands with their caps, shadow and a margin; far from it nothing repaints.
        const QRectF hands
            = (before.normalized() | onCanvas(QRectF(QPointF(100, 50), Sweep::tip(turn)).normalized()));
        const qreal reach = 1.5 + 2 + (c.shadow ? 3 * Layer::blurRadiusToSigma(3) + 1 + 3 : 0) + 1;
        EXPECT_TRUE(QRegion(hands.adjusted(-reach, -reach, reach, reach).toAlignedRect())
                        .contains(dirty.boundingRect()))
            << dirty.boundingRect().x() << "," << dirty.boundingRect().y() << " "
            << dirty.boundingRect().width() << "×" << dirty.boundingRect().height();
        EXPECT_FALSE(dirty.contains(QPoint(10, 10)));
        EXPECT_EQ(firstDifference(window.image, wholeDrawing(*sweep.root, c.scale)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, MaskedSweepTest,
    testing::Values(SweepCase { "plain", 1, false }, SweepCase { "retina", 2, false },
        SweepCase { "shadowed", 1, true }, SweepCase { "shadowedRetina", 2, true }),
    [](const testing::TestParamInfo<SweepCase> &info) { return info.param.name; });

// How far a mask's drawing reaches: a layer as large as the canvas, masked, repaints the mask's drawing
// (with the margins the renderer adds) and draws exactly what the mask's shape would draw itself.
struct MaskBoundsCase
{
    const char *name;
    std::function<void(ShapeLayer &)> shape;
    // What the mask draws, in the masked layer's space (y up); empty for nothing.
    QRectF drawn;
};

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

void stroke(ShapeLayer &shape, const QPainterPath &path, qreal width, ShapeLayer::LineCap cap)
{
    shape.setPath(path);
    shape.setFillColor({});
    shape.setStrokeColor(Qt::black);
    shape.setLineWidth(width);
    shape.setLineCap(cap);
}

const qreal squareReach = 5 * std::numbers::sqrt2;

const MaskBoundsCase maskBoundsCases[] = {
    { "buttCapReachesHalfTheLineAround",
        [](ShapeLayer &s) {
            stroke(s, line({ 50, 50 }, { 100, 50 }), 10, ShapeLayer::LineCap::butt);
        },
        { 45, 45, 60, 10 } },
    { "roundCapReachesHalfTheLineBeyondTheEnds",
        [](ShapeLayer &s) {
            stroke(s, line({ 50, 50 }, { 100, 50 }), 10, ShapeLayer::LineCap::round);
        },
        { 45, 45, 60, 10 } },
    { "squareCapCornersReachFurther",
        [](ShapeLayer &s) {
            stroke(s, line({ 50, 50 }, { 100, 80 }), 10, ShapeLayer::LineCap::square);
        },
        QRectF(50, 50, 50, 30).adjusted(-squareReach, -squareReach, squareReach, squareReach) },
    { "miterJoinReachesItsLimit",
        [](ShapeLayer &s) {
            QPainterPath path = line({ 40, 30 }, { 80, 70 });
            path.lineTo(120, 30);
            stroke(s, path, 6, ShapeLayer::LineCap::butt);
            s.setMiterLimit(4);
        },
        QRectF(40, 30, 80, 40).adjusted(-12, -12, 12, 12) },
    { "filledShape",
        [](ShapeLayer &s) {
            QPainterPath path;
            path.addEllipse(QRectF(60, 20, 30, 40));
            s.setPath(path);
            s.setFillColor(Qt::black);
        },
        { 60, 20, 30, 40 } },
    { "movedAndTurnedMask",
        [](ShapeLayer &s) {
            // A mask of 40 × 20 at (0, 0) turned a quarter about its centre and centred on (150, 50).
            s.setFrame({ 0, 0, 40, 20 });
            s.setBackgroundColor(Qt::black);
            s.setPosition({ 150, 50 });
            s.setTransform(kit::Transform3D::rotation(std::numbers::pi / 2, 0, 0, 1));
        },
        { 140, 30, 20, 40 } },
    { "emptyMaskShowsNothing", [](ShapeLayer &s) { s.setPath({}); }, {} },
    { "strokeTrimmedAwayShowsNothing",
        [](ShapeLayer &s) {
            stroke(s, line({ 50, 50 }, { 100, 50 }), 10, ShapeLayer::LineCap::round);
            s.setStrokeEnd(0);
        },
        {} },
};

class MaskBoundsTest : public testing::TestWithParam<MaskBoundsCase>
{
};

TEST_P(MaskBoundsTest, RepaintsAndDrawsWhereTheMaskDraws)
{
    const MaskBoundsCase &c = GetParam();
    kit::TestClock clock;
    auto root = kit::test::makeLayer({ QPointF(), canvas });
    auto masked = kit::test::makeLayer({ QPointF(), canvas });
    auto mask = std::make_shared<ShapeLayer>();
    quietly([&] {
        masked->setMask(mask);
        root->addSublayer(masked);
    });
    quietly([&] {
        c.shape(*mask);
        masked->setBackgroundColor(Qt::blue);
    });
    Window window(root, 1);
    window.frame();
    quietly([&] { masked->setBackgroundColor(Qt::red); });
    const QRegion dirty = window.frame();

    // The mask intersects the layer's area grown by a point, and the renderer grows it by one more.
    if (c.drawn.isEmpty())
        EXPECT_LE(dirty.boundingRect().width() * dirty.boundingRect().height(), 16);
    else
        EXPECT_EQ(dirty.boundingRect(), onCanvas(c.drawn).adjusted(-2, -2, 2, 2).toAlignedRect());

    // The mask's own shape, drawn in red without masking, covers exactly what the masked layer shows.
    auto shape = std::make_shared<ShapeLayer>();
    c.shape(*shape);
    shape->setStrokeColor(shape->strokeColor().isValid() ? QColor(Qt::red) : QColor());
    shape->setFillColor(shape->fillColor().isValid() ? QColor(Qt::red) : QColor());
    shape->setBackgroundColor(shape->backgroundColor().isValid() ? QColor(Qt::red) : QColor());
    auto reference = kit::test::makeLayer({ QPointF(), canvas });
    reference->addSublayer(shape);
    const QImage expected = wholeDrawing(*reference, 1);
    EXPECT_EQ(firstDifference(window.image, expected), "");
    EXPECT_EQ(firstDifference(wholeDrawing(*root, 1), expected), "");
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskBoundsTest, testing::ValuesIn(maskBoundsCases),
    [](const testing::TestParamInfo<MaskBoundsCase> &info) { return info.param.name; });

} // namespace

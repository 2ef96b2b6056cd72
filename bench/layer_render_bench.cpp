// Drawing a face-sized layer tree: a 1920×1080 canvas with about 200 layers (cards with rounded corners
// and shadows, shapes, gradients and text). "Full" draws every pixel, as a window's first frame or a
// snapshot does; "one text changed" is a tick that rewrites one label and repaints only its rectangle;
// "idle frame" measures the dirty-region pass over a tree where nothing changed; "translucent dots
// changed" is a blinking colon's frame: two small translucent round dots take a new colour.
#include "bench_main.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// In points; the images below are created at this size with no device pixel ratio, so one point is
// one pixel.
constexpr QSizeF canvas { 1920, 1080 };

struct Scene
{
    std::shared_ptr<kit::Layer> root;
    // Shares ownership of a label that already hangs in the tree under root, so a new string set
    // here is a change to the tree the renderer draws.
    std::shared_ptr<kit::TextLayer> clock;
    int layerCount = 0;
};

std::shared_ptr<kit::TextLayer> label(const QString &text, const QRectF &frame, qreal size)
{
    auto layer = std::make_shared<kit::TextLayer>();
    layer->setFrame(frame);
    layer->setFont(kit::Font::systemFont(size, kit::FontWeight::medium));
    // Gets the same size as the font above, so the two settings agree.
    layer->setFontSize(size);
    layer->setForegroundColor(Qt::white);
    layer->setString(text);
    layer->setContentsScale(2);
    return layer;
}

Scene makeScene()
{
    Scene scene;
    scene.root = std::make_shared<kit::Layer>();
    scene.root->setFrame(QRectF(QPointF(), canvas));

    auto background = std::make_shared<kit::GradientLayer>();
    background->setFrame(QRectF(QPointF(), canvas));
    background->setColors({ QColor(20, 30, 60), QColor(90, 40, 80) });
    background->setStartPoint({ 0, 1 });
    background->setEndPoint({ 1, 0 });
    scene.root->addSublayer(background);
    scene.layerCount = 2;

    // 4 rows of 5 cards, each with 9 sublayers.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto card = std::make_shared<kit::Layer>();
            // Steps of 370 and 250 leave gaps of 40 points between cards. The last card starts at
            // 1540, 810 and ends at 1870, 1020, so the whole grid stays inside the canvas.
            card->setFrame({ 60.0 + column * 370, 60.0 + row * 250, 330, 210 });
            card->setBackgroundColor(QColor(255, 255, 255, 40));
            card->setCornerRadius(18);
            // A checkerboard: 10 of the 20 cards cast a shadow, so both kinds are drawn in the
            // same frame.
            if ((row + column) % 2 == 0) {
                card->setShadowOpacity(0.4);
                card->setShadowRadius(4);
                card->setShadowOffset({ 0, -1 });
            }
            for (int i = 0; i < 4; ++i) {
                auto dot = std::make_shared<kit::ShapeLayer>();
                dot->setFrame({ 20.0 + i * 30, 20, 20, 20 });
                QPainterPath circle;
                circle.addEllipse(QRectF(0, 0, 20, 20));
                dot->setPath(circle);
                dot->setFillColor(QColor(255, 200, 80, 200));
                card->addSublayer(dot);
            }
            auto ring = std::make_shared<kit::ShapeLayer>();
            ring->setFrame({ 220, 100, 90, 90 });
            QPainterPath arc;
            // The arc's circle has its centre at 45, 45 and radius 40, and 270 degrees is its
            // lowest point, 45, 85. Moving there first matters because arcTo draws a line from the
            // current position to the start of the arc.
            arc.moveTo(45, 85);
            arc.arcTo(QRectF(5, 5, 80, 80), 270, 360);
            ring->setPath(arc);
            ring->setFillColor({});
            ring->setStrokeColor(QColor(120, 220, 255));
            ring->setLineWidth(6);
            ring->setLineCap(kit::ShapeLayer::LineCap::round);
            // Grows with the card's index from 0.3 to 0.87, so no two rings have the same length
            // and none is closed.
            ring->setStrokeEnd(0.3 + 0.03 * (row * 5 + column));
            card->addSublayer(ring);
            auto bar = std::make_shared<kit::Layer>();
            bar->setFrame({ 20, 60, 180, 4 });
            bar->setBackgroundColor(QColor(255, 255, 255, 90));
            card->addSublayer(bar);
            card->addSublayer(
                label(QStringLiteral("Card %1").arg(row * 5 + column + 1), { 20, 150, 190, 40 }, 24));
            card->addSublayer(label(QStringLiteral("12:%1").arg(row * 5 + column, 2, 10, QLatin1Char('0')),
                { 20, 80, 190, 60 }, 44));
            scene.root->addSublayer(card);
            scene.layerCount += 10;
        }
    }
    // Sublayer 0 is the background and 1 the first card, whose last sublayer is its time label.
    // The cast is unchecked, so this label has to stay the last one added to the card.
    scene.clock = std::static_pointer_cast<kit::TextLayer>(scene.root->sublayers()[1]->sublayers().back());
    return scene;
}

void fullRender(benchmark::State &state)
{
    Scene scene = makeScene();
    kit::LayerRenderer renderer(scene.root, canvas);
    QImage image(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Nothing in the tree changes between iterations, so the full redraw has to be asked for
        // each time.
        renderer.invalidate();
        const QRegion dirty = renderer.dirtyRegion();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    state.counters["layers"] = scene.layerCount;
}
BENCHMARK(fullRender)->Unit(benchmark::kMillisecond);

void oneTextChanged(benchmark::State &state)
{
    Scene scene = makeScene();
    kit::LayerRenderer renderer(scene.root, canvas);
    QImage image(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        // The first full drawing is kept out of the timing. The block ends this painter before the
        // loop opens another one, as an image can have only one active painter.
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    int tick = 0;
    qint64 pixels = 0;
    for (auto _ : state) {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        // The minutes run from 00 to 59 and wrap, so neighbouring ticks differ, and the padding
        // keeps the text at five characters.
        scene.clock->setString(QStringLiteral("12:%1").arg(tick++ % 60, 2, 10, QLatin1Char('0')));
        kit::Transaction::commit();
        const QRegion dirty = renderer.dirtyRegion();
        QPainter painter(&image);
        // Clear empties the pixels whatever the colour; filling with a transparent colour in
        // SourceOver mode would leave them as they were.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &rect : dirty)
            painter.fillRect(rect, Qt::transparent);
        // The renderer is handed this same painter, so the normal mode is put back before it
        // draws.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        renderer.render(painter, dirty);
        // The area of the box around the whole region, including gaps between separate rectangles;
        // the counter reports the last iteration's value.
        pixels = dirty.boundingRect().width() * dirty.boundingRect().height();
    }
    state.counters["dirtyPixels"] = double(pixels);
}
BENCHMARK(oneTextChanged)->Unit(benchmark::kMicrosecond);

void idleFrame(benchmark::State &state)
{
    Scene scene = makeScene();
    kit::LayerRenderer renderer(scene.root, canvas);
    // Takes the new tree's first region before timing starts.
    renderer.dirtyRegion();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.dirtyRegion());
}
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond);

void translucentDotsChanged(benchmark::State &state)
{
    Scene scene = makeScene();
    std::vector<std::shared_ptr<kit::Layer>> dots;
    for (int i = 0; i < 2; ++i) {
        auto dot = std::make_shared<kit::Layer>();
        // The first dot lies over the third card of the second row, which ends at y 520; the
        // second, from 540 to 554, lies in the gap before the next row at 560.
        dot->setFrame({ 950, 500.0 + i * 40, 14, 14 });
        // Half the side of 14, which makes the square a circle.
        dot->setCornerRadius(7);
        dot->setBackgroundColor(QColor(255, 255, 255, 240));
        scene.root->addSublayer(dot);
        dots.push_back(dot);
    }
    kit::LayerRenderer renderer(scene.root, canvas);
    QImage image(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    int step = 0;
    for (auto _ : state) {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        // Alpha stays between 60 and 239, so the dots are always translucent. Steps 0 to 5 give
        // 60, 97, 134, 171, 208 and 65, and a value returns only after 180 steps.
        for (const std::shared_ptr<kit::Layer> &dot : dots)
            dot->setBackgroundColor(QColor(255, 255, 255, 60 + (step * 37) % 180));
        kit::Transaction::commit();
        ++step;
        const QRegion dirty = renderer.dirtyRegion();
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
}
BENCHMARK(translucentDotsChanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed;
    // no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before the benchmarks run, since their scenes use fonts.
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

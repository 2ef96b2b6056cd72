// One repaint of a 400×600 material over a background that changed (draw, capture, compare, filter, draw)
// or did not (draw, capture, compare, draw), at 1 and 2 device pixels per point.
#include "bench_main.h"

#include "kit/test_clock.h"
#include "ui/ns_material_view.h"

#include <QApplication>
#include <QPainter>

namespace {

// A background that paints itself in one of two looks.
class Background : public QWidget
{
public:
    bool alternate = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), alternate ? QColor(30, 120, 60) : QColor(210, 70, 50));
        for (int x = 0; x < width(); x += 24)
            painter.fillRect(QRect(x, 0, 12, height()), alternate ? Qt::yellow : Qt::blue);
    }
};

void repaint(benchmark::State &state, bool changing)
{
    kit::TestClock clock;
    const qreal scale = qreal(state.range(0));
    Background background;
    background.resize(440, 640);
    auto *material = new NSMaterialView(&background);
    material->setGeometry(20, 20, 400, 600);
    material->setEffect(NSMaterialView::Effect::light());
    material->setState(NSMaterialView::active);
    QImage target(background.size() * scale, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(scale);
    background.render(&target);
    clock.drain();
    const int filtersBefore = material->filterCount();
    for (auto _ : state) {
        if (changing)
            background.alternate = !background.alternate;
        // Drawn, the picture below made on the next turn, and drawn again with it.
        background.render(&target);
        clock.drain();
        background.render(&target);
    }
    state.counters["filters_per_repaint"] = double(material->filterCount() - filtersBefore)
        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void overChangingBackground(benchmark::State &state)
{
    repaint(state, true);
}

void overUnchangedBackground(benchmark::State &state)
{
    repaint(state, false);
}

} // namespace

BENCHMARK(overChangingBackground)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(overUnchangedBackground)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

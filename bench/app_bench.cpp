// The desktop windows' tick: updating the faces of one to three displays, the repaint of what one tick
// changed at 1920×1080 points on a 1× and a 2× display (3840×2160 pixels), and one measurement of a
// face's content rect, with the stand-in face of bench_desktop.h.
#include "bench_desktop.h"
#include "bench_main.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer_renderer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// state.range(0): the number of displays.
void updateFaces(benchmark::State &state)
{
    Desktop desktop(int(state.range(0)));
    QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        date = date.addSecs(1);
        desktop.controller->updateFaces(date);
    }
    state.SetLabel(QStringLiteral("%1 displays").arg(state.range(0)).toStdString());
}
BENCHMARK(updateFaces)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// state.range(0): pixels per point. One tick: the face's update, then the repaint of what it changed.
void tickRepaint(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    BackgroundLayerHostView host(QRectF(QPointF(), points));
    host.applyGradient({ QColor(20, 30, 60), QColor(90, 40, 80) }, 90, false);
    BenchFace face;
    host.installFaceLayer(face.makeLayer(points));
    host.layoutSubtreeIfNeeded();
    kit::LayerRenderer renderer(host.layer(), points);
    QImage image((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        date = date.addSecs(1);
        face.update(date);
        const QRegion dirty = renderer.dirtyRegion();
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    state.SetLabel(QStringLiteral("1920x1080 at %1x").arg(scale).toStdString());
}
BENCHMARK(tickRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A measurement for a signature not measured yet: a render of the face and two pixel scans.
void contentMeasurement(benchmark::State &state)
{
    Desktop desktop(1);
    BenchFace face;
    int display = 0;
    const QDateTime date(QDate(2025, 1, 15), QTime(10, 0));
    for (auto _ : state) {
        desktop.controller->measureFaceContentRect(
            face, points, QStringLiteral("bench-display-%1").arg(++display), date, false);
    }
    state.SetLabel("1920x1080, rendered at 1440x810");
}
BENCHMARK(contentMeasurement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

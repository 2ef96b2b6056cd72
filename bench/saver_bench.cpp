// The screen saver's view: one tick (background colours and the face brought to now, then the window's
// repaint of what changed) at 1920×1080 points on a 1× display and on a 2× display (3840×2160 pixels), in
// the solid and the gradient modes; and one frame of the gradient's drift, which repaints while it runs.
#include "bench_main.h"
#include "facehost/background_layer_host_view.h"
#include "faces/built_in_faces.h"
#include "kit/defaults.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/platform/platform_backends.h"
#include "screensaver/screen_saver_preferences.h"
#include "screensaver/tovira_screen_saver_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr QSizeF points { 1920, 1080 };

enum class Mode {
    solid,
    gradient,
};

// The view over fresh options of `mode`, and a canvas of `scale` pixels per point painted once.
struct Saver
{
    Saver(Mode mode, qreal scale)
    {
        {
            ToviraScreenSaverView options(QRectF(), false);
            options.preferences().setSelectedFaceId(QStringLiteral("flip-type"));
            options.preferences().setBackgroundMode(
                mode == Mode::solid ? ScreenSaverBackgroundMode::solid : ScreenSaverBackgroundMode::animatedGradient);
            options.preferences().setPalettePreset(BackgroundPreset::gradientNight);
        }
        view = std::make_unique<ToviraScreenSaverView>(QRectF(QPointF(), points), false);
        view->layoutSubtreeIfNeeded();
        renderer = std::make_unique<kit::LayerRenderer>(view->layer(), points);
        image = QImage((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        paint();
    }

    // What a window's frame does: the changed rectangles, painted.
    qint64 paint()
    {
        view->layoutSubtreeIfNeeded();
        const QRegion dirty = renderer->dirtyRegion();
        QPainter painter(&image);
        renderer->render(painter, dirty);
        qint64 area = 0;
        for (const QRect &rect : dirty)
            area += qint64(rect.width()) * rect.height();
        return area;
    }

    std::unique_ptr<ToviraScreenSaverView> view;
    std::unique_ptr<kit::LayerRenderer> renderer;
    QImage image;
};

// state.range(0): the mode; state.range(1): pixels per point.
void tick(benchmark::State &state)
{
    const auto mode = Mode(state.range(0));
    const qreal scale = qreal(state.range(1));
    Saver saver(mode, scale);
    qint64 area = 0;
    for (auto _ : state) {
        saver.view->updateFace();
        area = saver.paint();
    }
    state.counters["dirty_points"] = double(area);
    state.SetLabel(QStringLiteral("%1 at %2x").arg(mode == Mode::solid ? "solid" : "gradient").arg(scale).toStdString());
}
BENCHMARK(tick)
    ->Args({ int(Mode::solid), 1 })
    ->Args({ int(Mode::gradient), 1 })
    ->Args({ int(Mode::solid), 2 })
    ->Args({ int(Mode::gradient), 2 })
    ->Unit(benchmark::kMillisecond);

// One frame while the gradient drifts (its end points move every frame): state.range(0) pixels per point.
void driftFrame(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    Saver saver(Mode::gradient, scale);
    qint64 area = 0;
    for (auto _ : state)
        area = saver.paint();
    state.counters["dirty_points"] = double(area);
    state.SetLabel(QStringLiteral("drift at %1x").arg(scale).toStdString());
}
BENCHMARK(driftFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Defaults::setStandardDomainName(QStringLiteral("tovira-saver"));
    registerBuiltInFaces();
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}

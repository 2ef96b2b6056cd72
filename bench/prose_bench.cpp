// What the word clock ("word-clock") costs beyond bench_faces' per-second figures, on a desktop canvas
// of 1920×1080 points at scale 1 and at scale 2 (a 4K display, 3840×2160 pixels), drawn as a desktop window draws it (dirty
// rectangles repainted into a bitmap of the canvas's pixels, frames paced at 60 Hz):
//
// - FirstBuild: makeLayer for the canvas and its first full frame: every letter laid out and rasterized.
//
// Each over an opaque background and over a transparent one, where every letter carries a shadow.
// - QuietMinute: the tick into a new minute inside the same five-minute step ("frames" 0: nothing
//   changes).
// - FiveMinuteStep: the tick into a new step and every frame of its 0.6 s cross-fade.
//
// The clock is a kit::TestClock: clock time runs as fast as the machine draws.
#include "bench_main.h"
#include "faces/built_in_faces.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_p.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace {

struct Canvas
{
    QSizeF size;
    qreal scale;
};
const Canvas canvases[] = { { QSizeF(1920, 1080), 1 }, { QSizeF(1920, 1080), 2 } };

QDateTime start()
{
    return QDateTime(QDate(2026, 3, 14), QTime(10, 30, 59), QTimeZone("Europe/Berlin"));
}

// The word clock on a desktop window's canvas on the shared settings store.
class DesktopProse
{
public:
    // `image` is the window's bitmap of the canvas's pixels, made beforehand as a window's backing store is.
    DesktopProse(const Canvas &canvas, QImage &image)
        : m_canvas(canvas)
        , m_clock(start())
        , m_date(start())
        , m_image(image)
    {
        face = FaceRegistry::shared().makeFace(QStringLiteral("word-clock"));
        root = face->makeLayer(canvas.size);
        m_renderer = std::make_unique<kit::LayerRenderer>(root, canvas.size);
        m_frames = std::make_unique<kit::FrameClock>(root, [this] { drawFrame(); });
        drawFrame();
        settle();
    }

    // Moves to `date` with the host's tick and draws until the tree is idle.
    void tickTo(const QDateTime &date)
    {
        m_date = date;
        m_clock.setNow(date);
        face->update(date);
        drawFrame();
        settle();
    }
    QDateTime date() const { return m_date; }

    int frames = 0;
    std::unique_ptr<ClockFace> face;
    std::shared_ptr<kit::Layer> root;

private:
    void settle()
    {
        for (double t = 0; t < 2 && m_frames->isFramePending(); t += 1.0 / 60)
            m_clock.advance(1.0 / 60);
    }

    void drawFrame()
    {
        const QRegion dirty = m_renderer->dirtyRegion();
        if (dirty.isEmpty())
            return;
        ++frames;
        QPainter painter(&m_image);
        painter.setClipRegion(dirty);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(QPointF(), m_canvas.size), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_renderer->render(painter, dirty);
    }

    Canvas m_canvas;
    kit::TestClock m_clock;
    QDateTime m_date;
    QImage &m_image;
    std::unique_ptr<kit::LayerRenderer> m_renderer;
    std::unique_ptr<kit::FrameClock> m_frames;
};

QImage canvasImage(const Canvas &canvas)
{
    QImage image((canvas.size * canvas.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(canvas.scale);
    image.fill(Qt::transparent);
    return image;
}

void setBackground(benchmark::State &state)
{
    UserSettings::shared().setBackgroundPreset(
        state.range(1) != 0 ? BackgroundPreset::transparent : BackgroundPreset::charcoal);
}

void firstBuild(benchmark::State &state)
{
    setBackground(state);
    const Canvas &canvas = canvases[state.range(0)];
    QImage image = canvasImage(canvas);
    for (auto _ : state) {
        auto prose = std::make_unique<DesktopProse>(canvas, image);
        benchmark::DoNotOptimize(prose->root);
        state.PauseTiming();
        prose.reset();
        state.ResumeTiming();
    }
}

void quietMinute(benchmark::State &state)
{
    setBackground(state);
    QImage image = canvasImage(canvases[state.range(0)]);
    DesktopProse prose(canvases[state.range(0)], image);
    prose.frames = 0;
    qint64 ticks = 0;
    for (auto _ : state) {
        // 10:31 … 10:34, then back: never across a step.
        QDateTime next = prose.date().addSecs(60);
        if (next.time().minute() % 5 == 0)
            next = next.addSecs(-4 * 60);
        prose.tickTo(next);
        ++ticks;
    }
    state.counters["frames"] = double(prose.frames) / double(ticks);
}

void fiveMinuteStep(benchmark::State &state)
{
    setBackground(state);
    // "kept" 0 keeps no shadows between frames, drawing as kit did before it kept them.
    if (state.range(2) == 0)
        kit::KeptShadow::setBudget(0);
    QImage image = canvasImage(canvases[state.range(0)]);
    DesktopProse prose(canvases[state.range(0)], image);
    prose.frames = 0;
    qint64 steps = 0;
    for (auto _ : state) {
        prose.tickTo(prose.date().addSecs(5 * 60));
        ++steps;
    }
    state.counters["frames"] = double(prose.frames) / double(steps);
    kit::KeptShadow::setBudget(kit::KeptShadow::defaultBudget);
}

void canvasArgs(benchmark::internal::Benchmark *bench)
{
    bench->ArgNames({ "canvas", "transparent" });
    for (int canvas = 0; canvas < int(std::size(canvases)); ++canvas)
        for (int transparent = 0; transparent <= 1; ++transparent)
            bench->Args({ canvas, transparent });
}

BENCHMARK(firstBuild)->Apply(canvasArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(quietMinute)->Apply(canvasArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(fiveMinuteStep)
    ->Apply([](benchmark::internal::Benchmark *bench) {
        bench->ArgNames({ "canvas", "transparent", "kept" });
        for (int canvas = 0; canvas < int(std::size(canvases)); ++canvas) {
            bench->Args({ canvas, 0, 1 });
            bench->Args({ canvas, 1, 0 });
            bench->Args({ canvas, 1, 1 });
        }
    })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerBuiltInFaces();
    return runBenchmarks(argc, argv);
}

// What a face costs on the desktop, per face and canvas (points at a scale): 1920×1080 at 1× (a full HD
// display), 1920×1080 at 2× and 3840×2160 at 1× (a 4K display, 3840×2160 pixels, scaled and unscaled),
// drawn as a desktop window draws it (kit::LayerRenderer repainting the dirty rectangles into a bitmap
// of the canvas's pixels, paced by a kit::FrameClock at 60 Hz).
//
// - Tick: `update` for the next second and the first frame it asks for, seconds shown and hidden.
// - Second: the tick and every animation frame until the tree is idle; "frames/s" counts the frames of
//   that second of clock time (0 while nothing changes, a few while the colon fades, most of a second's
//   worth while panels flip); "repainted px" the canvas pixels repainted.
// - MinuteChange: the tick into a new minute with every frame of its flips.
// - TransparentSecond: Second over the transparent background, where the faces' text casts legibility
//   shadows (Clima, Quartz, Prose, Departure, Metric, Phase, Platform, seconds shown).
// - KeptImages: the most bytes of kept group and shadow images ("peak kept MiB", after each frame) over
//   a few seconds and a minute change, seconds shown, over the black and the transparent background
//   (where the faces cast legibility shadows). Tick and MinuteChange report the same for their runs.
// - ViewMemory: the heap the face's view tree takes ("view bytes").
// - ClimaLayout: the Clima face's layout for a new canvas size (its time font search).
// - SyntaxSecond: the Syntax face's typing and cursor timers over whole seconds ("wake-ups/s").
// - AdageResizeLayout: Adage's layout after its canvas changed size (the time size searched again).
// - OverlayEvaluation: one evaluation of a view-drawn face's text overlay, as a publish of its state
//   brings about (Titan's rows, Horizon's and Phase's time and date slot, Metric's number and header,
//   Platform's column), with nothing changed.
//
// A face issue adds its face to `faces` below. The clock is a kit::TestClock: a second of clock time
// runs as fast as the machine draws.
#include "bench_main.h"
#include "faces/built_in_faces.h"
#include "faces/clima/clima_layout.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "faces/quartz/quartz_face.h"
#include "faces/syntax/syntax_face.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_p.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/platform/platform_backends.h"
#include "kit/test_clock.h"
#include "kit/timer.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// The faces measured, by identifier.
const char *const faces[] = {
    "flip-type",
    "minimal-analog",
    "bauhaus",
    "word-clock",
    "pixel-matrix",
    "binary-clock",
    "monochrome-matrix-calendar",
    "classic-lcd",
    "pixel-weather",
    "serif-quote",
    "xlarge-right",
    "linear-sweep",
    "stencil",
    "type-blocks",
    "code",
    "hex-matrix",
    "grid-dots",
    "hourglass",
    "circle-progress",
    "kilo-time",
    "lunar-phase",
    "metro-timetable",
};

struct Canvas
{
    QSizeF size;
    qreal scale;
};
// Canvas 1 and 2 are the same 4K display: the pixels are alike, the layout in points differs.
const Canvas canvases[] = { { QSizeF(1920, 1080), 1 }, { QSizeF(1920, 1080), 2 }, { QSizeF(3840, 2160), 1 } };

// A face on a desktop window's canvas at a fixed date, 10:30:10, on the shared settings store.
class DesktopFace
{
public:
    DesktopFace(const QString &faceId, const Canvas &canvas, bool showsSeconds,
        std::optional<BackgroundPreset> background = std::nullopt)
        : m_canvas(canvas)
        , m_date(QDateTime(QDate(2026, 3, 14), QTime(10, 30, 10), QTimeZone("Europe/Berlin")))
    {
        UserSettings::shared().setShowsSeconds(showsSeconds);
        if (background)
            UserSettings::shared().setBackgroundPreset(*background);
        m_clock.drain();
        m_clock.setNow(m_date);
        face = FaceRegistry::shared().makeFace(faceId);
        {
            const Context context(m_date);
            view = face->makeView(canvas.size);
            if (view) {
                view->setFrame(QRectF(QPointF(), canvas.size));
                root = view->outerLayer();
            } else {
                root = face->makeLayer(canvas.size);
            }
            face->update(m_date);
        }
        m_image = QImage((canvas.size * canvas.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(canvas.scale);
        m_image.fill(Qt::transparent);
        m_renderer = std::make_unique<kit::LayerRenderer>(root, canvas.size);
        m_frames = std::make_unique<kit::FrameClock>(root, [this] { drawFrame(); });
        drawFrame();
        settle();
    }

    // The next second's update and the frame it asks for at once.
    void tick()
    {
        m_date = m_date.addSecs(1);
        m_clock.setNow(m_date);
        const Context context(m_date);
        face->update(m_date);
        drawFrame();
    }
    // Clock time passes at 60 frames a second until the tree is idle, or `seconds` have passed.
    void settle(double seconds = 2)
    {
        for (double t = 0; t < seconds && m_frames->isFramePending(); t += 1.0 / 60)
            m_clock.advance(1.0 / 60);
    }
    // Clock time passes at 60 frames a second for `seconds`, idle or not: the timers of a face run too.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            m_clock.advance(1.0 / 60);
    }
    // Steps back 50 seconds near the end of the minute (without drawing), so the next ticks flip nothing.
    void stayInMinute()
    {
        if (m_date.time().second() < 55)
            return;
        m_date = m_date.addSecs(-50);
        m_clock.setNow(m_date);
    }
    // Jumps to `time` of the same day without drawing.
    void jumpTo(const QTime &time)
    {
        m_date.setTime(time);
        m_clock.setNow(m_date);
    }
    // Jumps to the last second of the minute without drawing, so the next tick changes the minute.
    void toEndOfMinute()
    {
        m_date = m_date.addSecs(59 - m_date.time().second());
        m_clock.setNow(m_date);
    }

    int frames = 0;
    qint64 repaintedPixels = 0;
    // The most bytes of kept images seen after a frame.
    qint64 peakKeptBytes = 0;
    std::unique_ptr<ClockFace> face;
    std::unique_ptr<kit::View> view;
    std::shared_ptr<kit::Layer> root;

private:
    class Context
    {
    public:
        explicit Context(const QDateTime &date)
        {
            auto &context = UserSettings::shared().renderContextState();
            context.renderingDisplayContextStack().push(std::nullopt);
            context.renderingDateContextStack().push(date);
        }
        ~Context()
        {
            auto &context = UserSettings::shared().renderContextState();
            context.renderingDateContextStack().pop();
            context.renderingDisplayContextStack().pop();
        }
    };

    void drawFrame()
    {
        if (view)
            view->layoutSubtreeIfNeeded();
        const QRegion dirty = m_renderer->dirtyRegion();
        if (dirty.isEmpty())
            return;
        ++frames;
        for (const QRect &rect : dirty)
            repaintedPixels += qint64(rect.width() * m_canvas.scale) * qint64(rect.height() * m_canvas.scale);
        QPainter painter(&m_image);
        painter.setClipRegion(dirty);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(QPointF(), m_canvas.size), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_renderer->render(painter, dirty);
        peakKeptBytes = std::max(peakKeptBytes, kit::KeptShadow::keptBytes());
    }

    kit::TestClock m_clock;
    Canvas m_canvas;
    QDateTime m_date;
    QImage m_image;
    std::unique_ptr<kit::LayerRenderer> m_renderer;
    std::unique_ptr<kit::FrameClock> m_frames;
};

QString nameOf(benchmark::State &state)
{
    return QString::fromLatin1(faces[state.range(0)]);
}

constexpr double mebibyte = 1 << 20;

void tick(benchmark::State &state)
{
    DesktopFace desk(nameOf(state), canvases[state.range(1)], state.range(2) != 0);
    for (auto _ : state) {
        desk.tick();
        state.PauseTiming();
        desk.settle();
        desk.stayInMinute();
        state.ResumeTiming();
    }
    state.counters["peak kept MiB"] = double(desk.peakKeptBytes) / mebibyte;
}

// Made, a few ticks and a minute change with all their frames; the bytes kept at the worst frame.
void keptImages(benchmark::State &state)
{
    const BackgroundPreset before = UserSettings::shared().backgroundPreset();
    const BackgroundPreset background = state.range(2) != 0 ? BackgroundPreset::transparent : BackgroundPreset::black;
    qint64 peak = 0;
    for (auto _ : state) {
        DesktopFace desk(nameOf(state), canvases[state.range(1)], true, background);
        for (int second = 0; second < 3; ++second) {
            desk.tick();
            desk.settle();
        }
        desk.toEndOfMinute();
        desk.tick();
        desk.settle();
        peak = desk.peakKeptBytes;
    }
    UserSettings::shared().setBackgroundPreset(before);
    state.counters["peak kept MiB"] = double(peak) / mebibyte;
}

void wholeSecond(benchmark::State &state)
{
    DesktopFace desk(nameOf(state), canvases[state.range(1)], state.range(2) != 0);
    desk.frames = 0;
    desk.repaintedPixels = 0;
    qint64 seconds = 0;
    for (auto _ : state) {
        desk.tick();
        desk.settle(0.99);
        desk.stayInMinute();
        ++seconds;
    }
    state.counters["frames/s"] = double(desk.frames) / double(seconds);
    state.counters["repainted px"] = double(desk.repaintedPixels) / double(seconds);
    // The shadowed layers' images kept between frames.
    state.counters["kept shadow bytes"] = double(kit::KeptShadow::keptBytes());
}

// Over the transparent background, restoring the preset afterwards for the other benchmarks; "kept" 0
// keeps no shadows between frames, drawing as kit did before it kept them.
void transparentSecond(benchmark::State &state)
{
    const BackgroundPreset before = UserSettings::shared().backgroundPreset();
    UserSettings::shared().setBackgroundPreset(BackgroundPreset::transparent);
    if (state.range(3) == 0)
        kit::KeptShadow::setBudget(0);
    wholeSecond(state);
    kit::KeptShadow::setBudget(kit::KeptShadow::defaultBudget);
    UserSettings::shared().setBackgroundPreset(before);
}

void minuteChange(benchmark::State &state)
{
    DesktopFace desk(nameOf(state), canvases[state.range(1)], false);
    qint64 changes = 0;
    desk.frames = 0;
    desk.repaintedPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.toEndOfMinute();
        state.ResumeTiming();
        desk.tick();
        desk.settle();
        ++changes;
    }
    state.counters["frames"] = double(desk.frames) / double(changes);
    state.counters["repainted px"] = double(desk.repaintedPixels) / double(changes);
    state.counters["peak kept MiB"] = double(desk.peakKeptBytes) / mebibyte;
}

// The heap a face and its view (or layer) tree take once laid out, with the text and font caches warm
// (a first face is made before measuring); the canvas bitmap is not counted.
void viewMemory(benchmark::State &state)
{
    const QString id = nameOf(state);
    const Canvas &canvas = canvases[state.range(1)];
    const auto make = [&] {
        std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(id);
        std::unique_ptr<kit::View> view = face->makeView(canvas.size);
        std::shared_ptr<kit::Layer> layer;
        if (view) {
            view->setFrame(QRectF(QPointF(), canvas.size));
            view->layoutSubtreeIfNeeded();
        } else {
            layer = face->makeLayer(canvas.size);
            layer->layoutIfNeeded();
        }
        return std::make_tuple(std::move(face), std::move(view), std::move(layer));
    };
    kit::TestClock clock;
    { auto warm = make(); }
    qint64 bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto made = make();
        bytes = qint64(mallinfo2().uordblks) - qint64(before);
        benchmark::DoNotOptimize(made);
    }
    state.counters["view bytes"] = double(bytes);
}

// Quartz's font fitting for one canvas: the seconds, time and date fonts that a build fits, plus the
// overlay's width samples (QuartzFace::dateOverlayFrame does all of it).
void quartzFontFit(benchmark::State &state)
{
    const Canvas &canvas = canvases[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(QuartzFace::dateOverlayFrame(canvas.size.width(), canvas.size.height()));
}

// Adage: the layout after a resize, which searches the time size for the new box again.
void adageResizeLayout(benchmark::State &state)
{
    const Canvas &canvas = canvases[state.range(0)];
    kit::TestClock clock;
    std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("serif-quote"));
    std::unique_ptr<kit::View> view = face->makeView(canvas.size);
    view->layoutSubtreeIfNeeded();
    qreal widen = 0;
    for (auto _ : state) {
        widen = widen > 0 ? 0 : 1;
        view->setFrame(QRectF(QPointF(), canvas.size + QSizeF(widen, 0)));
        view->layoutSubtreeIfNeeded();
    }
}
BENCHMARK(adageResizeLayout)->ArgName("canvas")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The faces whose overlay evaluates in a layout pass, and the view that evaluates.
struct OverlayFace
{
    const char *id;
    kit::View *(*overlay)(kit::View &root);
};
const OverlayFace overlayFaces[] = {
    { "xlarge-right", [](kit::View &root) { return &root; } },
    { "linear-sweep", [](kit::View &root) { return root.subviews().back().get(); } },
    { "kilo-time", [](kit::View &root) { return &root; } },
    { "lunar-phase", [](kit::View &root) { return root.subviews().back().get(); } },
    { "metro-timetable", [](kit::View &root) { return &root; } },
};

void overlayEvaluation(benchmark::State &state)
{
    const OverlayFace &face = overlayFaces[state.range(0)];
    DesktopFace desk(QString::fromLatin1(face.id), canvases[state.range(1)], false);
    kit::View *overlay = face.overlay(*desk.view);
    for (auto _ : state) {
        overlay->setNeedsLayout();
        desk.view->layoutSubtreeIfNeeded();
    }
}

void faceArgs(benchmark::internal::Benchmark *bench, bool withSeconds)
{
    bench->ArgNames({ "face", "canvas", "seconds" });
    for (int face = 0; face < int(std::size(faces)); ++face)
        for (int canvas = 0; canvas < int(std::size(canvases)); ++canvas)
            for (int seconds = 0; seconds <= (withSeconds ? 1 : 0); ++seconds)
                bench->Args({ face, canvas, seconds });
}

// Sablier's minute 33, which drops two grains: the tick into it and every frame of the falls (each
// iteration first goes back to minute 32, untimed).
void sablierTwoGrains(benchmark::State &state)
{
    DesktopFace desk(QStringLiteral("hourglass"), canvases[state.range(0)], false);
    qint64 changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.jumpTo(QTime(10, 32, 58));
        desk.tick();
        desk.settle();
        desk.frames = 0;
        desk.repaintedPixels = 0;
        state.ResumeTiming();
        desk.tick();
        desk.settle();
        ++changes;
    }
    state.counters["frames"] = double(desk.frames);
    state.counters["repainted px"] = double(desk.repaintedPixels);
}

// Halftone over the wallpaper, its dots rasterized and shadowed as one container: a second within the
// minute, and a minute change with every frame of its fades.
void halftoneTransparent(benchmark::State &state)
{
    const bool minuteChanges = state.range(1) != 0;
    const BackgroundPreset saved = UserSettings::shared().backgroundPreset();
    {
        DesktopFace desk(QStringLiteral("grid-dots"), canvases[state.range(0)], false, BackgroundPreset::transparent);
        desk.frames = 0;
        desk.repaintedPixels = 0;
        qint64 steps = 0;
        for (auto _ : state) {
            if (minuteChanges) {
                state.PauseTiming();
                desk.toEndOfMinute();
                state.ResumeTiming();
            }
            desk.tick();
            desk.settle();
            if (!minuteChanges)
                desk.stayInMinute();
            ++steps;
        }
        state.counters["frames"] = double(desk.frames) / double(steps);
        state.counters["repainted px"] = double(desk.repaintedPixels) / double(steps);
    }
    UserSettings::shared().setBackgroundPreset(saved);
}

BENCHMARK(tick)->Apply([](auto *b) { faceArgs(b, true); })->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeSecond)->Apply([](auto *b) { faceArgs(b, true); })->Unit(benchmark::kMicrosecond);
BENCHMARK(transparentSecond)
    ->Apply([](benchmark::internal::Benchmark *bench) {
        bench->ArgNames({ "face", "canvas", "seconds", "kept" });
        for (const char *id : { "pixel-weather", "classic-lcd", "word-clock", "flip-type", "kilo-time", "circle-progress",
                 "lunar-phase", "metro-timetable", "linear-sweep" }) {
            const int face = int(std::find_if(std::begin(faces), std::end(faces), [id](const char *f) {
                return std::string_view(f) == id;
            }) - std::begin(faces));
            for (int canvas = 0; canvas < int(std::size(canvases)); ++canvas)
                for (int kept = 0; kept <= 1; ++kept)
                    bench->Args({ face, canvas, 1, kept });
        }
    })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(minuteChange)->Apply([](auto *b) { faceArgs(b, false); })->Unit(benchmark::kMillisecond);
BENCHMARK(keptImages)
    ->ArgNames({ "face", "canvas", "transparent" })
    ->ArgsProduct({ benchmark::CreateDenseRange(0, int(std::size(faces)) - 1, 1), { 0, 1, 2 }, { 0, 1 } })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(sablierTwoGrains)->ArgName("canvas")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(halftoneTransparent)->ArgNames({ "canvas", "minute" })->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);
BENCHMARK(quartzFontFit)->ArgName("canvas")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
// The Clima face's layout for a new canvas size: its time font search over whole point sizes.
void climaLayout(benchmark::State &state)
{
    const Canvas &canvas = canvases[state.range(0)];
    qreal size = canvas.size.width();
    for (auto _ : state) {
        // Two widths in turn: every iteration is a size change (the text engine's measurements stay cached).
        size = size == canvas.size.width() ? size - 1 : canvas.size.width();
        benchmark::DoNotOptimize(ClimaLayout(true, size, canvas.size.height()));
    }
}

BENCHMARK(climaLayout)->ArgName("canvas")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

BENCHMARK(overlayEvaluation)
    ->ArgNames({ "face", "canvas" })
    ->ArgsProduct({ benchmark::CreateDenseRange(0, int(std::size(overlayFaces)) - 1, 1), { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);
// The Syntax face's own timers over whole seconds of clock time: the tick (the seconds line types in its
// changed digits) and the cursor blinking every 0.45 s. "wake-ups/s" counts the fires of its timers,
// "frames/s" the frames drawn, "repainted px" the canvas pixels repainted.
void syntaxSecond(benchmark::State &state)
{
    DesktopFace desk(QStringLiteral("code"), canvases[state.range(0)], state.range(1) != 0);
    const auto *face = dynamic_cast<const SyntaxFace *>(desk.face.get());
    desk.frames = 0;
    desk.repaintedPixels = 0;
    qint64 seconds = 0;
    qint64 wakeUps = 0;
    const auto fireDate = [](const kit::Timer *timer) { return timer ? timer->fireDate() : QDateTime(); };
    for (auto _ : state) {
        desk.tick();
        for (int frame = 0; frame < 60; ++frame) {
            const QDateTime cursor = fireDate(face->cursorTimer());
            const kit::Timer *typing = face->typingTimer();
            const QDateTime typed = fireDate(typing);
            desk.run(1.0 / 60);
            wakeUps += cursor != fireDate(face->cursorTimer());
            // A typing timer that moved on or finished has fired.
            wakeUps += typing && (face->typingTimer() != typing || typed != fireDate(typing));
        }
        desk.stayInMinute();
        ++seconds;
    }
    state.counters["wake-ups/s"] = double(wakeUps) / double(seconds);
    state.counters["frames/s"] = double(desk.frames) / double(seconds);
    state.counters["repainted px"] = double(desk.repaintedPixels) / double(seconds);
}

BENCHMARK(syntaxSecond)->ArgNames({ "canvas", "seconds" })->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);
BENCHMARK(viewMemory)->Apply([](auto *b) { faceArgs(b, false); })->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    registerBuiltInFaces();
    return runBenchmarks(argc, argv);
}

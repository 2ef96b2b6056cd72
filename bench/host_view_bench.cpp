// The face host view: a background change (solid colour, gradient) followed by the window's repaint of
// what changed, at 1920×1080 points on a 1× display and on a 2× display (3840×2160 pixels); and one
// evaluation of the legibility shadow wrapper with two and with three shadows over a text view.
#include "bench_main.h"
#include "facehost/background_layer_host_view.h"
#include "faces/core/face_legibility_shadow.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/text_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr QSizeF points { 1920, 1080 };

enum class Change {
    solid,
    gradient,
};

// state.range(0): the change; state.range(1): pixels per point.
void backgroundChange(benchmark::State &state)
{
    const auto change = Change(state.range(0));
    const qreal scale = qreal(state.range(1));
    BackgroundLayerHostView host(QRectF(QPointF(), points));
    host.layoutSubtreeIfNeeded();
    kit::LayerRenderer renderer(host.layer(), points);
    QImage image((points * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    const QList<QColor> first { QColor(20, 30, 60), QColor(90, 40, 80) };
    const QList<QColor> second { QColor(60, 30, 20), QColor(40, 80, 90) };
    int step = 0;
    for (auto _ : state) {
        const bool odd = ++step % 2;
        if (change == Change::solid)
            host.applySolidColor(odd ? first.front() : second.front(), false);
        else
            host.applyGradient(odd ? first : second, odd ? 315 : 90, false);
        const QRegion dirty = renderer.dirtyRegion();
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    state.SetLabel(QStringLiteral("%1 at %2x")
                       .arg(change == Change::solid ? "solid" : "gradient")
                       .arg(scale)
                       .toStdString());
}
BENCHMARK(backgroundChange)
    ->Args({ int(Change::solid), 1 })
    ->Args({ int(Change::gradient), 1 })
    ->Args({ int(Change::solid), 2 })
    ->Args({ int(Change::gradient), 2 })
    ->Unit(benchmark::kMillisecond);

// state.range(0): 2 or 3 shadows.
void wrapperEvaluation(benchmark::State &state)
{
    ThemePalette palette;
    palette.textBase = palette.textPrimary = Qt::white;
    palette.shadowStrategy
        = state.range(0) == 3 ? TextShadowStrategy::doubleShadow : TextShadowStrategy::single;
    FaceLegibilityShadowView wrapper(
        [] {
            return std::make_unique<kit::TextView>(QStringLiteral("10:42"),
                kit::TextAttributes {
                    kit::Font::systemFont(96, kit::FontWeight::medium), QColor(Qt::white) });
        },
        ClockFaceStyle::ShadowLevel::primary, true, std::nullopt, [&] { return palette; });
    bool strong = false;
    for (auto _ : state) {
        // Alternate the readability so that every evaluation changes the shadows' values.
        strong = !strong;
        palette.readabilityConfidence
            = strong ? TextReadabilityConfidence::medium : TextReadabilityConfidence::high;
        wrapper.evaluate();
    }
    state.counters["shadows"] = double(wrapper.shadows().size());
}
BENCHMARK(wrapperEvaluation)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// Laying out and drawing a clock string: what a face pays per tick. "Cold" lays out a text the caches
// have not seen (a new minute); "cached" re-sets the same text, which must cost next to nothing.
#include "bench_main.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/complication_marquee_view.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/text/text_line.h"
#include "kit/views/text_view.h"
#include "kit/views/view_host.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// More distinct times than the layout cache holds, so cycling through them always misses.
constexpr int minutesPerDay = 24 * 60;

kit::AttributedString clockString(int minute)
{
    const QString time = QStringLiteral("%1:%2")
                             .arg(minute / 60 % 24, 2, 10, QLatin1Char('0'))
                             .arg(minute % 60, 2, 10, QLatin1Char('0'));
    kit::AttributedString string(
        time, { kit::Font::systemFont(96, kit::FontWeight::light).withFeature("tnum") });
    string.setForegroundColor(2, 1, QColor(255, 255, 255, 128));
    return string;
}

void drawLine(const kit::TextLine &line, QImage &image)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    line.draw(painter, QPointF(20, 120));
}

void layoutCold(benchmark::State &state)
{
    int minute = 0;
    for (auto _ : state) {
        const kit::TextLine line(clockString(minute++ % minutesPerDay));
        benchmark::DoNotOptimize(line.advanceWidth());
    }
}
BENCHMARK(layoutCold);

void layoutCached(benchmark::State &state)
{
    const kit::AttributedString string = clockString(12 * 60 + 34);
    for (auto _ : state) {
        const kit::TextLine line(string);
        benchmark::DoNotOptimize(line.advanceWidth());
    }
}
BENCHMARK(layoutCached);

void layoutAndDrawCold(benchmark::State &state)
{
    QImage image(400, 160, QImage::Format_ARGB32_Premultiplied);
    int minute = 0;
    for (auto _ : state)
        drawLine(kit::TextLine(clockString(minute++ % minutesPerDay)), image);
}
BENCHMARK(layoutAndDrawCold);

void layoutAndDrawCached(benchmark::State &state)
{
    QImage image(400, 160, QImage::Format_ARGB32_Premultiplied);
    const kit::AttributedString string = clockString(12 * 60 + 34);
    for (auto _ : state)
        drawLine(kit::TextLine(string), image);
}
BENCHMARK(layoutAndDrawCached);

// A font never seen before: resolving the face through fontconfig and Pango, then laying out.
void layoutNewFont(benchmark::State &state)
{
    int step = 0;
    for (auto _ : state) {
        const kit::Font font = kit::Font::systemFont(40 + (step++ % 100000) * 1e-3);
        const kit::TextLine line(kit::AttributedString(QStringLiteral("12:34"), { font }));
        benchmark::DoNotOptimize(line.advanceWidth());
    }
}
BENCHMARK(layoutNewFont);

// A host showing a view tree at `scale` pixels per point.
class BenchViewHost final : public kit::ViewHost
{
public:
    explicit BenchViewHost(qreal scale)
        : m_scale(scale)
    {
    }
    qreal backingScaleFactor() const override { return m_scale; }
    void viewTreeNeedsLayout() override { }
    void viewWillLeaveTree(kit::View &) override { }

private:
    qreal m_scale;
};

// The frame a window would draw of `view` now, into an image at the scale of its pixels.
void renderFrame(const kit::View &view, QImage &image)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    kit::LayerRenderer::render(painter, *view.layer(), view.bounds().size(), kit::Layer::RenderPass::Values::presentation);
}

QImage frameImage(QSizeF size, qreal scale)
{
    QImage image((size * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

// A rolling token text's tick: the new text set, laid out, and the frame drawn. Arguments: the change
// (0 unchanged, 1 one digit rolls, 2 the token structure changes) and the scale. One second passes per
// tick, so every roll has ended and been cleaned up before the next.
void tokenTextTick(benchmark::State &state)
{
    const int change = int(state.range(0));
    const qreal scale = qreal(state.range(1));
    const QString texts[3][2] = {
        { QStringLiteral("12:05"), QStringLiteral("12:05") },
        { QStringLiteral("12:05"), QStringLiteral("12:06") },
        { QStringLiteral("9:59"), QStringLiteral("10:00") },
    };
    kit::TestClock clock;
    BenchViewHost host(scale);
    kit::View root;
    root.setHost(&host);
    ClockFaceRollingTokenText::Fields fields;
    fields.text = texts[change][0];
    fields.font = kit::Font::monospacedDigitSystemFont(48);
    fields.color = Qt::white;
    auto *text = root.addSubview(std::make_unique<ClockFaceRollingTokenText>(fields));
    const QSizeF size(200, 60);
    root.setFrame(QRectF(QPointF(), size));
    text->setFrame(QRectF(QPointF(), size));
    root.layoutSubtreeIfNeeded();
    QImage image = frameImage(size, scale);
    int tick = 0;
    for (auto _ : state) {
        fields.text = texts[change][++tick % 2];
        text->setFields(fields);
        text->setFrame(QRectF(QPointF(), size));
        root.layoutSubtreeIfNeeded();
        clock.advance(0.125);
        renderFrame(*text, image);
        clock.advance(0.875);
    }
    root.removeAllSubviews();
    root.setHost(nullptr);
}
BENCHMARK(tokenTextTick)->ArgsProduct({ { 0, 1, 2 }, { 1, 2 } })->ArgNames({ "change", "scale" });

// One 1/24 s step of a scrolling now-playing line: the pair moved and the marquee's frame drawn.
void marqueeStep(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    kit::TestClock clock;
    BenchViewHost host(scale);
    kit::View root;
    root.setHost(&host);
    const QString line = QStringLiteral("A rather long artist name · and an even longer song title");
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(20);
    attributes.foregroundColor = Qt::white;
    const qreal width = std::ceil(kit::TextLine(kit::AttributedString(line, attributes)).advanceWidth()) + 2;
    auto *marquee = root.addSubview(std::make_unique<ComplicationMarqueeView>(
        30, width, 180, line, [line, attributes] { return std::make_unique<kit::TextView>(line, attributes); }));
    const QSizeF size = marquee->sizeThatFits(kit::ProposedSize::ideal());
    marquee->setFrame(QRectF(QPointF(), size));
    root.layoutSubtreeIfNeeded();
    QImage image = frameImage(size, scale);
    // Into the first pass.
    clock.advance(ComplicationMarqueeView::pauseSeconds + 0.1);
    for (auto _ : state) {
        clock.advance(ComplicationMarqueeView::stepSeconds);
        root.layoutSubtreeIfNeeded();
        renderFrame(*marquee, image);
    }
    root.removeAllSubviews();
    root.setHost(nullptr);
}
BENCHMARK(marqueeStep)->Arg(1)->Arg(2)->ArgName("scale");

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

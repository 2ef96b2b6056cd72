// Laying out and drawing a clock string: what a face pays per tick. "Cold" lays out a text the caches
// have not seen (a new minute); "cached" re-sets the same text, which must cost next to nothing.
#include "bench_main.h"
#include "kit/text/text_line.h"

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

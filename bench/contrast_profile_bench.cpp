// Contrast sampling profiles of the desktop windows: the template scan of a 420×236 face snapshot, and a
// refined profile of a 1920×1080 display on a cache miss (the face rendered and scanned) and a hit.
#include "bench_desktop.h"
#include "bench_main.h"
#include "desktop/contrast_sampling_hotspot_template.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const QDateTime date(QDate(2025, 1, 15), QTime(10, 0));

void templateScan(benchmark::State &state)
{
    BenchFace face;
    const QImage snapshot = face.snapshotImage(420, 236, 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ContrastSamplingHotspotTemplate::fromSnapshot(snapshot));
    state.SetLabel("420x236");
}
BENCHMARK(templateScan)->Unit(benchmark::kMicrosecond);

// A display whose visual token is new each time: the face is rendered at 420×236 and scanned.
void refinedProfileMiss(benchmark::State &state)
{
    Desktop desktop(1);
    const WallpaperWindowController::DisplayWindowState displayState = desktop.controller->displayStates().begin()->second;
    int display = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(desktop.controller->contrastSamplingProfile(
            QStringLiteral("bench-display-%1").arg(++display), displayState, date, true));
    }
    state.SetLabel("1920x1080 face, rendered at 420x236");
}
BENCHMARK(refinedProfileMiss)->Unit(benchmark::kMicrosecond);

void refinedProfileHit(benchmark::State &state)
{
    Desktop desktop(1);
    const auto &[displayId, displayState] = *desktop.controller->displayStates().begin();
    desktop.controller->contrastSamplingProfile(displayId, displayState, date, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop.controller->contrastSamplingProfile(displayId, displayState, date, true));
    state.SetLabel("1920x1080 face, template cached");
}
BENCHMARK(refinedProfileHit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

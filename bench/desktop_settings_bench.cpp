// The desktop windows following the settings: one display's background changed in its record, through
// the settings loop to the repaint of its window; and the visual refresh of three displays when nothing
// changed (the background keys and foreground tokens alone) and when one display's offset moved.
#include "bench_desktop.h"
#include "bench_main.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer_renderer.h"
#include "settings/background_preset.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// One display of two: its record switches between two presets of its own; each run waits for the loop on
// the main queue to store the new background and then repaints what changed in that display's window.
void backgroundChangeToRepaint(benchmark::State &state)
{
    Desktop desktop(2);
    WallpaperWindowController &controller = *desktop.controller;
    const QString display = DisplayDescriptor::displayIdForScreen(desktop.screens.at(0));
    BackgroundLayerHostView &host = *controller.displayStates().at(display).hostView;
    kit::LayerRenderer renderer(host.layer(), points);
    QImage image(points.toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        renderer.render(painter, renderer.dirtyRegion());
    }
    const BackgroundPreset presets[] = { BackgroundPreset::black, BackgroundPreset::midnight };
    int next = 0;
    double repainted = 0;
    for (auto _ : state) {
        const QString before = controller.lastBackgroundCacheKeyByDisplayId().at(display);
        UserSettings::DisplaySettingsById records = desktop.settings->displaySettingsById();
        records[display].useGlobalBackground = false;
        records[display].backgroundPresetRawValue = rawValue(presets[next]);
        next = 1 - next;
        desktop.settings->setDisplaySettingsById(records);
        while (controller.lastBackgroundCacheKeyByDisplayId().at(display) == before)
            QCoreApplication::processEvents();
        const QRegion dirty = renderer.dirtyRegion();
        for (const QRect &rect : dirty)
            repainted += double(rect.width()) * rect.height();
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    state.counters["repainted px"] = benchmark::Counter(repainted, benchmark::Counter::kAvgIterations);
    state.SetLabel("1920x1080 at 1x");
}
BENCHMARK(backgroundChangeToRepaint)->Unit(benchmark::kMillisecond);

// state.range(0): 0 nothing changed, 1 one display's offset moved (set outside the timing).
void refreshVisuals(benchmark::State &state)
{
    Desktop desktop(3);
    WallpaperWindowController &controller = *desktop.controller;
    const QString display = DisplayDescriptor::displayIdForScreen(desktop.screens.at(0));
    const bool moves = state.range(0) == 1;
    double offset = 0.05;
    for (auto _ : state) {
        if (moves) {
            state.PauseTiming();
            offset = offset == 0.05 ? 0.1 : 0.05;
            desktop.settings->setFacePlacement({ .clockOffsetX = offset }, benchFaceId, display);
            state.ResumeTiming();
        }
        controller.refreshVisuals();
    }
    state.SetLabel(moves ? "3 displays, one offset moved" : "3 displays, nothing changed");
}
BENCHMARK(refreshVisuals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

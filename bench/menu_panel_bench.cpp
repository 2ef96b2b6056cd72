// What the tray panel costs: a click to its first paint (the panel made, laid out and drawn whole), a render
// pass after a settings change, and the resident memory the panel adds. Offscreen unless DISPLAY is set.
#include "bench_main.h"
#include "resident_memory.h"

#include "faces/built_in_faces.h"
#include "kit/main_queue.h"
#include "kit/platform/platform_backends.h"
#include "menupanel/user_menu_panel.h"
#include "menupanel/user_menu_panel_host_view.h"
#include "services/menu_bar_panel_source.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include <memory>

namespace {

std::unique_ptr<UserMenuPanel> makePanel()
{
    return std::make_unique<UserMenuPanel>(MenuBarPanelSource::Actions {}, [] { });
}

// Shows the panel, lets its first appearance settle and draws it whole, as its first frame does.
void showAndPaint(UserMenuPanel &panel, QImage &frame)
{
    panel.show();
    QCoreApplication::processEvents();
    if (frame.size() != panel.size())
        frame = QImage(panel.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    panel.render(&frame);
}

void BM_ClickToFirstPaint(benchmark::State &state)
{
    QImage frame;
    for (auto _ : state) {
        auto panel = makePanel();
        showAndPaint(*panel, frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        panel.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RenderPassAfterASettingsChange(benchmark::State &state)
{
    auto panel = makePanel();
    QImage frame;
    showAndPaint(*panel, frame);
    UserSettings &settings = UserSettings::shared();
    bool seconds = settings.showsSeconds();
    for (auto _ : state) {
        seconds = !seconds;
        settings.setShowsSeconds(seconds);
        panel->renderPass();
    }
    settings.setShowsSeconds(true);
}
BENCHMARK(BM_RenderPassAfterASettingsChange)->Unit(benchmark::kMicrosecond);

void BM_PanelMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const qint64 before = residentKilobytes().first;
        auto panel = makePanel();
        QImage frame;
        showAndPaint(*panel, frame);
        state.counters["panel_rss_kb"] = double(residentKilobytes().first - before);
        panel->hide();
    }
}
BENCHMARK(BM_PanelMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    registerBuiltInFaces();
    return runBenchmarks(argc, argv);
}

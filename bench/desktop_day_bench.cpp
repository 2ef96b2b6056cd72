// A day on the desktop on a test clock: the default face and a face with a seconds hand on two 1920×1080
// displays tick 86,400 times from Saturday noon, across midnight and the change from summer to winter
// time, each display drawn every ten seconds. Reports the resident memory after the first minute, after
// the day and at its peak, and the cost of a tick.
#include "bench_main.h"
#include "desktop/wallpaper_window_controller.h"
#include "facehost/background_layer_host_view.h"
#include "faces/built_in_faces.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/platform/platform_backends.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "resident_memory.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// The scale of 1 matches the canvases in draw, which have one pixel per point.
kit::ScreenInfo screen(quint32 number, const char *name, double left)
{
    kit::ScreenInfo info
        = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), QRectF(left, 0, 1920, 1080));
    info.frame = info.geometry;
    info.backingScale = 1.0;
    return info;
}

// The whole desktop under test: its clock, settings, controller and, for each display, a renderer
// with its canvas. The controller's environment and the settings' lambda point back into this
// object, so it must not move.
struct Day
{
    // Summer time ends in Berlin at 03:00 on 26 October 2025, 15 hours after this start. The extra
    // 400 ms keep whole-second steps away from the exact turn of a second.
    Day()
        : clock(QDateTime(QDate(2025, 10, 25), QTime(12, 0, 0, 400), QTimeZone("Europe/Berlin")))
        , defaults(dir.filePath(QStringLiteral("settings.json")))
        , diagnostics(defaults)
        , settings(defaults, settingsEnvironment())
    {
        clock.drain();
        settings.setShowsSeconds(true);
        settings.setSelectedFaceId(FaceRegistry::defaultFaceId());
        // Only the second display gets a face of its own; the first is left with the globally
        // selected default.
        settings.setFaceForDisplay(
            QStringLiteral("minimal-analog"), DisplayDescriptor::displayIdForScreen(screens.at(1)));
        WallpaperWindowController::Environment environment;
        environment.settings = &settings;
        environment.registry = &registry;
        environment.screens = [this] { return screens; };
        environment.makeWindow = [](const kit::ScreenInfo &info) {
            auto window = std::make_unique<kit::LayerWindow>();
            window->setWindowFlag(Qt::FramelessWindowHint);
            window->placeOnScreen(info);
            return window;
        };
        environment.appearance = &appearance;
        environment.location = &location;
        // These hooks do nothing or report nothing, so contrast sampling and the wallpaper store
        // behind them add neither time nor memory to the figures.
        environment.updateSamplingProfile
            = [](const std::optional<ContrastSamplingProfile> &, const QString &) {};
        environment.setContrastServiceOccluded = [](bool) {};
        environment.isContrastServiceOccluded = [] { return false; };
        environment.markContrastResamplePending = [] {};
        environment.scheduleInvalidateResample = [](const QString &) {};
        environment.handleWallpaperStoreChange
            = [](const QString &, const QUrl &, const std::optional<QString> &, std::optional<bool>) {};
        environment.wallpaperContext = [](const kit::ScreenInfo &)
            -> std::optional<UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext> {
            return std::nullopt;
        };
        environment.wallpaperStoreStamp = [] { return std::optional<QString>(); };
        controller = std::make_unique<WallpaperWindowController>(environment);
        controller->start(*registry.face(FaceRegistry::defaultFaceId()));
    }
    ~Day()
    {
        // Stopping and draining happen in the destructor's body, while the members that pending
        // work may use still exist.
        controller->stop();
        clock.drain();
    }

    // Called from the constructor's initializer list, before settings exists. It may use only
    // members declared above settings; the screens and the diagnostics are.
    UserSettings::Environment settingsEnvironment()
    {
        UserSettings::Environment environment;
        environment.connectedDisplays = [this] {
            QList<DisplayDescriptor> displays;
            for (const kit::ScreenInfo &info : screens)
                displays.append(*DisplayDescriptor::fromScreen(info));
            return displays;
        };
        environment.diagnostics = &diagnostics;
        return environment;
    }

    // Brings each display's canvas up to date. The first call makes a renderer and a canvas for
    // every display; later calls reuse them and paint just the region the renderer reports as
    // dirty, over what the canvas already holds.
    void draw()
    {
        for (const auto &[displayId, state] : controller->displayStates()) {
            BackgroundLayerHostView &host = *state.hostView;
            host.layoutSubtreeIfNeeded();
            // The map inserts a null pointer for a display it has not seen, and the test below
            // turns that into a new renderer.
            auto &renderer = renderers[displayId];
            if (!renderer) {
                renderer = std::make_unique<kit::LayerRenderer>(host.layer(), host.bounds().size());
                // At 1920×1080 and 4 bytes a pixel a canvas takes about 8.3 MB. It is made in the
                // first minute, so it belongs to the baseline and not to the growth.
                canvases[displayId]
                    = QImage(host.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
            }
            QPainter painter(&canvases[displayId]);
            renderer->render(painter, renderer->dirtyRegion());
        }
    }

    // Declaration order matters here: the directory comes before the defaults, and these before
    // the diagnostics and settings built on them. The controller is declared after all it uses, so
    // it is destroyed before them, and the clock goes last.
    kit::TestClock clock;
    QList<kit::ScreenInfo> screens { screen(21, "DP-1", 0), screen(22, "DP-2", 1920) };
    QTemporaryDir dir;
    kit::Defaults defaults;
    MultiDisplayDiagnostics diagnostics;
    UserSettings settings;
    FaceRegistry registry;
    kit::Appearance appearance { std::make_unique<kit::FakeAppearanceSource>() };
    LocationProvider location { std::make_unique<FakeLocationManager>() };
    std::unique_ptr<WallpaperWindowController> controller;
    std::map<QString, std::unique_ptr<kit::LayerRenderer>> renderers;
    std::map<QString, QImage> canvases;
};

void BM_DesktopDayResidentMemory(benchmark::State &state)
{
    for (auto _ : state) {
        Day day;
        // This minute draws at every tick, so that renderers, canvases and whatever the faces
        // build on first use exist before the baseline is read.
        for (int second = 0; second < 60; ++second) {
            day.clock.advance(1.0);
            day.draw();
        }
        // Gives free heap pages back to the system, here and again after the day, so that the two
        // readings compare memory in use and not what the allocator keeps.
        malloc_trim(0);
        const qint64 settled = residentKilobytes().first;
        QElapsedTimer elapsed;
        elapsed.start();
        // 86,400 ticks with a draw at every tenth make 8,640 draws of both displays.
        for (int tick = 1; tick <= 86'400; ++tick) {
            day.clock.advance(1.0);
            if (tick % 10 == 0)
                day.draw();
        }
        // Read before the second trim, which therefore does not count towards the cost of a tick.
        const double seconds = double(elapsed.elapsed()) / 1000.0;
        malloc_trim(0);
        const auto [after, peak] = residentKilobytes();
        state.counters["rss_after_first_minute_MB"] = double(settled) / 1024.0;
        state.counters["rss_after_day_MB"] = double(after) / 1024.0;
        state.counters["rss_growth_MB"] = double(after - settled) / 1024.0;
        state.counters["peak_rss_MB"] = double(peak) / 1024.0;
        // A mean that includes the draws: a day simulated in 43.2 s gives 500 µs a tick.
        state.counters["us_per_tick"] = seconds * 1e6 / 86'400.0;
    }
}
BENCHMARK(BM_DesktopDayResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process's local time zone matches the zone of the test clock, so code that converts to
    // local time sees the same midnight and the same clock change.
    qputenv("TZ", "Europe/Berlin");
    // Constructed before the application object and so destroyed after it; the directory stays
    // until the application is gone.
    ScratchHome home;
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    // Has to come before the benchmarks run, since Day looks up its faces by id.
    registerBuiltInFaces();
    return runBenchmarks(argc, argv);
}

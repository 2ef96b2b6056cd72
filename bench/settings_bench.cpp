// Cost of the settings store: a start over a well-filled settings file (every key read, the multi-display
// document decoded and written back), a change of one display's record (the main thread's part: the document is written on a background queue),
// and what every display asks on every tick (face, seconds, background description, text palette).
#include "bench_main.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

// Path of a settings file by bare name: "load" gives load.json inside the Defaults directory. Each
// benchmark fills a main file of its own name, while all of them share "suite".
QString benchFile(const char *name)
{
    return kit::Defaults::directory() + u'/' + QString::fromUtf8(name) + QLatin1String(".json");
}

// Three displays with the ids display-0 to display-2, of which only the first is built in. The
// benchmarks below ask for display-1 and display-2 by literal id, so the count and the id pattern
// have to stay in step with them.
QList<DisplayDescriptor> displays()
{
    QList<DisplayDescriptor> list;
    for (int i = 0; i < 3; ++i) {
        list.append(DisplayDescriptor { .id = QStringLiteral("display-%1").arg(i),
            .rawScreenId = QString::number(i + 1),
            .displayKind = i == 0 ? DisplayKind::builtIn : DisplayKind::external,
            .localizedName = QStringLiteral("Screen %1").arg(i),
            .isOLED = false });
    }
    return list;
}

// The environment keeps plain pointers to both arguments and owns neither, so they must outlive
// the store built from it. Callers ensure this by declaring them before the store, which is then
// destroyed first.
UserSettings::Environment environmentOver(MultiDisplayDiagnostics &diagnostics, kit::Defaults &suite)
{
    return UserSettings::Environment {
        .connectedDisplays = [] { return displays(); },
        .diagnostics = &diagnostics,
        .screenSaverSuite = &suite,
    };
}

// A settings file as a user who customised a lot leaves it: own backgrounds on every display, a colour
// configuration for every face on every display, placements and complication layouts.
void fillSettings(const QString &file)
{
    kit::Defaults defaults(file);
    kit::Defaults suite(benchFile("suite"));
    MultiDisplayDiagnostics diagnostics(defaults);
    UserSettings store(defaults, environmentOver(diagnostics, suite));
    const QStringList faces = FaceRegistry::shared().faceIds();
    UserSettings::DisplaySettingsById records = store.displaySettingsById();
    for (const DisplayDescriptor &display : displays()) {
        // Each call takes the map the previous one returned, so the presets of all three displays
        // gather in `records`, which goes to the store once after the loops.
        records = store.setBackgroundPresetForDisplay(
            records, display.id, QDateTime::currentDateTimeUtc(), BackgroundPreset::gradientOcean);
        // The file grows with the number of registered faces: 10 ids would give 30 colour
        // configurations and 30 placements here, and 10 more configurations that name no display
        // in the last loop.
        for (const QString &face : faces) {
            store.setDisplayFaceColorConfig(
                FaceColorConfig { .contentColorModeRawValue = QStringLiteral("appleTeal"),
                    .departureFlapColorModeRawValue = QStringLiteral("slate") },
                face, display.id);
            store.setFacePlacement(
                FacePlacement { .clockScale = 0.8, .clockOffsetX = 12.0 }, face, display.id);
        }
    }
    store.setDisplaySettingsById(records);
    for (const QString &face : faces)
        store.setFaceColorConfig(
            FaceColorConfig { .backgroundPresetRawValue = QStringLiteral("paper") }, face);
}

// Filling the file and opening the suite stay outside the timed loop. Defaults, diagnostics and
// store are built anew in each iteration, so each one starts from the file and also pays for their
// destruction.
void BM_LoadStore(benchmark::State &state)
{
    kit::TestClock clock;
    const QString file = benchFile("load");
    fillSettings(file);
    kit::Defaults suite(benchFile("suite"));
    for (auto _ : state) {
        kit::Defaults defaults(file);
        MultiDisplayDiagnostics diagnostics(defaults);
        UserSettings store(defaults, environmentOver(diagnostics, suite));
        benchmark::DoNotOptimize(store.displaySettingsById().size());
        // Drained while this iteration's store still exists, and inside the timing, so whatever
        // the clock runs here counts as part of the start.
        clock.drain();
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

void BM_ChangeOneDisplay(benchmark::State &state)
{
    kit::TestClock clock;
    const QString file = benchFile("change");
    fillSettings(file);
    kit::Defaults defaults(file);
    kit::Defaults suite(benchFile("suite"));
    MultiDisplayDiagnostics diagnostics(defaults);
    UserSettings store(defaults, environmentOver(diagnostics, suite));
    int n = 0;
    for (auto _ : state) {
        // The pre-increment gives angles 1, 2, … 359, 0, 1, so two successive iterations never set
        // the same angle and each has a real change to store.
        store.setDisplaySettingsById(store.setGradientAngleForDisplay(
            store.displaySettingsById(), QStringLiteral("display-1"), clock.now(), double(++n % 360)));
        clock.drain();
    }
}
BENCHMARK(BM_ChangeOneDisplay)->Unit(benchmark::kMicrosecond);

// One store serves all iterations and no setting is changed in the loop, so this measures repeated
// reads only.
void BM_TickQuestions(benchmark::State &state)
{
    kit::TestClock clock;
    const QString file = benchFile("tick");
    fillSettings(file);
    kit::Defaults defaults(file);
    kit::Defaults suite(benchFile("suite"));
    MultiDisplayDiagnostics diagnostics(defaults);
    UserSettings store(defaults, environmentOver(diagnostics, suite));
    const QString display = QStringLiteral("display-2");
    for (auto _ : state) {
        // Display and date are pushed before the questions and popped after them, so each
        // iteration leaves both stacks as deep as it found them; without the pops they would grow
        // by an entry per iteration.
        store.renderContextState().renderingDisplayContextStack().push(display);
        store.renderContextState().renderingDateContextStack().push(clock.now());
        const QString face = store.faceIdForDisplay(display);
        benchmark::DoNotOptimize(store.showsSecondsForFace(face));
        benchmark::DoNotOptimize(store.backgroundRenderSpec(display, clock.now()));
        benchmark::DoNotOptimize(store.themePalette(std::nullopt, clock.now()));
        benchmark::DoNotOptimize(store.effectiveClockScale(display));
        store.renderContextState().renderingDateContextStack().pop();
        store.renderContextState().renderingDisplayContextStack().pop();
    }
}
BENCHMARK(BM_TickQuestions)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Declared first so that it outlives the application object and the benchmark run; an unusable
    // scratch home ends the program with 2 before any settings file is opened.
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every start records a "sync" event; its log line would drown the results.
    QLoggingCategory::setFilterRules(QStringLiteral("tovira.multidisplay.info=false"));
    return runBenchmarks(argc, argv);
}

// Continuous colour edits in the main window's Colors section: a colour well dragged for 2 s sends 60
// edits a second. Per target (the global settings, and one display's record): how many writes reached
// the settings store (commit flushes, and changes of the defaults domain), and the main thread's time
// per edit: the edit call itself, and the process CPU time over the burst (edits and writes) divided by
// the edits, in microseconds.
#include "bench_main.h"

#include "faces/built_in_faces.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/signpost.h"
#include "mainwindow/app_view.h"
#include "mainwindow/colors_section.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

namespace {

// 60 edits a second for 2 seconds make 120 edits a burst, the divisor of both per-edit figures.
constexpr int editsPerSecond = 60;
constexpr int burstSeconds = 2;

// User plus system time of the whole process, all threads included, so writes done off the main
// thread count too.
double cpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval &time) { return double(time.tv_sec) * 1e6 + double(time.tv_usec); };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

QList<DisplayDescriptor> twoDisplays()
{
    QList<DisplayDescriptor> displays;
    for (const kit::ScreenInfo &info :
        { kit::FakeScreenProvider::screen(1, QStringLiteral("DP-1"), QRectF(0, 0, 1920, 1080)),
            kit::FakeScreenProvider::screen(2, QStringLiteral("DP-2"), QRectF(1920, 0, 1920, 1080)) }) {
        if (auto descriptor = DisplayDescriptor::fromScreen(info))
            displays.append(*descriptor);
    }
    return displays;
}

// Each pass builds its own store, settings and view, so no burst sees an earlier one's values. The
// results are the counters; the time the benchmark itself reports also holds the settling and the
// waits between edits.
void burst(benchmark::State &state, bool displayTarget)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
        const QList<DisplayDescriptor> displays = twoDisplays();
        UserSettings::Environment settingsEnvironment;
        settingsEnvironment.connectedDisplays = [displays] { return displays; };
        UserSettings settings(defaults, settingsEnvironment);
        AppViewEnvironment environment;
        environment.settings = &settings;
        environment.defaults = &defaults;
        environment.connectedDisplays = [displays] { return displays; };
        AppView view(
            std::nullopt, [](const QString &) {}, environment);
        // The target is stored as text: "global", or "display:" followed by the id of the first
        // display.
        view.setDisplayApplyTargetStorage(
            displayTarget ? QStringLiteral("display:") + displays.first().id : QStringLiteral("global"));
        view.show();
        {
            // Half a second of event handling lets the work of showing the view run before the
            // observer, the capture and the CPU reading begin.
            QEventLoop settle;
            QTimer::singleShot(500, &settle, &QEventLoop::quit);
            settle.exec();
        }

        int writes = 0;
        const kit::Subscription observer = defaults.addChangeObserver([&writes] { ++writes; });
        kit::Signpost::Capture capture;
        const ToviraBinding<std::optional<QColor>> binding = view.colors().customSolidColorBinding();
        const int edits = editsPerSecond * burstSeconds;
        int sent = 0;
        double editMicroseconds = 0;
        QEventLoop loop;
        QTimer pace;
        pace.setTimerType(Qt::PreciseTimer);
        // Integer division makes this 16 ms, so the 120 edits span about 1.9 s.
        pace.setInterval(1000 / editsPerSecond);
        QObject::connect(&pace, &QTimer::timeout, [&] {
            QElapsedTimer elapsed;
            elapsed.start();
            // The hue moves by 3 degrees an edit, from 0 to 357 over 120 edits, so no colour
            // repeats and no edit sets the value already there.
            binding.set(QColor::fromHsv(sent * 3 % 360, 200, 200));
            // Covers only the synchronous call; work it puts off shows in the CPU figure alone.
            editMicroseconds += double(elapsed.nsecsElapsed()) / 1000.0;
            // After the last edit the loop runs 200 ms longer, so a delayed write still falls
            // within the counters and the CPU time.
            if (++sent == edits) {
                pace.stop();
                // The last window's write.
                QTimer::singleShot(200, &loop, &QEventLoop::quit);
            }
        });
        const double cpu = cpuMicroseconds();
        pace.start();
        loop.exec();
        const double cpuUsed = cpuMicroseconds() - cpu;

        state.counters["edits"] = edits;
        state.counters["flushes"]
            = capture.count(kit::Signpost::Kind::Begin, QStringLiteral("colorCommitFlush"));
        // Counts the store's change notifications since the observer was added, after the
        // settling.
        state.counters["settings_writes"] = writes;
        state.counters["edit_us"] = editMicroseconds / edits;
        state.counters["cpu_us_per_edit"] = cpuUsed / edits;
        view.hide();
    }
}

void BM_ColorCommitBurstGlobal(benchmark::State &state)
{
    burst(state, false);
}
// One iteration, as the timer paces the burst and its length is fixed.
BENCHMARK(BM_ColorCommitBurstGlobal)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ColorCommitBurstDisplay(benchmark::State &state)
{
    burst(state, true);
}
BENCHMARK(BM_ColorCommitBurstDisplay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    // Status 2 tells a missing scratch directory from the 1 that runBenchmarks returns for an
    // unknown argument.
    if (!home.isValid())
        return 2;
    // With DISPLAY set the view opens on that display; otherwise the offscreen platform is chosen,
    // which must happen before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerBuiltInFaces();
    return runBenchmarks(argc, argv);
}

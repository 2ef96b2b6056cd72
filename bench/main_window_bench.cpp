// The main window's cost while it stands open and idle: CPU milliseconds per second and wake-ups per
// second over 30 s, and the resident memory before it opens, while it is open and after it closed.
#include "bench_main.h"
#include "context_switches.h"
#include "resident_memory.h"

#include "app/app_window_factory.h"
#include "faces/built_in_faces.h"
#include "kit/defaults.h"
#include "mainwindow/app_view_factory.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

namespace {

constexpr int idleMilliseconds = 30'000;

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// User and system CPU time of the process so far, milliseconds.
double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_OpenIdleClose(benchmark::State &state)
{
    for (auto _ : state) {
        const qint64 before = residentKilobytes().first;
        std::unique_ptr<MainWindow> window = AppWindowFactory::makeMainWindow(std::nullopt, [](const QString &) {}, {});
        window->show();
        // Settle: the first paints and passes, the display upkeep and its writes.
        wait(2000);
        kit::Defaults::flush();
        const qint64 open = residentKilobytes().first;
        const double cpuBefore = cpuMilliseconds();
        const qint64 switchesBefore = contextSwitches();
        wait(idleMilliseconds);
        // Less the one wake-up of the timer that ends the wait.
        const qint64 wakeUps = std::max<qint64>(contextSwitches() - switchesBefore - 1, 0);
        const double cpu = cpuMilliseconds() - cpuBefore;
        window->close();
        window.reset();
        wait(500);
        const qint64 after = residentKilobytes().first;
        state.counters["cpu_ms_per_s"] = cpu / (idleMilliseconds / 1000.0);
        state.counters["wakeups_per_s"] = double(wakeUps) / (idleMilliseconds / 1000.0);
        state.counters["rss_before_kb"] = double(before);
        state.counters["rss_open_kb"] = double(open);
        state.counters["rss_after_close_kb"] = double(after);
    }
}
BENCHMARK(BM_OpenIdleClose)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerBuiltInFaces();
    installAppViewFactory();
    return runBenchmarks(argc, argv);
}

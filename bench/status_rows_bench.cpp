// The sidebar's screen-saver status while it stands shown and idle: BM_ScreenSaverRowIdle shows the
// section's compact status and its open row (two once-a-second checks) for 30 s and counts wake-ups per
// second, CPU milliseconds per second and the row's paints; BM_InstalledCheck times the check itself, one
// existence test in the install folder, with the module absent and present.
#include "bench_main.h"
#include "context_switches.h"
#include "paint_counter.h"

#include "mainwindow/screen_saver_status_row.h"
#include "screensaver/install/screen_saver_install_manager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>

namespace {

constexpr int idleMilliseconds = 30'000;

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms
        = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_ScreenSaverRowIdle(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new ScreenSaverInlineStatus());
        auto *row = new ScreenSaverInfoRow([](std::function<void()> done) { done(); });
        layout->addWidget(row);
        window.resize(330, 200);
        window.show();
        wait(1500);
        PaintCounter paints;
        for (QWidget *widget : window.findChildren<QWidget *>())
            widget->installEventFilter(&paints);
        const double cpuBefore = cpuMilliseconds();
        const qint64 switchesBefore = contextSwitches();
        wait(idleMilliseconds);
        // Less the one wake-up of the timer that ends the wait.
        const qint64 wakeUps = std::max<qint64>(contextSwitches() - switchesBefore - 1, 0);
        const double seconds = idleMilliseconds / 1000.0;
        state.counters["wakeups_per_s"] = double(wakeUps) / seconds;
        state.counters["cpu_ms_per_s"] = (cpuMilliseconds() - cpuBefore) / seconds;
        state.counters["paints"] = paints.paints;
        window.hide();
        const qint64 hiddenBefore = contextSwitches();
        wait(5000);
        state.counters["hidden_wakeups_per_s"]
            = double(std::max<qint64>(contextSwitches() - hiddenBefore - 1, 0)) / 5.0;
    }
}
BENCHMARK(BM_ScreenSaverRowIdle)->Iterations(1)->Unit(benchmark::kSecond);

void BM_InstalledCheck(benchmark::State &state)
{
    const ScreenSaverInstallManager &manager = ScreenSaverInstallManager::shared();
    const QString module
        = manager.installDirectory() + QStringLiteral("/") + ScreenSaverInstallManager::moduleBundleName;
    if (state.range(0))
        QDir().mkpath(module);
    else
        QDir(module).removeRecursively();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.isModuleInstalled());
    state.SetLabel(state.range(0) ? "installed" : "absent");
}
BENCHMARK(BM_InstalledCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// How often the screen saver's options window wakes the process while it sits open and untouched.
#include "bench_main.h"
#include "context_switches.h"
#include "kit/defaults.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_configure_window.h"
#include "screensaver/screen_saver_preferences.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_IdleConfigureWindowWakeUps(benchmark::State &state)
{
    constexpr int idleMilliseconds = 30'000;
    for (auto _ : state) {
        ScreenSaverPreferences preferences(ScreenSaverPreferences::moduleDefaults(std::nullopt),
            ScreenSaverAssignmentStore(ScreenSaverAssignmentStore::suiteDefaults()));
        preferences.reloadFromDefaults(true);
        const auto window = ScreenSaverConfigureWindow::makeWindow(preferences);
        window->show();
        // Settle: the first paint, the queued check of the selection and its writes.
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
        kit::Defaults::flush();
        const qint64 before = contextSwitches();
        QEventLoop idle;
        QTimer::singleShot(idleMilliseconds, &idle, &QEventLoop::quit);
        idle.exec();
        // Less the one wake-up of the timer that ends the wait.
        const qint64 wakeUps = std::max<qint64>(contextSwitches() - before - 1, 0);
        state.counters["wakeups"] = double(wakeUps);
        state.counters["wakeups_per_s"] = double(wakeUps) / (idleMilliseconds / 1000.0);
    }
}
BENCHMARK(BM_IdleConfigureWindowWakeUps)->Iterations(1)->Unit(benchmark::kSecond);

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

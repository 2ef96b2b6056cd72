// The settings sidebar of an open main window: opening a section (its 0.2 s fade and chevron turn), closing
// it again and opening it once more, each measured as the CPU milliseconds and the widget paints inside
// the sidebar column from the click until 0.4 s later; between the first two, 10 s idle with the section
// open: paints and wake-ups per second, which should be none beyond the window's own. The window has built
// its gallery's previews before. The first open also lays out and shapes the section's rows for the first
// time in the process; the second shows what every later one costs. Then a second window opens and its
// first open is measured as "next_window_open": what a window's first open costs once the process has drawn
// the sidebar's fonts.
#include "bench_main.h"
#include "context_switches.h"

#include "facehost/preview_build_scheduler.h"
#include "faces/built_in_faces.h"
#include "kit/platform/platform_backends.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/app_window_factory.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/settings_sidebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <string>

#include <sys/resource.h>

namespace {

constexpr int idleMilliseconds = 10'000;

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
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Counts the paint events of the widgets inside one column.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *column)
        : m_column(column)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == m_column || m_column->isAncestorOf(widget))
                ++paints;
        }
        return false;
    }

private:
    QWidget *m_column;
};

// A main window with its gallery's previews built (their builds are not the section's) and the Settings
// section collapsed; null without the window's content.
struct OpenWindow
{
    std::unique_ptr<MainWindow> window;
    AppView *view = nullptr;
    CollapsibleSidebarSection *section = nullptr;
};

OpenWindow openWindow()
{
    OpenWindow open;
    open.window = AppWindowFactory::makeMainWindow(std::nullopt, [](const QString &) {}, {});
    open.window->show();
    wait(2000);
    for (int waited = 0; !PreviewBuildScheduler::shared().queuedOwners().isEmpty() && waited < 20'000;
         waited += 100)
        wait(100);
    open.view = open.window->findChild<AppView *>();
    if (!open.view)
        return open;
    open.section = open.view->sidebar().sidebarSection(SettingsSidebar::SidebarSection::settings);
    if (open.section->isExpanded()) {
        open.section->header()->click();
        wait(1000);
    }
    return open;
}

void closeWindow(OpenWindow &open)
{
    open.window->close();
    open.window.reset();
    wait(300);
}

void BM_SidebarSectionToggle(benchmark::State &state)
{
    for (auto _ : state) {
        OpenWindow first = openWindow();
        if (!first.view) {
            state.SkipWithError("no main window content");
            return;
        }
        CollapsibleSidebarSection *section = first.section;
        PaintCounter counter(first.view->sidebarColumn());

        // A click on the header and the 0.4 s after it, as "<name>_cpu_ms" and "<name>_paints".
        const auto measureClick = [&](CollapsibleSidebarSection *clicked, const std::string &name) {
            counter.paints = 0;
            const double before = cpuMilliseconds();
            clicked->header()->click();
            wait(400);
            state.counters[name + "_cpu_ms"] = cpuMilliseconds() - before;
            state.counters[name + "_paints"] = counter.paints;
        };
        measureClick(section, "open");

        counter.paints = 0;
        const double cpu = cpuMilliseconds();
        const qint64 switches = contextSwitches();
        wait(idleMilliseconds);
        const double seconds = idleMilliseconds / 1000.0;
        state.counters["idle_paints_per_s"] = counter.paints / seconds;
        state.counters["idle_cpu_ms_per_s"] = (cpuMilliseconds() - cpu) / seconds;
        // Less the one wake-up of the timer that ends the wait.
        state.counters["idle_wakeups_per_s"] = double(std::max<qint64>(contextSwitches() - switches - 1, 0)) / seconds;

        measureClick(section, "close");
        wait(500);
        measureClick(section, "reopen");
        // Collapsed again, as stored, so that the next window starts collapsed: a close before its first open
        // would lay its rows out.
        section->header()->click();
        wait(500);
        closeWindow(first);

        OpenWindow next = openWindow();
        if (!next.view) {
            state.SkipWithError("no main window content");
            return;
        }
        PaintCounter nextCounter(next.view->sidebarColumn());
        const double before = cpuMilliseconds();
        next.section->header()->click();
        wait(400);
        state.counters["next_window_open_cpu_ms"] = cpuMilliseconds() - before;
        state.counters["next_window_open_paints"] = nextCounter.paints;
        closeWindow(next);
    }
}
BENCHMARK(BM_SidebarSectionToggle)->Iterations(1)->Unit(benchmark::kSecond);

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
    installAppViewFactory();
    return runBenchmarks(argc, argv);
}

// The main window's cost while it stands open and idle: CPU milliseconds per second and wake-ups per
// second over 30 s, and the resident memory before it opens, while it is open and after it closed.
// BM_Gallery: the gallery with five favourites (27 cards): the wall time from opening to every preview
// built, and again after a refresh; 30 s idle (CPU, wake-ups, frames of the gallery); wheel steps at
// 60 Hz for 20 s (frames, CPU, builds during the scroll, the time from the last step to a full gallery),
// then at 10 Hz for 20 s (the same, as scroll10_*);
// resident memory before opening, all built, after closing and after the 45 s eviction.
// BM_GalleryLiveReference: for comparison, the same previews all live at one update a second. With
// TOVIRA_BENCH_XSERVER_PID set (bench/gallery_cpu), the X server's CPU per phase as well.
#include "bench_main.h"
#include "context_switches.h"
#include "paint_counter.h"
#include "resident_memory.h"

#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view.h"
#include "faces/built_in_faces.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/signpost.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/app_window_factory.h"
#include "mainwindow/face_card_view.h"
#include "services/app_notifications.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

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

// CPU milliseconds of another process so far (utime + stime of /proc/<pid>/stat); 0 when unknown.
double processCpuMilliseconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th of them.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / ticks;
}

bool everyPreviewBuilt(const QWidget &window)
{
    const QList<FaceCardView *> cards = window.findChildren<FaceCardView *>();
    if (cards.isEmpty())
        return false;
    for (const FaceCardView *card : cards) {
        if (!card->preview())
            return false;
        const FacePreviewView::Coordinator &coordinator = card->preview()->coordinator();
        if (!coordinator.hasInstalledContent || coordinator.hasPendingBuild)
            return false;
    }
    return true;
}

// Waits until `done` or `limitMs`; the seconds it took.
double secondsUntil(const std::function<bool()> &done, int limitMs = 120'000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs)
        wait(5);
    return double(elapsed.elapsed()) / 1000.0;
}

void BM_Gallery(benchmark::State &state)
{
    const qint64 xServer = qEnvironmentVariableIntValue("TOVIRA_BENCH_XSERVER_PID");
    for (auto _ : state) {
        // Five favourites: 22 cards in their categories and 5 in Favorites.
        QSet<QString> favorites;
        for (const QString &id : FaceRegistry::shared().faceIds().mid(0, 5))
            favorites.insert(id);
        UserSettings::shared().setFavoriteFaceIds(favorites);
        kit::Defaults::flush();
        const qint64 before = residentKilobytes().first;

        kit::Signpost::Capture capture;
        const auto builds = [&] { return capture.count(kit::Signpost::Kind::Begin, QStringLiteral("previewSnapshotRender")); };
        QElapsedTimer opening;
        opening.start();
        std::unique_ptr<MainWindow> window = AppWindowFactory::makeMainWindow(std::nullopt, [](const QString &) {}, {});
        window->show();
        secondsUntil([&] { return everyPreviewBuilt(*window); });
        state.counters["build_s"] = double(opening.elapsed()) / 1000.0;
        state.counters["cards"] = double(window->findChildren<FaceCardView *>().size());
        wait(1000);
        kit::Defaults::flush();
        state.counters["rss_built_kb"] = double(residentKilobytes().first);

        // A refresh renders every preview again.
        const int buildsBefore = builds();
        const int cards = int(window->findChildren<FaceCardView *>().size());
        kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidOpen);
        state.counters["refresh_build_s"]
            = secondsUntil([&] { return builds() - buildsBefore >= cards && everyPreviewBuilt(*window); });

        auto *scroll = window->findChild<QScrollArea *>(QStringLiteral("galleryScrollArea"));
        PaintCounter frames(scroll->viewport());
        wait(1000);

        // Idle.
        frames.paints = 0;
        double cpu = cpuMilliseconds();
        double xCpu = processCpuMilliseconds(xServer);
        qint64 switches = contextSwitches();
        wait(idleMilliseconds);
        const double idleSeconds = idleMilliseconds / 1000.0;
        state.counters["idle_cpu_ms_per_s"] = (cpuMilliseconds() - cpu) / idleSeconds;
        state.counters["idle_wakeups_per_s"] = double(std::max<qint64>(contextSwitches() - switches - 1, 0)) / idleSeconds;
        state.counters["idle_frames_per_s"] = frames.paints / idleSeconds;
        state.counters["idle_xserver_cpu_ms_per_s"] = (processCpuMilliseconds(xServer) - xCpu) / idleSeconds;

        // Wheel steps for 20 s, down and back up in turns of 2 s: at 60 Hz (a fast flick), then at 10 Hz (a
        // hand turning the wheel).
        const auto scrollAt = [&](int hertz, const std::string &prefix) {
            frames.paints = 0;
            const int scrollBuildsBefore = builds();
            const double scrollCpu = cpuMilliseconds();
            const double scrollXCpu = processCpuMilliseconds(xServer);
            QElapsedTimer scrolling;
            scrolling.start();
            int step = 0;
            while (scrolling.elapsed() < 20'000) {
                const int direction = (step / (2 * hertz)) % 2 == 0 ? -120 : 120;
                const QPointF at(scroll->viewport()->width() / 2.0, scroll->viewport()->height() / 2.0);
                QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, direction),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(scroll->viewport(), &wheel);
                ++step;
                wait(1000 / hertz);
            }
            const double scrollSeconds = double(scrolling.elapsed()) / 1000.0;
            state.counters[prefix + "_frames_per_s"] = frames.paints / scrollSeconds;
            state.counters[prefix + "_cpu_ms_per_s"] = (cpuMilliseconds() - scrollCpu) / scrollSeconds;
            state.counters[prefix + "_xserver_cpu_ms_per_s"]
                = (processCpuMilliseconds(xServer) - scrollXCpu) / scrollSeconds;
            state.counters[prefix + "_builds"] = double(builds() - scrollBuildsBefore);
        };
        scrollAt(60, "scroll");
        state.counters["after_scroll_full_s"] = secondsUntil([&] { return everyPreviewBuilt(*window); });
        scrollAt(10, "scroll10");

        window->close();
        window.reset();
        wait(500);
        state.counters["rss_before_kb"] = double(before);
        state.counters["rss_after_close_kb"] = double(residentKilobytes().first);
        wait(46'000);
        state.counters["rss_after_eviction_kb"] = double(residentKilobytes().first);
    }
}
BENCHMARK(BM_Gallery)->Iterations(1)->Unit(benchmark::kSecond);

// Reference only, what the gallery never does: the same 27 previews live, each redrawn every second, in a
// grid of the gallery's card size; 30 s idle once all have content (CPU, wake-ups, widget paints).
void BM_GalleryLiveReference(benchmark::State &state)
{
    const qint64 xServer = qEnvironmentVariableIntValue("TOVIRA_BENCH_XSERVER_PID");
    for (auto _ : state) {
        QStringList ids = FaceRegistry::shared().faceIds();
        ids += ids.mid(0, 5);
        QWidget window;
        auto *grid = new QGridLayout(&window);
        QList<FacePreviewView *> previews;
        for (qsizetype index = 0; index < ids.size(); ++index) {
            FacePreviewView::Value value;
            value.face = FaceRegistry::shared().makeFace(ids.at(index));
            value.liveUpdateInterval = 1.0;
            auto *preview = new FacePreviewView(value, &window);
            preview->setFixedSize(296, 166);
            grid->addWidget(preview, int(index / 6), int(index % 6));
            previews.append(preview);
        }
        window.show();
        // Every widget's paints: the previews draw in windows of their own.
        PaintCounter frames(nullptr);
        qApp->installEventFilter(&frames);
        state.counters["previews"] = double(previews.size());
        state.counters["build_s"] = secondsUntil([&] {
            return std::all_of(previews.cbegin(), previews.cend(), [](const FacePreviewView *preview) {
                return preview->coordinator().hasInstalledContent;
            });
        });
        wait(2000);
        frames.paints = 0;
        const double cpu = cpuMilliseconds();
        const double xCpu = processCpuMilliseconds(xServer);
        const qint64 switches = contextSwitches();
        wait(idleMilliseconds);
        const double seconds = idleMilliseconds / 1000.0;
        state.counters["cpu_ms_per_s"] = (cpuMilliseconds() - cpu) / seconds;
        state.counters["wakeups_per_s"] = double(std::max<qint64>(contextSwitches() - switches - 1, 0)) / seconds;
        state.counters["paints_per_s"] = frames.paints / seconds;
        state.counters["xserver_cpu_ms_per_s"] = (processCpuMilliseconds(xServer) - xCpu) / seconds;
        state.counters["rss_kb"] = double(residentKilobytes().first);
    }
}
BENCHMARK(BM_GalleryLiveReference)->Iterations(1)->Unit(benchmark::kSecond);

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

// The main window's What's New and About overlays: the time to build one and lay it out and paint it
// once in a 900 × 700 window; then each shown and left alone for 30 s: paints and wake-ups per second,
// which should be none (the overlays run no animation and no timer).
#include "bench_main.h"
#include "context_switches.h"

#include "kit/platform/platform_backends.h"
#include "onboarding/about_overlay.h"
#include "onboarding/whats_new_overlay.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

constexpr int idleMilliseconds = 30'000;

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the paint events of one widget tree.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *root)
        : m_root(root)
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
            if (widget == m_root || m_root->isAncestorOf(widget))
                ++paints;
        }
        return false;
    }

private:
    QWidget *m_root;
};

using OverlayMaker = std::function<QWidget *(QWidget *host)>;

QWidget *makeWhatsNew(QWidget *host)
{
    return new WhatsNewOverlay(QStringLiteral("1.3"), true, [] { }, host);
}

QWidget *makeAbout(QWidget *host)
{
    return new AboutOverlay([] { }, [](const QUrl &) { }, host);
}

void buildOnce(QWidget &host, const OverlayMaker &make)
{
    QWidget *overlay = make(&host);
    overlay->setGeometry(host.rect());
    overlay->show();
    overlay->grab();
    delete overlay;
}

void BM_Build(benchmark::State &state, const OverlayMaker &make)
{
    QWidget host;
    host.resize(900, 700);
    host.show();
    buildOnce(host, make); // the fonts and symbols are loaded once per process
    for (auto _ : state)
        buildOnce(host, make);
}

void BM_ShownIdle(benchmark::State &state, const OverlayMaker &make)
{
    for (auto _ : state) {
        QWidget host;
        host.resize(900, 700);
        host.show();
        QWidget *overlay = make(&host);
        overlay->setGeometry(host.rect());
        overlay->show();
        wait(1000);
        PaintCounter counter(overlay);
        const qint64 switches = contextSwitches();
        wait(idleMilliseconds);
        const double seconds = idleMilliseconds / 1000.0;
        state.counters["idle_paints_per_s"] = counter.paints / seconds;
        // Less the one wake-up of the timer that ends the wait.
        state.counters["idle_wakeups_per_s"]
            = double(std::max<qint64>(contextSwitches() - switches - 1, 0)) / seconds;
    }
}

BENCHMARK_CAPTURE(BM_Build, whats_new_all, makeWhatsNew)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Build, about, makeAbout)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShownIdle, whats_new_all, makeWhatsNew)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ShownIdle, about, makeAbout)->Iterations(1)->Unit(benchmark::kSecond);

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
    return runBenchmarks(argc, argv);
}

// The tutorial's step contents.
//
// - BuildStep/<step>: the time to build one step's illustration (900 × 268 points) and detail pane
//   (868 × 200), lay them out and paint them once; the face previews' snapshots are queued, not built.
// - FaceTileSnapshot/<face>: the time from a face tile of the clock-faces row (293 × 172 points, scale 2)
//   to its first snapshot, built through the preview scheduler.
// - PageChange/<scale>: the tutorial over a 1200 × 800 window turning one page: the new page built, then
//   its cross-fade drawn at 60 frames a second (0.22 s on kit's test clock), each frame rendered at
//   `scale` device pixels per point.
// - VisitAllSteps: the resident memory the shown tutorial adds once all seven steps were visited (counter
//   "addedKiB"; one iteration).
// - Idle30s/scaled:<0|1>: the tutorial shown and left alone for 30 s of real time, at the window's usual
//   size or scaled at its minimum size: the paints it made and the main thread's context switches over
//   that time (counters; one iteration).
#include "bench_main.h"
#include "context_switches.h"
#include "paint_counter.h"
#include "resident_memory.h"

#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "faces/built_in_faces.h"
#include "kit/platform/platform_backends.h"
#include "kit/test_clock.h"
#include "onboarding/onboarding_face_screenshot.h"
#include "onboarding/onboarding_hero_detail_view.h"
#include "onboarding/onboarding_overlay.h"
#include "onboarding/onboarding_panel_detail_content_view.h"
#include "services/launch_at_login.h"
#include "settings/accessibility_display_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

void BM_BuildStep(benchmark::State &state, OnboardingStepID step)
{
    kit::TestClock clock;
    PreviewBuildScheduler scheduler { [] { return false; } };
    QWidget host;
    host.resize(940, 720);
    host.show();
    const auto buildOnce = [&] {
        auto *hero = new OnboardingHeroDetailView(step, AccessibilityDisplayState::shared(), false, {}, {},
            FacePreviewEnvironment { nullptr, nullptr, &scheduler, nullptr, 1.0 }, &host);
        hero->setGeometry(20, 56, 900, 268);
        auto *pane = new OnboardingPanelDetailContentView(step, true, AccessibilityDisplayState::shared(),
            LaunchAtLogin::shared(), false, { [] { return false; }, [](const bool &) {} }, {}, {}, nullptr, &host);
        pane->setGeometry(36, 480, 868, 200);
        hero->show();
        pane->show();
        host.grab();
        delete hero;
        delete pane;
    };
    buildOnce(); // fonts and symbols load once per process
    for (auto _ : state)
        buildOnce();
}

void BM_FaceTileSnapshot(benchmark::State &state, QString faceId)
{
    kit::TestClock clock;
    PreviewBuildScheduler scheduler { [] { return false; } };
    QWidget window;
    window.resize(320, 200);
    window.show();
    for (auto _ : state) {
        OnboardingFaceScreenshot tile(faceId, BackgroundPreset::gradientGraphite, std::nullopt,
            FacePreviewEnvironment { nullptr, nullptr, &scheduler, nullptr, 2.0 }, &window);
        tile.setGeometry(0, 0, 293, 172);
        tile.show();
        QElapsedTimer timer;
        timer.start();
        scheduler.drain();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!tile.preview() || !tile.preview()->coordinator().hasInstalledContent) {
            state.SkipWithError("no snapshot was installed");
            break;
        }
    }
}

// The tutorial in a window of its own, over the app's shared services.
struct ShownTutorial
{
    // At the main window's usual size the card is a plain child; at its minimum size it is scaled.
    explicit ShownTutorial(QSize size = QSize(1200, 800))
    {
        window.resize(size);
        overlay = new OnboardingOverlay(std::nullopt, {}, {}, OnboardingOverlay::sharedServices(), &window);
        overlay->setGeometry(window.rect());
        window.show();
        QCoreApplication::processEvents();
    }

    QWidget window;
    OnboardingOverlay *overlay = nullptr;
};

void BM_PageChange(benchmark::State &state)
{
    const qreal scale = qreal(state.range(0));
    kit::TestClock clock;
    ShownTutorial shown;
    QImage frame(shown.window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(scale);
    const auto render = [&] {
        QPainter painter(&frame);
        shown.window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    int page = 0;
    for (auto _ : state) {
        // Back and forth between the first two pages, whose illustrations differ the most.
        page = 1 - page;
        shown.overlay->goToPage(page);
        render();
        for (double t = 0; t < OnboardingOverlay::pageAnimationDuration; t += 1.0 / 60) {
            clock.advance(1.0 / 60);
            render();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (shown.overlay->isCrossFading()) {
            state.SkipWithError("the cross-fade outlived its duration");
            break;
        }
    }
}

void BM_VisitAllSteps(benchmark::State &state)
{
    kit::TestClock clock;
    for (auto _ : state) {
        const qint64 before = residentKilobytes().first;
        ShownTutorial shown;
        for (int page = 1; page < OnboardingOverlay::pageCount; ++page) {
            shown.overlay->next();
            clock.advance(1);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        shown.window.grab();
        state.counters["addedKiB"] = double(residentKilobytes().first - before);
    }
}

void BM_Idle30s(benchmark::State &state)
{
    for (auto _ : state) {
        ShownTutorial shown(state.range(0) ? QSize(1040, 700) : QSize(1200, 800));
        if (shown.overlay->isCardScaled() != bool(state.range(0))) {
            state.SkipWithError("the card is not drawn as asked");
            break;
        }
        // Settled: the previews built, the first paints done.
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
        PaintCounter counter;
        shown.window.installEventFilter(&counter);
        for (QWidget *child : shown.window.findChildren<QWidget *>())
            child->installEventFilter(&counter);
        const qint64 switches = mainThreadContextSwitches();
        QEventLoop idle;
        QTimer::singleShot(30000, &idle, &QEventLoop::quit);
        idle.exec();
        state.counters["paints"] = counter.paints;
        // The bench's own 30 s timer wakes the thread once.
        state.counters["mainThreadWakeUps"] = double(mainThreadContextSwitches() - switches);
    }
}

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
    for (OnboardingStepID step : OnboardingStep::allCases()) {
        benchmark::RegisterBenchmark(
            ("BuildStep/" + std::to_string(OnboardingStep::rawValue(step))).c_str(), BM_BuildStep, step)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char *face : { "minimal-analog", "pixel-matrix", "word-clock", "metro-timetable" }) {
        benchmark::RegisterBenchmark((std::string("FaceTileSnapshot/") + face).c_str(), BM_FaceTileSnapshot,
            QString::fromLatin1(face))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (int scale : { 1, 2 })
        benchmark::RegisterBenchmark("PageChange", BM_PageChange)->Arg(scale)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VisitAllSteps", BM_VisitAllSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Idle30s", BM_Idle30s)->ArgName("scaled")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
    return runBenchmarks(argc, argv);
}

// The tutorial's step contents.
//
// - BuildStep/<step>: the time to build one step's illustration (900 × 268 points) and detail pane
//   (868 × 200), lay them out and paint them once; the face previews' snapshots are queued, not built.
// - FaceTileSnapshot/<face>: the time from a face tile of the clock-faces row (293 × 172 points, scale 2)
//   to its first snapshot, built through the preview scheduler.
#include "bench_main.h"

#include "app/launch_at_login.h"
#include "faces/built_in_faces.h"
#include "kit/test_clock.h"
#include "mainwindow/face_preview_coordinator.h"
#include "mainwindow/face_preview_view.h"
#include "mainwindow/preview_build_scheduler.h"
#include "onboarding/onboarding_face_screenshot.h"
#include "onboarding/onboarding_hero_detail_view.h"
#include "onboarding/onboarding_panel_detail_content_view.h"
#include "settings/accessibility_display_state.h"

#include <QApplication>
#include <QElapsedTimer>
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
    return runBenchmarks(argc, argv);
}

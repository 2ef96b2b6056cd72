// What a face preview of the gallery costs.
//
// - SnapshotBuild/<face>/<size>@<scale>x: one queued snapshot build of a still preview (a fresh face
//   instance rendered into a bitmap and installed on the host), per registered face, at 280×166 and
//   400×238 points, 1 and 2 pixels per point; "slow" is 1 when a build takes longer than 1/35 s, which
//   slows the scheduler's drain to 8 builds a second.
// - Drain22: the wall time from 22 queued previews (the first registered faces, 280×166 at scale 1) to
//   the last one built, through the scheduler's own timer on the real clock.
// - StillMemory22: the heap 22 built still previews (280×166 at scale 2) take ("bytes", "bytes/preview").
#include "bench_main.h"

#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "faces/built_in_faces.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/platform/platform_backends.h"
#include "kit/test_clock.h"
#include "settings/user_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

// Both the length of the face list and the divisor for the bytes of one preview. The 22 in two
// benchmark names is written by hand and has to follow a change here.
constexpr int galleryCount = 22;

// Each call makes a face of its own, so no two previews share an instance. The preset, colour and
// cache key are the same for every face, which leaves the face and the size as the only
// differences between values.
FacePreviewView::Value stillValue(const QString &faceId, QSizeF size)
{
    FacePreviewView::Value value;
    value.face = FaceRegistry::shared().makeFace(faceId);
    value.previewSize = size;
    value.backgroundCacheKey = QStringLiteral("bench");
    value.galleryPreviewPreset = BackgroundPreset::customSolid;
    value.galleryPreviewCustomSolidColor = QColor(20, 24, 32);
    return value;
}

void snapshotBuild(benchmark::State &state, QString faceId, QSizeF size, qreal scale)
{
    kit::TestClock clock;
    PreviewBuildScheduler scheduler { [] { return false; } };
    QWidget window;
    window.resize(int(size.width()) + 20, int(size.height()) + 20);
    window.show();
    const FacePreviewView::Value value = stillValue(faceId, size);
    double total = 0;
    for (auto _ : state) {
        // Made anew each round, since a preview that has its snapshot would leave nothing to
        // build. Construction and show() come before the timer starts, so the reported time covers
        // drain() alone.
        FacePreviewView preview(value, &window, { nullptr, nullptr, &scheduler, nullptr, scale });
        preview.show();
        QElapsedTimer timer;
        timer.start();
        scheduler.drain();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        // Without this check, a drain that built nothing would pass for a very fast build.
        if (!preview.coordinator().hasInstalledContent) {
            state.SkipWithError("no snapshot was installed");
            break;
        }
    }
    // Zero iterations give a mean of 0 instead of a division by zero. With the limit at 1/35 s,
    // about 28.6 ms, a mean of 30 ms sets "slow" to 1 and a mean of 20 ms leaves it 0.
    const double mean = state.iterations() ? total / double(state.iterations()) : 0;
    state.counters["slow"] = mean > PreviewBuildScheduler::slowBuildDuration ? 1 : 0;
}

QStringList galleryFaces()
{
    const QStringList ids = FaceRegistry::shared().faceIds();
    QStringList faces;
    // Wraps round when fewer faces are registered than asked for: with 10 ids, index 10 takes the
    // first again and index 21 the second. An empty registry gives an empty list and never reaches
    // the modulo.
    for (int i = 0; i < galleryCount && !ids.isEmpty(); ++i)
        faces.append(ids.at(i % ids.size()));
    return faces;
}

void BM_Drain22(benchmark::State &state)
{
    const QStringList faces = galleryFaces();
    QWidget window;
    window.resize(600, 400);
    window.show();
    for (auto _ : state) {
        // Declared before the previews, which hold a pointer to it, so that they are destroyed
        // first.
        PreviewBuildScheduler scheduler { [] { return false; } };
        std::vector<std::unique_ptr<FacePreviewView>> previews;
        QElapsedTimer timer;
        timer.start();
        for (const QString &faceId : faces) {
            previews.push_back(std::make_unique<FacePreviewView>(stillValue(faceId, QSizeF(280, 166)),
                &window, FacePreviewEnvironment { nullptr, nullptr, &scheduler, nullptr, 1.0 }));
            previews.back()->show();
        }
        // The scheduler's timer can fire only while events are processed. The 60 s limit ends a
        // round whose queue never empties, and the check below then reports it as an error.
        while (!scheduler.queuedOwners().isEmpty() && timer.elapsed() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!scheduler.queuedOwners().isEmpty())
            state.SkipWithError("the queue did not drain within a minute");
    }
}
BENCHMARK(BM_Drain22)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StillMemory22(benchmark::State &state)
{
    const QStringList faces = galleryFaces();
    kit::TestClock clock;
    QWidget window;
    window.resize(600, 400);
    window.show();
    qint64 bytes = 0;
    for (auto _ : state) {
        PreviewBuildScheduler scheduler { [] { return false; } };
        // Read once the scheduler exists, so its construction stays out of the difference.
        const size_t before = mallinfo2().uordblks;
        std::vector<std::unique_ptr<FacePreviewView>> previews;
        for (const QString &faceId : faces) {
            previews.push_back(std::make_unique<FacePreviewView>(stillValue(faceId, QSizeF(280, 166)),
                &window, FacePreviewEnvironment { nullptr, nullptr, &scheduler, nullptr, 2.0 }));
            previews.back()->show();
        }
        while (!scheduler.queuedOwners().isEmpty())
            scheduler.drain();
        clock.advance(1);
        // Both readings are unsigned, so they are converted before subtracting: 5000 bytes before
        // and 4000 after give -1000, not a huge positive number. The previews are still alive
        // here.
        bytes = qint64(mallinfo2().uordblks) - qint64(before);
    }
    state.counters["bytes"] = double(bytes);
    state.counters["bytes/preview"] = double(bytes) / galleryCount;
}
// Each round overwrites the byte count, so one iteration is enough.
BENCHMARK(BM_StillMemory22)->Unit(benchmark::kMillisecond)->Iterations(1);

void registerSnapshotBuilds()
{
    // Four benchmarks per face, with names such as SnapshotBuild/word-clock/280x166@2x.
    for (const QString &faceId : FaceRegistry::shared().faceIds()) {
        for (const QSizeF size : { QSizeF(280, 166), QSizeF(400, 238) }) {
            for (const qreal scale : { 1.0, 2.0 }) {
                const std::string name = QStringLiteral("SnapshotBuild/%1/%2x%3@%4x")
                                             .arg(faceId)
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(scale)
                                             .toStdString();
                benchmark::RegisterBenchmark(name.c_str(), snapshotBuild, faceId, size, scale)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

// The order matters: Qt reads the platform variable when QApplication is constructed, and the
// snapshot benchmarks are made from the registry, so the faces have to be registered before them.
int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::PlatformBackends::prepareApplication(); // as the app does
    QApplication app(argc, argv);
    registerBuiltInFaces();
    registerSnapshotBuilds();
    return runBenchmarks(argc, argv);
}

// Cost of the wallpaper contrast service: one resample of a display answered by the colour cache, by the
// dominant-colour memory store and by a file sample of a 3840×2160 JPEG; the resident memory after 100
// wallpaper changes; and how often an idle service (its I/O thread, store watch and clock-set source
// included) wakes the process.
#include "bench_main.h"
#include "context_switches.h"
#include "kit/defaults.h"
#include "kit/main_queue.h"
#include "kit/system_events.h"
#include "kit/views/appearance.h"
#include "resident_memory.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"
#include "wallpaper/built_in_wallpaper_catalog.h"
#include "wallpaper/wallpaper_contrast_service.h"
#include "wallpaper/wallpaper_dominant_memory_store.h"
#include "wallpaper/wallpaper_system_source.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QTemporaryDir *folder = nullptr;

QString path(const QString &name)
{
    return folder->filePath(name);
}

// A 4K picture: a diagonal gradient of two colours picked by `seed`, light or dark.
bool writePicture(const QString &file, int seed)
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3840, 2160);
    const int value = seed % 2 ? 40 : 220;
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, value));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 90) % 360, 160, value));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return image.save(file, "jpeg", 90);
}

// One screen whose wallpaper is whatever `picture` names; the store file is watched.
class BenchSystemSource final : public WallpaperSystemSource
{
public:
    QUrl picture;
    QString storeFile;

    std::optional<WallpaperStoreDocument> storeDocument() const override { return std::nullopt; }
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &) const override { return picture; }
    std::optional<QVariant> managedDisplaySpaces() const override { return std::nullopt; }
    bool systemPrefersDarkAppearance() const override { return false; }
    QStringList watchedFiles() const override { return { storeFile }; }
    std::optional<QString> stamp() const override { return std::nullopt; }
};

kit::ScreenInfo benchScreen()
{
    kit::ScreenInfo screen;
    screen.number = 1;
    screen.frame = QRectF(0, 0, 1920, 1080);
    screen.visibleFrame = QRectF(0, 0, 1920, 1056);
    screen.geometry = screen.frame;
    return screen;
}

// A service over files of its own. `synchronousIO`: its I/O jobs run when run() is called, on this
// thread, so one iteration holds one whole resample; otherwise its own serial queue runs them.
struct Fixture
{
    explicit Fixture(bool synchronousIO)
        : defaults(path(QStringLiteral("standard-%1.json").arg(counter)))
        , settingsDefaults(path(QStringLiteral("settings-%1.json").arg(counter)))
        , diagnostics(settingsDefaults)
        , settings(settingsDefaults,
              UserSettings::Environment { .connectedDisplays = [] { return QList<DisplayDescriptor> {}; },
                  .diagnostics = &diagnostics,
                  .screenSaverSuite = &settingsDefaults })
        , catalog(path(QStringLiteral("catalog-%1.json").arg(counter)), {})
        , memoryStore(path(QStringLiteral("memory-%1.json").arg(counter++)))
    {
        system.picture = QUrl::fromLocalFile(path(QStringLiteral("picture-0.jpg")));
        system.storeFile = path(QStringLiteral("store"));
        QFile(system.storeFile).open(QIODevice::WriteOnly);
        WallpaperSystemSource::setCurrent(&system);
        WallpaperContrastService::Environment environment {
            .defaults = &defaults,
            .appearance = nullptr,
            .settings = &settings,
            .center = nullptr,
            .workspaceCenter = nullptr,
            .catalog = &catalog,
            .memoryStore = &memoryStore,
            .runIOJob = {},
            .screens = [] { return QList<kit::ScreenInfo> { benchScreen() }; },
        };
        if (synchronousIO)
            environment.runIOJob = [this](std::function<void()> job) { jobs.append(std::move(job)); };
        service = std::make_unique<WallpaperContrastService>(std::move(environment));
    }

    ~Fixture()
    {
        service.reset();
        WallpaperSystemSource::setCurrent(nullptr);
    }

    // Runs the jobs queued now and delivers their results, which may queue more.
    void runQueued()
    {
        for (const auto &job : std::exchange(jobs, {}))
            job();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Runs jobs until none is left: a sampling's description, then its colour unless a cache answers.
    void run()
    {
        while (!jobs.isEmpty())
            runQueued();
    }

    static inline int counter = 0;
    kit::Defaults defaults;
    kit::Defaults settingsDefaults;
    MultiDisplayDiagnostics diagnostics;
    UserSettings settings;
    BuiltInWallpaperCatalogService catalog;
    WallpaperDominantMemoryStore memoryStore;
    BenchSystemSource system;
    QList<std::function<void()>> jobs;
    std::unique_ptr<WallpaperContrastService> service;
};

const QString display = QStringLiteral("bench-display");

void BM_ResampleFromColourCache(benchmark::State &state)
{
    Fixture fixture(true);
    fixture.service->registerDisplay(display, benchScreen());
    fixture.run();
    for (auto _ : state) {
        fixture.service->resampleDisplay(display);
        fixture.runQueued(); // the description, off the main thread
        if (!fixture.jobs.isEmpty()) {
            state.SkipWithError("the colour cache did not answer");
            return;
        }
    }
}
BENCHMARK(BM_ResampleFromColourCache)->Unit(benchmark::kMicrosecond);

void BM_ResampleFromMemoryStore(benchmark::State &state)
{
    Fixture fixture(true);
    fixture.service->registerDisplay(display, benchScreen());
    fixture.run();
    for (auto _ : state) {
        fixture.service->performPendingResample(); // empties the colour cache
        fixture.run();
    }
    state.SetLabel(WallpaperContrastState::rawValue(
        fixture.service->state().displayState(display)->representativeColorSample->source).toStdString());
}
BENCHMARK(BM_ResampleFromMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_ResampleFromFileOf4KJpeg(benchmark::State &state)
{
    Fixture fixture(true);
    fixture.service->registerDisplay(display, benchScreen());
    fixture.run();
    int round = 0;
    for (auto _ : state) {
        // Another profile each time: a new sample key, which neither cache knows.
        const ContrastSamplingProfile profile = ContrastSamplingProfile::make(
            QRectF(0, 0.9, 1, 0.1), {}, std::nullopt, QStringLiteral("bench-%1").arg(round++));
        fixture.service->updateSamplingProfile(profile, display);
        fixture.run();
    }
    state.SetLabel(WallpaperContrastState::rawValue(
        fixture.service->state().displayState(display)->representativeColorSample->source).toStdString());
}
BENCHMARK(BM_ResampleFromFileOf4KJpeg)->Unit(benchmark::kMillisecond);

constexpr int pictureCount = 100;

void BM_ResidentMemoryAfter100WallpaperChanges(benchmark::State &state)
{
    for (auto _ : state) {
        Fixture fixture(false);
        fixture.service->registerDisplay(display, benchScreen());
        const qint64 before = residentKilobytes().first;
        for (int i = 0; i < pictureCount; ++i) {
            fixture.system.picture = QUrl::fromLocalFile(path(QStringLiteral("picture-%1.jpg").arg(i)));
            fixture.service->resampleDisplay(display);
            // The I/O thread samples the file; the result comes back on this thread.
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                const auto sample
                    = fixture.settings.desktopSamplingState().desktopColorSampleForDisplay(display);
                if (sample && sample->imageURL == fixture.system.picture)
                    loop.quit();
            });
            poll.start(5);
            QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const auto [after, peak] = residentKilobytes();
        state.counters["rss_before_MB"] = double(before) / 1024.0;
        state.counters["rss_after_MB"] = double(after) / 1024.0;
        state.counters["rss_growth_MB"] = double(after - before) / 1024.0;
        state.counters["peak_rss_MB"] = double(peak) / 1024.0;
    }
}
BENCHMARK(BM_ResidentMemoryAfter100WallpaperChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleServiceWakeUpsPerSecond(benchmark::State &state)
{
    constexpr int idleMilliseconds = 10'000;
    for (auto _ : state) {
        Fixture fixture(false);
        const kit::SystemEvents events(kit::SystemEvents::makeClockSetSource());
        fixture.service->registerDisplay(display, benchScreen());
        // Settle: the first sample, then nothing asks for anything.
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
        const qint64 before = contextSwitches();
        QEventLoop idle;
        QTimer::singleShot(idleMilliseconds, &idle, &QEventLoop::quit);
        idle.exec();
        // Less the one wake-up of the timer that ends the wait.
        const qint64 wakeUps = contextSwitches() - before - 1;
        state.counters["wakeups_per_s"] = double(std::max<qint64>(wakeUps, 0)) / (idleMilliseconds / 1000.0);
    }
}
BENCHMARK(BM_IdleServiceWakeUpsPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    const ScratchHome home;
    if (!home.isValid())
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    if (!dir.isValid())
        return 2;
    for (int i = 0; i < pictureCount; ++i) {
        if (!writePicture(path(QStringLiteral("picture-%1.jpg").arg(i)), i))
            return 2;
    }
    return runBenchmarks(argc, argv);
}

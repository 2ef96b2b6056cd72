// The desktop windows watching the wallpaper: one poll over two displays showing the transparent
// background when nothing changed (the wallpaper source's stamp and each display's context through the
// resolver), what a wallpaper store notification costs at once, and the wallpaper preview cache: a 3840×2160 JPEG decoded to its bucket on the decode queue
// (a gallery preview and a full-display preview), and a cache hit.
#include "bench_desktop.h"
#include "bench_main.h"
#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/clock.h"
#include "settings/background_preset.h"
#include "wallpaper/wallpaper_system_source.h"

#include <QApplication>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *fixtures = nullptr;
QString wallpaperFile;

// A 4K picture with a gradient, shapes and grain, so that it compresses like a photograph would.
QString writeWallpaper()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, image.width(), image.height());
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(230, 120, 40));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(7);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 90));
        const int radius = random.bounded(10, 480);
        painter.drawEllipse(QPoint(random.bounded(3840), random.bounded(2160)), radius, radius);
    }
    painter.end();
    for (int y = 0; y < image.height(); y += 2) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            row[x] ^= random.bounded(8) * 0x010101;
    }
    const QString path = fixtures->filePath(QStringLiteral("wallpaper-3840x2160.jpg"));
    image.save(path, "JPEG", 90);
    return path;
}

// Every screen shows the 4K file; the stamp never changes.
class StillWallpaperSource final : public WallpaperSystemSource
{
public:
    std::optional<WallpaperStoreDocument> storeDocument() const override { return std::nullopt; }
    std::optional<QUrl> desktopPictureURL(const kit::ScreenInfo &) const override
    {
        return QUrl::fromLocalFile(wallpaperFile);
    }
    std::optional<QVariant> managedDisplaySpaces() const override { return std::nullopt; }
    bool systemPrefersDarkAppearance() const override { return false; }
    QStringList watchedFiles() const override { return {}; }
    std::optional<QString> stamp() const override { return QStringLiteral("757382400.0-41234"); }
};

void pollNothingChanged(benchmark::State &state)
{
    StillWallpaperSource source;
    WallpaperSystemSource::setCurrent(&source);
    {
        Desktop desktop(2);
        desktop.settings->setBackgroundPreset(BackgroundPreset::transparent);
        const QDateTime now = kit::Clock::current().now();
        desktop.controller->pollWallpaper(now); // first sight
        for (auto _ : state)
            desktop.controller->pollWallpaper(now);
        state.SetLabel(QStringLiteral("2 transparent displays, %1 remembered")
                           .arg(desktop.controller->lastWallpaperURLByDisplayId().size())
                           .toStdString());
    }
    WallpaperSystemSource::setCurrent(nullptr);
}
BENCHMARK(pollNothingChanged)->Unit(benchmark::kMicrosecond);

// What one wallpaper store notification costs at once (the follow-up 0.3 s later costs the same): the
// poll and the replacement of the faces of every display at 1 point per pixel, which on X11 without
// HiDPI is every display.
void storeNotification(benchmark::State &state)
{
    StillWallpaperSource source;
    WallpaperSystemSource::setCurrent(&source);
    {
        Desktop desktop(2);
        desktop.settings->setBackgroundPreset(BackgroundPreset::transparent);
        desktop.controller->pollWallpaper(kit::Clock::current().now());
        for (auto _ : state)
            desktop.controller->wallpaperStoreDidChange();
        state.SetLabel("2 displays at scale 1, both faces replaced");
    }
    WallpaperSystemSource::setCurrent(nullptr);
}
BENCHMARK(storeNotification)->Unit(benchmark::kMicrosecond);

WallpaperPreviewImageCache::Environment previewEnvironment()
{
    WallpaperPreviewImageCache::Environment environment;
    kit::ScreenInfo screen = kit::FakeScreenProvider::screen(1, QStringLiteral("DP-1"), QRectF(0, 0, 1920, 1080));
    screen.backingScale = 2.0;
    environment.screens = [screen] { return QList<kit::ScreenInfo> { screen }; };
    environment.wallpaperContext = [](const kit::ScreenInfo &) {
        return std::optional(WallpaperPreviewImageCache::Context { .imageURL = QUrl::fromLocalFile(wallpaperFile) });
    };
    environment.prefersDarkAppearance = [] { return false; };
    return environment;
}

// Requests the preview and runs the event loop until the decode queue hands it back.
QImage decodeOnQueue(WallpaperPreviewImageCache &cache, QSizeF viewSize)
{
    QImage result;
    bool done = false;
    cache.requestImage(viewSize, std::nullopt, std::nullopt, [&](const QImage &image) {
        result = image;
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return result;
}

void decodeToBucket(benchmark::State &state)
{
    WallpaperPreviewImageCache cache(previewEnvironment());
    const QSizeF viewSize(double(state.range(0)), double(state.range(0)) * 9 / 16);
    QImage image;
    for (auto _ : state) {
        cache.removeAll(); // a fresh decode each time
        image = decodeOnQueue(cache, viewSize);
    }
    state.SetLabel(QStringLiteral("3840x2160 JPEG to %1x%2 at scale 2")
                       .arg(image.width())
                       .arg(image.height())
                       .toStdString());
}
BENCHMARK(decodeToBucket)->Arg(300)->Arg(960)->Unit(benchmark::kMillisecond)->UseRealTime();

void cacheHit(benchmark::State &state)
{
    WallpaperPreviewImageCache cache(previewEnvironment());
    const QSizeF viewSize(300, 169);
    decodeOnQueue(cache, viewSize);
    for (auto _ : state) {
        const WallpaperPreviewLookup lookup = cache.requestImage(viewSize, std::nullopt, std::nullopt, {});
        benchmark::DoNotOptimize(lookup);
        if (lookup.kind != WallpaperPreviewLookup::Kind::cached)
            state.SkipWithError("not a hit");
    }
    state.SetLabel("300x169 preview, context reused");
}
BENCHMARK(cacheHit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    fixtures = &dir;
    wallpaperFile = writeWallpaper();
    return runBenchmarks(argc, argv);
}

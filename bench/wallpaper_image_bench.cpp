// Cost of reading wallpaper images: a thumbnail of a 3840×2160 JPEG, PNG and HEIC at the sampling size
// (128 px) and the preview size (768 px), opening the file each time as the sampling does, with the
// peak resident memory of a process that makes one thumbnail, and how much of it the thumbnail adds; and the nature of a 16-frame HEIC, which reads only the file's
// structure and metadata, never its pixels.
#include "bench_main.h"
#include "kit/media/image_source.h"
#include "support/media_fixtures.h"
#include "wallpaper/wallpaper_thumbnail_extractor.h"

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir *fixtures = nullptr;

// A 4K picture with gradients, shapes and grain, so that it compresses like a photograph would.
QImage wallpaperPicture(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 160, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(quint32(seed + 1));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 90));
        const int radius = random.bounded(10, size.width() / 8);
        painter.drawEllipse(QPoint(random.bounded(size.width()), random.bounded(size.height())), radius, radius);
    }
    painter.end();
    for (int y = 0; y < size.height(); y += 2) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); x += 3)
            row[x] ^= random.bounded(8) * 0x010101;
    }
    return image;
}

QString fixture(const char *name)
{
    return fixtures->filePath(QString::fromLatin1(name));
}

const char *const childArgument = "--thumbnail-once";

// The peak resident size, in kilobytes, of a fresh run of this program that makes one thumbnail of
// `path` at `size` (size 0: opens nothing, the program's own baseline). A process of its own, since a
// process's peak never comes down.
qint64 childPeakKilobytes(const QString &path, int size)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(childArgument), path, QString::number(size) });
    if (!child.waitForFinished(120'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().toLongLong();
}

// The child's side of childPeakKilobytes: prints its peak resident size (VmHWM) in kilobytes.
int thumbnailOnce(const QString &path, int size)
{
    if (size > 0) {
        const auto source = kit::ImageSource::open(path);
        if (!source || source->thumbnail(0, { size }).isNull())
            return 1;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            std::printf("%s\n", line.mid(6).trimmed().split(' ').value(0).constData());
            return 0;
        }
    }
    return 1;
}

const char *const formats[] = { "jpeg", "png", "heic" };

void BM_Thumbnail(benchmark::State &state)
{
    const char *format = formats[state.range(0)];
    const QString path = fixture(format);
    if (!QFile::exists(path)) {
        state.SkipWithError("no fixture of this format (built without libheif?)");
        return;
    }
    const int size = int(state.range(1));
    const qint64 baseline = childPeakKilobytes(path, 0);
    const qint64 peak = childPeakKilobytes(path, size);
    for (auto _ : state) {
        const auto source = kit::ImageSource::open(path);
        const QImage image = source ? source->thumbnail(0, { size }) : QImage();
        if (image.isNull()) {
            state.SkipWithError("the thumbnail failed");
            return;
        }
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel(format);
    state.counters["peak_rss_MB"] = double(peak) / 1024.0;
    state.counters["peak_growth_MB"] = double(peak - baseline) / 1024.0;
}
BENCHMARK(BM_Thumbnail)
    ->ArgNames({ "format", "size" })
    ->ArgsProduct({ { 0, 1, 2 }, { 128, 768 } })
    ->Unit(benchmark::kMillisecond);

void BM_NatureOf16FrameHeic(benchmark::State &state)
{
    const QUrl url = QUrl::fromLocalFile(fixture("frames16.heic"));
    if (!QFile::exists(url.toLocalFile())) {
        state.SkipWithError("no HEIC fixture (built without libheif?)");
        return;
    }
    const QDateTime evening(QDate(2026, 6, 15), QTime(18, 0), QTimeZone::systemTimeZone());
    for (auto _ : state) {
        const WallpaperNature nature =
            WallpaperThumbnailExtractor::nature(url, QStringLiteral("style:dynamic"), std::nullopt, evening, std::nullopt);
        benchmark::DoNotOptimize(nature);
    }
}
BENCHMARK(BM_NatureOf16FrameHeic)->Unit(benchmark::kMicrosecond);

bool writeFixtures()
{
    const QImage picture = wallpaperPicture(QSize(3840, 2160), 0);
    if (!picture.save(fixture("jpeg"), "jpeg", 90) || !picture.save(fixture("png"), "png"))
        return false;
    if (!kit::ImageSource::supportsHeif() || !media_fixtures::canWriteHeif())
        return true;
    media_fixtures::HeifFile heic;
    heic.images = { picture };
    media_fixtures::HeifFile frames;
    for (int i = 0; i < 16; ++i)
        frames.images.append(wallpaperPicture(QSize(640, 360), i));
    return media_fixtures::writeHeif(fixture("heic"), heic) && media_fixtures::writeHeif(fixture("frames16.heic"), frames);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], childArgument) == 0)
        return thumbnailOnce(QFile::decodeName(argv[2]), QByteArray(argv[3]).toInt());
    QTemporaryDir dir;
    fixtures = &dir;
    if (!dir.isValid() || !writeFixtures())
        return 2;
    return runBenchmarks(argc, argv);
}

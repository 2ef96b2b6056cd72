// How a still preview of the test face looks on a gradient, on the desktop wallpaper (the transparent
// background) and with no background, at 1 and 2 device pixels per point, against approved images.
#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"

#include "preview_test_face.h"
#include "support/approved_image.h"

#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The face is registered and made under this one id, so both uses in the loop below have to agree
// on it.
const QString faceId = QStringLiteral("preview-test");

// A wallpaper picture: a diagonal sunset with a pale disc, so that its placement shows.
QString writeWallpaper(const QTemporaryDir &dir)
{
    // The picture's ratio of 1.6 matches neither the 1920 by 1080 screen (1.78) nor the 280 by 166
    // preview (1.69), so the way it is fitted to them shows in the result.
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 640, 400);
    sky.setColorAt(0, QColor(0xF2, 0x8C, 0x38));
    sky.setColorAt(1, QColor(0x4A, 0x1F, 0x6B));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE8, 0xB0));
    // The disc lies right of and above the centre at (320, 200), so a mirrored or shifted
    // wallpaper gives a different picture.
    painter.drawEllipse(QPointF(500, 110), 60, 60);
    painter.end();
    const QString path = dir.filePath(QStringLiteral("wallpaper.png"));
    // This has to be an EXPECT: the ASSERT macros return without a value and cannot be used in a
    // function that returns the path.
    EXPECT_TRUE(image.save(path));
    return path;
}

// The image is allocated in device pixels and told its ratio, so the widget still paints in
// points: a preview of 280 by 166 at scale 2 fills 560 by 332 pixels.
QImage renderPreview(QWidget &preview, qreal scale)
{
    QImage image(preview.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined contents, and the case without a background leaves pixels
    // unpainted, so it is cleared first.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // picture, so that transparent parts stay transparent.
    preview.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(FacePreviewLookTest, StillPreviewOnEachBackground)
{
    enum class Background { gradient, wallpaper, none };
    struct Case
    {
        const char *name;
        Background background;
    };
    const Case cases[] = {
        { "gradient", Background::gradient },
        { "wallpaper", Background::wallpaper },
        { "no-background", Background::none },
    };
    QTemporaryDir dir;
    const QString wallpaper = writeWallpaper(dir);
    for (const Case &c : cases) {
        // The clock, registry, scheduler and image cache are made anew for each background and
        // scale, so no queued build or decoded wallpaper carries over. Only the wallpaper file and
        // the shared settings are common to the cases.
        for (const qreal scale : { 1.0, 2.0 }) {
            SCOPED_TRACE(QStringLiteral("%1 @%2x").arg(QLatin1String(c.name)).arg(scale).toStdString());
            kit::TestClock clock;
            UserSettings &settings = UserSettings::shared();
            const auto log = std::make_shared<PreviewFaceLog>();
            FaceRegistry registry { { previewTestFaceEntry(faceId, log, false, &settings) } };
            PreviewBuildScheduler scheduler { [] { return false; } };

            // Decode jobs are collected here and run by the loop further down, in order and on the
            // test's own thread. The queue is declared before the cache, whose environment refers
            // to it, and so outlives it.
            std::deque<std::function<void()>> decodes;
            WallpaperPreviewImageCache::Environment cacheEnvironment;
            kit::ScreenInfo screen
                = kit::FakeScreenProvider::screen(21, QStringLiteral("DP-1"), QRectF(0, 0, 1920, 1080));
            screen.frame = screen.geometry;
            // The fake screen has the same scale as the preview and the image it is rendered into,
            // so the three agree in each case.
            screen.backingScale = scale;
            cacheEnvironment.screens = [screen] { return QList<kit::ScreenInfo> { screen }; };
            cacheEnvironment.wallpaperContext = [wallpaper](const kit::ScreenInfo &) {
                return std::optional(
                    WallpaperPreviewImageCache::Context { .imageURL = QUrl::fromLocalFile(wallpaper) });
            };
            cacheEnvironment.prefersDarkAppearance = [] { return false; };
            cacheEnvironment.runDecodeJob
                = [&decodes](std::function<void()> job) { decodes.push_back(std::move(job)); };
            WallpaperPreviewImageCache cache(cacheEnvironment);

            FacePreviewView::Value value;
            value.face = registry.makeFace(faceId);
            value.previewSize = QSizeF(280, 166);
            value.backgroundCacheKey = QString::fromLatin1(c.name);
            switch (c.background) {
            case Background::gradient:
                value.galleryPreviewPreset = BackgroundPreset::customGradient;
                value.galleryPreviewCustomGradientStartColor = QColor(0x12, 0x2B, 0x4F);
                value.galleryPreviewCustomGradientEndColor = QColor(0x3E, 0x9B, 0x8F);
                value.galleryPreviewCustomGradientAngle = 90;
                break;
            case Background::wallpaper:
                value.galleryPreviewPreset = BackgroundPreset::transparent;
                break;
            // This case leaves the preset alone and turns the background off, unlike the
            // transparent preset, which shows the wallpaper.
            case Background::none:
                value.rendersBackground = false;
                break;
            }
            QWidget window;
            window.resize(320, 200);
            window.show();
            auto *preview = new FacePreviewView(
                value, &window, FacePreviewEnvironment { &settings, &registry, &scheduler, &cache, scale });
            preview->show();
            // The limit of 40 rounds ends the loop even if the queue does not empty; the snapshot
            // count below then fails instead of the test hanging. The extra microsecond puts the
            // clock just past the interval, so that rounding cannot leave the timer short of
            // firing.
            for (int i = 0; i < 40 && !scheduler.queuedOwners().isEmpty(); ++i)
                clock.advance(scheduler.drainTimerInterval() + 1e-6);
            while (!decodes.empty()) {
                // The job is taken out of the queue before it runs, because running it may append
                // another. Draining the clock after it lets the work it posted arrive before the
                // next job.
                std::function<void()> job = std::move(decodes.front());
                decodes.pop_front();
                job();
                clock.drain();
            }
            clock.advance(1);
            // One snapshot is expected even for the wallpaper, whose picture arrives after the
            // build loop: the arrival must not make the face render again.
            ASSERT_EQ(log->snapshots, 1);
            EXPECT_TRUE(matchesApprovedImage(renderPreview(*preview, scale),
                QStringLiteral(TOVIRA_TEST_DIR "/approved/face-preview-%1@%2x.png")
                    .arg(QLatin1String(c.name))
                    .arg(int(scale))));
        }
    }
}

} // namespace

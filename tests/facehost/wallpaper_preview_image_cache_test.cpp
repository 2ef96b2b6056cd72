// The wallpaper preview cache over fake screens and wallpaper contexts, with decode jobs run by hand and a
// test clock, and the host view's wallpaper background over it.
#include "facehost/background_layer_host_view.h"
#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/main_queue.h"
#include "kit/media/image_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "kit/widgets/layer_window.h"
#include "settings/display_descriptor.h"
#include "wallpaper/unreadable_wallpaper_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <deque>

#include <sys/stat.h>

namespace {

using Context = WallpaperPreviewImageCache::Context;
using Kind = WallpaperPreviewLookup::Kind;

// The scale decides the pixel size of a request: a side of 100 points is 200 pixels at scale 2 and
// 100 pixels at scale 1.
kit::ScreenInfo screen(quint32 number, const char *name, QRectF geometry, double scale)
{
    kit::ScreenInfo info = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), geometry);
    info.frame = geometry;
    info.backingScale = scale;
    return info;
}

// Fixture with DP-1 at scale 2 and HDMI-1 at scale 1, both showing one 400 x 300 picture. Decode
// jobs are queued instead of run, so nothing is decoded until a test runs a job, and a decode's
// completions wait until the clock is drained.
class PreviewCacheTest : public testing::Test
{
protected:
    PreviewCacheTest()
    {
        picture = writePicture("wall.png", QSize(400, 300), Qt::darkCyan);
        contexts[primaryId()] = Context { .imageURL = QUrl::fromLocalFile(picture) };
        // This display brings its own variant token and dark preference, while the first leaves
        // both unset. The key test uses the pair to show that a context's own preference wins over
        // the appearance, which starts as light.
        contexts[secondaryId()] = Context { .imageURL = QUrl::fromLocalFile(picture),
            .wallpaperVariantToken = QStringLiteral("appearance:dark"),
            .prefersDarkVariant = true };
    }

    // A failed save is reported with EXPECT, since ASSERT needs a function that returns void. PNG
    // keeps the colour exactly, so a decoded pixel can be compared with it later.
    QString writePicture(const char *name, QSize size, const QColor &color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Builds the cache at the first call and returns the same one after that. Its functions
    // capture the fixture and read the members each time they run, so a test can change screens,
    // contexts or dark after the cache exists.
    WallpaperPreviewImageCache &cache()
    {
        if (!m_cache) {
            WallpaperPreviewImageCache::Environment environment;
            environment.screens = [this] { return screens; };
            environment.wallpaperContext = [this](const kit::ScreenInfo &info) -> std::optional<Context> {
                // Counts each attempt, including one that finds nothing, so a test can tell a
                // reused context from a newly resolved one.
                ++resolutions;
                const auto it = contexts.find(DisplayDescriptor::displayIdForScreen(info));
                return it == contexts.end() ? std::nullopt : std::optional(it->second);
            };
            environment.prefersDarkAppearance = [this] { return dark; };
            environment.runDecodeJob = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
            m_cache = std::make_unique<WallpaperPreviewImageCache>(environment);
        }
        return *m_cache;
    }

    // Runs the oldest queued decode, then the main-queue turn that finishes it.
    void runNextDecode()
    {
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_FALSE(jobs.empty());
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        job();
        clock.drain();
    }

    QString primaryId() const { return DisplayDescriptor::displayIdForScreen(screens.at(0)); }
    QString secondaryId() const { return DisplayDescriptor::displayIdForScreen(screens.at(1)); }

    kit::TestClock clock;
    QTemporaryDir dir;
    QString picture;
    QList<kit::ScreenInfo> screens { screen(21, "DP-1", QRectF(0, 0, 1920, 1080), 2.0),
        screen(22, "HDMI-1", QRectF(1920, 0, 1280, 720), 1.0) };
    std::map<QString, Context> contexts;
    bool dark = false;
    int resolutions = 0;
    std::deque<std::function<void()>> jobs;

private:
    // Declared last and so destroyed first, while the members that its functions read still exist.
    std::unique_ptr<WallpaperPreviewImageCache> m_cache;
};

// The longer side is multiplied by the scale, limited by the cap, raised to at least 64 and then
// rounded up to a multiple of 96. So 800 points at scale 2 are 1600 pixels, the cap makes that
// 1024, and the result is 1056: a bucket may lie above the cap, because the cap comes first.
TEST(WallpaperPreviewBucketTest, PixelSizes)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        double scale;
        std::optional<double> cap;
        int expected;
    };
    const Case cases[] = {
        { "600 pixels rounded up", QSizeF(300, 200), 2.0, std::nullopt, 672 },
        { "the cap before rounding", QSizeF(800, 600), 2.0, 1024.0, 1056 },
        { "the minimum of 64", QSizeF(10, 10), 1.0, std::nullopt, 96 },
        { "a whole bucket stays", QSizeF(192, 100), 1.0, std::nullopt, 192 },
        { "the longer side counts", QSizeF(100, 500), 1.0, 1440.0, 576 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(WallpaperPreviewImageCache::bucketedPixelSize(c.size, c.scale, c.cap), c.expected) << c.name;
}

// The cost is what the pixel buffer occupies, and it is the unit of cachedBytes() and of the limit
// given to trim().
TEST(WallpaperPreviewCostTest, BytesPerLineTimesHeight)
{
    EXPECT_EQ(WallpaperPreviewImageCache::cost(QImage(10, 7, QImage::Format_RGB32)), 40 * 7);
    // Lines of 3-byte pixels are padded to 4 bytes.
    EXPECT_EQ(WallpaperPreviewImageCache::cost(QImage(5, 2, QImage::Format_RGB888)), 16 * 2);
    EXPECT_EQ(WallpaperPreviewImageCache::cost(QImage()), 0);
}

// The key joins display, picture URL, variant token, light or dark, frame token and pixel bucket,
// so a change in one of them gives another key. The same 300 x 200 points are 600 pixels and
// bucket 672 on the first screen, but 300 pixels and bucket 384 on the second.
TEST_F(PreviewCacheTest, KeyTextAndScreenScale)
{
    const auto primary = cache().makeRequestContext(QSizeF(300, 200), primaryId(), std::nullopt);
    ASSERT_TRUE(primary);
    const QString url = QUrl::fromLocalFile(picture).toString();
    EXPECT_EQ(primary->key, primaryId() + "|" + url + "|variant:nil|light|frame:default|672");
    EXPECT_EQ(primary->prefersDarkVariant, false) << "from the appearance";
    EXPECT_EQ(primary->referenceDate, clock.now());

    const auto secondary = cache().makeRequestContext(QSizeF(300, 200), secondaryId(), std::nullopt);
    ASSERT_TRUE(secondary);
    EXPECT_EQ(secondary->key, secondaryId() + "|" + url + "|appearance:dark|dark|frame:default|384");

    dark = true;
    // Without a display id the variant stays nil, as in the first display's context, and the
    // appearance, now dark, decides the dark part.
    const auto global = cache().makeRequestContext(QSizeF(300, 200), std::nullopt, std::nullopt);
    ASSERT_TRUE(global);
    EXPECT_EQ(global->key, "global|" + url + "|variant:nil|dark|frame:default|672") << "the main screen's scale";

    // An id that belongs to no screen gives no request; it does not fall back to the global one.
    EXPECT_FALSE(cache().makeRequestContext(QSizeF(300, 200), QStringLiteral("nowhere"), std::nullopt));
    contexts.erase(primaryId());
    EXPECT_FALSE(cache().makeRequestContext(QSizeF(300, 200), QStringLiteral("999"), std::nullopt));
}

// With a side of 0 there is nothing to decode. The completion runs inside requestImage(), so a
// caller must be ready for it before it has the lookup in hand, and no drain is needed here. A
// pending lookup calls back later, and a cached one does not call back.
TEST_F(PreviewCacheTest, UnavailableAnswersBeforeReturning)
{
    int calls = 0;
    bool gotNull = false;
    const WallpaperPreviewLookup lookup = cache().requestImage(QSizeF(0, 200), primaryId(), std::nullopt,
        [&](const QImage &image) {
            ++calls;
            gotNull = image.isNull();
        });
    EXPECT_EQ(lookup.kind, Kind::unavailable);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNull);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(PreviewCacheTest, OneDecodeServesTwoRequestsInOrderThenHits)
{
    QStringList calls;
    const auto first = cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt,
        [&](const QImage &image) { calls << QStringLiteral("first %1").arg(image.width()); });
    const auto second = cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt,
        [&](const QImage &image) { calls << QStringLiteral("second %1").arg(image.width()); });
    EXPECT_EQ(first.kind, Kind::pending);
    EXPECT_EQ(second.kind, Kind::pending);
    EXPECT_EQ(first.key, second.key);
    ASSERT_EQ(jobs.size(), 1u) << "one decode for one key";
    EXPECT_TRUE(cache().inFlightKeys().contains(first.key));

    // Run by hand rather than with runNextDecode(), to look at the moment between the decode and
    // the main-queue turn that finishes it.
    jobs.front()();
    jobs.pop_front();
    EXPECT_TRUE(calls.isEmpty()) << "completions run on the main queue";
    clock.drain();
    // 100 points at scale 2 is 200 pixels, bucket 288; the 400 x 300 picture is scaled to 288 x 216.
    EXPECT_EQ(calls, QStringList({ "first 288", "second 288" }));
    EXPECT_TRUE(cache().inFlightKeys().isEmpty());
    // The scaled image is what counts, 248832 bytes, not the 400 x 300 of the file.
    EXPECT_EQ(cache().cachedBytes(), 288 * 4 * 216);

    int hitCalls = 0;
    // The image comes in the lookup itself, so a caller has to take it from there and not wait.
    const auto hit
        = cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &) { ++hitCalls; });
    EXPECT_EQ(hit.kind, Kind::cached);
    EXPECT_EQ(hit.image.size(), QSize(288, 216));
    EXPECT_EQ(QColor(hit.image.pixel(10, 10)), QColor(Qt::darkCyan));
    clock.drain();
    EXPECT_EQ(hitCalls, 0) << "a hit does not call the completion";
    EXPECT_TRUE(jobs.empty());
}

// Two requests wait on one decode, but their completions do not run back to back. Work queued by
// the first gets its turn before the second runs, so that work can't rely on the other completions
// having run.
TEST_F(PreviewCacheTest, FurtherCompletionsRunOnLaterTurns)
{
    QStringList calls;
    cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &) {
        calls << QStringLiteral("first");
        // The second completion was handed to the main queue after this one returned.
        kit::MainQueue::async([&] { calls << QStringLiteral("queued by first"); });
    });
    cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &) { calls << QStringLiteral("second"); });
    runNextDecode();
    EXPECT_EQ(calls, QStringList({ "first", "queued by first", "second" }));
}

// A failed decode still answers, once and with a null image, so that a waiting caller can settle
// on something else. The null image takes no place in the cache.
TEST_F(PreviewCacheTest, MissingFileGivesNoImage)
{
    contexts[primaryId()].imageURL = QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")));
    int calls = 0;
    bool gotNull = false;
    cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &image) {
        ++calls;
        gotNull = image.isNull();
    });
    runNextDecode();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNull);
    EXPECT_EQ(cache().cachedBytes(), 0);
}

// The order of use decides what goes, not the order of storing. At scale 1 the sizes fall into
// buckets 96, 192 and 288, which cost 27648, 110592 and 248832 bytes. A hit moves its key to the
// end of keyOrder(), so the first key becomes the newest.
TEST_F(PreviewCacheTest, EvictsTheLeastRecentlyUsedFirst)
{
    // Three sizes of one picture: three keys.
    const QSizeF sizes[] = { QSizeF(40, 30), QSizeF(150, 100), QSizeF(250, 100) };
    QStringList keys;
    for (QSizeF size : sizes) {
        keys << cache().requestImage(size, secondaryId(), std::nullopt, {}).key;
        runNextDecode();
    }
    EXPECT_EQ(cache().keyOrder(), keys);
    EXPECT_EQ(cache().requestImage(sizes[0], secondaryId(), std::nullopt, {}).kind, Kind::cached);
    EXPECT_EQ(cache().keyOrder(), QStringList({ keys[1], keys[2], keys[0] }));

    // The total is 387072 bytes, so a limit one byte lower needs one eviction. Dropping the second
    // key leaves 276480, and trimming stops there.
    cache().trim(cache().cachedBytes() - 1);
    EXPECT_FALSE(cache().containsImage(keys[1])) << "B, least recently used, goes first";
    EXPECT_TRUE(cache().containsImage(keys[0]));
    EXPECT_TRUE(cache().containsImage(keys[2]));

    cache().trim(-5);
    EXPECT_EQ(cache().cachedBytes(), 0) << "a negative limit counts as 0";
    EXPECT_TRUE(cache().keyOrder().isEmpty());
}

// Both widths are multiples of 96, so the bucket equals the width and the cost is exact. Together
// the two images need 28053504 bytes against a budget of 25165824, so the older one goes.
TEST_F(PreviewCacheTest, StaysWithinTheBudget)
{
    // 1920 and 1824 pixel squares cost 14.7 and 13.3 MB: both do not fit in 24 MiB.
    contexts[secondaryId()].imageURL = QUrl::fromLocalFile(writePicture("large.png", QSize(2000, 2000), Qt::gray));
    const QString first = cache().requestImage(QSizeF(1920, 1000), secondaryId(), std::nullopt, {}).key;
    runNextDecode();
    const QString second = cache().requestImage(QSizeF(1824, 1000), secondaryId(), std::nullopt, {}).key;
    runNextDecode();
    EXPECT_FALSE(cache().containsImage(first));
    EXPECT_TRUE(cache().containsImage(second));
    EXPECT_EQ(cache().cachedBytes(), 1824 * 1824 * 4);
    EXPECT_LE(cache().cachedBytes(), WallpaperPreviewImageCache::maxCachedBytes);

    // A picture larger than the whole budget is handed to its completions, then evicted itself.
    contexts[secondaryId()].imageURL = QUrl::fromLocalFile(writePicture("huge.png", QSize(2600, 2600), Qt::gray));
    clock.advance(1.0); // the context is resolved again
    QSize delivered;
    // 2600 rounds up to bucket 2688, but the picture arrives at its own 2600: a decode scales
    // down, not up. Its 27040000 bytes exceed the budget alone, so the earlier image goes as well
    // and the cache ends empty.
    const QString huge = cache()
                             .requestImage(QSizeF(2600, 2600), secondaryId(), std::nullopt,
                                 [&](const QImage &image) { delivered = image.size(); })
                             .key;
    EXPECT_EQ(jobs.size(), 1u);
    runNextDecode();
    EXPECT_EQ(delivered, QSize(2600, 2600));
    EXPECT_FALSE(cache().containsImage(huge));
    EXPECT_EQ(cache().cachedBytes(), 0);
}

// A clear raises clearGeneration() and forgets what is in flight, but a job already queued still
// runs. Its result must then reach neither the store nor a completion, old or new.
TEST_F(PreviewCacheTest, ClearsDuringADecode)
{
    struct Case
    {
        const char *name;
        std::function<void(WallpaperPreviewImageCache &)> clear;
        bool keepsContexts;
    };
    // The trim limit evicts nothing, as no image is stored at that point; what counts is that
    // trim() also ends the requests in flight. Unlike removeAll(), it keeps the resolved contexts.
    const Case cases[] = {
        { "removeAll", [](WallpaperPreviewImageCache &c) { c.removeAll(); }, false },
        { "trim", [](WallpaperPreviewImageCache &c) { c.trim(8'388'608); }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one cache, so the image stored by the first would turn the second
        // case's request into a hit. Clearing also drops the context, which makes the count of
        // resolutions start from a known state.
        jobs.clear();
        cache().removeAll();
        resolutions = 0;
        int before = 0;
        const QString key = cache()
                                .requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &) { ++before; })
                                .key;
        const quint64 generation = cache().clearGeneration();
        c.clear(cache());
        EXPECT_EQ(cache().clearGeneration(), generation + 1);
        EXPECT_TRUE(cache().inFlightKeys().isEmpty());

        // A request after the clear queues a decode of its own, and its completion is not lost to the
        // stale decode finishing first.
        int after = 0;
        EXPECT_EQ(cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &) { ++after; }).kind,
            Kind::pending);
        // One resolution if the context outlived the clear, two if the later request had to
        // resolve it again.
        EXPECT_EQ(resolutions, c.keepsContexts ? 1 : 2);
        ASSERT_EQ(jobs.size(), 2u);
        // Jobs run oldest first, so the stale one finishes while the new request waits under the
        // same key. It must not take that key out of flight, or the new request would lose its
        // place.
        runNextDecode();
        EXPECT_EQ(before, 0) << "completions from before the clear are never called";
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(cache().containsImage(key)) << "the stale image is not stored";
        EXPECT_TRUE(cache().inFlightKeys().contains(key));
        runNextDecode();
        EXPECT_EQ(after, 1);
        EXPECT_TRUE(cache().containsImage(key));
    }
}

// A context is reused while it is less than one second old: the call at 0.5 s reuses it, the one
// at exactly 1.0 s resolves again. A test that changes a context already in use therefore advances
// the clock or calls removeAll() first.
TEST_F(PreviewCacheTest, ReusesAContextForOneSecond)
{
    cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt);
    clock.advance(0.5);
    cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt);
    EXPECT_EQ(resolutions, 1);
    clock.advance(0.5);
    cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt);
    EXPECT_EQ(resolutions, 2);

    // A wallpaper that cannot be resolved any more keeps the last context.
    contexts.erase(primaryId());
    clock.advance(2.0);
    EXPECT_TRUE(cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt));
    // The failed attempt counts as the third resolution, and the answer is the context from the
    // second.
    EXPECT_EQ(resolutions, 3);
}

// The main thread never opens a wallpaper: a FIFO in its place (which an open would wait on for good) is
// only reached by the decode job; an empty file is opened by one decode and, unchanged, by no other.
TEST_F(PreviewCacheTest, RequestsOpenNoWallpaperOnTheMainThread)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    contexts[primaryId()].imageURL = QUrl::fromLocalFile(fifo);
    for (int i = 0; i < 3; ++i) {
        const auto lookup = cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, {});
        EXPECT_EQ(lookup.kind, Kind::pending);
    }
    EXPECT_EQ(jobs.size(), 1u) << "one decode, not run here";
    // The job is dropped unrun, since it would wait on the FIFO. removeAll() then forgets the key
    // in flight and the context, so the next request sees the new picture although the clock has
    // not moved.
    jobs.clear();
    cache().removeAll();

    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    // The temporary QFile creates the file and closes it at the end of the statement, leaving 0
    // bytes.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    contexts[primaryId()].imageURL = QUrl::fromLocalFile(empty);
    int nulls = 0;
    cache().requestImage(
        QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &image) { nulls += image.isNull(); });
    runNextDecode();
    EXPECT_EQ(nulls, 1);
    // Found unreadable once: a second decode does not open it again, and answers no image.
    EXPECT_FALSE(UnreadableWallpaperFiles::shared().openImage(QUrl::fromLocalFile(empty)));
    // No image was stored for the empty file, so the same request queues a decode again instead of
    // being a hit.
    cache().requestImage(
        QSizeF(100, 75), primaryId(), std::nullopt, [&](const QImage &image) { nulls += image.isNull(); });
    runNextDecode();
    EXPECT_EQ(nulls, 2);
}

// The frame token in the key is the one the decode found; a found "frame:default" stays current, so a
// decoded image is a hit from then on.
TEST_F(PreviewCacheTest, TheKeyCarriesTheFrameTheDecodeFound)
{
    // Before a decode the frame token in the key is unconfirmed, so isFrameCurrent is false. The
    // decode finds the same token, which leaves the key unchanged, and so the stored image is
    // found under it.
    const auto before = cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt);
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->isFrameCurrent);
    cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, {});
    runNextDecode();
    clock.advance(WallpaperPreviewImageCache::frameTokenValidity * 2);
    const auto after = cache().makeRequestContext(QSizeF(100, 75), primaryId(), std::nullopt);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->isFrameCurrent);
    EXPECT_EQ(after->key, before->key);
    EXPECT_EQ(cache().requestImage(QSizeF(100, 75), primaryId(), std::nullopt, {}).kind, Kind::cached);
    EXPECT_TRUE(jobs.empty());
}

// ---- The host view ----------------------------------------------------------------------------------

class WallpaperPreviewHostTest : public PreviewCacheTest
{
protected:
    // The window owns the view, and host is a plain pointer that is valid while the view exists.
    // The window belongs to the derived class, so it is destroyed before the cache in the base.
    WallpaperPreviewHostTest()
    {
        auto view = std::make_unique<BackgroundLayerHostView>(QRectF(0, 0, 120, 80));
        host = view.get();
        window.setContentView(std::move(view));
    }

    // The fallback is a gradient of two equal colours without contents. The layer is checked along
    // with the flag, because the flag alone does not tell what is drawn.
    bool showsFallback() const
    {
        return host->isShowingWallpaperFallback() && host->gradientLayer()->contents().isNull()
            && host->gradientLayer()->colors()
            == QList<QColor>({ BackgroundLayerHostView::wallpaperFallbackColor(),
                BackgroundLayerHostView::wallpaperFallbackColor() });
    }

    kit::LayerWindow window;
    BackgroundLayerHostView *host = nullptr;
};

// Image and colours exclude each other in the layer: the fallback sets colours and no contents,
// and an arriving image sets contents and empties the colours. The unchanged request generation at
// the end shows that a repeated call for the displayed key starts no new request.
TEST_F(WallpaperPreviewHostTest, FallbackWhilePendingThenTheImage)
{
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    EXPECT_EQ(jobs.size(), 1u) << "the same key is on its way";
    EXPECT_TRUE(showsFallback());
    EXPECT_TRUE(host->pendingWallpaperKey());

    runNextDecode();
    EXPECT_FALSE(host->pendingWallpaperKey());
    EXPECT_TRUE(host->displayedWallpaperKey());
    EXPECT_FALSE(host->isShowingWallpaperFallback());
    EXPECT_FALSE(host->gradientLayer()->contents().isNull());
    EXPECT_TRUE(host->gradientLayer()->colors().isEmpty());
    EXPECT_EQ(host->gradientLayer()->contentsGravity(), kit::Layer::ContentsGravity::resizeAspectFill);

    const quint64 generation = host->wallpaperRequestGeneration();
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    EXPECT_EQ(host->wallpaperRequestGeneration(), generation) << "the image shown already is kept";
}

// The colour is newer than the request, so the completion must not paint over it. The decode
// itself is not cancelled and runs to its end.
TEST_F(WallpaperPreviewHostTest, ALateImageIsDroppedAfterAColour)
{
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    host->applySolidColor(Qt::red, false);
    runNextDecode();
    EXPECT_TRUE(host->gradientLayer()->contents().isNull());
    EXPECT_EQ(host->gradientLayer()->colors(), QList<QColor>({ Qt::red, Qt::red }));
    EXPECT_FALSE(host->displayedWallpaperKey());
}

TEST_F(WallpaperPreviewHostTest, AHostThatLeftItsWindowDropsTheImage)
{
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    // Holding the view in taken keeps host valid outside a window. The completion still clears the
    // pending key, so the view does not go on waiting for an image it has dropped.
    std::unique_ptr<kit::View> taken = window.takeContentView();
    runNextDecode();
    EXPECT_FALSE(host->pendingWallpaperKey());
    EXPECT_TRUE(host->gradientLayer()->contents().isNull());

    window.setContentView(std::move(taken));
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    // The view dropped the image but the cache kept it, so the second call is a hit and the
    // contents are there without a drain.
    EXPECT_TRUE(jobs.empty()) << "found in the cache";
    EXPECT_FALSE(host->gradientLayer()->contents().isNull());
    EXPECT_TRUE(host->displayedWallpaperKey());
}

// With nothing on screen, a null answer ends in the fallback. A picture already shown stays when a
// display gives no request, but displayedWallpaperKey() is cleared, so the picture no longer
// counts as the answer to a key.
TEST_F(WallpaperPreviewHostTest, NoWallpaperShowsTheFallbackUnlessAnImageIsShown)
{
    contexts[primaryId()].imageURL = QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")));
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    runNextDecode();
    EXPECT_TRUE(showsFallback());
    EXPECT_FALSE(host->pendingWallpaperKey());

    // With an image on screen, a display without a context keeps it.
    host->showWallpaperPreview(secondaryId(), std::nullopt, &cache());
    runNextDecode();
    ASSERT_FALSE(host->gradientLayer()->contents().isNull());
    host->showWallpaperPreview(QStringLiteral("nowhere"), std::nullopt, &cache());
    EXPECT_FALSE(host->gradientLayer()->contents().isNull());
    EXPECT_FALSE(host->displayedWallpaperKey());

    // An empty frame is the exception to keeping a shown image: it gives way to the fallback, even
    // though this display's picture was decoded before.
    host->setFrame(QRectF(0, 0, 0, 80));
    host->showWallpaperPreview(secondaryId(), std::nullopt, &cache());
    EXPECT_TRUE(showsFallback()) << "an empty host shows the fallback";
}

TEST_F(WallpaperPreviewHostTest, AHostDestroyedBeforeItsImageIsLeftAlone)
{
    host->showWallpaperPreview(primaryId(), std::nullopt, &cache());
    // This destroys the view, so host dangles from here on and must not be used. The completion
    // that runs next has to notice that the view is gone; there is nothing left to compare, so
    // reaching the end is the result.
    window.setContentView(nullptr);
    runNextDecode();
    SUCCEED();
}

} // namespace

// The face preview's state machine on a test clock and its own build queue: first build, too small
// sizes, pending builds replaced, content against background against token changes, the contrast flip,
// resize bursts, the content key, the render-context stacks and the release of one window's previews.
#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view.h"
#include "facehost/face_preview_view_p.h"
#include "facehost/preview_build_scheduler.h"
#include "facehost/shared_preview_timer.h"
#include "mainwindow/gallery_preview_release.h"
#include "settings/clock_text.h"

#include "preview_test_face.h"

#include "wallpaper/fake_wallpaper_system_source.h"

#include "complications/complication_slot.h"
#include "facehost/background_layer_host_view.h"
#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "kit/widgets/layer_window.h"
#include "services/main_window_content_source.h"
#include "settings/complication_config.h"
#include "settings/complication_type.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <QWidget>

#include <memory>

namespace {

// The registry entries, the harness's values and the expected content keys all use this id, so a
// preview can make its own instance of the face from the value's id.
const QString faceId = QStringLiteral("preview-test");

// A shown window, a scheduler of its own and a registry that makes test faces.
struct PreviewHarness
{
    // The window is shown first, so that previews added to it later by make() sit in a visible
    // window.
    PreviewHarness()
    {
        window.resize(600, 400);
        window.show();
    }

    // Each call asks the registry for a face again. Two values with the same settings therefore
    // count as unchanged only because their keys are equal, which the "nothing changed" case
    // relies on.
    FacePreviewView::Value value(QSizeF size = QSizeF(280, 166))
    {
        FacePreviewView::Value v;
        v.face = registry.makeFace(faceId);
        v.previewSize = size;
        v.backgroundCacheKey = QStringLiteral("bg-1");
        return v;
    }

    // The caller picks the key along with the colour. The key stands for the background when a
    // preview compares values, so a new colour needs a new key.
    FacePreviewView::Value solid(const QColor &color, const QString &key)
    {
        FacePreviewView::Value v = value();
        v.galleryPreviewPreset = BackgroundPreset::customSolid;
        v.galleryPreviewCustomSolidColor = color;
        v.backgroundCacheKey = key;
        return v;
    }

    // The parent widget owns the preview, so callers hold a plain pointer and need not delete it.
    // The environment has no wallpaper image cache and no fixed scale, which is enough for
    // previews that do not show the wallpaper.
    FacePreviewView *make(const FacePreviewView::Value &v, QWidget *parent = nullptr)
    {
        auto *preview = new FacePreviewView(v, parent ? parent : &window,
            FacePreviewEnvironment { &settings, &registry, &scheduler, nullptr, std::nullopt });
        preview->show();
        return preview;
    }

    // Runs every queued build.
    void drainBuilds()
    {
        // Each round moves the clock just past the scheduler's interval. The limit of 40 keeps a
        // queue that is refilled over and over from hanging the test.
        for (int i = 0; i < 40 && !scheduler.queuedOwners().isEmpty(); ++i)
            clock.advance(scheduler.drainTimerInterval() + 1e-6);
        clock.drain();
    }

    // A preview pushes its display, date, background, colour and slot contexts onto the shared
    // settings while it renders. An entry left behind would go on affecting whoever reads those
    // settings next, so tests check this after their builds.
    bool stacksAreEmpty() const
    {
        const UserSettingsRenderContextState &c = settings.renderContextState();
        return c.renderingDisplayContextStack().isEmpty() && c.renderingDateContextStack().isEmpty()
            && c.galleryBackgroundOverrideStack().isEmpty() && c.galleryContentColorOverrideStack().isEmpty()
            && c.complicationSlotHighlightRenderingContextStack().isEmpty();
    }

    // The count is 1 while a drawn face layer is installed and 0 after a release. It is also 0 for
    // a live face that draws with a view, which goes into the host's subviews instead.
    static int faceLayers(FacePreviewView &preview)
    {
        return int(preview.hostView()->faceLayerContainer()->sublayers().size());
    }

    // The clock is the first member, so it is in place before the window and the scheduler are
    // created and is still there while they are destroyed.
    kit::TestClock clock;
    // This is the process's one settings object, so what a test changes in it outlasts the
    // harness.
    UserSettings &settings = UserSettings::shared();
    std::shared_ptr<PreviewFaceLog> log = std::make_shared<PreviewFaceLog>();
    // The log and the settings have to be declared above the registry, since its entry is built
    // from both. The faces it makes write to the log the tests read.
    FaceRegistry registry { { previewTestFaceEntry(faceId, log, false, &settings) } };
    PreviewBuildScheduler scheduler { [] { return false; } };
    // The window is declared last and so destroyed first. It deletes the previews parented to it
    // while the scheduler, registry and settings they point to still exist.
    QWidget window;
};

TEST(FacePreviewViewTest, ContentKey)
{
    PreviewHarness h;
    FacePreviewView::Value v = h.value();
    // Language, seconds and hour format are read from the shared settings rather than written out,
    // so the expected key holds whatever their current values are.
    const QString lang = rawValue(h.settings.clockLanguage());
    const QString sec = h.settings.showsSecondsForFace(faceId) ? QStringLiteral("1") : QStringLiteral("0");
    // The key is a list of fields joined by bars, with a word for each one that is not set.
    // Setting them further down turns "global" into "display-7", the two "user" fields into
    // "transparent" and "custom", and the first "nil" into "#FF0000". "na" is what a face without
    // flaps gives.
    EXPECT_EQ(FacePreviewView::contentCacheKey(v, &h.settings),
        faceId + QStringLiteral("|global|user|user|nil|flapMode:na|flapCustom:na|adaptive:nil|host:nil|sec:")
            + sec + QStringLiteral("|bg:1|slots:0|comp:|lang:") + lang + QStringLiteral("|hours:")
            + (uses24HourClock() ? QStringLiteral("24") : QStringLiteral("12")));

    // The hour format changes the picture as seconds and language do.
    const TimeFormatPreference format = h.settings.timeFormat();
    h.settings.setTimeFormat(TimeFormatPreference::twelveHour);
    const QString twelve = FacePreviewView::contentCacheKey(v, &h.settings);
    h.settings.setTimeFormat(TimeFormatPreference::twentyFourHour);
    const QString twentyFour = FacePreviewView::contentCacheKey(v, &h.settings);
    // The format goes back to what it was, because the settings are shared with the tests that run
    // after this one.
    h.settings.setTimeFormat(format);
    EXPECT_TRUE(twelve.endsWith(QStringLiteral("|hours:12"))) << qPrintable(twelve);
    EXPECT_TRUE(twentyFour.endsWith(QStringLiteral("|hours:24"))) << qPrintable(twentyFour);

    v.rendersBackground = false;
    v.showsComplicationSlotHighlights = true;
    v.displayId = QStringLiteral("display-7");
    v.galleryPreviewPreset = BackgroundPreset::transparent;
    v.galleryPreviewContentColorMode = ContentColorMode::custom;
    v.galleryPreviewCustomContentColor = QColor(255, 0, 0);
    v.galleryPreviewAdaptiveContentToken = QStringLiteral("adapt");
    v.hostDisplayToken = QStringLiteral("host-2");
    // The full key is checked in pieces here, which leaves out the fields that depend on the
    // settings, such as seconds and language.
    const QString key = FacePreviewView::contentCacheKey(v, &h.settings);
    EXPECT_TRUE(key.startsWith(faceId + QStringLiteral("|display-7|transparent|custom|#FF0000|flapMode:na")))
        << qPrintable(key);
    EXPECT_TRUE(key.contains(QStringLiteral("|adaptive:adapt|host:host-2|"))) << qPrintable(key);
    EXPECT_TRUE(key.contains(QStringLiteral("|bg:0|slots:1|"))) << qPrintable(key);
}

TEST(FacePreviewViewTest, ContentKeyOfTheFlipFaceAndComplicationOrder)
{
    PreviewHarness h;
    // The flap fields are filled in only for a face that has flaps, so this test takes the real
    // flip-type face from the shared registry; the harness's test face gives "na" for them.
    const auto flip
        = std::shared_ptr<ClockFace>(FaceRegistry::shared().makeFace(QStringLiteral("flip-type")));
    ASSERT_TRUE(flip);
    FacePreviewView::Value v = h.value();
    v.face = flip;
    // The colours are stored for this face and for no particular display, which matches the value
    // below: it has no display id either.
    h.settings.setDepartureFlapColorMode(ContentColorMode::custom, QStringLiteral("flip-type"), std::nullopt);
    h.settings.setDepartureCustomFlapColor(
        QColor(0x12, 0x34, 0x56), QStringLiteral("flip-type"), std::nullopt);
    ComplicationConfig config;
    // The slots are inserted as t and then b, but the key lists b first. The fields are sorted by
    // slot, so equal assignments give equal keys whatever order they were made in.
    config.slotAssignments.insert(QStringLiteral("t"), ComplicationType::batteryLevel);
    config.slotAssignments.insert(QStringLiteral("b"), ComplicationType::dateShort);
    h.settings.persistComplicationConfig(config, QStringLiteral("flip-type"), std::nullopt);
    const QString key = FacePreviewView::contentCacheKey(v, &h.settings);
    EXPECT_TRUE(key.contains(QStringLiteral("|flapMode:custom|flapCustom:#123456|"))) << qPrintable(key);
    EXPECT_TRUE(key.contains(QStringLiteral("|comp:b=dateShort,t=batteryLevel|"))) << qPrintable(key);
}

TEST(FacePreviewViewTest, FirstBuildIsQueuedAndDrawnInTheRenderContext)
{
    PreviewHarness h;
    FacePreviewView::Value v = h.value();
    // The transparent preset gives the log something to show: the face must see this override
    // while it is being drawn.
    v.galleryPreviewPreset = BackgroundPreset::transparent;
    FacePreviewView *preview = h.make(v);
    FacePreviewView::Coordinator &c = preview->coordinator();
    // Construction only queues the build. A gallery full of cards can thus be created without
    // rendering any face on the spot.
    EXPECT_TRUE(c.hasPendingBuild);
    EXPECT_EQ(h.scheduler.queuedOwners().size(), 1);
    EXPECT_EQ(h.log->snapshots, 0) << "nothing is rendered inside the constructor";
    h.drainBuilds();
    EXPECT_EQ(h.log->snapshots, 1);
    EXPECT_TRUE(c.hasInstalledContent);
    EXPECT_FALSE(c.hasPendingBuild);
    EXPECT_EQ(PreviewHarness::faceLayers(*preview), 1);
    ASSERT_EQ(h.log->snapshotOverrideIsTransparent.size(), 1);
    // The face recorded what the settings told it during the snapshot. True means the preset was
    // pushed before the face was drawn; the empty stacks below show that it was popped again
    // afterwards.
    EXPECT_EQ(h.log->snapshotOverrideIsTransparent.first(), std::optional(true));
    EXPECT_EQ(h.log->activations.last(), false) << "the rendered instance is set inactive";
    EXPECT_TRUE(h.stacksAreEmpty());
}

// A preview size below 8 pt on either side is ignored for the host's size, which is too small as well:
// nothing is queued, whether the preview's holder is laid out or not. The first build waits for a usable
// size, and shrinking below 8 pt again takes everything out.
TEST(FacePreviewViewTest, TooSmallSizesBuildNothing)
{
    for (const bool holderShown : { false, true }) {
        SCOPED_TRACE(holderShown ? "shown holder" : "hidden holder");
        PreviewHarness h;
        auto *holder = new QWidget(&h.window);
        holder->resize(5, 5);
        if (holderShown)
            holder->show();
        // 7.9 is just under the limit of 8 while 100 is ample, so one short side is enough to rule
        // the size out. The host's 5 by 5 is then tried and ruled out too.
        FacePreviewView::Value v = h.value(QSizeF(7.9, 100));
        auto *preview = new FacePreviewView(
            v, holder, { &h.settings, &h.registry, &h.scheduler, nullptr, std::nullopt });
        preview->resize(5, 5);
        preview->show();
        preview->update(v);
        // A second is well beyond the resize delay, so a build that was merely put off would have
        // been queued by now.
        h.clock.advance(1);
        EXPECT_TRUE(h.scheduler.queuedOwners().isEmpty());
        EXPECT_FALSE(preview->coordinator().hasPendingBuild);
        EXPECT_FALSE(preview->coordinator().hasInstalledContent);
        EXPECT_EQ(h.log->snapshots, 0);
        if (!holderShown)
            continue;

        // The value still asks for 7.9 by 100. The build that follows can only come from the
        // host's new size, which is why the last render size is 200 by 120.
        holder->resize(200, 120);
        preview->resize(200, 120);
        h.clock.advance(FacePreviewView::snapshotResizeDelay + 0.01);
        EXPECT_EQ(h.scheduler.queuedOwners().size(), 1) << "the host's usable size queues the first build";
        h.drainBuilds();
        EXPECT_EQ(h.log->snapshots, 1);
        EXPECT_EQ(preview->coordinator().lastRenderSize, QSizeF(200, 120));
        ASSERT_TRUE(preview->coordinator().hasInstalledContent);

        // Only the height falls below 8 here. That alone has to undo everything: the installed
        // layer, the window reference, the resize callback and the face's active state.
        preview->resize(200, 6);
        h.clock.advance(0.01); // the host lays itself out
        EXPECT_FALSE(preview->coordinator().hasInstalledContent);
        EXPECT_EQ(PreviewHarness::faceLayers(*preview), 0);
        EXPECT_FALSE(preview->coordinator().hostWindow) << "the host reference is dropped";
        EXPECT_FALSE(preview->hostView()->onBoundsSizeDidChange);
        EXPECT_EQ(h.log->activations.last(), false);
        h.clock.advance(1);
        // The snapshot count stays at 1 after another second, so the teardown left no rebuild
        // waiting.
        EXPECT_EQ(h.log->snapshots, 1);
    }
}

TEST(FacePreviewViewTest, UpdatesRebuildOnlyWhatChanged)
{
    // Each case starts from the same dark preview, already built, and gives the value to update it
    // with. The function takes the harness because that value needs a face from the harness's own
    // registry.
    struct Case
    {
        const char *name;
        std::function<FacePreviewView::Value(PreviewHarness &)> next;
        bool queuesBuild;
    };
    // The two background cases differ in contrast. Going from (20, 20, 30) to (40, 10, 10) stays
    // dark, so the drawn face still fits and only the background is replaced. Going to (240, 240,
    // 220) turns it light, so the face has to be drawn again in the other contrast.
    const Case cases[] = {
        { "nothing changed",
            [](PreviewHarness &h) { return h.solid(QColor(20, 20, 30), QStringLiteral("dark-1")); }, false },
        { "content changed",
            [](PreviewHarness &h) {
                // The background key stays "dark-1", so the host token is the sole difference, and
                // it is part of the content key.
                FacePreviewView::Value v = h.solid(QColor(20, 20, 30), QStringLiteral("dark-1"));
                v.hostDisplayToken = QStringLiteral("other host");
                return v;
            },
            true },
        { "dark to dark background",
            [](PreviewHarness &h) { return h.solid(QColor(40, 10, 10), QStringLiteral("dark-2")); }, false },
        { "dark to light background",
            [](PreviewHarness &h) { return h.solid(QColor(240, 240, 220), QStringLiteral("light-1")); },
            true },
        { "refresh token",
            [](PreviewHarness &h) {
                // Neither key changes here; the token alone forces the rebuild. A live preview
                // answers the same token by updating its face in place, as the last test shows.
                FacePreviewView::Value v = h.solid(QColor(20, 20, 30), QStringLiteral("dark-1"));
                v.liveRefreshToken = 3;
                return v;
            },
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewHarness h;
        FacePreviewView *preview = h.make(h.solid(QColor(20, 20, 30), QStringLiteral("dark-1")));
        h.drainBuilds();
        ASSERT_TRUE(preview->coordinator().hasInstalledContent);
        const int snapshots = h.log->snapshots;
        const FacePreviewView::Value next = c.next(h);
        preview->update(next);
        EXPECT_EQ(preview->coordinator().hasPendingBuild, c.queuesBuild);
        EXPECT_EQ(h.scheduler.queuedOwners().size(), c.queuesBuild ? 1 : 0);
        // The new background key is taken over at once, even when no build is queued. Otherwise
        // the next update would compare against the old background.
        EXPECT_EQ(preview->coordinator().backgroundCacheKey, next.backgroundCacheKey);
        h.drainBuilds();
        EXPECT_EQ(h.log->snapshots, snapshots + (c.queuesBuild ? 1 : 0));
        EXPECT_TRUE(h.stacksAreEmpty());
    }
}

TEST(FacePreviewViewTest, ABackgroundChangeReappliesTheGradientAtOnce)
{
    PreviewHarness h;
    FacePreviewView *preview = h.make(h.solid(QColor(20, 20, 30), QStringLiteral("dark-1")));
    h.drainBuilds();
    preview->update(h.solid(QColor(40, 10, 10), QStringLiteral("dark-2")));
    // No build is run between the update and this check. A solid colour is drawn as a gradient
    // with the same colour at both ends, so it appears twice.
    EXPECT_EQ(preview->hostView()->gradientLayer()->colors(),
        (QList<QColor> { QColor(40, 10, 10), QColor(40, 10, 10) }));
}

TEST(FacePreviewViewTest, APendingBuildIsReplaced)
{
    PreviewHarness h;
    FacePreviewView *preview = h.make(h.solid(QColor(20, 20, 30), QStringLiteral("dark-1")));
    FacePreviewView::Value next = h.solid(QColor(20, 20, 30), QStringLiteral("dark-1"));
    next.hostDisplayToken = QStringLiteral("changed");
    // The first build is still in the queue at this point. The update has to take its place, not
    // join it, so the single snapshot that follows is drawn from the new value.
    preview->update(next);
    EXPECT_EQ(h.scheduler.queuedOwners().size(), 1) << "one entry per coordinator";
    EXPECT_EQ(preview->coordinator().contentCacheKey, FacePreviewView::contentCacheKey(next, &h.settings));
    h.drainBuilds();
    EXPECT_EQ(h.log->snapshots, 1);
}

TEST(FacePreviewViewTest, ResizeBurstsGiveOneRebuild)
{
    PreviewHarness h;
    FacePreviewView::Value v = h.value(QSizeF());
    // Without a preview size of its own the preview follows the host's size, so the resizes below
    // are what decides when it builds.
    v.previewSize.reset();
    FacePreviewView *preview = h.make(v);
    preview->setGeometry(0, 0, 200, 120);
    h.clock.advance(0.05);
    EXPECT_TRUE(h.scheduler.queuedOwners().isEmpty()) << "the first size waits for the debounce";
    preview->resize(210, 125);
    h.clock.advance(0.05);
    preview->resize(240, 140);
    h.clock.advance(0.05);
    EXPECT_TRUE(h.scheduler.queuedOwners().isEmpty());
    // The last resize came 0.10 s after the first, and 0.05 + 0.08 = 0.13 s have passed since,
    // just over the delay of 0.12 s. At the check before, 0.15 s after the first size but only
    // 0.05 s after the last, nothing was queued: each change starts the wait again.
    h.clock.advance(0.08);
    EXPECT_EQ(h.scheduler.queuedOwners().size(), 1) << "0.12 s after the last change";
    h.drainBuilds();
    EXPECT_EQ(h.log->snapshots, 1);
    EXPECT_EQ(preview->coordinator().lastRenderSize, QSizeF(240, 140));
    preview->resize(240.0, 141); // a change of 1 pt is ignored
    h.clock.advance(0.5);
    EXPECT_EQ(h.log->snapshots, 1);
}

TEST(FacePreviewViewTest, ReleaseSparesOtherWindowsAndLeavesNothingQueued)
{
    PreviewHarness h;
    // This window is declared after the harness and so destroyed before it, which deletes its
    // preview while the scheduler that preview uses still exists.
    QWidget other;
    other.resize(400, 300);
    other.show();
    FacePreviewView *mine = h.make(h.value());
    FacePreviewView *theirs = h.make(h.value(), &other);
    h.drainBuilds();
    // This preview is made after the builds have run, so its own is still queued. The release is
    // thereby tested on one installed preview and one waiting preview in the same window.
    FacePreviewView *waiting = h.make(h.value());
    ASSERT_EQ(h.scheduler.queuedOwners().size(), 1);
    FacePreviewView::releaseCoordinators(&h.window);
    EXPECT_FALSE(mine->coordinator().hasInstalledContent);
    EXPECT_EQ(PreviewHarness::faceLayers(*mine), 0);
    EXPECT_FALSE(mine->coordinator().hostWindow);
    EXPECT_FALSE(waiting->coordinator().hasPendingBuild);
    EXPECT_TRUE(h.scheduler.queuedOwners().isEmpty());
    // The preview in the other window shares the scheduler, registry and settings; only its window
    // sets it apart, and that has to be enough to keep it.
    EXPECT_TRUE(theirs->coordinator().hasInstalledContent);
    EXPECT_EQ(PreviewHarness::faceLayers(*theirs), 1);
}

TEST(FacePreviewViewTest, TheShellsReleaseEmptiesTheSharedQueueAndTimer)
{
    // The handlers go into a process-wide object and must be installed before they are read. They
    // are asserted below because calling an empty std::function throws.
    installGalleryPreviewReleaseHandlers();
    const MainWindowContentSource::Handlers &handlers = MainWindowContentSource::shared().handlers();
    ASSERT_TRUE(handlers.releaseGalleryPreviews);
    ASSERT_TRUE(handlers.trimPreviewImageCache);
    ASSERT_TRUE(handlers.removeAllPreviewImages);
    kit::TestClock clock;
    QWidget window;
    window.resize(300, 200);
    window.show();
    int ran = 0;
    // The addresses of these integers serve as owners, which gives three separate queue entries
    // that belong to no preview. The release has to empty the shared queue of them as well.
    int owners[3] {};
    for (int &owner : owners)
        PreviewBuildScheduler::shared().enqueue(&owner, {}, [&ran] { ++ran; });
    handlers.releaseGalleryPreviews(&window);
    EXPECT_TRUE(PreviewBuildScheduler::shared().queuedOwners().isEmpty());
    EXPECT_FALSE(PreviewBuildScheduler::shared().isDrainTimerRunning());
    EXPECT_FALSE(SharedPreviewTimer::shared().isTimerRunning());
    // Two more seconds on the clock would run any build that survived the release.
    clock.advance(2);
    EXPECT_EQ(ran, 0);
}

// The shell's trim and removal reach the process's wallpaper preview cache: an image decoded into it is
// evicted by a trim to 0 bytes and by the removal.
TEST(FacePreviewViewTest, TheShellsTrimAndRemovalReachThePreviewImageCache)
{
    installGalleryPreviewReleaseHandlers();
    const MainWindowContentSource::Handlers &handlers = MainWindowContentSource::shared().handlers();
    kit::TestClock clock;
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("wall.png"));
    ASSERT_TRUE(picture.save(path));
    kit::ScreenInfo screen
        = kit::FakeScreenProvider::screen(21, QStringLiteral("DP-1"), QRectF(0, 0, 1920, 1080));
    screen.frame = screen.geometry;
    // The shared cache has no environment passed in by the test, so the screen and its desktop
    // picture are supplied through these process-wide sources.
    DisplayDescriptor::setScreenSource([screen] { return QList<kit::ScreenInfo> { screen }; });
    FakeWallpaperSystemSource system;
    system.desktopPictures.insert(screen.number, QUrl::fromLocalFile(path));
    WallpaperSystemSource::setCurrent(&system);
    WallpaperPreviewImageCache &cache = WallpaperPreviewImageCache::shared();

    // This returns true once the image is in the cache, either at once or after waiting for a
    // pending decode. A lookup that is neither cached nor pending gives false.
    const auto decodeOne = [&](QSizeF size) {
        const WallpaperPreviewLookup lookup
            = cache.requestImage(size, std::nullopt, 1024, [](const QImage &) {});
        if (lookup.kind != WallpaperPreviewLookup::Kind::pending)
            return lookup.kind == WallpaperPreviewLookup::Kind::cached;
        QElapsedTimer waited;
        // The decode is waited for in real time, not on the test clock: the loop sleeps 2 ms and
        // then drains the clock so that a finished result can be delivered. It gives up after 5 s.
        waited.start();
        while (!cache.containsImage(lookup.key) && waited.elapsed() < 5000) {
            QThread::msleep(2);
            clock.drain();
        }
        return cache.containsImage(lookup.key);
    };

    ASSERT_TRUE(decodeOne(QSizeF(200, 100)));
    EXPECT_GT(cache.cachedBytes(), 0);
    handlers.trimPreviewImageCache(0);
    EXPECT_EQ(cache.cachedBytes(), 0);
    EXPECT_TRUE(cache.keyOrder().isEmpty());

    // The trim emptied the cache, so it has to be filled again before the removal has anything to
    // remove.
    ASSERT_TRUE(decodeOne(QSizeF(300, 150)));
    handlers.removeAllPreviewImages();
    EXPECT_EQ(cache.cachedBytes(), 0);
    EXPECT_TRUE(cache.keyOrder().isEmpty());
    // The fake source is a local object, so the process-wide pointer to it is cleared before it
    // goes out of scope. The screen list is reset likewise.
    WallpaperSystemSource::setCurrent(nullptr);
    DisplayDescriptor::setScreenSource({});
}

// A live preview being resized shows a bitmap and rebuilds its face once, when the host has had no
// resize for 0.2 s.
TEST(FacePreviewViewTest, ALiveResizeBurstGivesOneRebuild)
{
    PreviewHarness h;
    FacePreviewView::Value v = h.value();
    v.previewSize.reset();
    // An update interval makes the preview live: it keeps a face installed in place of a single
    // picture.
    v.liveUpdateInterval = 1.0;
    FacePreviewView *preview = h.make(v);
    preview->setGeometry(0, 0, 200, 120);
    // The first size must settle like a later one, so the clock passes that delay before the build
    // queue is run.
    h.clock.advance(kit::LayerWindow::liveResizeSettleSeconds + 0.05);
    h.drainBuilds();
    FacePreviewView::Coordinator &c = preview->coordinator();
    ASSERT_TRUE(c.previewFace);
    // Instances are counted here because rebuilding a live preview makes a new face, whereas a
    // timer tick only updates the one it has.
    const int built = h.log->instances;

    for (const QSize size : { QSize(220, 130), QSize(240, 140), QSize(260, 150) }) {
        preview->resize(size);
        h.clock.advance(0.05);
    }
    // The last of the three resizes was 0.05 s before the loop ended, so this makes 0.15 s, still
    // short of 0.2 s. The 0.06 s added below bring it to 0.21 s, and the rebuild runs.
    h.clock.advance(0.1);
    EXPECT_EQ(h.log->instances, built) << "no rebuild while resizes keep coming";
    EXPECT_TRUE(c.pendingLiveResizeRebuild);
    EXPECT_TRUE(c.isShowingResizeSnapshot);
    h.clock.advance(0.06);
    EXPECT_EQ(h.log->instances, built + 1) << "one rebuild 0.2 s after the last resize";
    EXPECT_EQ(c.lastRenderSize, QSizeF(260, 150));
    EXPECT_FALSE(c.pendingLiveResizeRebuild);
    EXPECT_FALSE(c.isShowingResizeSnapshot);
    EXPECT_TRUE(c.previewFace);
    // Another second lets the live timer tick, which must not create a face.
    h.clock.advance(1);
    EXPECT_EQ(h.log->instances, built + 1);
    EXPECT_TRUE(h.stacksAreEmpty());
}

TEST(FacePreviewViewTest, LiveTimerAlignment)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        double interval;
        QDateTime first;
    };
    // The multiples are counted from this instant, the start of 2001 in UTC, and the cases are
    // written as offsets from it.
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // At 100,000.3 s an interval of 0.5 s gives 100,001 and not 100,000.5, so it is aligned to
    // whole seconds. For 120 s, 1,000,000 / 120 is about 8333.3, and the next multiple is 8334 ×
    // 120 = 1,000,080. A time already on the boundary is returned as it is.
    const Case cases[] = {
        { "0.5 s: the next whole second", reference.addMSecs(100'000'300), 0.5, reference.addSecs(100'001) },
        { "0.5 s on a whole second: now", reference.addSecs(100'000), 0.5, reference.addSecs(100'000) },
        { "120 s: the next multiple of 120 s", reference.addSecs(1'000'000), 120,
            reference.addSecs(1'000'080) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FacePreviewDetail::alignedFirstFireDate(c.now, c.interval), c.first);
    }
}

TEST(FacePreviewViewTest, LivePreviewsInstallAViewOrALayerAndRefreshOnce)
{
    for (const bool drawsWithView : { false, true }) {
        SCOPED_TRACE(drawsWithView ? "view face" : "layer face");
        PreviewHarness h;
        // The harness's own registry makes only layer faces, so each case has one that makes the
        // kind it tests. The preview gets it in its environment too, because it makes its live
        // instance from there.
        FaceRegistry registry { { previewTestFaceEntry(faceId, h.log, drawsWithView, &h.settings) } };
        FacePreviewView::Value v = h.value();
        v.face = registry.makeFace(faceId);
        v.liveUpdateInterval = 1.0;
        auto *preview = new FacePreviewView(
            v, &h.window, { &h.settings, &registry, &h.scheduler, nullptr, std::nullopt });
        preview->show();
        h.drainBuilds();
        FacePreviewView::Coordinator &c = preview->coordinator();
        ASSERT_TRUE(c.previewFace);
        EXPECT_TRUE(c.dedicatedTimer);
        // A face is installed one way or the other: as a subview of the host, or as a sublayer
        // with no subview.
        EXPECT_EQ(preview->hostView()->subviews().size(), drawsWithView ? 1u : 0u);
        EXPECT_EQ(PreviewHarness::faceLayers(*preview), drawsWithView ? 0 : 1);
        EXPECT_EQ(h.log->activations.last(), true);
        const qsizetype updates = h.log->updates.size();
        v.liveRefreshToken = 1;
        preview->update(v);
        // The update is counted straight after the call, without moving the clock, so a live
        // preview refreshes at once and bypasses the queue.
        EXPECT_EQ(h.log->updates.size(), updates + 1) << "one update, no rebuild";
        EXPECT_TRUE(h.scheduler.queuedOwners().isEmpty());
        h.clock.advance(3.0);
        // The count starts before the refresh, so that one update and two timer ticks already meet
        // the bound. The test does not depend on where within a second the timer first fires.
        EXPECT_GE(h.log->updates.size(), updates + 3) << "the timer updates the face every second";
        EXPECT_TRUE(h.stacksAreEmpty());
        // The preview is deleted here so that its teardown can be read from the log. It also has
        // to go before the registry, a local that is destroyed earlier than the harness's window.
        delete preview;
        EXPECT_EQ(h.log->activations.last(), false) << "teardown sets the face inactive";
    }
}

} // namespace

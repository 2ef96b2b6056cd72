// The contrast service: registration, profiles, the debounce, the occlusion hold, the follow-up series,
// one sampling of a display, the store watch and the reset.
#include "wallpaper/wallpaper_contrast_service.h"

#include "fake_wallpaper_system_source.h"
#include "kit/defaults.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/system_events.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"
#include "kit/workspace_notifications.h"
#include "settings/color_functions.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"
#include "wallpaper/built_in_wallpaper_catalog.h"
#include "wallpaper/wallpaper_dominant_memory_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

const QString sampleDidUpdate = WallpaperContrastService::desktopColorSampleDidUpdateNotification;

// Counts the opens of one file, as the kernel reports them (any process, any thread).
class OpenCounter
{
public:
    // Counting starts here, so a test that writes the file first keeps its own write out of the
    // count. The descriptor doesn't block, which lets opens() empty the queue without waiting for
    // more.
    explicit OpenCounter(const QString &path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    ~OpenCounter() { ::close(m_fd); }

    // Gives the total since construction, not since the last call. The kernel merges identical
    // successive events that are still unread, so several opens between two calls may count as
    // one. The tests therefore compare for zero, for growth or for no growth, not for an exact
    // number of opens.
    int opens()
    {
        // The events are read in place through a cast pointer, so the buffer needs the alignment
        // of the event structure.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            // An empty queue makes the non-blocking read fail instead of wait, and that is the
            // normal way out of the loop.
            if (length <= 0)
                return m_opens;
            for (ssize_t offset = 0; offset < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                if (event->mask & IN_OPEN)
                    ++m_opens;
                // Records vary in length: a fixed header, then len bytes of name. Stepping by the
                // header alone would land inside a name whenever there is one.
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    int m_opens = 0;
};
const QString storeDidChange = WallpaperContrastService::wallpaperStoreDidChangeNotification;

// A screen of 1000 × 1000 points whose top 24 points a panel reserves.
kit::ScreenInfo screen(quint32 number)
{
    kit::ScreenInfo info;
    info.number = number;
    info.name = QStringLiteral("OUT-%1").arg(number);
    // Numbers start at 1, since number - 1 is unsigned and 0 would wrap to a huge offset. Screen 1
    // covers x 0 to 1000 and screen 2 x 1000 to 2000. y grows upwards, so a visible height of 976
    // leaves y 976 to 1000 to the panel.
    info.frame = QRectF(1000.0 * (number - 1), 0, 1000, 1000);
    info.visibleFrame = QRectF(1000.0 * (number - 1), 0, 1000, 976);
    info.geometry = info.frame;
    info.availableGeometry = info.visibleFrame;
    return info;
}

// Holds time and I/O still for the tests: timers run on m_clock, I/O jobs wait in m_jobs, and both
// move when a test says so. A test can therefore look at the service between a request, its job
// and the delivery of the result. Notifications of the service collect in m_posted in the order
// they were posted.
class WallpaperContrastServiceTest : public ::testing::Test
{
protected:
    WallpaperContrastServiceTest()
        : m_defaults(m_dir.filePath(qs("standard.json")))
        , m_settingsDefaults(m_dir.filePath(qs("settings.json")))
        , m_diagnostics(m_settingsDefaults)
        , m_suite(m_dir.filePath(qs("suite.json")))
        , m_appearance(std::make_unique<kit::FakeAppearanceSource>(false))
        , m_settings(m_settingsDefaults,
              UserSettings::Environment {
                  .connectedDisplays = [] { return QList<DisplayDescriptor> {}; },
                  .diagnostics = &m_diagnostics,
                  .screenSaverSuite = &m_suite,
              })
        , m_catalog(m_dir.filePath(qs("catalog.json")), {})
        , m_memoryStore(m_dir.filePath(qs("memory.json")))
    {
        // Installed before a service can exist, since service() builds one on first use.
        WallpaperSystemSource::setCurrent(&m_system);
        m_light = writeImage(qs("light.png"), QColor(0xF0, 0xF0, 0xF0));
        m_dark = writeImage(qs("dark.png"), QColor(0x10, 0x10, 0x20));
        // Both screens begin with the same picture, which is what lets two displays share one
        // cache key. The numbers are those passed to screen().
        m_system.desktopPictures.insert(1, m_light);
        m_system.desktopPictures.insert(2, m_light);
        // The tests post system events on this same centre, so the service's two names are picked
        // out here.
        m_observer = m_center.addObserver(QString(), nullptr, [this](const kit::Notification &notification) {
            if (notification.name == sampleDidUpdate || notification.name == storeDidChange)
                m_posted.append(notification.name);
        });
    }

    // The service goes first, while the fake source is still the current one. Left to the member
    // destructors, it would outlive that registration.
    ~WallpaperContrastServiceTest() override
    {
        m_service.reset();
        WallpaperSystemSource::setCurrent(nullptr);
    }

    QUrl writeImage(const QString &name, const QColor &color)
    {
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(image.save(path));
        return QUrl::fromLocalFile(path);
    }

    // Built on first use, so a test can prepare files and pictures beforehand. After
    // m_service.reset() the next call builds a new service on the same defaults, settings and
    // memory store. What those hold survives, and a test that needs an empty start has to clear
    // them as well.
    WallpaperContrastService &service()
    {
        if (!m_service) {
            m_service = std::make_unique<WallpaperContrastService>(WallpaperContrastService::Environment {
                .defaults = &m_defaults,
                .appearance = &m_appearance,
                .settings = &m_settings,
                .center = &m_center,
                .workspaceCenter = &m_workspace,
                .catalog = &m_catalog,
                .memoryStore = &m_memoryStore,
                .runIOJob = [this](std::function<void()> job) { m_jobs.append(std::move(job)); },
                .screens = [] { return QList<kit::ScreenInfo> {}; },
            });
        }
        return *m_service;
    }

    // Runs the I/O jobs queued now, then delivers their results on the main queue (which may queue more).
    int runQueuedJobs()
    {
        // The queue is taken over before the jobs run. Jobs queued by the deliveries in drain()
        // land in the fresh list and wait for the next call, so a test can stop between the
        // description and the colour.
        const QList<std::function<void()>> jobs = std::exchange(m_jobs, {});
        for (const auto &job : jobs)
            job();
        m_clock.drain();
        return int(jobs.size());
    }

    // Runs I/O jobs and their results until none is left: a sampling's description, then, unless the
    // colour cache answers, its colour. The number of jobs run.
    int runJobs()
    {
        // A first sampling takes two rounds: the description job, whose delivery queues the colour
        // job, so 1 + 1 = 2. When the colour cache answers, the first round queues nothing more
        // and the count is 1. The tests use this number to tell the two apart.
        int count = 0;
        while (!m_jobs.isEmpty())
            count += runQueuedJobs();
        return count;
    }

    // Registers displays "A" (screen 1) and "B" (screen 2 when asked) and finishes their first samples.
    void registerDisplays(bool both = false)
    {
        service().registerDisplay(qs("A"), screen(1));
        if (both)
            service().registerDisplay(qs("B"), screen(2));
        runJobs();
        // Updates of the first samples are dropped, so tests count from zero after registration.
        m_posted.clear();
    }

    // The order of the members matters. The clock comes first and so outlives everything that sets
    // timers; the directory precedes the stores whose paths it gives; the service follows the
    // objects whose addresses it receives.
    kit::TestClock m_clock;
    QTemporaryDir m_dir;
    kit::Defaults m_defaults;
    kit::Defaults m_settingsDefaults;
    MultiDisplayDiagnostics m_diagnostics;
    kit::Defaults m_suite;
    kit::Appearance m_appearance;
    UserSettings m_settings;
    kit::NotificationCenter m_center;
    kit::NotificationCenter m_workspace;
    BuiltInWallpaperCatalogService m_catalog;
    WallpaperDominantMemoryStore m_memoryStore;
    FakeWallpaperSystemSource m_system;
    QUrl m_light;
    QUrl m_dark;
    QList<std::function<void()>> m_jobs;
    std::unique_ptr<WallpaperContrastService> m_service;
    kit::NotificationCenter::Token m_observer;
    QStringList m_posted;
};

} // namespace

// ---- One sampling ------------------------------------------------------------------------------------

TEST_F(WallpaperContrastServiceTest, ALightWallpaperGivesDarkTextAndADarkOneWhiteText)
{
    service().registerDisplay(qs("A"), screen(1));
    EXPECT_EQ(runJobs(), 2) << "the description, then the colour";
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), false);
    EXPECT_EQ(hexString(service().representativeColorForDisplay(qs("A"))), qs("#F0F0F0"));
    EXPECT_EQ(m_settings.desktopSamplingState().desktopColorSampleForDisplay(qs("A"))->prefersWhiteText, false);
    EXPECT_EQ(m_posted, QStringList { sampleDidUpdate });
    EXPECT_EQ(service().state().lastDiagnostic(qs("A"))->samplingMethod,
        ContrastDiagnostic::SamplingMethod::wallpaperFile);

    // Changing the fake's picture signals nothing by itself; the service sees it because of the
    // explicit resample below.
    m_system.desktopPictures.insert(1, m_dark);
    service().resampleDisplay(qs("A"));
    runJobs();
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), true);
    // The list isn't cleared in between: one update for each of the two decisions.
    EXPECT_EQ(m_posted, (QStringList { sampleDidUpdate, sampleDidUpdate }));
}

TEST_F(WallpaperContrastServiceTest, TheSampleKeyNamesWallpaperAppearanceNatureFrameAndProfile)
{
    registerDisplays();
    const QString path = WallpaperContrastService::wallpaperPath(m_light);
    // The strip comes from screen(1), as fractions of its frame: y is 976 / 1000 = 0.976 and the
    // height 24 / 1000 = 0.024, over the full width. The numbers are written with three decimals,
    // so a change in their format changes the keys under which decisions are stored.
    EXPECT_EQ(service().lastURLByDisplay().at(qs("A")),
        qs("representative-local-v3#") + path
            + qs("#appearance:light#nature:static#frame:nil#menu-bar-strip-v2|r:0.000,0.976,1.000,0.024|h:"));
    // The memory store keeps the decision under the same key.
    EXPECT_TRUE(m_memoryStore.entryForKey(service().lastURLByDisplay().at(qs("A"))));
}

TEST_F(WallpaperContrastServiceTest, SamplingAgainWithNothingChangedIsAnsweredByTheColourCache)
{
    // Registration has filled the cache. The description is still made anew, as it is what yields
    // the key to look up.
    registerDisplays();
    service().resampleDisplay(qs("A"));
    EXPECT_EQ(runJobs(), 1) << "the description only: no colour job";
    // Recorded from the cache; nothing changed, so nothing is posted.
    EXPECT_TRUE(m_posted.isEmpty());
    EXPECT_EQ(service().colorCache().size(), 1u);
}

TEST_F(WallpaperContrastServiceTest, ASecondSamplingAfterACacheMissIsAnsweredByTheMemoryStore)
{
    registerDisplays();
    service().performPendingResample(); // empties the colour cache
    ASSERT_EQ(m_jobs.size(), 1);
    runJobs();
    // The first sampling left its decision in the memory store under the same key, and emptying
    // the colour cache doesn't touch that store. The source shows which of the two answered.
    EXPECT_EQ(service().state().displayState(qs("A"))->representativeColorSample->source,
        WallpaperContrastState::ColorSource::memoryCache);
}

TEST_F(WallpaperContrastServiceTest, TheMainThreadNeverOpensTheWallpaper)
{
    // Made after the fixture wrote the picture, so that write isn't counted.
    OpenCounter counter(m_light.toLocalFile());
    service().registerDisplay(qs("A"), screen(1));
    service().resampleDisplay(qs("A"));
    service().performPendingResample();
    m_clock.advance(5); // the follow-up series
    // The jobs run on this same thread in the test, so the thread can't be compared. Instead, an
    // open seen while all jobs still wait must have come from the service's own calls.
    EXPECT_EQ(counter.opens(), 0) << "opened before any I/O job ran";
    runJobs();
    EXPECT_GT(counter.opens(), 0);
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), false);
}

TEST_F(WallpaperContrastServiceTest, AnUnreadableWallpaperIsOpenedOnceUntilItChanges)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
    };
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(QColor(0x10, 0x10, 0x20));
        image.save(&buffer, "PNG");
    }
    // Three ways to fail: no bytes at all, a valid PNG start that breaks off halfway, and bytes of
    // another format under a .png name.
    const Case cases[] = {
        { "empty", QByteArray() },
        { "truncated", png.left(png.size() / 2) },
        { "no image", QByteArray("<html>Not found</html>") },
    };
    int round = 0;
    for (const Case &c : cases) {
        // A new name for each case, since the path is part of the key: an answer kept for an
        // earlier case can't serve this one.
        const QString path = m_dir.filePath(qs("broken-%1.png").arg(++round));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        // The block above has closed the file, so its contents are written and its open lies
        // before the count begins.
        OpenCounter counter(path);
        // A service from the previous case would still carry its display and its caches.
        m_service.reset();
        m_system.desktopPictures.insert(1, QUrl::fromLocalFile(path));
        service().registerDisplay(qs("A"), screen(1));
        runJobs();
        const int firstOpens = counter.opens();
        EXPECT_GT(firstOpens, 0) << c.name;

        // The poll, the follow-ups and every other request of a few minutes: nothing opens it again.
        for (int request = 0; request < 10; ++request) {
            service().performPendingResample();
            m_clock.advance(5);
            runJobs();
        }
        EXPECT_EQ(counter.opens(), firstOpens) << c.name;

        // Written again (a download that finished): read, and its colour recorded.
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(png);
        }
        const int afterWrite = counter.opens(); // the write is an open too
        service().resampleDisplay(qs("A"));
        runJobs();
        EXPECT_GT(counter.opens(), afterWrite) << c.name;
        // The PNG is nearly black, so white text shows that the new contents were decoded. The
        // earlier failure must not stick to the path.
        EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), true) << c.name;
    }
}

TEST_F(WallpaperContrastServiceTest, TwoDisplaysShareAKeyUntilOneMovesAway)
{
    registerDisplays(true);
    // The two frames lie at different x, yet the strip in the key is relative to its own screen,
    // so the same picture gives the same key.
    EXPECT_EQ(service().lastURLByDisplay().at(qs("A")), service().lastURLByDisplay().at(qs("B")));
    EXPECT_EQ(service().colorCache().size(), 1u);

    m_system.desktopPictures.insert(2, m_dark);
    service().resampleDisplay(qs("B"));
    // One round only: B's description is delivered and its colour job still waits. Running
    // everything would put B's new colour in the cache and hide that the old entry had gone.
    runQueuedJobs();
    EXPECT_TRUE(service().colorCache().empty()); // the shared entry went with B's old key
    runJobs();
    service().resampleDisplay(qs("A"));
    // A's picture hasn't changed, but the entry it shared was removed along with B's old key, so
    // the description is followed by a colour job again.
    EXPECT_EQ(runJobs(), 2) << "A's colour is no longer cached";
}

TEST_F(WallpaperContrastServiceTest, AProviderColourDisplayNeverTouchesTheCaches)
{
    // A wallpaper its provider draws in one colour: representative sampling with the provider's colour.
    UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext context {
        .imageURL = QUrl(qs("wallpaper-provider://com.apple.wallpaper.choice.color")),
        .representativeColor = QColor(Qt::black),
        .usesRepresentativeColorSampling = true,
    };
    service().registerDisplay(qs("A"), screen(1));
    runJobs();
    for (int round = 0; round < 2; ++round) {
        // Called directly with the context, past the resolver that would otherwise choose it. The
        // second round is the telling one: had the first left a cache entry, no job would be
        // needed.
        service().sampleDisplay(context, qs("A"), screen(1), false, m_clock.now());
        EXPECT_EQ(m_jobs.size(), 1) << round;
        runJobs();
    }
    // The key is read after the sampling, so it is that of the provider's colour. The file sample
    // taken at registration may well have been cached under its own key.
    EXPECT_FALSE(service().colorCache().contains(service().lastURLByDisplay().at(qs("A"))));
    EXPECT_FALSE(m_memoryStore.entryForKey(service().lastURLByDisplay().at(qs("A"))));
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), true);
    EXPECT_EQ(service().state().displayState(qs("A"))->representativeColorSample->source,
        WallpaperContrastState::ColorSource::wallpaperProvider);
}

TEST_F(WallpaperContrastServiceTest, StaleResultsAreDropped)
{
    struct Case
    {
        const char *name;
        std::function<void()> meanwhile;
    };
    // The lambdas call service() when they run, not when the list is built, so they reach the
    // service made for their own case.
    const QList<Case> cases {
        { "after resetAll", [this] { service().resetAll(); } },
        { "after a newer key",
            [this] {
                m_system.desktopPictures.insert(1, m_dark);
                service().resampleDisplay(qs("A"));
            } },
    };
    for (const Case &c : cases) {
        m_service.reset();
        // The second case leaves the dark picture in place, so the light one is put back for
        // whichever case runs.
        m_system.desktopPictures.insert(1, m_light);
        service().registerDisplay(qs("A"), screen(1));
        ASSERT_EQ(m_jobs.size(), 1) << c.name;
        // The description job is held back by hand, to be run after the display has been reset or
        // given another picture.
        const std::function<void()> firstJob = m_jobs.takeFirst();
        c.meanwhile();
        // Jobs queued by the step in between are thrown away. A colour found below could then come
        // only from the stale result.
        m_jobs.clear();
        firstJob();
        m_clock.drain();
        EXPECT_TRUE(service().colorCache().empty()) << c.name;
        // After resetAll the display has no state at all, hence the empty default; in the other
        // case a state may exist but must hold no decision.
        EXPECT_FALSE(service().state().displayState(qs("A")).value_or(WallpaperContrastState::DisplayState {})
                         .foregroundSample)
            << c.name;
    }
}

TEST_F(WallpaperContrastServiceTest, AResultAfterTheServiceIsGoneIsDropped)
{
    service().registerDisplay(qs("A"), screen(1));
    // The queued job belongs to the fixture and outlives the service. Its delivery has to notice
    // that the service is gone and not call into it.
    m_service.reset();
    runJobs();
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(WallpaperContrastServiceTest, AppearanceDerivedSamples)
{
    struct Case
    {
        const char *name;
        bool sampledBefore;
        bool dark;
        QString color;
    };
    // With nothing known, the appearance gives both the colour and the decision. Over a sampled
    // wallpaper the colour stays, #F0F0F0, while the decision still follows the appearance: dark
    // gives white text even on this light picture.
    const QList<Case> cases {
        { "dark, nothing known", false, true, qs("#262626") },
        { "light, nothing known", false, false, qs("#D9D9D9") },
        { "dark over a sampled wallpaper", true, true, qs("#F0F0F0") },
    };
    for (const Case &c : cases) {
        m_service.reset();
        // A new service is no empty start, because the settings and the stored state are shared by
        // all cases. Both are cleared here, or the first two cases could find a colour already
        // known.
        m_settings.performDeferredDesktopSampleClear();
        service().resetAll();
        if (c.sampledBefore)
            registerDisplays();
        m_posted.clear();
        EXPECT_TRUE(service().applyAppearanceDerivedSample(qs("A"), c.dark)) << c.name;
        const ContrastDiagnostic diagnostic = *service().state().lastDiagnostic(qs("A"));
        EXPECT_EQ(diagnostic.samplingMethod, ContrastDiagnostic::SamplingMethod::appearanceDerived) << c.name;
        EXPECT_EQ(hexString(diagnostic.sampledColor), c.color) << c.name;
        EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), c.dark) << c.name;
        EXPECT_EQ(hexString(m_settings.desktopSamplingState().desktopColorSampleForDisplay(qs("A"))->color), c.color)
            << c.name;
        EXPECT_EQ(m_posted, QStringList { sampleDidUpdate }) << c.name;
        // The same appearance again changes nothing, so the call reports false.
        EXPECT_FALSE(service().applyAppearanceDerivedSample(qs("A"), c.dark)) << c.name;
    }
}

// Where nothing is known of the desktop, the colour the window paints itself is the sample, whatever the
// appearance: a later appearance-derived sample keeps to it.
TEST_F(WallpaperContrastServiceTest, APaintedColourIsTheSample)
{
    m_settings.performDeferredDesktopSampleClear();
    const QColor neutral(0x26, 0x26, 0x26);
    m_posted.clear();
    // The display was never registered: a painted colour needs no screen and no I/O job.
    EXPECT_TRUE(service().applyPaintedColorSample(qs("A"), neutral));
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), true) << "light text on the dark fill";
    EXPECT_EQ(hexString(service().representativeColorForDisplay(qs("A"))), hexString(neutral));
    const std::optional<DesktopColorSample> sample = m_settings.desktopSamplingState().desktopColorSampleForDisplay(qs("A"));
    ASSERT_TRUE(sample);
    EXPECT_EQ(hexString(sample->color), hexString(neutral));
    EXPECT_TRUE(sample->prefersWhiteText);
    // The address is made from the colour's hex digits, so another fill gives another address.
    EXPECT_EQ(sample->imageURL, QUrl(qs("desktop-color://262626")));
    EXPECT_EQ(m_posted, QStringList { sampleDidUpdate });
    EXPECT_FALSE(service().applyPaintedColorSample(qs("A"), neutral)) << "nothing new";

    // A pale fill takes dark text.
    EXPECT_TRUE(service().applyPaintedColorSample(qs("A"), QColor(0xf2, 0xe8, 0xa0)));
    EXPECT_EQ(service().foregroundSampleForDisplay(qs("A")), false);
}

// ---- Requests, occlusion and follow-ups ----------------------------------------------------------------

TEST_F(WallpaperContrastServiceTest, TwoRequestsApartGiveOneResampleAfterTheLast)
{
    registerDisplays();
    service().scheduleInvalidateResample(qs("day-change"));
    m_clock.advance(0.1);
    service().scheduleInvalidateResample(qs("wake"));
    // At 0.3 s the first request is 0.3 old and the second 0.2. Still nothing runs, so the second
    // request has restarted the wait. The next 0.03 brings the second to 0.23, past the delay, and
    // both requests end in a single job.
    m_clock.advance(0.2);
    EXPECT_TRUE(m_jobs.isEmpty());
    EXPECT_TRUE(service().hasPendingInvalidateResample());
    m_clock.advance(0.03);
    EXPECT_EQ(m_jobs.size(), 1); // the cache was emptied: a job
    EXPECT_FALSE(service().hasPendingInvalidateResample());
    EXPECT_TRUE(service().isResampleSeriesRunning());
}

TEST_F(WallpaperContrastServiceTest, FollowUpsComeAtTheirTimesAndEnd)
{
    registerDisplays();
    service().performPendingResample();
    runJobs();
    // Seconds from the first resample, not from one follow-up to the next; the gaps are 0.06,
    // 0.16, 0.32, 0.64, 1.2 and 2.
    const QList<double> offsets { 0.06, 0.22, 0.54, 1.18, 2.38, 4.38 };
    double elapsed = 0;
    for (const double offset : offsets) {
        // Stops 5 ms before the follow-up, then steps 10 ms across it. For 0.22 the clock stands
        // at 0.065: it moves 0.15 to 0.215, finds no job, and moves on to 0.225.
        m_clock.advance(offset - elapsed - 0.005);
        EXPECT_TRUE(m_jobs.isEmpty()) << offset;
        m_clock.advance(0.01);
        EXPECT_EQ(runJobs(), 2) << offset; // the cache is emptied each time: description and colour
        elapsed = offset + 0.005;
    }
    EXPECT_FALSE(service().isResampleSeriesRunning());
    m_clock.advance(10);
    EXPECT_TRUE(m_jobs.isEmpty());
}

TEST_F(WallpaperContrastServiceTest, TheOcclusionHold)
{
    registerDisplays();
    // Starts a series, and the request below adds a waiting debounce, so hiding has both to
    // cancel.
    service().performPendingResample();
    runJobs();
    service().scheduleInvalidateResample(qs("wake"));

    // Hiding cancels the waiting request and the series; hiding again changes nothing.
    service().setOccluded(true);
    service().setOccluded(true);
    EXPECT_FALSE(service().hasPendingInvalidateResample());
    EXPECT_FALSE(service().isResampleSeriesRunning());
    m_clock.advance(10);
    EXPECT_TRUE(m_jobs.isEmpty());

    // A screen change while hidden is dropped; a request is remembered.
    m_center.post(WallpaperContrastService::screenParametersDidChangeNotification);
    // Nothing is lost by dropping it: showing the windows samples the displays in any case, as the
    // last part of the test shows.
    EXPECT_FALSE(service().hasPendingResample());
    m_center.post(kit::SystemEvents::dayChangedNotification);
    EXPECT_TRUE(service().hasPendingResample());
    // While hidden, the remembered request is a mere flag; no timer is left to wake the service.
    EXPECT_EQ(m_clock.pendingCount(), 0);

    // Shown again with a request: cache emptied, every display sampled, a series started.
    service().setOccluded(false);
    // The job is there without moving the clock: a remembered request skips the debounce.
    EXPECT_EQ(m_jobs.size(), 1);
    EXPECT_TRUE(service().isResampleSeriesRunning());
    runJobs();

    // Hidden and shown with nothing asked: one sampling from the cache, no series.
    service().setOccluded(true);
    service().setOccluded(false);
    EXPECT_EQ(runJobs(), 1);
    EXPECT_FALSE(service().isResampleSeriesRunning());
}

TEST_F(WallpaperContrastServiceTest, SystemEventsRequestAResample)
{
    registerDisplays();
    struct Case
    {
        const char *name;
        std::function<void()> post;
    };
    // Four events that go through the debounce. The wake is posted on the workspace centre, the
    // others on the service's own, and the appearance change names the appearance object as its
    // sender.
    const QList<Case> cases {
        { "appearance", [this] {
             m_center.post(QString::fromLatin1(kit::Appearance::didChangeNotification), &m_appearance);
         } },
        { "clock", [this] { m_center.post(kit::SystemEvents::clockDidChangeNotification); } },
        { "day", [this] { m_center.post(kit::SystemEvents::dayChangedNotification); } },
        { "wake", [this] { m_workspace.post(kit::WorkspaceNotifications::didWake); } },
    };
    for (const Case &c : cases) {
        c.post();
        EXPECT_TRUE(service().hasPendingInvalidateResample()) << c.name;
        // Without this the request would still be waiting in the next case, which would then pass
        // whatever its event did.
        service().cancelPendingInvalidateResample();
    }
    // The screens: at once, from the cache.
    m_center.post(WallpaperContrastService::screenParametersDidChangeNotification);
    EXPECT_FALSE(service().hasPendingInvalidateResample());
    EXPECT_EQ(runJobs(), 1);
}

// ---- Profiles ----------------------------------------------------------------------------------------

TEST_F(WallpaperContrastServiceTest, ProfilesAreComparedAfterNormalising)
{
    // Two points with two weights, so this profile keeps its weights when normalised.
    const ContrastSamplingProfile face = ContrastSamplingProfile::make(
        QRectF(0.2, 0.2, 0.4, 0.3), { { 0.3, 0.3 }, { 0.5, 0.4 } }, QList<double> { 3, 1 }, qs("face"));
    // Unregistered: stored, no sampling.
    EXPECT_TRUE(service().updateSamplingProfile(face, qs("A")));
    EXPECT_TRUE(m_jobs.isEmpty());
    registerDisplays();

    EXPECT_FALSE(service().updateSamplingProfile(face, qs("A")));
    EXPECT_TRUE(m_jobs.isEmpty());

    // Weights of another count are left out before the comparison.
    ContrastSamplingProfile unweighted = face;
    // One weight for two points doesn't fit, so the weights are dropped. The stored profile then
    // differs from the one with weights 3 and 1, which makes this a change that samples again.
    unweighted.weights = { 1.0 };
    EXPECT_TRUE(service().updateSamplingProfile(unweighted, qs("A")));
    EXPECT_TRUE(service().samplingProfileByDisplay().at(qs("A")).weights.isEmpty());
    EXPECT_EQ(m_jobs.size(), 1);
    runJobs();

    // Back to the panel strip: the display's cached colour goes, and it is sampled again.
    EXPECT_TRUE(service().updateSamplingProfile(std::nullopt, qs("A")));
    EXPECT_FALSE(service().samplingProfileByDisplay().contains(qs("A")));
    EXPECT_EQ(m_jobs.size(), 1);
    // There is no longer a profile to remove, so nothing changes.
    EXPECT_FALSE(service().updateSamplingProfile(std::nullopt, qs("A")));

    // While hidden, a new profile waits for the windows to show.
    runJobs();
    service().setOccluded(true);
    // True says that the profile was stored as a change, not that a sampling was started.
    EXPECT_TRUE(service().updateSamplingProfile(face, qs("A")));
    EXPECT_TRUE(m_jobs.isEmpty());
    EXPECT_TRUE(service().hasPendingResample());
}

// ---- The store watch and the reset ---------------------------------------------------------------------

TEST_F(WallpaperContrastServiceTest, StoreEventsRequestAResamplePostAndReArmAfterARename)
{
    const QString file = m_dir.filePath(qs("wallpaper-setting"));
    // The file has to exist and be listed by the source before registerDisplays creates the
    // service, or there would be nothing to watch.
    QFile(file).open(QIODevice::WriteOnly);
    m_system.files = { file };
    registerDisplays();
    EXPECT_EQ(service().watchedStoreFiles(), QStringList { file });
    // The kernel queues the file's events; the next turn of the event loop reads them.
    const auto change = [&](const std::function<void()> &touch) {
        touch();
        // File events arrive through Qt's real event loop, while the service's delays run on the
        // test clock. A test has to turn the one and then advance the other.
        QCoreApplication::processEvents();
    };

    // A burst of writes, an attribute change and the source's own signal: one change, once it is quiet.
    change([&] {
        for (const char *part : { "li", "ght" }) {
            QFile setting(file);
            ASSERT_TRUE(setting.open(QIODevice::WriteOnly | QIODevice::Append));
            setting.write(part);
        }
    });
    change([&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    m_system.change();
    // Nothing yet at 40 ms, one notification by 60: the quiet time lies between. The resample
    // request appears at the same moment and begins its own debounce, so the notification comes
    // before the new sample.
    m_clock.advance(0.04);
    EXPECT_TRUE(m_posted.isEmpty());
    EXPECT_FALSE(service().hasPendingInvalidateResample());
    m_clock.advance(0.02);
    EXPECT_TRUE(service().hasPendingInvalidateResample());
    EXPECT_EQ(m_posted, QStringList { storeDidChange });

    // Replaced by a rename, as editors and desktops write: re-armed 50 ms later on the new file.
    change([&] {
        const QString replacement = m_dir.filePath(qs("wallpaper-setting.new"));
        QFile(replacement).open(QIODevice::WriteOnly);
        // A watch stays with the file and not with its name: after this line it belongs to "old",
        // and the new file under the old name is unwatched.
        ASSERT_TRUE(QFile::rename(file, m_dir.filePath(qs("old"))));
        ASSERT_TRUE(QFile::rename(replacement, file));
    });
    // At 0.06 the quiet time has passed and the change is posted, but the wait for the re-arm has
    // only just begun, so the list is empty. At 0.12 that wait is over too and the file is watched
    // again.
    m_clock.advance(0.06);
    EXPECT_EQ(m_posted.size(), 2);
    EXPECT_TRUE(service().watchedStoreFiles().isEmpty());
    m_clock.advance(0.06);
    EXPECT_EQ(service().watchedStoreFiles(), QStringList { file });

    // A removal after which every display goes away: no re-arm.
    change([&] { ASSERT_TRUE(QFile::remove(file)); });
    m_clock.advance(0.06);
    EXPECT_EQ(m_posted.size(), 3);
    // Called while the re-arm is still waiting. The wait must end with the reset, and the source's
    // own signal further down must no longer be answered either.
    service().resetAll();
    m_clock.advance(1);
    EXPECT_TRUE(service().watchedStoreFiles().isEmpty());
    m_system.change();
    m_clock.advance(1);
    EXPECT_EQ(m_posted.size(), 3);
}

TEST_F(WallpaperContrastServiceTest, ResetAllForgetsEverythingButTheSystemObservers)
{
    registerDisplays(true);
    // Gives A a profile of its own, so the reset has an entry to remove from that map too.
    service().updateSamplingProfile(ContrastSamplingProfile::make(QRectF(0, 0, 1, 1), {}, {}, qs("x")), qs("A"));
    runJobs();
    service().setOccluded(true);
    service().resetAll();
    EXPECT_TRUE(service().screens().empty());
    EXPECT_TRUE(service().samplingProfileByDisplay().empty());
    EXPECT_TRUE(service().lastURLByDisplay().empty());
    EXPECT_TRUE(service().colorCache().empty());
    EXPECT_FALSE(service().isOccluded());
    EXPECT_TRUE(service().state().displayIds().isEmpty());
    // A second state object reads the same defaults, which proves that the stored copy was emptied
    // along with the one in memory. Otherwise a later start would bring the displays back.
    WallpaperContrastState persisted(m_defaults, &m_appearance);
    persisted.load();
    EXPECT_TRUE(persisted.displayIds().isEmpty());

    m_center.post(kit::SystemEvents::dayChangedNotification);
    // This also shows that the hold was lifted: a hidden service would have remembered the event
    // without starting a debounce.
    EXPECT_TRUE(service().hasPendingInvalidateResample());
}

// ---- Regions and tokens ------------------------------------------------------------------------------------

TEST(WallpaperContrastServiceTokens, TheMenuBarStrip)
{
    struct Case
    {
        const char *name;
        QRectF frame;
        QRectF visibleFrame;
        QRectF strip;
    };
    // The height is the gap between the tops of the two frames, at least one point, divided by the
    // frame's height. Without a panel that is 1 / 500 = 0.002, at y 0.998. For the screen above,
    // the tops are 2000 and 1960, so 40 / 1000 = 0.04, at y 0.96 relative to its own frame. A
    // frame without size gives the whole unit square, as there is nothing to divide by.
    const QList<Case> cases {
        { "24-point panel", { 0, 0, 1000, 1000 }, { 0, 0, 1000, 976 }, { 0, 0.976, 1, 0.024 } },
        { "no panel: one point", { 0, 0, 1000, 500 }, { 0, 0, 1000, 500 }, { 0, 0.998, 1, 0.002 } },
        { "panel at the bottom only", { 0, 0, 800, 800 }, { 0, 40, 800, 760 }, { 0, 0.99875, 1, 0.00125 } },
        { "second screen above", { 0, 1000, 1000, 1000 }, { 0, 1000, 1000, 960 }, { 0, 0.96, 1, 0.04 } },
        { "no size", { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 1, 1 } },
    };
    for (const Case &c : cases) {
        kit::ScreenInfo info;
        info.frame = c.frame;
        info.visibleFrame = c.visibleFrame;
        const QRectF strip = WallpaperContrastService::menuBarStripRect(info);
        EXPECT_NEAR(strip.x(), c.strip.x(), 1e-9) << c.name;
        EXPECT_NEAR(strip.y(), c.strip.y(), 1e-9) << c.name;
        EXPECT_NEAR(strip.width(), c.strip.width(), 1e-9) << c.name;
        EXPECT_NEAR(strip.height(), c.strip.height(), 1e-9) << c.name;
    }
}

TEST(WallpaperContrastServiceTokens, VariantTokenParts)
{
    // Parts are split at "#" and then at their first colon, trimmed and put in lower case, so
    // "a:b:c" gives a the value b:c. A part without a colon, or with nothing before it, is left
    // out.
    EXPECT_EQ(WallpaperContrastService::parseVariantToken(qs("Provider :com.apple.X#style: Dark#bad#:#a:b:c")),
        (QHash<QString, QString> { { qs("provider"), qs("com.apple.x") }, { qs("style"), qs("dark") },
            { qs("a"), qs("b:c") } }));
    EXPECT_TRUE(WallpaperContrastService::parseVariantToken(std::nullopt).isEmpty());
    EXPECT_TRUE(WallpaperContrastService::parseVariantToken(qs("")).isEmpty());

    EXPECT_EQ(WallpaperContrastService::appearanceToken(std::nullopt, true), qs("appearance:dark"));
    EXPECT_EQ(WallpaperContrastService::appearanceToken(qs("style:dark"), false), qs("style:dark#appearance:light"));
    // A token that already names an appearance is returned as it stands, spelling included, even
    // where the flag says light. The name is matched without regard to case.
    EXPECT_EQ(WallpaperContrastService::appearanceToken(qs("Appearance:Dark"), false), qs("Appearance:Dark"));

    // The address isn't a local file, so no provider is derived from it.
    EXPECT_EQ(WallpaperContrastService::builtInProviderForPath(QUrl(qs("https://example.invalid/a.jpg"))),
        qs("unknown"));
    EXPECT_EQ(WallpaperContrastService::builtInProviderForPath(
                  QUrl::fromLocalFile(qs("/System/Library/Desktop Pictures/Ventura.heic"))),
        qs("com.apple.builtin"));
    // The first matching row wins.
    EXPECT_EQ(WallpaperContrastService::builtInProviderForPath(
                  QUrl::fromLocalFile(qs("/System/Library/Desktop Pictures/Sonoma.heic"))),
        qs("com.apple.wallpaper.choice.sonoma"));
    // The file name alone is enough here; the picture needn't lie in the system's folder.
    EXPECT_EQ(WallpaperContrastService::builtInProviderForPath(QUrl::fromLocalFile(qs("/home/u/WallpaperSequoia.heic"))),
        qs("com.apple.wallpaper.choice.sequoia"));
}

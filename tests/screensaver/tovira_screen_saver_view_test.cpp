/*
 * Drives the screen-saver view through its whole life: classification by width, face installation,
 * ticking, background, end notice, options sheet and the built-in clock. The fixture gives every
 * view the same settings, stores and notice centre, and a registry of faces that record what is
 * done to them in shared logs. Time comes from a test clock, so a test sets the instant, starts
 * the animation, advances the clock and compares the log with exact dates. Options are written
 * through a separate preferences object and reach a view when it is built or reloads.
 */
#include "saver_test_face.h"
#include "screen_saver_test_stores.h"

#include "facehost/background_layer_host_view.h"
#include "kit/defaults.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "kit/timer.h"
#include "screensaver/screen_saver_preferences.h"
#include "screensaver/tovira_screen_saver_view.h"
#include "settings/background_preset.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"
#include "support/approved_image.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The date is fixed and the zone is the machine's own, so expected ticks are built with the same
// helper or by adding seconds to its result.
QDateTime localTime(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2025, 1, 15), QTime(hour, minute, second, ms));
}

class SaverViewTest : public ScreenSaverStoresTest
{
protected:
    // Built in order of dependency: the base's stores first, then the clock, then the settings
    // that the registry entries refer to. The final drain lets work queued by the set-up finish
    // before a test starts counting.
    void SetUp() override
    {
        ScreenSaverStoresTest::SetUp();
        // Starting 250 ms past a whole second makes alignment visible: the first tick is due 750
        // ms later, at 10:00:01, and not a full second after the start.
        m_clock = std::make_unique<kit::TestClock>(localTime(10, 0, 0, 250));
        m_saver = std::make_unique<ScreenSaverProcessStores>();
        m_settingsDefaults = std::make_unique<kit::Defaults>(m_dir.filePath(qs("settings.json")));
        m_settings = std::make_unique<UserSettings>(*m_settingsDefaults);
        // The entries differ on purpose: minimal-analog is the face made as a view, and
        // word-clock, with false after the settings, is listed but cannot be made. Cadences are
        // mixed so that both tick intervals can be reached.
        m_registry = std::make_unique<FaceRegistry>(QList<FaceRegistry::Entry> {
            saverFaceEntry(qs("flip-type"), ScreenSaverCadence::seconds, log(qs("flip-type")), *m_settings),
            saverFaceEntry(qs("metro-timetable"), ScreenSaverCadence::minutes, log(qs("metro-timetable")), *m_settings),
            saverFaceEntry(qs("minimal-analog"), ScreenSaverCadence::seconds, log(qs("minimal-analog")), *m_settings,
                true, true),
            saverFaceEntry(qs("pixel-weather"), ScreenSaverCadence::minutes, log(qs("pixel-weather")), *m_settings),
            saverFaceEntry(qs("word-clock"), ScreenSaverCadence::seconds, log(qs("word-clock")), *m_settings, false),
        });
        m_clock->drain();
    }

    // Taken down in reverse: views go first because their environment holds raw pointers to the
    // settings, registry and stores. The options go before the assignment store they were built
    // on.
    void TearDown() override
    {
        m_views.clear();
        m_options.reset();
        m_optionsStore.reset();
        m_registry.reset();
        m_settings.reset();
        m_settingsDefaults.reset();
        m_saver.reset();
        m_clock.reset();
    }

    // The first request for an identifier creates its log and later ones return the same object. A
    // test can therefore hold the log that the registry's face writes to, and it outlives the
    // view.
    std::shared_ptr<SaverFaceLog> log(const QString &id)
    {
        std::shared_ptr<SaverFaceLog> &entry = m_logs[id];
        if (!entry)
            entry = std::make_shared<SaverFaceLog>();
        return entry;
    }

    // The options as the options window writes them, before or while a view reads them.
    ScreenSaverPreferences &options()
    {
        // Built on first use, over the same module defaults that makeView hands to the views. What
        // is written here is therefore seen by a view built afterwards, or by an existing one once
        // it reloads.
        if (!m_options) {
            m_optionsStore = std::make_unique<ScreenSaverAssignmentStore>(m_saver->assignmentStore());
            m_options = std::make_unique<ScreenSaverPreferences>(m_saver->moduleDefaults(), *m_optionsStore);
        }
        return *m_options;
    }

    // The view is owned by m_views, and the returned reference is valid until that list is
    // cleared. Growing the list moves only the pointers, so earlier references stay good. A
    // registry passed in must outlive the view.
    ToviraScreenSaverView &makeView(const QRectF &frame, bool isPreview = false, const FaceRegistry *registry = nullptr)
    {
        ToviraScreenSaverView::Environment environment;
        environment.settings = m_settings.get();
        environment.registry = registry ? registry : m_registry.get();
        environment.moduleDefaults = &m_saver->moduleDefaults();
        environment.suite = &m_saver->suite();
        environment.willStopCenter = &m_willStop;
        // The exit status is recorded instead of ending the process, which would take the test run
        // with it.
        environment.exitProcess = [this](int status) { m_exits.append(status); };
        m_views.push_back(std::make_unique<ToviraScreenSaverView>(frame, isPreview, std::move(environment)));
        return *m_views.back();
    }

    // 1000 is above the 800 limit for previews, so this view counts as a full saver and listens
    // for the end notice.
    ToviraScreenSaverView &makeFullView() { return makeView(QRectF(0, 0, 1000, 700)); }

    QTemporaryDir m_dir;
    std::unique_ptr<kit::TestClock> m_clock;
    std::unique_ptr<ScreenSaverProcessStores> m_saver;
    std::unique_ptr<kit::Defaults> m_settingsDefaults;
    std::unique_ptr<UserSettings> m_settings;
    std::unique_ptr<FaceRegistry> m_registry;
    std::map<QString, std::shared_ptr<SaverFaceLog>> m_logs;
    std::unique_ptr<ScreenSaverAssignmentStore> m_optionsStore;
    std::unique_ptr<ScreenSaverPreferences> m_options;
    kit::NotificationCenter m_willStop;
    QList<int> m_exits;
    // Declared last, so the views are destroyed before the members they point to even without an
    // explicit clear.
    std::vector<std::unique_ptr<ToviraScreenSaverView>> m_views;
};

// --- Kinds of view by width ---------------------------------------------------------------------------

TEST_F(SaverViewTest, PreviewAndThumbnailFollowTheWidthAtTheirThresholds)
{
    // apiPreview is what the caller passes; preview and thumbnail are what the view should make of
    // it together with the width.
    struct Case
    {
        const char *name;
        QRectF frame;
        bool apiPreview;
        bool preview;
        bool thumbnail;
    };
    // Both limits are inclusive: 250 is still a thumbnail and 251 is not, 800 is still a preview
    // and 801 is not. The flag can turn a wide view into a preview but not into a thumbnail.
    const Case cases[] = {
        { "zero frame", QRectF(), false, true, true },
        { "250 wide", QRectF(0, 0, 250, 180), false, true, true },
        { "251 wide", QRectF(0, 0, 251, 180), false, true, false },
        { "800 wide", QRectF(0, 0, 800, 600), false, true, false },
        { "801 wide", QRectF(0, 0, 801, 600), false, false, false },
        { "wide but flagged preview", QRectF(0, 0, 1600, 900), true, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Views of earlier cases are still alive and may be listening, so the count is compared
        // with the one just before this view was made.
        const int observers = m_willStop.observerCount();
        const ToviraScreenSaverView &view = makeView(c.frame, c.apiPreview);
        EXPECT_EQ(view.isPreviewMode(), c.preview);
        EXPECT_EQ(view.isThumbnail(), c.thumbnail);
        // Thumbnails build no host and no face; only a full saver listens for the end notice.
        EXPECT_EQ(view.hostView() == nullptr, c.thumbnail);
        EXPECT_EQ(view.currentFace() == nullptr, c.thumbnail);
        EXPECT_EQ(view.observesWillStop(), !c.preview);
        EXPECT_EQ(m_willStop.observerCount(), observers + (c.preview ? 0 : 1));
        EXPECT_TRUE(view.hasConfigureSheet());
    }
}

TEST_F(SaverViewTest, TheInitialiserLogsTheFrameAndTheKindOfView)
{
    // The capture has to exist before the view does, because the messages are written during
    // construction.
    const LogCapture capture("tovira.ScreenSaver");
    makeView(QRectF(0, 0, 801, 600));
    ASSERT_FALSE(capture.messages().isEmpty());
    EXPECT_EQ(capture.messages().first(),
        qs("init frame=801.000000x600.000000 isPreview(API)=false effectivePreview=false isThumbnail=false"));
    EXPECT_TRUE(capture.messages().contains(qs("installFace: installed flip-type at 801.000000x600.000000")));
}

// --- Face installation --------------------------------------------------------------------------------

TEST_F(SaverViewTest, TheFaceIsBuiltAtTheViewsSizeInsideTheScreenSaverContextAndBroughtToNow)
{
    // The choice is stored before the view is built, since construction reads the options and
    // installs the face straight away.
    options().setSelectedFaceId(qs("metro-timetable"));
    const ToviraScreenSaverView &view = makeFullView();
    const SaverFaceLog &metro = *log(qs("metro-timetable"));
    EXPECT_EQ(view.currentFaceId(), qs("metro-timetable"));
    ASSERT_EQ(metro.builtSizes.size(), 1);
    EXPECT_EQ(metro.builtSizes.first(), QSizeF(1000, 700));
    EXPECT_EQ(metro.builtInScreenSaverContext, QList<bool> { true });
    EXPECT_EQ(metro.activations, QList<bool> { true });
    // One update arrives without startAnimation, so the face shows the right time before the first
    // tick.
    ASSERT_EQ(metro.updates.size(), 1);
    EXPECT_EQ(metro.updates.first(), m_clock->now());
    EXPECT_EQ(metro.updateRenderDates.first(), m_clock->now());
    // The clock stands still here, so the colour the face saw can be computed again for the same
    // instant and compared exactly.
    EXPECT_EQ(metro.updateOverrides.first(), view.preferences().backgroundColor(m_clock->now()));
    // Every push was popped.
    EXPECT_TRUE(m_settings->renderContextState().screenSaverRenderingContextStack().isEmpty());
    // A context left on either stack would still apply to whatever is drawn later with these
    // settings.
    EXPECT_TRUE(m_settings->renderContextState().renderingDateContextStack().isEmpty());
    // A layer face sits in the face container at the whole size.
    ASSERT_EQ(view.hostView()->faceLayerContainer()->sublayers().size(), 1u);
    EXPECT_EQ(view.hostView()->faceLayerContainer()->sublayers().front()->frame(), QRectF(0, 0, 1000, 700));
}

TEST_F(SaverViewTest, AViewFaceBecomesTheHostsSubviewResizingWithIt)
{
    options().setSelectedFaceId(qs("minimal-analog"));
    const ToviraScreenSaverView &view = makeFullView();
    ASSERT_EQ(view.hostView()->subviews().size(), 1u);
    // This face is a view and not a bare layer, so it hangs under the host itself and the layer
    // container stays empty. The mask lets it follow the host in both directions.
    const kit::View &face = *view.hostView()->subviews().front();
    EXPECT_EQ(face.frame(), QRectF(0, 0, 1000, 700));
    EXPECT_EQ(face.autoresizingMask(), Qt::Horizontal | Qt::Vertical);
    EXPECT_TRUE(view.hostView()->faceLayerContainer()->sublayers().empty());
}

TEST_F(SaverViewTest, AFaceTheRegistryCannotMakeFallsBackToTheDefaultFaceThenToTheBuiltInClock)
{
    // word-clock is a known identifier whose entry makes no face, which takes the same path as a
    // missing one.
    options().setSelectedFaceId(qs("word-clock"));
    {
        const LogCapture capture("tovira.ScreenSaver");
        const ToviraScreenSaverView &view = makeFullView();
        EXPECT_TRUE(capture.messages().contains(qs("installFace: face not found for id=word-clock")));
        // The current identifier names the face actually shown, not the one that was asked for.
        EXPECT_EQ(view.currentFaceId(), qs("flip-type"));
        ASSERT_NE(view.currentFace(), nullptr);
        EXPECT_EQ(log(qs("flip-type"))->activations, QList<bool> { true });
    }
    // Neither face can be made: the built-in clock, full size, over the saver's background.
    const FaceRegistry bare({
        saverFaceEntry(qs("flip-type"), ScreenSaverCadence::seconds, log(qs("bare")), *m_settings, false),
        saverFaceEntry(qs("word-clock"), ScreenSaverCadence::seconds, log(qs("bare")), *m_settings, false),
    });
    const ToviraScreenSaverView &view = makeView(QRectF(0, 0, 1000, 700), false, &bare);
    // The built-in clock is not a registry face: currentFace stays null although a layer is in the
    // container.
    EXPECT_EQ(view.currentFace(), nullptr);
    ASSERT_EQ(view.hostView()->faceLayerContainer()->sublayers().size(), 1u);
    const QImage image = kit::renderLayerSnapshot(*view.layer(), QSizeF(1000, 700), 1);
    // The minute hand at 10:00 points up from the centre (500, 350 - 42 in y-down pixels).
    const QColor hand = image.pixelColor(500, 350 - 42 - 60);
    // The clock's centre lies at 0.56 of the height: 392 up from the bottom of 700, so 308 down
    // from the top. The sample is 60 above it, at row 248, and must be as light as the hand.
    EXPECT_GT(hand.lightness(), 200) << hand.name().toStdString();
    // These views hold a pointer to the local registry, so they must go before it leaves scope.
    m_views.clear();
}

TEST_F(SaverViewTest, AResizeRebuildsTheFaceAtTheNewSizeExceptInAThumbnail)
{
    ToviraScreenSaverView &view = makeFullView();
    const SaverFaceLog &flip = *log(qs("flip-type"));
    view.setFrameSize(QSizeF(1200, 800));
    EXPECT_EQ(view.hostView()->frame(), QRectF(0, 0, 1200, 800));
    ASSERT_EQ(flip.builtSizes.size(), 2);
    EXPECT_EQ(flip.builtSizes.last(), QSizeF(1200, 800));
    // The old face is deactivated before the new one is activated, so two are never active
    // together during a rebuild. The container then holds one layer, so the old one was removed.
    EXPECT_EQ(flip.activations, (QList<bool> { true, false, true }));
    EXPECT_EQ(view.hostView()->faceLayerContainer()->sublayers().size(), 1u);

    // A zero side changes the frame but builds nothing.
    view.setFrameSize(QSizeF(1200, 0));
    EXPECT_EQ(flip.builtSizes.size(), 2);

    // Sizes that are no sizes are refused at the boundary: nothing changes, nothing is rebuilt.
    view.setFrameSize(QSizeF(1200, 800));
    // Counted after the return to 1200 by 800, so the checks below hold whether or not that return
    // built a face.
    const qsizetype builds = flip.builtSizes.size();
    // Not-a-number, infinity and a negative side each keep the last good size, unlike the zero
    // side above, which is accepted as a frame.
    for (const QSizeF bad : { QSizeF(qQNaN(), 800), QSizeF(1200, qInf()), QSizeF(-1, 800) }) {
        view.setFrameSize(bad);
        EXPECT_EQ(view.bounds().size(), QSizeF(1200, 800));
        EXPECT_EQ(flip.builtSizes.size(), builds);
    }

    ToviraScreenSaverView &thumbnail = makeView(QRectF(0, 0, 200, 150));
    thumbnail.setFrameSize(QSizeF(240, 180));
    EXPECT_EQ(thumbnail.bounds().size(), QSizeF(240, 180));
    EXPECT_EQ(thumbnail.currentFace(), nullptr);
    // flip-type is the selected face, so one built by the thumbnail would have shown up in this
    // same log.
    EXPECT_EQ(flip.builtSizes.size(), builds);
}

// --- Animation ----------------------------------------------------------------------------------------

TEST_F(SaverViewTest, ASecondStartWithoutAStopIsBlockedAndChangesNothing)
{
    ToviraScreenSaverView &view = makeFullView();
    view.startAnimation();
    const kit::Timer *timer = view.updateTimer();
    ASSERT_NE(timer, nullptr);
    // The fire date is compared as well as the pointer, because a timer scheduled anew could keep
    // its address.
    const QDateTime fire = timer->fireDate();
    const LogCapture capture("tovira.ScreenSaver");
    view.startAnimation();
    EXPECT_EQ(capture.messages(), QStringList { qs("startAnimation: duplicate call blocked") });
    EXPECT_EQ(view.updateTimer(), timer);
    EXPECT_EQ(timer->fireDate(), fire);
    EXPECT_TRUE(view.isAnimationStarted());
}

// A start compares the view's own options with the face shown first, and reloads them afterwards.
// A change the view has not yet loaded is therefore picked up as an option but not as a face.
TEST_F(SaverViewTest, StartRebuildsTheFaceOnlyWhenItDifferedBeforeTheReload)
{
    // Chosen elsewhere (the application's assignment, another options window): the view's options still
    // hold the face shown, so the new face waits for the next set-up or resize.
    {
        ToviraScreenSaverView &view = makeFullView();
        options().setSelectedFaceId(qs("metro-timetable"));
        view.startAnimation();
        EXPECT_EQ(view.preferences().selectedFaceId().get(), qs("metro-timetable"));
        EXPECT_EQ(view.currentFaceId(), qs("flip-type"));
        EXPECT_TRUE(log(qs("metro-timetable"))->builtSizes.isEmpty());
        // One point of width is enough: any accepted new size rebuilds the face, now from the
        // reloaded options.
        view.setFrameSize(QSizeF(1001, 700));
        EXPECT_EQ(view.currentFaceId(), qs("metro-timetable"));
        m_views.clear();
    }
    // Chosen in this view's own options: it already differed, so the start shows it.
    options().setSelectedFaceId(qs("flip-type"));
    ToviraScreenSaverView &view = makeFullView();
    // Written through the view's own preferences, so the difference is already there when the
    // start compares.
    view.preferences().setSelectedFaceId(qs("pixel-weather"));
    view.startAnimation();
    EXPECT_EQ(view.currentFaceId(), qs("pixel-weather"));
    EXPECT_EQ(log(qs("pixel-weather"))->activations, QList<bool> { true });
}

TEST_F(SaverViewTest, TheUpdateIntervalRestsOnlyForMinutesFacesWithPowerSavingAndNoSeconds)
{
    struct Case
    {
        const char *name;
        const char *faceId;
        bool powerSaving;
        bool showsSeconds;
        double interval;
    };
    // The first row meets all three conditions and gets 60 seconds; each of the next three breaks
    // one and falls back to 1. A retired identifier is resolved before its cadence is looked up,
    // and an unknown one counts as needing every second.
    const Case cases[] = {
        { "minutes face resting", "metro-timetable", true, false, 60 },
        { "seconds shown", "metro-timetable", true, true, 1 },
        { "power saving off", "metro-timetable", false, false, 1 },
        { "seconds face", "flip-type", true, false, 1 },
        { "retired identifier of a minutes face", "barcode", true, false, 60 },
        { "face without a cadence", "no-such-face", true, false, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToviraScreenSaverView::updateInterval(*m_registry, qs(c.faceId), c.powerSaving, c.showsSeconds),
            c.interval);
    }
}

TEST_F(SaverViewTest, TheFirstFireIsTheNextWholeStepFromTheReferenceDate)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        double interval;
        QDateTime expected;
    };
    const QDateTime utcBase(QDate(2025, 1, 15), QTime(9, 0), QTimeZone::utc());
    // The date is rounded up to a whole step, and one already on a step stays as it is.
    // 09:00:30.250 with 60 gives 09:01:00, while 09:02:00 gives itself. A step of 0.25 is raised
    // to 1, so 09:00:01.100 gives 09:00:02 and not 09:00:01.250.
    const Case cases[] = {
        { "off a whole second", utcBase.addMSecs(250), 1, utcBase.addSecs(1) },
        { "on a whole second", utcBase.addSecs(7), 1, utcBase.addSecs(7) },
        { "off a whole minute", utcBase.addMSecs(30'250), 60, utcBase.addSecs(60) },
        { "on a whole minute", utcBase.addSecs(120), 60, utcBase.addSecs(120) },
        { "a step below a second counts as one", utcBase.addMSecs(1'100), 0.25, utcBase.addSecs(2) },
        { "local time, same instant", utcBase.addMSecs(400).toLocalTime(), 1, utcBase.addSecs(1) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Epoch milliseconds compare the instants, whatever time zone each date carries.
        EXPECT_EQ(ToviraScreenSaverView::alignedFireDate(c.now, c.interval).toMSecsSinceEpoch(),
            c.expected.toMSecsSinceEpoch());
    }
}

TEST_F(SaverViewTest, TicksFallOnWholeSecondsOrOnWholeMinutesWhenResting)
{
    struct Case
    {
        const char *name;
        const char *faceId;
        bool powerSaving;
        bool showsSeconds;
        QDateTime start;
        QList<QDateTime> ticks; // the updates after the installation's, in the first 125 s
    };
    // From 10:00:00.250 the window of 124.9 s ends at 10:02:05.150, so the ticks run from 10:00:01
    // to 10:02:05, which is 125 of them.
    QList<QDateTime> everySecond;
    for (int s = 1; s <= 125; ++s)
        everySecond.append(localTime(10, 0, 0).addSecs(s));
    // A start exactly on a second ticks at that instant too, so this list begins with 10:00:05
    // itself. The window ends at 10:02:09.900, which makes 10:02:09 the last tick.
    QList<QDateTime> everySecondFromStart;
    for (int s = 0; s <= 124; ++s)
        everySecondFromStart.append(localTime(10, 0, 5).addSecs(s));
    const Case cases[] = {
        { "seconds, off a whole second", "metro-timetable", true, true, localTime(10, 0, 0, 250), everySecond },
        { "seconds, on a whole second", "flip-type", false, false, localTime(10, 0, 5), everySecondFromStart },
        { "minutes, off a whole minute", "metro-timetable", true, false, localTime(10, 0, 30, 250),
            { localTime(10, 1, 0), localTime(10, 2, 0) } },
        { "minutes, on a whole minute", "metro-timetable", true, false, localTime(10, 2, 0),
            { localTime(10, 2, 0), localTime(10, 3, 0), localTime(10, 4, 0) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set before the view is built, since the installation's update and the first
        // fire date are both taken from it.
        m_clock->setNow(c.start);
        options().setSelectedFaceId(qs(c.faceId));
        options().setPowerSavingMode(c.powerSaving);
        options().setShowsSeconds(c.showsSeconds);
        ToviraScreenSaverView &view = makeFullView();
        view.startAnimation();
        const SaverFaceLog &face = *log(qs(c.faceId));
        // The log is shared by all cases with the same face, so earlier updates and the
        // installation's own are skipped by position.
        const qsizetype before = face.updates.size();
        m_clock->advance(124.9);
        EXPECT_EQ(face.updates.mid(before), c.ticks);
        // A view left alive would go on ticking into the shared log and spoil the next case.
        m_views.clear();
        m_clock->drain();
    }
}

TEST_F(SaverViewTest, EachTickSetsTheBackgroundOverrideAndUpdatesInsideTheScreenSaverContext)
{
    // With the dynamic palette even a solid background depends on the time, so each tick has to
    // compute the colour for its own instant.
    options().setBackgroundMode(ScreenSaverBackgroundMode::solid);
    options().setPalettePreset(BackgroundPreset::dynamic);
    ToviraScreenSaverView &view = makeFullView();
    view.startAnimation();
    // Another writer of the override (an editor preview) in between: the tick sets it again.
    m_settings->previewOverrideState().setPreviewBackgroundOverride(QColor(Qt::red));
    // The tick must clear this display too: its override applies without one, as the empty value
    // below shows.
    m_settings->previewOverrideState().setPreviewBackgroundOverrideDisplayId(qs("display-2"));
    m_clock->advance(3.0);
    const SaverFaceLog &face = *log(qs("flip-type"));
    // From 10:00:00.250, three seconds bring ticks at :01, :02 and :03, which with the
    // installation's update makes four.
    ASSERT_GE(face.updates.size(), 4);
    // Index 0 is the installation's update, made before the foreign override was set, so the loop
    // starts at the first tick.
    for (qsizetype i = 1; i < face.updates.size(); ++i) {
        SCOPED_TRACE(i);
        const QDateTime tick = face.updates.at(i);
        EXPECT_EQ(face.updateOverrides.at(i), view.preferences().backgroundColor(tick));
        EXPECT_EQ(face.updateOverrideDisplays.at(i), std::nullopt);
        EXPECT_TRUE(face.updateScreenSaverFlags.at(i));
        EXPECT_EQ(face.updateRenderDates.at(i), tick);
    }
    EXPECT_TRUE(m_settings->renderContextState().screenSaverRenderingContextStack().isEmpty());
    // It stays set after the tick.
    EXPECT_EQ(m_settings->previewOverrideState().previewBackgroundOverride(),
        view.preferences().backgroundColor(face.updates.last()));
}

TEST_F(SaverViewTest, TheBackgroundFollowsTheModeAndTheDriftStopsWithTheAnimation)
{
    struct Case
    {
        const char *name;
        ScreenSaverBackgroundMode mode;
        BackgroundPreset palette;
        bool drifts;
    };
    // Only the mode decides about the drift. A gradient palette stays still in solid mode, and a
    // solid palette drifts in a gradient mode.
    const Case cases[] = {
        { "solid colour", ScreenSaverBackgroundMode::solid, BackgroundPreset::appleBlue, false },
        { "solid over a gradient palette", ScreenSaverBackgroundMode::solid, BackgroundPreset::gradientNight, false },
        { "solid sky", ScreenSaverBackgroundMode::solid, BackgroundPreset::dynamic, false },
        { "animated gradient", ScreenSaverBackgroundMode::animatedGradient, BackgroundPreset::gradientNight, true },
        { "fluid gradient", ScreenSaverBackgroundMode::fluidGradient, BackgroundPreset::dynamic, true },
        { "gradient of a solid palette", ScreenSaverBackgroundMode::animatedGradient, BackgroundPreset::appleBlue,
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        options().setBackgroundMode(c.mode);
        options().setPalettePreset(c.palette);
        ToviraScreenSaverView &view = makeFullView();
        const QDateTime now = m_clock->now();
        const QList<QColor> colors = view.gradientColors(now);
        ASSERT_EQ(colors.size(), 2);
        // A solid palette has no second colour of its own, so the gradient runs from its
        // representative colour to the same colour taken 30 percent towards black.
        if (c.palette == BackgroundPreset::appleBlue) {
            const QColor representative = representativeColor(c.palette, now, std::nullopt);
            EXPECT_EQ(colors, (QList<QColor> { representative, interpolateColor(representative, Qt::black, 0.3) }));
        }
        const kit::GradientLayer &gradient = *view.hostView()->gradientLayer();
        // A solid background is still drawn by the gradient layer, with the same colour at both
        // ends. For the dynamic palette that colour is the midpoint of its two gradient colours.
        if (c.mode == ScreenSaverBackgroundMode::solid) {
            const QColor expected = c.palette == BackgroundPreset::dynamic
                ? interpolateColor(colors.at(0), colors.at(1), 0.5)
                : representativeColor(c.palette, now, std::nullopt);
            EXPECT_EQ(gradient.colors(), (QList<QColor> { expected, expected }));
        } else {
            EXPECT_EQ(gradient.colors(), colors);
        }
        // The drift is already running here, before startAnimation: building the view sets it up.
        const QStringList keys = gradient.animationKeys();
        EXPECT_EQ(keys.contains(qs("startShift")) && keys.contains(qs("endShift")), c.drifts);
        // Over the drift the face is kept as one image, not drawn again at every frame of the background.
        const BackgroundLayerHostView &host = *view.hostView();
        // The face is the host's first subview or the first layer in the container, depending on
        // its kind.
        const kit::Layer *face = !host.subviews().empty() ? host.subviews().front()->layer().get()
            : !host.faceLayerContainer()->sublayers().empty()
            ? host.faceLayerContainer()->sublayers().front().get()
            : nullptr;
        ASSERT_TRUE(face);
        EXPECT_EQ(face->shouldRasterize(), c.drifts);
        // The drift repaints the whole screen; a few frames a second show it.
        for (const char *key : { "startShift", "endShift" }) {
            // In the cases without drift there is no animation to look at, and the check is passed
            // over. 0.25 s between frames means four a second.
            if (const std::optional<kit::Animation> drift = gradient.animation(qs(key))) {
                EXPECT_EQ(drift->preferredFrameInterval(), 0.25) << key;
            }
        }
        view.startAnimation();
        // Stopping must leave neither animation behind, and must also work where none was added.
        view.stopAnimation();
        EXPECT_FALSE(gradient.animationKeys().contains(qs("startShift")));
        EXPECT_FALSE(gradient.animationKeys().contains(qs("endShift")));
        m_views.clear();
        m_clock->drain();
    }
}

TEST_F(SaverViewTest, StopEndsTheTicksAndDeactivatesTheFaceWhichStaysInstalled)
{
    ToviraScreenSaverView &view = makeFullView();
    view.startAnimation();
    m_clock->advance(2.0);
    const SaverFaceLog &face = *log(qs("flip-type"));
    const qsizetype updates = face.updates.size();
    view.stopAnimation();
    EXPECT_FALSE(view.isAnimationStarted());
    EXPECT_EQ(view.updateTimer(), nullptr);
    EXPECT_EQ(face.activations, (QList<bool> { true, false }));
    // The layer stays in place, so the last picture remains visible after the stop.
    EXPECT_EQ(view.hostView()->faceLayerContainer()->sublayers().size(), 1u);
    m_clock->advance(5.0);
    EXPECT_EQ(face.updates.size(), updates);
    // Started again: the same face ticks on, not set active again.
    view.startAnimation();
    // The restart happens at 10:00:07.250, so advancing one second passes the tick at 10:00:08.
    m_clock->advance(1.0);
    EXPECT_GT(face.updates.size(), updates);
    EXPECT_EQ(face.activations, (QList<bool> { true, false }));
}

TEST_F(SaverViewTest, AFullSaverExitsTwoSecondsAfterTheEndNoticeAndAPreviewIgnoresIt)
{
    // A preview at the widest allowed size. The single log message expected below shows that only
    // the full view heard the notice.
    makeView(QRectF(0, 0, 800, 600));
    makeFullView();
    const LogCapture capture("tovira.ScreenSaver");
    m_willStop.post(QString(ToviraScreenSaverView::willStopNotification));
    EXPECT_EQ(capture.messages(), QStringList { qs("willstop notification received, scheduling exit(0)") });
    // Stopping one millisecond short and then adding it pins the delay to exactly two seconds.
    m_clock->advance(1.999);
    EXPECT_TRUE(m_exits.isEmpty());
    m_clock->advance(0.001);
    EXPECT_EQ(m_exits, QList<int> { 0 });
    // The end does not depend on the view still being there.
    m_willStop.post(QString(ToviraScreenSaverView::willStopNotification));
    // Cleared while the exit is pending: the scheduled call must not rely on anything the view
    // owns.
    m_views.clear();
    m_clock->advance(2.0);
    EXPECT_EQ(m_exits, (QList<int> { 0, 0 }));
}

TEST_F(SaverViewTest, TicksQueuedForAViewThatIsGoneDoNothing)
{
    ToviraScreenSaverView &view = makeFullView();
    view.startAnimation();
    // 750 ms from 10:00:00.250 lands exactly on the tick.
    m_clock->advance(0.75); // the tick at 10:00:01 is queued and run
    const qsizetype updates = log(qs("flip-type"))->updates.size();
    m_views.clear();
    m_clock->advance(3.0);
    EXPECT_EQ(log(qs("flip-type"))->updates.size(), updates);
}

TEST_F(SaverViewTest, TheConfigureSheetReloadsTheOptionsAndIsNewEachTime)
{
    // An empty frame makes a thumbnail, which still has to offer its options.
    ToviraScreenSaverView &view = makeView(QRectF());
    // Written after the view read its options, so the view still holds flip-type until it reloads.
    options().setSelectedFaceId(qs("metro-timetable"));
    const LogCapture capture("tovira.ScreenSaver");
    const std::unique_ptr<QWidget> first = view.configureSheet();
    const std::unique_ptr<QWidget> second = view.configureSheet();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    // The message carries the old identifier, so it is written before the reload; the check after
    // it sees the new one.
    EXPECT_TRUE(capture.messages().contains(qs("configureSheet accessed — faceId=flip-type")));
    EXPECT_EQ(view.preferences().selectedFaceId().get(), qs("metro-timetable"));
}

// --- The thumbnail clock ------------------------------------------------------------------------------

TEST_F(SaverViewTest, TheThumbnailDrawsTheBuiltInClockYUp)
{
    // At half past three the hands point in clearly different directions, and a picture drawn
    // upside down would put the minute hand at twelve.
    m_clock->setNow(localTime(3, 30, 0));
    options().setPalettePreset(BackgroundPreset::gradientNight);
    const ToviraScreenSaverView &view = makeView(QRectF(0, 0, 240, 180));
    const QImage image = kit::renderLayerSnapshot(*view.layer(), QSizeF(240, 180), 1);
    ASSERT_FALSE(image.isNull());
    // Centre (120, 100.8) y up, r = 50.4; image rows count from the top.
    const auto pixel = [&](double x, double yUp) { return image.pixelColor(int(x), int(180 - yUp)); };
    const double cx = 120, cy = 100.8, r = 50.4;
    // The minute hand points straight down.
    EXPECT_GT(pixel(cx, cy - 0.6 * r).lightness(), 200);
    // The hour hand, halfway between three and four.
    const double hour = M_PI / 2 - 2 * M_PI * 3.5 / 12;
    // Half past three is 105 degrees clockwise from twelve, so the angle is 90 - 105 = -15
    // degrees, just below three o'clock. At 0.35 of the radius that is about 17 right and 4.6
    // down, pixel (137, 83).
    EXPECT_GT(pixel(cx + 0.35 * r * std::cos(hour), cy + 0.35 * r * std::sin(hour)).lightness(), 200);
    // Nothing towards twelve or nine.
    EXPECT_LT(pixel(cx, cy + 0.6 * r).lightness(), 150);
    // The hand samples must exceed 200 and the empty ones stay under 150, a gap that keeps hand
    // and background clearly apart.
    EXPECT_LT(pixel(cx - 0.6 * r, cy).lightness(), 150);
    // The gradient runs from the top-left corner (first colour) to the bottom-right one (second).
    const QList<QColor> colors = view.gradientColors(m_clock->now());
    // The corners lie farthest from the clock, so the background can be read there; a few steps
    // per channel are allowed.
    const QColor topLeft = image.pixelColor(0, 0);
    const QColor bottomRight = image.pixelColor(239, 179);
    EXPECT_NEAR(topLeft.red(), colors.at(0).red(), 6);
    EXPECT_NEAR(topLeft.blue(), colors.at(0).blue(), 6);
    EXPECT_NEAR(bottomRight.red(), colors.at(1).red(), 6);
    EXPECT_NEAR(bottomRight.blue(), colors.at(1).blue(), 6);
    // The samples above explain a failure at known points; the approved image covers the rest of
    // the drawing.
    EXPECT_TRUE(matchesApprovedImage(image, qs(TOVIRA_TEST_DIR "/approved/thumbnail-clock.png")));
}

} // namespace

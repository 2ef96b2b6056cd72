/*
 * Shows a clock face over a solid or gradient background, or just a built-in clock when the view
 * is a thumbnail. Construction loads the preferences and builds the host view, face and
 * background; startAnimation() loads them again and arms a timer, whose ticks queue updateFace()
 * on the main queue; stopAnimation() cancels the timer and the drift. Preferences are copied into
 * the shared settings before a face is built, and faces are built and updated between a push and a
 * pop on the settings' context stacks. Outside preview mode, a will-stop notice schedules the end
 * of the process.
 */
#include "screensaver/tovira_screen_saver_view.h"

#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/defaults.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "kit/timer.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_configure_window.h"
#include "screensaver/screen_saver_fallback_clock.h"
#include "screensaver/screen_saver_preferences.h"
#include "settings/background_preset.h"
#include "settings/color_functions.h"
#include "settings/dynamic_sky_color.h"
#include "settings/user_settings.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("ScreenSaver");
}

const char *boolText(bool value)
{
    return value ? "true" : "false";
}

QDateTime now()
{
    return kit::Clock::current().now();
}

// The background's slow animations (the drift, 24 s each way; the colours' 2 s transitions) move the
// gradient by a few pixels a frame at most, yet each frame repaints the whole screen: a few frames a
// second show them as well as the display's rate does, at a fraction of the cost.
constexpr double backgroundFrameInterval = 0.25;

// An interval of 0.25 s means four frames a second. The callers use this after starting the
// animation that `key` names.
void paceAnimation(kit::Layer &layer, const QString &key)
{
    layer.paceAnimation(key, backgroundFrameInterval);
}

bool drifts(ScreenSaverBackgroundMode mode)
{
    return mode == ScreenSaverBackgroundMode::animatedGradient
        || mode == ScreenSaverBackgroundMode::fluidGradient;
}

} // namespace

// One center for the whole process, made on first use. The program posts the end notice here, and
// a view listens here unless its environment names another center.
kit::NotificationCenter &ToviraScreenSaverView::willStopCenter()
{
    static kit::NotificationCenter center;
    return center;
}

ToviraScreenSaverView::ToviraScreenSaverView(const QRectF &frame, bool isPreview)
    : ToviraScreenSaverView(frame, isPreview, Environment())
{
}

// A pointer or function left empty in the environment falls back to the shared object or default
// behaviour, so the public constructor can pass an empty one. setUpHostView() must come last: it
// reads the preferences and both size flags.
ToviraScreenSaverView::ToviraScreenSaverView(const QRectF &frame, bool isPreview, Environment environment)
    : ScreenSaverView(frame, isPreview)
    , m_settings(environment.settings ? *environment.settings : UserSettings::shared())
    , m_registry(environment.registry ? *environment.registry : FaceRegistry::shared())
    , m_willStopCenter(environment.willStopCenter ? *environment.willStopCenter : willStopCenter())
    , m_exitProcess(environment.exitProcess ? std::move(environment.exitProcess)
                                            : [](int status) { QCoreApplication::exit(status); })
{
    kit::Defaults &moduleDefaults = environment.moduleDefaults
        ? *environment.moduleDefaults
        : ScreenSaverPreferences::moduleDefaults(environment.bundleIdentifier);
    m_assignmentStore = std::make_unique<ScreenSaverAssignmentStore>(
        environment.suite ? *environment.suite : ScreenSaverAssignmentStore::suiteDefaults());
    m_preferences = std::make_unique<ScreenSaverPreferences>(moduleDefaults, *m_assignmentStore);
    // Width decides as well as the flag, so a narrow frame counts as a preview even when the
    // caller passed false. Both flags are settled from the first frame; setFrameSize() does not
    // revise them. The empty frame used for the options window makes a thumbnail, which needs no
    // host view.
    m_isPreviewMode = isPreview || frame.width() <= previewThreshold;
    m_isThumbnail = frame == QRectF(0, 0, 0, 0) || frame.width() <= thumbnailThreshold;
    qCInfo(logCategory()).noquote() << QString::asprintf(
        "init frame=%fx%f isPreview(API)=%s effectivePreview=%s isThumbnail=%s", frame.width(), frame.height(),
        boolText(isPreview), boolText(m_isPreviewMode), boolText(m_isThumbnail));
    setUpHostView();
}

ToviraScreenSaverView::~ToviraScreenSaverView()
{
    // The timer's and the observer's callbacks hold a bare pointer to this view, so both are cut
    // off before the members go.
    if (m_updateTimer)
        m_updateTimer->invalidate();
    m_willStopObserver.reset();
    if (m_currentFace)
        m_currentFace->setActive(false);
}

double ToviraScreenSaverView::updateInterval(
    const FaceRegistry &registry, const QString &faceId, bool powerSavingMode, bool showsSeconds)
{
    // Only power saving without seconds can slow the updates: a face listed with the minutes
    // cadence then gets 60 s. A face missing from the table gets 1 s. The id is resolved first, so
    // that a legacy id finds its entry.
    if (!powerSavingMode || showsSeconds)
        return 1.0;
    const auto &cadences = registry.screenSaverCadenceByFaceId();
    const auto found = cadences.constFind(FaceRegistry::resolveLegacyFaceId(faceId));
    return found != cadences.cend() && *found == ScreenSaverCadence::minutes ? 60.0 : 1.0;
}

QDateTime ToviraScreenSaverView::alignedFireDate(const QDateTime &now, double interval)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Times are counted in whole milliseconds from the reference. An interval under 1 s is raised
    // to 1 s, which also keeps the step from being 0 in the division below.
    const qint64 stepMs = std::llround(std::max(interval, 1.0) * 1000.0);
    const qint64 elapsed = reference.msecsTo(now);
    // The smallest multiple not before now (floor division also for dates before the reference).
    qint64 steps = elapsed / stepMs;
    // Integer division rounds toward zero, so only a positive remainder needs a step more. With a
    // 60,000 ms step, 90,500 gives 1, then 2, and fires at 120,000; -90,500 gives -1 and fires at
    // -60,000; exactly 60,000 stays as it is.
    if (steps * stepMs < elapsed)
        ++steps;
    // The zone changes only how the date reads, not the instant. For a 60 s interval at 10:15:20
    // the result is 10:16:00, so a minute hand moves as the minute turns.
    return reference.addMSecs(steps * stepMs).toTimeZone(now.timeZone());
}

void ToviraScreenSaverView::setUpHostView()
{
    // Loaded and copied to the shared settings before installFace(), so that the face is built
    // from the current choices.
    m_preferences->reloadFromDefaults(true);
    m_preferences->applyToSharedSettings(m_settings);
    setAnimationTimeInterval(1.0 / 30.0);
    layer()->setBackgroundColor(Qt::black);
    // A thumbnail stops here with no host view, face or will-stop observer; drawRect() paints its
    // clock. Later code therefore has to test m_hostView and m_currentFace before using them.
    if (m_isThumbnail) {
        setNeedsDisplay();
        return;
    }
    auto hostView = std::make_unique<BackgroundLayerHostView>(bounds());
    hostView->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
    m_hostView = addSubview(std::move(hostView));
    installFace();
    applyBackground();
    if (drifts(m_preferences->backgroundMode().get())) {
        m_hostView->startGradientDrift(gradientColors(now()));
        paceAnimation(*m_hostView->gradientLayer(), QStringLiteral("startShift"));
        paceAnimation(*m_hostView->gradientLayer(), QStringLiteral("endShift"));
    }
    scheduleExitOnWillStop();
}

template <typename Call> void ToviraScreenSaverView::withScreenSaverContext(const QDateTime *date, Call call)
{
    // Marks the settings as rendering for the screen saver while `call` runs, and with a date also
    // fixes the time to render. Pushes and pops must stay paired under the same condition, or the
    // state would leak into later rendering. `date` may be null and is read only before the call.
    UserSettingsRenderContextState &context = m_settings.renderContextState();
    context.screenSaverRenderingContextStack().push(true);
    if (date)
        context.renderingDateContextStack().push(*date);
    call();
    if (date)
        context.renderingDateContextStack().pop();
    context.screenSaverRenderingContextStack().pop();
}

void ToviraScreenSaverView::installFace()
{
    const QSizeF size = bounds().size();
    // Written as a negated comparison so that NaN is refused too. Returning here leaves the face
    // already shown untouched, since nothing has been removed yet.
    if (!m_hostView || !(size.width() > 0) || !(size.height() > 0))
        return;
    const QString faceId = m_preferences->selectedFaceId().get();
    if (m_currentFace)
        m_currentFace->setActive(false);
    // The old content leaves the host view first; the old face object lives on until the new one
    // replaces it at the end.
    m_hostView->removeFaceContent();

    QString shownId = faceId;
    std::unique_ptr<ClockFace> face = m_registry.makeFace(faceId);
    if (!face) {
        qCCritical(logCategory()).noquote()
            << QString::asprintf("installFace: face not found for id=%s", qPrintable(faceId));
        // Rather the default face than a bare background; rather the built-in clock than nothing.
        shownId = FaceRegistry::defaultFaceId();
        // When the default face is the one that just failed, a second try would be pointless.
        if (shownId != faceId)
            face = m_registry.makeFace(shownId);
        if (!face) {
            m_currentFace.reset();
            std::shared_ptr<kit::Layer> clock = ScreenSaverFallbackClock::makeLayer([] { return now(); });
            clock->setFrame(QRectF(QPointF(), size));
            m_hostView->installFaceLayer(std::move(clock));
            // Tells updateFace() to redraw the clock layer on each tick, as there is no face
            // object to update.
            m_drawsFallbackClockAtFullSize = true;
            return;
        }
    }
    m_drawsFallbackClockAtFullSize = false;

    // Over a drifting background, which repaints the whole screen a few times a second, the face is kept
    // as an image and drawn again only where it changes.
    const bool keepsFaceDrawing = drifts(m_preferences->backgroundMode().get());
    const QDateTime date = now();
    // Set before the face is built, so that it is in place while the face makes its content.
    // updateFace() sets it again, because the colour is computed for a date.
    m_settings.previewOverrideState().setPreviewBackgroundOverride(m_preferences->backgroundColor(date));
    m_settings.previewOverrideState().setPreviewBackgroundOverrideDisplayId(std::nullopt);
    // The face's view is preferred, and its layer is asked for only when there is no view. Either
    // gets a transparent background, so that the host's background shows through.
    withScreenSaverContext(nullptr, [&] {
        if (std::unique_ptr<kit::View> view = face->makeView(size)) {
            view->setFrame(QRectF(QPointF(), size));
            view->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
            view->layer()->setBackgroundColor(Qt::transparent);
            view->layer()->setShouldRasterize(keepsFaceDrawing);
            m_hostView->addSubview(std::move(view));
        } else if (std::shared_ptr<kit::Layer> faceLayer = face->makeLayer(size)) {
            faceLayer->setFrame(QRectF(QPointF(), size));
            faceLayer->setBackgroundColor(Qt::transparent);
            faceLayer->setShouldRasterize(keepsFaceDrawing);
            m_hostView->installFaceLayer(std::move(faceLayer));
        }
    });
    face->setActive(true);
    qCInfo(logCategory()).noquote() << QString::asprintf(
        "installFace: installed %s at %fx%f", qPrintable(shownId), size.width(), size.height());
    // Updated at once, because the first timer tick may be up to 60 s away.
    withScreenSaverContext(&date, [&] { face->update(date); });
    m_currentFace = std::move(face);
    // Records the face shown, not the one chosen. After a fall back to the default the two differ,
    // so the next startAnimation() tries the chosen face again.
    m_currentFaceId = shownId;
}

QList<QColor> ToviraScreenSaverView::gradientColors(const QDateTime &date) const
{
    // Each branch returns exactly two colours, and callers index 0 and 1 without checking. The
    // dynamic palette takes them from the sky at `date`; others use their gradient pair if they
    // have one.
    const BackgroundPreset palette = m_preferences->palettePreset().get();
    if (palette == BackgroundPreset::dynamic) {
        const DynamicSkyColor::SkyColors sky = DynamicSkyColor::colorsForClockTime(date);
        return { sky[0], sky[1] };
    }
    if (const std::optional<BackgroundGradientColors> pair = colors(palette, date, std::nullopt))
        return { (*pair)[0], (*pair)[1] };
    const QColor color = representativeColor(palette, date, std::nullopt);
    // A palette without a pair gets its single colour and the same colour mixed with black by a
    // factor of 0.3.
    return { color, interpolateColor(color, QColor(0, 0, 0), 0.3) };
}

void ToviraScreenSaverView::applyBackground()
{
    if (!m_hostView)
        return;
    // Worked out anew on each tick, so that a palette that depends on the time follows the clock.
    // In solid mode the dynamic palette is reduced to the midpoint of its two sky colours.
    const QList<QColor> colors = gradientColors(now());
    if (m_preferences->backgroundMode().get() == ScreenSaverBackgroundMode::solid) {
        const BackgroundPreset palette = m_preferences->palettePreset().get();
        const QColor color = palette == BackgroundPreset::dynamic
            ? interpolateColor(colors.at(0), colors.at(1), 0.5)
            : representativeColor(palette, now(), std::nullopt);
        m_hostView->applySolidColor(color, true);
        return;
    }
    m_hostView->animateGradientColors(colors);
    paceAnimation(*m_hostView->gradientLayer(), QStringLiteral("colors"));
}

void ToviraScreenSaverView::startAnimation()
{
    if (m_isAnimationStarted) {
        qCInfo(logCategory()) << "startAnimation: duplicate call blocked";
        return;
    }
    // Decided before the reload: a face that already differed is rebuilt, a new choice waits.
    const bool showsSelectedFace = m_currentFaceId == m_preferences->selectedFaceId().get();
    // Set until stopAnimation() clears it, so a repeated start neither reloads the preferences nor
    // rearms the timer. The reload comes before startUpdateTimer(), which derives its interval
    // from the preferences.
    m_isAnimationStarted = true;
    qCInfo(logCategory()) << "startAnimation";
    m_preferences->reloadFromDefaults(true);
    m_preferences->applyToSharedSettings(m_settings);
    if (!showsSelectedFace)
        installFace();
    ScreenSaverView::startAnimation();
    startUpdateTimer();
}

void ToviraScreenSaverView::startUpdateTimer()
{
    if (m_updateTimer)
        m_updateTimer->invalidate();
    // Computed once per start: a change to the face, power saving or seconds affects the rhythm
    // when the timer is next started.
    const double interval = updateInterval(m_registry, m_preferences->selectedFaceId().get(),
        m_preferences->powerSavingMode().get(), m_preferences->showsSeconds().get());
    const QDateTime firstFire = alignedFireDate(now(), interval);
    // Invalidating the timer does not take back a turn already queued, so the queued work checks
    // this weak pointer before touching the view, which may be gone by then.
    std::weak_ptr<int> alive = m_lifetime;
    m_updateTimer = kit::Timer::scheduledTimer(firstFire, interval, true, 0.0, [this, alive] {
        // The tick's work runs on its own turn, not inside the timer's callout.
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                updateFace();
        });
    });
}

void ToviraScreenSaverView::updateFace()
{
    // The override colour, the rendering context and the update share this one date, so the face
    // is drawn for a single instant.
    const QDateTime date = now();
    applyBackground();
    if (m_currentFace) {
        m_settings.previewOverrideState().setPreviewBackgroundOverride(m_preferences->backgroundColor(date));
        m_settings.previewOverrideState().setPreviewBackgroundOverrideDisplayId(std::nullopt);
        withScreenSaverContext(&date, [&] { m_currentFace->update(date); });
    }
    // The built-in clock has no update of its own: its hands move by drawing again.
    if (m_isThumbnail)
        setNeedsDisplay();
    if (m_drawsFallbackClockAtFullSize && m_hostView) {
        for (const std::shared_ptr<kit::Layer> &clock : m_hostView->faceLayerContainer()->sublayers())
            ScreenSaverFallbackClock::redraw(*clock);
    }
}

void ToviraScreenSaverView::stopAnimation()
{
    qCInfo(logCategory()) << "stopAnimation";
    // Cleared so that a later startAnimation() is not taken for a duplicate.
    m_isAnimationStarted = false;
    if (m_updateTimer) {
        m_updateTimer->invalidate();
        m_updateTimer.reset();
    }
    if (m_hostView) {
        // Both drift animations go, since each of their frames repaints the whole screen. The face
        // is only made inactive, so its last picture stays in the host view.
        m_hostView->gradientLayer()->removeAnimation(QStringLiteral("startShift"));
        m_hostView->gradientLayer()->removeAnimation(QStringLiteral("endShift"));
    }
    if (m_currentFace)
        m_currentFace->setActive(false);
    ScreenSaverView::stopAnimation();
}

void ToviraScreenSaverView::animateOneFrame() { }

bool ToviraScreenSaverView::hasConfigureSheet() const
{
    return true;
}

std::unique_ptr<QWidget> ToviraScreenSaverView::configureSheet()
{
    qCInfo(logCategory()).noquote() << QString::asprintf(
        "configureSheet accessed — faceId=%s", qPrintable(m_preferences->selectedFaceId().get()));
    // Loaded again so that the window opens with the stored values. The id logged above is the one
    // held before this.
    m_preferences->reloadFromDefaults(true);
    return ScreenSaverConfigureWindow::makeWindow(*m_preferences);
}

void ToviraScreenSaverView::setFrameSize(QSizeF size)
{
    ScreenSaverView::setFrameSize(size);
    // A size the base refused changes nothing.
    if (bounds().size() != size)
        return;
    // The host view lies in this view's own coordinates, so its origin is zero wherever this
    // view's frame is.
    if (m_hostView)
        m_hostView->setFrame(QRectF(QPointF(), bounds().size()));
    // A face is built for one size, so a new size means a new face. An empty size keeps the old
    // one until a usable size comes.
    if (!m_isThumbnail && size.width() > 0 && size.height() > 0)
        installFace();
}

void ToviraScreenSaverView::scheduleExitOnWillStop()
{
    // A preview gets no delayed exit; the program ends it at the first signal.
    if (m_isPreviewMode)
        return;
    m_willStopObserver = m_willStopCenter.addObserver(
        QString(willStopNotification), nullptr, [this](const kit::Notification &) {
            qCInfo(logCategory()) << "willstop notification received, scheduling exit(0)";
            exitAfterWillStop();
        });
}

void ToviraScreenSaverView::exitAfterWillStop()
{
    // The end of the process does not depend on the view still being there.
    kit::MainQueue::asyncAfter(exitDelay, [exitProcess = m_exitProcess] { exitProcess(0); });
}

void ToviraScreenSaverView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    ScreenSaverView::drawRect(painter, dirtyRect);
    // The clock is painted for the full bounds, whatever part was asked for, because its layout
    // depends on the whole size.
    if (m_isThumbnail)
        drawFallbackClock(painter, bounds().size());
}

void ToviraScreenSaverView::drawFallbackClock(QPainter &painter, QSizeF size) const
{
    // Read once, so that the hands and the background colours belong to the same moment.
    const QDateTime date = now();
    ScreenSaverFallbackClock::draw(painter, size, date, gradientColors(date));
}

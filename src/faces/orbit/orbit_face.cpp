/*
 * Shows the time as three concentric arcs, seconds outermost and hours innermost, each over a full
 * track circle, with a text overlay on top. makeView() builds the rings and keeps shared pointers
 * to them, through which update() moves them later. Each update compares the new fractions with
 * the stored ones: an ordinary step changes the stroke end in a short transaction, while a fall
 * past the top fills the ring and then unwinds it. The stored fractions, seconds setting and
 * colours decide what is animated or restyled, so a new tree has to reset the fractions first.
 */
#include "faces/orbit/orbit_face.h"

#include "complications/face_environment_keys.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/orbit/orbit_ring_layer.h"
#include "faces/orbit/orbit_snapshot_view.h"
#include "faces/orbit/orbit_text_overlay.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

using LayerFaceHelpers::withAlpha;

// Tracks pass a stroke end of 1 and are full circles; arcs pass 0 and stay empty until the first
// update.
std::shared_ptr<OrbitRingLayer> makeCircle(
    const QString &name, QPointF center, qreal radius, qreal lineWidth, const QColor &color, qreal strokeEnd)
{
    auto layer = std::make_shared<OrbitRingLayer>(center, radius);
    layer->setName(name);
    layer->setStrokeColor(color);
    layer->setLineWidth(lineWidth);
    layer->setStrokeEnd(strokeEnd);
    return layer;
}

} // namespace

// Each length derives from the shorter side. At 400 × 300 the radius is 90, the line width 7.2,
// the minute radius 72, the hour radius 54, the outer edge 93.6 and the font size 22.5.
// Neighbouring radii are 2.5 line widths apart, which leaves 1.5 widths, here 10.8, clear between
// the strokes.
OrbitFace::Geometry OrbitFace::geometry(QSizeF size)
{
    Geometry g;
    g.center = QPointF(size.width() / 2, size.height() / 2);
    g.radius = 0.3 * std::min(size.width(), size.height());
    g.lineWidth = 0.08 * g.radius;
    g.minuteRadius = g.radius - 2.5 * g.lineWidth;
    g.hourRadius = g.radius - 5 * g.lineWidth;
    g.outerEdge = g.radius + g.lineWidth / 2;
    g.fontSize = 0.25 * g.radius;
    return g;
}

// Only whole units count, so the minute arc moves once a minute and the hour arc once an hour.
// 15:45:30 gives 0.5, 0.75 and 0.25; noon and midnight both give an hour fraction of 0.
OrbitFace::Fractions OrbitFace::fractions(const QTime &time)
{
    return { time.second() / 60.0, time.minute() / 60.0, (time.hour() % 12) / 12.0 };
}

// Tells passing the top from a smaller step back: 59 to 0 seconds goes from 0.983 to 0 and wraps,
// as does 11 to 12 o'clock from 0.917 to 0, while 0.5 to 0.1 does not. A last value of −1 never
// wraps.
bool OrbitFace::wraps(qreal last, qreal next)
{
    return next < 0.2 && last > 0.8;
}

OrbitFace::RingAlphas OrbitFace::ringAlphas(bool transparent)
{
    // The track and hour alphas keep their defaults in both cases.
    RingAlphas alphas;
    if (transparent) {
        alphas.second = 0.4;
        alphas.minute = 0.7;
    }
    return alphas;
}

OrbitFace::RingColors OrbitFace::ringColors(const ThemePalette &palette)
{
    const RingAlphas alphas = ringAlphas(palette.isTransparent);
    RingColors colors;
    colors.base = withAlpha(palette.isTransparent ? palette.textBase : palette.textPrimary, 1.0);
    colors.track = withAlpha(colors.base, alphas.track);
    colors.second = withAlpha(colors.base, alphas.second);
    colors.minute = withAlpha(colors.base, alphas.minute);
    colors.hour = withAlpha(colors.base, alphas.hour);
    return colors;
}

QString OrbitFace::faceId()
{
    return QStringLiteral("circle-progress");
}

OrbitFace::OrbitFace()
    : m_tagline(kit::tr("Concentric arcs that fill as time passes"))
    , m_badges { kit::tr("Arcs") }
    , m_state(std::make_shared<OrbitState>())
    , m_timeZone(QTimeZone::systemTimeZone())
{
}

OrbitFace::~OrbitFace() = default;

QString OrbitFace::id() const
{
    return faceId();
}

QString OrbitFace::name() const
{
    return QStringLiteral("Orbit");
}

FaceCategory OrbitFace::category() const
{
    return FaceCategory::abstract;
}

QString OrbitFace::tagline() const
{
    return m_tagline;
}

QStringList OrbitFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> OrbitFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

// Overwrites the ring pointers, so update() moves only the rings of the view made last; those of
// an earlier view stay where they are.
std::unique_ptr<kit::View> OrbitFace::makeView(QSizeF size)
{
    // The display id is settled before the palette is read, because the palette is looked up per
    // display.
    adoptRenderingDisplayId(m_displayId);
    auto container = std::make_unique<kit::View>();
    container->setFrame(QRectF(QPointF(), size));
    container->layer()->setName(QStringLiteral("orbit-view"));
    container->layer()->setBackgroundColor(Qt::transparent);

    const Geometry g = geometry(size);
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, m_state->date.get());
    const RingColors colors = ringColors(palette);
    // Circles of no size draw their paths in the container's space; their repaints stay within what
    // they draw.
    m_secondTrackRing = makeCircle(QStringLiteral("orbit-track-second"), g.center, g.radius, g.lineWidth, colors.track, 1);
    m_minuteTrackRing = makeCircle(QStringLiteral("orbit-track-minute"), g.center, g.minuteRadius, g.lineWidth, colors.track, 1);
    m_hourTrackRing = makeCircle(QStringLiteral("orbit-track-hour"), g.center, g.hourRadius, g.lineWidth, colors.track, 1);
    m_secondRing = makeCircle(QStringLiteral("orbit-ring-second"), g.center, g.radius, g.lineWidth, colors.second, 0);
    m_minuteRing = makeCircle(QStringLiteral("orbit-ring-minute"), g.center, g.minuteRadius, g.lineWidth, colors.minute, 0);
    m_hourRing = makeCircle(QStringLiteral("orbit-ring-hour"), g.center, g.hourRadius, g.lineWidth, colors.hour, 0);
    kit::Layer &root = *container->layer();
    // The tracks take the lowest places and the arcs are added after them, so each arc paints over
    // its track.
    root.insertSublayer(m_secondTrackRing, 0);
    root.insertSublayer(m_minuteTrackRing, 1);
    root.insertSublayer(m_hourTrackRing, 2);
    for (const auto &arc : { m_secondRing, m_minuteRing, m_hourRing })
        root.addSublayer(arc);

    // The shadows follow the palette of the present time, whereas the colours above follow the
    // state's date, which may be older until the update below sets it.
    const ThemePalette now = UserSettings::shared().themePalette(m_displayId, kit::Clock::current().now());
    m_lastTransparent = now.isTransparent;
    applyShadows(now, now.isTransparent);

    auto overlay = std::make_unique<OrbitTextOverlay>(m_state, m_displayId, g.fontSize, m_timeZone);
    overlay->setFrame(QRectF(QPointF(), size));
    overlay->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
    container->addSubview(std::move(overlay));

    // A new tree draws its first state at once: the last fractions describe the old tree, and without
    // them no arc wraps.
    m_lastSecondStroke = m_lastMinuteStroke = m_lastHourStroke = -1;
    update(kit::Clock::current().now());
    container->layoutSubtreeIfNeeded();
    return container;
}

// The rings are null until makeView() has run, and update() may come earlier, hence the check. The
// instant transaction keeps the new shadows from fading in.
void OrbitFace::applyShadows(const ThemePalette &palette, bool transparent)
{
    LayerFaceHelpers::InstantTransaction transaction;
    for (const auto &layer :
        { m_secondTrackRing, m_minuteTrackRing, m_hourTrackRing, m_secondRing, m_minuteRing, m_hourRing })
        if (layer)
            ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::stroke, transparent, *layer, palette);
}

void OrbitFace::update(const QDateTime &date)
{
    // The date is set first because refreshColors() reads it back from the state.
    m_state->date.set(date);
    // Must come before m_lastTransparent is replaced below, since it compares with the old value.
    // In the other order, a change of transparency alone would leave the rings in their old
    // colours.
    const bool restyled = refreshColors();

    UserSettings &settings = UserSettings::shared();
    const ThemePalette now = settings.themePalette(m_displayId, kit::Clock::current().now());
    if (!m_lastTransparent || *m_lastTransparent != now.isTransparent || restyled) {
        m_lastTransparent = now.isTransparent;
        applyShadows(now, now.isTransparent);
    }

    const Fractions f = fractions(date.toTimeZone(m_timeZone).time());
    const bool showsSeconds = settings.showsSecondsForFace(faceId());
    // Empty on the first update. An empty optional equals neither true nor false, so that update
    // does not take the animated branch below.
    const std::optional<bool> previous = m_lastShowsSeconds;
    m_lastShowsSeconds = showsSeconds;
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    // Seconds that just appeared show at once at the current second rather than running round.
    const bool secondWraps = showsSeconds && previous == true && wraps(m_lastSecondStroke, f.second);
    const bool minuteWraps = wraps(m_lastMinuteStroke, f.minute);
    const bool hourWraps = wraps(m_lastHourStroke, f.hour);

    kit::Transaction::begin();
    // A switch of the seconds setting turns off the animation for the minute and hour arcs too, as
    // all three share this transaction.
    if (!reduceMotion && previous == showsSeconds) {
        kit::Transaction::setAnimationDuration(stepDuration);
        kit::Transaction::setAnimationTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeOut));
    } else {
        kit::Transaction::setDisableActions(true);
    }
    if (m_secondTrackRing)
        m_secondTrackRing->setHidden(!showsSeconds);
    if (m_secondRing) {
        m_secondRing->setHidden(!showsSeconds);
        // A hidden arc is left alone, so that nothing changes within the minute; it is set again the
        // moment it shows, at once (the seconds setting then differs from the last update's).
        if (showsSeconds && !secondWraps)
            m_secondRing->setStrokeEnd(f.second);
    }
    // A wrapping arc is left out, because an ordinary step would run it backwards round the
    // circle, from 0.983 down to 0. The loop below handles it.
    if (m_minuteRing && !minuteWraps)
        m_minuteRing->setStrokeEnd(f.minute);
    if (m_hourRing && !hourWraps)
        m_hourRing->setStrokeEnd(f.hour);
    kit::Transaction::commit();

    // A null ring means that there is nothing to wrap, either because the value did not pass the
    // top or because no view has been made.
    const std::pair<OrbitRingLayer *, std::pair<qreal, qreal>> wrapping[] = {
        { secondWraps ? m_secondRing.get() : nullptr, { m_lastSecondStroke, f.second } },
        { minuteWraps ? m_minuteRing.get() : nullptr, { m_lastMinuteStroke, f.minute } },
        { hourWraps ? m_hourRing.get() : nullptr, { m_lastHourStroke, f.hour } },
    };
    for (const auto &[ring, values] : wrapping) {
        if (!ring)
            continue;
        // With reduced motion the wrapped ring jumps to its new value without filling first.
        if (reduceMotion) {
            LayerFaceHelpers::InstantTransaction transaction;
            ring->setStrokeEnd(values.second);
        } else {
            animateRingWrap(*ring, values.first, values.second);
        }
    }

    // Stored last, since the wrap tests and the starting values above need the old fractions. The
    // second is recorded even while its arc is hidden; the check of the previous setting keeps
    // that value from starting a wrap when the arc reappears.
    m_lastSecondStroke = f.second;
    m_lastMinuteStroke = f.minute;
    m_lastHourStroke = f.hour;
}

// Fills the ring to the top and then shrinks it to the new value. For minutes going from 59 to 0,
// the stroke end runs from 0.983 to 1, speeding up, and then from 1 to 0, slowing down, each in
// wrapHalfDuration.
void OrbitFace::animateRingWrap(OrbitRingLayer &ring, qreal from, qreal to)
{
    // The group carries the motion: the model value changes without an implicit step of its own.
    {
        LayerFaceHelpers::InstantTransaction transaction;
        ring.setStrokeEnd(to);
    }
    const QString key = QStringLiteral("strokeEnd");
    kit::Animation up = kit::Animation::basic(key);
    up.setFromValue(from);
    up.setToValue(1.0);
    up.setDuration(wrapHalfDuration);
    up.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeIn));
    kit::Animation down = kit::Animation::basic(key);
    down.setFromValue(1.0);
    down.setToValue(to);
    // The second half starts when the first ends; without the offset both would drive the same key
    // at once.
    down.setBeginTime(wrapHalfDuration);
    down.setDuration(wrapHalfDuration);
    down.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeOut));
    kit::Animation group = kit::Animation::group({ up, down });
    // Covers both halves, so that the second one has time to finish.
    group.setDuration(2 * wrapHalfDuration);
    ring.addAnimation(group, QStringLiteral("wrap"));
}

// Returns whether the rings were recoloured, which makes update() apply the shadows again as well.
bool OrbitFace::refreshColors()
{
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, m_state->date.get());
    const QString hex = hexString(withAlpha(palette.textPrimary, 1.0));
    // m_lastTransparent is compared here but not written; update() and makeView() store it
    // together with the shadows.
    if (m_lastForegroundHex == hex && m_lastTransparent == palette.isTransparent)
        return false;
    m_lastForegroundHex = hex;
    const RingColors colors = ringColors(palette);
    LayerFaceHelpers::InstantTransaction transaction;
    for (const auto &track : { m_secondTrackRing, m_minuteTrackRing, m_hourTrackRing })
        if (track)
            track->setStrokeColor(colors.track);
    const std::pair<OrbitRingLayer *, QColor> arcs[]
        = { { m_secondRing.get(), colors.second }, { m_minuteRing.get(), colors.minute }, { m_hourRing.get(), colors.hour } };
    for (const auto &[arc, color] : arcs)
        if (arc)
            arc->setStrokeColor(color);
    return true;
}

// Goes through update(), so the shared state and the rings of an existing view take on the render
// date too. The image itself comes from a separate view on the same state, whose snapshot mode is
// set before it is rendered.
QImage OrbitFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    update(faceRenderDate(kit::Clock::current().now()));
    OrbitSnapshotView view(m_state, m_displayId);
    view.setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}

// Gives the square around the outermost stroke as fractions of the canvas. At 400 × 300 the edge
// is 93.6, so x is 106.4 / 400 = 0.266, y is 56.4 / 300 = 0.188, the width 0.468 and the height
// 0.624.
std::optional<QRectF> OrbitFace::contentBounds(QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Written as a negated test so that NaN is refused along with zero and negative sizes, all
    // before the divisions below.
    if (!(w > 0 && h > 0))
        return std::nullopt;
    const qreal edge = geometry(size).outerEdge;
    return QRectF((w / 2 - edge) / w, (h / 2 - edge) / h, 2 * edge / w, 2 * edge / h);
}

/*
 * Draws a ring whose arc, hand and dot move to a new place once per time key, and publishes the
 * date to the text drawn over it. makeView computes centre and radius, builds the layers and the
 * overlay, then calls update for the first drawing. update passes the date on through the shared
 * HorizonState, lets refreshColors compare the palette, and moves the ring only if the time key is
 * new. The moving parts share one duration and one timing curve, which keeps the hand's tip, its
 * fade and the dot together during a step.
 */
#include "faces/horizon/horizon_face.h"

#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "faces/core/analog_dial.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/horizon/horizon_snapshot_view.h"
#include "faces/horizon/horizon_text_overlay.h"
#include "faces/orbit/orbit_ring_layer.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

using LayerFaceHelpers::withAlpha;

// Used by both step and setShapePath, so that all moving parts follow the same curve.
kit::TimingFunction stepTiming()
{
    return kit::TimingFunction(kit::TimingFunction::Name::easeOut);
}

// Sets `key` of `layer` to `to`: with `animated`, in a basic animation from what is on screen (`shown`
// gives it) under the key itself, replacing the last step; else at once.
template <typename Layer, typename Shown, typename Set>
void step(Layer &layer, const QString &key, Shown shown, const QVariant &to, bool animated, Set set)
{
    // Read before the new value is set, so that a step which interrupts another starts from where
    // the layer is seen and does not jump.
    const QVariant from = animated ? QVariant(shown(*layer.presentation())) : QVariant();
    // The layer itself takes the final value at once, without an implicit action. The animation
    // added below only covers the way there, and the layer rests at the target when it ends.
    AnalogDial::withoutActions([&] { set(layer); });
    if (!animated)
        return;
    kit::Animation animation = kit::Animation::basic(key);
    animation.setFromValue(from);
    animation.setToValue(to);
    animation.setDuration(HorizonFace::stepDuration);
    animation.setTimingFunction(stepTiming());
    layer.addAnimation(animation, key);
}

std::shared_ptr<kit::ShapeLayer> makeRingLayer(const QString &name, const QPainterPath &path, qreal lineWidth)
{
    auto layer = std::make_shared<kit::ShapeLayer>();
    layer->setName(name);
    layer->setPath(path);
    // No fill colour is given, only a line. The stroke colour is left to the caller, and makeView
    // passes an empty path that update fills in later.
    layer->setFillColor(QColor());
    layer->setLineWidth(lineWidth);
    return layer;
}

} // namespace

// Also the key under which update looks up the seconds setting.
QString HorizonFace::faceId()
{
    return QStringLiteral("linear-sweep");
}

// A canvas of 800 × 600 gives 180.
qreal HorizonFace::ringRadius(QSizeF size)
{
    return 0.3 * std::min(size.width(), size.height());
}

// Whole seconds only, so 15 gives 0.25 and 59 gives 0.983. With seconds shown the ring is
// therefore never quite closed, and at second 0 the arc is empty.
qreal HorizonFace::progress(const QDateTime &date, bool showsSeconds)
{
    return showsSeconds ? date.toLocalTime().time().second() / 60.0 : 1.0;
}

// Progress 0 is the point straight above the centre, where makeView first puts the dot. Around
// (400, 300) with radius 180, progress 0.25 gives (580, 300).
QPointF HorizonFace::tip(QPointF center, qreal radius, qreal p)
{
    const qreal theta = AnalogDial::angle(p);
    return center + radius * QPointF(std::cos(theta), std::sin(theta));
}

// The state exists from the start, so update and setActive can run before there is a view.
HorizonFace::HorizonFace()
    : m_tagline(kit::tr("A sweep hand circling a ring each minute"))
    , m_badges { kit::tr("Sweep") }
    , m_state(std::make_shared<HorizonState>())
{
}

HorizonFace::~HorizonFace() = default;

QString HorizonFace::id() const
{
    return faceId();
}

QString HorizonFace::name() const
{
    return QStringLiteral("Horizon");
}

FaceCategory HorizonFace::category() const
{
    return FaceCategory::abstract;
}

QString HorizonFace::tagline() const
{
    return m_tagline;
}

QStringList HorizonFace::galleryBadges() const
{
    return m_badges;
}

// Contains none of the ring; its layers are created in makeView.
std::shared_ptr<kit::Layer> HorizonFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

std::unique_ptr<kit::View> HorizonFace::makeView(QSizeF size)
{
    // Comes first because the palette lookup and the overlay below both use the display id.
    adoptRenderingDisplayId(m_displayId);
    auto container = std::make_unique<kit::View>();
    container->setFrame(QRectF(QPointF(), size));
    container->layer()->setName(QStringLiteral("horizon-view"));
    container->layer()->setBackgroundColor(Qt::transparent);
    const qreal w = size.width();
    const qreal h = size.height();
    // Kept for update, which derives the hand's tip and the gradient's unit coordinates from these
    // three values. They change only here, so the ring does not follow a later resize of the
    // container.
    m_viewSize = size;
    m_center = QPointF(0.5 * w, 0.5 * h);
    m_radius = ringRadius(size);
    const qreal r = m_radius;
    const QColor foreground = UserSettings::shared().themePalette(m_displayId, m_state->date.get()).textPrimary;

    // Shape layers of no size draw their paths in the container's space; their repaints stay within
    // what they draw.
    // The whole circle as a ring, which repaints under the hand at every frame: a ring's band is filled,
    // not stroked.
    m_track = std::make_shared<OrbitRingLayer>(m_center, r);
    m_track->setName(QStringLiteral("horizon-track"));
    m_track->setLineWidth(2.0);
    m_track->setStrokeColor(withAlpha(foreground, 0.08));
    container->layer()->addSublayer(m_track);

    // Its steps repaint the box of the arc drawn, not the whole ring's square.
    m_arcProgress = std::make_shared<OrbitRingLayer>(m_center, r);
    m_arcProgress->setName(QStringLiteral("horizon-arc-progress"));
    m_arcProgress->setLineWidth(2.0);
    m_arcProgress->setStrokeColor(withAlpha(foreground, 0.3));
    m_arcProgress->setStrokeEnd(0);
    container->layer()->addSublayer(m_arcProgress);

    m_sweepGradient = std::make_shared<kit::GradientLayer>();
    m_sweepGradient->setName(QStringLiteral("horizon-sweep-gradient"));
    m_sweepGradient->setFrame(QRectF(QPointF(), size));
    m_sweepGradient->setType(kit::GradientLayer::Type::axial);
    // The gradient covers the whole canvas and the mask cuts the hand out of it, so the line fades
    // in from the centre. The mask's colour is opaque, which leaves the hand's opacity to the
    // gradient alone.
    m_sweepGradient->setColors({ QColor(Qt::transparent), withAlpha(foreground, 0.4) });
    m_sweepMask = makeRingLayer(QStringLiteral("horizon-sweep-mask"), QPainterPath(), 1.5);
    m_sweepMask->setStrokeColor(withAlpha(foreground, 1.0));
    m_sweepMask->setLineCap(kit::ShapeLayer::LineCap::round);
    m_sweepGradient->setMask(m_sweepMask);
    container->layer()->addSublayer(m_sweepGradient);
    // Gradient points are fractions of the layer's size, so an empty canvas would mean a division
    // by zero.
    if (w > 0 && h > 0)
        m_sweepGradient->setStartPoint(QPointF(m_center.x() / w, m_center.y() / h));

    QPainterPath disc;
    // The circle is drawn around the origin, so the layer's position is the middle of the dot.
    disc.addEllipse(QRectF(-4, -4, 8, 8));
    m_sweepDot = std::make_shared<kit::ShapeLayer>();
    m_sweepDot->setName(QStringLiteral("horizon-sweep-dot"));
    m_sweepDot->setPath(disc);
    m_sweepDot->setFillColor(withAlpha(foreground, 1.0));
    m_sweepDot->setPosition(QPointF(m_center.x(), m_center.y() + r));
    container->layer()->addSublayer(m_sweepDot);

    // Shares m_state with the face, which is how a date set in update reaches the text.
    auto overlay = std::make_unique<HorizonTextOverlay>(
        m_state, m_displayId, 0.35 * r, 2 * r, ComplicationEditingState::shared());
    setComplicationSlotEnvironmentValues(*overlay, m_displayId);
    overlay->setFrame(QRectF(QPointF(), size));
    overlay->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
    container->addSubview(std::move(overlay));

    // A new tree draws its first state at once, shadows included: the caches describe the old tree.
    m_lastUpdateKey.reset();
    m_lastTransparent.reset();
    update(kit::Clock::current().now());
    container->layoutSubtreeIfNeeded();
    return container;
}

void HorizonFace::update(const QDateTime &date)
{
    // Set before refreshColors, which takes the palette for this date, and ahead of the key check,
    // so the overlay receives the date even when the ring stays as it is.
    m_state->date.set(date);
    refreshColors();

    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(faceId());
    // A switch of the setting changes the unit of the key and which layers are visible. Clearing
    // the key forces a redraw, and one without animation.
    if (m_lastShowsSeconds != showsSeconds) {
        m_lastShowsSeconds = showsSeconds;
        m_lastUpdateKey.reset();
    }
    const qint64 seconds = date.toSecsSinceEpoch();
    // The integer division makes one key of a whole minute: 125 and 179 seconds both give 2.
    const qint64 key = showsSeconds ? seconds : seconds / 60;
    const qreal p = progress(date, showsSeconds);
    // Has to be evaluated before the key is stored below, since an empty key marks the first
    // drawing.
    const bool animated = showsSeconds && m_lastUpdateKey && !kit::AccessibilitySettings::reduceMotion();
    if (m_lastUpdateKey == key)
        return;
    m_lastUpdateKey = key;

    AnalogDial::withoutActions([&] {
        if (m_sweepDot)
            m_sweepDot->setHidden(!showsSeconds);
        if (m_sweepGradient)
            m_sweepGradient->setHidden(!showsSeconds);
    });

    // Without seconds the hand and dot are hidden, so they keep their old place until seconds
    // return.
    if (showsSeconds) {
        const QPointF t = tip(m_center, m_radius, p);
        QPainterPath hand;
        hand.moveTo(m_center);
        hand.lineTo(t);
        setShapePath(m_sweepMask.get(), hand, animated, stepDuration);
        if (m_sweepDot) {
            // The dot travels in a straight line between two points of the circle. For one second,
            // 6°, on a radius of 180 it leaves the ring by about 0.25 points at most.
            step(*m_sweepDot, QStringLiteral("position"), [](const kit::ShapeLayer &shown) { return shown.position(); }, t, animated,
                [&](kit::ShapeLayer &dot) { dot.setPosition(t); });
        }
        if (m_sweepGradient) {
            // The end point moves with the tip, so the hand reaches full strength there. On 800 ×
            // 600 a tip at (580, 300) becomes (0.725, 0.5). The lower bound of 1 prevents a
            // division by zero.
            const QPointF end(t.x() / std::max(m_viewSize.width(), qreal(1)),
                t.y() / std::max(m_viewSize.height(), qreal(1)));
            step(*m_sweepGradient, QStringLiteral("endPoint"),
                [](const kit::GradientLayer &shown) { return shown.endPoint(); }, end,
                animated, [&](kit::GradientLayer &gradient) { gradient.setEndPoint(end); });
        }
    }
    if (m_arcProgress) {
        // Runs in both modes. At the turn of the minute the target drops from 59/60 to 0, and the
        // arc runs back to nothing within a single step.
        step(*m_arcProgress, QStringLiteral("strokeEnd"), [](const kit::ShapeLayer &shown) { return shown.strokeEnd(); }, p,
            animated,
            [&](kit::ShapeLayer &arc) { arc.setStrokeEnd(p); });
    }
}

// The counterpart of step for paths, which have to be wrapped with QVariant::fromValue. A null
// layer is accepted, as update may run before makeView.
void HorizonFace::setShapePath(kit::ShapeLayer *layer, const QPainterPath &path, bool animated, double duration)
{
    if (!layer)
        return;
    const QVariant from = animated ? QVariant::fromValue(layer->presentation()->path()) : QVariant();
    AnalogDial::withoutActions([&] { layer->setPath(path); });
    if (!animated)
        return;
    kit::Animation animation = kit::Animation::basic(QStringLiteral("path"));
    animation.setFromValue(from);
    animation.setToValue(QVariant::fromValue(path));
    animation.setDuration(duration);
    animation.setTimingFunction(stepTiming());
    layer->addAnimation(animation, QStringLiteral("path"));
}

void HorizonFace::refreshColors()
{
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, m_state->date.get());
    // Compared at full opacity, so a theme colour that differs only in alpha is not taken as a
    // change.
    const QString hex = hexString(withAlpha(palette.textPrimary, 1.0));
    const bool transparent = palette.isTransparent;
    const bool sameColour = m_lastForegroundHex == hex;
    // makeView clears m_lastTransparent but not the colour, so a new tree passes this check and
    // gets its shadows. Its colours are set again only if they differ from the remembered one, as
    // makeView has already applied them.
    if (m_lastTransparent && sameColour && *m_lastTransparent == transparent)
        return;
    m_lastForegroundHex = hex;
    m_lastTransparent = transparent;
    const QColor foreground = palette.textPrimary;
    // Keeps a change of theme from fading in through implicit actions.
    AnalogDial::withoutActions([&] {
        if (!sameColour) {
            if (m_track)
                m_track->setStrokeColor(withAlpha(foreground, 0.08));
            if (m_arcProgress)
                m_arcProgress->setStrokeColor(withAlpha(foreground, 0.3));
            if (m_sweepMask)
                m_sweepMask->setStrokeColor(withAlpha(foreground, 1.0));
            if (m_sweepDot)
                m_sweepDot->setFillColor(withAlpha(foreground, 1.0));
            if (m_sweepGradient)
                m_sweepGradient->setColors({ QColor(Qt::transparent), withAlpha(foreground, 0.4) });
        }
        using ClockFaceStyle::ShadowLevel;
        // The mask is absent because the hand's shadow belongs to the gradient layer it cuts.
        const std::pair<kit::Layer *, ShadowLevel> shadowed[] = { { m_track.get(), ShadowLevel::stroke },
            { m_arcProgress.get(), ShadowLevel::stroke }, { m_sweepGradient.get(), ShadowLevel::stroke },
            { m_sweepDot.get(), ShadowLevel::detail } };
        for (const auto &[layer, level] : shadowed) {
            if (layer)
                ClockFaceStyle::applyLayerShadow(level, transparent, *layer, palette);
        }
    });
}

// Only the shared state changes; the ring's layers are not touched.
void HorizonFace::setActive(bool active)
{
    m_state->isActive.set(active);
}

QImage HorizonFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    // Publishes the render date first, because the snapshot view reads the same state. The live
    // ring and overlay move to that date as well, until the next update.
    update(faceRenderDate(kit::Clock::current().now()));
    HorizonSnapshotView view(m_state, m_displayId);
    view.setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> HorizonFace::complicationSlots(QSizeF) const
{
    // The rectangle is in fractions of the canvas, so the size is not needed. Margins of 0.15 on
    // both sides centre it horizontally.
    return { InlineDateSlot::declaration(QRectF(0.15, 0.52, 0.7, 0.1)) };
}

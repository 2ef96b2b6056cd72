/*
 * Runs the moon face: three shape layers (orbit ring, disc, lit part) in a container view, with a
 * text overlay on top that reads a shared state. makeView() builds the layers and runs a first
 * update; later ticks go through update(), which publishes the text values, redraws the lit part
 * when a new phase angle comes and recolours the layers. A new container size comes back through a
 * closure that recomputes the geometry and then redraws the lit part. Snapshots update the same
 * state but draw in a separate view.
 */
#include "faces/phase/phase_face.h"

#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "faces/core/clock_face_style.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/phase/phase_face_overlay.h"
#include "faces/phase/phase_moon.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "settings/user_settings.h"

#include <numbers>

namespace {

using LayerFaceHelpers::withAlpha;

constexpr qreal orbitAlpha = 0.12;
constexpr qreal discAlpha = 0.06;
// The lit part has two strengths: layoutMoon() fills it at 0.85 and update() at 0.88, so the one
// that ran last decides which is shown.
constexpr qreal litAlphaAfterLayout = 0.85;
constexpr qreal litAlphaAfterUpdate = 0.88;
// Points a lit shape's point may move without being seen to jump.
constexpr qreal invisibleStep = 0.5;

// Compares first, so subscribers are not called for a value that stays the same.
template <typename T> void publish(kit::Published<T> &field, const T &value)
{
    if (!(field.get() == value))
        field.set(value);
}

// Takes the palette for the clock's present time, not for the date last passed to update().
QColor foregroundNow(const std::optional<QString> &displayId)
{
    return UserSettings::shared().themePalette(displayId, kit::Clock::current().now()).textPrimary;
}

} // namespace

PhaseFaceContainerView::PhaseFaceContainerView()
{
    layer()->setBackgroundColor(Qt::transparent);
}

void PhaseFaceContainerView::layout()
{
    kit::View::layout();
    const QSizeF size = bounds().size();
    if (size.width() <= 0 || size.height() <= 0 || size == m_lastLayoutSize)
        return;
    // Stored before the callback, so a layout pass that the callback sets off at the same size
    // ends at the check above. Sizes of 0 × 0, 300 × 200 and 300 × 200 again give one report.
    m_lastLayoutSize = size;
    if (onLayout)
        onLayout(size);
}

QString PhaseFace::faceId()
{
    return QStringLiteral("lunar-phase");
}

PhaseFace::PhaseFace()
    : m_tagline(kit::tr("Real-time moon phase with date and time"))
    , m_badges { kit::tr("Lunar") }
    , m_state(std::make_shared<PhaseFaceState>())
    , m_self(std::make_shared<PhaseFace *>(this))
{
}

PhaseFace::~PhaseFace() = default;

QString PhaseFace::id() const
{
    return faceId();
}

QString PhaseFace::name() const
{
    return QStringLiteral("Phase");
}

FaceCategory PhaseFace::category() const
{
    return FaceCategory::data;
}

QString PhaseFace::tagline() const
{
    return m_tagline;
}

QStringList PhaseFace::galleryBadges() const
{
    return m_badges;
}

// With nothing pushed the last display stays, so an update made outside a host's render context
// still reads that display's palette.
void PhaseFace::refreshDisplayId()
{
    // Follows the display on top of the render context whenever a host pushes one.
    if (std::optional<QString> pushed = UserSettings::shared().renderContextState().currentRenderingDisplayId())
        m_displayId = std::move(pushed);
}

std::shared_ptr<kit::Layer> PhaseFace::makeLayer(QSizeF size)
{
    refreshDisplayId();
    return makeClearFaceLayer(m_displayId, size);
}

// The three layer members are replaced on each call, so later updates draw into the view made
// last.
std::unique_ptr<kit::View> PhaseFace::makeView(QSizeF size)
{
    refreshDisplayId();
    auto container = std::make_unique<PhaseFaceContainerView>();
    container->setFrame(QRectF(QPointF(), size));
    container->layer()->setName(QStringLiteral("phase-view"));

    const UserSettings &settings = UserSettings::shared();
    // Serves only the first shadows and the transparency remembered below; the update() further
    // down applies the shadows again if its snapshot disagrees.
    const ThemePalette palette = settings.themePalette(
        std::nullopt, settings.renderContextState().currentRenderingDate(kit::Clock::current().now()));

    // Shape layers of no size draw their paths in the container's space; a repaint stays within the moon.
    const auto addShape = [&](bool shadowed) {
        auto shape = std::make_shared<kit::ShapeLayer>();
        if (shadowed)
            ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::detail, palette.isTransparent, *shape, palette);
        container->layer()->addSublayer(shape);
        return shape;
    };
    // The order of these calls is the stacking order: ring at the back, then the disc, then the
    // lit part over it.
    m_orbitLayer = addShape(false);
    m_orbitLayer->setFillColor(QColor());
    m_moonDiscLayer = addShape(true);
    m_terminatorLayer = addShape(true);
    // The new layer has not shown a side yet, so its first drawing must not count as a change of
    // side.
    m_shownWaxing.reset();
    m_lastTransparent = palette.isTransparent;
    // Must come before update(), whose redraw of the lit part uses the centre and radius stored
    // here.
    layoutMoon(size.width(), size.height());

    auto overlay = std::make_unique<PhaseFaceTextOverlay>(m_state, ComplicationEditingState::shared());
    setComplicationSlotEnvironmentValues(*overlay, m_displayId);
    overlay->setFrame(QRectF(QPointF(), size));
    overlay->setAutoresizingMask(Qt::Horizontal | Qt::Vertical);
    container->addSubview(std::move(overlay));

    // The container belongs to the host and can outlive the face. The closure therefore holds a
    // weak handle, which no longer locks once the face and its m_self are gone.
    container->onLayout = [weak = std::weak_ptr<PhaseFace *>(m_self)](QSizeF laidOut) {
        if (const std::shared_ptr<PhaseFace *> face = weak.lock()) {
            (*face)->layoutMoon(laidOut.width(), laidOut.height());
            (*face)->redrawTerminator();
        }
    };

    // No minute from 0 to 59 equals -1, so the update below takes a phase angle and draws the lit
    // part of the new layer at once.
    m_lastMinute = -1;
    // Labels are not deferred here, so they are in place for the layout that follows.
    update(kit::Clock::current().now(), false);
    container->layoutSubtreeIfNeeded();
    return container;
}

// Leaves the lit part's path alone: a caller that changes the geometry has to call
// redrawTerminator() afterwards, as the container's closure does. The false passed to PhaseMoon
// goes with the container's upward y axis; the flipped snapshot canvas passes true.
void PhaseFace::layoutMoon(qreal width, qreal height)
{
    const PhaseMoon::Geometry g = PhaseMoon::geometry(QSizeF(width, height), false);
    m_moonRadius = g.radius;
    m_orbitRadius = g.orbitRadius;
    m_moonCenterX = g.center.x();
    m_moonCenterY = g.center.y();

    // Lasts to the end of the method, so paths and colours all change without animation.
    const LayerFaceHelpers::InstantTransaction instant;
    if (m_orbitLayer) {
        m_orbitLayer->setPath(PhaseMoon::circle(g.center, g.orbitRadius));
        m_orbitLayer->setStrokeColor(withAlpha(foregroundNow(m_displayId), orbitAlpha));
        m_orbitLayer->setLineWidth(g.orbitLineWidth);
    }
    if (m_moonDiscLayer) {
        m_moonDiscLayer->setPath(PhaseMoon::circle(g.center, g.radius));
        m_moonDiscLayer->setFillColor(withAlpha(foregroundNow(m_displayId), discAlpha));
    }
    if (m_terminatorLayer)
        m_terminatorLayer->setFillColor(withAlpha(foregroundNow(m_displayId), litAlphaAfterLayout));
}

void PhaseFace::redrawTerminator()
{
    if (!m_terminatorLayer)
        return;
    const QPainterPath path
        = PhaseMoon::litPath(QPointF(m_moonCenterX, m_moonCenterY), m_moonRadius, m_cachedPhaseAngle, false);
    // A minute moves the terminator by a small fraction of a point: animating that would redraw the whole
    // moon for a quarter of a second every minute with nothing to see, so it is made at once. So is the
    // change of side at full and new moon: the two sides' points lie opposite each other, and blending
    // them would shrink the full disc to a point and back. A visible change takes the layer's implicit
    // animation, outside any transaction of ours.
    const bool waxing = m_cachedPhaseAngle <= std::numbers::pi;
    // An angle going from 3.13 to 3.15 passes pi and turns waxing from true to false; the wrap
    // from about 6.28 back to 0 at new moon turns it back. Exactly pi still counts as waxing, and
    // with no side stored there is no change.
    const bool sideChanged = m_shownWaxing && *m_shownWaxing != waxing;
    m_shownWaxing = waxing;
    if (sideChanged || PhaseMoon::largestStep(m_terminatorLayer->path(), path) < invisibleStep) {
        const LayerFaceHelpers::InstantTransaction instant;
        m_terminatorLayer->setPath(path);
        return;
    }
    m_terminatorLayer->setPath(path);
}

void PhaseFace::update(const QDateTime &date)
{
    update(date, true);
}

// deferLabels is true for a host's tick and false where the labels are needed straight away, in
// makeView() and snapshotImage().
void PhaseFace::update(const QDateTime &date, bool deferLabels)
{
    refreshDisplayId();
    PhaseFaceState &state = *m_state;
    state.currentDate = date;
    const PhaseFaceUpdateCoordinator::StateSnapshot s
        = PhaseFaceUpdateCoordinator::makeSnapshot(date, m_displayId, faceId(), m_lastMinute);
    publish(state.displayHour, s.displayHour);
    publish(state.minute, s.minute);
    publish(state.colonOn, s.colonOn);
    publish(state.period, s.period);
    publish(state.timeColor, s.timeColor);
    publish(state.colonColor, s.colonColor);
    publish(state.dateLabelColor, s.dateLabelColor);
    publish(state.periodColor, s.periodColor);
    publish(state.isTransparent, s.isTransparent);
    publish(state.dateLabelType, s.dateLabelType);
    state.apply(date, s.dateLabelType, deferLabels);

    // An empty m_lastTransparent differs from both true and false, so the first update always
    // enters here; before makeView() there are no layers and only the value is stored.
    if (m_lastTransparent != s.isTransparent) {
        m_lastTransparent = s.isTransparent;
        for (kit::ShapeLayer *layer : { m_moonDiscLayer.get(), m_terminatorLayer.get() }) {
            if (layer)
                ClockFaceStyle::applyLayerShadow(ClockFaceStyle::ShadowLevel::detail, s.isTransparent, *layer);
        }
    }
    // The angle is present only when the snapshot took a new one. Minute and angle are stored
    // together, and before the redraw, which reads the stored angle. This stays ahead of the
    // colour transaction below so that the path keeps its own animation instead of the colours'
    // timing.
    if (s.phaseAngle) {
        m_lastMinute = s.phaseMinute;
        m_cachedPhaseAngle = *s.phaseAngle;
        redrawTerminator();
    }
    const LayerFaceHelpers::TickTransaction colors(colorDuration);
    if (m_orbitLayer)
        m_orbitLayer->setStrokeColor(withAlpha(s.textPrimary, orbitAlpha));
    if (m_moonDiscLayer)
        m_moonDiscLayer->setFillColor(withAlpha(s.textPrimary, discAlpha));
    if (m_terminatorLayer)
        m_terminatorLayer->setFillColor(withAlpha(s.textPrimary, litAlphaAfterUpdate));
}

void PhaseFace::setActive(bool active)
{
    m_state->isActive.set(active);
}

QImage PhaseFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    refreshDisplayId();
    // Also moves the shared state and the live layers to the render date. Labels are published at
    // once because the image is rendered before the main queue could deliver deferred ones.
    update(faceRenderDate(kit::Clock::current().now()), false);
    PhaseFaceSnapshotView view(m_state, m_displayId, m_cachedPhaseAngle, m_state->isTransparent.get());
    view.setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> PhaseFace::complicationSlots(QSizeF) const
{
    return { InlineDateSlot::declaration(QRectF(0.3, 0.35, 0.5, 0.1)) };
}

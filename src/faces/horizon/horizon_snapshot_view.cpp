/*
 * Draws a still of the whole face from one plain value: a layout pass reads the state's date, the
 * settings and the palette into a Ring and hands it to the canvas layer, which was given paintRing
 * as its painter. The text lies in a child overlay that shares the state and covers the same
 * bounds. A published date only marks the view for layout, so ring() keeps the earlier value until
 * the pass has run.
 */
#include "faces/horizon/horizon_snapshot_view.h"

#include "complications/complication_editing_state.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/horizon/horizon_face.h"
#include "faces/horizon/horizon_text_overlay.h"
#include "settings/user_settings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

void HorizonSnapshotView::paintRing(QPainter &painter, const Ring &ring)
{
    using LayerFaceHelpers::withAlpha;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = ring.center;
    const qreal r = ring.radius;
    const QRectF square(c.x() - r, c.y() - r, 2 * r, 2 * r);

    QPen track(withAlpha(ring.color, 0.08), 2);
    painter.setPen(track);
    painter.drawEllipse(square);

    // At 0 no arc is drawn. At 0.25 the sweep is -90 degrees, which ends at 3 o'clock; at 1 it is
    // -360, the full circle.
    if (ring.progress > 0) {
        // From 12 o'clock clockwise on screen: the painter's angles turn counter-clockwise.
        QPainterPath arc;
        arc.moveTo(c.x(), c.y() - r);
        arc.arcTo(square, 90, -ring.progress * 360);
        QPen pen(withAlpha(ring.color, 0.3), 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawPath(arc);
    }

    if (ring.showsSeconds) {
        // With y down, growing angles already turn clockwise, so taking off a quarter turn is
        // enough to put 0 at 12 o'clock. Progress 0.25 gives theta 0 and a tip at (c.x + r, c.y),
        // where the arc ends too.
        const qreal theta = 2 * std::numbers::pi * ring.progress - std::numbers::pi / 2;
        const QPointF t(c.x() + r * std::cos(theta), c.y() + r * std::sin(theta));
        QLinearGradient gradient(c, t);
        gradient.setColorAt(0, QColor(Qt::transparent));
        gradient.setColorAt(1, withAlpha(ring.color, 0.4));
        QPen hand(QBrush(gradient), 1.5, Qt::SolidLine, Qt::RoundCap);
        hand.setMiterLimit(10);
        painter.setPen(hand);
        painter.drawLine(c, t);
        // Without this the hand's gradient pen would also outline the dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(ring.color, 1.0));
        painter.drawEllipse(QRectF(t.x() - 4, t.y() - 4, 8, 8));
    }
    painter.restore();
}

HorizonSnapshotView::HorizonSnapshotView(std::shared_ptr<HorizonState> state, std::optional<QString> displayId)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_canvas(std::make_shared<FaceCanvasLayer<Ring>>(&paintRing))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("horizon-snapshot"));
    layer()->setBackgroundColor(Qt::transparent);
    m_canvas->setName(QStringLiteral("horizon-snapshot-canvas"));
    auto canvas = std::make_unique<kit::View>(m_canvas);
    canvas->setFlipped(true);
    m_canvasView = addSubview(std::move(canvas));
    m_subscriptions.push_back(m_state->date.subscribe([this](const auto &) { setNeedsLayout(); }));
    setNeedsLayout();
}

HorizonSnapshotView::~HorizonSnapshotView() = default;

std::optional<HorizonSnapshotView::Ring> HorizonSnapshotView::ring() const
{
    return m_canvas->value();
}

void HorizonSnapshotView::layout()
{
    const QSizeF size = bounds().size();
    const QDateTime date = m_state->date.get();
    const UserSettings &settings = UserSettings::shared();
    Ring ring;
    ring.center = QPointF(size.width() / 2, size.height() / 2);
    ring.radius = HorizonFace::ringRadius(size);
    ring.showsSeconds = settings.showsSecondsForFace(HorizonFace::faceId());
    ring.progress = HorizonFace::progress(date, ring.showsSeconds);
    ring.color = LayerFaceHelpers::withAlpha(settings.themePalette(m_displayId, date).textPrimary, 1.0);
    m_canvas->setValue(ring);
    placeSubview(*m_canvasView, bounds());

    // The overlay's sizes follow the radius: made again when it changes.
    if (ring.radius != m_overlayRadius) {
        // Null on the first pass, where the starting m_overlayRadius of -1 matches no radius. That
        // pass therefore makes an overlay before the placement below dereferences it.
        if (m_overlay)
            m_overlay->removeFromSuperview();
        m_overlayRadius = ring.radius;
        // A 400 by 300 view has a radius of 90, so the time is set at 31.5 points and the slot is
        // 180 wide, the ring's diameter.
        m_overlay = addSubview(std::make_unique<HorizonTextOverlay>(
            m_state, m_displayId, 0.35 * ring.radius, 2 * ring.radius, ComplicationEditingState::shared()));
    }
    placeSubview(*m_overlay, bounds());
}

// The interaction overlay's move, snap and resize: what a move drag does to the live offset, its guides
// and haptic tap, the snap and landing at release and the single store of a move or a resize.
#include "editor/desktop_interaction_overlay.h"

#include "faces/core/clock_face.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/transaction.h"
#include "kit/haptic_feedback.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns move drags into a live normalised offset, and writes the placement once when a move ends
// or a resize is committed. The first handleClockDragChanged() of a move records the starting
// offset that later calls build on; handleClockDragEnded() snaps, stores and starts the landing
// spring. From then on displayedOffset() follows the spring, and after it the stored offset. A
// move keeps the stored scale and a resize keeps the stored offsets, since both write a whole
// placement.
const QString landingKey = QStringLiteral("landing");

// Actions are disabled so that the position is set without a transition of its own; the landing is
// animated by the spring startLanding() adds.
void setModelPosition(kit::Layer &layer, QPointF position)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    layer.setPosition(position);
    kit::Transaction::commit();
}

} // namespace

// The key is display first, then face, the reverse of measurementKey(). A missing entry gives a
// default placement.
FacePlacement DesktopInteractionOverlay::storedPlacement() const
{
    const QString key = m_inputs.displayId + QLatin1Char('|') + editingFaceId();
    return m_settings.facePlacementsByDisplayFaceId().value(key);
}

void DesktopInteractionOverlay::handleClockDragChanged(const DragValue &value)
{
    if (!m_isDragging) {
        m_isDragging = true;
        m_dragStartOffset = m_settings.effectiveClockOffset(m_inputs.displayId);
        // A new move takes over from a landing still under way.
        m_landingLayer->removeAnimation(landingKey);
    }
    const QSizeF screen = m_inputs.screenSize;
    const QPointF translation = value.translation();
    // Counted from the start offset each time, not from the last result, so clamping at an edge
    // does not build up an error. A start of 0.05 and a drag of 192 points on a 1920-point width
    // give 0.15. An empty screen size skips the division.
    QPointF offset = m_dragStartOffset;
    if (screen.width() > 0 && screen.height() > 0) {
        offset += QPointF(translation.x() / screen.width(), translation.y() / screen.height());
    }
    OverlayPlacementGeometry geometry = placementGeometry();
    m_dragOffset = geometry.clampedOffset(geometry.effectiveScale(), offset);

    const bool wasSnappedHorizontally = m_isSnapAlignedHorizontally;
    const bool wasSnappedVertically = m_isSnapAlignedVertically;
    const QPointF reference = geometry.referenceOffset();
    const double dx = std::abs(m_dragOffset.x() - reference.x());
    const double dy = std::abs(m_dragOffset.y() - reference.y());
    // The guide distance is twice the snap distance: 0.05 from the reference counts as aligned
    // here, yet a release there does not snap.
    m_isSnapAlignedHorizontally = dx < guideDistance;
    m_isSnapAlignedVertically = dy < guideDistance;

    // The offset that puts the content's centre on the screen's, at the live scale as it is.
    const QRectF content = geometry.contentRect();
    // With the content centred at 0.4 and a scale of 1.5, the offset is 1.5 * 0.1 = 0.15.
    const double centredX = m_liveClockScale * (0.5 - content.center().x());
    const double centredY = m_liveClockScale * (0.5 - content.center().y());
    m_isScreenCenterAlignedHorizontally = std::abs(m_dragOffset.x() - centredX) < guideDistance;
    m_isScreenCenterAlignedVertically = std::abs(m_dragOffset.y() - centredY) < guideDistance;

    // Taps on entering alignment with the reference on either axis, not while staying aligned or
    // on reaching the screen centre.
    if ((m_isSnapAlignedHorizontally && !wasSnappedHorizontally)
        || (m_isSnapAlignedVertically && !wasSnappedVertically)) {
        kit::HapticFeedback::defaultPerformer().perform(kit::HapticFeedbackPerformer::Pattern::alignment,
            kit::HapticFeedbackPerformer::PerformanceTime::now);
    }
    updateChrome();
    updateGuides();
}

void DesktopInteractionOverlay::handleClockDragEnded(const DragValue &)
{
    // An end with no change before it must not store a placement.
    if (!m_isDragging)
        return;
    m_isDragging = false;
    const OverlayPlacementGeometry geometry = placementGeometry();
    const QPointF reference = geometry.referenceOffset();
    const QPointF released = m_dragOffset;
    // Each axis snaps by itself: with the reference at (0, 0), a release at (0.02, 0.2) lands at
    // (0, 0.2).
    const double x = std::abs(released.x() - reference.x()) < snapDistance ? reference.x() : released.x();
    const double y = std::abs(released.y() - reference.y()) < snapDistance ? reference.y() : released.y();
    const QPointF landed = geometry.clampedOffset(geometry.effectiveScale(), QPointF(x, y));

    m_dragOffset = landed;
    m_isSnapAlignedHorizontally = false;
    m_isSnapAlignedVertically = false;
    m_isScreenCenterAlignedHorizontally = false;
    m_isScreenCenterAlignedVertically = false;
    if (kit::AccessibilitySettings::reduceMotion())
        m_landingLayer->removeAnimation(landingKey);
    else
        startLanding(released, landed);

    FacePlacement placement;
    placement.clockScale = storedPlacement().clockScale;
    // Within 0.0001 of the reference on both axes the offsets stay absent; if either axis differs,
    // both are stored.
    if (std::abs(landed.x() - reference.x()) >= equalityTolerance
        || std::abs(landed.y() - reference.y()) >= equalityTolerance) {
        placement.clockOffsetX = landed.x();
        placement.clockOffsetY = landed.y();
    }
    m_settings.setFacePlacement(placement, editingFaceId(), m_inputs.displayId);
    updateChrome();
    updateGuides();
}

void DesktopInteractionOverlay::commitScale()
{
    // Raised to the minimum because std::clamp needs a lower bound no greater than the upper one.
    const double maximum
        = std::max(placementGeometry().maximumScale(), OverlayPlacementGeometry::minimumScale);
    // std::clamp would pass NaN through, and it would then be stored.
    const double scale = std::isnan(m_liveClockScale)
        ? OverlayPlacementGeometry::minimumScale
        : std::clamp(m_liveClockScale, OverlayPlacementGeometry::minimumScale, maximum);
    // The negated comparison is also true for NaN, so the live scale is replaced in that case too.
    if (!(std::abs(scale - m_liveClockScale) <= equalityTolerance))
        m_liveClockScale = scale;
    const FacePlacement stored = storedPlacement();
    m_settings.setFacePlacement(
        FacePlacement { scale, stored.clockOffsetX, stored.clockOffsetY }, editingFaceId(), m_inputs.displayId);
    updateChrome();
}

QCursor DesktopInteractionOverlay::resizeCursor(ResizeHandle handle)
{
    return ClockMoveResizeOverlay::resizeCursor(handle);
}

void DesktopInteractionOverlay::startLanding(QPointF from, QPointF to)
{
    // The layer's own position is already the target, so it rests there once the spring ends.
    setModelPosition(*m_landingLayer, to);
    if (from == to) {
        m_landingLayer->removeAnimation(landingKey);
        return;
    }
    kit::Animation spring
        = kit::Animation::spring(QStringLiteral("position"), landingResponse, landingDampingFraction);
    spring.setFromValue(from);
    spring.setToValue(to);
    m_landingLayer->addAnimation(spring, landingKey);
}

bool DesktopInteractionOverlay::isLanding() const
{
    return m_landingLayer->hasAnimationsInFlight(kit::Clock::current().uptime());
}

// A drag takes precedence over a landing, and a landing over the stored offset. The move is stored
// before the chrome updates, so with reduced motion the new offset is read here at once.
QPointF DesktopInteractionOverlay::displayedOffset() const
{
    if (m_isDragging)
        return m_dragOffset;
    if (isLanding())
        return m_landingLayer->presentation()->position();
    return m_settings.effectiveClockOffset(m_inputs.displayId);
}

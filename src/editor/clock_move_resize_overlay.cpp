/*
 * Draws the frame, brackets and scale badge around the clock and turns mouse input into scale
 * changes and move callbacks. A press picks a gesture, the first movement past the minimum
 * distance starts it, and finishGesture ends it; hiding drops it instead. The scale and the active
 * and hovered handles live behind bindings in the configuration, and trackBindings has refresh run
 * when the scale or active handle changes. Most state changes go through updateHoverTarget and
 * then stateChanged, in that order, because the look and cursor are derived from the hover target.
 */
#include "editor/clock_move_resize_overlay.h"

#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_line.h"
#include "ui/tovira_shape.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

namespace Coordinator = ClockMoveResizeInteractionCoordinator;
namespace Chrome = ClockMoveResizeChromeGeometry;
using HoverKind = ClockMoveResizeInteractionCoordinator::HoverTarget::Kind;

// Room beyond the frame that the widest stroke (a dragged bracket, 3.05 points) and antialiasing take.
constexpr qreal strokeMargin = 3;
constexpr qreal badgeFontSize = 12;
constexpr qreal badgeInsertedScale = 0.9;

QColor withOpacity(QColor color, qreal opacity)
{
    // The opacity multiplies the colour's own alpha: a half-transparent colour at 0.46 comes out
    // at 0.23. The clamp keeps the alpha in the range setAlphaF accepts.
    color.setAlphaF(float(color.alphaF() * std::clamp(opacity, qreal(0), qreal(1))));
    return color;
}

// Digits of equal width keep the badge the same size while the number changes, which the cached
// shadow in paintBadge relies on.
kit::TextLine badgeLine(const QString &text, const QColor &color)
{
    return kit::TextLine(kit::AttributedString(
        text, { kit::Font::monospacedDigitSystemFont(badgeFontSize, kit::FontWeight::semibold), color }));
}

} // namespace

// The transition starts at 1 and both looks are set equal, so the chrome first appears at rest,
// with no fade.
ClockMoveResizeOverlay::ClockMoveResizeOverlay(Configuration configuration, QWidget *parent)
    : QWidget(parent)
    , m_configuration(std::move(configuration))
    , m_transition([this] { repaintChrome(); }, 1)
    , m_badgeAppearance([this] { repaintChrome(); }, 0)
    , m_cursors(new EditorCursorRegions(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and hover would not
    // work.
    setMouseTracking(true);
    resize(m_configuration.containerSize.toSize());
    // Starts the observation as well as reading the handle; the look below needs the value.
    m_seenActiveResizeHandle = trackBindings();
    m_fromLook = m_toLook
        = Chrome::chromeLook(m_isMoveGestureActive, m_hoverTarget, m_seenActiveResizeHandle);
    // Gives the first repaintChrome a real rectangle to clear.
    m_lastPaintedBounds = paintedBounds();
    updateCursorHost();
}

ClockMoveResizeOverlay::~ClockMoveResizeOverlay() = default;

// Opposite corners share a cursor because they resize along the same diagonal.
QCursor ClockMoveResizeOverlay::resizeCursor(ResizeHandle handle)
{
    switch (handle) {
    case ResizeHandle::top:
    case ResizeHandle::bottom:
        return QCursor(Qt::SizeVerCursor);
    case ResizeHandle::left:
    case ResizeHandle::right:
        return QCursor(Qt::SizeHorCursor);
    case ResizeHandle::topLeft:
    case ResizeHandle::bottomRight:
        return QCursor(Qt::SizeFDiagCursor);
    case ResizeHandle::topRight:
    case ResizeHandle::bottomLeft:
        return QCursor(Qt::SizeBDiagCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

// The frame is not stored but computed from the configuration on each use, so a setter that
// affects it only has to repaint and pass the moved hit areas to the cursor host.
void ClockMoveResizeOverlay::setClockSize(QSizeF size)
{
    m_configuration.clockSize = size;
    repaintChrome();
    updateCursorHost();
}

void ClockMoveResizeOverlay::setClockCenter(QPointF centre)
{
    m_configuration.clockCenter = centre;
    repaintChrome();
    updateCursorHost();
}

// The frame depends on the clock and not on the container, so only the widget's size and the
// cursor host follow.
void ClockMoveResizeOverlay::setContainerSize(QSizeF size)
{
    m_configuration.containerSize = size;
    resize(size.toSize());
    updateCursorHost();
}

// A colour moves no hit area, so the cursor regions stay as they are.
void ClockMoveResizeOverlay::setScreenStrokeColor(const QColor &color)
{
    m_configuration.screenStrokeColor = color;
    repaintChrome();
}

// Read at the next resize step; the current scale is not cut down to a lower maximum here.
void ClockMoveResizeOverlay::setMaximumClockScale(double maximum)
{
    m_configuration.maximumClockScale = maximum;
}

void ClockMoveResizeOverlay::setBorderRectOverride(const std::optional<QRectF> &rect)
{
    m_configuration.borderRectOverride = rect;
    repaintChrome();
    updateCursorHost();
}

void ClockMoveResizeOverlay::setForcedCursor(const std::optional<QCursor> &cursor)
{
    m_configuration.forcedCursor = cursor;
    updateCursorHost();
}

// The display scale sets the pixel grid the frame is snapped to, so the frame and its hit areas
// can shift slightly.
void ClockMoveResizeOverlay::setDisplayScale(const std::optional<qreal> &scale)
{
    m_configuration.displayScale = scale;
    repaintChrome();
    updateCursorHost();
}

void ClockMoveResizeOverlay::setMoveEnabled(bool enabled)
{
    if (enabled == m_configuration.moveEnabled) {
        return;
    }
    m_configuration.moveEnabled = enabled;
    if (!enabled) {
        // A move in progress ends here; its later changes try to engage again and fail while move is off.
        m_isMoveGestureActive = false;
        m_moveGestureStartRect = QRectF();
        m_hoverTarget = HoverTarget::none();
        // With the location forgotten, the update below finds nothing under the pointer until it
        // moves again.
        m_lastHoverLocation.reset();
    }
    updateHoverTarget();
    stateChanged();
}

void ClockMoveResizeOverlay::setResizeEnabled(bool enabled)
{
    if (enabled == m_configuration.resizeEnabled) {
        return;
    }
    m_configuration.resizeEnabled = enabled;
    if (!enabled) {
        writeHoveredResizeHandle(std::nullopt);
    }
    // The hover location is kept, so a pointer resting on an edge inside the move zone turns into
    // a move target at once.
    updateHoverTarget();
    stateChanged();
}

void ClockMoveResizeOverlay::refresh()
{
    // Tracking is renewed on every refresh because each registration reports a single change;
    // without this, later changes would go unseen.
    const std::optional<ResizeHandle> active = trackBindings();
    // The overlay's own writes already updated the remembered handle, so only a change from
    // elsewhere recomputes the hover target. A change of scale alone goes straight to
    // stateChanged.
    if (active != m_seenActiveResizeHandle) {
        m_seenActiveResizeHandle = active;
        updateHoverTarget();
    }
    stateChanged();
}

std::optional<ClockMoveResizeOverlay::ResizeHandle> ClockMoveResizeOverlay::trackBindings()
{
    // Bindings over observable state call back once on their next change (before it is stored), so the
    // refresh runs on a later turn.
    QPointer<ClockMoveResizeOverlay> self(this);
    return kit::withObservationTracking(
        [this] {
            // Read only so that a change of scale is tracked; the value is not used here.
            clockScale();
            return activeResizeHandle();
        },
        [self] {
            // The widget may be destroyed before the later turn comes, so the guarded pointer is
            // tested there and not here.
            kit::MainQueue::async([self] {
                if (self) {
                    self->refresh();
                }
            });
        });
}

// Reads the scale through its binding on each call, so during a resize the frame already reflects
// the last step.
QRectF ClockMoveResizeOverlay::borderRect() const
{
    return Chrome::borderRect(m_configuration.clockSize, m_configuration.clockCenter, m_configuration.scale,
        clockScale(), m_configuration.borderInset, m_configuration.borderRectOverride, displayScale());
}

// An unbound getter reads as no active handle.
std::optional<ClockMoveResizeOverlay::ResizeHandle> ClockMoveResizeOverlay::activeResizeHandle() const
{
    return m_configuration.activeResizeHandle.get ? m_configuration.activeResizeHandle.get() : std::nullopt;
}

std::optional<ClockMoveResizeOverlay::ResizeHandle> ClockMoveResizeOverlay::hoveredResizeHandle() const
{
    return m_configuration.hoveredResizeHandle.get ? m_configuration.hoveredResizeHandle.get() : std::nullopt;
}

// The rectangles come from the same functions as the hit tests, so a change to the hit sizes
// reaches both cursors and presses.
QList<EditorCursorRegion> ClockMoveResizeOverlay::cursorRegions() const
{
    const QRectF frame = borderRect();
    QList<EditorCursorRegion> regions;
    if (m_configuration.moveEnabled) {
        regions.append({ QStringLiteral("move"),
            Coordinator::moveZoneRect(frame, m_configuration.moveZoneInset), QCursor(Qt::OpenHandCursor) });
    }
    if (m_configuration.resizeEnabled) {
        for (const Coordinator::ResizeRegion &region : Coordinator::resizeRegions(frame)) {
            regions.append({ QStringLiteral("resize-") + QLatin1String(clockResizeHandleName(region.handle)),
                region.rect, cursorFor(region.handle) });
        }
    }
    return regions;
}

// First match wins: the configured cursor, then the active handle, then hover. The active handle
// comes before hover so that its cursor stays while a drag runs outside the handle's area.
std::optional<QCursor> ClockMoveResizeOverlay::effectiveForcedCursor() const
{
    if (m_configuration.forcedCursor) {
        return m_configuration.forcedCursor;
    }
    if (const std::optional<ResizeHandle> active = activeResizeHandle()) {
        return cursorFor(*active);
    }
    if (m_hoverTarget.kind == HoverKind::resize && m_hoverTarget.handle) {
        return cursorFor(*m_hoverTarget.handle);
    }
    if (m_hoverTarget.kind == HoverKind::move) {
        return QCursor(Qt::OpenHandCursor);
    }
    return std::nullopt;
}

QRectF ClockMoveResizeOverlay::paintedBounds() const
{
    const QRectF frame = borderRect();
    QRectF bounds = frame.adjusted(-strokeMargin, -strokeMargin, strokeMargin, strokeMargin);
    // The badge counts at full size from the start, which also covers the smaller one drawn while
    // it grows in.
    if (m_showScaleBadge) {
        const QMargins shadow
            = ToviraShape::shadowMargins(Chrome::badgeShadowRadius, Chrome::badgeShadowOffsetY);
        bounds |= badgeRect(frame).marginsAdded(QMarginsF(shadow));
    }
    return bounds;
}

bool ClockMoveResizeOverlay::isAnimating() const
{
    return m_transition.isAnimating() || m_badgeAppearance.isAnimating();
}

QCursor ClockMoveResizeOverlay::cursorFor(ResizeHandle handle) const
{
    return m_configuration.cursorForHandle ? m_configuration.cursorForHandle(handle) : resizeCursor(handle);
}

double ClockMoveResizeOverlay::clockScale() const
{
    // An unbound scale counts as 1, which leaves the clock's size unchanged.
    return m_configuration.clockScale.get ? m_configuration.clockScale.get() : 1.0;
}

qreal ClockMoveResizeOverlay::displayScale() const
{
    return m_configuration.displayScale.value_or(devicePixelRatioF());
}

// Pointer input.

void ClockMoveResizeOverlay::mousePressEvent(QMouseEvent *event)
{
    // An ignored event goes on to the parent widget, so other buttons still work there.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    // A drag whose release never arrived (a grab taken away) ends before a new one starts.
    finishGesture(at);
    // The handle zones lie above the move zone and their drag has priority.
    std::optional<ResizeHandle> handle;
    if (m_configuration.resizeEnabled) {
        handle = Coordinator::resizeHandleAt(at, borderRect());
    }
    if (handle) {
        m_gesture = Gesture::resize;
        m_gestureHandle = *handle;
    } else if (m_configuration.moveEnabled) {
        // Chosen for any press off the handles, even outside the move zone; handleMoveChanged
        // checks the zone before it lets the move begin.
        m_gesture = Gesture::move;
    } else {
        event->ignore();
        return;
    }
    // Later steps measure from this point, so each one carries the whole travel and not just the
    // distance since the last event.
    m_pressLocation = at;
    m_gestureStarted = false;
    event->accept();
}

void ClockMoveResizeOverlay::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // A move without the left button also means that a release was missed, so any gesture left
    // over ends before hover resumes.
    if (!(event->buttons() & Qt::LeftButton) || m_gesture == Gesture::none) {
        finishGesture(at);
        handleHover(at);
        return;
    }
    // With the button held a move is the drag's, never hover; the location is kept for the recompute
    // at the drag's end.
    m_lastHoverLocation = at;
    if (!m_gestureStarted) {
        const QPointF travel = at - m_pressLocation;
        // The distance is tested only until the drag starts; after that the pointer may come back
        // to the press point and still be dragging. The first step includes the distance already
        // covered.
        if (std::hypot(travel.x(), travel.y()) < minimumDragDistance) {
            return;
        }
        m_gestureStarted = true;
    }
    if (m_gesture == Gesture::resize) {
        handleResizeChanged(m_gestureHandle, at - m_pressLocation);
    } else {
        handleMoveChanged({ m_pressLocation, at });
    }
}

void ClockMoveResizeOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_gesture == Gesture::none) {
        event->ignore();
        return;
    }
    finishGesture(event->position());
}

void ClockMoveResizeOverlay::finishGesture(QPointF at)
{
    // Cleared before the handlers run, so a callback that leads back here does not end the same
    // drag twice.
    const Gesture gesture = std::exchange(m_gesture, Gesture::none);
    // A drag that never went the minimum distance did not happen: nothing is called.
    if (gesture == Gesture::none || !std::exchange(m_gestureStarted, false)) {
        return;
    }
    if (gesture == Gesture::resize) {
        handleResizeEnded();
    } else {
        handleMoveEnded({ m_pressLocation, at });
    }
}

void ClockMoveResizeOverlay::leaveEvent(QEvent *event)
{
    // An empty location clears the hover, except during a resize with an active handle, which
    // hoverTarget keeps.
    handleHover(std::nullopt);
    QWidget::leaveEvent(event);
}

void ClockMoveResizeOverlay::hideEvent(QHideEvent *event)
{
    resetInteractionState();
    QWidget::hideEvent(event);
}

// Interaction state.

void ClockMoveResizeOverlay::handleHover(std::optional<QPointF> location)
{
    m_lastHoverLocation = location;
    updateHoverTarget();
    stateChanged();
}

// Recomputes the target from the last known location, so it can be called when the frame's state
// changes without a mouse event. It also brings the hovered-handle binding in line; anything but a
// resize target is written as none.
void ClockMoveResizeOverlay::updateHoverTarget()
{
    const HoverTarget target
        = Coordinator::hoverTarget(m_lastHoverLocation, borderRect(), m_configuration.moveZoneInset,
            m_configuration.moveEnabled, m_configuration.resizeEnabled, m_isResizing, activeResizeHandle());
    setHoverTarget(target);
    writeHoveredResizeHandle(target.kind == HoverKind::resize ? target.handle : std::nullopt);
}

void ClockMoveResizeOverlay::setHoverTarget(const HoverTarget &target)
{
    if (target != m_hoverTarget) {
        m_hoverTarget = target;
    }
}

void ClockMoveResizeOverlay::writeHoveredResizeHandle(std::optional<ResizeHandle> handle)
{
    // Writing only on a difference spares the binding a set on every mouse move.
    if (hoveredResizeHandle() != handle && m_configuration.hoveredResizeHandle.set) {
        m_configuration.hoveredResizeHandle.set(handle);
    }
}

void ClockMoveResizeOverlay::writeActiveResizeHandle(std::optional<ResizeHandle> handle)
{
    if (m_configuration.activeResizeHandle.set) {
        m_configuration.activeResizeHandle.set(handle);
    }
    // Read back from the binding rather than copied from the argument, so what was really stored
    // is remembered and the refresh this write triggers sees no change.
    m_seenActiveResizeHandle = activeResizeHandle();
}

void ClockMoveResizeOverlay::handleResizeChanged(ResizeHandle handle, QPointF translation)
{
    // The first step freezes the start values. Each step writes the clock scale, so using the live
    // value would add the total travel again and again.
    if (!m_isResizing) {
        m_isResizing = true;
        writeActiveResizeHandle(handle);
        m_dragStartScale = clockScale();
        // A clock 200 wide with a scale of 1 and a start scale of 1.5 measures 300, so the right
        // handle's reference is 150 and a drag of 30 gives 1.5 + 0.2 = 1.7.
        m_dragStartScaledClockSize = m_configuration.clockSize * m_configuration.scale * m_dragStartScale;
        m_dragStartReferenceDimension = Chrome::referenceDimension(handle, m_dragStartScaledClockSize);
    }
    // Set directly, without a hit test, since the pointer may already be off the handle's area.
    setHoverTarget(HoverTarget::resize(handle));
    writeHoveredResizeHandle(handle);
    // Runs once per drag; restarting the fade on each step would keep the badge from ever
    // appearing fully.
    if (!m_showScaleBadge) {
        m_showScaleBadge = true;
        m_badgeAppearance.setValue(0);
        m_badgeAppearance.animateTo(1, transitionDuration);
    }
    if (m_dragStartReferenceDimension > 0 && m_configuration.clockScale.set) {
        m_configuration.clockScale.set(Chrome::resizedScale(handle, translation, m_dragStartScale,
            m_dragStartReferenceDimension, m_configuration.maximumClockScale));
    }
    // Comes after the scale is written, so the repaint and the cursor regions use the new frame.
    stateChanged();
}

void ClockMoveResizeOverlay::handleResizeEnded()
{
    // The flag and the active handle are cleared before the hover update; otherwise hoverTarget
    // would go on returning the dragged handle.
    m_isResizing = false;
    writeActiveResizeHandle(std::nullopt);
    updateHoverTarget();
    // The scale was already written at each step; this call marks the end of the drag, once.
    if (m_configuration.onScaleCommit) {
        m_configuration.onScaleCommit();
    }
    // The end is not animated: the badge goes at once.
    m_showScaleBadge = false;
    m_badgeAppearance.setValue(0);
    // The last painted bounds still include the badge, so this repaint clears it.
    stateChanged();
}

void ClockMoveResizeOverlay::handleMoveChanged(const DragValue &value)
{
    // The conditions are checked only until the move engages; after that the drag may leave the
    // zone. A refused step makes no callback, and the next step tries again from the same press
    // point.
    if (!m_isMoveGestureActive) {
        const QRectF frame = borderRect();
        m_moveGestureStartRect = Coordinator::moveZoneRect(frame, m_configuration.moveZoneInset);
        // No hover target is accepted too, because a press can arrive without a hover before it.
        const bool hoverAllows
            = m_hoverTarget.kind == HoverKind::none || m_hoverTarget.kind == HoverKind::move;
        const QRectF &zone = m_moveGestureStartRect;
        const QPointF start = value.startLocation;
        // The maximum edges are outside, as in the coordinator's hit tests.
        const bool startsInZone = start.x() >= zone.left() && start.x() < zone.right()
            && start.y() >= zone.top() && start.y() < zone.bottom();
        if (!m_configuration.moveEnabled || activeResizeHandle() || !hoverAllows || !startsInZone
            || Coordinator::isInResizeRegion(start, frame)) {
            return;
        }
        m_isMoveGestureActive = true;
        setHoverTarget(HoverTarget::move());
        writeHoveredResizeHandle(std::nullopt);
    }
    setHoverTarget(HoverTarget::move());
    stateChanged();
    // The value holds the press point and the current point, so the receiver gets the whole drag
    // and not an increment.
    if (m_configuration.onClockDragChanged) {
        m_configuration.onClockDragChanged(value);
    }
}

void ClockMoveResizeOverlay::handleMoveEnded(const DragValue &value)
{
    // A move that never engaged, or that was ended by turning moves off, is not reported as ended;
    // the state is still tidied up below.
    if (m_isMoveGestureActive && m_configuration.onClockDragEnded) {
        m_configuration.onClockDragEnded(value);
    }
    endMoveGesture();
}

void ClockMoveResizeOverlay::endMoveGesture()
{
    // Cleared before stateChanged, which picks the look from this flag.
    m_isMoveGestureActive = false;
    m_moveGestureStartRect = QRectF();
    updateHoverTarget();
    stateChanged();
}

// Returns everything to idle when the chrome is hidden, including both handle bindings, so no
// handle stays marked outside the overlay.
void ClockMoveResizeOverlay::resetInteractionState()
{
    writeActiveResizeHandle(std::nullopt);
    writeHoveredResizeHandle(std::nullopt);
    m_hoverTarget = HoverTarget::none();
    m_lastHoverLocation.reset();
    m_isMoveGestureActive = false;
    m_moveGestureStartRect = QRectF();
    // A gesture in progress goes with the chrome, without its callbacks.
    m_gesture = Gesture::none;
    m_gestureStarted = false;
    m_isResizing = false;
    m_showScaleBadge = false;
    m_badgeAppearance.setValue(0);
    // Both ends get the idle look and the transition is put at its end, so the chrome is at rest
    // when shown again. The hover target must already be cleared, as the look is made from it.
    m_fromLook = m_toLook = Chrome::chromeLook(false, m_hoverTarget, std::nullopt);
    m_transition.setValue(1);
    updateCursorHost();
    repaintChrome();
}

void ClockMoveResizeOverlay::stateChanged()
{
    const Chrome::ChromeLook target
        = Chrome::chromeLook(m_isMoveGestureActive, m_hoverTarget, activeResizeHandle());
    // Compared with the look being headed for, not the one on screen, so repeated calls during a
    // transition do not restart it.
    if (target != m_toLook) {
        // Taken before the target and progress change, so a new transition starts from what is on
        // screen. Halfway from a stroke opacity of 0.46 to 0.58, the next one starts at 0.52.
        m_fromLook = currentLook();
        m_toLook = target;
        m_transition.setValue(0);
        m_transition.animateTo(1, transitionDuration);
    }
    updateCursorHost();
    repaintChrome();
}

void ClockMoveResizeOverlay::updateCursorHost()
{
    m_cursors->update(cursorRegions(), effectiveForcedCursor());
}

void ClockMoveResizeOverlay::repaintChrome()
{
    // The rectangle left behind and the one painted now; never the whole container.
    const QRectF bounds = paintedBounds();
    // Both rectangles are grown outwards to whole points, so fractional edges are covered, and
    // joined as a region, which leaves out the space between them.
    const QRegion dirty = QRegion(m_lastPaintedBounds.toAlignedRect()) | bounds.toAlignedRect();
    m_lastPaintedBounds = bounds;
    update(dirty);
}

Chrome::ChromeLook ClockMoveResizeOverlay::currentLook() const
{
    return Chrome::interpolated(m_fromLook, m_toLook, m_transition.value());
}

// Drawing.

QRectF ClockMoveResizeOverlay::badgeRect(const QRectF &frame) const
{
    // The line is built only to be measured, so its colour does not matter here.
    const kit::TextLine line = badgeLine(Chrome::scaleBadgeText(clockScale()), Qt::black);
    const QSizeF size(line.advanceWidth() + 2 * Chrome::badgeHorizontalPadding,
        line.ascent() + line.descent() + 2 * Chrome::badgeVerticalPadding);
    // The badge sits at the active handle, else at the hovered one, else at the bottom right
    // corner, so it has a place even when neither binding holds a handle.
    const ResizeHandle reference
        = activeResizeHandle().value_or(hoveredResizeHandle().value_or(ResizeHandle::bottomRight));
    const QPointF centre = Coordinator::anchorPoint(reference, frame) + Chrome::scaleBadgeOffset(reference);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void ClockMoveResizeOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = borderRect();
    // A frame without width or height has nothing to draw.
    if (frame.isEmpty()) {
        return;
    }
    const Chrome::ChromeLook look = currentLook();
    const QColor &color = m_configuration.screenStrokeColor;
    const qreal radius = Chrome::cornerRadius(frame);

    // The frame: a faint tint and the dashed edges, corners left open for the brackets.
    if (look.fillOpacity > 0) {
        painter.fillPath(ToviraShape::roundedRect(frame, radius), withOpacity(color, look.fillOpacity));
    }
    // The dash lengths below are divided by this width, which chromeLook sets to at least 1.4.
    // Round caps lengthen each dash by one pen width: at 1.4, a 6-point dash covers 7.4 points and
    // leaves a gap of 2.6.
    QPen edgePen(withOpacity(color, look.strokeOpacity), look.edgeLineWidth, Qt::CustomDashLine, Qt::RoundCap,
        Qt::RoundJoin);
    // Qt counts dashes in pen widths: 6 points on, 4 off.
    edgePen.setDashPattern({ 6 / look.edgeLineWidth, 4 / look.edgeLineWidth });
    edgePen.setDashOffset(0);
    edgePen.setMiterLimit(10);
    painter.setPen(edgePen);
    painter.setBrush(Qt::NoBrush);
    // The path is built at the origin and has to be moved to the frame.
    painter.drawPath(Chrome::borderEdgesPath(frame.size(), radius).translated(frame.topLeft()));

    // The corner brackets.
    const qreal baseArm = Chrome::bracketBaseArmLength(frame);
    const qreal maximumArm = Chrome::bracketMaximumArmLength(frame);
    for (std::size_t i = 0; i < clockResizeCorners.size(); ++i) {
        const Chrome::BracketLook &bracket = look.brackets[i];
        // Flat caps end each arm exactly at its computed length.
        QPen pen(withOpacity(color, bracket.opacity), bracket.lineWidth, Qt::SolidLine, Qt::FlatCap,
            Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        // A frame with a shorter side of 100 has a base arm of 32, 36 while dragged, under the
        // limit of 45. At 60 the limit is 27 and cuts the arm, so the extra length no longer
        // shows.
        const qreal arm = std::min(baseArm + bracket.extraArmLength, maximumArm);
        painter.drawPath(Chrome::cornerBracketPath(clockResizeCorners[i], frame, radius, arm));
    }

    // Drawn last, so the badge lies over the brackets and edges.
    if (m_showScaleBadge) {
        paintBadge(painter, frame);
    }
}

void ClockMoveResizeOverlay::paintBadge(QPainter &painter, const QRectF &frame) const
{
    const qreal appearance = m_badgeAppearance.value();
    // At the start of the fade nothing would show, so the text and shadow work is skipped.
    if (appearance <= 0) {
        return;
    }
    const Chrome::BadgeColors colors = Chrome::scaleBadgeColors(m_configuration.screenStrokeColor);
    const QRectF badge = badgeRect(frame);
    painter.save();
    painter.setOpacity(appearance);
    // Inserted at 0.9 of its size, growing to full size about its centre as it fades in.
    const qreal scale = badgeInsertedScale + (1 - badgeInsertedScale) * appearance;
    // Moving the centre to the origin and back makes the scaling keep the badge's centre in place.
    // At half appearance the scale is 0.95.
    painter.translate(badge.center());
    painter.scale(scale, scale);
    painter.translate(-badge.center());

    const QPainterPath capsule = ToviraShape::capsule(badge);
    const QMargins margins
        = ToviraShape::shadowMargins(Chrome::badgeShadowRadius, Chrome::badgeShadowOffsetY);
    const QRectF shadowArea = badge.marginsAdded(QMarginsF(margins));
    // The blur is the costly part of a resize step; the badge keeps its size while the digits change.
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    // The image is rebuilt when the size, pixel ratio or colour differs from the cached one. Going
    // from 99% to 100% adds a digit and widens the badge, so that step renders the shadow anew.
    if (m_badgeShadow.isNull() || m_badgeShadowSize != shadowArea.size()
        || m_badgeShadow.devicePixelRatio() != pixelRatio || m_badgeShadowColor != colors.shadow) {
        m_badgeShadow = ToviraShape::shadowImage(shadowArea.size(), pixelRatio,
            capsule.translated(-shadowArea.topLeft()), colors.shadow, Chrome::badgeShadowRadius,
            Chrome::badgeShadowOffsetY);
        m_badgeShadowSize = shadowArea.size();
        m_badgeShadowColor = colors.shadow;
    }
    // The shadow goes down first so that the capsule covers its middle.
    painter.drawImage(shadowArea.topLeft(), m_badgeShadow);
    ToviraShape::fillAndRim(painter, capsule, colors.fill, colors.outline, Chrome::badgeOutlineWidth);

    const kit::TextLine line = badgeLine(Chrome::scaleBadgeText(clockScale()), colors.text);
    // Adding the ascent takes the text from the padded top edge down to its baseline.
    line.draw(painter,
        QPointF(badge.left() + Chrome::badgeHorizontalPadding,
            badge.top() + Chrome::badgeVerticalPadding + line.ascent()));
    // Undoes the opacity and scaling, so they do not reach anything painted afterwards.
    painter.restore();
}

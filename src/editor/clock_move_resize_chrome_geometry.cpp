/*
 * Turns the clock's box, a handle drag or an interaction state into the numbers the chrome is
 * drawn with. A resize takes two steps: referenceDimension fixes a divisor from the size at the
 * start of the drag, then resizedScale turns the whole drag distance into a scale. A look is made
 * in two steps as well: chromeLook gives the end state and interpolated gives a frame between two
 * of them. Nothing is kept between calls, so values that must hold still during a drag or
 * transition are the caller's to store.
 */
#include "editor/clock_move_resize_chrome_geometry.h"

#include "kit/localization.h"
#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>

namespace ClockMoveResizeChromeGeometry {

namespace {

using Target = ClockMoveResizeInteractionCoordinator::HoverTarget;

// Progress is not clamped: outside 0…1 the result runs past the two ends.
qreal lerp(qreal from, qreal to, qreal progress)
{
    return from + (to - from) * progress;
}

} // namespace

QRectF borderRect(QSizeF clockSize, QPointF clockCenter, qreal scale, double clockScale, qreal borderInset,
    const std::optional<QRectF> &borderRectOverride, qreal displayScale)
{
    QRectF raw;
    if (borderRectOverride) {
        // The override skips both scales, so it must already have its final size; only the inset
        // is added.
        raw = borderRectOverride->adjusted(-borderInset, -borderInset, borderInset, borderInset);
    } else {
        const qreal width = clockSize.width() * scale * clockScale;
        const qreal height = clockSize.height() * scale * clockScale;
        raw = QRectF(clockCenter.x() - width / 2 - borderInset, clockCenter.y() - height / 2 - borderInset,
            width + 2 * borderInset, height + 2 * borderInset);
    }
    // At display scale 2 a pixel is 0.5 points: an x of 10.3 is 20.6 pixels, floored to 20, giving
    // 10.0, and a width of 100.3 is 200.6 pixels, rounded to 201, giving 100.5. The comparison
    // also sends a NaN scale to 1.
    const qreal pixel = 1 / (displayScale >= 1 ? displayScale : 1.0);
    // The default rounding mode rounds ties to even: a size of 10.5 pixels is drawn 10 wide, 11.5 as 12.
    return QRectF(std::floor(raw.x() / pixel) * pixel, std::floor(raw.y() / pixel) * pixel,
        std::nearbyint(raw.width() / pixel) * pixel, std::nearbyint(raw.height() / pixel) * pixel);
}

// Half the side is used because the box grows about its centre. A clock 200 wide at scale 1 has a
// reference of 100; dragging the right edge by 50 gives 1.5, so the width is 300 and the edge has
// moved the same 50 points.
qreal referenceDimension(ClockResizeHandle handle, QSizeF scaledClockSize)
{
    qreal dimension = 0;
    switch (handle) {
    case ClockResizeHandle::left:
    case ClockResizeHandle::right:
        dimension = scaledClockSize.width() / 2;
        break;
    case ClockResizeHandle::top:
    case ClockResizeHandle::bottom:
        dimension = scaledClockSize.height() / 2;
        break;
    default:
        dimension = std::max(scaledClockSize.width(), scaledClockSize.height()) / 2;
        break;
    }
    // The floor keeps the division in resizedScale away from zero for an empty clock size.
    return std::max(dimension, qreal(1));
}

double resizedScale(ClockResizeHandle handle, QPointF translation, double startScale,
    qreal referenceDimension, double maximumClockScale)
{
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(referenceDimension > 0)) {
        return startScale;
    }
    const QPointF direction = ClockMoveResizeInteractionCoordinator::resizeDirection(handle);
    // The dot product with a unit vector keeps only the movement along the handle's direction. For
    // topLeft, a drag of (-10, -10) counts as about 14.1, while (10, -10) runs across the diagonal
    // and counts as 0.
    const double along = direction.x() * translation.x() + direction.y() * translation.y();
    // The order of the two limits decides which wins when they cross; std::clamp would be
    // undefined with a maximum below the minimum.
    return std::min(std::max(startScale + along / referenceDimension, minimumClockScale), maximumClockScale);
}

qreal cornerRadius(const QRectF &frame)
{
    // A shorter side of 120 gives 12, raised to 18; 300 gives 30; 700 gives 70, cut to 64.
    return std::min(std::max(std::min(frame.width(), frame.height()) * 0.1, qreal(18)), qreal(64));
}

QPainterPath borderEdgesPath(QSizeF size, qreal radius)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Without this limit the edges of a small box would run backwards. For 60 × 20 and a radius of
    // 18, r is 10 and the vertical edges shrink to nothing.
    const qreal r = std::min(radius, std::min(w, h) / 2);
    QPainterPath path;
    // Each edge begins with its own moveTo, so no line is drawn across a corner.
    path.moveTo(r, 0);
    path.lineTo(w - r, 0);
    path.moveTo(w, r);
    path.lineTo(w, h - r);
    path.moveTo(r, h);
    path.lineTo(w - r, h);
    path.moveTo(0, r);
    path.lineTo(0, h - r);
    return path;
}

QPainterPath cornerBracketPath(ClockResizeHandle corner, const QRectF &frame, qreal radius, qreal armLength)
{
    const QPointF cornerPoint = ClockMoveResizeInteractionCoordinator::anchorPoint(corner, frame);
    // Towards the frame along the horizontal edge, then along the vertical one.
    const bool left = corner == ClockResizeHandle::topLeft || corner == ClockResizeHandle::bottomLeft;
    const bool top = corner == ClockResizeHandle::topLeft || corner == ClockResizeHandle::topRight;
    // The signs point from the corner into the frame: for topRight dx is -1 and dy is 1.
    const qreal dx = left ? 1 : -1;
    const qreal dy = top ? 1 : -1;
    QPainterPath path;
    path.moveTo(cornerPoint + QPointF(dx * armLength, 0));
    path.lineTo(cornerPoint + QPointF(dx * radius, 0));
    path.quadTo(cornerPoint, cornerPoint + QPointF(0, dy * radius));
    path.lineTo(cornerPoint + QPointF(0, dy * armLength));
    return path;
}

qreal borderStrokeOpacity(bool isMoveGestureActive,
    const ClockMoveResizeInteractionCoordinator::HoverTarget &hover,
    std::optional<ClockResizeHandle> activeResizeHandle)
{
    // The order is a ranking: a running move outranks hover, and hovering over the move zone
    // outranks an active handle.
    if (isMoveGestureActive) {
        return 0.72;
    }
    if (hover.kind == Target::Kind::move) {
        return 0.58;
    }
    if (activeResizeHandle) {
        return 0.52;
    }
    return 0.46;
}

// Builds the look from scratch out of the three inputs, so equal states give equal looks and a
// caller can compare them to see whether a transition is due.
ChromeLook chromeLook(bool isMoveGestureActive,
    const ClockMoveResizeInteractionCoordinator::HoverTarget &hover,
    std::optional<ClockResizeHandle> activeResizeHandle)
{
    const bool overMove = hover.kind == Target::Kind::move;
    ChromeLook look;
    look.strokeOpacity = borderStrokeOpacity(isMoveGestureActive, hover, activeResizeHandle);
    look.fillOpacity = isMoveGestureActive ? 0.055 : overMove ? 0.035 : 0.0;
    look.edgeLineWidth = isMoveGestureActive ? 2.0 : overMove ? 1.7 : 1.4;
    const qreal baseWidth = isMoveGestureActive ? 2.45 : overMove ? 2.15 : 1.85;
    for (std::size_t i = 0; i < clockResizeCorners.size(); ++i) {
        const ClockResizeHandle corner = clockResizeCorners[i];
        BracketLook &bracket = look.brackets[i];
        // An empty optional equals no corner, so with no active handle this branch is skipped. An
        // edge handle matches no corner either and leaves the brackets at their base width.
        if (activeResizeHandle == corner) {
            bracket = { 4, baseWidth + 0.6, 1.0 };
        } else if (hover.kind == Target::Kind::resize && hover.handle == corner) {
            // 0.94 is a floor: when idle, 0.46 + 0.26 = 0.72 is raised to it, and only a running
            // move gets above it, with 0.72 + 0.26 = 0.98.
            bracket = { 2, baseWidth + 0.3, std::max(look.strokeOpacity + 0.26, 0.94) };
        } else {
            bracket = { 0, baseWidth, std::max(look.strokeOpacity + 0.2, 0.94) };
        }
    }
    return look;
}

ChromeLook interpolated(const ChromeLook &from, const ChromeLook &to, qreal progress)
{
    ChromeLook look;
    look.fillOpacity = lerp(from.fillOpacity, to.fillOpacity, progress);
    look.strokeOpacity = lerp(from.strokeOpacity, to.strokeOpacity, progress);
    look.edgeLineWidth = lerp(from.edgeLineWidth, to.edgeLineWidth, progress);
    // Brackets are paired by index, so both looks must list their corners in the same order, as
    // those from chromeLook do.
    for (std::size_t i = 0; i < look.brackets.size(); ++i) {
        look.brackets[i] = { lerp(from.brackets[i].extraArmLength, to.brackets[i].extraArmLength, progress),
            lerp(from.brackets[i].lineWidth, to.brackets[i].lineWidth, progress),
            lerp(from.brackets[i].opacity, to.brackets[i].opacity, progress) };
    }
    return look;
}

qreal bracketBaseArmLength(const QRectF &frame)
{
    // The curve takes up the radius, so 14 points of straight arm remain beyond it on each side.
    return cornerRadius(frame) + 14;
}

qreal bracketMaximumArmLength(const QRectF &frame)
{
    // Two brackets on the shorter side take at most 0.9 of it together, so their arms never meet.
    return std::min(frame.width(), frame.height()) * 0.45;
}

QString scaleBadgeText(double clockScale)
{
    // std::round takes halves away from zero: 1.125 shows 113.
    const auto percent = static_cast<long long>(std::round(clockScale * 100));
    // The number is put in after the lookup, so one template serves every percentage; arg replaces
    // %1 and leaves the last percent sign.
    return kit::tr("%1%").arg(percent);
}

BadgeColors scaleBadgeColors(const QColor &screenStrokeColor)
{
    // The badge takes the opposite tone to the chrome, so it stands out from the frame it lies on.
    const bool lightChrome = colorLuminance(screenStrokeColor) > 0.5;
    BadgeColors colors;
    colors.text = lightChrome ? QColor(Qt::white) : darkTextColor();
    colors.fill = lightChrome ? QColor::fromRgbF(0.12f, 0.12f, 0.12f, 0.94f)
                              : QColor::fromRgbF(0.94f, 0.94f, 0.94f, 0.96f);
    // The outline is the text colour made faint, so it contrasts with the fill in both variants.
    colors.outline = colors.text;
    colors.outline.setAlphaF(0.16f);
    colors.shadow = QColor::fromRgbF(0, 0, 0, lightChrome ? 0.35f : 0.22f);
    return colors;
}

// Each offset points against the handle's resize direction. For topLeft anchored at (100, 100) the
// badge is centred on (128, 124).
QPointF scaleBadgeOffset(ClockResizeHandle handle)
{
    switch (handle) {
    case ClockResizeHandle::top:
        return QPointF(0, 24);
    case ClockResizeHandle::right:
        return QPointF(-28, 0);
    case ClockResizeHandle::bottom:
        return QPointF(0, -24);
    case ClockResizeHandle::left:
        return QPointF(28, 0);
    case ClockResizeHandle::topLeft:
        return QPointF(28, 24);
    case ClockResizeHandle::topRight:
        return QPointF(-28, 24);
    case ClockResizeHandle::bottomLeft:
        return QPointF(28, -24);
    case ClockResizeHandle::bottomRight:
        return QPointF(-28, -24);
    }
    // Reached only by a value outside the enumerators; the badge would then sit on its anchor.
    return QPointF();
}

} // namespace ClockMoveResizeChromeGeometry

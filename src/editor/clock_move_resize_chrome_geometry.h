#pragma once

#include "editor/clock_move_resize_interaction_coordinator.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

// The pure parts of the move and resize chrome: where its frame lies, how a handle drag becomes a scale,
// and the look of each interaction state (stroke opacities and widths, brackets, the scale badge). Points
// in the chrome's space (origin top left, y down). Pure.
namespace ClockMoveResizeChromeGeometry {

inline constexpr double minimumClockScale = 0.3;

// The frame around the clock: `borderRectOverride` grown by `borderInset` when given, else the clock's box
// (`clockSize` × `scale` × `clockScale`, centred on `clockCenter`) grown by `borderInset`. Snapped to
// device pixels: the origin floored, width and height rounded to whole pixels with ties to even. A display
// scale below 1 (or not a number) snaps as 1.
QRectF borderRect(QSizeF clockSize, QPointF clockCenter, qreal scale, double clockScale, qreal borderInset,
    const std::optional<QRectF> &borderRectOverride, qreal displayScale);

// The length one unit of scale stands for while `handle` is dragged, from the scaled clock size when the
// drag started: half the larger side for a corner, half the width for left and right, half the height
// for top and bottom; at least 1.
qreal referenceDimension(ClockResizeHandle handle, QSizeF scaledClockSize);

// The clock scale after dragging `handle` by `translation` from `startScale`: the drag's component along
// the handle's direction over `referenceDimension`, held to at least 0.3 and then to at most
// `maximumClockScale` (so a maximum below 0.3 wins). `startScale` when the reference is not positive.
double resizedScale(ClockResizeHandle handle, QPointF translation, double startScale,
    qreal referenceDimension, double maximumClockScale);

// The frame's corner radius: a tenth of its shorter side, held to 18…64.
qreal cornerRadius(const QRectF &frame);
// The four straight edges of a `size` box at the origin, stopping `radius` (at most half the shorter side)
// short of each corner: the corners stay open for the brackets.
QPainterPath borderEdgesPath(QSizeF size, qreal radius);
// The bracket of `corner` on `frame`: arms of length `armLength` along both edges joined by a quadratic
// curve of radius `radius` controlled at the corner.
QPainterPath cornerBracketPath(ClockResizeHandle corner, const QRectF &frame, qreal radius, qreal armLength);

// What one interaction state looks like. Values interpolate linearly for the 0.15 s transitions.
struct BracketLook
{
    qreal extraArmLength = 0;
    qreal lineWidth = 0;
    qreal opacity = 0;

    friend bool operator==(const BracketLook &, const BracketLook &) = default;
};

struct ChromeLook
{
    qreal fillOpacity = 0;
    // The edges' stroke opacity (also the base of the brackets' opacities) and line width.
    qreal strokeOpacity = 0;
    qreal edgeLineWidth = 0;
    // One per corner, in clockResizeCorners order.
    std::array<BracketLook, 4> brackets;

    friend bool operator==(const ChromeLook &, const ChromeLook &) = default;
};

// The stroke opacity of a state: 0.72 moving, 0.58 over the move zone, 0.52 with an active handle, 0.46.
qreal borderStrokeOpacity(bool isMoveGestureActive,
    const ClockMoveResizeInteractionCoordinator::HoverTarget &hover,
    std::optional<ClockResizeHandle> activeResizeHandle);
ChromeLook chromeLook(bool isMoveGestureActive,
    const ClockMoveResizeInteractionCoordinator::HoverTarget &hover,
    std::optional<ClockResizeHandle> activeResizeHandle);
ChromeLook interpolated(const ChromeLook &from, const ChromeLook &to, qreal progress);
// A bracket's base arm length on `frame`: the corner radius plus 14.
qreal bracketBaseArmLength(const QRectF &frame);
// The longest arm a bracket may have on `frame`: 0.45 of the shorter side.
qreal bracketMaximumArmLength(const QRectF &frame);

// The badge's text: the scale in percent, rounded to a whole number with halves away from zero.
QString scaleBadgeText(double clockScale);
struct BadgeColors
{
    QColor text;
    QColor fill;
    QColor outline;
    QColor shadow;

    friend bool operator==(const BadgeColors &, const BadgeColors &) = default;
};
// Light text on a dark capsule for a chrome colour of relative luminance above 0.5; dark text on a light
// capsule otherwise.
BadgeColors scaleBadgeColors(const QColor &screenStrokeColor);
inline constexpr qreal badgeOutlineWidth = 0.8;
inline constexpr qreal badgeHorizontalPadding = 9;
inline constexpr qreal badgeVerticalPadding = 4;
inline constexpr qreal badgeShadowRadius = 5;
inline constexpr qreal badgeShadowOffsetY = 2;
// How far from its handle's anchor, into the frame, the badge's centre lies.
QPointF scaleBadgeOffset(ClockResizeHandle handle);

} // namespace ClockMoveResizeChromeGeometry

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

// The eight resize handles of the move and resize chrome, in declaration order (also the order of
// allClockResizeHandles).
enum class ClockResizeHandle {
    top,
    right,
    bottom,
    left,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

inline constexpr std::array<ClockResizeHandle, 8> allClockResizeHandles { ClockResizeHandle::top,
    ClockResizeHandle::right, ClockResizeHandle::bottom, ClockResizeHandle::left, ClockResizeHandle::topLeft,
    ClockResizeHandle::topRight, ClockResizeHandle::bottomLeft, ClockResizeHandle::bottomRight };
inline constexpr std::array<ClockResizeHandle, 4> clockResizeCorners { ClockResizeHandle::topLeft,
    ClockResizeHandle::topRight, ClockResizeHandle::bottomLeft, ClockResizeHandle::bottomRight };
inline constexpr std::array<ClockResizeHandle, 4> clockResizeEdges { ClockResizeHandle::top,
    ClockResizeHandle::right, ClockResizeHandle::bottom, ClockResizeHandle::left };

// The handle's case name: "top", "topLeft", …
const char *clockResizeHandleName(ClockResizeHandle handle);

// The geometry and decisions under the move and resize chrome, free of drawing: handle hit areas, the move
// zone, what the pointer is over and the direction each handle resizes in. Points in the chrome's space
// (origin top left, y down). Pure.
namespace ClockMoveResizeInteractionCoordinator {

struct ResizeRegion
{
    ClockResizeHandle handle;
    QRectF rect;

    friend bool operator==(const ResizeRegion &, const ResizeRegion &) = default;
};

// What the pointer is over: a handle (`handle` set), the move zone, or nothing.
struct HoverTarget
{
    enum class Kind {
        none,
        resize,
        move,
    };
    Kind kind = Kind::none;
    // Set exactly when kind is resize.
    std::optional<ClockResizeHandle> handle;

    static HoverTarget none() { return {}; }
    static HoverTarget move() { return { Kind::move, std::nullopt }; }
    static HoverTarget resize(ClockResizeHandle handle) { return { Kind::resize, handle }; }

    friend bool operator==(const HoverTarget &, const HoverTarget &) = default;
};

inline constexpr qreal cornerHitSize = 48;
inline constexpr qreal edgeHitThickness = 22;
inline constexpr qreal minimumHitLength = 44;

// The handle's point on `frame`: a corner, or the midpoint of an edge.
QPointF anchorPoint(ClockResizeHandle handle, const QRectF &frame);
// The eight hit areas, each centred on its anchor: corners (48 × 48) first, then the edge strips (22
// points thick, the side less 96, at least 44 long).
QList<ResizeRegion> resizeRegions(const QRectF &frame);
// The zone that starts a move: `frame` less `inset` on every side, at least 44 × 44, centred.
QRectF moveZoneRect(const QRectF &frame, qreal inset);
// The first hit area (in resizeRegions order) containing `point`; minimum edges are inside, maximum edges
// are not.
std::optional<ClockResizeHandle> resizeHandleAt(QPointF point, const QRectF &frame);
bool isInResizeRegion(QPointF point, const QRectF &frame);
// What the pointer at `location` (none: it left) is over. A running resize with an active handle keeps that
// handle wherever the pointer is; then handles (when resize is enabled) win over the move zone (when move
// is enabled).
HoverTarget hoverTarget(std::optional<QPointF> location, const QRectF &frame, qreal moveZoneInset,
    bool moveEnabled, bool resizeEnabled, bool isResizing, std::optional<ClockResizeHandle> activeHandle);
// The unit vector along which dragging `handle` makes the clock larger (y down).
QPointF resizeDirection(ClockResizeHandle handle);

} // namespace ClockMoveResizeInteractionCoordinator

/*
 * Decides what a point on the chrome touches and which way each handle pulls. Everything is built
 * on anchorPoint: resizeRegions centres a hit area on each anchor, resizeHandleAt searches those
 * areas in order, and hoverTarget ranks the result against the move zone. No state is held and the
 * frame comes in with each call, so hit tests, cursors and drawing agree only while callers pass
 * the same frame.
 */
#include "editor/clock_move_resize_interaction_coordinator.h"

#include <algorithm>

namespace {

// sqrt(1/2): the diagonal handles resize along the diagonal at unit length.
constexpr qreal diagonal = 0.7071067811865475;

// Core Graphics' containment: the minimum edges are inside, the maximum edges are not.
bool halfOpenContains(const QRectF &rect, QPointF point)
{
    // QRectF::contains counts all four edges as inside; here two areas that share an edge never
    // both claim a point on it.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
        && point.y() < rect.bottom();
}

QRectF centredRect(QPointF centre, qreal width, qreal height)
{
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

} // namespace

// The overlay builds its cursor region identifiers from these names, such as "resize-topLeft", so
// renaming one changes the identifier too.
const char *clockResizeHandleName(ClockResizeHandle handle)
{
    switch (handle) {
    case ClockResizeHandle::top:
        return "top";
    case ClockResizeHandle::right:
        return "right";
    case ClockResizeHandle::bottom:
        return "bottom";
    case ClockResizeHandle::left:
        return "left";
    case ClockResizeHandle::topLeft:
        return "topLeft";
    case ClockResizeHandle::topRight:
        return "topRight";
    case ClockResizeHandle::bottomLeft:
        return "bottomLeft";
    case ClockResizeHandle::bottomRight:
        return "bottomRight";
    }
    return "";
}

namespace ClockMoveResizeInteractionCoordinator {

QPointF anchorPoint(ClockResizeHandle handle, const QRectF &frame)
{
    // QRectF keeps right as left plus width, without the one-pixel shift of the integer QRect, so
    // the anchors lie exactly on the edges.
    const qreal midX = frame.center().x();
    const qreal midY = frame.center().y();
    switch (handle) {
    case ClockResizeHandle::top:
        return QPointF(midX, frame.top());
    case ClockResizeHandle::right:
        return QPointF(frame.right(), midY);
    case ClockResizeHandle::bottom:
        return QPointF(midX, frame.bottom());
    case ClockResizeHandle::left:
        return QPointF(frame.left(), midY);
    case ClockResizeHandle::topLeft:
        return frame.topLeft();
    case ClockResizeHandle::topRight:
        return frame.topRight();
    case ClockResizeHandle::bottomLeft:
        return frame.bottomLeft();
    case ClockResizeHandle::bottomRight:
        return frame.bottomRight();
    }
    return frame.center();
}

QList<ResizeRegion> resizeRegions(const QRectF &frame)
{
    // The edge strips stop 48 points short of each corner: a 24-point band beside each corner zone is
    // neither, so a drag near a corner is never mistaken for an edge.
    const qreal stripWidth = std::max(frame.width() - 2 * cornerHitSize, minimumHitLength);
    // On a side of 300 the strip is 204 long, from 48 to 252. On a side of 100 the 4 points left
    // over are raised to 44, so the strip runs from 28 to 72.
    const qreal stripHeight = std::max(frame.height() - 2 * cornerHitSize, minimumHitLength);
    QList<ResizeRegion> regions;
    regions.reserve(8);
    // Corners go in first because resizeHandleAt takes the first match. On a side shorter than 92
    // the 44-point strip reaches into the corner zones, and there the corner wins.
    for (const ClockResizeHandle corner : clockResizeCorners) {
        regions.append({ corner, centredRect(anchorPoint(corner, frame), cornerHitSize, cornerHitSize) });
    }
    for (const ClockResizeHandle edge : clockResizeEdges) {
        const bool horizontal = edge == ClockResizeHandle::top || edge == ClockResizeHandle::bottom;
        regions.append({ edge,
            horizontal ? centredRect(anchorPoint(edge, frame), stripWidth, edgeHitThickness)
                       : centredRect(anchorPoint(edge, frame), edgeHitThickness, stripHeight) });
    }
    return regions;
}

QRectF moveZoneRect(const QRectF &frame, qreal inset)
{
    // With an inset of 20, a 300 × 60 frame gives 260 × 44: the height would be 20 and is raised
    // to the minimum. On a very small frame the zone can therefore be larger than the frame.
    return centredRect(frame.center(), std::max(frame.width() - 2 * inset, minimumHitLength),
        std::max(frame.height() - 2 * inset, minimumHitLength));
}

std::optional<ClockResizeHandle> resizeHandleAt(QPointF point, const QRectF &frame)
{
    for (const ResizeRegion &region : resizeRegions(frame)) {
        if (halfOpenContains(region.rect, point)) {
            return region.handle;
        }
    }
    return std::nullopt;
}

bool isInResizeRegion(QPointF point, const QRectF &frame)
{
    return resizeHandleAt(point, frame).has_value();
}

HoverTarget hoverTarget(std::optional<QPointF> location, const QRectF &frame, qreal moveZoneInset,
    bool moveEnabled, bool resizeEnabled, bool isResizing, std::optional<ClockResizeHandle> activeHandle)
{
    // Tested before the location, so a running resize keeps its handle even after the pointer has
    // left. Both conditions are needed: an active handle alone does not hold the target.
    if (isResizing && activeHandle) {
        return HoverTarget::resize(*activeHandle);
    }
    if (!location) {
        return HoverTarget::none();
    }
    // The handle areas reach into the frame, corners by 24 points and edges by 11, and can overlap
    // the move zone, so they are tried first.
    if (resizeEnabled) {
        if (const std::optional<ClockResizeHandle> handle = resizeHandleAt(*location, frame)) {
            return HoverTarget::resize(*handle);
        }
    }
    if (moveEnabled && halfOpenContains(moveZoneRect(frame, moveZoneInset), *location)) {
        return HoverTarget::move();
    }
    return HoverTarget::none();
}

// Unit length makes one point of travel count the same for edges and corners when the drag is
// projected onto this vector.
QPointF resizeDirection(ClockResizeHandle handle)
{
    switch (handle) {
    case ClockResizeHandle::top:
        return QPointF(0, -1);
    case ClockResizeHandle::right:
        return QPointF(1, 0);
    case ClockResizeHandle::bottom:
        return QPointF(0, 1);
    case ClockResizeHandle::left:
        return QPointF(-1, 0);
    case ClockResizeHandle::topLeft:
        return QPointF(-diagonal, -diagonal);
    case ClockResizeHandle::topRight:
        return QPointF(diagonal, -diagonal);
    case ClockResizeHandle::bottomLeft:
        return QPointF(-diagonal, diagonal);
    case ClockResizeHandle::bottomRight:
        return QPointF(diagonal, diagonal);
    }
    return QPointF();
}

} // namespace ClockMoveResizeInteractionCoordinator

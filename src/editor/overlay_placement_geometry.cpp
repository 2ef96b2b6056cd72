/*
 * Turns measured content bounds, a scale and an offset into overlay points. Centres and the visual
 * border take the same path: effectiveScale() bounds the scale, clampedOffset() bounds the offset
 * for that scale, canvasRect() places the canvas, and a normalised point or rectangle is mapped
 * onto it. The scale must be settled first, because the permitted offsets depend on it. Results
 * are computed from the current fields on each call, and nothing is cached.
 */
#include "editor/overlay_placement_geometry.h"

#include "desktop/face_preview_content_bounds_resolver.h"
#include "settings/placement_clamping.h"

#include <algorithm>
#include <cmath>

namespace {

const QRectF unitSquare(0, 0, 1, 1);

bool isUsable(const std::optional<QRectF> &rect)
{
    // Non-finite bounds count as not measured, as an empty rectangle does.
    return rect && std::isfinite(rect->x()) && std::isfinite(rect->y()) && rect->width() > 0
        && rect->height() > 0 && std::isfinite(rect->width()) && std::isfinite(rect->height());
}

} // namespace

QRectF OverlayPlacementGeometry::fallbackContentRect(QSizeF screenSize)
{
    return placementContentRect(std::nullopt, screenSize.width(), screenSize.height(), 0);
}

QRectF OverlayPlacementGeometry::contentRect() const
{
    return isUsable(resolvedContentBounds) ? *resolvedContentBounds : fallbackContentRect(screenSize);
}

double OverlayPlacementGeometry::maximumScale() const
{
    return placementFitScale(contentRect(), unitSquare);
}

double OverlayPlacementGeometry::effectiveScale() const
{
    // Needed before the clamp: comparisons with NaN are false, so std::max and std::min would hand
    // it through as the scale.
    if (std::isnan(liveClockScale)) {
        return minimumScale;
    }
    return std::min(std::max(liveClockScale, minimumScale), maximumScale());
}

QPointF OverlayPlacementGeometry::clampedOffset(double scale, QPointF offset) const
{
    const QRectF content = sanitizedPlacementRect(clampPlacementRect(contentRect(), unitSquare));
    const double s = std::max(scale, 0.0);
    auto scaled = [s](double edge) { return s * (edge - 0.5) + 0.5; };
    // The limits put the scaled content's near edge at 0 and its far edge at 1. Content from 0.2
    // to 0.8 at scale 0.5 spans 0.35 to 0.65, so the offset may run from -0.35 to 0.35.
    return QPointF(clampPlacementValue(offset.x(), -scaled(content.left()), 1 - scaled(content.right())),
        clampPlacementValue(offset.y(), -scaled(content.top()), 1 - scaled(content.bottom())));
}

QRectF OverlayPlacementGeometry::canvasRect(double scale, QPointF offset) const
{
    const double width = screenSize.width();
    const double height = screenSize.height();
    // The first term centres the scaled canvas and the second shifts it by a share of the full
    // screen, not of the scaled canvas. With width 1000, scale 0.5 and offset 0.1, left is 250 +
    // 100 = 350.
    return QRectF((width - width * scale) / 2 + width * offset.x(),
        (height - height * scale) / 2 + height * offset.y(), width * scale, height * scale);
}

QPointF OverlayPlacementGeometry::contentCenter(QPointF offset) const
{
    const double scale = effectiveScale();
    const QRectF canvas = canvasRect(scale, clampedOffset(scale, offset));
    // The content as measured, not clamped: the chrome frames what the face draws.
    const QRectF content = contentRect();
    return QPointF(canvas.left() + content.center().x() * canvas.width(),
        canvas.top() + content.center().y() * canvas.height());
}

QPointF OverlayPlacementGeometry::clockCenter() const
{
    return contentCenter(isDragging ? dragOffset : effectiveClockOffset);
}

QPointF OverlayPlacementGeometry::referenceOffset() const
{
    return FacePreviewContentBoundsResolver::fixedBoundsFaceIds().contains(faceId) ? clockOffsetForDisplay
                                                                                   : QPointF(0, 0);
}

QPointF OverlayPlacementGeometry::referenceCenter() const
{
    return contentCenter(referenceOffset());
}

bool OverlayPlacementGeometry::isAtReferenceOffset() const
{
    // Compares the raw drag offset, before clampedOffset() touches it, and does not look at
    // isDragging.
    const QPointF reference = referenceOffset();
    return std::abs(dragOffset.x() - reference.x()) < referenceTolerance
        && std::abs(dragOffset.y() - reference.y()) < referenceTolerance;
}

std::optional<QRectF> OverlayPlacementGeometry::visualBorderRect(QPointF offset) const
{
    if (!isUsable(resolvedVisualContentBounds)) {
        return std::nullopt;
    }
    const double scale = effectiveScale();
    // The offset is clamped by contentRect(), not by the visual bounds, so the border itself is
    // not held inside the screen.
    const QRectF canvas = canvasRect(scale, clampedOffset(scale, offset));
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(canvas.width() > 0) || !(canvas.height() > 0)) {
        return std::nullopt;
    }
    const QRectF &visual = *resolvedVisualContentBounds;
    return QRectF(canvas.left() + visual.left() * canvas.width(),
        canvas.top() + visual.top() * canvas.height(), visual.width() * canvas.width(),
        visual.height() * canvas.height());
}

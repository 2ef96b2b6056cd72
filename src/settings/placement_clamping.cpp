/*
 * Brings rectangles into the unit square and derives the fit scale and content area from them. The
 * public functions share clampedIntoUnitSquare(), which gives no result for unusable input; its
 * callers then turn to a fallback and finally to the unit square. The rectangles they return are
 * therefore finite and at least minimumExtent wide and high.
 */
#include "settings/placement_clamping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double minimumExtent = 0.0001;

const QRectF unitRect(0, 0, 1, 1);

// The rectangle clamped into the unit square, or none when an edge is not finite or the result is
// degenerate.
std::optional<QRectF> clampedIntoUnitSquare(const QRectF &rect)
{
    const double x = rect.x();
    const double y = rect.y();
    const double width = rect.width();
    const double height = rect.height();
    // An infinite or NaN size must fail too, not collapse into a finite edge.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;
    // Orders the edges whatever the sign of the size: x 0.8 with width -0.5 spans 0.3 to 0.8.
    const double minX = std::min(x, x + width);
    const double maxX = std::max(x, x + width);
    const double minY = std::min(y, y + height);
    const double maxY = std::max(y, y + height);
    // Finite inputs can still overflow when added, as 1e308 + 1e308 does.
    if (!std::isfinite(maxX) || !std::isfinite(maxY) || !std::isfinite(minX) || !std::isfinite(minY))
        return std::nullopt;

    const double left = std::max(std::min(minX, 1.0), 0.0);
    const double top = std::max(std::min(minY, 1.0), 0.0);
    const double right = std::min(std::max(maxX, 0.0), 1.0);
    const double bottom = std::min(std::max(maxY, 0.0), 1.0);
    const double clampedWidth = right - left;
    const double clampedHeight = bottom - top;
    // A rectangle wholly outside collapses onto an edge: 1.2 to 1.5 becomes 1 to 1, width 0, and
    // is refused.
    if (clampedWidth < minimumExtent || clampedHeight < minimumExtent)
        return std::nullopt;
    return QRectF(left, top, clampedWidth, clampedHeight);
}

QRectF grown(const QRectF &rect, double amount)
{
    return rect.adjusted(-amount, -amount, amount, amount);
}

} // namespace

QRectF sanitizedPlacementRect(const QRectF &rect)
{
    return clampedIntoUnitSquare(rect).value_or(unitRect);
}

QRectF clampPlacementRect(const QRectF &rect, const QRectF &fallback)
{
    if (const std::optional<QRectF> clamped = clampedIntoUnitSquare(rect))
        return *clamped;
    return sanitizedPlacementRect(fallback);
}

double clampPlacementValue(double value, double lower, double upper)
{
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return value;
    if (lower <= upper)
        return std::min(std::max(value, lower), upper);
    // The sum of two finite bounds can overflow, hence the check below. A range of 0.8 to 0.2
    // gives 0.5.
    const double midpoint = (lower + upper) / 2;
    return std::isfinite(midpoint) ? midpoint : 0.0;
}

double placementFitScale(const QRectF &content, const QRectF &target)
{
    const QRectF clampedContent = clampPlacementRect(content, unitRect);
    const QRectF clampedTarget = sanitizedPlacementRect(target);
    const double scale = std::min(clampedTarget.width() / std::max(clampedContent.width(), minimumExtent),
        clampedTarget.height() / std::max(clampedContent.height(), minimumExtent));
    // The upper limit means content is not enlarged; at the lower limit it may still exceed the
    // target.
    return std::clamp(scale, 0.3, 1.0);
}

QRectF placementContentRect(
    const std::optional<QRectF> &measured, double canvasWidth, double canvasHeight, double margin)
{
    double aspect = canvasHeight > 0 ? canvasWidth / canvasHeight : 16.0 / 9.0;
    // Keeps the square's height at 0.001 or more for a zero or negative width, above the extent at
    // which clamping would refuse it.
    aspect = std::max(aspect, 0.001);
    const double squareWidth = aspect >= 1 ? 1 / aspect : 1.0;
    const double squareHeight = aspect >= 1 ? 1.0 : aspect;
    // On a 1600 by 900 canvas the aspect is about 1.778, so the square is 0.5625 wide, 1 high and
    // starts at x 0.21875.
    QRectF base = clampPlacementRect(
        QRectF((1 - squareWidth) * 0.5, (1 - squareHeight) * 0.5, squareWidth, squareHeight), unitRect);
    base = clampPlacementRect(grown(base, 0.003), unitRect);
    if (!measured)
        return base;
    // `base` replaces a measured rectangle that is unusable; it does not bound a usable one, which
    // is clamped to the unit square.
    const QRectF content = clampPlacementRect(*measured, base);
    return clampPlacementRect(grown(content, std::max(margin, 0.0)), base);
}

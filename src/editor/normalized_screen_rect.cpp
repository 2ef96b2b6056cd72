/*
 * Orders the edges of a rectangle, clamps them into the unit square and falls back to the whole
 * display when too little is left.
 */
#include "editor/normalized_screen_rect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double minimumExtent = 0.01;

const QRectF wholeDisplay(0, 0, 1, 1);

double clampedToUnit(double value)
{
    return std::min(std::max(value, 0.0), 1.0);
}

} // namespace

QRectF normalizedScreenRect(const QRectF &rect)
{
    const double x = rect.x();
    const double y = rect.y();
    const double farX = x + rect.width();
    const double farY = y + rect.height();
    // The far edges, not the size alone: a finite size can still carry an edge past the largest double.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(farX) || !std::isfinite(farY)) {
        return wholeDisplay;
    }
    const double left = std::min(x, farX);
    const double right = std::max(x, farX);
    const double top = std::min(y, farY);
    const double bottom = std::max(y, farY);
    const double x0 = clampedToUnit(left);
    const double y0 = clampedToUnit(top);
    // Measured between clamped edges, so what hangs outside is cut off: x 0.8 with width 0.5 ends
    // at 1 and leaves 0.2. A rectangle wholly outside collapses to 0 and fails the test below.
    const double width = clampedToUnit(right) - x0;
    const double height = clampedToUnit(bottom) - y0;
    if (width >= minimumExtent && height >= minimumExtent) {
        return QRectF(x0, y0, width, height);
    }
    return wholeDisplay;
}

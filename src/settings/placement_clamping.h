#pragma once

#include <QRectF>

#include <optional>

// Keeping placement rectangles and values sane. Rectangles are in normalised canvas units: the canvas
// is the unit square (0, 0, 1, 1). A rectangle is read by its true extent, so one with a negative size
// counts from its smaller to its larger edge. Pure; any thread.

// The rectangle clamped into the unit square; the unit rectangle when an edge is not finite or the
// clamped width or height is below 0.0001.
QRectF sanitizedPlacementRect(const QRectF &rect);

// The rectangle clamped into the unit square; sanitizedPlacementRect(fallback) when an edge is not
// finite or the clamped rectangle is degenerate.
QRectF clampPlacementRect(const QRectF &rect, const QRectF &fallback);

// `value` clamped into lower…upper. A non-finite bound leaves the value unchanged; an inverted range
// (lower > upper) gives its midpoint, or 0 when that is not finite.
double clampPlacementValue(double value, double lower, double upper);

// The scale, in 0.3…1.0, at which `content` fits into `target` (both normalised).
double placementFitScale(const QRectF &content, const QRectF &target);

// The normalised rectangle a face's content occupies on a canvas of the given size (points): the
// largest centred square of the canvas grown by 0.003 on each side, or, with a measured content
// rectangle, that rectangle clamped into the square and grown by `margin` (negative counts as 0). A
// canvas height not above 0 counts as 16:9.
QRectF placementContentRect(
    const std::optional<QRectF> &measured, double canvasWidth, double canvasHeight, double margin);

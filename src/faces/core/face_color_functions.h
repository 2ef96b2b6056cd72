#pragma once

#include <QColor>

#include <optional>

// Colour operations the faces share. Pure; any thread.

// The colour in sRGB: RGB and extended-range colours as they stand, other models (HSV, CMYK, …)
// converted. None for an invalid colour, which cannot be converted.
std::optional<QColor> srgbColor(const QColor &color);

// The colour in sRGB with its alpha raised to at least `minimum` (0…1; a NaN minimum raises nothing).
// An invalid colour is returned unchanged.
QColor withMinimumAlpha(const QColor &color, qreal minimum);

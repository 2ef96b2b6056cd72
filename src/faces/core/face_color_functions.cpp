/*
 * Converts colours to sRGB and raises their alpha to a floor, passing invalid input through as
 * none or unchanged.
 */
#include "faces/core/face_color_functions.h"

#include <algorithm>
#include <cmath>

std::optional<QColor> srgbColor(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    if (color.spec() == QColor::Rgb || color.spec() == QColor::ExtendedRgb)
        return color;
    return color.toRgb();
}

QColor withMinimumAlpha(const QColor &color, qreal minimum)
{
    std::optional<QColor> converted = srgbColor(color);
    if (!converted)
        return color;
    // With a minimum of 0.5, alpha 0.3 becomes 0.5 and 0.8 stays.
    if (!std::isnan(minimum))
        converted->setAlphaF(float(std::max(qreal(converted->alphaF()), std::clamp(minimum, 0.0, 1.0))));
    return *converted;
}

#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colour functions the whole system uses. Colours are QColor in sRGB; components are read as
// doubles in 0…1 (an extended-range colour may go beyond). Pure and usable from any thread.

// "#RRGGBB": two upper-case hex digits per component, no alpha. A component below 0 writes 00, above
// 1 writes FF; otherwise component × 255 rounded half away from zero (0.5 writes 80).
QString hexString(const QColor &color);

// The colour of a colour text, read case-insensitively with or without "#". Non-alphanumerics are
// trimmed at both ends; the rest must be six characters, read as one hexadecimal number up to the first
// non-hex character (an optional "0x" prefix allowed). Never fails: unreadable text gives opaque black.
QColor colorFromHex(const QString &text);

// WCAG 2 relative luminance in 0…1.
double colorLuminance(const QColor &color);

// The contrast ratio (the larger luminance + 0.05) / (the smaller + 0.05), from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The shared dark text colour "#111111".
const QColor &darkTextColor();

// White, or darkTextColor() when it contrasts strictly more with the background (a tie gives white).
// A translucent background is composited over white first.
QColor contrastingTextColor(const QColor &background);

// The linear sRGB blend of red, green, blue and alpha; `fraction` is clamped to 0…1 (0 gives `from`).
// A NaN fraction counts as 0.
QColor interpolateColor(const QColor &from, const QColor &to, double fraction);

// The colour as a concrete sRGB colour under the given appearance (dark true, light false, none: the
// current one). A QColor carries no appearance variants, so the appearance never changes the result:
// this only converts other colour models to sRGB.
QColor resolvedAppearanceColor(const QColor &color, std::optional<bool> dark = std::nullopt);

// The colour in sRGB: RGB and extended-range colours as they stand, other models (HSV, CMYK, …)
// converted. None for an invalid colour, which cannot be converted.
std::optional<QColor> srgbColor(const QColor &color);

// The colour in sRGB with its alpha raised to at least `minimum` (0…1; a NaN minimum raises nothing).
// An invalid colour is returned unchanged.
QColor withMinimumAlpha(const QColor &color, qreal minimum);

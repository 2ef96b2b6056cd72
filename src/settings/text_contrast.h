#pragma once

#include <QColor>
#include <QList>

// Contrast of translucent text as it is painted: the text's colour at its alpha over what lies under it.
// Contrast ratios are WCAG's (contrastRatio). Pure; any thread.

// The opaque colour that `color` shows when painted at its own alpha over the opaque `ground` (source over,
// on the gamma-encoded sRGB components, as painters blend). Invalid colours count as opaque black.
QColor compositedColor(const QColor &color, const QColor &ground);

// The weakest contrast of `text`, painted at its alpha, against each of `grounds` (each taken opaque);
// 21 without grounds.
double contrastOver(const QColor &text, const QList<QColor> &grounds);

// `text` in sRGB with its alpha raised (never lowered) to the least value at which, painted over each of
// `grounds`, it contrasts with that ground by at least `ratio`; fully opaque when no lesser alpha does,
// which may still fall short (contrastOver tells). Without grounds, or for an invalid colour, `text` as it
// is.
QColor withAlphaForContrast(const QColor &text, const QList<QColor> &grounds, double ratio);

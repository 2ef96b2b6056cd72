#pragma once

#include <QImage>
#include <QtGlobal>

class QColor;

namespace kit {

// Coverage (one byte a pixel) of a drawing filled in one solid colour, and that colour put back on it:
// kept coverage draws again in any colour without rasterizing the shape again, pixel for pixel as the
// raster engine fills it in source mode onto nothing. Any thread.

// `pixel` (premultiplied) at `coverage` of 255, rounded as the raster engine rounds a partly covered pixel.
quint32 pixelAtCoverage(quint32 pixel, uint coverage);
// The premultiplied pixel the raster engine fills `color` with.
quint32 enginePixel(const QColor &color);
// The alpha of `image` (premultiplied), one byte a pixel: the coverage of an opaque fill.
QImage coverageOf(const QImage &image);
// The pixels the engine fills the shape whose coverage `coverage` holds with, in `color`, onto nothing.
QImage colored(const QImage &coverage, const QColor &color);
// As colored(), into the top left of `into` (premultiplied ARGB, at least the coverage's size).
void colorInto(QImage &into, const QImage &coverage, const QColor &color);

} // namespace kit

#pragma once

#include <QImage>
#include <QSizeF>

namespace kit {

class Layer;

// A still image of `layer` and its sublayers as the model values stand (animations ignored), laid out
// first: the layer's space (y up) on a canvas of `points` with `scale` pixels per point. The image is
// premultiplied ARGB32 of (points × scale) pixels, each side truncated toward zero, transparent where
// nothing draws, with a device pixel ratio of `scale`. A null image for a zero, negative or non-finite size
// or scale, or a pixel size beyond 32767 a side. Main thread only.
QImage renderLayerSnapshot(Layer &layer, QSizeF points, qreal scale);

} // namespace kit

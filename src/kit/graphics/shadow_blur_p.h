#pragma once

#include <QImage>

namespace kit {

// Blurs an alpha mask (QImage::Format_Alpha8) in place with three box blurs per axis, which approximate a
// Gaussian of standard deviation `sigma` pixels. Pixels outside the image count as transparent; callers
// leave a margin of about 3 × sigma. A sigma below 0.5 leaves the image unchanged.
void blurAlphaMask(QImage &mask, qreal sigma);

// How far, in pixels along each axis, blurAlphaMask at `sigma` spreads one pixel: a blurred pixel depends
// only on pixels at most this far from it.
int blurReach(qreal sigma);

} // namespace kit

#pragma once

#include <QImage>

namespace kit {

// Blurs a colour image in place with the Gaussian approximation of kit's shadows (three box blurs per
// axis; a blur radius r maps to sigma = Layer::blurRadiusToSigma(r)). `sigma` is in the image's pixels.
// The image is converted to Format_ARGB32_Premultiplied. With `normalizeEdges`, each pixel is divided by
// the share of its neighbourhood that lies inside the image, so the edges keep their colour instead of
// fading into transparency. A sigma below 0.5 leaves the pixels unchanged.
void blurImage(QImage &image, qreal sigma, bool normalizeEdges);

} // namespace kit

/*
 * Splits a premultiplied image into four 8-bit planes, runs each through the alpha-mask blur of
 * the shadow code and packs the results back into the same image, optionally dividing out the
 * weight that fell outside its edges.
 */
#include "kit/graphics/image_blur.h"

#include "kit/graphics/shadow_blur_p.h"

#include <array>

namespace kit {

void blurImage(QImage &image, qreal sigma, bool normalizeEdges)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Tested after the conversion, so an image too lightly blurred to change still comes back in
    // the premultiplied format.
    if (sigma < 0.5)
        return;
    const int w = image.width();
    const int h = image.height();
    // The alpha-mask blur, once per channel: premultiplied channels blur independently.
    std::array<QImage, 4> planes;
    for (QImage &plane : planes)
        plane = QImage(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::array<uchar *, 4> rows {};
        for (size_t c = 0; c < 4; ++c)
            rows[c] = planes[c].scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb p = pixels[x];
            rows[0][x] = uchar(qAlpha(p));
            rows[1][x] = uchar(qRed(p));
            rows[2][x] = uchar(qGreen(p));
            rows[3][x] = uchar(qBlue(p));
        }
    }
    for (QImage &plane : planes)
        blurAlphaMask(plane, sigma);
    QImage coverage;
    // A fully opaque plane sent through the same blur: what a pixel then lacks of 255 is the
    // weight lost beyond the edges.
    if (normalizeEdges) {
        coverage = QImage(w, h, QImage::Format_Alpha8);
        coverage.fill(255);
        blurAlphaMask(coverage, sigma);
    }
    for (int y = 0; y < h; ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::array<const uchar *, 4> rows {};
        for (size_t c = 0; c < 4; ++c)
            rows[c] = planes[c].constScanLine(y);
        const uchar *share = normalizeEdges ? coverage.constScanLine(y) : nullptr;
        for (int x = 0; x < w; ++x) {
            std::array<int, 4> v { rows[0][x], rows[1][x], rows[2][x], rows[3][x] };
            // A share of 0 would divide by zero, and 255 changes nothing. Half the share is added
            // to round to nearest: channel 100 at share 128 gives 25564 / 128 = 199.
            if (share && share[x] > 0 && share[x] < 255) {
                for (int &channel : v)
                    channel = qMin(255, (channel * 255 + share[x] / 2) / share[x]);
            }
            // Rounding may leave a colour channel above alpha; premultiplied pixels must not.
            const int a = v[0];
            pixels[x] = qRgba(qMin(v[1], a), qMin(v[2], a), qMin(v[3], a), a);
        }
    }
}

} // namespace kit

/*
 * Splits a solid-colour drawing into 8-bit alpha coverage and puts a colour back onto it. The
 * coverage is read from premultiplied 32-bit pixels; recolouring turns the colour into one
 * premultiplied pixel, then scales that pixel by each coverage byte.
 */
#include "kit/coverage_p.h"

#include <QColor>
#include <QPainter>
#include <QRgba64>

namespace kit {

quint32 pixelAtCoverage(quint32 pixel, uint coverage)
{
    // Two channels share one word, 16 bits apart. A product is at most 65025, and the rounding
    // terms keep it below 65536, so neither channel carries into the other. For channel 200 at
    // coverage 128: 25600 + 100 + 128 = 25828, and shifting by 8 gives 100.
    quint32 redBlue = (pixel & 0xff00ff) * coverage;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 alphaGreen = ((pixel >> 8) & 0xff00ff) * coverage;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

quint32 enginePixel(const QColor &color)
{
    // The engine fills a solid colour with its 16-bit value premultiplied and rounded to 8 bits a channel.
    if (color.isValid())
        return qPremultiply(color.rgba64()).toArgb32();
    // The new image is uninitialised, so source mode must replace its pixel rather than blend with
    // it.
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fill(&one);
        fill.setCompositionMode(QPainter::CompositionMode_Source);
        fill.fillRect(QRect(0, 0, 1, 1), color);
    }
    return reinterpret_cast<const quint32 *>(one.constBits())[0];
}

QImage coverageOf(const QImage &image)
{
    QImage coverage(image.size(), QImage::Format_Alpha8);
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        uchar *to = coverage.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    return coverage;
}

void colorInto(QImage &into, const QImage &coverage, const QColor &color)
{
    const quint32 pixel = enginePixel(color);
    // Plain pointers, so that nothing is asked of the images per pixel.
    const int width = coverage.width();
    const int height = coverage.height();
    const uchar *fromRows = coverage.constBits();
    // Rows are padded to four bytes: a coverage row 5 pixels wide takes 8 bytes, so rows are
    // stepped by stride, not width.
    const qsizetype fromStride = coverage.bytesPerLine();
    // Detaches shared pixel data once, before the loop writes.
    uchar *toRows = into.bits();
    const qsizetype toStride = into.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const uchar *from = fromRows + y * fromStride;
        auto *to = reinterpret_cast<quint32 *>(toRows + y * toStride);
        for (int x = 0; x < width; ++x)
            to[x] = from[x] == 0 ? 0 : from[x] == 255 ? pixel : pixelAtCoverage(pixel, from[x]);
    }
}

QImage colored(const QImage &coverage, const QColor &color)
{
    QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    // A null image, as an empty coverage gives, has no pixels to write.
    if (!image.isNull())
        colorInto(image, coverage, color);
    return image;
}

} // namespace kit

#include "kit/graphics/shadow_blur_p.h"

#include <array>
#include <cmath>
#include <vector>

namespace kit {

namespace {

// Widths of three boxes whose repeated average has the variance of a Gaussian of `sigma`.
std::array<int, 3> boxWidths(qreal sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int lowerCount = int(std::round(m));
    std::array<int, 3> widths {};
    for (int i = 0; i < n; ++i)
        widths[i] = i < lowerCount ? lower : upper;
    return widths;
}

// One box average of radius r along a row, from `src` into `dst`; outside the row counts as 0.
void boxRow(const uchar *src, uchar *dst, int count, int r)
{
    const int width = 2 * r + 1;
    // Fixed-point reciprocal: (sum * scale) >> 24 rounds sum / width to within one step.
    const quint32 scale = (1u << 24) / quint32(width);
    quint32 sum = 0;
    for (int i = 0; i <= r && i < count; ++i)
        sum += src[i];
    for (int i = 0; i < count; ++i) {
        dst[i] = uchar((sum * scale + (1u << 23)) >> 24);
        if (i + r + 1 < count)
            sum += src[i + r + 1];
        if (i - r >= 0)
            sum -= src[i - r];
    }
}

// The same down the columns of `src` (rows `stride` bytes apart), all columns at once so that memory is
// read row by row.
void boxColumns(
    const uchar *src, uchar *dst, int w, int h, qsizetype stride, int r, std::vector<quint32> &sums)
{
    const int width = 2 * r + 1;
    const quint32 scale = (1u << 24) / quint32(width);
    sums.assign(size_t(w), 0);
    for (int y = 0; y <= r && y < h; ++y) {
        const uchar *row = src + y * stride;
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar *out = dst + y * stride;
        for (int x = 0; x < w; ++x)
            out[x] = uchar((sums[size_t(x)] * scale + (1u << 23)) >> 24);
        if (y + r + 1 < h) {
            const uchar *add = src + (y + r + 1) * stride;
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += add[x];
        }
        if (y - r >= 0) {
            const uchar *drop = src + (y - r) * stride;
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] -= drop[x];
        }
    }
}

} // namespace

int blurReach(qreal sigma)
{
    if (sigma < 0.5)
        return 0;
    int reach = 0;
    for (int width : boxWidths(sigma))
        reach += (width - 1) / 2;
    return reach;
}

void blurAlphaMask(QImage &mask, qreal sigma)
{
    if (sigma < 0.5 || mask.isNull() || mask.format() != QImage::Format_Alpha8)
        return;
    const int w = mask.width();
    const int h = mask.height();
    const auto widths = boxWidths(sigma);
    std::vector<uchar> line(static_cast<size_t>(w));
    std::vector<uchar> temp(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        uchar *row = mask.scanLine(y);
        std::copy(row, row + w, line.begin());
        for (int width : widths) {
            boxRow(line.data(), temp.data(), w, (width - 1) / 2);
            line.swap(temp);
        }
        std::copy(line.begin(), line.end(), row);
    }
    const qsizetype stride = mask.bytesPerLine();
    std::vector<uchar> buffer(size_t(stride) * size_t(h));
    std::vector<quint32> sums;
    uchar *image = mask.bits();
    for (size_t pass = 0; pass < widths.size(); ++pass) {
        const bool toBuffer = pass % 2 == 0;
        boxColumns(toBuffer ? image : buffer.data(), toBuffer ? buffer.data() : image, w, h, stride,
            (widths[pass] - 1) / 2, sums);
    }
    // An odd number of passes leaves the result in the buffer.
    if (widths.size() % 2)
        std::copy(buffer.begin(), buffer.end(), image);
}

} // namespace kit

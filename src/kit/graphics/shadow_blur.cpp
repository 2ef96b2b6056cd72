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

// One box average of `count` samples `stride` apart, from `src` into `dst`, radius r.
void boxPass(const uchar *src, uchar *dst, int count, int stride, int r)
{
    const int width = 2 * r + 1;
    int sum = 0;
    for (int i = 0; i <= r && i < count; ++i)
        sum += src[i * stride];
    for (int i = 0; i < count; ++i) {
        dst[i * stride] = uchar((sum + width / 2) / width);
        const int add = i + r + 1;
        const int drop = i - r;
        if (add < count)
            sum += src[add * stride];
        if (drop >= 0)
            sum -= src[drop * stride];
    }
}

} // namespace

void blurAlphaMask(QImage &mask, qreal sigma)
{
    if (sigma < 0.5 || mask.isNull() || mask.format() != QImage::Format_Alpha8)
        return;
    const int w = mask.width();
    const int h = mask.height();
    const auto widths = boxWidths(sigma);
    std::vector<uchar> line(size_t(std::max(w, h)));
    std::vector<uchar> temp(size_t(std::max(w, h)));

    for (int y = 0; y < h; ++y) {
        uchar *row = mask.scanLine(y);
        std::copy(row, row + w, line.begin());
        for (int width : widths) {
            boxPass(line.data(), temp.data(), w, 1, (width - 1) / 2);
            line.swap(temp);
        }
        std::copy(line.begin(), line.begin() + w, row);
    }
    const qsizetype stride = mask.bytesPerLine();
    for (int x = 0; x < w; ++x) {
        uchar *column = mask.bits() + x;
        for (int y = 0; y < h; ++y)
            line[size_t(y)] = column[y * stride];
        for (int width : widths) {
            boxPass(line.data(), temp.data(), h, 1, (width - 1) / 2);
            line.swap(temp);
        }
        for (int y = 0; y < h; ++y)
            column[y * stride] = line[size_t(y)];
    }
}

} // namespace kit

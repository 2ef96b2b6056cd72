/*
 * Reduces a picture to weighted sample points by splitting it into cells and averaging the centres
 * of the visible pixels in each. fromSnapshot fills the points and the raw pixel counts in step,
 * so index i of both lists means the same cell, and turns counts into weights once the last cell
 * is done. isStandard compares index by index with the shared grid from standard(), so the order
 * of the points matters as much as their values.
 */
#include "desktop/contrast_sampling_hotspot_template.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int gridRows = 4;
constexpr int gridColumns = 6;
constexpr int visibleAlpha = 20;
constexpr double standardTolerance = 0.0001;

// The half-open pixel range of cell `index` of `count` over `extent` pixels; never empty.
std::pair<int, int> cellRange(int index, int count, int extent)
{
    // Ten pixels over six columns give the ranges 0-1, 1-3, 3-5, 5-6, 6-8 and 8-10, each without
    // its end.
    const int start = std::clamp(int(std::floor(double(index) / count * extent)), 0, extent - 1);
    // With fewer pixels than cells the end is pushed to start + 1, so cells share pixels: two
    // pixel rows over four cells give 0-1, 0-1, 1-2, 1-2.
    const int end = std::max(std::min(int(std::floor(double(index + 1) / count * extent)), extent), start + 1);
    return { start, end };
}

} // namespace

const ContrastSamplingHotspotTemplate &ContrastSamplingHotspotTemplate::standard()
{
    static const ContrastSamplingHotspotTemplate grid = [] {
        ContrastSamplingHotspotTemplate result;
        for (const double y : { 0.25, 0.5, 0.75}) {
            for (const double x : { 0.2, 0.5, 0.8 }) {
                result.points.append(QPointF(x, y));
                result.weights.append(1.0 / 9.0);
            }
        }
        return result;
    }();
    return grid;
}

bool ContrastSamplingHotspotTemplate::isStandard() const
{
    const ContrastSamplingHotspotTemplate &grid = standard();
    // Must come before the loop, which indexes all four lists by the same i.
    if (points.size() != grid.points.size() || weights.size() != grid.weights.size())
        return false;
    const auto near = [](double a, double b) { return std::abs(a - b) <= standardTolerance; };
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!near(points[i].x(), grid.points[i].x()) || !near(points[i].y(), grid.points[i].y())
            || !near(weights[i], grid.weights[i]))
            return false;
    }
    return true;
}

std::optional<ContrastSamplingHotspotTemplate> ContrastSamplingHotspotTemplate::fromSnapshot(const QImage &snapshot)
{
    if (snapshot.isNull() || snapshot.width() <= 0 || snapshot.height() <= 0)
        return std::nullopt;
    // Pixel size, whatever the image's device pixel ratio; the byte order puts alpha last in memory.
    const QImage bitmap = snapshot.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = bitmap.width();
    const int height = bitmap.height();

    ContrastSamplingHotspotTemplate result;
    QList<double> counts;
    for (int row = 0; row < gridRows; ++row) {
        const auto [y0, y1] = cellRange(row, gridRows, height);
        for (int column = 0; column < gridColumns; ++column) {
            const auto [x0, x1] = cellRange(column, gridColumns, width);
            qint64 count = 0;
            double sumX = 0;
            double sumY = 0;
            for (int y = y0; y < y1; ++y) {
                const uchar *line = bitmap.constScanLine(y);
                for (int x = x0; x < x1; ++x) {
                    // Byte 3 of each pixel is its alpha; a value of exactly 20 still counts as
                    // invisible.
                    if (line[x * 4 + 3] <= visibleAlpha)
                        continue;
                    ++count;
                    // Half a pixel is added to measure from pixel centres: the one column of a
                    // 1-pixel-wide image gives x 0.5, not 0.
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                }
            }
            if (count == 0)
                continue;
            // Row 0 is the top: the y axis turns upwards here.
            result.points.append(QPointF(std::clamp(sumX / double(count) / width, 0.0, 1.0),
                std::clamp(1.0 - sumY / double(count) / height, 0.0, 1.0)));
            counts.append(double(count));
        }
    }
    // Also keeps the division below from meeting a total of zero.
    if (counts.isEmpty())
        return std::nullopt;
    double total = 0;
    for (const double count : counts)
        total += count;
    // Cells with 30 and 10 visible pixels get the weights 0.75 and 0.25.
    for (const double count : counts)
        result.weights.append(count / total);
    return result;
}

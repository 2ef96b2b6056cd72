// The representative colour of a wallpaper image and the text that reads over it.
#include "settings/theme_palette.h"

#include "settings/color_functions.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>

namespace {

// The share of each side the centre crop keeps, and how far the colour moves toward the centre's.
constexpr double centreShare = 0.45;
constexpr double centreBlend = 0.75;
// The radius of a hotspot's crop, as a share of the image's shorter side; never under two pixels.
constexpr double hotspotRadiusFraction = 0.045;
constexpr int minimumHotspotRadius = 2;
// The low quantile of the contrast ratios that pickTextColor treats as robust.
constexpr double robustQuantile = 0.2;

// The image in sRGB with premultiplied 8-bit components, as the averages read it.
QImage premultipliedSrgb(const QImage &image)
{
    QImage converted = image;
    if (converted.colorSpace().isValid() && converted.colorSpace() != QColorSpace(QColorSpace::SRgb))
        converted.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    if (converted.format() != QImage::Format_ARGB32_Premultiplied)
        converted.convertTo(QImage::Format_ARGB32_Premultiplied);
    return converted;
}

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// The whole number nearest `value`, halves away from zero.
int nearest(double value)
{
    return int(std::round(value));
}

} // namespace

std::optional<QColor> ThemePalette::averageColor(const QImage &image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    const QImage pixels = premultipliedSrgb(image);
    // Sums of up to 255 per pixel: exact in 64 bits for any image Qt can hold.
    quint64 red = 0;
    quint64 green = 0;
    quint64 blue = 0;
    quint64 alpha = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            red += quint64(qRed(row[x]));
            green += quint64(qGreen(row[x]));
            blue += quint64(qBlue(row[x]));
            alpha += quint64(qAlpha(row[x]));
        }
    }
    const double count = double(pixels.width()) * double(pixels.height()) * 255.0;
    const double a = double(alpha) / count;
    // Un-premultiply; without coverage the premultiplied components are 0, so the colour is black.
    const double divisor = a > 0.0 ? a : 1.0;
    const auto component = [&](quint64 sum) { return std::clamp(double(sum) / count / divisor, 0.0, 1.0); };
    return QColor::fromRgbF(float(component(red)), float(component(green)), float(component(blue)),
        float(std::clamp(a, 0.0, 1.0)));
}

std::optional<QImage> ThemePalette::regionCrop(const QImage &image, const std::optional<QRectF> &region)
{
    if (!region || !isFinite(*region) || !(region->width() > 0.0) || !(region->height() > 0.0))
        return std::nullopt;
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width < 1 || height < 1)
        return std::nullopt;
    // QRectF's top() is its smallest y, which here is the region's lower edge.
    const double minX = std::clamp(region->left(), 0.0, 1.0);
    const double maxX = std::clamp(region->right(), 0.0, 1.0);
    const double minY = std::clamp(region->top(), 0.0, 1.0);
    const double maxY = std::clamp(region->bottom(), 0.0, 1.0);
    if (minX >= maxX || minY >= maxY)
        return std::nullopt;
    if (minX == 0.0 && minY == 0.0 && maxX == 1.0 && maxY == 1.0)
        return std::nullopt;
    // Normalised y grows upward, pixel rows downward: the region's top edge is its maximum y.
    int x = int(std::floor(minX * width));
    int y = int(std::floor((1.0 - maxY) * height));
    int cropWidth = std::max(nearest((maxX - minX) * width), 1);
    int cropHeight = std::max(nearest((maxY - minY) * height), 1);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    cropWidth = std::max(std::min(cropWidth, width - x), 1);
    cropHeight = std::max(std::min(cropHeight, height - y), 1);
    const QImage cut = image.copy(x, y, cropWidth, cropHeight);
    if (cut.isNull())
        return std::nullopt;
    return cut;
}

std::optional<QImage> ThemePalette::pointCrop(const QImage &image, double x, double y, double radiusFraction)
{
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width < 1 || height < 1 || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    const int px = nearest(std::clamp(x, 0.0, 1.0) * std::max(width - 1, 1));
    const int py = nearest((1.0 - std::clamp(y, 0.0, 1.0)) * std::max(height - 1, 1));
    const double scaled = std::ceil(radiusFraction * std::min(width, height));
    // A radius that is not finite or too large for an int still cuts the whole image.
    const int radius = std::isfinite(scaled) ? int(std::clamp(scaled, double(minimumHotspotRadius), 1e6))
                                             : minimumHotspotRadius;
    const int x0 = std::max(px - radius, 0);
    const int x1 = std::min(px + radius + 1, width);
    const int y0 = std::max(py - radius, 0);
    const int y1 = std::min(py + radius + 1, height);
    if (x0 >= x1 || y0 >= y1)
        return std::nullopt;
    const QImage cut = image.copy(x0, y0, x1 - x0, y1 - y0);
    if (cut.isNull())
        return std::nullopt;
    return cut;
}

HotspotSamples ThemePalette::hotspotSamples(
    const QImage &image, const ContrastSamplingProfile &profile, const std::optional<QRectF> &region)
{
    HotspotSamples samples;
    if (profile.hotspots.isEmpty())
        return samples;
    const QRectF frame = region.value_or(QRectF(0.0, 0.0, 1.0, 1.0));
    if (!(frame.width() > 0.0) || !(frame.height() > 0.0))
        return samples;
    const bool weighted = profile.weights.size() == profile.hotspots.size();
    QList<double> weights;
    for (qsizetype i = 0; i < profile.hotspots.size(); ++i) {
        const double nx = (profile.hotspots[i].x() - frame.left()) / frame.width();
        const double ny = (profile.hotspots[i].y() - frame.top()) / frame.height();
        if (!ContrastSamplingProfile::isWithinHotspotBounds(nx)
            || !ContrastSamplingProfile::isWithinHotspotBounds(ny))
            continue;
        const std::optional<QImage> crop = pointCrop(image, nx, ny, hotspotRadiusFraction);
        const std::optional<QColor> color = crop ? averageColor(*crop) : std::nullopt;
        if (!color)
            continue;
        samples.colors.append(*color);
        if (weighted)
            weights.append(std::max(profile.weights[i], 0.0));
    }
    if (!samples.colors.isEmpty() && weights.size() == samples.colors.size())
        samples.weights = weights;
    return samples;
}

QList<QColor> ThemePalette::gridSamples(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width < 1 || height < 1)
        return {};
    const int columns = width < 60 ? 6 : std::min(width / 10, 18);
    const int rows = height < 4 ? 2 : std::min(height / 2, 8);
    // The cell [start, end) of `index` among `count` along a side of `length` pixels; never empty.
    const auto span = [](int index, int count, int length) {
        const int start = std::clamp(int(std::floor(double(index) / count * length)), 0, length - 1);
        const int end
            = std::max(start + 1, std::min(length, int(std::floor(double(index + 1) / count * length))));
        return std::pair { start, end };
    };
    QList<QColor> colors;
    colors.reserve(columns * rows);
    for (int row = 0; row < rows; ++row) {
        const auto [y0, y1] = span(row, rows, height);
        for (int column = 0; column < columns; ++column) {
            const auto [x0, x1] = span(column, columns, width);
            if (const std::optional<QColor> color = averageColor(image.copy(x0, y0, x1 - x0, y1 - y0)))
                colors.append(*color);
        }
    }
    return colors;
}

std::optional<WallpaperImagePalette> ThemePalette::fromImage(
    const QImage &image, const std::optional<QRectF> &requestedRegion, const ContrastSamplingProfile &profile)
{
    // A region with a non-finite edge says nothing about where to look: the whole image is analysed.
    const std::optional<QRectF> region
        = requestedRegion && isFinite(*requestedRegion) ? requestedRegion : std::nullopt;
    // One conversion up front: every crop below is then a plain copy of rows.
    const QImage pixels = premultipliedSrgb(image);
    const QImage working = regionCrop(pixels, region).value_or(pixels);
    const std::optional<QColor> average = averageColor(working);
    if (!average)
        return std::nullopt;

    QColor representative = *average;
    if (!region) {
        // The centre of a wallpaper is what shows around a centred clock: it weighs most.
        const int cropWidth = std::max(int(centreShare * working.width()), 1);
        const int cropHeight = std::max(int(centreShare * working.height()), 1);
        const QImage centre = working.copy(
            (working.width() - cropWidth) / 2, (working.height() - cropHeight) / 2, cropWidth, cropHeight);
        if (const std::optional<QColor> centreColor = averageColor(centre))
            representative = interpolateColor(*average, *centreColor, centreBlend);
    }

    HotspotSamples samples = hotspotSamples(working, profile, region);
    if (samples.colors.isEmpty())
        samples = HotspotSamples { .colors = gridSamples(working), .weights = std::nullopt };

    const QColor color = region
        ? weightedAverageColor(samples.colors, samples.weights).value_or(representative)
        : representative;
    if (samples.colors.isEmpty())
        samples.colors = { color };
    const TextColorDecision decision = pickTextColor(samples.colors, samples.weights, robustQuantile);
    return WallpaperImagePalette {
        .background = color,
        .prefersWhiteText = decision.prefersWhiteText,
        .decisionMargin = decision.decisionMargin,
    };
}

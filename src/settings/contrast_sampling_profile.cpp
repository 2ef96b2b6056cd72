/*
 * Brings a sampling area and weighted points into one canonical form, then compares profiles and
 * writes them as text. make() passes the area through normalizedRegion(), filters and rounds the
 * points, and last scales the weights, which depend on the points that were kept. token() and the
 * comparison use the stored numbers as they are and normalise nothing themselves. Coordinates are
 * rounded before they are stored but weights are not, so profiles whose weights differ only beyond
 * the third decimal are unequal yet can share a token.
 */
#include "settings/contrast_sampling_profile.h"

#include "settings/sampling_number_format.h"

#include <QStringList>

#include <cmath>

namespace {

// A retained hotspot lies within the unit square widened by this much on every side.
constexpr double hotspotTolerance = 0.01;

// 0 or less (and NaN) gives 0, above 1 gives 1.
double clampedToUnit(double value)
{
    // The negated test is what catches NaN: all ordered comparisons with NaN are false, so `value
    // <= 0.0` would let it through to std::min.
    if (!(value > 0.0))
        return 0.0;
    return std::min(value, 1.0);
}

bool sameNumbers(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

bool ContrastSamplingProfile::isWithinHotspotBounds(double coordinate)
{
    return coordinate >= -hotspotTolerance && coordinate <= 1.0 + hotspotTolerance;
}

std::optional<QRectF> ContrastSamplingProfile::normalizedRegion(const std::optional<QRectF> &rect)
{
    if (!rect)
        return std::nullopt;
    // Turns a negative width or height around, so that left <= right and top <= bottom: x 0.5 with
    // width -0.2 becomes 0.3 to 0.5.
    const QRectF standardized = rect->normalized();
    const double edges[]
        = { standardized.left(), standardized.right(), standardized.top(), standardized.bottom() };
    for (double edge : edges) {
        // Has to come before the clamping, which would turn NaN into 0 and make a plausible edge
        // of it. An infinite edge is not refused here; it clamps to 0 or 1.
        if (std::isnan(edge))
            return std::nullopt;
    }
    double minX = clampedToUnit(edges[0]);
    double maxX = clampedToUnit(edges[1]);
    double minY = clampedToUnit(edges[2]);
    double maxY = clampedToUnit(edges[3]);
    // An area wholly outside collapses here: 1.2 to 1.5 clamps to 1 and 1.
    if (!(minX < maxX) || !(minY < maxY))
        return std::nullopt;
    minX = roundedToThousandth(minX);
    maxX = roundedToThousandth(maxX);
    minY = roundedToThousandth(minY);
    maxY = roundedToThousandth(maxY);
    // A sliver narrower than 1/1000 can collapse onto one multiple.
    if (!(minX < maxX) || !(minY < maxY))
        return std::nullopt;
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

// Points are filtered before the weights are looked at, because the weight count is compared with
// the retained points. Given three points and three weights, a point at x = 1.5 is dropped, two
// hotspots remain, and the profile ends up unweighted.
ContrastSamplingProfile ContrastSamplingProfile::make(const std::optional<QRectF> &region,
    const QList<QPointF> &points, const std::optional<QList<double>> &weights, const QString &versionToken)
{
    ContrastSamplingProfile profile;
    profile.region = normalizedRegion(region);
    profile.versionToken = versionToken;
    for (const QPointF &point : points) {
        if (!isWithinHotspotBounds(point.x()) || !isWithinHotspotBounds(point.y()))
            continue;
        // Pulls the tolerated margin back onto the display: -0.005 becomes 0 and 1.008 becomes 1.
        // Returning a literal 0.0 for c <= 0 also turns a negative zero into a plain one, so no
        // minus sign can reach the token.
        const auto normalized
            = [](double c) { return c <= 0.0 ? 0.0 : roundedToThousandth(std::min(c, 1.0)); };
        profile.hotspots.append(QPointF(normalized(point.x()), normalized(point.y())));
    }
    // Weights belong to points one for one: a dropped point leaves them meaningless.
    if (profile.hotspots.isEmpty() || !weights || weights->size() != profile.hotspots.size())
        return profile;
    QList<double> clamped;
    clamped.reserve(weights->size());
    double sum = 0.0;
    for (double weight : *weights) {
        const double kept = std::isfinite(weight) && weight >= 0.0 ? weight : 0.0;
        clamped.append(kept);
        sum += kept;
    }
    // Without a positive sum the division below would be by zero; the hotspots are kept, without
    // weights.
    if (!(sum > 0.0))
        return profile;
    // Weights 2, -1 and 6 were kept as 2, 0 and 6 with the sum 8, and become 0.25, 0 and 0.75.
    for (double &weight : clamped)
        weight /= sum;
    profile.weights = clamped;
    return profile;
}

QString ContrastSamplingProfile::token() const
{
    QString text = versionToken + QLatin1Char('|');
    if (region) {
        text += QLatin1String("r:") + formattedThousandths(region->x()) + QLatin1Char(',')
            + formattedThousandths(region->y()) + QLatin1Char(',') + formattedThousandths(region->width())
            + QLatin1Char(',') + formattedThousandths(region->height());
    } else {
        text += QLatin1String("r:nil");
    }
    text += QLatin1String("|h:");
    const bool weighted = weights.size() == hotspots.size();
    QStringList parts;
    parts.reserve(hotspots.size());
    for (qsizetype i = 0; i < hotspots.size(); ++i) {
        parts.append(formattedThousandths(hotspots[i].x()) + QLatin1Char(',')
            + formattedThousandths(hotspots[i].y()) + QLatin1Char('@')
            + formattedThousandths(weighted ? weights[i] : 0.0));
    }
    return text + parts.join(QLatin1Char(';'));
}

// Hotspots and weights are compared position by position, so the same points in another order make
// a different profile.
bool operator==(const ContrastSamplingProfile &a, const ContrastSamplingProfile &b)
{
    if (a.region.has_value() != b.region.has_value() || (a.region && !sameNumbers(*a.region, *b.region)))
        return false;
    if (a.hotspots.size() != b.hotspots.size())
        return false;
    for (qsizetype i = 0; i < a.hotspots.size(); ++i) {
        if (a.hotspots[i].x() != b.hotspots[i].x() || a.hotspots[i].y() != b.hotspots[i].y())
            return false;
    }
    return a.weights == b.weights && a.versionToken == b.versionToken;
}

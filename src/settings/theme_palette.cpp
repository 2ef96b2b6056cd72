// Which text reads over a colour, and the weighted statistics the image analysis decides with.
#include "settings/theme_palette.h"

#include "settings/color_functions.h"
#include "settings/raw_value_table_p.h"
#include "settings/theme_palette_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// WCAG's threshold for normal text.
constexpr double readableRatio = 4.5;
// How far the text is tinted toward the background while it stays readable, strongest first.
constexpr double strongTint = 0.12;
constexpr double lightTint = 0.06;

// The decision thresholds of pickTextColor: robust ratios, minima, weighted sums.
constexpr double robustDecisiveDifference = 0.15;
// This and the other two thresholds are differences between contrast ratios, which run from 1 to
// 21, not fractions of them.
constexpr double minimumDecisiveDifference = 0.15;
constexpr double sumDecisiveDifference = 0.2;

const QColor &whiteText()
{
    static const QColor white(Qt::white);
    return white;
}

} // namespace

// Gives one weight per value, so callers index the result alongside their own list without a
// further check. For example {2, NaN, -1, 6} is clamped to {2, 0, 0, 6} and divided by 8 to {0.25,
// 0, 0, 0.75}.
QList<double> ThemePaletteAnalysis::effectiveWeights(
    qsizetype count, const std::optional<QList<double>> &weights)
{
    if (count <= 0)
        return {};
    const QList<double> even(count, 1.0 / double(count));
    // A list of the wrong length is dropped whole, since there is no telling which weight belongs
    // to which value.
    if (!weights || weights->size() != count)
        return even;
    QList<double> clamped;
    clamped.reserve(count);
    for (double weight : *weights)
        clamped.append(std::isfinite(weight) && weight > 0.0 ? weight : 0.0);
    const double sum = std::accumulate(clamped.cbegin(), clamped.cend(), 0.0);
    // Guards the division below: if every weight was clamped to 0, 0 / 0 would turn them all into
    // NaN.
    if (!(sum > 0.0))
        return even;
    for (double &weight : clamped)
        weight /= sum;
    return clamped;
}

TextReadability ThemePalette::readability(const QColor &background, std::optional<bool> prefersWhiteText)
{
    const double whiteRatio = contrastRatio(whiteText(), background);
    const double darkRatio = contrastRatio(darkTextColor(), background);
    // A given preference only picks which candidate is tried first; the last branch below can
    // still overrule it.
    const bool white = prefersWhiteText.value_or(darkRatio <= whiteRatio);
    const QColor &primary = white ? whiteText() : darkTextColor();
    const QColor &alternate = white ? darkTextColor() : whiteText();
    const double primaryRatio = white ? whiteRatio : darkRatio;
    const double alternateRatio = white ? darkRatio : whiteRatio;

    // Text a little toward the background sits softer on it, as long as it stays readable.
    QColor text;
    double ratio = 0.0;
    // Tinting toward the background lowers the contrast, so each tint is measured again instead of
    // relying on the untinted ratio.
    const QColor strong = interpolateColor(primary, background, strongTint);
    const QColor light = interpolateColor(primary, background, lightTint);
    // The first candidate that passes wins, from softest to plainest. If the primary has 4.8 but
    // its tints only 4.1 and 4.4, both tints are refused and the untinted primary is used.
    if (const double r = contrastRatio(strong, background); r >= readableRatio) {
        text = strong;
        ratio = r;
    } else if (const double r = contrastRatio(light, background); r >= readableRatio) {
        text = light;
        ratio = r;
    } else if (primaryRatio >= readableRatio || primaryRatio >= alternateRatio) {
        text = primary;
        ratio = primaryRatio;
    } else {
        // Reached only when the primary misses 4.5 and the alternate contrasts more: a preferred
        // white at 3.0 gives way to dark at 6.0.
        text = alternate;
        ratio = alternateRatio;
    }

    // The margin compares the untinted candidates, while the ratio tested below is that of the
    // text actually chosen, tint included. Ratios of 4.6 and 3.8 differ by only 0.8, so confidence
    // is low and the shadow double even though the text passes 4.5.
    const double margin = std::abs(primaryRatio - alternateRatio);
    TextReadabilityConfidence confidence = TextReadabilityConfidence::low;
    if (margin >= 2.0 && ratio >= 7.0)
        confidence = TextReadabilityConfidence::high;
    else if (margin >= 1.0 && ratio >= readableRatio)
        confidence = TextReadabilityConfidence::medium;
    return TextReadability { .textColor = text,
        .confidence = confidence,
        .shadowStrategy = confidence == TextReadabilityConfidence::low ? TextShadowStrategy::doubleShadow
                                                                       : TextShadowStrategy::single };
}

std::optional<QColor> ThemePalette::weightedAverageColor(
    const QList<QColor> &colors, const std::optional<QList<double>> &weights)
{
    if (colors.isEmpty())
        return std::nullopt;
    const QList<double> effective = ThemePaletteAnalysis::effectiveWeights(colors.size(), weights);
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // The extended form keeps components outside 0 to 1, which a plain RGB conversion would
        // clamp, and gives every colour the same components to add up. Alpha is averaged on its
        // own: a transparent colour still contributes its red, green and blue in full.
        const QColor rgb = colors[i].toExtendedRgb();
        red += effective[i] * rgb.redF();
        green += effective[i] * rgb.greenF();
        blue += effective[i] * rgb.blueF();
        alpha += effective[i] * rgb.alphaF();
    }
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

std::optional<double> ThemePalette::weightedQuantile(
    const QList<double> &values, const std::optional<QList<double>> &weights, double q)
{
    if (values.isEmpty())
        return std::nullopt;
    const double quantile = std::clamp(q, 0.0, 1.0);
    const QList<double> effective = ThemePaletteAnalysis::effectiveWeights(values.size(), weights);
    // Indices are sorted instead of values, so each value can still find its weight.
    QList<qsizetype> order(values.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // NaN sorts last, so the order stays a strict weak one.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return !std::isnan(values[a]) && (std::isnan(values[b]) || values[a] < values[b]);
    });
    // Values {5, 1, 3} with weights {1, 1, 2} are visited as 1, 3, 5 with running sums 0.25, 0.75,
    // 1; q = 0.5 stops at 3. At q = 0 the smallest value is returned even if its weight is 0.
    double running = 0.0;
    for (qsizetype index : order) {
        running += effective[index];
        if (running >= quantile)
            return values[index];
    }
    // Rounding can leave the full sum just under 1, so q = 1 may pass the loop without a hit; the
    // last in order is then the answer.
    return values[order.last()];
}

TextColorDecision ThemePalette::pickTextColor(
    const QList<QColor> &colors, const std::optional<QList<double>> &weights, double q)
{
    if (colors.isEmpty())
        return TextColorDecision { .prefersWhiteText = true, .decisionMargin = 0.0 };
    // Needed here for the sums only; weightedQuantile normalises the raw weights itself and
    // arrives at the same ones, as the ratio lists are as long as the colours.
    const QList<double> effective = ThemePaletteAnalysis::effectiveWeights(colors.size(), weights);
    QList<double> whiteRatios;
    QList<double> darkRatios;
    whiteRatios.reserve(colors.size());
    darkRatios.reserve(colors.size());
    double whiteSum = 0.0;
    double darkSum = 0.0;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        whiteRatios.append(contrastRatio(whiteText(), colors[i]));
        darkRatios.append(contrastRatio(darkTextColor(), colors[i]));
        whiteSum += effective[i] * whiteRatios.last();
        darkSum += effective[i] * darkRatios.last();
    }
    // The minima ignore the weights, so a colour of weight 0 still counts. Dereferencing is valid
    // because an empty list has already returned.
    const double whiteMinimum = *std::min_element(whiteRatios.cbegin(), whiteRatios.cend());
    const double darkMinimum = *std::min_element(darkRatios.cbegin(), darkRatios.cend());
    // The lesser of the minimum and a low quantile: one very dark or light sample cannot carry it alone.
    const double whiteRobust = std::min(whiteMinimum, *weightedQuantile(whiteRatios, weights, q));
    const double darkRobust = std::min(darkMinimum, *weightedQuantile(darkRatios, weights, q));

    const double robustMargin = std::abs(whiteRobust - darkRobust);
    if (robustMargin >= robustDecisiveDifference)
        return TextColorDecision { .prefersWhiteText = darkRobust <= whiteRobust,
            .decisionMargin = robustMargin };
    const double minimumMargin = std::abs(whiteMinimum - darkMinimum);
    if (minimumMargin >= minimumDecisiveDifference)
        return TextColorDecision { .prefersWhiteText = darkMinimum < whiteMinimum,
            .decisionMargin = minimumMargin };
    // Averages decide only when the worst cases are nearly equal. With minima of 4.0 and 4.1, sums
    // of 5.1 for white and 4.8 for dark choose white with a margin of 0.3.
    const double sumMargin = std::abs(whiteSum - darkSum);
    if (sumMargin >= sumDecisiveDifference)
        return TextColorDecision { .prefersWhiteText = darkSum < whiteSum, .decisionMargin = sumMargin };
    // Nothing was decisive, so the margin reported is the larger of two small differences and
    // stays below 0.2. Sums of 5.0 and 4.9 after minima 0.05 apart give white with 0.1.
    return TextColorDecision { .prefersWhiteText = true,
        .decisionMargin = std::max(minimumMargin, sumMargin) };
}

namespace {

constexpr std::array<RawValueTable::Row<TextReadabilityConfidence>, 3> confidenceRows { {
    { TextReadabilityConfidence::high, QLatin1StringView("high") },
    { TextReadabilityConfidence::medium, QLatin1StringView("medium") },
    { TextReadabilityConfidence::low, QLatin1StringView("low") },
} };

constexpr std::array<RawValueTable::Row<TextShadowStrategy>, 2> strategyRows { {
    { TextShadowStrategy::single, QLatin1StringView("single") },
    { TextShadowStrategy::doubleShadow, QLatin1StringView("double") },
} };

} // namespace

QString rawValue(TextReadabilityConfidence confidence)
{
    // Naming the enum explicitly lets the array convert to the helper's parameter, so no span has
    // to be made first.
    return RawValueTable::rawValue<TextReadabilityConfidence>(confidenceRows, confidence);
}

template <>
std::optional<TextReadabilityConfidence> fromRawValue<TextReadabilityConfidence>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<TextReadabilityConfidence>(confidenceRows, rawValue);
}

template <> const QList<TextReadabilityConfidence> &allCases<TextReadabilityConfidence>()
{
    // Filled once and shared by reference, so repeated calls build no new list.
    static const QList<TextReadabilityConfidence> cases
        = RawValueTable::allCases<TextReadabilityConfidence>(confidenceRows);
    return cases;
}

QString rawValue(TextShadowStrategy strategy)
{
    return RawValueTable::rawValue<TextShadowStrategy>(strategyRows, strategy);
}

template <> std::optional<TextShadowStrategy> fromRawValue<TextShadowStrategy>(const QString &rawValue)
{
    return RawValueTable::fromRawValue<TextShadowStrategy>(strategyRows, rawValue);
}

template <> const QList<TextShadowStrategy> &allCases<TextShadowStrategy>()
{
    static const QList<TextShadowStrategy> cases = RawValueTable::allCases<TextShadowStrategy>(strategyRows);
    return cases;
}

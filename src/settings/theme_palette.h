#pragma once

#include "settings/contrast_sampling_profile.h"
#include "settings/raw_value_enum.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

#include <optional>

// The colours a face draws with over its background, as the settings store builds them per face and
// display (UserSettings::themePalette), and the pure analysis behind them: which text reads over a
// colour, and the representative colour of a wallpaper image. Value types and pure functions; any
// thread.

// How safely the text colour reads over the background.
enum class TextReadabilityConfidence {
    high,
    medium,
    low,
};

// The text shadow faces draw: one layer pair, or a stronger double shadow.
enum class TextShadowStrategy {
    single,
    doubleShadow, // raw value "double" (`double` is reserved in C++)
};

// Raw values: "high", "medium", "low"; "single", "double".
QString rawValue(TextReadabilityConfidence confidence);
template <>
std::optional<TextReadabilityConfidence> fromRawValue<TextReadabilityConfidence>(const QString &rawValue);
template <> const QList<TextReadabilityConfidence> &allCases<TextReadabilityConfidence>();
QString rawValue(TextShadowStrategy strategy);
template <> std::optional<TextShadowStrategy> fromRawValue<TextShadowStrategy>(const QString &rawValue);
template <> const QList<TextShadowStrategy> &allCases<TextShadowStrategy>();

// The text colour chosen for a background, with how safely it reads.
struct TextReadability
{
    QColor textColor;
    TextReadabilityConfidence confidence = TextReadabilityConfidence::high;
    TextShadowStrategy shadowStrategy = TextShadowStrategy::single;

    friend bool operator==(const TextReadability &, const TextReadability &) = default;
};

// White or dark text over an image, and by how much the contrast ratios chose it (0 or more).
struct TextColorDecision
{
    bool prefersWhiteText = true;
    double decisionMargin = 0.0;

    friend bool operator==(const TextColorDecision &, const TextColorDecision &) = default;
};

// What an image analysis gives: the image's colour and the text that reads over it.
struct WallpaperImagePalette
{
    QColor background;
    bool prefersWhiteText = true;
    double decisionMargin = 0.0;

    friend bool operator==(const WallpaperImagePalette &, const WallpaperImagePalette &) = default;
};

// The colours of the sampled points, with their weights when every point kept one.
struct HotspotSamples
{
    QList<QColor> colors;
    std::optional<QList<double>> weights;
};

struct ThemePalette
{
    QColor background; // the face's background colour on its display
    QColor textBase; // the opaque base colour of the text
    QColor textPrimary; // textBase at 0.95 alpha over a transparent background, 0.80 otherwise
    QColor textSecondary; // 0.88 / 0.80
    QColor stroke; // 0.22 / 0.18
    QColor surface; // 0.10 / 0.08
    bool isTransparent = false; // the desktop shows behind the face
    TextReadabilityConfidence readabilityConfidence = TextReadabilityConfidence::high;
    TextShadowStrategy shadowStrategy = TextShadowStrategy::single;

    friend bool operator==(const ThemePalette &, const ThemePalette &) = default;

    // ---- Text readability ------------------------------------------------------------------------------
    // Contrast ratios are WCAG's (colorLuminance); the two candidates are white and darkTextColor().

    // The text colour for `background`: the preferred candidate (without a preference the one of higher
    // contrast, white on a tie), tinted 12 % or 6 % toward the background while it still reaches 4.5,
    // else untinted when it reaches 4.5, else whichever candidate contrasts more. Confidence from the
    // candidates' difference and the chosen ratio; a double shadow exactly at low confidence.
    static TextReadability readability(const QColor &background, std::optional<bool> prefersWhiteText);

    // ---- Image analysis ------------------------------------------------------------------------------
    // Images are read in sRGB with premultiplied alpha. Normalised coordinates have their origin at the
    // bottom-left corner; pixel rows count from the top, so a normalised y is the row (1 − y) × height.
    // Lists of n values come with optional weights: weights that are n long count clamped below at 0
    // (NaN and infinities count 0) and divided by their sum; otherwise, or when that sum is 0, each
    // value weighs 1/n.

    // The representative colour of `image` within `region` (normalised; none: the whole image), and
    // whether white or dark text reads better over it; none for an image without pixels.
    static std::optional<WallpaperImagePalette> fromImage(
        const QImage &image, const std::optional<QRectF> &region, const ContrastSamplingProfile &profile);
    // The exact mean of the image's premultiplied pixels, un-premultiplied (a fully transparent image
    // gives black at alpha 0); none for an image without pixels.
    static std::optional<QColor> averageColor(const QImage &image);
    // The image cut to the normalised region; none without a region, for an empty one, or for one that
    // covers the whole unit square (use the whole image then).
    static std::optional<QImage> regionCrop(const QImage &image, const std::optional<QRectF> &region);
    // The square of about 2r + 1 pixels around the normalised point, r = max(ceil(radiusFraction × the
    // shorter side), 2); none for an empty image or a non-finite point.
    static std::optional<QImage> pointCrop(const QImage &image, double x, double y, double radiusFraction);
    // The mean colours around the profile's hotspots, placed within `region` (none: the unit square), of
    // an image already cut to that region.
    static HotspotSamples hotspotSamples(
        const QImage &image, const ContrastSamplingProfile &profile, const std::optional<QRectF> &region);
    // The mean colours of a grid of cells, row by row from the top: 6 columns under 60 pixels of width,
    // else width / 10 up to 18; 2 rows under 4 pixels of height, else height / 2 up to 8.
    static QList<QColor> gridSamples(const QImage &image);
    // The weighted mean of the sRGB components and alpha (not clamped); none for no colours.
    static std::optional<QColor> weightedAverageColor(
        const QList<QColor> &colors, const std::optional<QList<double>> &weights);
    // The first value, in ascending order (a stable sort), at which the running weight reaches `q`
    // (clamped to 0…1): q = 0 gives the smallest value, a sum that never reaches q the largest; none for
    // no values.
    static std::optional<double> weightedQuantile(
        const QList<double> &values, const std::optional<QList<double>> &weights, double q);
    // White or dark text over every colour at once: the robust ratios (the lesser of the minimum and
    // the q-quantile) decide at a difference of 0.15, then the minima at 0.15, then the weighted sums at
    // 0.2, else white. No colours: white with margin 0.
    static TextColorDecision pickTextColor(
        const QList<QColor> &colors, const std::optional<QList<double>> &weights, double q);
};

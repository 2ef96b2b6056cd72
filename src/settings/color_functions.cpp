/*
 * Turns colour texts into QColor and back, and does the luminance, contrast and blending sums
 * behind text colours. Most sums first read a colour through srgbComponents() into plain doubles,
 * which may lie outside 0…1, so each consumer clamps where its formula needs it. Contrast runs
 * from linearized() through luminance() to the ratio, and contrastingTextColor() compares two such
 * ratios. The functions share no changing state; the dark text colour is a constant made on first
 * use.
 */
#include "settings/color_functions.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// One colour as unclamped doubles, with red, green and blue not multiplied by alpha.
struct Components
{
    double red;
    double green;
    double blue;
    double alpha;
};

// The colour's sRGB components. Rgb and extended-range colours are read as they stand (an extended
// component may lie outside 0…1); other models are converted, and an invalid colour reads as its own
// stored components (opaque black).
Components srgbComponents(const QColor &color)
{
    return { color.redF(), color.greenF(), color.blueF(), color.alphaF() };
}

// Components outside 0…1 survive here, since fromRgbF() then makes an extended-range colour.
QColor colorFromComponents(const Components &c)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// Letters, marks and numbers of any script: the characters trimming leaves in place.
bool isAlphanumeric(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    // "#", blanks and punctuation land here. They are trimmed only at the ends; inside the text
    // they count as characters and stop the hex scan.
    default:
        return false;
    }
}

// The digit's value 0…15, so "c" gives 2 + 10 = 12, or -1 as the stop signal for scanHex().
int hexDigitValue(char32_t character)
{
    if (character >= U'0' && character <= U'9')
        return int(character - U'0');
    if (character >= U'a' && character <= U'f')
        return int(character - U'a') + 10;
    if (character >= U'A' && character <= U'F')
        return int(character - U'A') + 10;
    return -1;
}

// User-perceived characters: "six characters" means six of them, not six code units.
qsizetype characterCount(const QList<uint> &codePoints)
{
    const bool ascii = std::all_of(codePoints.begin(), codePoints.end(), [](uint c) { return c < 0x80; });
    if (ascii)
        return codePoints.size();
    const QString text
        = QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder starts at 0, so each successful step passes the end of one character; -1 means
    // the end was already reached.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// Reads an optional "0x"/"0X" prefix and then hex digits up to the first other character. A lone "0"
// before a non-digit reads as 0; nothing readable gives none.
std::optional<quint64> scanHex(const QList<uint> &codePoints)
{
    qsizetype position = 0;
    if (codePoints.size() >= 2 && codePoints[0] == U'0' && (codePoints[1] == U'x' || codePoints[1] == U'X'))
        position = 2;
    quint64 value = 0;
    // A prefix alone counts as something read, so "0xZZZZ" gives 0 rather than none.
    bool readAny = position > 0;
    for (; position < codePoints.size(); ++position) {
        const int digit = hexDigitValue(char32_t(codePoints[position]));
        if (digit < 0)
            break;
        // Cannot overflow for colorFromHex(), which admits six characters at most and so no more
        // than 24 bits.
        value = value * 16 + quint64(digit);
        readAny = true;
    }
    if (!readAny)
        return std::nullopt;
    return value;
}

// Undoes the sRGB transfer curve, since luminance weights apply to linear light. Clamping first
// keeps extended-range components from pushing the luminance outside 0…1.
double linearized(double component)
{
    const double c = std::clamp(component, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1; "#111111" gives about 0.0056.
double luminance(const Components &c)
{
    return 0.2126 * linearized(c.red) + 0.7152 * linearized(c.green) + 0.0722 * linearized(c.blue);
}

// Taking the larger luminance as numerator makes the order of the arguments irrelevant.
double contrastRatio(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    // Two doubles select the helper overload above, so this does not call itself.
    return contrastRatio(colorLuminance(a), colorLuminance(b));
}

QString hexString(const QColor &color)
{
    const Components c = srgbComponents(color);
    const auto byte = [](double component) -> int {
        // NaN fails the comparison and falls to 0 with the negatives.
        if (!(component >= 0.0))
            return 0;
        return int(std::lround(std::min(component, 1.0) * 255.0));
    };
    // Width 2 with a "0" fill keeps small values at two digits: 5 becomes "05".
    return QStringLiteral("#%1%2%3")
        .arg(byte(c.red), 2, 16, QLatin1Char('0'))
        .arg(byte(c.green), 2, 16, QLatin1Char('0'))
        .arg(byte(c.blue), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor colorFromHex(const QString &text)
{
    const QColor black = QColor::fromRgb(0, 0, 0);
    QList<uint> codePoints = text.toUcs4();
    const auto isKept = [](uint c) { return isAlphanumeric(char32_t(c)); };
    const auto first = std::find_if(codePoints.begin(), codePoints.end(), isKept);
    // base() of the reverse match points one past the last kept character. With nothing to keep,
    // `first` is the end and `last` the beginning, which the next test catches.
    const auto last = std::find_if(codePoints.rbegin(), codePoints.rend(), isKept).base();
    if (first >= last)
        return black;
    codePoints = QList<uint>(first, last);
    if (characterCount(codePoints) != 6)
        return black;
    const std::optional<quint64> value = scanHex(codePoints);
    if (!value)
        return black;
    // "#FF8000" gives 255, 128, 0. A scan cut short fills from the low end: "12G456" reads as
    // 0x12, hence red 0, green 0, blue 18.
    return QColor::fromRgb(int((*value >> 16) & 0xFF), int((*value >> 8) & 0xFF), int(*value & 0xFF));
}

double colorLuminance(const QColor &color)
{
    return luminance(srgbComponents(color));
}

const QColor &darkTextColor()
{
    static const QColor color = colorFromHex(QStringLiteral("#111111"));
    return color;
}

QColor contrastingTextColor(const QColor &background)
{
    const QColor white = QColor::fromRgbF(1, 1, 1);
    Components c = srgbComponents(background);
    // Each component becomes (1 - a) × 1 + a × component: black at alpha 0.25 is judged as a grey
    // of 0.75.
    if (c.alpha < 1.0) {
        const double a = c.alpha;
        c = { (1 - a) + a * c.red, (1 - a) + a * c.green, (1 - a) + a * c.blue, 1.0 };
    }
    const double backgroundLuminance = luminance(c);
    const double whiteRatio = contrastRatio(backgroundLuminance, colorLuminance(white));
    const double darkRatio = contrastRatio(backgroundLuminance, colorLuminance(darkTextColor()));
    // For a background of "#808080" (luminance about 0.216) the ratios are about 4.8 for dark and
    // 3.9 for white, so dark wins.
    return darkRatio > whiteRatio ? darkTextColor() : white;
}

QColor interpolateColor(const QColor &from, const QColor &to, double fraction)
{
    // NaN is tested first because std::clamp would pass it through.
    const double t = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const Components a = srgbComponents(from);
    const Components b = srgbComponents(to);
    // Channels mix independently of alpha: halfway from opaque white to transparent black is grey
    // 0.5 at alpha 0.5.
    const auto mix = [t](double x, double y) { return x + t * (y - x); };
    return colorFromComponents(
        { mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha) });
}

QColor resolvedAppearanceColor(const QColor &color, std::optional<bool> dark)
{
    Q_UNUSED(dark);
    // An invalid colour passes through here, whereas srgbColor() reports none.
    if (!color.isValid() || color.spec() == QColor::Rgb || color.spec() == QColor::ExtendedRgb)
        return color;
    return color.toRgb();
}

std::optional<QColor> srgbColor(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    // Returning before toRgb() preserves extended components beyond 0…1.
    if (color.spec() == QColor::Rgb || color.spec() == QColor::ExtendedRgb)
        return color;
    return color.toRgb();
}

QColor withMinimumAlpha(const QColor &color, qreal minimum)
{
    std::optional<QColor> converted = srgbColor(color);
    if (!converted)
        return color;
    // Only ever raises: with a minimum of 0.5, alpha 0.3 becomes 0.5 and 0.8 stays.
    if (!std::isnan(minimum))
        converted->setAlphaF(float(std::max(qreal(converted->alphaF()), std::clamp(minimum, 0.0, 1.0))));
    return *converted;
}

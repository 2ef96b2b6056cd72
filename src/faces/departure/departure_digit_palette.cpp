#include "faces/departure/departure_digit_palette.h"

#include "settings/color_functions.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QString macintoshProvider = QStringLiteral("provider:com.apple.wallpaper.choice.macintosh");
const QString colorSchemePrefix = QStringLiteral("colorscheme:");

// Above this gamma-encoded luminance the foreground counts as light text.
constexpr double brightForegroundLuminance = 0.72;
// A foreground scoring at least this on both halves is kept as it is.
constexpr double readableContrastScore = 450;

// Alphas of the upper half, the lower half and the panel.
struct PanelAlphas
{
    float top;
    float bottom;
    float panel;
};

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

void fillPanels(DepartureDigitPalette &palette, const QColor &color, const PanelAlphas &alphas)
{
    palette.topBackground = withAlpha(color, alphas.top);
    palette.bottomBackground = withAlpha(color, alphas.bottom);
    palette.panelBackground = withAlpha(color, alphas.panel);
}

// The tints of the Macintosh wallpaper's colour schemes, by normalised scheme name.
const QHash<QString, QColor> &schemeTints()
{
    static const QHash<QString, QColor> tints = [] {
        const auto rgb
            = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
        return QHash<QString, QColor> {
            { QStringLiteral("green"), rgb(0.31, 0.61, 0.32) },
            { QStringLiteral("red"), rgb(0.75, 0.27, 0.23) },
            { QStringLiteral("orange"), rgb(0.82, 0.47, 0.24) },
            { QStringLiteral("yellow"), rgb(0.79, 0.72, 0.27) },
            { QStringLiteral("blue"), rgb(0.28, 0.46, 0.77) },
            { QStringLiteral("purple"), rgb(0.54, 0.37, 0.77) },
            { QStringLiteral("gray"), rgb(0.57, 0.57, 0.57) },
            { QStringLiteral("grey"), rgb(0.57, 0.57, 0.57) },
            { QStringLiteral("darkgray"), rgb(0.38, 0.38, 0.38) },
            { QStringLiteral("darkgrey"), rgb(0.38, 0.38, 0.38) },
        };
    }();
    return tints;
}

bool namesMacintoshWallpaper(const QString &lowerCasedToken)
{
    return lowerCasedToken.contains(macintoshProvider);
}

double contrastRatio(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

// The panels on the Macintosh wallpaper in a colour scheme of its own: its tint, darkened under light
// text and lightened under dark text.
QColor macintoshSchemePanelColor(const ThemePalette &theme, bool bright, const std::optional<QString> &token)
{
    QColor tint = theme.background;
    if (token && namesMacintoshWallpaper(token->toLower()))
        tint = DepartureDigitPalette::wallpaperTint(token, theme.background).value_or(theme.background);
    const std::optional<QColor> converted = srgbColor(tint);
    if (!converted)
        return tint;
    return bright ? interpolateColor(*converted, QColor(Qt::black), 0.42)
                  : interpolateColor(*converted, QColor(Qt::white), 0.22);
}

} // namespace

DepartureDigitPalette DepartureDigitPalette::make(const std::optional<QColor> &flapColor, bool isTransparent,
    const ThemePalette &theme, bool onMacintoshWallpaper, const QColor &foreground,
    const std::optional<QString> &wallpaperToken)
{
    DepartureDigitPalette palette;
    palette.topText = QColor(Qt::transparent);
    palette.bottomText = QColor(Qt::transparent);
    palette.baseBackground = theme.background;

    if (flapColor) {
        // The lower half is the more opaque one; over the desktop the panels let more of it through.
        const QColor base = srgbColor(*flapColor).value_or(*flapColor);
        fillPanels(palette, base,
            isTransparent ? PanelAlphas { 0.74f, 0.86f, 0.24f } : PanelAlphas { 0.88f, 0.97f, 0.18f });
        return palette;
    }
    if (!onMacintoshWallpaper) {
        // Over the desktop the panels take the side of the ground the text was chosen against: darker
        // under light text, lighter under dark text, so they add to its contrast instead of taking from it.
        const QColor panel = !isTransparent ? foreground
            : relativeLuminance(foreground) > brightForegroundLuminance ? QColor(Qt::black)
                                                                         : QColor(Qt::white);
        fillPanels(palette, panel, { 0.10f, 0.15f, 0.04f });
        return palette;
    }
    const bool bright = relativeLuminance(foreground) > brightForegroundLuminance;
    if (isSpectrumOrRandomWallpaper(wallpaperToken)) {
        fillPanels(palette, QColor(Qt::white),
            bright ? PanelAlphas { 0.16f, 0.22f, 0.07f } : PanelAlphas { 0.24f, 0.30f, 0.10f });
        return palette;
    }
    fillPanels(palette, macintoshSchemePanelColor(theme, bright, wallpaperToken), { 0.26f, 0.34f, 0.14f });
    return palette;
}

QColor DepartureDigitPalette::readableDigitColor(const QColor &foreground, const QColor &topBackground,
    const QColor &bottomBackground, const QColor &baseBackground)
{
    // The halves as they look over the face's background.
    const QColor top = composite(topBackground, baseBackground);
    const QColor bottom = composite(bottomBackground, baseBackground);
    if (contrastScore(foreground, top, bottom) >= readableContrastScore)
        return foreground;
    const QColor white(Qt::white);
    const QColor dark = darkTextColor();
    return contrastScore(dark, top, bottom) > contrastScore(white, top, bottom) ? dark : white;
}

QList<QColor> DepartureDigitPalette::halfGrounds(const QColor &half, const QColor &baseBackground, bool isTop)
{
    // As the flap paints a half: its fill over the face's background, under a light sheen at the top and
    // a shade at the bottom.
    const QColor panel = composite(half, baseBackground);
    const auto tinted = [&](QColor sheen, float alpha) {
        sheen.setAlphaF(alpha);
        return composite(sheen, panel);
    };
    return { tinted(QColor(Qt::white), isTop ? 0.08f : 0.04f), tinted(QColor(Qt::black), isTop ? 0.05f : 0.10f) };
}

double DepartureDigitPalette::relativeLuminance(const QColor &color)
{
    const std::optional<QColor> converted = srgbColor(color);
    if (!converted)
        return 0.5;
    const auto component = [](float value) { return std::clamp(double(value), 0.0, 1.0); };
    return 0.2126 * component(converted->redF()) + 0.7152 * component(converted->greenF())
        + 0.0722 * component(converted->blueF());
}

bool DepartureDigitPalette::isSpectrumOrRandomWallpaper(const std::optional<QString> &token)
{
    if (!token)
        return false;
    const QString lowered = token->toLower();
    if (!namesMacintoshWallpaper(lowered))
        return false;
    return lowered.contains(QLatin1String("colorscheme:spectrum"))
        || lowered.contains(QLatin1String("colorscheme:random"));
}

std::optional<QColor> DepartureDigitPalette::wallpaperTint(
    const std::optional<QString> &token, const std::optional<QColor> &fallback)
{
    if (token) {
        if (const std::optional<QString> name = colorSchemeName(token->toLower())) {
            const auto tint = schemeTints().constFind(*name);
            if (tint != schemeTints().constEnd())
                return *tint;
        }
    }
    if (!fallback)
        return std::nullopt;
    return srgbColor(*fallback);
}

std::optional<QString> DepartureDigitPalette::colorSchemeName(const QString &token)
{
    const QStringList entries = token.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (!entry.startsWith(colorSchemePrefix))
            continue;
        QString name = entry.mid(colorSchemePrefix.size());
        name.remove(QLatin1Char('-'));
        name.remove(QLatin1Char('_'));
        return name;
    }
    return std::nullopt;
}

QColor DepartureDigitPalette::composite(const QColor &color, const QColor &background)
{
    const QColor a = srgbColor(color).value_or(color);
    const QColor b = srgbColor(background).value_or(background);
    const double alpha = std::clamp(double(a.alphaF()), 0.0, 1.0);
    const auto over = [alpha](float top, float under) { return float(top * alpha + under * (1 - alpha)); };
    return QColor::fromRgbF(
        over(a.redF(), b.redF()), over(a.greenF(), b.greenF()), over(a.blueF(), b.blueF()));
}

double DepartureDigitPalette::contrastScore(
    const QColor &color, const QColor &background1, const QColor &background2)
{
    const double luminance = colorLuminance(color);
    const double ratio1 = contrastRatio(luminance, colorLuminance(background1));
    const double ratio2 = contrastRatio(luminance, colorLuminance(background2));
    return (ratio1 + ratio2) * 0.5 + std::min(ratio1, ratio2) * 100;
}

/*
 * Turns a background choice into two things: a text key for caching and the colours to draw. Both
 * functions switch on the preset and call only the supplier that preset needs, so custom colours
 * come from the caller and the others from the preset tables or the sky. The key is built first by
 * the caller and handed to renderColors, which copies it unchanged into its result. Two small
 * helpers at the end do the same kind of choice for the content colour.
 */
#include "settings/background_render_colors.h"

#include "settings/color_functions.h"
#include "settings/location_source.h"

#include <cmath>

namespace {

// Half away from zero; a non-finite value counts as 0 so the whole-number texts stay defined.
int roundedWhole(double value)
{
    // std::lround has no defined result for NaN or infinity, hence the test first. Halves move
    // away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(value))
        return 0;
    return int(std::lround(value));
}

// The colour as "#RRGGBB"; hexString already writes upper case, the identifier insists on it.
QString upperHex(const QColor &color)
{
    return hexString(color).toUpper();
}

} // namespace

QString identifier(BackgroundPreset preset, const QDateTime &date, const QString &contentToken,
    const BackgroundColorSuppliers &suppliers, double angle)
{
    QString part;
    switch (preset) {
    case BackgroundPreset::transparent:
        part = QStringLiteral("transparent-") + suppliers.transparentToken();
        break;
    case BackgroundPreset::customSolid: {
        const QColor color = suppliers.solidColor();
        part = QStringLiteral("solid-") + upperHex(color);
        // The hex text holds red, green and blue only, so without this suffix a translucent colour
        // would share its key with the opaque one. An alpha of 128/255 adds "-A128"; full opacity
        // adds nothing.
        if (color.alphaF() < 1.0)
            part += QStringLiteral("-A") + QString::number(roundedWhole(color.alphaF() * 255.0));
        break;
    }
    case BackgroundPreset::customGradient: {
        const BackgroundGradientColors colors = suppliers.gradientColors();
        part = QStringLiteral("gradient-") + upperHex(colors[0]) + QLatin1Char('-') + upperHex(colors[1])
            + QLatin1Char('-') + QString::number(roundedWhole(angle));
        break;
    }
    case BackgroundPreset::dynamic: {
        // The key changes once a minute: 07:05:00 and 07:05:59 both give "sky-07-05".
        const QTime time = date.toLocalTime().time();
        part = QString::asprintf("sky-%02d-%02d", time.hour(), time.minute());
        break;
    }
    // The remaining presets have fixed colours, so the raw value alone settles their look.
    default:
        part = QStringLiteral("preset-") + rawValue(preset);
        break;
    }
    return part + QStringLiteral("|cc-") + contentToken;
}

BackgroundRenderColors renderColors(BackgroundPreset preset, const QString &identifier, const QDateTime &date,
    const BackgroundColorSuppliers &suppliers, double angle)
{
    // hexColors starts without a value, and the transparent case returns it that way. Wherever it
    // is set it holds exactly two texts; a solid repeats its one colour.
    BackgroundRenderColors result { .identifier = identifier, .color = {}, .hexColors = {}, .angle = 0 };
    switch (preset) {
    case BackgroundPreset::transparent:
        result.color = suppliers.transparentColor();
        return result;
    case BackgroundPreset::customSolid: {
        const QColor color = suppliers.solidColor();
        result.color = color;
        result.hexColors = QStringList { hexString(color), hexString(color) };
        return result;
    }
    case BackgroundPreset::customGradient: {
        const BackgroundGradientColors colors = suppliers.gradientColors();
        result.color = interpolateColor(colors[0], colors[1], 0.5);
        result.hexColors = QStringList { hexString(colors[0]), hexString(colors[1]) };
        // Rounded as in identifier(), so an angle of 44.6 is 45 both in the key and in the
        // drawing.
        result.angle = roundedWhole(angle);
        return result;
    }
    default:
        break;
    }
    // The sky and the preset gradients: the sky follows the sun where the location is known.
    const std::optional<BackgroundGradientColors> gradient
        = colors(preset, date, LocationSource::current().lastCoordinate());
    if (gradient) {
        result.color = interpolateColor((*gradient)[0], (*gradient)[1], 0.5);
        result.hexColors = QStringList { hexString((*gradient)[0]), hexString((*gradient)[1]) };
        result.angle = 90;
        return result;
    }
    // Reached by presets without a pair, which leaves the fixed solids; the angle stays 0.
    const QColor color = representativeColor(preset, date, LocationSource::current().lastCoordinate());
    result.color = color;
    result.hexColors = QStringList { hexString(color), hexString(color) };
    return result;
}

QString id(ContentColorMode mode, const std::optional<QColor> &customColor)
{
    if (mode != ContentColorMode::custom)
        return rawValue(mode);
    return QStringLiteral("custom-") + (customColor ? hexString(*customColor) : QStringLiteral("nil"));
}

std::optional<QColor> resolvedColor(ContentColorMode mode, const std::optional<QColor> &customColor)
{
    // An empty result has two sources, automatic and custom without a chosen colour, so a caller
    // that must tell them apart has to look at the mode.
    switch (mode) {
    case ContentColorMode::automatic:
        return std::nullopt;
    case ContentColorMode::custom:
        return customColor;
    default:
        return color(mode);
    }
}

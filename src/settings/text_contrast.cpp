#include "settings/text_contrast.h"

#include "settings/color_functions.h"

#include <algorithm>

QColor compositedColor(const QColor &color, const QColor &ground)
{
    const QColor top = srgbColor(color).value_or(QColor(Qt::black));
    const QColor under = srgbColor(ground).value_or(QColor(Qt::black));
    const double alpha = std::clamp(double(top.alphaF()), 0.0, 1.0);
    const auto over = [alpha](float t, float u) { return float(std::clamp(t * alpha + u * (1 - alpha), 0.0, 1.0)); };
    return QColor::fromRgbF(
        over(top.redF(), under.redF()), over(top.greenF(), under.greenF()), over(top.blueF(), under.blueF()));
}

double contrastOver(const QColor &text, const QList<QColor> &grounds)
{
    double weakest = 21.0;
    for (const QColor &ground : grounds) {
        const QColor opaqueGround = compositedColor(ground, QColor(Qt::black));
        weakest = std::min(weakest, contrastRatio(compositedColor(text, opaqueGround), opaqueGround));
    }
    return weakest;
}

QColor withAlphaForContrast(const QColor &text, const QList<QColor> &grounds, double ratio)
{
    if (grounds.isEmpty() || !text.isValid())
        return text;
    QColor result = srgbColor(text).value_or(text);
    if (contrastOver(result, grounds) >= ratio)
        return result;
    // The painted colour moves from the ground toward the text as the alpha grows, and its contrast with
    // it with it: halve the interval between an alpha that falls short and one that reaches the ratio (or
    // full opacity) a few times, keeping the one that reaches it.
    double low = std::clamp(double(result.alphaF()), 0.0, 1.0);
    double high = 1.0;
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        result.setAlphaF(float(middle));
        if (contrastOver(result, grounds) >= ratio)
            high = middle;
        else
            low = middle;
    }
    result.setAlphaF(float(high));
    return result;
}

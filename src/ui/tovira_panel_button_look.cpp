/*
 * Computes the panel buttons' glyph, fill and rim colours from a hover fraction the caller passes
 * in; nothing is stored between calls.
 */
#include "ui/tovira_panel_button_look.h"

#include "ui/tovira_colors.h"

#include <algorithm>

namespace ToviraPanelButtonLook {

namespace {

// Blends each channel, alpha included, on its own: an alpha going from 0.2 to 0.6 is 0.3 at t =
// 0.25.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto blend = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
        blend(from.blueF(), to.blueF()), blend(from.alphaF(), to.alphaF()));
}

} // namespace

QColor glyph(qreal restingOpacity, qreal hover)
{
    QColor white(Qt::white);
    white.setAlphaF(float(restingOpacity + (0.92 - restingOpacity) * std::clamp(hover, 0.0, 1.0)));
    return white;
}

QColor fill(qreal hover)
{
    return mix(ToviraColors::whiteOverlay045(), ToviraColors::whiteOverlay068(), hover);
}

QColor rim()
{
    return ToviraColors::whiteOverlay060();
}

} // namespace ToviraPanelButtonLook

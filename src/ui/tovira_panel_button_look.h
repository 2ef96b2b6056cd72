#pragma once

#include <QColor>

// What the panel's close and reset buttons share: their colours at a hover fraction (0 at rest, 1 hovered).
namespace ToviraPanelButtonLook {

// White at 0.72 (close) or 0.62 (reset) at rest, at 0.92 hovered.
QColor glyph(qreal restingOpacity, qreal hover);
// ToviraColors::whiteOverlay045 at rest, whiteOverlay068 hovered.
QColor fill(qreal hover);
// ToviraColors::whiteOverlay060.
QColor rim();
constexpr qreal rimWidth = 0.6;

} // namespace ToviraPanelButtonLook

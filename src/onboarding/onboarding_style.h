#pragma once

#include "kit/text/font.h"

#include <QColor>
#include <QLinearGradient>
#include <QMarginsF>

class QPainter;
class QPainterPath;
class QWidget;

// The tutorial's fonts and colours. Fonts are the system font's stand-ins: "rounded" is
// kit::Font::roundedSystemFont, the icon font the standard design. Each value is made once for the
// process; the accent alone is resolved for the appearance a widget draws in. Main thread only.
namespace OnboardingStyle {

const kit::Font &titleFont(); // 36 bold, rounded
const kit::Font &subtitleFont(); // 16 semibold, rounded
const kit::Font &bodyFont(); // 14 medium, rounded
const kit::Font &buttonFont(); // 13 semibold, rounded
const kit::Font &chipFont(); // 13 medium, rounded
const kit::Font &captionFont(); // 13 medium, rounded (a value of its own)
const kit::Font &iconFont(); // 14 semibold, standard design

// The design system's accent in the appearance `widget` draws in.
QColor accent(const QWidget *widget);
QColor green(); // sRGB 0.31, 0.79, 0.63
// From sRGB 0.72, 0.22, 0.30 at the leading edge to 0.88, 0.50, 0.25 at the trailing edge of `rect`.
QLinearGradient primaryGradient(const QRectF &rect);
QColor primaryStroke(); // white at 0.22
// The primary capsule (Continue, Start, a step's action): `shape` over `capsule` filled with the primary
// gradient, at 0.38 when `dimmed`, and rimmed in the primary stroke; with `shadowed`, over a black shadow
// at 0.3 of `shadowRadius`, cast `shadowOffsetY` down.
void paintPrimaryCapsule(QPainter &painter, const QRectF &capsule, const QPainterPath &shape, bool dimmed,
    bool shadowed, qreal shadowRadius, qreal shadowOffsetY);
// How far a primary capsule's widget reaches past it: its hover `glow` or its shadow, whichever is wider.
QMarginsF primaryCapsuleMargins(const QMarginsF &glow, qreal shadowRadius, qreal shadowOffsetY);
QColor secondaryFill(); // white at 0.08
QColor chipFill(); // black at 0.28
QColor cardStroke(); // white at 0.18

// White or black at `opacity`, the tutorial's usual text and fill colours.
QColor white(qreal opacity);
QColor black(qreal opacity);

} // namespace OnboardingStyle

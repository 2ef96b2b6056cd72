/*
 * Supplies the tutorial's fonts and colours and paints its primary capsule. Fonts are built on
 * first use and kept, while colours and gradients are made anew on each call. A widget that paints
 * a shadowed capsule with paintPrimaryCapsule must leave the room primaryCapsuleMargins gives for
 * the same radius and offset, or the shadow is cut off at its edge.
 */
#include "onboarding/onboarding_style.h"

#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <QPainterPath>

namespace OnboardingStyle {

const kit::Font &titleFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(36, kit::FontWeight::bold);
    return font;
}

const kit::Font &subtitleFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(16, kit::FontWeight::semibold);
    return font;
}

const kit::Font &bodyFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(14, kit::FontWeight::medium);
    return font;
}

const kit::Font &buttonFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(13, kit::FontWeight::semibold);
    return font;
}

const kit::Font &chipFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(13, kit::FontWeight::medium);
    return font;
}

const kit::Font &captionFont()
{
    static const kit::Font font = kit::Font::roundedSystemFont(13, kit::FontWeight::medium);
    return font;
}

const kit::Font &iconFont()
{
    static const kit::Font font = kit::Font::systemFont(14, kit::FontWeight::semibold);
    return font;
}

QColor accent(const QWidget *widget)
{
    return ToviraColors::accent(widget);
}

QColor green()
{
    return QColor::fromRgbF(0.31f, 0.79f, 0.63f);
}

// Both ends share one height, so the colour changes across the width alone. The points are
// absolute: pass the rectangle being filled, or the colours shift.
QLinearGradient primaryGradient(const QRectF &rect)
{
    QLinearGradient gradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
    gradient.setColorAt(0, QColor::fromRgbF(0.72f, 0.22f, 0.30f));
    gradient.setColorAt(1, QColor::fromRgbF(0.88f, 0.50f, 0.25f));
    return gradient;
}

QColor primaryStroke()
{
    return white(0.22);
}

QColor secondaryFill()
{
    return white(0.08);
}

QColor chipFill()
{
    return black(0.28);
}

QColor cardStroke()
{
    return white(0.18);
}

// The opacity must lie between 0 and 1, since QColor rejects an alpha outside that range.
QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QColor black(qreal opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

void paintPrimaryCapsule(QPainter &painter, const QRectF &capsule, const QPainterPath &shape, bool dimmed,
    bool shadowed, qreal shadowRadius, qreal shadowOffsetY)
{
    if (shadowed)
        ToviraShape::drawShadow(painter, shape, black(0.3), shadowRadius, shadowOffsetY);
    // Save and restore confine the dimming to the fill; the shadow drawn before and the rim drawn
    // after keep the painter's own opacity.
    painter.save();
    painter.setOpacity(dimmed ? 0.38 : 1.0);
    painter.fillPath(shape, primaryGradient(capsule));
    painter.restore();
    ToviraShape::fillAndRim(painter, shape, QColor(), primaryStroke(), 0.5);
}

QMarginsF primaryCapsuleMargins(const QMarginsF &glow, qreal shadowRadius, qreal shadowOffsetY)
{
    // Takes the larger value edge by edge, not the sum: a glow of 6 all round with shadow margins
    // of 4, 2, 4 and 10 gives 6, 6, 6 and 10.
    const QMargins shadow = ToviraShape::shadowMargins(shadowRadius, shadowOffsetY);
    return { std::max<qreal>(glow.left(), shadow.left()), std::max<qreal>(glow.top(), shadow.top()),
        std::max<qreal>(glow.right(), shadow.right()), std::max<qreal>(glow.bottom(), shadow.bottom()) };
}

} // namespace OnboardingStyle

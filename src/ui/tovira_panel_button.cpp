/*
 * Runs the stored action on each click and turns hover changes into a fade between 0 and 1. The
 * colour methods read that fraction when called, so a subclass paints by calling drawBackground()
 * first and then drawing its glyph in glyphColor().
 */
#include "ui/tovira_panel_button.h"

#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <algorithm>

ToviraPanelButton::ToviraPanelButton(std::function<void()> action, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_hover(this, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // An empty action is allowed: the click then does nothing here.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, hoverFadeDuration); });
}

ToviraPanelButton::~ToviraPanelButton() = default;

QColor ToviraPanelButton::glyphColor(qreal restingOpacity) const
{
    // With 0.72 at rest, a half-way fade gives 0.72 + 0.20 * 0.5 = 0.82; the clamp keeps the alpha
    // within QColor's 0 to 1.
    const qreal hover = std::clamp(hoverFraction(), 0.0, 1.0);
    return QColor::fromRgbF(1, 1, 1, float(restingOpacity + (0.92 - restingOpacity) * hover));
}

QColor ToviraPanelButton::fillColor() const
{
    const qreal t = std::clamp(hoverFraction(), 0.0, 1.0);
    const QColor from = ToviraColors::whiteOverlay045();
    const QColor to = ToviraColors::whiteOverlay068();
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
        mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

void ToviraPanelButton::drawBackground(QPainter &painter, const QPainterPath &shape) const
{
    ToviraShape::fillAndRim(painter, shape, fillColor(), ToviraColors::whiteOverlay060(), rimWidth);
}

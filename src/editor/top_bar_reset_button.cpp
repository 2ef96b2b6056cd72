/*
 * Draws a capsule button with a symbol and a label, and sizes itself to fit them. Hover changes
 * drive m_hover between 0 and 1, and paintEvent() blends the resting and hovered opacities by that
 * value. Separately, setTransition() stores an opacity, scale and origin that paintEvent() applies
 * to the whole drawing. sizeHint() and paintEvent() build the text through the same helper, so the
 * measured label matches the drawn one.
 */
#include "editor/top_bar_reset_button.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_line.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

kit::TextLine labelLine(const QString &text, const QColor &color)
{
    return kit::TextLine(kit::AttributedString(text, { kit::Font::systemFont(11, kit::FontWeight::medium), color }));
}

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

} // namespace

TopBarResetButton::TopBarResetButton(const QString &label, const QString &icon, std::function<void()> action,
    QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_label(label)
    , m_icon(icon)
    , m_hover(this, 0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Fixed in both directions, so a layout keeps the button at sizeHint() and neither stretches
    // the capsule nor squeezes the label.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // Calling an empty std::function throws, so a button made without an action ignores the
        // click.
        if (action)
            action();
    });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1 : 0, hoverDuration); });
}

TopBarResetButton::~TopBarResetButton() = default;

QColor TopBarResetButton::glyphColor(bool hovered)
{
    return white(hovered ? 0.85 : 0.65);
}

QColor TopBarResetButton::fill(bool hovered)
{
    // Fainter under the pointer while the text gets brighter.
    return white(hovered ? 0.04 : 0.06);
}

void TopBarResetButton::setTransition(qreal opacity, qreal scale, QPointF origin)
{
    // Repeating the current values schedules no repaint.
    if (opacity == m_transitionOpacity && scale == m_transitionScale && origin == m_transitionOrigin)
        return;
    m_transitionOpacity = opacity;
    m_transitionScale = scale;
    m_transitionOrigin = origin;
    update();
}

QSize TopBarResetButton::sizeHint() const
{
    const kit::TextLine text = labelLine(m_label, Qt::white);
    const qreal width = 2 * horizontalPadding + iconPointSize + itemSpacing + text.advanceWidth();
    // The taller of icon and text decides the height. Text 30 wide with ascent 11 and descent 3
    // gives 20 + 12 + 5 + 30 = 67 by 12 + 14 = 26.
    const qreal height = 2 * verticalPadding + std::max(iconPointSize, text.ascent() + text.descent());
    // Rounded up, since rounding down could leave less room than the text needs.
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void TopBarResetButton::paintEvent(QPaintEvent *)
{
    if (m_transitionOpacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_transitionOpacity < 1 || m_transitionScale != 1) {
        painter.setOpacity(m_transitionOpacity);
        // Moving to the origin, scaling and moving back keeps that point still. About (10, 10) at
        // scale 0.5, the point (30, 10) lands on (20, 10).
        painter.translate(m_transitionOrigin);
        painter.scale(m_transitionScale, m_transitionScale);
        painter.translate(-m_transitionOrigin);
    }
    const qreal hover = std::clamp(m_hover.value(), 0.0, 1.0);
    // Linear blend of opacities: halfway through the hover the glyph is at 0.65 + 0.2 × 0.5 = 0.75
    // and the fill at 0.05.
    const auto between = [hover](qreal rest, qreal hovered) { return white(rest + (hovered - rest) * hover); };
    painter.fillPath(ToviraShape::capsule(QRectF(rect())), between(fill(false).alphaF(), fill(true).alphaF()));

    const QColor glyph = between(glyphColor(false).alphaF(), glyphColor(true).alphaF());
    kit::SymbolConfiguration symbol;
    symbol.pointSize = iconPointSize;
    symbol.weight = kit::FontWeight::medium;
    symbol.color = glyph;
    kit::Symbols::draw(painter, m_icon,
        QRectF(horizontalPadding, (height() - iconPointSize) / 2, iconPointSize, iconPointSize), symbol);
    const kit::TextLine text = labelLine(m_label, glyph);
    const qreal textHeight = text.ascent() + text.descent();
    // The text is positioned by its baseline, so the ascent is added to the top of the vertically
    // centred line.
    text.draw(painter, QPointF(horizontalPadding + iconPointSize + itemSpacing, (height() - textHeight) / 2 + text.ascent()));
}

/*
 * Paints a symbol and title over a tinted fill whose strength follows the pointer. The constructor
 * sends hover changes into a fade, and presses and releases straight into repaints; paintEvent
 * then reads the fade, isDown() and the appearance afresh, so no resolved colour is stored.
 * sizeHint and paintEvent build the title through the same titleLine and constants, which keeps
 * the measured width equal to what is drawn.
 */
#include "mainwindow/header_action_button_style.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal symbolSide = 11;
constexpr qreal spacing = 5;
constexpr qreal sidePadding = 10;
constexpr qreal cornerRadius = 5;
constexpr qreal hoverOpacity = 0.04;
constexpr qreal pressedOpacity = 0.14;

// Used for the title and the symbol alike, so that both carry the same stroke weight.
qreal labelWeight(HeaderActionButtonStyle::Kind kind)
{
    return kind == HeaderActionButtonStyle::Kind::update ? kit::FontWeight::semibold : kit::FontWeight::medium;
}

kit::TextLine titleLine(const QString &title, HeaderActionButtonStyle::Kind kind, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(11, labelWeight(kind));
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(title, attributes));
}

} // namespace

HeaderActionButtonStyle::HeaderActionButtonStyle(Kind kind, const QString &symbol, const QString &title,
    const QString &accessibilityLabel, const QString &help, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_kind(kind)
    , m_symbol(symbol)
    , m_hover(this, 0.0)
{
    setText(title);
    setAccessibleName(accessibilityLabel);
    setToolTip(help);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_hover.animateTo(hovered ? 1.0 : 0.0, animation); });
    // The pressed fill shows at once.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    ToviraColors::repaintOnAppearanceChange(this);
}

QColor HeaderActionButtonStyle::tint() const
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    return m_kind == Kind::update ? ToviraColors::accent(appearance) : ToviraColors::primary(appearance);
}

// The tint's own alpha is scaled, not replaced. Halfway through a hover fade the factor is 0.04 ×
// 0.5 = 0.02; a press ignores the fade and uses 0.14 outright.
QColor HeaderActionButtonStyle::fillColor() const
{
    QColor color = tint();
    const qreal opacity = isDown() ? pressedOpacity : hoverOpacity * m_hover.value();
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QSize HeaderActionButtonStyle::sizeHint() const
{
    // Black is arbitrary here, since only the width is used. A title 40.3 wide gives 10 + 11 + 5 +
    // 40.3 + 10 = 76.3, rounded up to 77 so that the label never loses a fraction of a point.
    const qreal width = sidePadding + symbolSide + spacing + titleLine(text(), m_kind, Qt::black).advanceWidth() + sidePadding;
    return QSize(int(std::ceil(width)), buttonHeight);
}

void HeaderActionButtonStyle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = fillColor();
    // At rest the hover value is 0, so the alpha is 0 and no path is built.
    if (fill.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, fill);
    }
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const QColor foreground
        = m_kind == Kind::update ? ToviraColors::accent(appearance) : ToviraColors::primary(appearance);
    const kit::TextLine title = titleLine(text(), m_kind, foreground);
    const qreal contentWidth = symbolSide + spacing + title.advanceWidth();
    qreal x = (width() - contentWidth) / 2;
    const qreal middle = height() / 2.0;
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolSide;
    configuration.weight = labelWeight(m_kind);
    configuration.color = foreground;
    kit::Symbols::draw(painter, m_symbol, QRectF(x, middle - symbolSide / 2, symbolSide, symbolSide), configuration);
    x += symbolSide + spacing;
    // Centres the text by its ascent and descent: with 10 and 3 around a middle of 14, the
    // baseline is 17.5 and the line spans 7.5 to 20.5.
    title.draw(painter, QPointF(x, middle + (title.ascent() - title.descent()) / 2));
}

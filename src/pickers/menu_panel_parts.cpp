/*
 * Draws one-line texts and symbols in colours looked up as they paint, so a repaint is enough to
 * follow the appearance. A text's scale, truncation, baseline and painting go through one layout
 * helper with the same width and limits, so the queries agree with what is drawn. Nothing is
 * cached: each call lays the line out again at the widget's current width.
 */
#include "pickers/menu_panel_parts.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_block.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <cmath>

namespace {

// Callers that only measure pass black, as the colour matters just for drawing. sizeHint() passes
// a width of 0 to get the natural line.
kit::TextBlock oneLine(const QString &text, const kit::Font &font, const QColor &color, qreal width, qreal minimumScale)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    kit::TextBlockOptions options;
    options.maximumLineCount = 1;
    options.minimumScaleFactor = minimumScale;
    return kit::TextBlock(kit::AttributedString(text, attributes), width, options);
}

QSize ceilSize(QSizeF size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

} // namespace

QColor menuForeground(MenuForeground level, const QWidget *widget)
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(widget);
    switch (level) {
    case MenuForeground::primary:
        return ToviraColors::primary(appearance);
    case MenuForeground::secondary:
        return ToviraColors::secondary(appearance);
    case MenuForeground::tertiary:
        return ToviraColors::secondary(appearance, 0.5);
    case MenuForeground::accent:
        return ToviraColors::accent(appearance);
    }
    // Serves a value outside the enum. The switch has no default, so a compiler can warn when a
    // new level is not handled.
    return ToviraColors::primary(appearance);
}

// ---- MenuText -------------------------------------------------------------------------------------------------

MenuText::MenuText(
    const QString &text, const kit::Font &font, MenuForeground foreground, qreal minimumScale, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font)
    , m_foreground(foreground)
    , m_minimumScale(minimumScale)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks on the text go to the widget that holds it, such as a row button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Preferred lets a layout go below the natural width, which shrinking needs; Fixed holds the
    // text at its hint.
    setSizePolicy(minimumScale < 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

void MenuText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The size hint depends on the text, so the layout must ask for it again; a change of colour
    // needs only a repaint.
    updateGeometry();
    update();
}

void MenuText::setColor(std::optional<QColor> color)
{
    m_color = color;
    update();
}

QColor MenuText::color() const
{
    return m_color.value_or(menuForeground(m_foreground, this));
}

qreal MenuText::drawnScale() const
{
    return oneLine(m_text, m_font, Qt::black, width(), m_minimumScale).scaleFactor();
}

bool MenuText::isTruncated() const
{
    return oneLine(m_text, m_font, Qt::black, width(), m_minimumScale).isTruncated();
}

qreal MenuText::baseline() const
{
    const kit::TextBlock block = oneLine(m_text, m_font, Qt::black, width(), m_minimumScale);
    // Uses the same centring as paintEvent(): a block 14 high in a widget 20 high starts at 3, and
    // the baseline within the block is added to that.
    return (height() - block.size().height()) / 2 + block.baseline(0);
}

QSize MenuText::sizeHint() const
{
    // Natural width: the widest the text ever needs.
    return ceilSize(oneLine(m_text, m_font, Qt::black, 0, 1.0).size());
}

QSize MenuText::minimumSizeHint() const
{
    const QSize natural = sizeHint();
    // A shrinking text may be squeezed to any width, where scaling and then cutting take over; its
    // height stays natural.
    return m_minimumScale < 1 ? QSize(0, natural.height()) : natural;
}

void MenuText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const kit::TextBlock block = oneLine(m_text, m_font, color(), width(), m_minimumScale);
    block.draw(painter, QPointF(0, (height() - block.size().height()) / 2));
}

// ---- MenuSymbol -----------------------------------------------------------------------------------------------

MenuSymbol::MenuSymbol(const QString &name, qreal pointSize, qreal weight, MenuForeground foreground,
    qreal frameWidth, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_pointSize(pointSize)
    , m_weight(weight)
    , m_foreground(foreground)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(pointSize));
    // The frame is never narrower than the symbol: at 12 pt, a frame width of 0 gives 12 × 12 and
    // one of 16 gives 16 × 12.
    setFixedSize(std::max(side, int(std::ceil(frameWidth))), side);
    ToviraColors::repaintOnAppearanceChange(this);
}

void MenuSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::SymbolConfiguration configuration;
    configuration.pointSize = m_pointSize;
    configuration.weight = m_weight;
    configuration.color = menuForeground(m_foreground, this);
    kit::Symbols::draw(painter, m_name, QRectF(0, (height() - m_pointSize) / 2, m_pointSize, m_pointSize), configuration);
}

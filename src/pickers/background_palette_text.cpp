/*
 * Measures and paints a single line of text at its natural width or right-aligned in a fixed
 * column. sizeHint() and paintEvent() lay out the same string and font, so the reserved size
 * matches what is drawn. The colour is looked up at each paint, so an appearance change needs only
 * a repaint.
 */
#include "pickers/background_palette_text_p.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <cmath>

BackgroundPaletteText::BackgroundPaletteText(
    const QString &text, const kit::Font &font, Style style, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font)
    , m_style(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

void BackgroundPaletteText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void BackgroundPaletteText::setTrailingColumnWidth(qreal width)
{
    m_columnWidth = width;
    updateGeometry();
}

QColor BackgroundPaletteText::color(Style style, const QWidget *widget)
{
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(widget);
    switch (style) {
    case Style::primary:
        return ToviraColors::primary(appearance);
    case Style::secondary:
        return ToviraColors::secondary(appearance);
    case Style::tertiary:
        // The tertiary label colour: half the secondary one.
        return ToviraColors::secondary(appearance, 0.5);
    }
    // Reached only by a value outside the enum.
    return ToviraColors::primary(appearance);
}

// Rounds up so that the last fraction of a glyph keeps its pixel: a 40.2 wide line asks for 41.
// The fixed size policy makes this the widget's size in a layout.
QSize BackgroundPaletteText::sizeHint() const
{
    kit::TextAttributes attributes;
    attributes.font = m_font;
    const kit::TextLine line(kit::AttributedString(m_text, attributes));
    const qreal width = m_columnWidth > 0 ? m_columnWidth : line.advanceWidth();
    return QSize(int(std::ceil(width)), int(std::ceil(line.ascent() + line.descent())));
}

void BackgroundPaletteText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::TextAttributes attributes;
    attributes.font = m_font;
    attributes.foregroundColor = color(m_style, this);
    const kit::TextLine line(kit::AttributedString(m_text, attributes));
    const qreal x = m_columnWidth > 0 ? width() - line.advanceWidth() : 0;
    // The y value is the baseline: with height 20, ascent 11 and descent 3 it is 3 + 11 = 14.
    line.draw(painter, QPointF(x, (height() - line.ascent() - line.descent()) / 2 + line.ascent()));
}

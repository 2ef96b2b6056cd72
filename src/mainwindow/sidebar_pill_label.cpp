/*
 * Measures and paints a small pill holding a title followed by a symbol. The size hint and the
 * painting build the same text line and use the same spacing constants, so the content fits the
 * size that is asked for. Colours are looked up at each paint, which lets the pill follow a change
 * of appearance.
 */
#include "mainwindow/sidebar_pill_label.h"

#include "kit/graphics/symbols.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal titleSize = 11;
constexpr qreal symbolSize = 8;
constexpr qreal spacing = 4;
constexpr qreal horizontalPadding = 10;
constexpr qreal verticalPadding = 5;
// The content of a disabled pill, as the platform dims a disabled control's label.
constexpr qreal disabledOpacity = 0.5;

// Shared by sizeHint() and paintEvent(), so that both measure with the same font.
kit::TextLine titleLine(const QString &title, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::monospacedSystemFont(titleSize, kit::FontWeight::medium);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(title, attributes));
}

} // namespace

SidebarPillLabel::SidebarPillLabel(const QString &title, const QString &symbol, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_symbol(symbol)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ToviraColors::repaintOnAppearanceChange(this);
}

QSize SidebarPillLabel::sizeHint() const
{
    // The colour is arbitrary, since only the metrics are used.
    const kit::TextLine line = titleLine(m_title, Qt::black);
    // For a title 30 wide: 10 + 30 + 4 + 8 + 10 = 62. The height takes the taller of text and
    // symbol, and both results are rounded up so that nothing is cut off.
    const qreal width = horizontalPadding + line.advanceWidth() + spacing + symbolSize + horizontalPadding;
    const qreal height = verticalPadding + std::max(line.ascent() + line.descent(), symbolSize) + verticalPadding;
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void SidebarPillLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    painter.fillPath(ToviraShape::roundedRect(QRectF(rect()), cornerRadius), ToviraColors::primary(appearance, 0.08));
    // Set after the background is filled, so only the title and symbol are dimmed.
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    const QColor foreground = ToviraColors::secondary(appearance);
    const kit::TextLine line = titleLine(m_title, foreground);
    // The pair is centred in whatever room the pill has.
    const qreal contentWidth = line.advanceWidth() + spacing + symbolSize;
    // At the ideal width this comes to about the horizontal padding: (62 - 42) / 2 = 10.
    const qreal x = (width() - contentWidth) / 2;
    const qreal middle = height() / 2.0;
    // Places the baseline so that the text is centred vertically: with height 23, ascent 10 and
    // descent 3 it lies at 11.5 + 3.5 = 15, and the text spans 5 to 18.
    line.draw(painter, QPointF(x, middle + (line.ascent() - line.descent()) / 2));
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolSize;
    configuration.weight = kit::FontWeight::bold;
    configuration.color = foreground;
    kit::Symbols::draw(painter, m_symbol,
        QRectF(x + line.advanceWidth() + spacing, middle - symbolSize / 2, symbolSize, symbolSize), configuration);
}

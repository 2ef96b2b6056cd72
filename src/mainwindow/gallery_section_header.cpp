/*
 * Paints a section's heading by hand: symbol, title and count on one row, the subtitle on a
 * second. There are no child widgets, so the accessible name and description are set separately,
 * by the constructor and setValue(). sizeHint() and paintEvent() build their text with the same
 * line() helper, sizes and weights, and have to stay alike for the painted rows to fit the
 * reserved height.
 */
#include "mainwindow/gallery_section_header.h"

#include "kit/graphics/symbols.h"
#include "kit/localization.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal symbolSide = 13;
constexpr qreal iconGap = 6; // the title-and-icon label's own gap
constexpr qreal countGap = 8;
constexpr qreal rowSpacing = 4;

kit::TextLine line(const QString &text, qreal size, qreal weight, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(size, weight);
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

qreal lineHeight(const kit::TextLine &line)
{
    return line.ascent() + line.descent() + line.leading();
}

} // namespace

GallerySectionHeader::GallerySectionHeader(
    const QString &title, const QString &symbol, int count, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_symbol(symbol)
    , m_count(count)
    , m_subtitle(subtitle)
{
    setObjectName(QStringLiteral("gallerySectionHeader"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_title);
    setAccessibleDescription(countText());
    ToviraColors::repaintOnAppearanceChange(this);
}

void GallerySectionHeader::setValue(const QString &title, const QString &symbol, int count, const QString &subtitle)
{
    // Equal values return early, sparing a new layout and a repaint.
    if (title == m_title && symbol == m_symbol && count == m_count && subtitle == m_subtitle)
        return;
    m_title = title;
    m_symbol = symbol;
    m_count = count;
    m_subtitle = subtitle;
    setAccessibleName(m_title);
    // After m_count is assigned, because countText() reads it.
    setAccessibleDescription(countText());
    updateGeometry();
    update();
}

QString GallerySectionHeader::countText() const
{
    return kit::tr("%1 faces").arg(m_count);
}

QSize GallerySectionHeader::sizeHint() const
{
    const kit::TextLine title = line(m_title, 13, kit::FontWeight::semibold, Qt::black);
    const kit::TextLine subtitle = line(m_subtitle, 11, kit::FontWeight::regular, Qt::black);
    // The row is as high as the taller of symbol and title. The count is not measured, being set
    // in a smaller size than the title.
    const qreal top = std::max(symbolSide, lineHeight(title));
    // Rounded up to whole points: a title line of 15.7 and a subtitle line of 13.4 give 15.7 + 4 +
    // 13.4 = 33.1, so 34. The width of 200 is only a preference and does not depend on the text.
    return QSize(200, int(std::ceil(top + rowSpacing + lineHeight(subtitle))));
}

QSize GallerySectionHeader::minimumSizeHint() const
{
    // Lets a layout squeeze the width down to nothing, but not the height.
    return QSize(0, sizeHint().height());
}

void GallerySectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    const QColor primary = ToviraColors::primary(appearance);
    const QColor secondary = ToviraColors::secondary(appearance);
    const kit::TextLine title = line(m_title, 13, kit::FontWeight::semibold, primary);
    const kit::TextLine count = line(countText(), 11, kit::FontWeight::medium, secondary);
    const kit::TextLine subtitle = line(m_subtitle, 11, kit::FontWeight::regular, secondary);

    const qreal rowHeight = std::max(symbolSide, lineHeight(title));
    const qreal middle = rowHeight / 2;
    kit::SymbolConfiguration configuration;
    configuration.pointSize = symbolSide;
    configuration.weight = kit::FontWeight::semibold;
    configuration.color = primary;
    kit::Symbols::draw(painter, m_symbol, QRectF(0, middle - symbolSide / 2, symbolSide, symbolSide), configuration);
    qreal x = symbolSide + iconGap;
    // Centres the span from ascent to descent on the row's middle. With a middle of 8, an ascent
    // of 12 and a descent of 3, the baseline is 8 + 4.5 = 12.5 and the text runs from 0.5 to 15.5.
    // The count uses the same formula, so it is centred on the row rather than sharing the title's
    // baseline.
    title.draw(painter, QPointF(x, middle + (title.ascent() - title.descent()) / 2));
    x += title.advanceWidth() + countGap;
    count.draw(painter, QPointF(x, middle + (count.ascent() - count.descent()) / 2));
    // Starts at the left edge, under the symbol and not under the title.
    subtitle.draw(painter, QPointF(0, rowHeight + rowSpacing + subtitle.ascent()));
}

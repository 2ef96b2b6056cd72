/*
 * Draws and drives the header of a palette section. The open and the hovered category are held by
 * the picker, so the headers share one state and only ask whether it names their own category. A
 * click or a hover change goes to the picker. The constructor measures with the fonts that
 * drawTitle() paints with, so changing a font changes both.
 */
#include "pickers/background_palette_section.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "pickers/background_palette_text_p.h"

#include <cmath>

namespace {

constexpr qreal kTitleSpacing = 2;

kit::TextLine line(const QString &text, const kit::Font &font, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    return kit::TextLine(kit::AttributedString(text, attributes));
}

kit::Font titleFont()
{
    return kit::Font::monospacedSystemFont(12, kit::FontWeight::medium);
}

kit::Font subtitleFont()
{
    return kit::Font::systemFont(11);
}

qreal lineHeight(const kit::TextLine &text)
{
    return text.ascent() + text.descent();
}

} // namespace

BackgroundPaletteSectionHeader::BackgroundPaletteSectionHeader(
    BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::PaletteCategory category, QWidget *parent)
    : PaletteSectionHeader(BackgroundPaletteSwatches::categoryTitle(category), parent)
    , m_picker(picker)
    , m_category(category)
{
    const kit::TextLine title
        = line(BackgroundPaletteSwatches::categoryTitle(category), titleFont(), Qt::black);
    qreal height = lineHeight(title);
    if (const std::optional<QString> subtitle = BackgroundPaletteSwatches::categorySubtitle(category))
        height += kTitleSpacing + lineHeight(line(*subtitle, subtitleFont(), Qt::black));
    // Rounded up so that no line is cut: a title of 14.3 and a subtitle of 13.1 make 29.4 with the
    // gap, before the padding is added twice.
    setFixedHeight(int(std::ceil(height + 2 * verticalPadding)));
    setMinimumWidth(int(std::ceil(titleInset + title.advanceWidth())));
    connect(this, &QAbstractButton::clicked, this, [this] { m_picker.expandCategory(m_category); });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
        // Clears the hover only if it is still this header's. When the pointer moves to a
        // neighbour whose enter is reported first, this late leave must not wipe the new hover.
        if (hovered)
            m_picker.setHoveredCategory(m_category);
        else if (m_picker.hoveredCategory() == m_category)
            m_picker.setHoveredCategory(std::nullopt);
    });
}

bool BackgroundPaletteSectionHeader::isExpanded() const
{
    return m_picker.expandedCategory() == m_category;
}

bool BackgroundPaletteSectionHeader::isShownHovered() const
{
    return m_picker.hoveredCategory() == m_category;
}

void BackgroundPaletteSectionHeader::drawTitle(QPainter &painter) const
{
    const kit::TextLine title = line(BackgroundPaletteSwatches::categoryTitle(m_category), titleFont(),
        BackgroundPaletteText::color(BackgroundPaletteText::Style::primary, this));
    const std::optional<QString> subtitleText = BackgroundPaletteSwatches::categorySubtitle(m_category);
    const kit::TextLine subtitle = subtitleText
        ? line(*subtitleText, subtitleFont(),
            BackgroundPaletteText::color(BackgroundPaletteText::Style::tertiary, this))
        : kit::TextLine();
    const qreal stackHeight = lineHeight(title) + (subtitleText ? kTitleSpacing + lineHeight(subtitle) : 0);
    const qreal x = titleInset;
    // Centres the stack: a height of 40 and a stack of 29 start at 20 - 14.5 = 5.5. Text is drawn
    // from its baseline, hence the ascent added below.
    qreal y = height() / 2.0 - stackHeight / 2;
    title.draw(painter, QPointF(x, y + title.ascent()));
    if (subtitleText) {
        y += lineHeight(title) + kTitleSpacing;
        subtitle.draw(painter, QPointF(x, y + subtitle.ascent()));
    }
}

// The header is made without a parent and handed to the base class together with the content.
BackgroundPaletteSection::BackgroundPaletteSection(BackgroundPaletteSwatches &picker,
    BackgroundPaletteSwatches::PaletteCategory category, QWidget *content, qreal headerInset, QWidget *parent)
    : PaletteAccordionSection(new BackgroundPaletteSectionHeader(picker, category), content, headerInset,
        BackgroundPaletteSwatches::accordionDuration, parent)
{
}

BackgroundPaletteSection::~BackgroundPaletteSection() = default;

/*
 * Ties one accordion section of the full form to the picker. The header stores neither an open nor
 * a hovered flag: clicks and hover changes go to the picker, and both states are read back from it
 * when asked, so they change in one place. The section hands a new header and the given content to
 * its accordion base.
 */
#include "pickers/content_color_palette_section.h"

ContentColorSectionHeader::ContentColorSectionHeader(ContentColorPaletteSwatches &picker,
    ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title, QWidget *parent)
    : PaletteSectionHeader(ContentColorPaletteSwatches::categoryTitle(category), parent)
    , m_picker(picker)
    , m_category(category)
    , m_title(title)
{
    m_title->setParent(this);
    // Measured once, here: a title whose size hint grows later does not make the row taller.
    setFixedHeight(m_title->sizeHint().height() + 2 * verticalPadding);
    connect(this, &QAbstractButton::clicked, this, [this] { m_picker.expandCategory(m_category); });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_picker.headerHoverDidChange(m_category, hovered); });
}

bool ContentColorSectionHeader::isExpanded() const
{
    return m_picker.expandedCategory() == m_category;
}

bool ContentColorSectionHeader::isShownHovered() const
{
    // Asks the picker, not this button's own hover, so at most one header counts as hovered.
    return m_picker.hoveredCategory() == m_category;
}

QSize ContentColorSectionHeader::sizeHint() const
{
    return QSize(titleInset + m_title->sizeHint().width(), height());
}

QSize ContentColorSectionHeader::minimumSizeHint() const
{
    return sizeHint();
}

void ContentColorSectionHeader::resizeEvent(QResizeEvent *event)
{
    PaletteSectionHeader::resizeEvent(event);
    const QSize title = m_title->sizeHint();
    // Centred at its hinted size: a 16-high title in a 30-high row starts at 7.
    m_title->setGeometry(titleInset, (height() - title.height()) / 2, title.width(), title.height());
}

ContentColorPaletteSection::ContentColorPaletteSection(ContentColorPaletteSwatches &picker,
    ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title, QWidget *content,
    qreal headerInset, QWidget *parent)
    : PaletteAccordionSection(new ContentColorSectionHeader(picker, category, title), content, headerInset,
        ContentColorPaletteSwatches::accordionDuration, parent)
{
}

ContentColorPaletteSection::~ContentColorPaletteSection() = default;

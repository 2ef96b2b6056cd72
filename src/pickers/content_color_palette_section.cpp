#include "pickers/content_color_palette_section.h"

#include "kit/graphics/symbols.h"
#include "pickers/background_palette_text_p.h"
#include "ui/tovira_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kChevronWidth = 12;
constexpr qreal kChevronPointSize = 9;
constexpr int kHeaderSpacing = 8;
constexpr int kHeaderVerticalPadding = 2;

int titleLeft()
{
    return int(kChevronWidth) + kHeaderSpacing;
}

} // namespace

ContentColorSectionHeader::ContentColorSectionHeader(ContentColorPaletteSwatches &picker,
    ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_picker(picker)
    , m_category(category)
    , m_title(title)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(ContentColorPaletteSwatches::categoryTitle(category));
    ToviraColors::repaintOnAppearanceChange(this);
    m_title->setParent(this);
    setFixedHeight(m_title->sizeHint().height() + 2 * kHeaderVerticalPadding);
    connect(this, &QAbstractButton::clicked, this, [this] { m_picker.expandCategory(m_category); });
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this,
        [this](bool hovered) { m_picker.headerHoverDidChange(m_category, hovered); });
}

QString ContentColorSectionHeader::chevronSymbol() const
{
    return m_picker.expandedCategory() == m_category ? QStringLiteral("chevron.down")
                                                     : QStringLiteral("chevron.right");
}

QSize ContentColorSectionHeader::sizeHint() const
{
    return QSize(titleLeft() + m_title->sizeHint().width(), height());
}

QSize ContentColorSectionHeader::minimumSizeHint() const
{
    return sizeHint();
}

void ContentColorSectionHeader::resizeEvent(QResizeEvent *event)
{
    ToviraPlainButtonStyle::resizeEvent(event);
    const QSize title = m_title->sizeHint();
    m_title->setGeometry(titleLeft(), (height() - title.height()) / 2, title.width(), title.height());
}

void ContentColorSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_picker.hoveredCategory() == m_category) {
        QPainterPath band;
        band.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(band, ToviraColors::primary(ToviraColors::appearanceOf(this), 0.03));
    }
    kit::SymbolConfiguration chevron;
    chevron.pointSize = kChevronPointSize;
    chevron.weight = kit::FontWeight::semibold;
    chevron.color = BackgroundPaletteText::color(BackgroundPaletteText::Style::tertiary, this);
    const qreal middle = height() / 2.0;
    kit::Symbols::draw(painter, chevronSymbol(),
        QRectF((kChevronWidth - kChevronPointSize) / 2, middle - kChevronPointSize / 2, kChevronPointSize,
            kChevronPointSize),
        chevron);
}

ContentColorPaletteSection::ContentColorPaletteSection(ContentColorPaletteSwatches &picker,
    ContentColorPaletteSwatches::ContentPaletteCategory category, QWidget *title, QWidget *content,
    qreal headerInset, QWidget *parent)
    : PaletteAccordionSection(new ContentColorSectionHeader(picker, category, title), content, headerInset,
          ContentColorPaletteSwatches::accordionDuration, parent)
{
}

ContentColorPaletteSection::~ContentColorPaletteSection() = default;

/*
 * Builds one collapsible section of the picker: a clickable header above content that sits in a
 * clipping widget. The header keeps no state of its own. A click or a hover change goes to the
 * picker, and the chevron and hover band are read back from the picker at paint time. The section
 * is opened and closed from outside through `setOpen()`, which moves the reveal value between 0
 * and 1. That value sets the section's height and the content's offset and opacity, so measuring
 * and layout have to agree on it.
 */
#include "editor/content_color_palette_section.h"

#include "editor/background_palette_text_p.h"
#include "kit/graphics/symbols.h"
#include "ui/tovira_colors.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kChevronWidth = 12;
constexpr qreal kChevronPointSize = 9;
constexpr int kHeaderSpacing = 8;
constexpr int kHeaderVerticalPadding = 2;
constexpr int kSectionSpacing = 8;

// Where the title starts: 12 + 8 = 20 points from the left. Both the size hint and the title's
// placement use it, so the title is never placed past the width asked for.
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
    // Fixed here because the section reads `height()` of the header for its own height and for the
    // content's top, before any layout has run.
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
    // The title keeps its hinted size and is centred vertically; extra width stays empty and still
    // belongs to the button.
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
    : QWidget(parent)
    , m_header(new ContentColorSectionHeader(picker, category, title, this))
    , m_clip(new QWidget(this))
    , m_content(content)
    , m_headerInset(int(headerInset))
    , m_reveal(
          [this] {
              layoutContent();
              updateGeometry();
          },
          0)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_clip->setAttribute(Qt::WA_TranslucentBackground);
    m_content->setParent(m_clip);
    // The clip widget has no layout that would pass on a change in the content's size, so the
    // section listens for it itself.
    m_content->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag a parent layout would ignore `heightForWidth()` and use the height from
    // the size hint at every width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_clip->hide();
}

ContentColorPaletteSection::~ContentColorPaletteSection() = default;

void ContentColorPaletteSection::setOpen(bool open, bool animated)
{
    if (open == m_open && !animated)
        return;
    m_open = open;
    // Shown before the reveal starts, so that the content can be seen sliding in. Closing doesn't
    // hide it here: `layoutContent()` does so once the reveal is back at 0.
    if (open)
        m_clip->show();
    m_reveal.animateTo(open ? 1.0 : 0.0, animated ? ContentColorPaletteSwatches::accordionDuration : 0.0,
        kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    // The chevron depends on the picker's expanded category, so the header has to be repainted
    // when the section changes state.
    m_header->update();
    layoutContent();
    updateGeometry();
}

int ContentColorPaletteSection::contentHeight(int width) const
{
    // Content without a height for its width, or one that reports a negative height, falls back to
    // its size hint.
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : -1;
    return height >= 0 ? height : m_content->sizeHint().height();
}

bool ContentColorPaletteSection::eventFilter(QObject *watched, QEvent *event)
{
    // The custom section grows and shrinks with its colour row: the section follows.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        layoutContent();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

int ContentColorPaletteSection::heightForWidth(int width) const
{
    const qreal reveal = m_reveal.value();
    const int header = m_header->height();
    if (reveal <= 0)
        return header;
    // With a 24-point header, 100-point content and a reveal of 0.5 this gives 24 + ceil(108 *
    // 0.5) = 78. The gap above the content grows with the reveal too, so a closed section is
    // exactly as tall as its header.
    return header + int(std::ceil((kSectionSpacing + contentHeight(width)) * reveal));
}

QSize ContentColorPaletteSection::sizeHint() const
{
    const int width
        = std::max(m_header->sizeHint().width() + 2 * m_headerInset, m_content->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

QSize ContentColorPaletteSection::minimumSizeHint() const
{
    // The rows scroll: only the header needs its width.
    const int width = m_header->sizeHint().width() + 2 * m_headerInset;
    return QSize(width, heightForWidth(width));
}

void ContentColorPaletteSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void ContentColorPaletteSection::layoutContent()
{
    m_header->setGeometry(m_headerInset, 0, std::max(0, width() - 2 * m_headerInset), m_header->height());
    const qreal reveal = m_reveal.value();
    // Both conditions are needed: when opening begins the reveal is still 0, and testing it alone
    // would hide the clip that `setOpen()` has just shown.
    if (reveal <= 0 && !m_open) {
        m_clip->hide();
        return;
    }
    const int full = contentHeight(width());
    const int top = m_header->height() + kSectionSpacing;
    // The clip takes what height is left, while the content keeps its full height and is shifted
    // up. In the example of a 78-point section the clip is 46 points tall and the content starts
    // at -50.
    m_clip->setGeometry(0, top, width(), std::max(0, height() - top));
    // Moves in from the top edge and fades in as it is revealed.
    m_content->setGeometry(0, int(std::lround(-(1 - reveal) * full)), width(), full);
    // The effect exists only during a partial reveal. The clip owns it, and setting a null effect
    // deletes it, so a fully open section is painted directly.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_clip->graphicsEffect());
    if (reveal < 1) {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_clip);
            m_clip->setGraphicsEffect(effect);
        }
        effect->setOpacity(reveal);
    } else if (effect) {
        m_clip->setGraphicsEffect(nullptr);
    }
}

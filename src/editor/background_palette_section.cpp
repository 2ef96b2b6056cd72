/*
 * Draws one collapsible section of the background palette: a clickable header above content that
 * slides and fades in. The header keeps no open or hovered state of its own; it reads both from
 * the picker and reports clicks and hovering to it. A click does not open the section directly:
 * that takes a call to setOpen(), which animates a reveal value between 0 and 1. Each step of that
 * value lays the content out again and announces a new height, so the surrounding layout moves
 * along with the animation.
 */
#include "editor/background_palette_section.h"

#include "editor/background_palette_text_p.h"
#include "kit/graphics/symbols.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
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
constexpr qreal kHeaderSpacing = 8;
constexpr qreal kHeaderVerticalPadding = 2;
constexpr qreal kTitleSpacing = 2;
constexpr int kSectionSpacing = 8;

// The colour is fixed in the finished line, so paintEvent() builds its lines anew and picks up the
// current appearance.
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

// Leaves out any leading. The constructor and paintEvent() both measure with it, so the reserved
// height and the drawn text agree.
qreal lineHeight(const kit::TextLine &text)
{
    return text.ascent() + text.descent();
}

} // namespace

// Keeps a reference to the picker, which therefore has to outlive the header.
BackgroundPaletteSectionHeader::BackgroundPaletteSectionHeader(
    BackgroundPaletteSwatches &picker, BackgroundPaletteSwatches::PaletteCategory category, QWidget *parent)
    : ToviraPlainButtonStyle(parent)
    , m_picker(picker)
    , m_category(category)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(BackgroundPaletteSwatches::categoryTitle(category));
    ToviraColors::repaintOnAppearanceChange(this);
    // This line is only measured, so its colour doesn't matter.
    const kit::TextLine title
        = line(BackgroundPaletteSwatches::categoryTitle(category), titleFont(), Qt::black);
    qreal height = lineHeight(title);
    if (const std::optional<QString> subtitle = BackgroundPaletteSwatches::categorySubtitle(category))
        height += kTitleSpacing + lineHeight(line(*subtitle, subtitleFont(), Qt::black));
    // For line heights of 15 and 13 this gives 15 + 2 + 13 + 4 = 34. Without a subtitle, its line
    // and the gap are left out.
    setFixedHeight(int(std::ceil(height + 2 * kHeaderVerticalPadding)));
    setMinimumWidth(int(std::ceil(kChevronWidth + kHeaderSpacing + title.advanceWidth())));
    connect(this, &QAbstractButton::clicked, this, [this] { m_picker.expandCategory(m_category); });
    // The hover is cleared only while it still belongs to this header. If the pointer's arrival at
    // another header is reported first, a late leave from this one must not wipe the new hover.
    connect(this, &ToviraPlainButtonStyle::hoveredChanged, this, [this](bool hovered) {
        if (hovered)
            m_picker.setHoveredCategory(m_category);
        else if (m_picker.hoveredCategory() == m_category)
            m_picker.setHoveredCategory(std::nullopt);
    });
}

QString BackgroundPaletteSectionHeader::chevronSymbol() const
{
    // Worked out from the picker on each call, so the header needs a repaint when the expanded
    // category changes; setOpen() asks for one.
    return m_picker.expandedCategory() == m_category ? QStringLiteral("chevron.down")
                                                     : QStringLiteral("chevron.right");
}

void BackgroundPaletteSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const kit::Appearance::Name appearance = ToviraColors::appearanceOf(this);
    if (m_picker.hoveredCategory() == m_category) {
        QPainterPath band;
        band.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(band, ToviraColors::primary(appearance, 0.03));
    }
    const qreal middle = height() / 2.0;
    kit::SymbolConfiguration chevron;
    chevron.pointSize = kChevronPointSize;
    chevron.weight = kit::FontWeight::semibold;
    chevron.color = BackgroundPaletteText::color(BackgroundPaletteText::Style::tertiary, this);
    // Centres the 9 point symbol in its 12 point column, 1.5 points from the left. The text starts
    // at 12 + 8 = 20.
    kit::Symbols::draw(painter, chevronSymbol(),
        QRectF((kChevronWidth - kChevronPointSize) / 2, middle - kChevronPointSize / 2, kChevronPointSize,
            kChevronPointSize),
        chevron);

    const kit::TextLine title = line(BackgroundPaletteSwatches::categoryTitle(m_category), titleFont(),
        BackgroundPaletteText::color(BackgroundPaletteText::Style::primary, this));
    const std::optional<QString> subtitleText = BackgroundPaletteSwatches::categorySubtitle(m_category);
    const kit::TextLine subtitle = subtitleText
        ? line(*subtitleText, subtitleFont(),
            BackgroundPaletteText::color(BackgroundPaletteText::Style::tertiary, this))
        : kit::TextLine();
    // The same sum as in the constructor, without the padding; centring it leaves the padding
    // above and below.
    const qreal stackHeight = lineHeight(title) + (subtitleText ? kTitleSpacing + lineHeight(subtitle) : 0);
    const qreal x = kChevronWidth + kHeaderSpacing;
    qreal y = middle - stackHeight / 2;
    // Text is placed by its baseline, so the ascent is added to the top of the line.
    title.draw(painter, QPointF(x, y + title.ascent()));
    if (subtitleText) {
        y += lineHeight(title) + kTitleSpacing;
        subtitle.draw(painter, QPointF(x, y + subtitle.ascent()));
    }
}

// Takes the content over by moving it into the clip widget, which cuts off whatever is not
// revealed yet. The section starts closed, with the reveal at 0 and the clip hidden.
BackgroundPaletteSection::BackgroundPaletteSection(BackgroundPaletteSwatches &picker,
    BackgroundPaletteSwatches::PaletteCategory category, QWidget *content, qreal headerInset, QWidget *parent)
    : QWidget(parent)
    , m_header(new BackgroundPaletteSectionHeader(picker, category, this))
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
    m_content->installEventFilter(this);
    // With a fixed vertical policy the section gets just the height it reports, so each change of
    // the reveal must be followed by updateGeometry().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_clip->hide();
}

BackgroundPaletteSection::~BackgroundPaletteSection() = default;

void BackgroundPaletteSection::setOpen(bool open, bool animated)
{
    // An unanimated call for the state already set does nothing, and so leaves a running animation
    // alone. An animated call goes on even when the state is the same.
    if (open == m_open && !animated)
        return;
    // Set before layoutContent() runs: at the start of opening the reveal is still 0, and only
    // this flag keeps the clip from being hidden again.
    m_open = open;
    if (open)
        m_clip->show();
    m_reveal.animateTo(open ? 1.0 : 0.0, animated ? BackgroundPaletteSwatches::accordionDuration : 0.0,
        kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    m_header->update();
    layoutContent();
    updateGeometry();
}

// Falls back to the size hint when the content has no height for the width.
int BackgroundPaletteSection::contentHeight(int width) const
{
    const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : -1;
    return height >= 0 ? height : m_content->sizeHint().height();
}

bool BackgroundPaletteSection::eventFilter(QObject *watched, QEvent *event)
{
    // The content grows and shrinks with the custom editor: the section follows.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        layoutContent();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

// The gap and the content are scaled together, so the section closes to exactly its header. With a
// header of 34, content of 200 and a reveal of 0.5, it is 34 + 104 = 138. Part pixels are rounded
// up.
int BackgroundPaletteSection::heightForWidth(int width) const
{
    const qreal reveal = m_reveal.value();
    const int header = m_header->height();
    if (reveal <= 0)
        return header;
    return header + int(std::ceil((kSectionSpacing + contentHeight(width)) * reveal));
}

QSize BackgroundPaletteSection::sizeHint() const
{
    // Wide enough for the header with its inset on both sides, or for the content if that is
    // wider.
    const int width = std::max(m_header->minimumWidth() + 2 * m_headerInset, m_content->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

QSize BackgroundPaletteSection::minimumSizeHint() const
{
    // The strip scrolls: only the header needs its width.
    const int width = m_header->minimumWidth() + 2 * m_headerInset;
    return QSize(width, heightForWidth(width));
}

void BackgroundPaletteSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void BackgroundPaletteSection::layoutContent()
{
    m_header->setGeometry(m_headerInset, 0, std::max(0, width() - 2 * m_headerInset), m_header->height());
    const qreal reveal = m_reveal.value();
    // Hidden only once the closing animation has reached 0; until then the content keeps moving
    // out.
    if (reveal <= 0 && !m_open) {
        m_clip->hide();
        return;
    }
    // The full height, whatever the reveal, so the content slides at its final size instead of
    // being squeezed.
    const int full = contentHeight(width());
    const int top = m_header->height() + kSectionSpacing;
    m_clip->setGeometry(0, top, width(), std::max(0, height() - top));
    // Moves in from the top edge and fades in as it is revealed.
    m_content->setGeometry(0, int(std::lround(-(1 - reveal) * full)), width(), full);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_clip->graphicsEffect());
    // One opacity effect is reused for the steps in between and removed at full reveal, so open
    // content is painted directly. Setting a null effect also deletes the old one.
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

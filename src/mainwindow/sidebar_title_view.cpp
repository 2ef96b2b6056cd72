/*
 * Measures and paints a title, building the text block through one helper so that both wrap alike.
 * heightForWidth remembers its last answer, while paintEvent keeps a separate layout in m_drawn,
 * looked up by width and colour. The text is set at construction and has no setter, which is why a
 * remembered height needs only the width as its key.
 */
#include "mainwindow/sidebar_title_view.h"

#include "kit/text/text_block.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal titleSize = 13;

kit::TextBlock titleBlock(const QString &text, qreal width, const QColor &color)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::systemFont(titleSize, kit::FontWeight::semibold);
    attributes.foregroundColor = color;
    kit::TextBlockOptions options;
    options.maximumLineCount = SidebarTitleView::maximumLineCount;
    // A width below 1 is raised to 1, so a row squeezed to nothing still gives the layout a
    // positive width.
    return kit::TextBlock(kit::AttributedString(text, attributes), std::max(width, 1.0), options);
}

} // namespace

SidebarTitleView::SidebarTitleView(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    // Ignored makes a layout disregard the hinted width, so a long title wraps instead of widening
    // the row.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
    ToviraColors::repaintOnAppearanceChange(this);
}

// Measured in the colour it is drawn in, so that the drawing takes the layout the measuring made.
QColor SidebarTitleView::color() const
{
    return ToviraColors::primary(ToviraColors::appearanceOf(this));
}

int SidebarTitleView::lineCount(qreal width) const
{
    return titleBlock(m_text, width, color()).lineCount();
}

int SidebarTitleView::heightForWidth(int width) const
{
    // A layout pass asks again and again for the same width; the text never changes.
    if (width != m_measuredWidth) {
        // Rounded up so that the last line is not clipped: 31.2 becomes 32. The remembered width
        // starts at -1, so the first real width is always measured.
        m_measuredHeight = int(std::ceil(titleBlock(m_text, width, color()).size().height()));
        m_measuredWidth = width;
    }
    return m_measuredHeight;
}

QSize SidebarTitleView::sizeHint() const
{
    // One line at its natural width.
    const kit::TextBlock natural = titleBlock(m_text, 100000, color());
    return QSize(int(std::ceil(natural.boundingRect().width())), int(std::ceil(natural.size().height())));
}

QSize SidebarTitleView::minimumSizeHint() const
{
    // Zero width lets the row shrink freely, while the height of one line stays reserved.
    return QSize(0, sizeHint().height());
}

void SidebarTitleView::paintEvent(QPaintEvent *)
{
    const QColor drawn = color();
    const kit::TextBlock &block
        = m_drawn.get(width(), drawn, [&] { return titleBlock(m_text, width(), drawn); });
    QPainter painter(this);
    // Centres the block vertically: one 32 high in a widget 40 high starts at y = 4.
    block.draw(painter, QPointF(0, (height() - block.size().height()) / 2));
}

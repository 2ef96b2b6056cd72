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
    return kit::TextBlock(kit::AttributedString(text, attributes), std::max(width, 1.0), options);
}

} // namespace

SidebarTitleView::SidebarTitleView(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
    ToviraColors::repaintOnAppearanceChange(this);
}

int SidebarTitleView::lineCount(qreal width) const
{
    return titleBlock(m_text, width, Qt::black).lineCount();
}

int SidebarTitleView::heightForWidth(int width) const
{
    return int(std::ceil(titleBlock(m_text, width, Qt::black).size().height()));
}

QSize SidebarTitleView::sizeHint() const
{
    // One line at its natural width.
    const kit::TextBlock natural = titleBlock(m_text, 100000, Qt::black);
    return QSize(int(std::ceil(natural.boundingRect().width())), int(std::ceil(natural.size().height())));
}

QSize SidebarTitleView::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void SidebarTitleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const kit::TextBlock block = titleBlock(m_text, width(), ToviraColors::primary(ToviraColors::appearanceOf(this)));
    block.draw(painter, QPointF(0, (height() - block.size().height()) / 2));
}

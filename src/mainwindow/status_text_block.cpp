#include "mainwindow/status_text_block.h"

#include "kit/text/text_block.h"
#include "kit/text/text_line.h"
#include "ui/tovira_colors.h"

#include <QPainter>

#include <cmath>
#include <utility>

StatusTextBlock::StatusTextBlock(Maker make, QWidget *parent)
    : QWidget(parent)
    , m_make(std::move(make))
{
    // Not fixed in height: a box layout would hold it to its one-line size hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text());
    ToviraColors::repaintOnAppearanceChange(this);
}

void StatusTextBlock::setMaker(Maker make)
{
    m_make = std::move(make);
    setAccessibleName(text());
    updateGeometry();
    update();
}

kit::AttributedString StatusTextBlock::string() const
{
    return m_make ? m_make(ToviraColors::appearanceOf(this)) : kit::AttributedString();
}

int StatusTextBlock::heightForWidth(int width) const
{
    if (width <= 0)
        return 0;
    return int(std::ceil(kit::TextBlock(string(), width).size().height()));
}

QSize StatusTextBlock::sizeHint() const
{
    // Its ideal width is one line; a layout gives it less and asks heightForWidth.
    const int width = int(std::ceil(kit::TextLine(string()).advanceWidth()));
    return QSize(width, heightForWidth(width));
}

QSize StatusTextBlock::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void StatusTextBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::TextBlock(string(), width()).draw(painter, QPointF(0, 0));
}

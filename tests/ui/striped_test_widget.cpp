/*
 * Fills the widget with one colour, lays slanted stripes of the other over it and a white band
 * across the middle, and counts each paint.
 */
#include "striped_test_widget.h"

#include <QPainter>
#include <QPainterPath>

StripedTestWidget::StripedTestWidget(QWidget *parent)
    : QWidget(parent)
{
}

void StripedTestWidget::setColors(const QColor &first, const QColor &second)
{
    m_first = first;
    m_second = second;
    update();
}

void StripedTestWidget::paintEvent(QPaintEvent *)
{
    ++m_paintCount;
    QPainter painter(this);
    painter.fillRect(rect(), m_first);
    painter.setRenderHint(QPainter::Antialiasing);
    const int extent = width() + height();
    // Starts one height left of the widget: a stripe leans right by height() on its way down, so
    // starting at 0 would leave the lower left bare.
    for (int x = -height(); x < extent; x += 24) {
        QPainterPath stripe;
        stripe.moveTo(x, 0);
        stripe.lineTo(x + 12, 0);
        stripe.lineTo(x + 12 + height(), height());
        stripe.lineTo(x + height(), height());
        stripe.closeSubpath();
        painter.fillPath(stripe, m_second);
    }
    painter.fillRect(QRect(0, height() / 2 - 6, width(), 12), Qt::white);
}

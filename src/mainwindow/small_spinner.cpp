/*
 * Paints a ring of spokes and moves the brightest one on at each timer tick. showEvent creates the
 * timer and hideEvent destroys it, so the phase stands still while hidden and carries on from
 * there at the next show.
 */
#include "mainwindow/small_spinner.h"

#include "kit/timer.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

SmallSpinner::SmallSpinner(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defined here, where kit::Timer is a complete type, because the unique_ptr must be able to delete
// it.
SmallSpinner::~SmallSpinner() = default;

void SmallSpinner::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize SmallSpinner::sizeHint() const
{
    return QSize(int(side), int(side));
}

void SmallSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A repeated show event keeps the running timer, so the rhythm is not restarted.
    if (m_timer)
        return;
    QPointer<SmallSpinner> self(this);
    m_timer = kit::Timer::scheduledTimer(step, step, true, 0.0, [self] {
        if (!self)
            return;
        self->m_phase = (self->m_phase + 1) % spokes;
        self->update();
    });
}

void SmallSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.reset();
}

void SmallSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal outer = std::min(width(), height()) / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen;
    pen.setWidthF(std::max<qreal>(1.2, outer * 0.2));
    pen.setCapStyle(Qt::RoundCap);
    // The round cap reaches half a pen width past the line's end, so the line stops short by that
    // much. At side 12, outer is 6, the pen 1.2 and length 5.4.
    const qreal length = outer - pen.widthF() / 2;
    for (int i = 0; i < spokes; ++i) {
        // How many steps behind the leading spoke this one is: its opacity falls from 1 to 0.25.
        const int behind = (m_phase - i + spokes) % spokes;
        QColor color = m_color;
        // With phase 2, spoke 5 is (2 - 5 + 12) % 12 = 9 behind, so its factor is 1 - 0.75 * 9 /
        // 11, about 0.39.
        color.setAlphaF(float(m_color.alphaF() * (1.0 - 0.75 * behind / (spokes - 1.0))));
        pen.setColor(color);
        painter.setPen(pen);
        const qreal angle = 2 * M_PI * i / spokes;
        // Since y grows downwards, angle 0 points up and the angles run clockwise: spoke 3 points
        // right.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * inner, centre + direction * length);
    }
}

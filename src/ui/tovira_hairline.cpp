#include "ui/tovira_hairline.h"

#include "kit/inline_raster.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ToviraHairline::ToviraHairline(const QColor &color, Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_orientation(orientation)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Widgets lay out in whole points: the line sits in a one-point slot and fills a device pixel of it.
    setSizePolicy(orientation == Orientation::horizontal
            ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
            : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

void ToviraHairline::setColor(const QColor &color)
{
    m_color = color;
    update();
}

qreal ToviraHairline::thickness(qreal displayScale)
{
    return 1.0 / std::max(displayScale, 1.0);
}

QSize ToviraHairline::sizeHint() const
{
    return m_orientation == Orientation::horizontal ? QSize(0, 1) : QSize(1, 0);
}

bool ToviraHairline::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal) {
        update();
    }
    return QWidget::event(event);
}

void ToviraHairline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The scale of the device really drawn on (a screen's backing store or an image rendered at a scale).
    const qreal displayScale = painter.deviceTransform().m11();
    const qreal t = thickness(displayScale);
    const QRectF area = rect();
    // Centred in its slot, snapped to the device pixel grid so it stays one crisp pixel.
    const qreal scale = std::max(displayScale, 1.0);
    const auto snap = [scale](qreal v) { return std::floor(v * scale) / scale; };
    const QRectF line = m_orientation == Orientation::horizontal
        ? QRectF(area.left(), snap(area.center().y() - t / 2 + 0.5 / scale), area.width(), t)
        : QRectF(snap(area.center().x() - t / 2 + 0.5 / scale), area.top(), t, area.height());
    kit::InlineRaster::fillRect(painter, line, paintColor());
}

/*
 * Fades a dark gradient in at each end of a scroll area's viewport that has more content beyond
 * it, along one axis. Each geometry change from the base overlay is turned into two targets, 0 or
 * 1, for a start and an end animation; their callbacks repaint just the band concerned, and
 * painting reads the animated values back. Start and end are logical: on the horizontal axis,
 * right-to-left layout swaps their sides.
 */
#include "ui/scroll_edge_shadow_modifier.h"

#include "kit/inline_raster.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

EdgeVisibility EdgeVisibility::of(const ScrollGeometry &geometry)
{
    const qreal range = geometry.contentLength - geometry.containerLength;
    // A point of slack at both ends: with range 100, the start shows from above 1 and the end
    // until 99.
    return { geometry.offset > 1, geometry.offset < range - 1 && range > 1 };
}

ScrollEdgeShadowModifier::ScrollEdgeShadowModifier(
    QAbstractScrollArea *area, Qt::Orientations axes, qreal length, qreal shadowOpacity, Qt::Edges edges)
    : ScrollAreaOverlay(area)
    , m_axes(axes)
    , m_length(length)
    , m_shadowOpacity(shadowOpacity)
    , m_edges(edges)
    , m_start([this] { update(shadowRect(true)); }, 0)
    , m_end([this] { update(shadowRect(false)); }, 0)
{
}

bool ScrollEdgeShadowModifier::hasStartEdge() const
{
    if (isVertical())
        return m_edges.testFlag(Qt::TopEdge);
    return m_edges.testFlag(isRightToLeft() ? Qt::RightEdge : Qt::LeftEdge);
}

bool ScrollEdgeShadowModifier::hasEndEdge() const
{
    if (isVertical())
        return m_edges.testFlag(Qt::BottomEdge);
    return m_edges.testFlag(isRightToLeft() ? Qt::LeftEdge : Qt::RightEdge);
}

qreal ScrollEdgeShadowModifier::startOpacity() const
{
    // The animation runs even for an edge left out of m_edges; the 0 here keeps it unpainted.
    return hasStartEdge() ? m_start.value() : 0;
}

qreal ScrollEdgeShadowModifier::endOpacity() const
{
    return hasEndEdge() ? m_end.value() : 0;
}

void ScrollEdgeShadowModifier::scrollGeometryChanged()
{
    const ScrollGeometry geometry = isVertical() ? verticalGeometry() : horizontalGeometry();
    m_hasContent = geometry.containerLength + 1 < geometry.contentLength;
    m_visibility = EdgeVisibility::of(geometry);
    const qreal start = m_visibility.showsStart ? 1 : 0;
    // With range 2 and offset 1 neither end passes its threshold; the second condition then keeps
    // the end shadow.
    const qreal end = m_visibility.showsEnd || (m_hasContent && !m_visibility.showsStart) ? 1 : 0;
    // Calls also come when nothing changed, so a fade starts only for a new target.
    if (start != m_start.target())
        m_start.animateTo(start, fadeDuration);
    if (end != m_end.target())
        m_end.animateTo(end, fadeDuration);
}

QRect ScrollEdgeShadowModifier::shadowRect(bool start) const
{
    // Rounded up so that a fractional length is wholly repainted: 7.5 gives 8.
    const int depth = int(std::ceil(m_length));
    if (isVertical())
        return start ? QRect(0, 0, width(), depth) : QRect(0, height() - depth, width(), depth);
    const bool left = start != isRightToLeft();
    return left ? QRect(0, 0, depth, height()) : QRect(width() - depth, 0, depth, height());
}

void ScrollEdgeShadowModifier::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const bool start : { true, false }) {
        // Multiplies the gradient's own alpha: halfway through a fade, a shadow opacity of 0.2
        // paints as 0.1.
        const qreal opacity = start ? startOpacity() : endOpacity();
        const QRect area = shadowRect(start);
        if (opacity <= 0 || !event->region().intersects(area))
            continue;
        // The dark end touches the edge.
        const QRectF band(area);
        QPointF dark;
        QPointF clear;
        if (isVertical()) {
            dark = start ? band.topLeft() : band.bottomLeft();
            clear = start ? QPointF(band.left(), band.top() + m_length) : QPointF(band.left(), band.bottom() - m_length);
        } else {
            const bool left = start != isRightToLeft();
            dark = left ? band.topLeft() : band.topRight();
            clear = left ? QPointF(band.left() + m_length, band.top()) : QPointF(band.right() - m_length, band.top());
        }
        QLinearGradient gradient(dark, clear);
        gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(m_shadowOpacity)));
        gradient.setColorAt(1, Qt::transparent);
        painter.setOpacity(opacity);
        kit::InlineRaster::fillRect(painter, band, gradient);
    }
}

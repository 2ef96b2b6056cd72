/*
 * Works out where a scroll indicator sits and paints it over the scroll area.
 * scrollGeometryChanged() copies the vertical geometry into m_geo, and pillRect() derives the
 * rectangle from that copy, both for invalidating and for painting, so the two agree on the place.
 */
#include "ui/tovira_scroll_pill_modifier.h"

#include "kit/inline_raster.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

qreal ScrollPillGeometry::visibleRatio() const
{
    return contentHeight > 0 ? std::min(containerHeight / contentHeight, 1.0) : 1.0;
}

qreal ScrollPillGeometry::pillHeight(qreal minThumbHeight) const
{
    // With 400 of 1000 points visible the ratio is 0.4 and the pill 160 high; very long content
    // would shrink it to a speck without the minimum.
    return std::max(containerHeight * visibleRatio(), minThumbHeight);
}

qreal ScrollPillGeometry::progress() const
{
    // Also keeps the divisor below above zero.
    if (contentHeight <= containerHeight)
        return 0;
    return std::clamp(offsetY / (contentHeight - containerHeight), 0.0, 1.0);
}

qreal ScrollPillGeometry::pillOffset(qreal minThumbHeight) const
{
    // The pill travels only the height it leaves free: a 160 pill in 400 points sits at 120
    // halfway and ends flush with the bottom at progress 1.
    return progress() * (containerHeight - pillHeight(minThumbHeight));
}

ToviraScrollPillModifier::ToviraScrollPillModifier(
    QAbstractScrollArea *area, qreal pillWidth, qreal trailingInset, qreal minThumbHeight)
    : ScrollAreaOverlay(area)
    , m_pillWidth(pillWidth)
    , m_trailingInset(trailingInset)
    , m_minThumbHeight(minThumbHeight)
{
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ToviraColors::repaintOnAppearanceChange(this);
}

QRectF ToviraScrollPillModifier::pillRect() const
{
    if (!m_geo.showsPill())
        return {};
    const qreal x = isRightToLeft() ? m_trailingInset : width() - m_trailingInset - m_pillWidth;
    return QRectF(x, m_geo.pillOffset(m_minThumbHeight), m_pillWidth, m_geo.pillHeight(m_minThumbHeight));
}

void ToviraScrollPillModifier::scrollGeometryChanged()
{
    const ScrollGeometry vertical = verticalGeometry();
    const ScrollPillGeometry geo { vertical.contentLength, vertical.containerLength, vertical.offset };
    if (geo == m_geo)
        return;
    // Only the pill's old and new places repaint.
    const QRectF before = pillRect();
    // pillRect() reads m_geo, so the old rectangle must be taken before this assignment and the
    // new one after it.
    m_geo = geo;
    update(before.toAlignedRect().adjusted(-1, -1, 1, 1));
    update(pillRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ToviraScrollPillModifier::paintEvent(QPaintEvent *event)
{
    // The overlay spans the whole area: most repaints under it (a fade in the content) miss the pill.
    const QRectF pill = pillRect();
    if (pill.isEmpty() || !event->region().intersects(pill.toAlignedRect()))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    kit::InlineRaster::fillPath(
        painter, ToviraShape::capsule(pill), ToviraColors::primary(ToviraColors::appearanceOf(this), 0.12));
}

#pragma once

#include "ui/scroll_area_overlay.h"

// The last observed geometry of a vertical scroll view, in points.
struct ScrollPillGeometry
{
    qreal contentHeight = 0;
    qreal containerHeight = 0;
    qreal offsetY = 0; // 0 at the top

    bool operator==(const ScrollPillGeometry &) const = default;

    // containerHeight / contentHeight, at most 1; 1 when contentHeight is not above 0.
    qreal visibleRatio() const;
    // containerHeight × the visible ratio, at least `minThumbHeight`.
    qreal pillHeight(qreal minThumbHeight) const;
    // offsetY over the scrollable length, clamped to 0…1 (so overscroll stops the pill at an end); 0 when
    // the content fits.
    qreal progress() const;
    // Down from the top: progress × (containerHeight − pill height).
    qreal pillOffset(qreal minThumbHeight) const;
    // Whether the content overflows by more than a point.
    bool showsPill() const { return containerHeight + 1 < contentHeight; }
};

// Replaces the scroll bars of `area` (both hidden) by a slim, always-visible pill at the trailing edge of
// its viewport, in the primary label colour at 0.12, showing where the view is and how much of the content
// it shows; only while the content overflows by more than a point. The pill takes no input, neither fades
// nor animates: it follows every change of the geometry. The overlay is a child of `area`.
class ToviraScrollPillModifier : public ScrollAreaOverlay
{
    Q_OBJECT

public:
    ToviraScrollPillModifier(QAbstractScrollArea *area, qreal pillWidth, qreal trailingInset, qreal minThumbHeight);

    ScrollPillGeometry geometry() const { return m_geo; }
    // The pill in the overlay's (the viewport's) coordinates; empty when none shows.
    QRectF pillRect() const;

protected:
    void scrollGeometryChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_pillWidth;
    qreal m_trailingInset;
    qreal m_minThumbHeight;
    ScrollPillGeometry m_geo;
};

#pragma once

#include "ui/scroll_area_overlay.h"
#include "ui/tovira_fade.h"

// Whether content lies before and after the visible area of a scroll view.
struct EdgeVisibility
{
    bool showsStart = false;
    bool showsEnd = false;

    bool operator==(const EdgeVisibility &) const = default;

    // showsStart: scrolled more than a point from the start; showsEnd: more than a point of content left
    // after the visible area.
    static EdgeVisibility of(const ScrollGeometry &geometry);
};

// Soft dark gradients over the edges of a scroll view (`area`) where more content lies beyond the edge.
// Along the vertical axis when `axes` contains it (top and bottom), otherwise along the horizontal one
// (leading and trailing); `edges` says which of the two may show one (edges across the axis add nothing).
// Each shadow is `length` deep, black at `shadowOpacity` where it touches its edge and clear at the other
// end, and fades in and out over 0.15 s (ease-out). The end shadow also shows while the content overflows
// and the view is still at its start. Takes no input; the overlay is a child of `area`.
class ScrollEdgeShadowModifier : public ScrollAreaOverlay
{
    Q_OBJECT

public:
    static constexpr double fadeDuration = 0.15;

    ScrollEdgeShadowModifier(QAbstractScrollArea *area, Qt::Orientations axes, qreal length, qreal shadowOpacity,
        Qt::Edges edges);

    bool showsStart() const { return m_visibility.showsStart; }
    bool showsEnd() const { return m_visibility.showsEnd; }
    bool hasContent() const { return m_hasContent; }
    // The shadows' opacities now (0…1, times shadowOpacity at the dark end); 0 for an edge not in `edges`.
    qreal startOpacity() const;
    qreal endOpacity() const;

protected:
    void scrollGeometryChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isVertical() const { return m_axes.testFlag(Qt::Vertical); }
    bool hasStartEdge() const;
    bool hasEndEdge() const;
    QRect shadowRect(bool start) const;

    Qt::Orientations m_axes;
    qreal m_length;
    qreal m_shadowOpacity;
    Qt::Edges m_edges;
    EdgeVisibility m_visibility;
    bool m_hasContent = false;
    ToviraFade m_start;
    ToviraFade m_end;
};

#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QScrollBar;

// Where a scroll area stands along one axis, read from its scroll bar: the content's length, the visible
// length and how far the content is scrolled (0 at the start), in the scroll bar's units (points for
// pixel-scrolled areas). A value.
struct ScrollGeometry
{
    qreal contentLength = 0;
    qreal containerLength = 0;
    qreal offset = 0;

    // contentLength = range + page step, containerLength = page step, offset = value − minimum.
    static ScrollGeometry of(const QScrollBar *bar);

    bool operator==(const ScrollGeometry &) const = default;
};

// The base of the scroll decorations: a widget over the viewport of `area` that takes no input (clicks,
// wheels and hover go to what is below), stays above the viewport and its size, and calls
// scrollGeometryChanged() whenever the vertical or horizontal geometry may have changed (a scroll, a new
// content size, a resize). It is a child of the area, not of the viewport, so scrolling does not move its
// pixels. Main thread only.
class ScrollAreaOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollAreaOverlay(QAbstractScrollArea *area);
    ~ScrollAreaOverlay() override;

    QAbstractScrollArea *area() const { return m_area; }
    ScrollGeometry verticalGeometry() const;
    ScrollGeometry horizontalGeometry() const;

protected:
    // Called after every possible change of the geometry (also when nothing changed).
    virtual void scrollGeometryChanged() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void followLater();

    QAbstractScrollArea *m_area;
    bool m_followPending = false;
};

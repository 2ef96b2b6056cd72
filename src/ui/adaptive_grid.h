#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <limits>

// Equal-width columns, as many as fit at `minimumWidth`, no wider than `maximumWidth` (the columns then keep
// their spacing and leave the rest of the width empty at the trailing side), filled row by row; each row as tall as its
// tallest child, every child pinned to the top-leading corner of its cell. A single column takes the
// whole width, even a narrower one. All lengths in points.
//
// The layout keeps no cache: every size query and every placement measures the children again. Children
// are measured at the whole pixels their cell gets (its edges rounded): a child with height-for-width gets
// the height it asks for at that width (whatever its size policy), any other its size hint's height; a
// child whose maximum width is below the cell width keeps that width and sits at the leading edge. The
// grid has no margins of its own.
class AdaptiveGrid : public QLayout
{
    Q_OBJECT

public:
    // The open width of a size query (no width proposed).
    static constexpr qreal openWidth = std::numeric_limits<qreal>::quiet_NaN();

    AdaptiveGrid(qreal minimumWidth, qreal horizontalSpacing, qreal verticalSpacing, QWidget *parent = nullptr);
    ~AdaptiveGrid() override;

    qreal minimumWidth() const { return m_minimumWidth; }
    // Unbounded (infinite) unless set.
    qreal maximumWidth() const { return m_maximumWidth; }
    qreal horizontalSpacing() const { return m_horizontalSpacing; }
    qreal verticalSpacing() const { return m_verticalSpacing; }
    // Changes take effect at the next layout, in one step.
    void setMinimumWidth(qreal width);
    void setMaximumWidth(qreal width);
    void setSpacings(qreal horizontal, qreal vertical);

    // The number of columns at `width`: 1 for a width that is not finite and above 0; otherwise
    // ⌊(width + horizontalSpacing) / (minimumWidth + horizontalSpacing)⌋, at least 1. A minimum width plus
    // spacing of 0 or less also gives 1, and the count is held to what an int holds.
    static int columnCount(qreal width, qreal minimumWidth, qreal horizontalSpacing);
    // (width − horizontalSpacing × (columns − 1)) / columns.
    static qreal cellWidth(qreal width, int columns, qreal horizontalSpacing);

    // The arithmetic of the grid, apart from any widget: where `count` children go at `width` (an open
    // width is taken as minimumWidth). `measure(index, cellWidth)` gives a child's size for the cell width
    // (its width may be below the cell width). `frames` are the children's rectangles, top-leading at the
    // origin; `size` is the grid's (width × the row heights and the spacing between them; 0 × 0 without
    // children). Cells are held to `maximumWidth`.
    struct Arrangement
    {
        int columns = 1;
        qreal cellWidth = 0;
        QList<qreal> rowHeights;
        QList<QRectF> frames;
        QSizeF size { 0, 0 };
    };
    static Arrangement arrange(qreal width, qreal minimumWidth, qreal horizontalSpacing, qreal verticalSpacing,
        int count, const std::function<QSizeF(int index, qreal cellWidth)> &measure,
        qreal maximumWidth = std::numeric_limits<qreal>::infinity());

    // QLayout
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    Arrangement arrangeItems(qreal width) const;

    qreal m_minimumWidth;
    qreal m_maximumWidth = std::numeric_limits<qreal>::infinity();
    qreal m_horizontalSpacing;
    qreal m_verticalSpacing;
    QList<QLayoutItem *> m_items;
};

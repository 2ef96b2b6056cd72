#include "ui/adaptive_grid.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A child's size in a cell `cellWidth` wide: at most the cell wide (less when it cannot grow that wide), as
// tall as it wants to be at the width it gets. A child with height-for-width gets the height it asks for:
// its widget's own minimum and maximum heights are applied by the item already, and the maximum a size
// policy implies (a fixed height policy: the size hint's, which is the height at the hint's width) holds
// at no other width.
QSizeF measureItem(const QLayoutItem *item, qreal cellWidth)
{
    const QSize maximum = item->maximumSize();
    const qreal width = std::max(std::min(cellWidth, qreal(maximum.width())), 0.0);
    const int pixels = int(std::floor(std::min(width, qreal(QWIDGETSIZE_MAX))));
    if (item->hasHeightForWidth())
        return { width, qreal(std::max(item->heightForWidth(pixels), 0)) };
    const int height = std::clamp(
        item->sizeHint().height(), item->minimumSize().height(), std::max(maximum.height(), item->minimumSize().height()));
    return { width, qreal(height) };
}

// The whole pixels a cell of `column` gets once its edges are rounded as setGeometry() rounds them; the
// cell width itself where it is not a length a widget can take.
qreal cellPixels(qreal cellWidth, qreal horizontalSpacing, int column)
{
    if (!std::isfinite(cellWidth) || std::abs(cellWidth) >= QWIDGETSIZE_MAX)
        return cellWidth;
    const qreal left = column == 0 ? 0 : column * (cellWidth + horizontalSpacing);
    if (!(std::abs(left) < QWIDGETSIZE_MAX))
        return cellWidth;
    return qRound(left + cellWidth) - qRound(left);
}

} // namespace

AdaptiveGrid::AdaptiveGrid(qreal minimumWidth, qreal horizontalSpacing, qreal verticalSpacing, QWidget *parent)
    : QLayout(parent)
    , m_minimumWidth(minimumWidth)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGrid::~AdaptiveGrid()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AdaptiveGrid::setMinimumWidth(qreal width)
{
    m_minimumWidth = width;
    invalidate();
}

void AdaptiveGrid::setMaximumWidth(qreal width)
{
    m_maximumWidth = width;
    invalidate();
}

void AdaptiveGrid::setSpacings(qreal horizontal, qreal vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    invalidate();
}

int AdaptiveGrid::columnCount(qreal width, qreal minimumWidth, qreal horizontalSpacing)
{
    if (!std::isfinite(width) || width <= 0)
        return 1;
    const qreal column = minimumWidth + horizontalSpacing;
    if (!(column > 0))
        return 1;
    const qreal q = std::floor((width + horizontalSpacing) / column);
    if (!(q < qreal(INT_MAX)))
        return q > 0 ? INT_MAX : 1;
    return std::max(int(q), 1);
}

qreal AdaptiveGrid::cellWidth(qreal width, int columns, qreal horizontalSpacing)
{
    columns = std::max(columns, 1);
    return (width - horizontalSpacing * (columns - 1)) / columns;
}

AdaptiveGrid::Arrangement AdaptiveGrid::arrange(qreal width, qreal minimumWidth, qreal horizontalSpacing,
    qreal verticalSpacing, int count, const std::function<QSizeF(int, qreal)> &measure, qreal maximumWidth)
{
    Arrangement result;
    if (count <= 0)
        return result;
    const qreal w = std::isnan(width) ? minimumWidth : width;
    result.columns = columnCount(w, minimumWidth, horizontalSpacing);
    result.cellWidth = std::min(cellWidth(w, result.columns, horizontalSpacing), maximumWidth);

    QList<QSizeF> sizes;
    sizes.reserve(count);
    qreal rowHeight = 0;
    for (int i = 0; i < count; ++i) {
        const QSizeF size = measure(i, result.cellWidth);
        sizes.append(size);
        rowHeight = std::max(rowHeight, size.height());
        if (i % result.columns == result.columns - 1 || i == count - 1) {
            result.rowHeights.append(rowHeight);
            rowHeight = 0;
        }
    }

    qreal y = 0;
    for (int i = 0; i < count; ++i) {
        const int column = i % result.columns;
        const int row = i / result.columns;
        // Column 0 sits at 0 also when the cell is infinitely wide (0 × ∞ is not a number).
        const qreal x = column == 0 ? 0 : column * (result.cellWidth + horizontalSpacing);
        const qreal childWidth = std::min(sizes.at(i).width(), result.cellWidth);
        result.frames.append(QRectF(x, y, childWidth, sizes.at(i).height()));
        if (column == result.columns - 1 || i == count - 1) {
            y += result.rowHeights.at(row);
            if (i != count - 1)
                y += verticalSpacing;
        }
    }
    result.size = QSizeF(w, y);
    return result;
}

AdaptiveGrid::Arrangement AdaptiveGrid::arrangeItems(qreal width) const
{
    // Hidden children take no cell.
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    // Each child is measured at the width its cell really gets, so that its height is the one it asks for
    // there.
    const int columns = columnCount(std::isnan(width) ? m_minimumWidth : width, m_minimumWidth, m_horizontalSpacing);
    const qreal spacing = m_horizontalSpacing;
    return arrange(width, m_minimumWidth, m_horizontalSpacing, m_verticalSpacing, int(shown.size()),
        [&shown, columns, spacing](int index, qreal cell) {
            return measureItem(shown.at(index), cellPixels(cell, spacing, index % columns));
        },
        m_maximumWidth);
}

void AdaptiveGrid::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *AdaptiveGrid::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *AdaptiveGrid::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int AdaptiveGrid::count() const
{
    return int(m_items.size());
}

Qt::Orientations AdaptiveGrid::expandingDirections() const
{
    return Qt::Horizontal;
}

bool AdaptiveGrid::hasHeightForWidth() const
{
    return true;
}

int AdaptiveGrid::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    return int(std::ceil(arrangeItems(inner).size.height())) + margins.top() + margins.bottom();
}

QSize AdaptiveGrid::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSizeF size = arrangeItems(openWidth).size;
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())))
        + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize AdaptiveGrid::minimumSize() const
{
    // A single column takes any width; the height follows the width (heightForWidth).
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void AdaptiveGrid::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const Arrangement arrangement = arrangeItems(area.width());
    int index = 0;
    for (QLayoutItem *item : std::as_const(m_items)) {
        if (item->isEmpty())
            continue;
        const QRectF frame = arrangement.frames.at(index++);
        // Edges rounded alike, so neighbouring cells keep their spacing to the pixel.
        const int left = qRound(frame.left());
        const int top = qRound(frame.top());
        const QRect cell(area.x() + left, area.y() + top, qRound(frame.right()) - left, qRound(frame.bottom()) - top);
        // The item would clamp the height to the maximum its size policy implies (a fixed policy: the
        // hint's height, measured at another width) and centre what is left: a child with height-for-width
        // takes the cell it was measured for.
        if (QWidget *widget = item->widget(); widget && item->hasHeightForWidth())
            widget->setGeometry(cell);
        else
            item->setGeometry(cell);
    }
}

/*
 * Resolves a view's alignment guides and carries them over when the view is set into a larger
 * frame. An explicit guide wins; the others are worked out from the size at each lookup, so they
 * follow a new frame while explicit ones shift with the content.
 */
#include "kit/views/layout_types.h"

namespace kit {

qreal ViewDimensions::operator[](HorizontalAlignment guide) const
{
    if (const auto value = m_horizontal[int(guide)])
        return *value;
    switch (guide) {
    case HorizontalAlignment::leading:
        return 0;
    case HorizontalAlignment::center:
        return width() / 2;
    case HorizontalAlignment::trailing:
        return width();
    }
    return 0;
}

qreal ViewDimensions::operator[](VerticalAlignment guide) const
{
    if (const auto value = m_vertical[int(guide)])
        return *value;
    switch (guide) {
    case VerticalAlignment::top:
        return 0;
    case VerticalAlignment::center:
        return height() / 2;
    case VerticalAlignment::bottom:
    case VerticalAlignment::firstTextBaseline:
        return height();
    }
    return 0;
}

ViewDimensions ViewDimensions::movedInto(QSizeF size, QPointF delta) const
{
    // Unset guides stay unset: moving by 30 into a width of 100 turns an explicit leading 5 into
    // 35, while an unset trailing becomes 100.
    ViewDimensions moved(size);
    for (size_t i = 0; i < m_horizontal.size(); ++i)
        if (m_horizontal[i])
            moved.m_horizontal[i] = *m_horizontal[i] + delta.x();
    for (size_t i = 0; i < m_vertical.size(); ++i)
        if (m_vertical[i])
            moved.m_vertical[i] = *m_vertical[i] + delta.y();
    return moved;
}

} // namespace kit

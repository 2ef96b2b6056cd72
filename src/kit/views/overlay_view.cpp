/*
 * Computes where subviews laid over one another go and how large the box around them is. arrange()
 * measures each subview through dimensions(), places it by its guides and returns the rectangles
 * in subview order, together with the size and baseline. The setters invalidate the size only when
 * a value really changes.
 */
#include "kit/views/overlay_view.h"

#include "kit/views/layout_modifier_p.h"

#include <algorithm>

namespace kit {

OverlayView::OverlayView(Alignment alignment)
    : m_alignment(alignment)
{
    setFlipped(true);
}

void OverlayView::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    invalidateSize();
}

void OverlayView::setSizedByFirstSubview(bool sized)
{
    if (sized == m_sizedByFirstSubview)
        return;
    m_sizedByFirstSubview = sized;
    invalidateSize();
}

OverlayView::Arrangement OverlayView::arrange(const ProposedSize &proposal) const
{
    const auto &views = subviews();
    Arrangement arrangement;
    if (views.empty())
        return arrangement;

    std::vector<ViewDimensions> dimensions;
    dimensions.reserve(views.size());
    if (m_sizedByFirstSubview) {
        // Measured before the rest, because they are offered the size this one chose, not the
        // proposal.
        const ViewDimensions base = views.front()->dimensions(proposal);
        dimensions.push_back(base);
        for (size_t i = 1; i < views.size(); ++i)
            dimensions.push_back(views[i]->dimensions(ProposedSize(base.size())));
        for (const ViewDimensions &d : dimensions)
            arrangement.rects.emplace_back(layout::alignedOrigin(base, d, m_alignment), d.size());
        arrangement.size = base.size();
    } else {
        // Every subview's guides on the origin, then the box around them moved to the origin.
        qreal left = 0, top = 0, right = 0, bottom = 0;
        for (size_t i = 0; i < views.size(); ++i) {
            const ViewDimensions d = views[i]->dimensions(proposal);
            dimensions.push_back(d);
            // An empty ViewDimensions has all its guides at 0, so the rectangle starts at minus
            // the subview's guide. Centred widths of 100 and 40 start at -50 and -20; the box
            // spans -50 to 50, and the shift below moves them to 0 and 30.
            const QRectF rect(layout::alignedOrigin(ViewDimensions(), d, m_alignment), d.size());
            // The first subview seeds the edges. Starting from 0 would stretch the box to the
            // origin when explicit guides put every subview on one side of it.
            left = i == 0 ? rect.left() : std::min(left, rect.left());
            top = i == 0 ? rect.top() : std::min(top, rect.top());
            right = i == 0 ? rect.right() : std::max(right, rect.right());
            bottom = i == 0 ? rect.bottom() : std::max(bottom, rect.bottom());
            arrangement.rects.push_back(rect);
        }
        for (QRectF &rect : arrangement.rects)
            rect.translate(-left, -top);
        arrangement.size = QSizeF(right - left, bottom - top);
    }
    for (size_t i = 0; i < dimensions.size(); ++i) {
        // Only explicit baselines count: the derived one is the bottom edge, which would give
        // textless subviews a baseline.
        if (const auto baseline = dimensions[i].explicitValue(VerticalAlignment::firstTextBaseline)) {
            const qreal y = arrangement.rects[i].top() + *baseline;
            if (!arrangement.baseline || y < *arrangement.baseline)
                arrangement.baseline = y;
        }
    }
    return arrangement;
}

} // namespace kit

/*
 * Derives size, baseline and subview placement from arrange(), which is run afresh for each
 * request.
 */
#include "kit/views/container_view.h"

namespace kit {

QSizeF ContainerView::sizeThatFits(const ProposedSize &proposal) const
{
    return arrange(proposal).size;
}

std::optional<qreal> ContainerView::firstTextBaseline(QSizeF size) const
{
    const Arrangement arrangement = arrange(ProposedSize(size));
    if (!arrangement.baseline)
        return std::nullopt;
    // Follows the centring in layout(): height 50, content 30 and baseline 12 give 22.
    return *arrangement.baseline + (size.height() - arrangement.size.height()) / 2;
}

void ContainerView::layout()
{
    const QSizeF size = bounds().size();
    const Arrangement arrangement = arrange(ProposedSize(size));
    const QPointF origin(
        (size.width() - arrangement.size.width()) / 2, (size.height() - arrangement.size.height()) / 2);
    const auto &views = subviews();
    // arrange() must return a rectangle for every subview, in the same order.
    for (size_t i = 0; i < views.size(); ++i)
        placeSubview(*views[i], arrangement.rects[i].translated(origin));
}

} // namespace kit

/*
 * Lays subviews out in a row or a column. arrange() handles both with helpers that translate
 * between width and height and along and across the axis: it measures the subviews, sharing out
 * the length on offer, finds the cross extent around the common alignment line, then places them
 * in subview order. The row and column alignments are stored separately, and only the one matching
 * the axis is used.
 */
#include "kit/views/stack_view.h"

#include "kit/log.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kit {

std::unique_ptr<StackView> StackView::horizontal(VerticalAlignment alignment, qreal spacing)
{
    auto stack = std::make_unique<StackView>(Axis::horizontal, spacing);
    stack->setAlignment(alignment);
    return stack;
}

std::unique_ptr<StackView> StackView::vertical(HorizontalAlignment alignment, qreal spacing)
{
    auto stack = std::make_unique<StackView>(Axis::vertical, spacing);
    stack->setAlignment(alignment);
    return stack;
}

StackView::StackView(Axis axis, qreal spacing)
    : m_axis(axis)
    , m_spacing(std::isfinite(spacing) ? spacing : 0)
{
    setFlipped(true);
}

void StackView::setSpacing(qreal spacing)
{
    // Kept out because a NaN or infinite spacing would spread into every later position. The
    // constructor turns such a value into 0 instead.
    if (!std::isfinite(spacing)) {
        qCWarning(Log::category("Views")) << "stack refused the spacing" << spacing;
        return;
    }
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    invalidateSize();
}

void StackView::setAlignment(VerticalAlignment alignment)
{
    if (alignment == m_rowAlignment)
        return;
    m_rowAlignment = alignment;
    invalidateSize();
}

void StackView::setAlignment(HorizontalAlignment alignment)
{
    if (alignment == m_columnAlignment)
        return;
    m_columnAlignment = alignment;
    invalidateSize();
}

StackView::Arrangement StackView::arrange(const ProposedSize &proposal) const
{
    const bool row = m_axis == Axis::horizontal;
    const auto along = [row](QSizeF size) { return row ? size.width() : size.height(); };
    const auto across = [row](QSizeF size) { return row ? size.height() : size.width(); };
    const auto offer = [row](std::optional<qreal> along, std::optional<qreal> across) {
        return row ? ProposedSize(along, across) : ProposedSize(across, along);
    };
    const std::optional<qreal> alongOffer = row ? proposal.width : proposal.height;
    const std::optional<qreal> acrossOffer = row ? proposal.height : proposal.width;

    const auto &views = subviews();
    const size_t count = views.size();
    Arrangement arrangement;
    if (count == 0)
        return arrangement;
    // The return above matters here: count is unsigned, and 0 - 1 would wrap to a huge number.
    const qreal totalSpacing = m_spacing * qreal(count - 1);

    std::vector<ViewDimensions> dimensions(count);
    // Without a length to share, each subview takes its ideal length.
    if (!alongOffer) {
        for (size_t i = 0; i < count; ++i)
            dimensions[i] = views[i]->dimensions(offer(std::nullopt, acrossOffer));
    } else {
        std::vector<qreal> flexibility(count);
        for (size_t i = 0; i < count; ++i) {
            // Flexibility is the gap between the lengths taken for an offer of 0 and for an
            // unlimited one. It only decides the order of service.
            const qreal smallest = along(views[i]->dimensions(offer(0, acrossOffer)).size());
            const qreal largest = along(views[i]->dimensions(offer(unlimited, acrossOffer)).size());
            // Infinity is handled apart because infinity minus infinity is NaN, which would break
            // the ordering the sort relies on.
            flexibility[i] = std::isinf(largest) ? unlimited : largest - smallest;
        }
        std::vector<size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        // The least flexible go first, so what they leave unused reaches the others. A fixed 20
        // and two spacers offered 100 without spacing: the first is offered 33.3 and takes 20,
        // then each spacer gets 40. Stable sorting serves equals in subview order.
        std::stable_sort(
            order.begin(), order.end(), [&](size_t a, size_t b) { return flexibility[a] < flexibility[b]; });
        qreal remaining = *alongOffer - totalSpacing;
        size_t left = count;
        for (size_t i : order) {
            // An infinite remainder is offered whole and never reduced. A finite one may fall
            // below 0 once subviews take more than their share; the rest are then offered 0.
            const qreal share
                = std::isinf(remaining) ? remaining : std::max<qreal>(0, remaining / qreal(left));
            dimensions[i] = views[i]->dimensions(offer(share, acrossOffer));
            if (!std::isinf(remaining))
                remaining -= along(dimensions[i].size());
            --left;
        }
    }

    const auto guide
        = [&](const ViewDimensions &d) { return row ? d[m_rowAlignment] : d[m_columnAlignment]; };
    // The largest extents before and after the alignment line. In a row on baselines, heights 20
    // and 30 with baselines 15 and 10 give 15 before and 20 after: 35 high, with tops at 0 and 5.
    qreal before = 0;
    qreal after = 0;
    for (const ViewDimensions &d : dimensions) {
        before = std::max(before, guide(d));
        after = std::max(after, across(d.size()) - guide(d));
    }

    qreal position = 0;
    arrangement.rects.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const ViewDimensions &d = dimensions[i];
        const qreal crossPosition = before - guide(d);
        const QPointF origin = row ? QPointF(position, crossPosition) : QPointF(crossPosition, position);
        const QRectF rect(origin, d.size());
        arrangement.rects.push_back(rect);
        position += along(d.size()) + m_spacing;
        if (const auto baseline = d.explicitValue(VerticalAlignment::firstTextBaseline)) {
            const qreal y = rect.top() + *baseline;
            // A row reports its highest explicit baseline, a column that of the first subview that
            // has one.
            if (!arrangement.baseline || (row && y < *arrangement.baseline))
                arrangement.baseline = y;
        }
    }
    // The loop adds spacing after the last subview too, so one is taken off again.
    const qreal length = position - m_spacing;
    arrangement.size = row ? QSizeF(length, before + after) : QSizeF(before + after, length);
    return arrangement;
}

} // namespace kit

/*
 * Measures empty space that takes what it is offered, down to a minimum length, along the axis of
 * the stack directly above it or on both axes elsewhere.
 */
#include "kit/views/spacer_view.h"

#include "kit/views/stack_view.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

qreal validLength(qreal length)
{
    // Negative, infinite and NaN lengths all become 0.
    return std::isfinite(length) ? std::max<qreal>(0, length) : 0;
}

} // namespace

SpacerView::SpacerView(qreal minLength)
    : m_minLength(validLength(minLength))
{
}

void SpacerView::setMinLength(qreal minLength)
{
    minLength = validLength(minLength);
    if (minLength == m_minLength)
        return;
    m_minLength = minLength;
    invalidateSize();
}

QSizeF SpacerView::sizeThatFits(const ProposedSize &proposal) const
{
    // No offer yields the minimum. An unlimited offer comes back infinite, which
    // StackView::arrange() takes as unlimited flexibility, so spacers are served after subviews of
    // finite flexibility.
    const auto grow = [this](std::optional<qreal> offer) { return std::max(m_minLength, offer.value_or(0)); };
    const auto *stack = dynamic_cast<const StackView *>(superview());
    if (!stack)
        return { grow(proposal.width), grow(proposal.height) };
    if (stack->axis() == Axis::horizontal)
        return { grow(proposal.width), 0 };
    return { 0, grow(proposal.height) };
}

} // namespace kit

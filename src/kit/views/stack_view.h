#pragma once

#include "kit/views/container_view.h"

#include <memory>
#include <vector>

namespace kit {

// Lays its subviews out in a row (left to right) or a column (top to bottom), `spacing` points apart,
// lined up across by an alignment guide: a row by a vertical guide (top, center, bottom or the first
// text baseline), a column by a horizontal one (leading, center, trailing).
//
// Sizing: offered a length along its axis, the stack gives its subviews what remains after spacing,
// least flexible first (flexibility: how much a subview's length differs between an offer of 0 and an
// unlimited one), each offered an equal share of what is left and taking what it needs; offered nothing,
// every subview takes its ideal length. Across, every subview gets the stack's offer. The stack is as
// long as its subviews and spacing, and as wide as its lined-up subviews reach. Hidden subviews keep
// their places. When the stack is larger than its content, the content is centred in it.
//
// A row's first text baseline is the highest of its subviews' baselines; a column's is that of its first
// subview that has one. Flipped (y down).
class StackView : public ContainerView
{
public:
    // The standard space between neighbouring views, in points.
    static constexpr qreal defaultSpacing = 8;

    static std::unique_ptr<StackView> horizontal(
        VerticalAlignment alignment = VerticalAlignment::center, qreal spacing = defaultSpacing);
    static std::unique_ptr<StackView> vertical(
        HorizontalAlignment alignment = HorizontalAlignment::center, qreal spacing = defaultSpacing);

    explicit StackView(Axis axis, qreal spacing = defaultSpacing);

    Axis axis() const { return m_axis; }
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    // The guide that lines up a row's subviews.
    VerticalAlignment rowAlignment() const { return m_rowAlignment; }
    void setAlignment(VerticalAlignment alignment);
    // The guide that lines up a column's subviews.
    HorizontalAlignment columnAlignment() const { return m_columnAlignment; }
    void setAlignment(HorizontalAlignment alignment);

protected:
    Arrangement arrange(const ProposedSize &proposal) const override;

private:
    Axis m_axis;
    qreal m_spacing;
    VerticalAlignment m_rowAlignment = VerticalAlignment::center;
    HorizontalAlignment m_columnAlignment = HorizontalAlignment::center;
};

} // namespace kit

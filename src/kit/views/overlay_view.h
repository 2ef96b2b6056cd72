#pragma once

#include "kit/views/container_view.h"

#include <vector>

namespace kit {

// Lays its subviews over one another, later ones on top, lined up by `alignment` (each subview's guides
// on a common point).
//
// Sizing: every subview is offered what the overlay is offered, and the overlay is the box around them
// all. Sized by its first subview, the overlay is as large as that subview alone and offers the others
// exactly that size, lining them up with its guides; they may reach beyond it (content drawn over a
// view). When the overlay is larger than its content, the content is centred in it.
//
// The first text baseline is the highest of the subviews' baselines. Flipped (y down).
class OverlayView : public ContainerView
{
public:
    explicit OverlayView(Alignment alignment = Alignment::center());

    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);
    bool isSizedByFirstSubview() const { return m_sizedByFirstSubview; }
    void setSizedByFirstSubview(bool sized);

protected:
    Arrangement arrange(const ProposedSize &proposal) const override;

private:
    Alignment m_alignment;
    bool m_sizedByFirstSubview = false;
};

} // namespace kit

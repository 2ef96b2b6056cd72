#pragma once

#include "kit/views/layout_modifier.h"

#include <QRectF>

namespace kit::layout {

// One modifier's part in measuring and placing (see LayoutModifier). In layout space, points.

// What the modifier offers the content (the view with the modifiers before this one) when it is
// offered `proposal` itself.
ProposedSize contentProposal(const LayoutModifier &modifier, const ProposedSize &proposal);

// The modifier's dimensions when offered `proposal`, around content measured as `content` for
// contentProposal(proposal).
ViewDimensions dimensions(
    const LayoutModifier &modifier, const ProposedSize &proposal, const ViewDimensions &content);

// Where the content goes when the modifier fills `rect`; `content` is the content measured for
// contentProposal(ProposedSize(rect.size())).
QRectF contentRect(const LayoutModifier &modifier, const QRectF &rect, const ViewDimensions &content);

// Where a view of `content` dimensions goes in a space of `space` dimensions when `alignment` lines up
// their guides: the view's top-left corner relative to the space's.
QPointF alignedOrigin(const ViewDimensions &space, const ViewDimensions &content, Alignment alignment);

} // namespace kit::layout

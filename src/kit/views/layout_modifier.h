#pragma once

#include "kit/views/layout_types.h"

#include <QMarginsF>
#include <QPointF>

#include <functional>
#include <optional>
#include <variant>

namespace kit {

// Layout modifiers change how a view is sized and placed by its superview's layout (StackView,
// OverlayView, renderViewImage), without drawing anything. A view's modifiers apply in the order they
// were added, each wrapping the ones before it: padding then a frame pads the view and frames the padded
// whole; a frame then padding pads around the frame. The view's own frame is always the innermost
// rectangle, the one its content fills. Lengths in points, in layout space (y down).

// A frame of a set width and/or height. Where a length is given it replaces both the size offered to the
// view and the size of the frame; where it is not, the frame takes the offer and the view's size as they
// are. The view is placed in the frame by `alignment`.
struct FrameModifier
{
    std::optional<qreal> width = std::nullopt;
    std::optional<qreal> height = std::nullopt;
    Alignment alignment = Alignment::center();
};

// A frame with limits per axis. The offer to the view is the frame's offer clamped to the given minimum
// and maximum, or the ideal length where the frame is asked for its ideal size. The frame's length on an
// axis with neither limit is the view's; otherwise it is the offer (the ideal length, else the view's
// length, where there is no offer) kept within the limits, and, with only a minimum, no longer than the
// view unless the minimum says so, with only a maximum, no shorter. A maximum of `unlimited` thus makes
// the frame take all it is offered. The view is placed in the frame by `alignment`.
struct FlexibleFrameModifier
{
    std::optional<qreal> minWidth = std::nullopt;
    std::optional<qreal> idealWidth = std::nullopt;
    std::optional<qreal> maxWidth = std::nullopt;
    std::optional<qreal> minHeight = std::nullopt;
    std::optional<qreal> idealHeight = std::nullopt;
    std::optional<qreal> maxHeight = std::nullopt;
    Alignment alignment = Alignment::center();
};

// Space around the view: the offer shrinks by the insets and the size grows by them. Negative insets
// let the view reach beyond its frame.
struct PaddingModifier
{
    QMarginsF insets = {};
};

// Moves the view where it is drawn and hit, leaving its size and its neighbours' places as they were.
// y points down.
struct OffsetModifier
{
    QPointF offset = {};
};

// The view takes its ideal length on the chosen axes whatever it is offered (and may overflow).
struct FixedSizeModifier
{
    bool horizontal = true;
    bool vertical = true;
};

// Sets one alignment guide of the view to a value computed from its dimensions (its size and its other
// guides), in the view's own layout space.
struct AlignmentGuideModifier
{
    std::variant<HorizontalAlignment, VerticalAlignment> guide = VerticalAlignment::firstTextBaseline;
    std::function<qreal(const ViewDimensions &)> value = {};
};

using LayoutModifier = std::variant<FrameModifier, FlexibleFrameModifier, PaddingModifier, OffsetModifier,
    FixedSizeModifier, AlignmentGuideModifier>;

} // namespace kit

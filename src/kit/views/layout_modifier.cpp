// Measuring and placing through layout modifiers (see layout_modifier.h).
#include "kit/views/layout_modifier_p.h"

#include <algorithm>

namespace kit::layout {

namespace {

// Joins lambdas into one visitor. An exact parameter type is preferred over `const auto &`, so the
// generic case takes just the modifiers without a case of their own.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Spelled out for clang 14, which does not deduce aggregate template arguments.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// No offer is a request for the ideal size, so the ideal is returned as it is, possibly empty and
// not clamped. The minimum is applied last and wins a conflict: offer 60, maximum 50, minimum 80
// gives 80.
std::optional<qreal> clampedOffer(std::optional<qreal> offer, std::optional<qreal> minimum,
    std::optional<qreal> ideal, std::optional<qreal> maximum)
{
    if (!offer)
        return ideal;
    qreal value = *offer;
    if (maximum)
        value = std::min(value, *maximum);
    if (minimum)
        value = std::max(value, *minimum);
    return value;
}

// Starts from the content's length and lets each limit pull it toward the offer. With content 50,
// offer 120 and only a maximum of 200 the result is 120; with content 150, offer 120 and only a
// minimum of 100 it is 120 as well.
qreal flexibleLength(std::optional<qreal> offer, std::optional<qreal> minimum, std::optional<qreal> ideal,
    std::optional<qreal> maximum, qreal content)
{
    if (!minimum && !maximum)
        return content;
    // Without an offer the ideal length stands in, then the content's own.
    const qreal offered = offer ? *offer : ideal.value_or(content);
    qreal length = content;
    if (minimum)
        length = std::max(*minimum, std::min(length, offered));
    if (maximum)
        length = std::min(*maximum, std::max(length, offered));
    return length;
}

// A missing offer stays missing, so the ideal size is still asked for inside padding. An offer of
// 100 with insets of 120 becomes 0; insets of -10 make it 110.
std::optional<qreal> inset(std::optional<qreal> offer, qreal insets)
{
    if (!offer)
        return offer;
    return std::max<qreal>(0, *offer - insets);
}

// Keeps the content's size, so content larger than `rect` sticks out instead of shrinking.
QRectF alignedIn(const QRectF &rect, const ViewDimensions &content, Alignment alignment)
{
    return QRectF(
        rect.topLeft() + alignedOrigin(ViewDimensions(rect.size()), content, alignment), content.size());
}

} // namespace

// The content's origin that makes both guides meet. With guides at the midpoints, content 40 wide
// in a space of 100 starts at 50 - 20 = 30; content 140 wide starts at -20.
QPointF alignedOrigin(const ViewDimensions &space, const ViewDimensions &content, Alignment alignment)
{
    return { space[alignment.horizontal] - content[alignment.horizontal],
        space[alignment.vertical] - content[alignment.vertical] };
}

// The offer that passes through the modifier to what it wraps. Offset and alignment guide
// modifiers hand it on unchanged.
ProposedSize contentProposal(const LayoutModifier &modifier, const ProposedSize &proposal)
{
    return std::visit(Overloaded {
                          [&](const FrameModifier &m) {
                              return ProposedSize(
                                  m.width ? m.width : proposal.width, m.height ? m.height : proposal.height);
                          },
                          [&](const FlexibleFrameModifier &m) {
                              return ProposedSize(
                                  clampedOffer(proposal.width, m.minWidth, m.idealWidth, m.maxWidth),
                                  clampedOffer(proposal.height, m.minHeight, m.idealHeight, m.maxHeight));
                          },
                          [&](const PaddingModifier &m) {
                              return ProposedSize(inset(proposal.width, m.insets.left() + m.insets.right()),
                                  inset(proposal.height, m.insets.top() + m.insets.bottom()));
                          },
                          [&](const FixedSizeModifier &m) {
                              // An empty length asks for the ideal size on that axis.
                              return ProposedSize(m.horizontal ? std::nullopt : proposal.width,
                                  m.vertical ? std::nullopt : proposal.height);
                          },
                          [&](const auto &) { return proposal; },
                      },
        modifier);
}

// Gives the size and guides of the wrapped whole. `proposal` is the offer made to the modifier
// itself, not the one contentProposal() derives from it. Offset and fixed size modifiers report
// the content as it is, which is why an offset does not disturb neighbours.
ViewDimensions dimensions(
    const LayoutModifier &modifier, const ProposedSize &proposal, const ViewDimensions &content)
{
    return std::visit(
        Overloaded {
            [&](const FrameModifier &m) {
                const QSizeF size(m.width.value_or(content.width()), m.height.value_or(content.height()));
                // The same alignedOrigin() places the content in contentRect(), so the guides
                // reported here match where it ends up. Change both together.
                return content.movedInto(size, alignedOrigin(ViewDimensions(size), content, m.alignment));
            },
            [&](const FlexibleFrameModifier &m) {
                const QSizeF size(
                    flexibleLength(proposal.width, m.minWidth, m.idealWidth, m.maxWidth, content.width()),
                    flexibleLength(
                        proposal.height, m.minHeight, m.idealHeight, m.maxHeight, content.height()));
                return content.movedInto(size, alignedOrigin(ViewDimensions(size), content, m.alignment));
            },
            [&](const PaddingModifier &m) {
                // Negative insets can exceed the content: width 10 with -8 on both sides would be
                // -6, so it stops at 0.
                const QSizeF size(std::max<qreal>(0, content.width() + m.insets.left() + m.insets.right()),
                    std::max<qreal>(0, content.height() + m.insets.top() + m.insets.bottom()));
                return content.movedInto(size, { m.insets.left(), m.insets.top() });
            },
            [&](const AlignmentGuideModifier &m) {
                ViewDimensions guided = content;
                // Computed from the guides before this change, so a function may read the very
                // guide it replaces. With no function the guide is set to 0.
                const qreal value = m.value ? m.value(content) : 0;
                std::visit([&](auto guide) { guided.setExplicitValue(guide, value); }, m.guide);
                return guided;
            },
            [&](const auto &) { return content; },
        },
        modifier);
}

// Goes from the modifier's outer rectangle to that of its content. A fixed size view is centred:
// 80 wide in a rectangle of 50, it overflows by 15 on each side.
QRectF contentRect(const LayoutModifier &modifier, const QRectF &rect, const ViewDimensions &content)
{
    // There is no generic case here, so a new modifier type does not compile until it is handled;
    // the two visitors above would accept it unchanged.
    return std::visit(
        Overloaded {
            [&](const FrameModifier &m) { return alignedIn(rect, content, m.alignment); },
            [&](const FlexibleFrameModifier &m) { return alignedIn(rect, content, m.alignment); },
            [&](const PaddingModifier &m) {
                // Insets wider than the rectangle give a negative size, cut to 0 below, while the
                // corner still moves by the full left and top insets.
                const QRectF inner = rect.marginsRemoved(m.insets);
                return QRectF(inner.topLeft(),
                    QSizeF(std::max<qreal>(0, inner.width()), std::max<qreal>(0, inner.height())));
            },
            [&](const OffsetModifier &m) { return rect.translated(m.offset); },
            [&](const FixedSizeModifier &) { return alignedIn(rect, content, Alignment::center()); },
            [&](const AlignmentGuideModifier &) { return rect; },
        },
        modifier);
}

} // namespace kit::layout

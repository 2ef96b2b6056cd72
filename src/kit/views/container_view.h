#pragma once

#include "kit/views/view.h"

#include <optional>
#include <vector>

namespace kit {

// A view that places all its subviews by one arrangement (stacks, overlays). Subclasses compute the
// arrangement for an offer; sizing, the first text baseline and layout follow from it the same way for
// every container: when the container is larger than its content, the content is centred in it.
// Flipped (y down).
class ContainerView : public View
{
public:
    QSizeF sizeThatFits(const ProposedSize &proposal) const final;
    std::optional<qreal> firstTextBaseline(QSizeF size) const final;
    void layout() final;

protected:
    struct Arrangement
    {
        QSizeF size;
        // Each subview's outer rectangle (modifiers included), in layout space, in subview order.
        std::vector<QRectF> rects;
        std::optional<qreal> baseline;
    };
    virtual Arrangement arrange(const ProposedSize &proposal) const = 0;
};

} // namespace kit

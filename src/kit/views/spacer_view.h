#pragma once

#include "kit/views/view.h"

namespace kit {

// Empty space that grows along its stack's axis to take what the stack has left, never shorter than
// `minLength` points; across the stack it takes no room. Outside a stack it grows on both axes. Draws
// nothing.
class SpacerView : public View
{
public:
    explicit SpacerView(qreal minLength = 0);

    qreal minLength() const { return m_minLength; }
    void setMinLength(qreal minLength);

    QSizeF sizeThatFits(const ProposedSize &proposal) const override;

private:
    qreal m_minLength;
};

} // namespace kit

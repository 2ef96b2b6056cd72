#pragma once

#include <QString>

namespace kit {

// A view that assistive technologies (screen readers, over AT-SPI) take as one element: they read its
// label and do not read its subviews apart. A view class implements it beside View; the window showing
// the tree (LayerWindow) exposes every such view to Qt's accessibility. Main thread only.
class AccessibleElement
{
public:
    virtual ~AccessibleElement() = default;

    // What a screen reader says for the view now; empty when it has nothing to say.
    virtual QString accessibilityLabel() const = 0;
};

} // namespace kit

#pragma once

#include "kit/views/layout_types.h"

#include <QImage>

namespace kit {

class View;

// Renders `view`, a view without a superview, into an image of `scale` pixels per point, as a still of
// its current state (animations ignored). The view is first sized for `proposal` (its ideal size by
// default) with its layout modifiers, which decide where it sits in the image, and laid out. The image
// is premultiplied ARGB32 with a device pixel ratio of `scale`, transparent where nothing draws (see
// renderLayerSnapshot). A null image for a view with a superview, or a size or scale that gives no
// pixels. Main thread only.
QImage renderViewImage(View &view, qreal scale, const ProposedSize &proposal = ProposedSize::ideal());

} // namespace kit

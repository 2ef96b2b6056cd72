#pragma once

#include "kit/views/view.h"

#include <memory>
#include <optional>

namespace kit {

// Shows one content view on one line, shrunk to fit the width it is offered: the content is measured at
// its ideal size, and where an offer is narrower it is drawn scaled down, both ways alike, by the largest
// factor that fits, but not below the minimum scale factor (below that it overflows, centred). Whatever
// the content is (text views, rolling digits, icons), it keeps its own layout at its ideal size; the
// scale is this view's sublayer transform about its centre. The view is as large as the scaled content.
// TextView's own shrinking does the same for one text alone. Flipped (y down). Main thread only.
class ScaleToFitView : public View
{
public:
    // 0 < minimumScaleFactor <= 1; out of range, 1 (logged).
    ScaleToFitView(std::unique_ptr<View> content, qreal minimumScaleFactor);

    View &content() const { return *subviews().front(); }
    qreal minimumScaleFactor() const { return m_minimumScaleFactor; }
    // The scale the content is drawn at for the view's current width: 1 unless shrunk.
    qreal scaleFactor() const;

    // The scale for content of `idealWidth` offered `width` (none or infinite: no limit).
    static qreal scaleFor(qreal idealWidth, std::optional<qreal> width, qreal minimumScaleFactor);

    QSizeF sizeThatFits(const ProposedSize &proposal) const override;
    std::optional<qreal> firstTextBaseline(QSizeF size) const override;
    void layout() override;

private:
    ViewDimensions ideal() const;

    qreal m_minimumScaleFactor = 1;
};

} // namespace kit

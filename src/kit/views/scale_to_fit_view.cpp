/*
 * Shrinks one content view to the width on offer. Measuring, the baseline and layout all start
 * from the content's ideal dimensions and share scaleFor(), so they agree on the scale for a given
 * width. Height never limits the scale; it only follows from it.
 */
#include "kit/views/scale_to_fit_view.h"

#include "kit/graphics/layer.h"
#include "kit/log.h"
#include "kit/views/view_p.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kit {

ScaleToFitView::ScaleToFitView(std::unique_ptr<View> content, qreal minimumScaleFactor)
{
    setFlipped(true);
    // NaN fails both comparisons and so is refused too, leaving the default of 1.
    if (minimumScaleFactor > 0 && minimumScaleFactor <= 1) {
        m_minimumScaleFactor = minimumScaleFactor;
    } else {
        qCWarning(Log::category("Views"))
            << "scale-to-fit view refused the minimum scale factor" << minimumScaleFactor;
    }
    // content() dereferences the first subview, so null content is replaced by an empty view.
    addSubview(content ? std::move(content) : std::make_unique<View>());
}

qreal ScaleToFitView::scaleFor(qreal idealWidth, std::optional<qreal> width, qreal minimumScaleFactor)
{
    // The negated comparisons also catch a NaN ideal width, and a zero one never reaches the
    // division.
    if (!width || !std::isfinite(*width) || !(idealWidth > *width) || !(idealWidth > 0))
        return 1;
    // With a minimum of 0.5, an ideal width of 200 offered 150 gives 0.75; offered 50 it gives
    // 0.5, and the content stays 100 wide.
    return std::clamp(std::max<qreal>(*width, 0) / idealWidth, minimumScaleFactor, qreal(1));
}

ViewDimensions ScaleToFitView::ideal() const
{
    return content().dimensions(ProposedSize::ideal());
}

qreal ScaleToFitView::scaleFactor() const
{
    return scaleFor(ideal().width(), bounds().width(), m_minimumScaleFactor);
}

QSizeF ScaleToFitView::sizeThatFits(const ProposedSize &proposal) const
{
    const ViewDimensions content = ideal();
    return content.size() * scaleFor(content.width(), proposal.width, m_minimumScaleFactor);
}

std::optional<qreal> ScaleToFitView::firstTextBaseline(QSizeF size) const
{
    const ViewDimensions content = ideal();
    const std::optional<qreal> baseline = content.explicitValue(VerticalAlignment::firstTextBaseline);
    if (!baseline)
        return std::nullopt;
    const qreal scale = scaleFor(content.width(), size.width(), m_minimumScaleFactor);
    // The scale works about the centre, so the baseline's distance from the centre shrinks with
    // it. Ideal height 20, baseline 15, scale 0.5 and height 10 give 5 + 5 * 0.5 = 7.5.
    return size.height() / 2 + (*baseline - content.height() / 2) * scale;
}

void ScaleToFitView::layout()
{
    const ViewDimensions content = ideal();
    const QSizeF size = bounds().size();
    const qreal scale = scaleFor(content.width(), size.width(), m_minimumScaleFactor);
    // At its ideal size, centred; the scale about the centre then brings it within the bounds.
    placeSubview(this->content(),
        QRectF(QPointF((size.width() - content.width()) / 2, (size.height() - content.height()) / 2),
            content.size()));
    const Transform3D transform = scale == 1 ? Transform3D() : Transform3D::scale(scale, scale);
    // Written only when it differs, so repeated layouts at one scale leave the transform alone.
    if (layer()->sublayerTransform() != transform) {
        const ViewLayerChanges changes;
        layer()->setSublayerTransform(transform);
    }
}

} // namespace kit

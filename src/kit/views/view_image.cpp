#include "kit/views/view_image.h"

#include "kit/graphics/layer_snapshot.h"
#include "kit/log.h"
#include "kit/views/view.h"
#include "kit/views/view_p.h"

#include <QLoggingCategory>

#include <cmath>

namespace kit {

QImage renderViewImage(View &view, qreal scale, const ProposedSize &proposal)
{
    if (view.superview()) {
        qCWarning(Log::category("Views")) << "only a view without a superview renders into an image";
        return {};
    }
    const QSizeF size = view.dimensions(proposal).size();
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return {};
    // The image is the view's window: y up from its bottom-left corner.
    const QRectF rect = view.frameInModifiedRect(QRectF(QPointF(), size));
    view.setFrame(QRectF(rect.left(), size.height() - rect.bottom(), rect.width(), rect.height()));
    view.layoutSubtreeIfNeeded();

    // A canvas layer the size of the image holds the view's layer where the view sits in it.
    auto canvas = std::make_shared<Layer>();
    {
        ViewLayerChanges changes;
        canvas->setBounds(QRectF(QPointF(), size));
        canvas->addSublayer(view.outerLayer());
    }
    QImage image = renderLayerSnapshot(*canvas, size, scale);
    {
        ViewLayerChanges changes;
        view.outerLayer()->removeFromSuperlayer();
    }
    return image;
}

} // namespace kit

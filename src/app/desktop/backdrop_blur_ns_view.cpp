#include "app/desktop/backdrop_blur_ns_view.h"

#include "app/desktop/layer_transactions.h"
#include "kit/graphics/layer.h"

BackdropBlurNSView::BackdropBlurNSView(const QRectF &frame)
{
    setFrame(frame);
    installBackdrop();
}

void BackdropBlurNSView::installBackdrop()
{
    withQuietTransaction([&] { layer()->setBackgroundColor(Qt::transparent); });
    // No backdrop layer exists to install: the view stays clear.
}

std::shared_ptr<void> BackdropBlurNSView::makeFilter(const QString &)
{
    return nullptr;
}

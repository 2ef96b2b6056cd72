// The backdrop blur view where no backdrop layer exists: a clear view that draws nothing.
#include "app/desktop/backdrop_blur_ns_view.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/layer_snapshot.h"

#include <gtest/gtest.h>

namespace {

// Builds the blur view where no backdrop is available, checks its default values and the missing
// layer and filter, then renders it to confirm that it leaves no visible pixel.
TEST(BackdropBlurNSViewTest, IsAClearViewWithoutABackdrop)
{
    BackdropBlurNSView view(QRectF(0, 0, 40, 30));
    EXPECT_EQ(view.blurRadius(), 20.0);
    EXPECT_EQ(view.saturationFactor(), 1.8);
    EXPECT_EQ(view.backdropLayer(), nullptr);
    EXPECT_EQ(BackdropBlurNSView::makeFilter(QStringLiteral("gaussianBlur")), nullptr);
    EXPECT_EQ(view.layer()->backgroundColor(), QColor(Qt::transparent));

    view.layer()->setCornerRadius(12);
    view.layout();
    const QImage image = kit::renderLayerSnapshot(*view.layer(), { 40, 30 }, 1);
    ASSERT_FALSE(image.isNull());
    // At scale 1 the image is 40x30 pixels, so these are the first pixel, the middle and the last.
    for (const QPoint p : { QPoint(0, 0), QPoint(20, 15), QPoint(39, 29) })
        EXPECT_EQ(image.pixelColor(p).alpha(), 0);
}

} // namespace

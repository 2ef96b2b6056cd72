// Rendering a view tree into an image.
#include "kit/views/view_image.h"

#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// The view has no content to give it a size, so the fixed frame modifier supplies the size a stack
// reads when it places the view.
std::unique_ptr<View> swatch(const QColor &colour, qreal width, qreal height)
{
    auto view = std::make_unique<View>();
    view->layer()->setBackgroundColor(colour);
    view->addLayoutModifier(FrameModifier { width, height });
    return view;
}

TEST(ViewImageTest, DrawsTheViewAtItsIdealSizeAndScale)
{
    // A column: red 40 x 10 over blue 20 x 10, leading-aligned, 5 apart, padded by 4.
    auto column = StackView::vertical(HorizontalAlignment::leading, 5);
    column->addSubview(swatch(Qt::red, 40, 10));
    column->addSubview(swatch(Qt::blue, 20, 10));
    column->addLayoutModifier(PaddingModifier { { 4, 4, 4, 4 } });

    const QImage image = renderViewImage(*column, 2);
    // Width is the wider swatch plus padding, 40 + 8 = 48 points; height is 10 + 5 + 10 + 8 = 33.
    // At scale 2 that makes 96 x 66 pixels.
    ASSERT_EQ(image.size(), QSize(96, 66));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(column->frame(), QRectF(4, 4, 40, 25)) << "the padding is the image's margin";
    // Takes points and samples pixels: pixelColor ignores the device pixel ratio, so the scale is
    // applied by hand.
    const auto at = [&](qreal x, qreal y) { return image.pixelColor(int(x * 2), int(y * 2)); };
    EXPECT_EQ(at(2, 2).alpha(), 0);
    EXPECT_EQ(at(30, 8), QColor(Qt::red));
    EXPECT_EQ(at(10, 25), QColor(Qt::blue));
    // Blue spans x 4 to 24 and y 19 to 29, so this point lies to its right, though still below
    // red.
    EXPECT_EQ(at(30, 25).alpha(), 0);
}

TEST(ViewImageTest, SizesTheViewForAnOffer)
{
    auto text = std::make_unique<TextView>(
        QStringLiteral("Twelve past ten"), TextAttributes { Font::systemFont(20), QColor(Qt::white) });
    text->setLineLimit(1);
    text->setMinimumScaleFactor(0.5);
    text->addLayoutModifier(
        FlexibleFrameModifier { .maxWidth = unlimited, .alignment = Alignment::leading() });
    const qreal ideal = text->dimensions({}).width();

    // Two thirds of the ideal width is above the minimum scale of 0.5, so the single line can fit
    // by shrinking.
    const QImage image = renderViewImage(*text, 1, { ideal / 1.5, unlimited });
    EXPECT_EQ(image.width(), int(ideal / 1.5));
    EXPECT_LT(text->textBlock().scaleFactor(), 1);
    // Counting only alpha above 128 leaves faint edge pixels out.
    int inked = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            inked += image.pixelColor(x, y).alpha() > 128;
    EXPECT_GT(inked, 50);
}

TEST(ViewImageTest, RefusesAViewInsideAnother)
{
    View parent;
    View *child = parent.addSubview(swatch(Qt::red, 10, 10));
    EXPECT_TRUE(renderViewImage(*child, 1).isNull());
    EXPECT_FALSE(renderViewImage(parent, 1, ProposedSize(QSizeF(10, 10))).isNull());
    EXPECT_TRUE(renderViewImage(parent, 0, ProposedSize(QSizeF(10, 10))).isNull());
}

} // namespace
} // namespace kit

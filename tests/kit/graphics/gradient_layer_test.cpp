/*
 * Draws gradient layers into images at scale 1, so a layer point is one pixel, and checks the
 * colours of chosen pixels. Image rows count down from the top while gradient points count up, so
 * a small y in a lookup is a high place in the gradient. The limits leave room because sampled
 * pixels lie just inside the ends, not on them.
 */
#include "kit/graphics/gradient_layer.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_snapshot.h"

#include <gtest/gtest.h>

using kit::GradientLayer;

namespace {

int lightness(const QImage &image, int x, int y)
{
    return kit::test::pixel(image, x, y).lightness();
}

// Start and end points are unit coordinates of the bounds in y-up space: (0, 1) is the top-left corner.
TEST(GradientLayerTest, DiagonalFromTopLeftToBottomRight)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame({ 0, 0, 100, 100 });
    gradient->setColors({ Qt::black, Qt::white });
    gradient->setStartPoint({ 0, 1 });
    gradient->setEndPoint({ 1, 0 });
    const QImage image = kit::renderLayerSnapshot(*gradient, { 100, 100 }, 1);
    const int topLeft = lightness(image, 1, 1), bottomRight = lightness(image, 98, 98);
    const int topRight = lightness(image, 98, 1), bottomLeft = lightness(image, 1, 98);
    EXPECT_LT(topLeft, 10);
    EXPECT_GT(bottomRight, 245);
    // The other two corners project onto the middle of the diagonal, so both are mid-grey.
    EXPECT_NEAR(topRight, 128, 10);
    EXPECT_NEAR(bottomLeft, 128, 10);
}

TEST(GradientLayerTest, DefaultRunsFromTheBottomEdgeUp)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame({ 0, 0, 10, 100 });
    gradient->setColors({ Qt::black, Qt::white });
    gradient->setLocations({ 0.5, 1 });
    const QImage image = kit::renderLayerSnapshot(*gradient, { 10, 100 }, 1);
    EXPECT_LT(lightness(image, 5, 98), 5);
    // Row 52 is about 0.475 of the way up, still below the first location at 0.5, so it keeps the
    // first colour.
    EXPECT_LT(lightness(image, 5, 52), 10);
    EXPECT_GT(lightness(image, 5, 1), 245);
}

// Without colours the layer shows its contents, as any layer does.
TEST(GradientLayerTest, ContentsShowWithoutColours)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame({ 0, 0, 40, 20 });
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 20));
    gradient->setContents(picture);
    const QImage image = kit::renderLayerSnapshot(*gradient, { 40, 20 }, 1);
    // One flat colour fills the picture, so scaling it from 8 by 4 to 40 by 20 cannot alter the
    // sampled pixel.
    EXPECT_EQ(kit::test::pixel(image, 20, 10), QColor(200, 40, 20));
}

TEST(GradientLayerTest, RadialFadesOutwardFromTheCentre)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame({ 0, 0, 100, 50 });
    gradient->setType(GradientLayer::Type::radial);
    gradient->setColors({ Qt::white, Qt::black });
    gradient->setStartPoint({ 0.5, 0.5 });
    gradient->setEndPoint({ 1, 1 });
    const QImage image = kit::renderLayerSnapshot(*gradient, { 100, 50 }, 1);
    EXPECT_GT(lightness(image, 50, 25), 245);
    // The ellipse's radii are 50 across and 25 down: its rim passes (99, 25) and (50, 0).
    EXPECT_LT(lightness(image, 99, 25), 15);
    EXPECT_LT(lightness(image, 50, 0), 15);
    // About 25 of the 50 points to the rim, so halfway from white to black.
    EXPECT_NEAR(lightness(image, 75, 25), 128, 12);
}

} // namespace

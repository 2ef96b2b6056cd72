/*
 * Checks the size, format and content of the image a layer snapshot returns. A table of point
 * sizes and scales feeds one parameterized test, where unusable sizes must give a null image. A
 * separate test puts an animation on a layer and reads one pixel to see which values were drawn.
 */
#include "kit/graphics/layer_snapshot.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct SizeCase
{
    const char *name;
    QSizeF points;
    qreal scale;
    QSize pixels; // empty: no image
};

class LayerSnapshotSizeTest : public testing::TestWithParam<SizeCase>
{
};

TEST_P(LayerSnapshotSizeTest, PixelSizeIsPointsTimesScaleTruncated)
{
    auto layer = kit::test::makeLayer({ 0, 0, 10, 10 }, Qt::red);
    const QImage image = kit::renderLayerSnapshot(*layer, GetParam().points, GetParam().scale);
    // A default QSize is (-1, -1), which counts as empty, so `{}` in the table means a null image
    // is expected.
    if (GetParam().pixels.isEmpty()) {
        EXPECT_TRUE(image.isNull());
        return;
    }
    EXPECT_EQ(image.size(), GetParam().pixels);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.devicePixelRatio(), GetParam().scale);
}

// NaN compares false with every number, so a check such as `width <= 0` alone would let it
// through.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, LayerSnapshotSizeTest,
    testing::Values(SizeCase { "doubleScale", { 200, 100 }, 2, { 400, 200 } },
        SizeCase { "fractionTruncated", { 100.7, 50.2 }, 1, { 100, 50 } },
        SizeCase { "belowOnePixel", { 0.9, 10 }, 1, {} }, SizeCase { "zeroWidth", { 0, 100 }, 2, {} },
        SizeCase { "negativeHeight", { 100, -1 }, 1, {} }, SizeCase { "zeroScale", { 100, 100 }, 0, {} },
        SizeCase { "notANumber", { nan, 100 }, 1, {} }, SizeCase { "infinite", { 100, inf }, 1, {} },
        SizeCase { "tooLarge", { 40000, 10 }, 1, {} }),
    [](const auto &info) { return std::string(info.param.name); });

// The snapshot shows the model: an animation in flight does not show in it.
TEST(LayerSnapshotTest, DrawsModelValuesNotAnimations)
{
    kit::TestClock clock;
    clock.advance(10);
    auto layer = kit::test::makeLayer({ 0, 0, 10, 10 }, Qt::red);
    kit::Animation fade = kit::Animation::basic("opacity");
    fade.setFromValue(0.0);
    // Both ends are 0, so a snapshot that followed the animation would be transparent at whatever
    // time it sampled; red can only come from the model opacity.
    fade.setToValue(0.0);
    fade.setDuration(10);
    layer->addAnimation(fade, "fade");
    const QImage image = kit::renderLayerSnapshot(*layer, { 10, 10 }, 1);
    EXPECT_EQ(kit::test::pixel(image, 5, 5), QColor(Qt::red));
}

} // namespace

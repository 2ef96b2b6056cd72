/*
 * Checks an in-place image blur on two inputs: a plain colour, to see what the edges do with and
 * without normalizing, and a single white point, to see that it spreads symmetrically.
 */
#include "kit/graphics/image_blur.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageBlurTest, NormalizedEdgesKeepAPlainColour)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 100, 50));
    QImage faded = image;
    kit::blurImage(image, 4, true);
    kit::blurImage(faded, 4, false);
    for (const QPoint at : { QPoint(0, 0), QPoint(20, 15), QPoint(39, 29) }) {
        const QRgb pixel = image.pixel(at);
        EXPECT_NEAR(qRed(pixel), 200, 1);
        EXPECT_NEAR(qGreen(pixel), 100, 1);
        EXPECT_NEAR(qBlue(pixel), 50, 1);
        EXPECT_EQ(qAlpha(pixel), 255);
    }
    EXPECT_LT(qAlpha(faded.pixel(0, 0)), 200) << "without normalizing, the corner fades";
    // This pixel is at least 14 pixels from every edge, too far for the fade to reach at radius 4.
    EXPECT_EQ(qAlpha(faded.pixel(20, 15)), 255);
}

TEST(ImageBlurTest, SpreadsAPointEvenlyAndKeepsPixelsValid)
{
    QImage image(31, 31, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setPixel(15, 15, qRgb(255, 255, 255));
    QImage unchanged = image;
    kit::blurImage(unchanged, 0.4, true);
    EXPECT_EQ(unchanged, image) << "below half a pixel nothing blurs";

    kit::blurImage(image, 3, true);
    EXPECT_GT(qRed(image.pixel(15, 15)), qRed(image.pixel(18, 15)));
    // Columns 12 and 18 both lie 3 pixels from the point at 15, so they must match exactly.
    EXPECT_EQ(qRed(image.pixel(12, 15)), qRed(image.pixel(18, 15)));
    EXPECT_EQ(qRed(image.pixel(15, 12)), qRed(image.pixel(15, 18)));
    EXPECT_GT(qRed(image.pixel(18, 15)), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // In a premultiplied format a colour channel above its alpha is not a valid pixel.
            ASSERT_LE(qRed(p), qAlpha(p));
        }
    }
}

} // namespace

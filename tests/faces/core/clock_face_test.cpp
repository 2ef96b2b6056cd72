/*
 * Checks how a face is turned into an image and what it answers when it provides nothing of its
 * own. A snapshot asks the face for a layer in points and draws it into an image of points times
 * scale, and yields a null image when there is no usable size or no layer. FakeFace records the
 * sizes it is asked for, which shows when a layer is built.
 */
#include "faces/core/clock_face.h"

#include "fake_face.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockFaceTest, SnapshotsAreSizedInPointsAndDrawnAtTheScale)
{
    struct Case
    {
        const char *name;
        qreal width;
        qreal height;
        qreal scale;
        QSize pixels; // empty: no image
    };
    // Pixel counts are cut, not rounded: 50.25 * 1.5 = 75.375 gives 75, and 0.4 * 2 = 0.8 gives 0
    // and hence no image.
    const Case cases[] = {
        { "retina", 200, 100, 2, QSize(400, 200) },
        { "plain", 200, 100, 1, QSize(200, 100) },
        { "fractional width truncates", 100.7, 50, 1, QSize(100, 50) },
        { "fractional product truncates", 100, 50.25, 1.5, QSize(150, 75) },
        { "zero width", 0, 100, 2, QSize() },
        { "less than one pixel", 0.4, 100, 2, QSize() },
        { "negative height", 100, -10, 1, QSize() },
        { "zero scale", 100, 100, 0, QSize() },
        { "infinite width", qInf(), 100, 1, QSize() },
        { "NaN scale", 100, 100, qQNaN(), QSize() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeFace face(QStringLiteral("fake"));
        const QImage image = face.snapshotImage(c.width, c.height, c.scale);
        if (c.pixels.isEmpty()) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.scale);
        ASSERT_EQ(face.layerSizes.size(), 1);
        // The layer gets the size as requested, such as 100.7 points, even where the image is cut
        // to 100 pixels.
        EXPECT_EQ(face.layerSizes.first(), QSizeF(c.width, c.height));
    }
}

TEST(ClockFaceTest, TheDefaultSnapshotDrawsAFreshLayerTreeOfTheFace)
{
    FakeFace face(QStringLiteral("fake"));
    face.fill = Qt::blue;
    const QImage first = face.snapshotImage(20, 10, 2);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(first.deviceIndependentSize(), QSizeF(20, 10));
    face.fill = Qt::green;
    // Pixel (39, 19) is the last of the 40 by 20 image, so the fill reaches the far corner. Green
    // instead of blue shows that the first drawing was not reused.
    EXPECT_EQ(face.snapshotImage(20, 10, 2).pixelColor(39, 19), QColor(Qt::green));
    EXPECT_EQ(face.layerSizes.size(), 2);
}

TEST(ClockFaceTest, ABuilderThatGivesNoLayerGivesNoImage)
{
    const QImage image = renderLayerSnapshot([](QSizeF) { return std::shared_ptr<kit::Layer>(); }, 10, 10, 1);
    EXPECT_TRUE(image.isNull());
}

TEST(ClockFaceTest, OperationsAFaceDoesNotProvideAnswerTheirDefaults)
{
    FakeFace face(QStringLiteral("fake"));
    EXPECT_FALSE(face.introducedInVersion().has_value());
    EXPECT_TRUE(face.supportsLiveUpdates());
    EXPECT_EQ(face.makeView(QSizeF(300, 200)), nullptr);
    for (const QSizeF size : { QSizeF(400, 400), QSizeF(1920, 1080), QSizeF(0, 0) }) {
        EXPECT_TRUE(face.complicationSlots(size).isEmpty());
        EXPECT_FALSE(face.contentBounds(size).has_value());
    }
    face.setActive(true);
    face.setActive(true);
    face.setActive(false);
    EXPECT_TRUE(face.layerSizes.isEmpty()) << "activation builds nothing";
}

} // namespace

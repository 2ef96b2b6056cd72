/*
 * Pins equality for the inline segment types: segments and visual assets compare by the case they
 * hold and then by its payload, while bitmap assets leave the pixels out.
 */
#include "providers/complication_inline_segment.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ComplicationInlineSegmentTest, EqualityGoesByCaseAndPayloadAndBitmapsByTokenOnly)
{
    // The two images differ in both size and colour, so assets holding them can be equal only if
    // the image is ignored.
    QImage red(4, 4, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    const ComplicationInlineBitmapAsset artwork { QStringLiteral("track-1"), red, 0.2 };
    const ComplicationInlineBitmapAsset sameTokenNewImage { QStringLiteral("track-1"), blue, 0.2 };
    const ComplicationInlineBitmapAsset otherToken { QStringLiteral("track-2"), red, 0.2 };
    // The third value counts as well as the token: 0.2 against 0.5 is unequal even with the same
    // token and image.
    const ComplicationInlineBitmapAsset otherCorner { QStringLiteral("track-1"), red, 0.5 };
    EXPECT_EQ(artwork, sameTokenNewImage);
    EXPECT_NE(artwork, otherToken);
    EXPECT_NE(artwork, otherCorner);

    using Visual = ComplicationInlineVisualAsset;
    using Segment = ComplicationInlineSegment;
    EXPECT_EQ(Visual::bitmap(artwork), Visual::bitmap(sameTokenNewImage));
    EXPECT_NE(Visual::symbol(QStringLiteral("wind")), Visual::symbol(QStringLiteral("sunrise.fill")));
    // The same string in two different cases: the case alone must tell them apart, as with "wind"
    // as text and as a symbol below.
    EXPECT_NE(Visual::symbol(QStringLiteral("track-1")), Visual::bitmap(artwork));
    EXPECT_EQ(Segment::text(QStringLiteral("21°C")), Segment::text(QStringLiteral("21°C")));
    EXPECT_NE(Segment::text(QStringLiteral("wind")), Segment::visual(Visual::symbol(QStringLiteral("wind"))));
    EXPECT_EQ(Segment::visual(Visual::symbol(QStringLiteral("wind"))).visualAsset()->symbolName(), "wind");
    EXPECT_FALSE(Segment::visual(Visual::bitmap(artwork)).textValue().has_value());
}

} // namespace

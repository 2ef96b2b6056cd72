// The measurement signature and its key, size buckets, the process-wide table and the pixel scan.
#include "desktop/face_preview_content_bounds_resolver.h"

#include <gtest/gtest.h>

namespace {

using Resolver = FacePreviewContentBoundsResolver;
using Signature = Resolver::MeasurementSignature;

TEST(FacePreviewContentBoundsResolverTest, CacheKey)
{
    // The values follow the order of the key: display, width bucket, height bucket, seconds,
    // 24-hour clock, language, then the revision and its inclusion flag.
    Signature signature { std::nullopt, 24, 15, true, false, QStringLiteral("system"), 0, false };
    EXPECT_EQ(signature.cacheKey(),
        QLatin1String("display:global|rw:24|rh:15|sec:1|h24:0|lang:system|compRev:0|compIncl:0"));
    // Two signatures may share the key text and still be unequal, because a missing display is
    // written as global. Equality and hash must therefore look at the optional itself and not at
    // the key.
    Signature named = signature;
    named.displayId = QStringLiteral("global");
    EXPECT_EQ(named.cacheKey(), signature.cacheKey());
    EXPECT_NE(named, signature) << "no display is not a display named global";
    EXPECT_NE(qHash(named), qHash(signature));
    // The revision is the largest unsigned 64-bit value, 2^64 - 1, which would come out as -1 if
    // it were written as a signed number.
    const Signature full { QStringLiteral("4268-41234-0-7"), 30, 17, false, true, QStringLiteral("pt_BR"),
        18446744073709551615ull, true };
    EXPECT_EQ(full.cacheKey(),
        QLatin1String("display:4268-41234-0-7|rw:30|rh:17|sec:0|h24:1|lang:pt_BR"
                      "|compRev:18446744073709551615|compIncl:1"));
}

TEST(FacePreviewContentBoundsResolverTest, RenderBuckets)
{
    struct Case
    {
        double width, height, step;
        qint64 widthBucket, heightBucket;
    };
    // A bucket is the size divided by the step, rounded, and at least 1: 1512 / 64 = 23.625 gives
    // 24, 982 / 64 = 15.34 gives 15, and 10 / 64 = 0.16 would round to 0 but gives 1.
    const QList<Case> cases {
        { 1512, 982, 64, 24, 15 }, { 1920, 1080, 64, 30, 17 }, { 10, 10, 64, 1, 1 },
        { 96, 160, 64, 2, 2 }, // 1.5 and 2.5 round to the even 2
        { 3, 3, 0.5, 3, 3 }, // a step below 1 counts as 1
        { 3, 3, std::nan(""), 3, 3 }, { std::nan(""), 1e300, 64, 1, 1 }, // not representable: 1
    };
    for (const Case &c : cases) {
        const auto [w, h] = Resolver::renderBuckets(c.width, c.height, c.step);
        EXPECT_EQ(w, c.widthBucket) << c.width << " / " << c.step;
        EXPECT_EQ(h, c.heightBucket) << c.height << " / " << c.step;
    }
}

TEST(FacePreviewContentBoundsResolverTest, TheTableKeepsTheLastRectPerKey)
{
    // The table outlives a test, so the signature uses a display id of its own to make sure the
    // first lookup finds nothing.
    const Signature signature { QStringLiteral("resolver-test"), 2, 2, false, false, QStringLiteral("en"), 0,
        false };
    EXPECT_FALSE(Resolver::cachedContentRect(QStringLiteral("face"), signature));
    Resolver::storeContentRect(QRectF(0.1, 0.1, 0.5, 0.5), QStringLiteral("face"), signature);
    // The same face and signature again: the later rect replaces the earlier one.
    Resolver::storeContentRect(QRectF(0.2, 0.2, 0.5, 0.5), QStringLiteral("face"), signature);
    EXPECT_EQ(Resolver::cachedContentRect(QStringLiteral("face"), signature), QRectF(0.2, 0.2, 0.5, 0.5));
    EXPECT_FALSE(Resolver::cachedContentRect(QStringLiteral("other"), signature));
    Signature withSeconds = signature;
    // One differing field makes another entry, so a rect measured without seconds is not returned
    // for a face that shows them.
    withSeconds.showsSeconds = true;
    EXPECT_FALSE(Resolver::cachedContentRect(QStringLiteral("face"), withSeconds));
}

TEST(FacePreviewContentBoundsResolverTest, OpaqueBounds)
{
    // Pictures are 10 x 10, so one pixel is 0.1 of the unit rect that the bounds are given in.
    auto image = [](std::initializer_list<std::tuple<int, int, int>> pixels) {
        QImage result(10, 10, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it must be cleared before single pixels are set.
        result.fill(Qt::transparent);
        for (const auto &[x, y, alpha] : pixels)
            result.setPixelColor(x, y, QColor(0, 0, 0, alpha));
        return result;
    };
    // This format has no alpha channel, and its pixels count as fully opaque even at the higher
    // threshold.
    QImage opaque(10, 10, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    struct Case
    {
        const char *name;
        QImage image;
        quint8 threshold;
        std::optional<QRectF> bounds;
    };
    // Bounds include the last visible pixel: columns 2 to 7 and rows 2 to 8 are 6 by 7 pixels,
    // which gives 0.2, 0.2, 0.6, 0.7. At threshold 110 the pixel with alpha 9 drops out and only
    // the one at 7, 8 remains.
    const QList<Case> cases {
        { "fully transparent", image({}), 8, std::nullopt },
        { "one pixel", image({ { 3, 5, 255 } }), 8, QRectF(0.3, 0.5, 0.1, 0.1) },
        { "fully opaque", opaque, 110, QRectF(0, 0, 1, 1) },
        { "the top row is y 0", image({ { 0, 0, 255 }, { 9, 0, 255 } }), 8, QRectF(0, 0, 1, 0.1) },
        { "alpha equal to the threshold is not visible", image({ { 2, 2, 8 } }), 8, std::nullopt },
        { "alpha 9 passes 8", image({ { 2, 2, 9 }, { 7, 8, 255 } }), 8, QRectF(0.2, 0.2, 0.6, 0.7) },
        { "alpha 9 fails 110", image({ { 2, 2, 9 }, { 7, 8, 255 } }), 110, QRectF(0.7, 0.8, 0.1, 0.1) },
        { "an empty image", QImage(), 8, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QRectF> bounds = Resolver::opaqueBoundsOfImage(c.image, c.threshold);
        // Must end the test on a mismatch, since the lines below read the expected bounds whenever
        // there is a result.
        ASSERT_EQ(bounds.has_value(), c.bounds.has_value()) << c.name;
        if (bounds) {
            EXPECT_NEAR(bounds->x(), c.bounds->x(), 1e-12) << c.name;
            EXPECT_NEAR(bounds->y(), c.bounds->y(), 1e-12) << c.name;
            EXPECT_NEAR(bounds->width(), c.bounds->width(), 1e-12) << c.name;
            EXPECT_NEAR(bounds->height(), c.bounds->height(), 1e-12) << c.name;
        }
    }
}

TEST(FacePreviewContentBoundsResolverTest, FixedBoundsFaces)
{
    EXPECT_EQ(Resolver::fixedBoundsFaceIds(),
        QSet<QString>({ QStringLiteral("xlarge-right"), QStringLiteral("kilo-time") }));
}

} // namespace

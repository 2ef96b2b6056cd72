// Root-pixmap addresses: what names an area of a pixmap, and what opens nothing.
#include "kit/media/image_source.h"
#include "kit/platform/x11/x11_root_pixmap_area.h"

#include <gtest/gtest.h>

namespace {

// Presence and content are checked apart: a row with an empty area must be refused, and a row with
// an area must give back exactly that area and pixmap.
TEST(RootPixmapArea, ParsesThePixmapAndAreaOfAnAddress)
{
    struct Case
    {
        const char *address;
        std::optional<QRect> area;
        quint32 pixmap;
    };
    // The first two rows name the same pixmap, once in hex and once in decimal: 0x200001 is 2 ×
    // 16^5 + 1 = 2097153. The refused rows each break one thing: a zero pixmap, a zero width,
    // three numbers instead of four, a pixmap that is not a number, and another scheme.
    const QList<Case> cases = {
        { "x11-root-pixmap:0x200001?rect=0,0,1920,1080", QRect(0, 0, 1920, 1080), 0x200001 },
        { "x11-root-pixmap:2097153?rect=960,10,960,1070", QRect(960, 10, 960, 1070), 2097153 },
        { "x11-root-pixmap:0x0?rect=0,0,10,10", std::nullopt, 0 },
        { "x11-root-pixmap:0x2?rect=0,0,0,10", std::nullopt, 0 },
        { "x11-root-pixmap:0x2?rect=0,0,10", std::nullopt, 0 },
        { "x11-root-pixmap:zz?rect=0,0,10,10", std::nullopt, 0 },
        { "file:///tmp/a.png", std::nullopt, 0 },
    };
    for (const Case &c : cases) {
        const auto parsed = kit::RootPixmapArea::parse(QString::fromLatin1(c.address));
        EXPECT_EQ(parsed.has_value(), c.area.has_value()) << c.address;
        // Both must hold a value before either is dereferenced; a mismatch has already been
        // reported by the check above, and the remaining rows still run.
        if (parsed && c.area) {
            EXPECT_EQ(parsed->area, *c.area) << c.address;
            EXPECT_EQ(parsed->pixmap, c.pixmap) << c.address;
        }
    }
}

TEST(RootPixmapArea, AnAddressOpensAnImageOfTheAreasSizeAndOtherURLsNothing)
{
    // No pixmap is created here, and the size expected below is the width and height of the
    // address's rect.
    const auto source = kit::ImageSource::open(QUrl(QStringLiteral("x11-root-pixmap:0x200001?rect=0,0,1920,1080")));
    // Fatal, because the lines below dereference the source.
    ASSERT_TRUE(source);
    EXPECT_EQ(source->count(), 1);
    EXPECT_EQ(source->properties(0).value(kit::ImageSource::pixelWidthProperty).toInt(), 1920);
    EXPECT_EQ(source->properties(0).value(kit::ImageSource::pixelHeightProperty).toInt(), 1080);
    EXPECT_FALSE(kit::ImageSource::open(QUrl(QStringLiteral("x11-root-pixmap:nope"))));
    EXPECT_FALSE(kit::ImageSource::open(QUrl(QStringLiteral("https://example.invalid/a.png"))));
}

} // namespace

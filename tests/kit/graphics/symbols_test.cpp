/*
 * Draws named symbols into small transparent images and checks their pixels, along with the
 * answers Symbols gives about names and sizes. The helper drawn() makes the image and can hand
 * back draw()'s result, and inkedPixels() turns an image into a number that can be compared
 * between weights, phases and rendering modes. The tests also cover refusal: an unknown name or an
 * unusable rectangle has to answer false and leave the image untouched.
 */
#include "kit/graphics/symbols.h"

#include "graphics_test_support.h"
#include "support/log_capture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A transparent square image with `name` drawn over the whole of it.
QImage drawn(const QString &name, const kit::SymbolConfiguration &configuration, int side = 48,
    bool *answered = nullptr)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the checks for alpha 0 would mean
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const bool result = kit::Symbols::draw(painter, name, QRectF(0, 0, side, side), configuration);
    if (answered)
        *answered = result;
    return image;
}

// Counts pixels above half alpha. A part drawn at half opacity therefore falls out of the count,
// which the hierarchical test relies on.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += kit::test::pixel(image, x, y).alpha() > 128 ? 1 : 0;
    }
    return count;
}

TEST(SymbolsTest, PlayFillIsAFilledTriangleInTheGivenColour)
{
    bool answered = false;
    const QImage image
        = drawn(QStringLiteral("play.fill"), { 48, kit::FontWeight::regular, Qt::red }, 48, &answered);
    EXPECT_TRUE(answered);

    // The icon's triangle spans x 5…20 and y 3…21 of 24 units: 2 px a unit here.
    struct Point
    {
        const char *name;
        int x;
        int y;
        bool inked;
    };
    // Positions are pixels, twice the icon's units. At pixel x = 36, unit 18, the sloping edges
    // have closed in to y 10.8 and 13.2, so rows 6 and 42 (units 3 and 21) are well outside,
    // though level with the triangle's left corners.
    const Point points[] = {
        { "inside, far from any edge (filled, not only outlined)", 20, 24, true },
        { "on the left edge", 10, 24, true },
        { "near the right tip", 38, 24, true },
        { "above the triangle, right", 36, 6, false },
        { "below the triangle, right", 36, 42, false },
        { "left of it", 3, 24, false },
    };
    // Inside points must be fully opaque and outside ones fully clear, so neither a faint fill nor
    // a stray stroke can pass.
    for (const Point &point : points) {
        const QColor color = kit::test::pixel(image, point.x, point.y);
        if (point.inked) {
            EXPECT_EQ(color.alpha(), 255) << point.name;
            EXPECT_EQ(color.red(), 255) << point.name;
            EXPECT_EQ(color.green(), 0) << point.name;
        } else {
            EXPECT_EQ(color.alpha(), 0) << point.name;
        }
    }
}

TEST(SymbolsTest, WeightThickensTheStrokeAndAlphaBlendsTheSymbolAsOnePiece)
{
    const QString play = QStringLiteral("play.fill");
    const int light = inkedPixels(drawn(play, { 48, kit::FontWeight::ultraLight, Qt::black }));
    const int heavy = inkedPixels(drawn(play, { 48, kit::FontWeight::black, Qt::black }));
    // Only the outline can grow the figure, as the filled inside is the same. The triangle's
    // outline is about 53 units, or 106 pixels, so 40 more pixels means it moved outwards by
    // roughly 0.4 of a pixel.
    EXPECT_GT(heavy, light + 40);

    // Half-transparent: the filled inside, where fill and stroke overlap, and the outline are alike.
    const QImage half = drawn(play, { 48, kit::FontWeight::regular, QColor(0, 0, 255, 128) });
    // Blending fill and stroke one after the other would give about 192 where they overlap (128,
    // plus half of the remaining 127). Both points must show the colour's own 128, give or take
    // rounding.
    EXPECT_NEAR(kit::test::pixel(half, 20, 24).alpha(), 128, 2);
    EXPECT_NEAR(kit::test::pixel(half, 10, 24).alpha(), 128, 2);
}

TEST(SymbolsTest, AnUnknownNameDrawsNothingAndIsLoggedOnce)
{
    // Has to be in place before the first draw, since only that one is expected to log.
    LogCapture log("tovira.Symbols");
    for (int i = 0; i < 3; ++i) {
        // Starts as true, so the false below must come from draw() itself.
        bool answered = true;
        const QImage image = drawn(QStringLiteral("no.such.symbol"), {}, 24, &answered);
        EXPECT_FALSE(answered);
        EXPECT_EQ(inkedPixels(image), 0);
        // The count above ignores anything at half alpha or less; this looks for a faint mark in
        // the middle as well.
        EXPECT_EQ(kit::test::pixel(image, 12, 12).alpha(), 0);
    }
    EXPECT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().value(0).contains(QStringLiteral("no.such.symbol")));

    // Asked only after the messages are counted, so the count covers the three draws alone.
    EXPECT_FALSE(kit::Symbols::contains(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(kit::Symbols::size(QStringLiteral("no.such.symbol"), 20).isEmpty());
    EXPECT_TRUE(kit::Symbols::contains(QStringLiteral("play.fill")));
    EXPECT_EQ(kit::Symbols::size(QStringLiteral("play.fill"), 20), QSizeF(20, 20));
}

TEST(SymbolsTest, AnEmptyOrNonFiniteRectDrawsNothing)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QString play = QStringLiteral("play.fill");
    EXPECT_FALSE(kit::Symbols::draw(painter, play, QRectF(0, 0, 0, 10), {}));
    EXPECT_FALSE(kit::Symbols::draw(painter, play, QRectF(0, 0, qInf(), 10), {}));
    // Painting has to be finished before the image is read.
    painter.end();
    EXPECT_EQ(inkedPixels(image), 0);
}

TEST(SymbolsTest, MoonPhasesDrawAsRingDiscOrCrescent)
{
    const kit::SymbolConfiguration configuration;
    for (const char *phase : { "new.moon", "waxing.crescent", "first.quarter", "waxing.gibbous", "full.moon",
             "waning.gibbous", "last.quarter", "waning.crescent" }) {
        const QString name = QStringLiteral("moonphase.") + QLatin1String(phase);
        bool answered = false;
        const QImage image = drawn(name, configuration, 48, &answered);
        EXPECT_TRUE(answered) << phase;
        // One pixel above half alpha is enough, since a thin crescent or ring has little ink.
        EXPECT_GT(inkedPixels(image), 0) << phase;
    }
    // The full moon is the new moon's ring filled in.
    EXPECT_GT(inkedPixels(drawn(QStringLiteral("moonphase.full.moon"), configuration)),
        2 * inkedPixels(drawn(QStringLiteral("moonphase.new.moon"), configuration)));
}

TEST(SymbolsTest, HierarchicalRenderingDimsTheSecondaryParts)
{
    kit::SymbolConfiguration monochrome;
    monochrome.color = Qt::white;
    // Copied from the other configuration, so the rendering mode is the only thing that can make
    // the images differ.
    kit::SymbolConfiguration hierarchical = monochrome;
    hierarchical.renderingMode = kit::SymbolRenderingMode::hierarchical;
    const QString battery = QStringLiteral("battery.100percent");
    const QImage flat = drawn(battery, monochrome);
    const QImage layered = drawn(battery, hierarchical);
    // The shell is drawn at half opacity, the charge marks in full: fewer opaque pixels, none added.
    EXPECT_LT(inkedPixels(layered), inkedPixels(flat));
    EXPECT_GT(inkedPixels(layered), 0);
    int halfOpaque = 0;
    for (int y = 0; y < layered.height(); ++y) {
        for (int x = 0; x < layered.width(); ++x) {
            const int alpha = kit::test::pixel(layered, x, y).alpha();
            // The band surrounds half opacity, about 128. Antialiased edge pixels can fall in it
            // too, hence the demand for more than 20 of them rather than just one.
            halfOpaque += alpha > 100 && alpha < 155 ? 1 : 0;
        }
    }
    EXPECT_GT(halfOpaque, 20);
    // A symbol without secondary parts looks the same either way.
    const QString sunrise = QStringLiteral("sunrise.fill");
    // Compares the images pixel for pixel, without tolerance.
    EXPECT_EQ(drawn(sunrise, hierarchical), drawn(sunrise, monochrome));
}

} // namespace

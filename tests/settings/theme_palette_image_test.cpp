// The image analysis on small images made here, pixel by pixel.
#include "settings/color_functions.h"
#include "settings/theme_palette.h"
#include "settings_test_support.h"

#include <QPainter>

#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The fill is needed because a new QImage holds uninitialised pixels. The format has an alpha
// channel, which the translucent and transparent cases rely on.
QImage filled(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Every pixel tells where it is: red is its column, green its row.
QImage coordinateImage(int width, int height)
{
    // A channel holds 0 to 255, so neither side may exceed 256 pixels or positions would repeat.
    // The largest image used here is 200 × 100.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    }
    return image;
}

// The pixel rectangle a crop of coordinateImage() was cut from.
QRect sourceRect(const QImage &crop)
{
    // Only the first pixel is read for the position, and the size is the crop's own. This holds
    // for a crop that is not empty and was cut without scaling.
    const QRgb origin = crop.pixel(0, 0);
    return QRect(qRed(origin), qGreen(origin), crop.width(), crop.height());
}

QImage halves(int width, int height, const QColor &left, const QColor &right)
{
    QImage image = filled(width, height, left);
    // The painter is a temporary and ends with this statement, so the drawing is finished before
    // the image is returned. With an odd width the right part gets the additional column.
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, right);
    return image;
}

// Has no points, so a palette made with it depends on the pixels of the image or region alone.
ContrastSamplingProfile noHotspots()
{
    return ContrastSamplingProfile::make(std::nullopt, {}, std::nullopt, QStringLiteral("test"));
}

// The decision margin expected for an image of one colour: how far apart white and dark text are
// in contrast on it.
double ratioGap(const QColor &color)
{
    return std::abs(contrastRatio(QColor(Qt::white), color) - contrastRatio(darkTextColor(), color));
}

} // namespace

TEST(ThemePaletteImageTest, AverageIsTheExactPremultipliedMean)
{
    // Red, nothing and blue. Weighted by alpha, red and blue each make up half of the colour,
    // while the alpha is the mean over all three pixels, 2/3. A plain mean would give red and blue
    // 1/3 each.
    QImage mixed(3, 1, QImage::Format_ARGB32);
    mixed.setPixel(0, 0, qRgba(255, 0, 0, 255));
    mixed.setPixel(1, 0, qRgba(0, 0, 0, 0));
    mixed.setPixel(2, 0, qRgba(0, 0, 255, 255));
    struct Case
    {
        const char *name;
        QImage image;
        std::optional<QColor> expected;
    };
    const Case cases[] = {
        { "uniform", filled(7, 5, QColor(0x33, 0x66, 0x99)), QColor(0x33, 0x66, 0x99) },
        { "black and white halves", halves(10, 4, Qt::black, Qt::white), QColor::fromRgbF(0.5f, 0.5f, 0.5f) },
        { "a transparent pixel weighs nothing in the colour", mixed,
            QColor::fromRgbF(0.5f, 0.0f, 0.5f, 2.0f / 3.0f) },
        { "half-covered white stays white", filled(2, 2, QColor(255, 255, 255, 128)),
            QColor::fromRgbF(1.0f, 1.0f, 1.0f, 128.0f / 255.0f) },
        { "fully transparent: black at alpha 0", filled(4, 4, Qt::transparent),
            QColor::fromRgbF(0, 0, 0, 0) },
        { "no pixels", QImage(), std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QColor> average = ThemePalette::averageColor(c.image);
        // Stops the test on a mismatch, because the expected colour is dereferenced below.
        ASSERT_EQ(average.has_value(), c.expected.has_value()) << c.name;
        if (average) {
            // The tolerance is finer than one 8-bit step. The grey of the two halves must be 0.5
            // itself; a mean rounded to 128 / 255 = 0.502 would fail.
            EXPECT_TRUE(colorsNear(*average, *c.expected, 1e-4)) << c.name;
        }
    }
}

TEST(ThemePaletteImageTest, RegionCropCountsRowsFromTheTop)
{
    const QImage image = coordinateImage(200, 100);
    struct Case
    {
        const char *name;
        std::optional<QRectF> region;
        std::optional<QRect> pixels;
    };
    // Regions have y pointing up while rows count down. On the 200 × 100 image, y 0.75 to 1 is
    // therefore rows 0 to 24, and y 0 to 0.5 is rows 50 to 99. The empty result has two meanings:
    // the region cannot be cut, or it covers everything and no cut is needed.
    const Case cases[] = {
        { "no region", std::nullopt, std::nullopt },
        { "zero width", QRectF(0.2, 0.2, 0.0, 0.5), std::nullopt },
        { "the whole unit square", QRectF(0, 0, 1, 1), std::nullopt },
        { "more than the unit square", QRectF(-1, -1, 3, 3), std::nullopt },
        { "NaN", QRectF(notANumber, 0, 0.5, 0.5), std::nullopt },
        { "outside the image", QRectF(1.5, 0.2, 0.5, 0.5), std::nullopt },
        { "left half", QRectF(0, 0, 0.5, 1), QRect(0, 0, 100, 100) },
        { "upper band: high y is the top rows", QRectF(0.25, 0.75, 0.5, 0.25), QRect(50, 0, 100, 25) },
        { "lower right, clamped at the right edge", QRectF(0.9, 0, 0.5, 0.5), QRect(180, 50, 20, 50) },
        { "a tiny region keeps one pixel", QRectF(0.5, 0.5, 0.001, 0.001), QRect(100, 49, 1, 1) },
        { "half a pixel rounds up", QRectF(0.5, 0.5, 0.0025, 0.5), QRect(100, 0, 1, 50) },
    };
    for (const Case &c : cases) {
        const std::optional<QImage> crop = ThemePalette::regionCrop(image, c.region);
        ASSERT_EQ(crop.has_value(), c.pixels.has_value()) << c.name;
        if (crop) {
            EXPECT_EQ(sourceRect(*crop), *c.pixels) << c.name;
        }
    }
}

TEST(ThemePaletteImageTest, PointCropIsASquareAroundThePoint)
{
    const QImage image = coordinateImage(100, 50);
    struct Case
    {
        const char *name;
        double x;
        double y;
        double fraction;
        std::optional<QRect> pixels;
    };
    // The radius is the fraction of the shorter side, 0.045 × 50 = 2.25, rounded up to 3, which
    // makes a square of 2 × 3 + 1 = 7 pixels. At a corner the part outside the image is cut off,
    // leaving 4 × 4, and the square is not shifted inwards.
    const Case cases[] = {
        // px = round(0.5 × 99) = 50 (halves away from zero), py = round(0.5 × 49) = 25, r = ceil(2.25) = 3.
        { "centre", 0.5, 0.5, 0.045, QRect(47, 22, 7, 7) },
        { "top-left: y = 1 is row 0", 0.0, 1.0, 0.045, QRect(0, 0, 4, 4) },
        { "bottom-right", 1.0, 0.0, 0.045, QRect(96, 46, 4, 4) },
        { "outside is clamped to the edge", 2.0, -1.0, 0.045, QRect(96, 46, 4, 4) },
        { "the radius is at least 2", 0.5, 0.5, 0.0, QRect(48, 23, 5, 5) },
        { "NaN", notANumber, 0.5, 0.045, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QImage> crop = ThemePalette::pointCrop(image, c.x, c.y, c.fraction);
        ASSERT_EQ(crop.has_value(), c.pixels.has_value()) << c.name;
        if (crop) {
            EXPECT_EQ(sourceRect(*crop), *c.pixels) << c.name;
        }
    }
    EXPECT_FALSE(ThemePalette::pointCrop(QImage(), 0.5, 0.5, 0.045));
}

TEST(ThemePaletteImageTest, GridSizesFollowTheImage)
{
    struct Case
    {
        const char *name;
        QSize size;
        qsizetype cells;
    };
    // The image's size picks the grid, but a grid can have more cells than the image has pixels: a
    // single pixel still fills 6 × 2 = 12 cells. Only an image without pixels gives an empty list.
    const Case cases[] = {
        { "narrow and low: 6 × 2", QSize(50, 3), 12 },
        { "large: 18 × 8", QSize(400, 300), 144 },
        { "medium: 10 × 8", QSize(100, 50), 80 },
        { "one pixel: every cell is that pixel", QSize(1, 1), 12 },
        { "no pixels", QSize(0, 0), 0 },
    };
    for (const Case &c : cases) {
        // QSize(0, 0) becomes a null image. The colour does not matter, since only the cells are
        // counted.
        const QImage image = c.size.isEmpty() ? QImage() : filled(c.size.width(), c.size.height(), Qt::red);
        EXPECT_EQ(ThemePalette::gridSamples(image).size(), c.cells) << c.name;
    }
    // Row by row from the top, column by column from the left.
    const QList<QColor> cells = ThemePalette::gridSamples(halves(50, 3, Qt::black, Qt::white));
    // The halves meet at column 25 of 50, which is also the middle of the six grid columns. Three
    // cells are therefore purely black and three purely white, and exact comparison works.
    const QList<QColor> firstRow = cells.mid(0, 6);
    EXPECT_EQ(firstRow, (QList<QColor> { Qt::black, Qt::black, Qt::black, Qt::white, Qt::white, Qt::white }));
    // The image does not change from row to row, so the second grid row must repeat the first.
    EXPECT_EQ(cells.mid(6, 6), firstRow);
}

TEST(ThemePaletteImageTest, HotspotSamplesKeepTheWeightsOfThePointsTheyKeep)
{
    // White in the top-left quarter, black elsewhere.
    QImage image = filled(100, 100, Qt::black);
    QPainter(&image).fillRect(0, 0, 50, 50, Qt::white);
    // With y pointing up, (0.1, 0.9) lies in the white top-left quarter and (0.9, 0.1) in the
    // black lower right.
    const QList<QPointF> points { { 0.1, 0.9 }, { 0.9, 0.1 } };

    const HotspotSamples both = ThemePalette::hotspotSamples(image,
        ContrastSamplingProfile::make(std::nullopt, points, QList<double> { 3, 1 }, QStringLiteral("t")),
        std::nullopt);
    EXPECT_EQ(both.colors, (QList<QColor> { Qt::white, Qt::black }));
    // The weights 3 and 1 are divided by their sum, 4.
    EXPECT_EQ(both.weights, (QList<double> { 0.75, 0.25 }));

    // Within the left half of the display (already cut), the second point lies outside its frame.
    const QRectF leftHalf(0, 0, 0.5, 1);
    // The image is cut first, and the same region is then passed along, because the points are
    // given relative to the whole display and must be placed within the cut.
    const QImage cut = *ThemePalette::regionCrop(image, leftHalf);
    const HotspotSamples kept = ThemePalette::hotspotSamples(cut,
        ContrastSamplingProfile::make(std::nullopt, points, QList<double> { 3, 1 }, QStringLiteral("t")),
        leftHalf);
    EXPECT_EQ(kept.colors, (QList<QColor> { Qt::white }));
    // The weight stays 0.75 and is not scaled up to 1 when the other point drops out, so the
    // weights of the kept samples need not add up to 1.
    EXPECT_EQ(kept.weights, (QList<double> { 0.75 }));

    const HotspotSamples unweighted = ThemePalette::hotspotSamples(image,
        ContrastSamplingProfile::make(std::nullopt, points, std::nullopt, QStringLiteral("t")), std::nullopt);
    EXPECT_EQ(unweighted.colors.size(), 2);
    // A profile without weights gives samples without weights, not a list of equal ones.
    EXPECT_FALSE(unweighted.weights);

    EXPECT_TRUE(ThemePalette::hotspotSamples(image, noHotspots(), std::nullopt).colors.isEmpty());
    // The profile has points, but a region of zero width has no room for them, so no sample is
    // taken.
    EXPECT_TRUE(ThemePalette::hotspotSamples(image,
        ContrastSamplingProfile::make(std::nullopt, points, std::nullopt, QStringLiteral("t")),
        QRectF(0, 0, 0, 1))
                    .colors.isEmpty());
}

TEST(ThemePaletteImageTest, FromImageOnSyntheticImages)
{
    // White top-left quarter over black, for the hotspot cases.
    QImage quarter = filled(100, 100, Qt::black);
    QPainter(&quarter).fillRect(0, 0, 50, 50, Qt::white);
    // Red over blue: the upper half in normalised y is the top rows.
    QImage redOverBlue = filled(100, 100, Qt::blue);
    QPainter(&redOverBlue).fillRect(0, 0, 100, 50, Qt::red);
    // The first point falls on white and weighs three times as much as the second, which falls on
    // black.
    const ContrastSamplingProfile twoPoints = ContrastSamplingProfile::make(
        std::nullopt, { { 0.1, 0.9 }, { 0.9, 0.1 } }, QList<double> { 3, 1 }, QStringLiteral("t"));

    const QColor uniform(0x33, 0x66, 0x99);
    // Centre crop of the halves: columns 27 to 71, of which 22 are white.
    const double centre = 22.0 / 45.0;
    // The background is one quarter the mean of the whole image, 0.5, and three quarters the mean
    // of the centre crop, 22 / 45 = 0.489. The result, about 0.492, is slightly darker than an
    // even grey.
    const double halvesGrey = 0.5 + 0.75 * (centre - 0.5);
    // Half of the samples are black and half white, so each text colour's ratios are averaged
    // evenly. White text has 21 on black and 1 on white, which makes 11; the margin is the
    // distance to the same mean for dark text.
    const double halvesSums = std::abs(0.5 * (21.0 + 1.0)
        - 0.5 * (contrastRatio(darkTextColor(), Qt::black) + contrastRatio(darkTextColor(), Qt::white)));

    // The same comparison with the hotspot weights: white text gets 0.75 × 1 + 0.25 × 21 = 6, so
    // the heavy white point turns the decision towards dark text.
    const double hotspotSums = std::abs((0.75 * 1.0 + 0.25 * 21.0)
        - (0.75 * contrastRatio(darkTextColor(), Qt::white)
            + 0.25 * contrastRatio(darkTextColor(), Qt::black)));

    struct Case
    {
        const char *name;
        QImage image;
        std::optional<QRectF> region;
        ContrastSamplingProfile profile;
        QColor colour;
        bool white;
        double margin;
    };
    // The transparent image is judged as black, hence white text and its ratio of 21. The two
    // regions on one image must give opposite answers, which would show a flipped y axis. In the
    // hotspot row only a quarter of the image is white, so a mean over its pixels would be 0.25;
    // the expected 0.75 comes from the weighted points.
    const Case cases[] = {
        { "uniform: the one colour, decided by its own ratios", filled(40, 30, uniform), std::nullopt,
            noHotspots(), uniform, true, ratioGap(uniform) },
        { "two halves: the centre weighs in, the sums decide", halves(100, 50, Qt::black, Qt::white),
            std::nullopt, noHotspots(),
            QColor::fromRgbF(float(halvesGrey), float(halvesGrey), float(halvesGrey)), true, halvesSums },
        { "fully transparent: black at alpha 0, white text", filled(10, 10, Qt::transparent), std::nullopt,
            noHotspots(), QColor::fromRgbF(0, 0, 0, 0), true,
            21.0 - contrastRatio(darkTextColor(), Qt::black) },
        { "a region: the top rows", redOverBlue, QRectF(0, 0.5, 1, 0.5), noHotspots(), Qt::red, false,
            ratioGap(Qt::red) },
        { "a region low in y: the bottom rows", redOverBlue, QRectF(0, 0, 1, 0.5), noHotspots(), Qt::blue,
            true, ratioGap(Qt::blue) },
        // The minima and robust ratios differ by 0.11 only; the weighted sums favour dark text.
        { "hotspots over the whole square: their weighted mean", quarter, QRectF(0, 0, 1, 1), twoPoints,
            QColor::fromRgbF(0.75f, 0.75f, 0.75f), false, hotspotSums },
    };
    for (const Case &c : cases) {
        const std::optional<WallpaperImagePalette> palette
            = ThemePalette::fromImage(c.image, c.region, c.profile);
        ASSERT_TRUE(palette) << c.name;
        EXPECT_TRUE(colorsNear(palette->background, c.colour, 2e-4)) << c.name;
        EXPECT_EQ(palette->prefersWhiteText, c.white) << c.name;
        // The margin is compared more loosely than the colour because it is a difference of
        // contrast ratios, which run up to 21.
        EXPECT_NEAR(palette->decisionMargin, c.margin, 1e-3) << c.name;
    }
    // An image without pixels has no average to start from, so there is no palette rather than a
    // default one.
    EXPECT_FALSE(ThemePalette::fromImage(QImage(), std::nullopt, noHotspots()));
}

// The colour of one wallpaper taken from the wallpaper itself.
#include "wallpaper/wallpaper_file_sampling.h"

#include "settings/color_functions.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Context = WallpaperFileSampling::Context;
using ColorSource = WallpaperContrastState::ColorSource;

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The strip spans the full width and ends at the far edge, since 0.976 + 0.024 = 1. Its height is
// what sets the thumbnail size when a file is sampled.
ContrastSamplingProfile strip()
{
    return ContrastSamplingProfile::make(QRectF(0, 0.976, 1, 0.024), {}, std::nullopt, qs("menu-bar-strip-v2"));
}

} // namespace

TEST(WallpaperFileSamplingTest, ThumbnailSizesFollowTheStripHeight)
{
    // The sizes fit 8 / height, rounded up and held between 128 and 768. For 0.024 that is 333.3,
    // so 334, which leaves the strip about 8 pixels high. For 0.01 it would be 800 and is cut to
    // 768, and for 0.5 it would be 16 and is raised to 128. A height of zero or no region at all
    // gives the minimum.
    const QList<std::pair<std::optional<double>, int>> cases {
        { 0.5, 128 }, { 0.05, 160 }, { 0.024, 334 }, { 0.0105, 762 }, { 0.01, 768 }, { 0.001, 768 },
        { 1.0, 128 }, { 0.0, 128 }, { std::nullopt, 128 },
    };
    for (const auto &[height, size] : cases) {
        const std::optional<QRectF> region
            = height ? std::optional(QRectF(0, 1 - *height, 1, *height)) : std::nullopt;
        EXPECT_EQ(WallpaperFileSampling::thumbnailSize(region), size) << height.value_or(-1);
    }
}

TEST(WallpaperFileSamplingTest, AProviderColourIsTakenAsItIs)
{
    // The URL names no file, so the result has to come from the colour in the context.
    const Context context { .imageURL = QUrl(qs("wallpaper-provider://color")),
        .representativeColor = QColor(Qt::black),
        .usesRepresentativeColorSampling = true };
    const WallpaperColorResult result
        = WallpaperFileSampling::sampleWallpaperFile(context, false, strip(), QDateTime(), std::nullopt);
    EXPECT_EQ(result.color, QColor(Qt::black));
    EXPECT_EQ(result.colorSource, ColorSource::wallpaperProvider);
    // The appearance argument is false, yet white text is chosen: with a real colour the decision
    // follows the colour.
    EXPECT_EQ(result.prefersWhiteText, true);
    ASSERT_TRUE(result.decisionMargin);
    // White on black has a contrast ratio of 21, the highest there is, and the margin is what
    // remains after subtracting the ratio of the other text colour, about 19.888.
    EXPECT_NEAR(*result.decisionMargin, 21.0 - 1.112, 0.001);
}

TEST(WallpaperFileSamplingTest, WithoutAProviderColourANeutralGreyStandsIn)
{
    struct Case
    {
        const char *name;
        std::optional<bool> prefersDark;
        bool dark;
        QString hex;
    };
    // The variant preference picks the grey and the appearance picks the text, independently of
    // each other. The last two rows cross them on purpose: the light variant under a dark
    // appearance gives #E6E6E6 and still asks for white text.
    const QList<Case> cases {
        { "no preference, dark appearance", std::nullopt, true, qs("#808080") },
        { "no preference, light appearance", std::nullopt, false, qs("#808080") },
        { "dark variant", true, false, qs("#2E2E2E") },
        { "light variant", false, true, qs("#E6E6E6") },
    };
    for (const Case &c : cases) {
        const Context context { .imageURL = QUrl(qs("wallpaper-provider://color")),
            .prefersDarkVariant = c.prefersDark,
            .usesRepresentativeColorSampling = true };
        const WallpaperColorResult result
            = WallpaperFileSampling::sampleWallpaperFile(context, c.dark, strip(), QDateTime(), std::nullopt);
        EXPECT_EQ(hexString(*result.color), c.hex) << c.name;
        EXPECT_EQ(result.colorSource, ColorSource::neutralFallback) << c.name;
        EXPECT_EQ(result.prefersWhiteText, c.dark) << c.name;
        // The decision was not measured against a colour, so there is no margin to report.
        EXPECT_EQ(result.decisionMargin, std::nullopt) << c.name;
    }
}

TEST(WallpaperFileSamplingTest, AFileIsReducedToItsColourOrGivesNothing)
{
    QTemporaryDir dir;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x30, 0x90));
    const QString path = dir.filePath(qs("blue.jpg"));
    ASSERT_TRUE(image.save(path));

    const Context context { .imageURL = QUrl::fromLocalFile(path) };
    const WallpaperColorResult result
        = WallpaperFileSampling::sampleWallpaperFile(context, false, strip(), QDateTime(), std::nullopt);
    ASSERT_TRUE(result.color);
    // JPEG is lossy, so the blue channel may be off by up to 5 from 0x90, which is 144: values
    // from 139 to 149 pass.
    EXPECT_LT(std::abs(result.color->blue() - 0x90), 6);
    EXPECT_EQ(result.colorSource, ColorSource::wallpaperFile);
    EXPECT_EQ(result.prefersWhiteText, true);

    // The second function runs on the same input and must agree with the first; it returns the
    // colour as a catalog entry with hex text and a time stamp.
    const std::optional<BuiltInWallpaperCatalogEntry> entry = WallpaperFileSampling::sampleWallpaperFileColor(
        context, false, strip(), QDateTime(), std::nullopt, WallpaperNature::staticImage, std::nullopt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->dominantColorHex, hexString(*result.color));
    EXPECT_TRUE(entry->prefersWhiteText);
    EXPECT_GT(entry->updatedAt, 0);

    QFile notes(dir.filePath(qs("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    // Closing writes the buffered text to disk, so the sampler meets a file with content that
    // isn't a picture, not an empty one.
    notes.close();
    const QList<std::pair<const char *, QUrl>> nothing {
        { "deleted file", QUrl::fromLocalFile(dir.filePath(qs("gone.jpg"))) },
        { "not an image", QUrl::fromLocalFile(notes.fileName()) },
    };
    for (const auto &[name, url] : nothing) {
        // The comparison with a default result covers all the fields it compares at once: a failed
        // read must not leave a fallback grey or a text decision behind, unlike a provider without
        // a colour.
        EXPECT_EQ(WallpaperFileSampling::sampleWallpaperFile({ .imageURL = url }, false, strip(), QDateTime(),
                      std::nullopt),
            WallpaperColorResult {})
            << name;
    }
    // The first URL is the deleted file, for which the catalog variant gives no entry at all
    // instead of an empty one.
    EXPECT_FALSE(WallpaperFileSampling::sampleWallpaperFileColor({ .imageURL = nothing.first().second }, false,
        strip(), QDateTime(), std::nullopt, WallpaperNature::staticImage, std::nullopt));
}

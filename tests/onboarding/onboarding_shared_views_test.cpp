/*
 * Checks two pieces the onboarding views share: the feature row, which passes its colour and font
 * to a callback that makes the detail widget, and the face tile, which shows either a preview or a
 * drawn placeholder. For a face id the registry knows, the test reads the value handed to the
 * preview; for an unknown id it renders the tile into an image and samples single pixels.
 */
#include "onboarding/onboarding_face_screenshot.h"
#include "onboarding/onboarding_feature_row.h"
#include "onboarding/onboarding_style.h"

#include "facehost/face_preview_view.h"
#include "faces/core/face_registry.h"
#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Without a tint the icon and detail fall back to white at 0.78 opacity; `titleColor()` takes no
// tint, so the title cannot vary with it.
TEST(OnboardingFeatureRow, TintColoursIconAndDetailAndTheTitleStaysWhite)
{
    const QColor accent = QColor::fromRgbF(0.95f, 0.65f, 0.30f);
    const struct
    {
        const char *name;
        std::optional<QColor> tint;
        QColor expected;
    } cases[] = {
        { "tinted", accent, accent },
        { "untinted", std::nullopt, QColor::fromRgbF(1, 1, 1, 0.78f) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QColor detailColor;
        kit::Font detailFont;
        QWidget *made = nullptr;
        // The row calls back during construction, so the captured colour, font and pointer can be
        // checked right after.
        OnboardingFeatureRow row(QStringLiteral("clock.fill"), QStringLiteral("Title"), c.tint,
            [&](const QColor &color, const kit::Font &font) {
                detailColor = color;
                detailFont = font;
                made = new QWidget;
                return made;
            });
        EXPECT_EQ(OnboardingFeatureRow::contentColor(c.tint), c.expected);
        EXPECT_EQ(detailColor, c.expected);
        EXPECT_EQ(detailFont, OnboardingStyle::bodyFont());
        EXPECT_EQ(row.detailContent(), made);
        // The callback makes the widget without a parent; the row must adopt it, which also means
        // that the row deletes it.
        EXPECT_EQ(made->parentWidget(), &row);
        EXPECT_EQ(OnboardingFeatureRow::titleColor(), QColor(Qt::white));
    }
}

TEST(OnboardingFaceScreenshot, RegistryFaceIsAPreviewOverThePresetWithNoOverrides)
{
    auto host = makeHost(QSize(300, 200));
    OnboardingFaceScreenshot tile(QStringLiteral("minimal-analog"), BackgroundPreset::gradientNight,
        QStringLiteral("Live wallpaper preview"), host.get());
    tile.resize(240, 160);
    tile.show();
    ASSERT_NE(tile.preview(), nullptr);
    const FacePreviewView::Value &value = tile.preview()->value();
    ASSERT_TRUE(value.face);
    EXPECT_EQ(value.face->id(), QStringLiteral("minimal-analog"));
    // The key carries both face id and preset, so two tiles that differ in either get different
    // keys.
    EXPECT_EQ(value.backgroundCacheKey, QStringLiteral("onboarding|minimal-analog|") + rawValue(BackgroundPreset::gradientNight));
    EXPECT_EQ(value.galleryPreviewPreset, BackgroundPreset::gradientNight);
    EXPECT_EQ(value.previewSize, QSizeF(240, 160));
    EXPECT_EQ(value.clockLanguageToken, QStringLiteral("system"));
    // Unset values mean that neither a display nor a custom colour, gradient or content setting
    // alters the preset.
    EXPECT_FALSE(value.displayId);
    EXPECT_FALSE(value.galleryPreviewCustomSolidColor);
    EXPECT_FALSE(value.galleryPreviewCustomGradientStartColor);
    EXPECT_FALSE(value.galleryPreviewCustomGradientEndColor);
    EXPECT_FALSE(value.galleryPreviewCustomGradientAngle);
    EXPECT_FALSE(value.galleryPreviewContentColorMode);
    EXPECT_FALSE(value.galleryPreviewCustomContentColor);
    EXPECT_FALSE(value.galleryPreviewAdaptiveContentToken);
    EXPECT_FALSE(value.hostDisplayToken);
    EXPECT_TRUE(value.rendersBackground);
    EXPECT_FALSE(value.isLive());
    EXPECT_FALSE(value.showsComplicationSlotHighlights);
    EXPECT_EQ(value.complicationRevision, 0u);
    EXPECT_EQ(value.liveRefreshToken, 0u);
    EXPECT_EQ(tile.preview()->geometry(), tile.rect());
}

TEST(OnboardingFaceScreenshot, CacheKeyNamesFaceAndPreset)
{
    EXPECT_EQ(OnboardingFaceScreenshot::backgroundCacheKey(QStringLiteral("word-clock"), BackgroundPreset::paper),
        QStringLiteral("onboarding|word-clock|") + rawValue(BackgroundPreset::paper));
}

TEST(OnboardingFaceScreenshot, UnknownFaceShowsTheRoundedPlaceholderWithOutlineAndCaption)
{
    auto host = makeHost(QSize(300, 200));
    OnboardingFaceScreenshot tile(QStringLiteral("no-such-face"), BackgroundPreset::paper, QStringLiteral("Caption"),
        host.get());
    // The sample points below depend on this size: (0, 60) is halfway down the left edge, and (9,
    // 107) lies just inside a capsule whose 8-point insets end at x 8 and y 112.
    tile.resize(200, 120);
    EXPECT_EQ(tile.preview(), nullptr);

    QImage image(tile.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // `DrawChildren` without `DrawWindowBackground` keeps the plain widget background out, so
    // pixels the tile does not paint stay at alpha 0.
    tile.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Rounded corners: the very corner stays clear, a point inside is the dark fill.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    const QColor inside = image.pixelColor(30, 30);
    // Alpha is stored in 8 bits, so 0.3 comes back as about 76 of 255; the tolerance of 0.02
    // covers some five steps.
    EXPECT_NEAR(inside.alphaF(), 0.3, 0.02);
    EXPECT_EQ(inside.red(), 0);
    // The clock symbol at the centre is light.
    bool symbolDrawn = false;
    // Searches the 16 by 16 square around the centre (100, 60) and stops at the first light pixel,
    // so the symbol's exact shape does not matter.
    for (int x = 92; x < 108 && !symbolDrawn; ++x) {
        for (int y = 52; y < 68 && !symbolDrawn; ++y)
            symbolDrawn = image.pixelColor(x, y).lightness() > 80;
    }
    EXPECT_TRUE(symbolDrawn);
    // The outline brightens the edge halfway down the side.
    EXPECT_GT(image.pixelColor(0, 60).lightness(), inside.lightness());
    // The caption capsule sits 8 points in from the bottom-leading corner.
    EXPECT_GT(image.pixelColor(9, 107).alphaF(), inside.alphaF());
}

} // namespace

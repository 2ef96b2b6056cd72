// The icons of an inline complication row: colours, sizes per asset kind, the drawn moon, the baseline
// guide, and an icon rendered beside its text.
#include "faces/core/inline_complication_icons.h"

#include "kit/graphics/shape_layer.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "kit/views/view_image.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The colour is taken by value, so the caller's copy keeps its alpha. QColor stores alpha as an
// integer, which is why alpha checks in these tests allow a small tolerance.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Playback symbols of the now-playing type and the moon get an alpha of at least 0.82; other icons
// keep theirs. Type and symbol must both match for playback: "play.circle.fill" on a battery stays
// at 0.3. The 0.82 is a floor and not a fixed value, so a moon at 0.9 is left alone.
TEST(InlineComplicationIconsTest, IconColours)
{
    struct Case
    {
        const char *name;
        ComplicationType type;
        QString symbol;
        qreal alpha;
        qreal expected;
    };
    const Case cases[] = {
        { "weather keeps its alpha", ComplicationType::weatherTemperature, QStringLiteral("thermometer.medium"), 0.5, 0.5 },
        { "play is raised", ComplicationType::playingNow, QStringLiteral("play.circle.fill"), 0.5, 0.82 },
        { "pause is raised", ComplicationType::playingNow, QStringLiteral("pause.circle.fill"), 0.3, 0.82 },
        { "stop is raised", ComplicationType::playingNow, QStringLiteral("stop.circle.fill"), 0.3, 0.82 },
        { "other now-playing symbols are not", ComplicationType::playingNow, QStringLiteral("music.note"), 0.3, 0.3 },
        { "play of another kind is not", ComplicationType::batteryLevel, QStringLiteral("play.circle.fill"), 0.3, 0.3 },
        { "the moon is raised", ComplicationType::moonPhase, QStringLiteral("moonphase.full.moon"), 0.5, 0.82 },
        { "above the minimum stays", ComplicationType::moonPhase, QStringLiteral("moonphase.full.moon"), 0.9, 0.9 },
    };
    for (const Case &c : cases) {
        const QColor color = inlineComplicationIconColor(c.type, withAlpha(QColor(200, 100, 50), c.alpha), c.symbol);
        EXPECT_NEAR(color.alphaF(), c.expected, 0.002) << c.name;
        // QColor::rgb() leaves alpha out, so this compares only the red, green and blue parts,
        // which must survive the change of alpha.
        EXPECT_EQ(color.rgb(), QColor(200, 100, 50).rgb()) << c.name;
    }
}

// Sizes scale with the font's point size, 20 here. A bitmap is 0.96 of it (19.2), a symbol's box
// 0.84 (16.8), and the symbol itself is drawn at 0.78 (15.6), a little smaller than its box.
TEST(InlineComplicationIconsTest, SizesPerAssetKind)
{
    const kit::Font font = kit::Font::systemFont(20);
    const QColor color = withAlpha(Qt::white, 0.5);

    QImage artwork(96, 96, QImage::Format_ARGB32_Premultiplied);
    artwork.fill(QColor(10, 200, 30));
    // The last value of the bitmap asset, 0.18, is a share of the drawn side, not a length: the
    // corner radius becomes 19.2 * 0.18 = 3.456. Masking has to be on for the artwork to be
    // clipped to those corners.
    const auto bitmap = inlineComplicationIconView(ComplicationType::playingNow, font, color,
        ComplicationInlineVisualAsset::bitmap({ QStringLiteral("art"), artwork, 0.18 }));
    const QSizeF bitmapSize = bitmap->dimensions(kit::ProposedSize::ideal()).size();
    EXPECT_NEAR(bitmapSize.width(), 19.2, 1e-9);
    EXPECT_NEAR(bitmapSize.height(), 19.2, 1e-9);
    EXPECT_NEAR(bitmap->layer()->cornerRadius(), 19.2 * 0.18, 1e-9);
    EXPECT_EQ(bitmap->layer()->contents(), artwork) << "artwork is not recoloured";
    EXPECT_TRUE(bitmap->layer()->masksToBounds());

    const auto symbol = inlineComplicationIconView(ComplicationType::playingNow, font, color,
        ComplicationInlineVisualAsset::symbol(QStringLiteral("play.circle.fill")));
    EXPECT_NEAR(symbol->dimensions(kit::ProposedSize::ideal()).width(), 16.8, 1e-9);
    // The view comes back as its base type, so the cast both proves that a symbol view was chosen
    // and gives access to its configuration.
    const auto *drawn = dynamic_cast<const InlineComplicationSymbolView *>(symbol.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->configuration().pointSize, 15.6, 1e-9);
    EXPECT_EQ(drawn->configuration().weight, kit::FontWeight::medium);
    // The colour went in with alpha 0.5. The raised value shows that the icon view applies the
    // playback minimum itself, so its callers need not.
    EXPECT_NEAR(drawn->configuration().color.alphaF(), 0.82, 0.002);
    EXPECT_EQ(drawn->configuration().renderingMode, kit::SymbolRenderingMode::monochrome);

    // The rendering mode depends on the symbol name: this battery symbol is drawn hierarchically,
    // whereas the play symbol above is monochrome.
    const auto battery = inlineComplicationSymbolView(font, QStringLiteral("battery.100percent.bolt"), color);
    EXPECT_EQ(dynamic_cast<const InlineComplicationSymbolView &>(*battery).configuration().renderingMode,
        kit::SymbolRenderingMode::hierarchical);

    // A moon-phase name draws the moon (three shapes in a square); where no moon can be drawn, the symbol.
    const auto moon = inlineComplicationSymbolView(font, QStringLiteral("moonphase.waxing.gibbous"), color);
    EXPECT_EQ(dynamic_cast<const InlineComplicationSymbolView *>(moon.get()), nullptr);
    EXPECT_EQ(moon->layer()->sublayers().size(), 3u);
    EXPECT_EQ(moon->dimensions(kit::ProposedSize::ideal()).size(), QSizeF(16.8, 16.8));
    // Two ways to end up with the ordinary symbol view: a name with the moon prefix but no known
    // phase, and a font of size 0, which leaves no room for a drawn moon. Neither returns null.
    const auto unknownMoon = inlineComplicationSymbolView(font, QStringLiteral("moonphase.blue.moon"), color);
    EXPECT_NE(dynamic_cast<const InlineComplicationSymbolView *>(unknownMoon.get()), nullptr);
    const auto tinyMoon = inlineComplicationSymbolView(
        kit::Font::systemFont(0), QStringLiteral("moonphase.full.moon"), color);
    EXPECT_NE(dynamic_cast<const InlineComplicationSymbolView *>(tinyMoon.get()), nullptr);
}

// The disc is a faint version of the icon colour and the outline a strong one. Neither simply
// scales with alpha: at half alpha the disc has 0.22, not the 0.14 that half of 0.28 would give,
// and the outline still has 0.92.
TEST(InlineComplicationIconsTest, DrawnMoonColoursAndRim)
{
    EXPECT_NEAR(moonDiscColor(Qt::white).alphaF(), 0.28, 0.002);
    EXPECT_NEAR(moonOutlineColor(Qt::white).alphaF(), 1.0, 0.002);
    EXPECT_NEAR(moonDiscColor(withAlpha(Qt::white, 0.5)).alphaF(), 0.22, 0.002);
    EXPECT_NEAR(moonOutlineColor(withAlpha(Qt::white, 0.5)).alphaF(), 0.92, 0.002);

    const std::optional<MoonPaths> paths = moonLitPath(QStringLiteral("moonphase.first.quarter"), 10);
    ASSERT_TRUE(paths);
    const QColor color = withAlpha(Qt::white, 0.82);
    // The rim is 0.06 of the moon's side, itself 0.84 of the point size, but never thinner than 1.
    // At 40 points that gives 33.6 * 0.06 = 2.016; at 2 points it would be about 0.1, so the
    // minimum applies. One set of paths serves both sizes because only colours and line width are
    // checked.
    for (const auto &[pointSize, rim] : { std::pair { 2.0, 1.0 }, std::pair { 40.0, 40 * 0.84 * 0.06 } }) {
        const auto moon = inlineComplicationMoonView(kit::Font::systemFont(pointSize), *paths, color);
        const auto &layers = moon->layer()->sublayers();
        ASSERT_EQ(layers.size(), 3u);
        // The three layers are told apart by position alone: disc, lit part, outline. Changing the
        // order in which the moon view adds them breaks these casts' meaning even though all three
        // are shape layers.
        const auto *disc = dynamic_cast<const kit::ShapeLayer *>(layers[0].get());
        const auto *lit = dynamic_cast<const kit::ShapeLayer *>(layers[1].get());
        const auto *outline = dynamic_cast<const kit::ShapeLayer *>(layers[2].get());
        ASSERT_TRUE(disc && lit && outline);
        EXPECT_EQ(disc->fillColor(), moonDiscColor(color));
        EXPECT_EQ(lit->fillColor(), color);
        EXPECT_EQ(outline->strokeColor(), moonOutlineColor(color));
        EXPECT_NEAR(outline->lineWidth(), rim, 1e-9) << pointSize;
    }
}

TEST(InlineComplicationIconsTest, BaselineCentresTheIconBetweenDescenderAndAscender)
{
    const kit::Font font = kit::Font::systemFont(20);
    const kit::ViewDimensions icon(QSizeF(16, 16));
    // The baseline is measured down from the icon's top, with the descender counted as negative.
    // For an ascender of 19 and a descender of -5 the text's middle lies 7 above its baseline; the
    // icon's middle lies 8 below its top, so the guide is 8 + 7 = 15.
    EXPECT_NEAR(inlineComplicationIconBaseline(font, icon), 8 + (font.ascender() + font.descender()) / 2, 1e-9);
}

// A sunrise symbol beside its time, lined up on the text's baseline: the icon's ink straddles the middle
// of the digits' height.
TEST(InlineComplicationIconsTest, RenderedBesideItsText)
{
    const kit::Font font = kit::Font::systemFont(28);
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 6);
    auto icon = inlineComplicationSymbolView(font, QStringLiteral("sunrise.fill"), Qt::white);
    // The guide replaces the icon's own first baseline with the computed one, so the row can align
    // it with the text. The font is captured by value because the closure is kept by the view and
    // runs during layout.
    icon->addLayoutModifier(kit::AlignmentGuideModifier { kit::VerticalAlignment::firstTextBaseline,
        [font](const kit::ViewDimensions &d) { return inlineComplicationIconBaseline(font, d); } });
    // Ownership moves into the row here; the returned plain pointer stays usable while the row
    // lives and is needed later to find the icon's frame.
    kit::View *iconView = row->addSubview(std::move(icon));
    kit::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = Qt::white;
    row->addSubview(std::make_unique<kit::TextView>(QStringLiteral("07:42"), attributes));
    auto moon = inlineComplicationSymbolView(font, QStringLiteral("moonphase.waxing.gibbous"), Qt::white);
    moon->addLayoutModifier(kit::AlignmentGuideModifier { kit::VerticalAlignment::firstTextBaseline,
        [font](const kit::ViewDimensions &d) { return inlineComplicationIconBaseline(font, d); } });
    row->addSubview(std::move(moon));

    // Rendering also lays the row out, so the icon's frame is read only after this call. The scale
    // of 2 means two pixels per point, hence the doubling of frame edges below.
    QImage image = kit::renderViewImage(*row, 2);
    ASSERT_FALSE(image.isNull());
    QImage onBlack(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Both images need the same device pixel ratio, otherwise the painter would scale the drawing.
    // This composite on a dark colour is only for viewing; the pixel count uses the image without
    // it.
    onBlack.setDevicePixelRatio(image.devicePixelRatio());
    onBlack.fill(QColor(30, 40, 60));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&onBlack);
        painter.drawImage(0, 0, image);
    }
    // The picture is written only if the environment variable names a directory, so an ordinary
    // run leaves no files behind.
    if (const QByteArray out = qgetenv("TOVIRA_TEST_PNG_DIR"); !out.isEmpty())
        onBlack.save(QString::fromLocal8Bit(out) + QStringLiteral("/icon_beside_text.png"));

    const QRectF iconFrame = iconView->frame();
    // Counts pixels that are more than half opaque in the columns the icon occupies, which keeps
    // the digits and the moon out of the sum. The limit of 30 is low: it asks for a visible icon,
    // not for an exact shape.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(iconFrame.left() * 2); x < int(iconFrame.right() * 2); ++x)
            inked += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
    EXPECT_GT(inked, 30);
}

} // namespace

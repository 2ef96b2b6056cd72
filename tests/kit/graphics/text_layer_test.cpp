/*
 * Checks how a text layer places, colours, cuts, wraps and animates its text, by measuring the ink
 * in rendered images. Single pictures go through draw() and inkRect(), with bounds loose enough
 * for glyph widths to vary between fonts. Time is driven by a TestClock, so the cross-fade tests
 * step through animations without waiting. The last test keeps one canvas across many frames,
 * collects the regions the renderer repaints and finally compares the canvas with a fresh
 * snapshot.
 */
#include "kit/graphics/text_layer.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>

using kit::AttributedString;
using kit::TextAlignment;
using kit::TextLayer;

namespace {

// The rectangle of pixels with any ink (image coordinates, y down); empty when there is none.
QRect inkRect(const QImage &image)
{
    // Starts as a null rectangle, which drops out of the first union. QRect edges are inclusive,
    // so right() is the last inked column: 99 for ink that fills a width of 100.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (kit::test::pixel(image, x, y).alpha() > 40)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

std::shared_ptr<TextLayer> textLayer(const QString &text, const QRectF &frame, qreal size = 20)
{
    auto layer = std::make_shared<TextLayer>();
    layer->setFrame(frame);
    layer->setFont(kit::Font::systemFont(size));
    layer->setFontSize(size);
    layer->setForegroundColor(Qt::black);
    layer->setString(text);
    return layer;
}

// At scale 1 a pixel is a point, so ink positions compare directly with frames. The size is that
// of the picture, not of the layer; a picture wider than the layer shows where the layer itself
// stops drawing.
QImage draw(const std::shared_ptr<kit::Layer> &layer, QSizeF size = { 200, 60 })
{
    return kit::renderLayerSnapshot(*layer, size, 1);
}

TEST(TextLayerTest, TextHangsFromTheTopAndStaysUpright)
{
    auto text = textLayer("Hxg", { 0, 0, 200, 60 });
    const QImage unflipped = draw(text);
    const QRect ink = inkRect(unflipped);
    // An empty rectangle has no meaningful edges to compare, so the test stops here.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.top(), 12) << "the first line's ascent sits below the top edge";
    EXPECT_LT(ink.bottom(), 35);

    // A geometry-flipped layer shows the same picture: text is upright either way.
    text->setGeometryFlipped(true);
    EXPECT_EQ(inkRect(draw(text)), ink);

    // A "T" is wide at its top and narrow at its foot: the text is not upside down.
    const QImage tee = draw(textLayer("T", { 0, 0, 200, 60 }, 40));
    const QRect teeInk = inkRect(tee);
    const auto inkWidth = [&tee](int y) {
        int count = 0;
        for (int x = 0; x < tee.width(); ++x)
            count += kit::test::pixel(tee, x, y).alpha() > 128;
        return count;
    };
    // Measured one row in from either end, because the outermost rows may be only partly covered.
    EXPECT_GT(inkWidth(teeInk.top() + 1), 3 * inkWidth(teeInk.bottom() - 1));
}

// The first inked column must lie between minLeft and maxLeft, both included, in a layer 200 wide.
// If "MM" is 34 wide, for instance, it starts at (200 - 34) / 2 = 83 when centred and at 166 when
// right-aligned.
struct AlignmentCase
{
    const char *name;
    TextAlignment alignment;
    int minLeft;
    int maxLeft;
};

class TextLayerAlignmentTest : public testing::TestWithParam<AlignmentCase>
{
};

TEST_P(TextLayerAlignmentTest, PlacesTheLineInTheWidth)
{
    auto text = textLayer("MM", { 0, 0, 200, 60 });
    text->setAlignmentMode(GetParam().alignment);
    const QRect ink = inkRect(draw(text));
    EXPECT_GE(ink.left(), GetParam().minLeft);
    EXPECT_LE(ink.left(), GetParam().maxLeft);
}

// The last argument makes each case's name part of its test's name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, TextLayerAlignmentTest,
    testing::Values(AlignmentCase { "left", TextAlignment::left, 0, 4 },
        AlignmentCase { "natural", TextAlignment::natural, 0, 4 },
        AlignmentCase { "center", TextAlignment::center, 70, 95 },
        AlignmentCase { "right", TextAlignment::right, 150, 185 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextLayerTest, AttributedStringColoursItsRangesAndIgnoresLayerFont)
{
    kit::TextAttributes red;
    red.font = kit::Font::systemFont(20);
    red.foregroundColor = Qt::red;
    AttributedString string("II", red);
    // The arguments are a start and a length: only the second letter turns blue.
    string.setForegroundColor(1, 1, Qt::blue);
    // Spreads the two letters apart, so that the samples at either end of the ink each meet one
    // colour.
    string.setKern(0, 2, 10);
    auto text = std::make_shared<TextLayer>();
    text->setFrame({ 0, 0, 200, 60 });
    // A decoy: were it used in place of the string's own 20 points, the ink would be too tall for
    // the check below.
    text->setFontSize(50);
    text->setString(string);
    const QImage image = draw(text);
    const QRect ink = inkRect(image);
    EXPECT_LT(ink.height(), 25) << "the attributed font's 20 points, not fontSize";
    // One pixel in from the edge, to sample inside the letter's stem rather than its antialiased
    // border.
    const QColor left = kit::test::pixel(image, ink.left() + 1, ink.center().y());
    const QColor right = kit::test::pixel(image, ink.right() - 1, ink.center().y());
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
    // Stops the test here if there is no attributed string, since the next line dereferences it.
    ASSERT_TRUE(text->attributedString());
    EXPECT_EQ(text->attributedString()->attributesAt(0).foregroundColor, QColor(Qt::red));
}

TEST(TextLayerTest, APlainStringIsSetInTheLayersLanguage)
{
    auto text = std::make_shared<TextLayer>();
    // A character whose customary form differs between East Asian languages, so its language can
    // decide which glyph is right.
    text->setString(QStringLiteral("直"));
    EXPECT_TRUE(text->drawnString().attributesAt(0).language.isEmpty());
    // Set after the string, which is not set again: drawnString() has to pick up the language that
    // is current when it is asked.
    text->setLanguage(QStringLiteral("ko"));
    EXPECT_EQ(text->drawnString().attributesAt(0).language, QStringLiteral("ko"));
}

TEST(TextLayerTest, TruncationShortensAndUntruncatedTextIsCutAtTheBounds)
{
    const QString longText = "MMMMMMMMMMMMMMMMMMMMMMMM";
    auto cut = textLayer(longText, { 0, 0, 100, 40 });
    const QRect cutInk = inkRect(draw(cut, { 200, 40 }));
    // The picture is 200 wide and the layer 100, so ink that ends in column 99 was stopped by the
    // layer's bounds and not by the picture's edge.
    EXPECT_EQ(cutInk.right(), 99);

    auto truncated = textLayer(longText, { 0, 0, 100, 40 });
    truncated->setTruncationMode(kit::TruncationMode::tail);
    const QRect truncatedInk = inkRect(draw(truncated, { 200, 40 }));
    EXPECT_LT(truncatedInk.right(), 99);
    // The lower bound makes sure that truncation still keeps as much of the text as nearly fits.
    EXPECT_GT(truncatedInk.right(), 60);
}

TEST(TextLayerTest, WrappedTextBreaksIntoLines)
{
    auto single = textLayer("one two three four five", { 0, 0, 90, 120 });
    auto wrapped = textLayer("one two three four five", { 0, 0, 90, 120 });
    wrapped->setWrapped(true);
    // Both layers have the same text and frame, so the difference in height comes from wrapping
    // alone. More than twice the height of one line's ink takes several lines.
    const QRect singleInk = inkRect(draw(single, { 90, 120 }));
    const QRect wrappedInk = inkRect(draw(wrapped, { 90, 120 }));
    EXPECT_GT(wrappedInk.height(), 2 * singleInk.height());
    EXPECT_LT(wrappedInk.right(), 90);
}

TEST(TextLayerTest, StringChangeOnScreenCrossFades)
{
    kit::TestClock clock;
    clock.advance(10);
    auto root = kit::test::makeLayer({ 0, 0, 200, 60 });
    auto text = textLayer("12", { 0, 0, 200, 60 });
    root->addSublayer(text);
    // The layer has to be on screen before the string changes, because the implicit animations are
    // expected for changes made there.
    kit::test::showOnScreen(root);
    text->setString(QString("13"));
    text->setForegroundColor(Qt::blue);
    // The keys come in the order in which the properties were changed.
    EXPECT_EQ(text->animationKeys(), (QStringList { "string", "foregroundColor" }));
    // One second outlasts both fades, after which their keys must be gone and the presentation
    // must show the new text.
    clock.advance(1);
    EXPECT_TRUE(text->animationKeys().isEmpty());
    EXPECT_EQ(text->presentation()->text(), "13");
}

// A time on a clock face, "12:34", with its colon in `colon`.
AttributedString clockText(const QString &text, const QColor &colon = Qt::black)
{
    AttributedString string(text, kit::TextAttributes { kit::Font::systemFont(40), Qt::black, 0, 0 });
    // Only the first colon is coloured, and text without one stays as it is.
    if (const qsizetype index = text.indexOf(u':'); index >= 0)
        string.setForegroundColor(index, 1, colon);
    return string;
}

// A string change, cross-faded on screen or made at once, repaints, frame by frame, only where the two
// drawings differ when the glyphs around the change stay where they were; otherwise the whole layer.
// Either way the canvas ends as a whole drawing of the final text.
TEST(TextLayerTest, AStringChangeRepaintsOnlyTheCharactersThatChange)
{
    struct Case
    {
        const char *name;
        AttributedString from;
        AttributedString to;
        // Whether the repaint is expected to stay within part of the layer instead of covering all
        // of it.
        bool inPart;
        TextAlignment alignment = TextAlignment::center;
        bool yDown = false;
    };
    // What matters is whether the unchanged glyphs keep their places. Going from "12:3W" to
    // "12:31" narrows the line: if it loses 20 points, a centred line starts 10 further right and
    // all its glyphs move, while a left-aligned one keeps its first four where they were. In the
    // three-line texts the ticking digit is on the middle line, so a mistake in the vertical
    // direction would repaint the wrong line and leave the old digit on the canvas.
    const Case cases[] = {
        { "the colon dims", clockText("12:34"), clockText("12:34", QColor(0, 0, 0, 60)), true },
        { "the last digit ticks", clockText("12:34"), clockText("12:35"), true },
        { "a digit is added", clockText("9:59"), clockText("10:00"), false },
        { "a wide letter moves the rest", clockText("11:11"), clockText("W1:11"), false },
        { "a narrower last letter moves a centred line", clockText("12:3W"), clockText("12:31"), false },
        { "a narrower last letter of a left-aligned line", clockText("12:3W"), clockText("12:31"), true,
            TextAlignment::left },
        { "a digit ticks on the middle line", clockText("Mon\n12:34\n20"), clockText("Mon\n12:35\n20"),
            true },
        { "a cursor blinks after the last line", clockText("{\n a: 1\n}|"), clockText("{\n a: 1\n} "), true,
            TextAlignment::left },
        { "a digit ticks on the middle line, y down", clockText("Mon\n12:34\n20"),
            clockText("Mon\n12:35\n20"), true, TextAlignment::center, true },
        { "a line break moves", clockText("Mon\n12:34"), clockText("Mo\nn12:34"), false },
        { "the widest line grows and moves a centred line", clockText("1\n12:34"), clockText("1\nW2:34"),
            false },
    };
    // Leaves 10 points above and below in the 180-high root, so the frame covers the same image
    // rows whether y runs up or down.
    const QRectF frame(10, 10, 280, 160);
    for (const bool instant : { false, true })
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(instant ? "at once" : "cross-faded");
            kit::TestClock clock;
            clock.advance(10);
            auto root = kit::test::makeLayer({ 0, 0, 300, 180 });
            root->setGeometryFlipped(c.yDown);
            auto text = std::make_shared<TextLayer>();
            text->setFrame(frame);
            text->setAlignmentMode(c.alignment);
            text->setString(c.from);
            root->addSublayer(text);
            const QSizeF size(300, 180);
            kit::LayerRenderer renderer(root, size);
            // Kept for the whole case: a partial repaint leaves the remaining pixels from earlier
            // frames, so anything the renderer fails to repaint is still there at the end.
            QImage canvas(300, 180, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            // Puts the old text on the canvas before the change. The region it returns is left out
            // of `repainted`, as a first drawing covers everything.
            kit::test::drawNextFrame(renderer, canvas, size);

            kit::Transaction::begin();
            // Set inside the transaction, so that it applies to this one change of string.
            kit::Transaction::setDisableActions(instant);
            text->setString(c.to);
            kit::Transaction::commit();
            // Confirms that the case takes the intended path: no animation at once, exactly one
            // when cross-faded.
            ASSERT_EQ(text->animationKeys(), instant ? QStringList() : QStringList { "string" });
            QRegion repainted;
            // Draws before advancing, so the frame at the moment of the change is collected too.
            // Sixty steps of 1/60 add up to the one second that ends the fade.
            for (int frameIndex = 0; frameIndex < 60; ++frameIndex) {
                repainted += kit::test::drawNextFrame(renderer, canvas, size);
                clock.advance(1.0 / 60);
            }
            // This frame falls after the fade and settles the canvas on the final text; the next
            // one must find nothing left to draw.
            repainted += kit::test::drawNextFrame(renderer, canvas, size);
            EXPECT_TRUE(kit::test::drawNextFrame(renderer, canvas, size).isEmpty());

            const QRect whole = frame.toAlignedRect();
            if (c.inPart) {
                EXPECT_FALSE(repainted.isEmpty());
                // The union of all frames has to stay under 280 / 3 = 93 pixels in width, so a
                // single wide repaint during the fade is enough to fail.
                EXPECT_LT(repainted.boundingRect().width(), whole.width() / 3) << "a part of the line";
                if (c.from.text().contains(u'\n')) {
                    // Of 160 rows fewer than 80 may be touched, which keeps the repaint to the
                    // lines around the change.
                    EXPECT_LT(repainted.boundingRect().height(), whole.height() / 2) << "a part of the lines";
                }
            } else {
                EXPECT_TRUE(repainted.contains(whole)) << "the whole layer";
            }
            // A drawing from scratch serves as the reference. Remains of an old glyph or a missing
            // piece of a new one would show as a large difference, while rounding during blending
            // may account for 1.
            const QImage full = kit::renderLayerSnapshot(*root, size, 1);
            int largest = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    const QColor a = canvas.pixelColor(x, y), b = full.pixelColor(x, y);
                    largest
                        = std::max({ largest, std::abs(a.alpha() - b.alpha()), std::abs(a.red() - b.red()) });
                }
            EXPECT_LE(largest, 1) << "the canvas ends as the final text";
        }
}

} // namespace

/*
 * Checks how a TextBlock breaks, aligns, spaces, cuts and shrinks text, through the measurements
 * it reports. Expected widths come from a TextLine in the same font, so the tests hold no glyph
 * widths of their own. The last two tests turn to the key a block is cached under: blockKey must
 * reduce unusable options and widths to the values the layout applies, and blocks built from such
 * input must match blocks built from good input.
 */
#include "kit/text/text_block.h"

#include "kit/text/text_block_p.h"
#include "kit/text/text_line.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");

AttributedString text(const QString &string, qreal size = 20)
{
    return AttributedString(string, { Font::systemFont(size) });
}

// Measures the string unwrapped on a single line. The size parameter lets the shrinking test
// measure again at a scaled font size.
qreal widthOf(const QString &string, qreal size = 20)
{
    return TextLine(text(string, size)).advanceWidth();
}

TEST(TextBlockTest, WrapsBetweenWordsWithinTheWidth)
{
    // Exactly as wide as the first four words, so a first line holding them has no slack; the
    // check on the bounding width therefore allows for rounding.
    const qreal width = widthOf(QStringLiteral("The quick brown fox"));
    const TextBlock block(text(sentence), width);
    EXPECT_EQ(block.lineCount(), 3);
    EXPECT_FALSE(block.isTruncated());
    EXPECT_LE(block.boundingRect().width(), width + 1e-6);
    // size() keeps the width asked for, while boundingRect() covers only what the lines take up.
    EXPECT_EQ(block.size().width(), width);
    for (int i = 1; i < block.lineCount(); ++i)
        EXPECT_GT(block.baseline(i), block.baseline(i - 1));
    // An index past the last line gives 0 instead of reading outside the lines.
    EXPECT_EQ(block.baseline(7), 0.0);
}

TEST(TextBlockTest, AnUnboundedWidthKeepsEachParagraphOnOneLine)
{
    // A width of 0 means unbounded, so only the newlines break the text, and the middle paragraph
    // is empty.
    const TextBlock block(text(QStringLiteral("first line\n\nthird line")), 0);
    EXPECT_EQ(block.lineCount(), 3);
    EXPECT_NEAR(block.size().width(), widthOf(QStringLiteral("third line")), 1e-6);
    const Font font = Font::systemFont(20);
    EXPECT_NEAR(block.size().height(), 3 * font.lineHeight(), 1e-6) << "the empty paragraph keeps its height";
    // Baselines are measured down from the top of the block, so the first lies one ascender below
    // it.
    EXPECT_NEAR(block.baseline(0), font.ascender(), 1e-6);
}

TEST(TextBlockTest, AlignmentPlacesLinesInTheWidth)
{
    // Far wider than the word, so the alignment decides where the slack goes: were the advance 50,
    // right would start at 250 and center at 125.
    const qreal width = 300;
    const qreal advance = widthOf(QStringLiteral("Hello"));
    struct Case
    {
        const char *name;
        TextAlignment alignment;
        qreal x;
    };
    const QList<Case> cases {
        { "left", TextAlignment::left, 0 },
        { "right", TextAlignment::right, width - advance },
        { "center", TextAlignment::center, (width - advance) / 2 },
        { "natural, left to right", TextAlignment::natural, 0 },
        { "justified, a paragraph's last line", TextAlignment::justified, 0 },
    };
    for (const Case &c : cases) {
        const TextBlock block(text(QStringLiteral("Hello")), width, { c.alignment });
        EXPECT_NEAR(block.boundingRect().x(), c.x, 1e-3) << c.name;
        EXPECT_NEAR(block.boundingRect().width(), advance, 1e-3) << c.name;
    }
}

TEST(TextBlockTest, JustifiedLinesFillTheWidth)
{
    // The extra 15 points leave a gap that only stretching the spaces can close; at the exact
    // width of the four words the check would pass without any justification.
    const qreal width = widthOf(QStringLiteral("The quick brown fox")) + 15;
    const TextBlock block(text(sentence), width, { TextAlignment::justified });
    // A paragraph's last line is not stretched, so a single line could not show the effect.
    ASSERT_GT(block.lineCount(), 1);
    EXPECT_NEAR(block.boundingRect().width(), width, 0.5);
}

TEST(TextBlockTest, LineSpacingGoesBetweenLines)
{
    const qreal width = widthOf(QStringLiteral("The quick brown fox"));
    const TextBlock tight(text(sentence), width);
    const TextBlock spaced(text(sentence), width, { TextAlignment::natural, 2.0 });
    ASSERT_EQ(tight.lineCount(), spaced.lineCount());
    // Spacing counts gaps, not lines: three lines have two gaps and grow by 4 points in all.
    EXPECT_NEAR(spaced.size().height() - tight.size().height(), 2.0 * (tight.lineCount() - 1), 1e-6);
}

TEST(TextBlockTest, ALineLimitCutsTheLastLineWithAnEllipsis)
{
    const qreal width = widthOf(QStringLiteral("The quick brown fox"));
    TextBlockOptions options;
    options.maximumLineCount = 2;
    const TextBlock block(text(sentence + QStringLiteral("\nand another paragraph")), width, options);
    EXPECT_EQ(block.lineCount(), 2);
    EXPECT_TRUE(block.isTruncated());
    EXPECT_LE(block.boundingRect().width(), width + 1e-6);

    // The sentence needs exactly three lines here, and reaching the limit without going over it is
    // no truncation.
    options.maximumLineCount = 3;
    EXPECT_FALSE(TextBlock(text(sentence), width, options).isTruncated());

    // Without a width, the limit still drops the second paragraph. That sets the flag, yet the
    // kept line stays as wide as its own text, with no ellipsis added.
    options.maximumLineCount = 1;
    const TextBlock unbounded(text(QStringLiteral("first\nsecond")), 0, options);
    EXPECT_EQ(unbounded.lineCount(), 1);
    EXPECT_TRUE(unbounded.isTruncated());
    EXPECT_NEAR(unbounded.size().width(), widthOf(QStringLiteral("first")), 1e-6);
}

TEST(TextBlockTest, ShrinksToFitBeforeTruncating)
{
    const qreal width = widthOf(QStringLiteral("Wednesday"));
    struct Case
    {
        const char *name;
        QString text;
        qreal minimumScale;
        qreal expectedScale; // 0: somewhere strictly between the minimum and 1
        bool truncated;
    };
    // By character count, "Wednesday 12" needs a scale near 9/12, well above 0.5, while the long
    // date needs about 9/23, so it stops at 0.75 and is cut as well.
    const QList<Case> cases {
        { "fits as it is", QStringLiteral("Wed"), 0.5, 1.0, false },
        { "fits when shrunk", QStringLiteral("Wednesday 12"), 0.5, 0.0, false },
        { "too long even at the minimum", QStringLiteral("Wednesday 12 March 2025"), 0.75, 0.75, true },
        { "shrinking off", QStringLiteral("Wednesday 12"), 1.0, 1.0, true },
    };
    for (const Case &c : cases) {
        TextBlockOptions options;
        options.maximumLineCount = 1;
        options.minimumScaleFactor = c.minimumScale;
        const TextBlock block(text(c.text), width, options);
        if (c.expectedScale > 0) {
            EXPECT_DOUBLE_EQ(block.scaleFactor(), c.expectedScale) << c.name;
        } else {
            EXPECT_GT(block.scaleFactor(), c.minimumScale) << c.name;
            EXPECT_LT(block.scaleFactor(), 1.0) << c.name;
            // The range checks alone would accept any smaller scale; measuring again at the scaled
            // size shows that the shrunk text really fills the width.
            EXPECT_NEAR(widthOf(c.text, 20 * block.scaleFactor()), width, 0.5)
                << c.name << ": the largest that fits";
        }
        EXPECT_EQ(block.isTruncated(), c.truncated) << c.name;
        EXPECT_EQ(block.lineCount(), 1) << c.name;
        // The block's string carries the scaled font: a factor of 0.75 turns 20 points into 15.
        EXPECT_DOUBLE_EQ(block.string().attributesAt(0).font.pointSize(), 20 * block.scaleFactor()) << c.name;
    }
}

TEST(TextBlockTest, AWidthJustShortOfTheTextShrinksItInsteadOfCuttingIt)
{
    // Less than the text engine's smallest unit (1/1024 point) short: the text must not count as fitting
    // and then be cut when it is laid out in that width.
    const QString word = QStringLiteral("Wednesday");
    TextBlockOptions options;
    options.maximumLineCount = 1;
    options.minimumScaleFactor = 0.5;
    // Less than half a unit short, so a width rounded to the nearest unit could pass for the full
    // one.
    const TextBlock block(text(word), widthOf(word) - 0.4 / 1024, options);
    EXPECT_FALSE(block.isTruncated());
    EXPECT_LT(block.scaleFactor(), 1.0);
}

TEST(TextBlockTest, AnOutOfRangeScaleFactorTurnsShrinkingOff)
{
    TextBlockOptions options;
    options.maximumLineCount = 1;
    // Comparisons with NaN are false, so a check that only rejects values below or above the range
    // would let it through.
    options.minimumScaleFactor = qQNaN();
    EXPECT_EQ(TextBlock(text(sentence), 50, options).scaleFactor(), 1.0);
    options.minimumScaleFactor = 0.0;
    EXPECT_EQ(TextBlock(text(sentence), 50, options).scaleFactor(), 1.0);
}

TEST(TextBlockTest, OutlinesFollowTheLines)
{
    const TextBlock block(text(QStringLiteral("one\ntwo")), 0);
    const QRectF outline = block.outline().boundingRect();
    EXPECT_NEAR(outline.top(), block.inkBounds().top(), 0.5);
    EXPECT_NEAR(outline.bottom(), block.inkBounds().bottom(), 0.5);
    // Ink is measured from the block's top edge, so both lines must lie between 0 and the block's
    // height.
    EXPECT_GT(block.inkBounds().top(), 0.0);
    EXPECT_LT(block.inkBounds().bottom(), block.size().height());
    EXPECT_TRUE(TextBlock().outline().isEmpty());
}

TEST(TextBlockTest, CacheKeysHoldTheOptionsAsApplied)
{
    // A NaN in a key makes it unequal to itself: never found again, and a cache evicting it corrupts.
    struct Case
    {
        const char *name;
        TextBlockOptions options;
        TextBlockOptions applied;
    };
    // An empty applied value means the defaults: each unusable field must fall back to its
    // default, while the last case guards against altering good values.
    const QList<Case> cases {
        { "NaN line spacing", { .lineSpacing = qQNaN() }, {} },
        { "infinite line spacing", { .lineSpacing = qInf() }, {} },
        { "negative line spacing", { .lineSpacing = -4 }, {} },
        { "NaN scale factor", { .minimumScaleFactor = qQNaN() }, {} },
        { "zero scale factor", { .minimumScaleFactor = 0 }, {} },
        { "scale factor above 1", { .minimumScaleFactor = 2 }, {} },
        { "negative line count", { .maximumLineCount = -3 }, {} },
        { "valid options stay", { TextAlignment::center, 2.5, 3, 0.5 },
            { TextAlignment::center, 2.5, 3, 0.5 } },
    };
    for (const Case &c : cases) {
        const BlockKey key = blockKey(text(sentence), 100, c.options);
        EXPECT_EQ(key, key) << c.name;
        EXPECT_EQ(key, blockKey(text(sentence), 100, c.applied)) << c.name;
        // Equal keys must also hash alike, or a hash lookup would miss the stored entry.
        EXPECT_EQ(qHash(key), qHash(blockKey(text(sentence), 100, c.applied))) << c.name;
    }
    // 1e300 is finite, so testing for infinity and NaN alone would not catch it.
    for (const qreal width : { qQNaN(), qInf(), -5.0, 1e300 })
        EXPECT_EQ(blockKey(text(sentence), width, {}).width, 0.0) << width << " is unbounded";
}

TEST(TextBlockTest, BadOptionsLayOutAsTheAppliedOnes)
{
    const qreal width = widthOf(QStringLiteral("The quick brown fox"));
    const TextBlock expected(text(sentence), width);
    // More blocks than the cache holds, so that entries are evicted too.
    for (int i = 0; i < 100; ++i) {
        const TextBlock block(
            text(sentence), width, { .lineSpacing = qQNaN(), .minimumScaleFactor = qQNaN() });
        EXPECT_EQ(block.size(), expected.size());
        // A new string on each pass makes a new key, which pushes older entries out while the
        // sentence's key is looked up again and again.
        const TextBlock other(text(QString::number(i)), width, { .lineSpacing = qQNaN() });
        EXPECT_EQ(other.lineCount(), 1);
    }
    // Pango holds widths as ints in 1/1024 units, which end near 2.1 million.
    const TextBlock huge(text(sentence), 1e300);
    EXPECT_EQ(huge.lineCount(), 1) << "a width beyond Pango's range is unbounded";
    EXPECT_EQ(huge.size().width(), TextBlock(text(sentence), 0).size().width());
}

} // namespace
} // namespace kit

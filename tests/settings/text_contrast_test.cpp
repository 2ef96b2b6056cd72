// Translucent text over a ground reads as it is painted: its alpha is raised as far as the ratio asks, and
// never lowered.
#include "settings/text_contrast.h"

#include <gtest/gtest.h>

namespace {

// Takes the colour by value, so the caller's colour keeps its own alpha.
QColor at(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

TEST(TextContrastTest, TextAlphaIsRaisedUntilThePaintedTextReads)
{
    const QColor midBlue(0x2b, 0x5e, 0x8e);
    const QColor lightPanel(0x9a, 0xc0, 0xe8);
    struct Case
    {
        const char *name;
        QColor text;
        QList<QColor> grounds;
        // Whether the alpha must come out higher than it went in.
        bool raised;
        // Whether the ratio of 4.5 can be met at all, if need be with opaque text.
        bool reaches;
    };
    // At alpha 0.5 white over black already has a ratio of about 5.3, so in the row with two
    // grounds it is the mid-blue that forces the raise. On the light panel even opaque white stays
    // at about 1.9.
    const Case cases[] = {
        { "opaque enough already", at(Qt::white, 0.95f), { QColor(Qt::black) }, false, true },
        { "white at 0.5 on a mid-blue", at(Qt::white, 0.5f), { midBlue }, true, true },
        { "the weakest of two grounds decides", at(Qt::white, 0.5f), { QColor(Qt::black), midBlue }, true, true },
        { "white cannot read on a light panel", at(Qt::white, 0.85f), { lightPanel }, true, false },
        { "no ground: as it is", at(Qt::white, 0.3f), {}, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor result = withAlphaForContrast(c.text, c.grounds, 4.5);
        EXPECT_GE(result.alphaF(), c.text.alphaF() - 1e-6);
        EXPECT_EQ(result.alphaF() > c.text.alphaF() + 1e-6, c.raised);
        // When the ratio is out of reach, the text ends up fully opaque, the best this colour can
        // do, and the checks for a met ratio do not apply.
        if (!c.reaches) {
            EXPECT_FLOAT_EQ(result.alphaF(), 1.0f);
            EXPECT_LT(contrastOver(result, c.grounds), 4.5);
            continue;
        }
        EXPECT_GE(contrastOver(result, c.grounds), 4.5);
        // The least alpha that reads: a little less does not.
        if (c.raised) {
            EXPECT_LT(contrastOver(at(result, result.alphaF() - 0.01f), c.grounds), 4.5);
        }
    }
}

TEST(TextContrastTest, PaintedColourIsTheBlendAtTheTextsAlpha)
{
    const QColor half = compositedColor(at(Qt::white, 0.5f), QColor(Qt::black));
    EXPECT_NEAR(half.red(), 128, 1);
    EXPECT_EQ(half.alpha(), 255);
    EXPECT_EQ(compositedColor(QColor(10, 20, 30), QColor(Qt::white)), QColor(10, 20, 30));
    // Without a ground the ratio is 21, the highest there is, so an empty list never asks for more
    // alpha.
    EXPECT_DOUBLE_EQ(contrastOver(QColor(Qt::white), {}), 21.0);
    EXPECT_NEAR(contrastOver(QColor(Qt::white), { QColor(Qt::black) }), 21.0, 1e-9);
}

} // namespace

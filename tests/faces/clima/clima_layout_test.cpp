/*
 * Checks the geometry that ClimaLayout derives from a canvas size and a seconds flag. The helper
 * watchFrame recomputes the watch frame from the canvas alone, so the bounds for the font search
 * do not come from the layout under test. The tests build layouts directly, without a view, and
 * compare font sizes, row and line widths, insets and gaps with formulas over the time font that
 * was chosen.
 */
#include "faces/clima/clima_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The watch frame's whole-point width and height on a canvas.
QSizeF watchFrame(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal top = std::min(0.06 * h, 38.0);
    const qreal band = h - top - std::min(0.1 * h, 80.0);
    // The smaller of a width-based limit and the room between the insets wins. On 1280 by 800 the
    // insets are 38 and 80, which leaves 682, well under 1564.16, so the frame fills the band.
    const qreal height = std::min(1.3 * 0.94 * w, band);
    const qreal y = top + (band - height) / 2;
    // Edges are rounded outward before subtracting: at a width of 1280 they move from 38.4 and
    // 1241.6 to 38 and 1242, giving 1204.
    return QSizeF(std::ceil(0.97 * w) - std::floor(0.03 * w), std::ceil(y + height) - std::floor(y));
}

TEST(ClimaLayoutTest, ATinyCanvasKeepsTheFontFloor)
{
    // Zero and negative sizes must land on the same floor as a canvas that is merely small.
    for (const QSizeF size : { QSizeF(40, 30), QSizeF(0, 0), QSizeF(-5, 100) }) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const ClimaLayout layout(false, size.width(), size.height());
        EXPECT_EQ(layout.timeFont.pointSize(), ClimaLayout::minimumTimeFontSize);
        EXPECT_EQ(layout.secondsFont, layout.timeFont);
        EXPECT_EQ(layout.summaryFont.pointSize(), 8);
    }
}

TEST(ClimaLayoutTest, TheTimeGrowsWithTheCanvasAndFitsIt)
{
    qreal previous = 0;
    for (const QSizeF size : { QSizeF(320, 200), QSizeF(800, 500), QSizeF(1280, 800), QSizeF(1920, 1080),
             QSizeF(2560, 1440), QSizeF(3840, 2160) }) {
        SCOPED_TRACE(size.width());
        const ClimaLayout layout(true, size.width(), size.height());
        const qreal p = layout.timeFont.pointSize();
        EXPECT_EQ(p, std::floor(p)) << "whole points";
        EXPECT_GE(p, previous);
        previous = p;
        const QSizeF frame = watchFrame(size);
        // The search's fit: the whole row in 98 % of the watch frame's width, its height in 72 %.
        EXPECT_LE(layout.timeWidth, 0.98 * frame.width());
        EXPECT_LE(std::ceil(layout.timeFont.ascender() - layout.timeFont.descender()) + 0.2 * p, 0.72 * frame.height());
        // One point more no longer fits.
        const kit::Font larger = ClimaLayout::timeFontOfSize(p + 1);
        // The two groups are rounded up separately, as in timeWidth; rounding their sum could come
        // out a point smaller.
        const qreal largerWidth = std::ceil(ClimaLayout::textWidth(QStringLiteral("88:88"), larger))
            + std::ceil(ClimaLayout::textWidth(QStringLiteral(":88"), larger));
        const qreal largerHeight = std::ceil(larger.ascender() - larger.descender()) + 0.2 * (p + 1);
        // Breaking one bound is enough. With the checks above, this pins the size as the largest
        // whole point that fits.
        EXPECT_TRUE(largerWidth > 0.98 * frame.width() || largerHeight > 0.72 * frame.height());
    }
    EXPECT_GT(previous, 200);
}

TEST(ClimaLayoutTest, SecondsWidenTheLinesButNotTheTimeRow)
{
    const ClimaLayout hidden(false, 1920, 1080);
    const ClimaLayout shown(true, 1920, 1080);
    EXPECT_EQ(hidden.timeFont, shown.timeFont);
    EXPECT_EQ(hidden.timeWidth, shown.timeWidth);
    const qreal secondsGroup = std::ceil(ClimaLayout::textWidth(QStringLiteral(":88"), shown.timeFont));
    EXPECT_DOUBLE_EQ(shown.summaryWidth - hidden.summaryWidth, secondsGroup);
    const qreal fourDigits = 4 * ClimaLayout::textWidth(QStringLiteral("8"), hidden.timeFont)
        + ClimaLayout::textWidth(QStringLiteral(":"), ClimaLayout::colonFont(hidden.timeFont.pointSize()));
    EXPECT_DOUBLE_EQ(hidden.summaryWidth, fourDigits);
    // The row reserves room for the seconds even when they are hidden, so switching them on leaves
    // the time font unchanged.
    EXPECT_EQ(hidden.timeWidth,
        std::ceil(ClimaLayout::textWidth(QStringLiteral("88:88"), hidden.timeFont)) + secondsGroup);
}

TEST(ClimaLayoutTest, InsetsGapsAndLineHeight)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        qreal topInset;
        qreal bottomInset;
    };
    // A height of 500 gives 0.06 * 500 = 30 and 0.1 * 500 = 50; a height of 2160 would give 129.6
    // and 216, so the caps 38 and 80 apply.
    const Case cases[] = {
        { "small", QSizeF(800, 500), 30, 50 },
        { "large, insets capped", QSizeF(3840, 2160), 38, 80 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClimaLayout l(false, c.size.width(), c.size.height());
        EXPECT_DOUBLE_EQ(l.watchFrameTopInset, c.topInset);
        EXPECT_DOUBLE_EQ(l.watchFrameBottomInset, c.bottomInset);
        EXPECT_EQ(l.canvasSize, c.size);
        const qreal p = l.timeFont.pointSize();
        EXPECT_DOUBLE_EQ(l.dateTimeGap, -0.06 * p);
        const qreal v = 0.06 * p + (l.timeFont.ascender() - l.timeFont.capHeight()) - std::abs(l.timeFont.descender());
        // The gap may pull the line towards the time but not push it away, so a negative v counts
        // as zero.
        EXPECT_DOUBLE_EQ(l.weatherTimeGap, v >= 0 ? -v : 0.0);
        EXPECT_LE(l.weatherTimeGap, 0);
        const qreal s = l.summaryFont.pointSize();
        EXPECT_DOUBLE_EQ(s, std::max(std::min(0.08 * p, 0.024 * watchFrame(c.size).width()), 8.0));
        EXPECT_DOUBLE_EQ(l.summaryLineHeight,
            std::ceil(l.summaryFont.ascender() - l.summaryFont.descender()) + 0.35 * s);
    }
}

} // namespace

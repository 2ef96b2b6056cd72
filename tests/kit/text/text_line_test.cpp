#include "kit/text/text_line.h"

#include "kit/resources.h"
#include "kit/text/font_registry.h"
#include "kit/text/text_caches.h"
#include "support/pooled_thread_watch.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace kit {
namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

AttributedString text(const QString &string, const Font &font = Font::systemFont(30))
{
    return AttributedString(string, { font });
}

TEST(TextLineTest, KernIsAddedAfterEveryCharacterOfItsRange)
{
    const qreal plain = TextLine(text(QStringLiteral("12:45"))).advanceWidth();
    struct Case
    {
        const char *name;
        qsizetype start;
        qsizetype length;
        qreal expectedExtra;
    };
    const QList<Case> cases {
        { "all characters, the last one included", 0, 5, 5 * 3.0 },
        { "all but the last", 0, 4, 4 * 3.0 },
        { "the colon only", 2, 1, 3.0 },
    };
    for (const Case &c : cases) {
        AttributedString string = text(QStringLiteral("12:45"));
        string.setKern(c.start, c.length, 3.0);
        EXPECT_NEAR(TextLine(string).advanceWidth() - plain, c.expectedExtra, 1e-6) << c.name;
    }
}

TEST(TextLineTest, TypographicBoundsComeFromTheFontsUsed)
{
    const Font font = Font::systemFont(30);
    const TextLine line(text(QStringLiteral("Ag"), font));
    EXPECT_DOUBLE_EQ(line.ascent(), font.ascender());
    EXPECT_DOUBLE_EQ(line.descent(), -font.descender());
    EXPECT_DOUBLE_EQ(line.leading(), font.leading());
    EXPECT_EQ(line.typographicBounds(),
        QRectF(0, -line.ascent(), line.advanceWidth(), line.ascent() + line.descent()));
    EXPECT_LT(line.inkBounds().top(), 0.0);
    EXPECT_GT(line.inkBounds().bottom(), 0.0) << "the g descends below the baseline";
}

TEST(TextLineTest, BaselineOffsetRaisesGlyphs)
{
    AttributedString raised = text(QStringLiteral("x"));
    raised.setBaselineOffset(0, 1, 5.0);
    const TextLine plainLine(text(QStringLiteral("x")));
    const TextLine raisedLine(raised);
    EXPECT_NEAR(raisedLine.inkBounds().top(), plainLine.inkBounds().top() - 5.0, 1e-6);
    EXPECT_NEAR(raisedLine.ascent(), plainLine.ascent() + 5.0, 1e-6);
}

TEST(TextLineTest, LineBreaksStayOnTheLineAsSpaces)
{
    const TextLine broken(text(QStringLiteral("12\n45")));
    EXPECT_NEAR(broken.advanceWidth(), TextLine(text(QStringLiteral("12 45"))).advanceWidth(), 1e-6);
    EXPECT_EQ(broken.string().text(), QStringLiteral("12\n45"));
}

TEST(TextLineTest, EmptyLinesHaveNoInk)
{
    for (const TextLine &line :
        { TextLine(), TextLine(text(QString())), TextLine(text(QStringLiteral("   "))) }) {
        EXPECT_TRUE(line.inkBounds().isNull());
        EXPECT_TRUE(line.outline().isEmpty());
    }
    EXPECT_EQ(TextLine().advanceWidth(), 0.0);
}

TEST(TextLineTest, TruncatesToTheWidthWithAnEllipsis)
{
    const AttributedString string = text(QStringLiteral("Wednesday 12 March"));
    const qreal full = TextLine(string).advanceWidth();
    struct Case
    {
        const char *name;
        qreal width;
        TruncationMode mode;
        bool truncated;
        QString startsWith;
        QString endsWith;
    };
    const QList<Case> cases {
        { "no truncation asked", full / 2, TruncationMode::none, false, "Wednesday", "March" },
        { "wide enough", full, TruncationMode::tail, false, "Wednesday", "March" },
        { "tail", full / 2, TruncationMode::tail, true, "Wed", "\u2026" },
        { "head", full / 2, TruncationMode::head, true, "\u2026", "March" },
        { "middle", full / 2, TruncationMode::middle, true, "We", "ch" },
        { "not even the ellipsis fits", 1.0, TruncationMode::tail, true, "\u2026", "\u2026" },
    };
    for (const Case &c : cases) {
        const TextLine line(string, c.width, c.mode);
        const QString laidOut = line.string().text();
        EXPECT_EQ(line.isTruncated(), c.truncated) << c.name;
        EXPECT_TRUE(laidOut.startsWith(c.startsWith)) << c.name << ": " << laidOut.toStdString();
        EXPECT_TRUE(laidOut.endsWith(c.endsWith)) << c.name << ": " << laidOut.toStdString();
        if (c.truncated && c.width > 1.0) {
            EXPECT_LE(line.advanceWidth(), c.width) << c.name;
            EXPECT_GT(line.advanceWidth(), c.width * 0.8) << c.name << ": keeps as much as fits";
            EXPECT_EQ(laidOut.count(QChar(0x2026)), 1) << c.name;
        }
    }
}

TEST(TextLineTest, TheEllipsisTakesTheAttributesOfTheFirstRemovedCharacter)
{
    AttributedString string = text(QStringLiteral("12:45 Wednesday"));
    string.setForegroundColor(5, 10, blue);
    const TextLine line(
        string, TextLine(text(QStringLiteral("12:45 We"))).advanceWidth(), TruncationMode::tail);
    const AttributedString laidOut = line.string();
    ASSERT_TRUE(laidOut.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(laidOut.attributesAt(laidOut.length() - 1).foregroundColor, blue);
}

TEST(TextLineTest, CharactersMissingFromTheFontFallBackToAnotherFace)
{
    for (const QString &string : { QStringLiteral("12月3日"), QStringLiteral("수요일") }) {
        const TextLine line(text(string));
        EXPECT_FALSE(line.outline().isEmpty()) << string.toStdString();
        EXPECT_GT(line.inkBounds().width(), 30.0) << string.toStdString();
    }
}

TEST(TextLineTest, HanCharactersTakeTheFormsOfTheTextsLanguage)
{
    // 化 is drawn differently in Japanese and Korean; whatever LANG says, the text's language picks the
    // form, through the fallback from a font without Han characters.
    auto outline = [](const Font &font, const QString &language) {
        TextAttributes attributes { font };
        attributes.language = language;
        return TextLine(AttributedString(QStringLiteral("化"), attributes)).outline();
    };
    const Font monospaced = Font::monospacedSystemFont(40);
    const QPainterPath japanese = outline(monospaced, QStringLiteral("ja"));
    const QPainterPath korean = outline(monospaced, QStringLiteral("ko"));
    EXPECT_EQ(japanese, outline(Font(QStringLiteral("Noto Sans CJK JP"), 40), QString()));
    EXPECT_EQ(korean, outline(Font(QStringLiteral("Noto Sans CJK KR"), 40), QString()));
    EXPECT_NE(japanese, korean);
}

TEST(TextLineTest, TextCutInsideACharacterLaysOutAsTheReplacementCharacter)
{
    // A string cut inside an emoji (left()) ends in half of its surrogate pair.
    const QString cut = QStringLiteral("12:30 \U0001F600").left(7);
    for (const QString &tail : { QString(), QStringLiteral(" Mon") }) {
        AttributedString broken = text(cut + tail);
        AttributedString replaced = text(cut.left(6) + QChar(QChar::ReplacementCharacter) + tail);
        for (AttributedString *string : { &broken, &replaced }) {
            string->setForegroundColor(6, string->length(), blue);
            string->setKern(7, string->length(), 2.0);
        }
        const TextLine line(broken);
        const TextLine expected(replaced);
        EXPECT_NEAR(line.advanceWidth(), expected.advanceWidth(), 1e-6) << tail.toStdString();
        EXPECT_EQ(line.outline(), expected.outline()) << tail.toStdString();
    }
}

TEST(TextLineTest, OverlappingContoursAreFilledWithoutHoles)
{
    // Variable fonts keep overlapping contours: an even-odd fill leaves holes where they cross, which
    // the non-zero fill covers. Compare the two fills to find the overlaps, then look at the drawing.
    const QString handjetFile
        = Resources::path(QStringLiteral("Handjet-Variable"), QStringLiteral("ttf"), QStringLiteral("Fonts"));
    ASSERT_TRUE(FontRegistry::registerFile(handjetFile));
    const Font handjet(FontRegistry::postScriptName(handjetFile).value_or(QString()), 200);
    const TextLine line(text(QStringLiteral("8"), handjet.withVariation("wght", 900)));
    const QRectF ink = line.inkBounds();
    const QPointF origin(10 - ink.left(), 10 - ink.top());
    const QSize size = ink.size().toSize() + QSize(20, 20);
    auto render = [&](auto paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(painter);
        return image;
    };
    const QImage drawn = render([&](QPainter &painter) { line.draw(painter, origin); });
    QPainterPath evenOdd = line.outline();
    evenOdd.setFillRule(Qt::OddEvenFill);
    const QImage holes
        = render([&](QPainter &painter) { painter.fillPath(evenOdd.translated(origin), Qt::black); });
    EXPECT_EQ(line.outline().fillRule(), Qt::WindingFill);

    const QPainterPath outline = line.outline().translated(origin);
    auto isOverlap = [&](int x, int y) {
        return outline.contains(QPointF(x + 0.5, y + 0.5)) && qAlpha(holes.pixel(x, y)) == 0;
    };
    int overlaps = 0;
    for (int y = 1; y + 1 < size.height(); ++y) {
        for (int x = 1; x + 1 < size.width(); ++x) {
            // Inside an overlap, away from its antialiased edges.
            bool interior = true;
            for (int dy = -1; dy <= 1 && interior; ++dy) {
                for (int dx = -1; dx <= 1 && interior; ++dx)
                    interior = isOverlap(x + dx, y + dy);
            }
            if (!interior)
                continue;
            ++overlaps;
            EXPECT_EQ(qAlpha(drawn.pixel(x, y)), 255) << "hole at " << x << "," << y;
        }
    }
    EXPECT_GT(overlaps, 0) << "the glyph has overlapping contours";
}

TEST(TextLineTest, DrawsEachRangeInItsColour)
{
    AttributedString string = text(QStringLiteral("1:1"), Font::systemFont(40, FontWeight::bold));
    string.setForegroundColor(0, 3, red);
    string.setForegroundColor(1, 1, blue);
    const TextLine line(string);
    QImage image(qCeil(line.advanceWidth()) + 10, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setOpacity(1.0);
    line.draw(painter, QPointF(5, 50));
    painter.end();
    int reds = 0;
    int blues = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            reds += c == red;
            blues += c == blue;
        }
    }
    EXPECT_GT(reds, 50);
    EXPECT_GT(blues, 20);
    EXPECT_EQ(painter.isActive(), false);
}

} // namespace
} // namespace kit

namespace kit {
namespace {

// A repaint of a part of a line (a clip around a few of its glyphs) fills the pixels a whole drawing
// fills there, in two colours, on a plain and a turned painter: the glyphs beyond the clip are left out.
TEST(TextLineTest, AClippedDrawingIsTheWholeDrawingWithinTheClip)
{
    AttributedString string = text(QStringLiteral("10:42:17 WAVE"), Font::systemFont(48));
    string.setForegroundColor(2, 1, QColor(200, 30, 30, 160));
    const TextLine line(string);
    for (const qreal turn : { 0.0, 7.0 }) {
        for (const QRect &clip : { QRect(40, 10, 60, 60), QRect(0, 0, 2, 80), QRect(150, 0, 300, 80) }) {
            SCOPED_TRACE(testing::Message() << "turn " << turn << ", clip " << clip.x() << "," << clip.width());
            const auto draw = [&](bool clipped) {
                QImage image(460, 80, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                if (clipped)
                    painter.setClipRect(clip);
                painter.rotate(turn);
                line.draw(painter, QPointF(10, 56));
                painter.end();
                return image.copy(clip);
            };
            EXPECT_EQ(draw(true), draw(false));
        }
    }
}

} // namespace
} // namespace kit

namespace kit {
namespace {

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, std::abs(qRed(left[x]) - qRed(right[x])),
                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x])),
                std::abs(qAlpha(left[x]) - qAlpha(right[x])) });
        }
    }
    return largest;
}

// Glyphs are drawn from kept pictures of them: the same text drawn again, at other fractions of a pixel,
// scales and colours, must look as its outline filled there, and a picture kept for one case never shows
// in another.
TEST(TextLineTest, DrawingLooksAsTheOutlineFilledWhereverItLands)
{
    const struct
    {
        const char *name;
        QColor color;
        qreal scale;
        QPointF origin;
    } cases[] = {
        { "whole pixels", QColor(20, 30, 40), 1, QPointF(4, 40) },
        { "a fraction of a pixel over", QColor(20, 30, 40), 1, QPointF(4.3, 40.6) },
        { "translucent", QColor(200, 30, 40, 120), 1, QPointF(4.3, 40.6) },
        { "denser", QColor(200, 30, 40, 120), 2, QPointF(4.3, 40.6) },
        { "between densities", QColor(0, 90, 200), 1.5, QPointF(5.77, 41.1) },
        { "whole pixels again", QColor(20, 30, 40), 1, QPointF(4, 40) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TextLine line(AttributedString(QStringLiteral("Quartz 12:47 fig"), { Font::systemFont(30), c.color }));
        const auto image = [&] {
            QImage made((QSizeF(320, 60) * c.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            made.setDevicePixelRatio(c.scale);
            made.fill(QColor(240, 240, 230));
            return made;
        };
        QImage drawn = image();
        {
            QPainter painter(&drawn);
            line.draw(painter, c.origin);
        }
        QImage filled = image();
        {
            QPainter painter(&filled);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(line.outline().translated(c.origin), c.color);
        }
        // Where the antialiased edges of two neighbouring glyphs share a pixel, pictures blend (a + b - ab)
        // where one fill adds their coverage: a few levels. A wrong picture is off by far more.
        EXPECT_LE(largestDifference(drawn, filled), 16);
    }
}

// Text on the move (a rolling digit, a card turning) is drawn at another fraction of a pixel or scale at
// each frame: a picture kept of each step would never be drawn again, and would push out the pictures of
// text that stands still. Each step still looks as it does drawn there at rest.
TEST(TextLineTest, TextOnTheMoveKeepsNoPicturesOfItsSteps)
{
    // A size no other test draws at, so that no picture of it is kept yet.
    const TextLine line(AttributedString(QStringLiteral("47"), { Font::systemFont(71), QColor(20, 30, 40) }));
    const auto drawAt = [&](QPointF origin, qreal scale) {
        QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        line.draw(painter, origin);
        return image;
    };
    drawAt(QPointF(10, 90), 1);
    const qsizetype standing = TextCaches::counts().glyphPictures;
    QImage step;
    for (int i = 1; i <= 5; ++i)
        step = drawAt(QPointF(10 + i * 0.2, 90 + i * 0.3), 1 + i * 0.02);
    EXPECT_EQ(TextCaches::counts().glyphPictures, standing) << "a picture of a step was kept";

    // Come to rest, it is drawn again where it stopped (an exposure, a neighbour's repaint): from then on
    // from pictures kept of it there, which look as the step did.
    EXPECT_EQ(drawAt(QPointF(11, 91.5), 1.1), step);
    EXPECT_GT(TextCaches::counts().glyphPictures, standing);
    EXPECT_EQ(drawAt(QPointF(11, 91.5), 1.1), step);
}

// A large glyph (a clock's digit) is kept as its coverage, and in colour only while drawn lately: drawn in
// any colour, from a picture made now, from the coverage another colour left (at rest or on the move) or
// from the colour kept, it must be the very pixels the glyph filled in that colour gives (approved
// pictures compare exactly).
TEST(TextLineTest, LargeGlyphsDrawnFromTheirCoverageAreThePixelsOfTheirFill)
{
    const struct
    {
        const char *name;
        QColor color;
        qreal scale;
    } cases[] = {
        { "opaque", QColor(20, 30, 40), 1 },
        { "white", QColor(Qt::white), 1 },
        { "translucent", QColor(200, 30, 40, 120), 1 },
        { "nearly opaque", QColor::fromRgbF(0.9f, 0.85f, 0.7f, 0.95f), 2 },
        { "faint", QColor(90, 200, 250, 9), 1.5 },
    };
    const QPointF start(5, 180);
    const QPointF rest(6.3, 181.7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto lineIn = [&](const QColor &color) {
            return TextLine(AttributedString(QStringLiteral("28"), { Font::systemFont(151), color }));
        };
        const auto drawAt = [&](const TextLine &line, QPointF origin) {
            QImage image((QSizeF(300, 220) * c.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.scale);
            image.fill(QColor(60, 120, 90));
            QPainter painter(&image);
            line.draw(painter, origin);
            return image;
        };
        TextCaches::clear();
        // On the move with nothing kept: filled in its colour and let go.
        const TextLine moving = lineIn(c.color);
        drawAt(moving, start);
        const QImage filled = drawAt(moving, rest);

        const TextLine other = lineIn(QColor(240, 200, 10, 200));
        drawAt(other, rest);
        const TextLine passing = lineIn(c.color);
        drawAt(passing, start);
        EXPECT_EQ(drawAt(passing, rest), filled) << "on the move, from the coverage another colour left";
        const TextLine line = lineIn(c.color);
        EXPECT_EQ(drawAt(line, rest), filled) << "from the coverage another colour left";
        EXPECT_EQ(drawAt(line, rest), filled) << "from the colour kept";

        TextCaches::clear();
        const TextLine fresh = lineIn(c.color);
        EXPECT_EQ(drawAt(fresh, rest), filled) << "from a picture made now";
    }
}

// Text in a clear colour (a colon faded out) leaves what is under it as it was and makes no picture of
// its glyphs; where it replaces what is under it (source mode), its glyphs still clear their pixels.
TEST(TextLineTest, TextInAClearColourDrawsNothingOverWhatIsThere)
{
    const TextLine clear(
        AttributedString(QStringLiteral(":08"), { Font::systemFont(40), QColor(200, 30, 40, 0) }));
    const auto drawn = [&](QPainter::CompositionMode mode) {
        QImage image(200, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(60, 120, 90));
        QPainter painter(&image);
        painter.setCompositionMode(mode);
        clear.draw(painter, QPointF(10.3, 60.6));
        return image;
    };
    QImage untouched(200, 80, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(QColor(60, 120, 90));
    TextCaches::clear();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(drawn(QPainter::CompositionMode_SourceOver), untouched);
    EXPECT_EQ(TextCaches::counts().glyphPictures, 0);
    EXPECT_NE(drawn(QPainter::CompositionMode_Source), untouched) << "source mode clears under the glyphs";
}

} // namespace
} // namespace kit

namespace kit {
namespace {

// A large glyph's picture (a clock's digits) is filled on the drawing thread: Qt's raster engine hands a
// fill of that many rows to its pool, which a desktop clock must never wake.
TEST(TextLineTest, LargeGlyphPicturesAreMadeWithoutThePool)
{
    test::PooledThreadWatch pool;
    for (const QColor &color : { QColor(20, 30, 40), QColor(200, 30, 40, 120) }) {
        SCOPED_TRACE(color.name(QColor::HexArgb).toStdString());
        // A size no other test draws at, so that the pictures are made here.
        const TextLine line(AttributedString(QStringLiteral("08"), { Font::systemFont(333), color }));
        QImage image(480, 420, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        pool.reset();
        {
            QPainter painter(&image);
            line.draw(painter, QPointF(10.25, 340.5));
        }
        EXPECT_FALSE(pool.sawWork()) << "a pooled thread woke";
        QImage blank(image.size(), image.format());
        blank.fill(Qt::white);
        EXPECT_NE(image, blank) << "nothing drawn";
    }
}

} // namespace
} // namespace kit

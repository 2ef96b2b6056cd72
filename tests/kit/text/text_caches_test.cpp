#include "kit/text/text_caches.h"

#include "kit/text/text_block.h"
#include "kit/text/text_engine_p.h"
#include "kit/text/text_line.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QThread>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

namespace kit {
namespace {

AttributedString text(const QString &string)
{
    return AttributedString(string, { Font::systemFont(30) });
}

QImage render(const std::function<void(QPainter &)> &draw)
{
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// What a window draws: a line and a wrapped block, laid out anew each time as views do.
QImage drawLineAndBlock()
{
    return render([](QPainter &painter) {
        TextLine(text(QStringLiteral("12:45 Tuesday"))).draw(painter, QPointF(10, 40));
        TextBlock(text(QStringLiteral("A quote that wraps over lines")), 300).draw(painter, QPointF(10, 60));
    });
}

// The font files mapped into the process now: FreeType maps each open face's file.
QSet<QByteArray> mappedFontFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QByteArray> files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/'));
        if (line.contains('/') && (path.endsWith(".ttf") || path.endsWith(".otf") || path.endsWith(".ttc")))
            files.insert(path);
    }
    return files;
}

TEST(TextCachesTest, DrawingFillsEveryCacheAndClearingEmptiesThemWithoutChangingWhatIsDrawn)
{
    TextCaches::clear();
    const QImage first = drawLineAndBlock();
    const TextCaches::Counts filled = TextCaches::counts();
    EXPECT_GT(filled.lines, 0);
    EXPECT_GT(filled.blocks, 0);
    EXPECT_GT(filled.glyphOutlines, 0);
    EXPECT_GT(filled.glyphPictures, 0);

    TextCaches::clear();
    EXPECT_EQ(TextCaches::counts(), TextCaches::Counts {});

    EXPECT_EQ(drawLineAndBlock(), first) << "drawn again from empty caches";
    EXPECT_EQ(TextCaches::counts(), filled) << "the same drawing fills them as before";
}

// A clock's trim once a minute: the two digits drawn large are let go in colour, their coverage and the
// rest stay, and they draw as before.
TEST(TextCachesTest, TrimmingLetsGoOfLargeGlyphsInColourOnly)
{
    TextCaches::clear();
    const auto draw = [] {
        return render([](QPainter &painter) {
            TextLine(AttributedString(QStringLiteral("47"), { Font::systemFont(150), QColor(20, 30, 40) }))
                .draw(painter, QPointF(10, 160));
            TextLine(text(QStringLiteral("ab"))).draw(painter, QPointF(300, 40));
        });
    };
    const QImage first = draw();
    const TextCaches::Counts filled = TextCaches::counts();
    TextCaches::trim();
    TextCaches::Counts trimmed = filled;
    trimmed.glyphPictures -= 2;
    EXPECT_EQ(TextCaches::counts(), trimmed);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(TextCaches::counts().glyphPictures, filled.glyphPictures);
}

TEST(TextCachesTest, ALayoutHeldAcrossAClearStillDraws)
{
    TextCaches::clear();
    const TextLine line(text(QStringLiteral("Held")));
    const TextBlock block(text(QStringLiteral("Held over lines")), 120);
    const auto draw = [&](QPainter &painter) {
        line.draw(painter, QPointF(10, 40));
        block.draw(painter, QPointF(10, 60));
    };
    const QImage before = render(draw);
    TextCaches::clear();
    EXPECT_EQ(render(draw), before);
}

TEST(TextCachesTest, ClearingLetsGoOfTheFontsLoadedBefore)
{
    drawLineAndBlock();
    PangoFontMap *before = pango_context_get_font_map(TextEngine::instance().context());
    static std::atomic<bool> gone;
    gone = false;
    g_object_weak_ref(
        G_OBJECT(before), [](gpointer, GObject *) { gone = true; }, nullptr);

    TextCaches::clear();
    // Pango's matching thread may hold the old fonts a moment longer.
    for (int i = 0; i < 400 && !gone; ++i)
        QThread::msleep(5);
    EXPECT_TRUE(gone) << "the fonts loaded before the clear are still held";
}

TEST(TextCachesTest, ClearingUnmapsTheFontFilesOnlyClearedLayoutsUsed)
{
    drawLineAndBlock();
    const QSet<QByteArray> loaded = mappedFontFiles();
    ASSERT_FALSE(loaded.isEmpty()) << "drawing text maps its font file";

    TextCaches::clear();
    // Pango's matching thread may hold the old fonts a moment longer.
    for (int i = 0; i < 400 && mappedFontFiles().intersects(loaded); ++i)
        QThread::msleep(5);
    EXPECT_EQ(mappedFontFiles() & loaded, QSet<QByteArray> {}) << "cairo still holds their fonts";
}

} // namespace
} // namespace kit

// Inline raster drawing: the same pixels as QPainter's own calls, without Qt's thread pool.
#include "kit/coverage_p.h"
#include "kit/graphics/rounded_shape.h"
#include "kit/inline_raster.h"

#include "support/pooled_thread_watch.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

namespace {

// A canvas larger than the raster engine splits among its pool, over an opaque pattern so that blending
// shows.
QImage canvas(qreal dpr)
{
    QImage image(QSize(420, 320) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    for (int y = 0; y < 320; y += 20)
        for (int x = 0; x < 420; x += 20)
            painter.fillRect(
                QRect(x, y, 20, 20), ((x + y) / 20) % 2 ? QColor(230, 230, 210) : QColor(40, 60, 80));
    return image;
}

QImage photo()
{
    QImage image(300, 220, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, (x * y) % 256, 60 + (x + y) % 196));
    return image;
}

// A card with soft shading and a sharp-edged mark, as a flip panel's half is: detail a projection
// foreshortens without aliasing, so that sampling it a little apart changes a pixel only a little.
QImage card()
{
    QImage image(300, 220, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 300, 220);
    shade.setColorAt(0, QColor(60, 60, 70));
    shade.setColorAt(1, QColor(200, 190, 160));
    painter.fillRect(image.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 250, 250));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(90, 40, 120, 140));
    return image;
}

QPainterPath blob()
{
    QPainterPath path;
    path.addEllipse(QRectF(30.3, 20.6, 340, 270));
    path.addText(QPointF(60, 200), QFont(QStringLiteral("DejaVu Sans"), 120), QStringLiteral("12:45"));
    return path;
}

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(
                { largest, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                    std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) });
        }
    }
    return largest;
}

struct Drawing
{
    const char *name;
    // Draws with QPainter's own calls (inline = false) or with InlineRaster's.
    std::function<void(QPainter &, bool inlineRaster)> draw;
    // How far a channel may differ from QPainter's drawing: 0 where the arithmetic is the engine's own.
    int tolerance = 0;
};

std::vector<Drawing> drawings()
{
    const QImage image = photo();
    const QImage turning = card();
    QLinearGradient across(0, 0, 400, 40);
    across.setColorAt(0, QColor(255, 0, 0, 200));
    across.setColorAt(1, QColor(0, 0, 255, 255));
    QRadialGradient round(QPointF(200, 150), 180);
    round.setColorAt(0, Qt::white);
    round.setColorAt(1, QColor(0, 80, 0, 120));
    const auto fill = [](const QBrush &brush) {
        return [brush](QPainter &p, bool inlineRaster) {
            inlineRaster ? kit::InlineRaster::fillPath(p, blob(), brush) : p.fillPath(blob(), brush);
        };
    };
    const auto stroke = [](const QPen &pen) {
        return [pen](QPainter &p, bool inlineRaster) {
            inlineRaster ? kit::InlineRaster::strokePath(p, blob(), pen) : p.strokePath(blob(), pen);
        };
    };
    const auto rect = [](const QRectF &r, const QBrush &brush) {
        return [r, brush](QPainter &p, bool inlineRaster) {
            inlineRaster ? kit::InlineRaster::fillRect(p, r, brush) : p.fillRect(r, brush);
        };
    };
    // A rounded rectangle filled as its straight middle and its corners, against the whole path.
    const auto rounded = [](const QRectF &r, qreal radius, kit::CornerCurve curve, const QColor &color) {
        return [=](QPainter &p, bool inlineRaster) {
            const QPainterPath shape = kit::RoundedShape::rect(r, radius, curve);
            if (inlineRaster)
                kit::InlineRaster::fillRoundedRect(
                    p, shape, r, kit::RoundedShape::cornerExtent(radius, r.size(), curve), color);
            else
                p.fillPath(shape, color);
        };
    };
    return {
        { "opaque path", fill(QColor(200, 30, 30)) },
        { "rounded rectangle",
            rounded(QRectF(12.3, 9.6, 370.2, 260.7), 40, kit::CornerCurve::circular, QColor(30, 40, 200)),
            2 },
        { "translucent continuous rounded rectangle",
            rounded(
                QRectF(12.3, 9.6, 370.2, 260.7), 40, kit::CornerCurve::continuous, QColor(200, 40, 30, 120)),
            2 },
        { "rounded rectangle upside down",
            [rounded](QPainter &p, bool inlineRaster) {
                p.setTransform(QTransform(1, 0, 0, -1, 0.4, 300.3));
                rounded(QRectF(20.5, 11.25, 300, 250), 60, kit::CornerCurve::continuous,
                    QColor(0, 90, 90, 200))(p, inlineRaster);
            },
            2 },
        { "translucent path", fill(QColor(0, 0, 255, 128)), 2 },
        { "opaque path at half opacity",
            [](QPainter &p, bool inlineRaster) {
                p.setOpacity(0.5);
                inlineRaster ? kit::InlineRaster::fillPath(p, blob(), QColor(250, 250, 0))
                             : p.fillPath(blob(), QColor(250, 250, 0));
            },
            2 },
        { "opaque stroke", stroke(QPen(QColor(20, 160, 20), 7)) },
        { "translucent stroke", stroke(QPen(QColor(255, 0, 0, 100), 11, Qt::SolidLine, Qt::RoundCap)), 2 },
        { "gradient path", fill(round), 2 },
        { "opaque rectangle", rect(QRectF(5.5, 7.25, 390.5, 290.3), QColor(10, 20, 30)) },
        { "translucent rectangle", rect(QRectF(5.5, 7.25, 390.5, 290.3), QColor(0, 128, 0, 90)) },
        { "linear gradient", rect(QRectF(10, 10, 380, 280), across) },
        { "radial gradient", rect(QRectF(0, 0, 420, 320), round) },
        { "image one to one",
            [image](QPainter &p, bool inlineRaster) {
                inlineRaster ? kit::InlineRaster::drawImage(p, QPointF(13, 17), image)
                             : p.drawImage(QPointF(13, 17), image);
            } },
        { "image at half opacity",
            [image](QPainter &p, bool inlineRaster) {
                p.setOpacity(0.5);
                inlineRaster ? kit::InlineRaster::drawImage(p, QPointF(40, 30), image)
                             : p.drawImage(QPointF(40, 30), image);
            } },
        { "image scaled",
            [image](QPainter &p, bool inlineRaster) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                const QRectF target(3.5, 2, 400, 300);
                inlineRaster ? kit::InlineRaster::drawImage(p, target, image) : p.drawImage(target, image);
            } },
        // Cut into bands, a turned image's bilinear samples land a little apart along the cuts.
        { "image turned",
            [image](QPainter &p, bool inlineRaster) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.translate(210, 160);
                p.rotate(20);
                inlineRaster ? kit::InlineRaster::drawImage(p, QPointF(-150, -110), image)
                             : p.drawImage(QPointF(-150, -110), image);
            },
            12 },
        // A card turning away in perspective about its horizontal axis, gently and steeply foreshortened:
        // drawn in affine bands that meet the projection within a tenth of a pixel (the card's sharp edge
        // moves by that much).
        { "image projected",
            [turning](QPainter &p, bool inlineRaster) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setTransform(QTransform().rotate(35, Qt::XAxis) * QTransform::fromTranslate(210, 160));
                inlineRaster ? kit::InlineRaster::drawImage(p, QPointF(-150, -110), turning)
                             : p.drawImage(QPointF(-150, -110), turning);
            },
            16 },
        { "image steeply projected",
            [turning](QPainter &p, bool inlineRaster) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setTransform(QTransform().rotate(-78, Qt::XAxis) * QTransform::fromTranslate(210, 40));
                inlineRaster ? kit::InlineRaster::drawImage(p, QPointF(-150, 0), turning)
                             : p.drawImage(QPointF(-150, 0), turning);
            },
            16 },
    };
}

class InlineRasterTest : public testing::TestWithParam<qreal>
{
};

TEST_P(InlineRasterTest, DrawsWhatQPainterDrawsWithoutThePool)
{
    const qreal dpr = GetParam();
    test::PooledThreadWatch pool;
    bool plainUsedPool = false;
    for (const Drawing &drawing : drawings()) {
        // Unclipped, under a rectangle, and under a rounded layer's path clip (kept by the engine as spans).
        for (const char *clip : { "", ", clipped", ", clipped to many places", ", under a rounded clip" }) {
            SCOPED_TRACE(testing::Message() << drawing.name << clip);
            const bool pathClip = std::string_view(clip) == ", under a rounded clip";
            QImage expected = canvas(dpr);
            QImage actual = canvas(dpr);
            const auto paint = [&](QImage &image, bool inlineRaster) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // A repaint of many places side by side, as the renderer tells it.
                QRegion places;
                for (int column = 0; column < 12; ++column)
                    places += QRect(25 + column * 30, 30, 20, 240);
                const kit::InlineRaster::ClipRectsPerRow rects(
                    std::string_view(clip) == ", clipped to many places" ? places.rectCount() : 1);
                if (std::string_view(clip) == ", clipped")
                    painter.setClipRect(QRect(25, 30, 300, 240));
                else if (std::string_view(clip) == ", clipped to many places")
                    painter.setClipRegion(places);
                else if (*clip != 0)
                    painter.setClipPath(kit::RoundedShape::rect(QRectF(20.5, 25.5, 330, 250), 48));
                drawing.draw(painter, inlineRaster);
            };
            pool.reset();
            paint(expected, false);
            plainUsedPool = plainUsedPool || pool.sawWork();
            pool.reset();
            paint(actual, true);
            // Under a path clip the engine's spans a row are many where the outline bends: bands do not
            // keep it from its pool there.
            if (!pathClip) {
                EXPECT_FALSE(pool.sawWork()) << "a pooled thread woke";
            }
            EXPECT_LE(largestDifference(expected, actual), std::max(drawing.tolerance, pathClip ? 1 : 0));
        }
    }
    EXPECT_TRUE(plainUsedPool) << "these drawings are large enough for QPainter to use its pool";
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, InlineRasterTest, testing::Values(1.0, 2.0),
    [](const testing::TestParamInfo<qreal> &info) { return info.param == 1.0 ? "Ratio1" : "Ratio2"; });

TEST(InlineRasterTest, ImageWithItsOwnPixelRatioLandsOneToOne)
{
    QImage image = photo();
    image.setDevicePixelRatio(2);
    QImage expected = canvas(2);
    QImage actual = canvas(2);
    {
        QPainter painter(&expected);
        painter.drawImage(QPointF(10.5, 20), image);
    }
    test::PooledThreadWatch pool;
    {
        QPainter painter(&actual);
        kit::InlineRaster::drawImage(painter, QPointF(10.5, 20), image);
    }
    EXPECT_FALSE(pool.sawWork());
    EXPECT_EQ(largestDifference(expected, actual), 0);
}

// The renderer draws a group's image (at the device's pixel ratio) into an alpha mask to cast its shadow.
TEST(InlineRasterTest, AnImageLandsOneToOneInAnAlphaMask)
{
    for (const qreal dpr : { 1.0, 2.0 }) {
        SCOPED_TRACE(dpr);
        QImage group = photo();
        group.setDevicePixelRatio(dpr);
        const auto draw = [&](bool inlineRaster) {
            QImage mask(340, 260, QImage::Format_Alpha8);
            mask.fill(0);
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF target(QPointF(17, 21), QSizeF(group.size()));
            inlineRaster ? kit::InlineRaster::drawImage(painter, target, group)
                         : painter.drawImage(target, group);
            painter.end();
            return mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const QImage expected = draw(false);
        test::PooledThreadWatch pool;
        const QImage actual = draw(true);
        EXPECT_FALSE(pool.sawWork());
        EXPECT_EQ(largestDifference(expected, actual), 0);
    }
}

// A repaint of a small part of a long stroke strokes only the pieces that can reach it: where pieces are
// left out, the pixels in the clip are the ones the whole stroke paints (caps at the cuts stay outside it,
// a closed ring keeps its join, a curve is cut into halves of the same curve).
TEST(InlineRasterTest, AStrokeClippedToASmallPartPaintsWhatTheWholeStrokePaints)
{
    QPainterPath ring;
    ring.moveTo(360, 160);
    ring.arcTo(QRectF(60, 10, 300, 300), 0, 360);
    QPainterPath zigzag;
    zigzag.moveTo(20, 300);
    for (int i = 1; i <= 8; ++i)
        zigzag.lineTo(20 + 48 * i, i % 2 ? 40 : 300);
    QPainterPath square;
    square.addRect(QRectF(40.5, 40.5, 330, 240));
    struct Case
    {
        const char *name;
        QPainterPath path;
        QPen pen;
    };
    const QColor translucent(200, 40, 40, 170);
    const Case cases[] = {
        { "ring, thin", ring, QPen(translucent, 2) },
        { "ring, flat caps", ring, QPen(translucent, 14, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) },
        { "zigzag, miter joins", zigzag, QPen(translucent, 9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) },
        { "zigzag, round", zigzag, QPen(translucent, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) },
        { "closed rectangle", square, QPen(translucent, 11, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) },
        { "ring, gradient pen", ring, QPen(QBrush(QLinearGradient(0, 0, 400, 300)), 6) },
    };
    // On a curve, on a ring's start, on a corner and on a closed path's first corner.
    const QRect clips[] = { QRect(200, 300, 30, 16), QRect(350, 150, 20, 20), QRect(60, 30, 24, 24),
        QRect(30, 30, 20, 20), QRect(150, 150, 40, 40) };
    for (const qreal dpr : { 1.0, 2.0 })
        for (const Case &c : cases)
            for (const QRect &clip : clips) {
                SCOPED_TRACE(
                    testing::Message() << c.name << " in " << clip.x() << "," << clip.y() << " at " << dpr);
                QImage expected = canvas(dpr);
                QImage actual = canvas(dpr);
                const auto paint = [&](QImage &image, bool inlineRaster) {
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setClipRect(clip);
                    inlineRaster ? kit::InlineRaster::strokePath(painter, c.path, c.pen)
                                 : painter.strokePath(c.path, c.pen);
                };
                paint(expected, false);
                paint(actual, true);
                EXPECT_LE(largestDifference(expected, actual), 2);
            }
}

// Small translucent fills one after another draw into one kept image: each shows only its own pixels, not
// those a larger fill before it left there, also where it is wider but shorter than that one.
TEST(InlineRasterTest, SmallFillsInTurnShowNothingOfTheOnesBefore)
{
    const QColor translucent(30, 160, 90, 140);
    const QRectF fills[] = { QRectF(40.5, 40.5, 120, 90), QRectF(200.25, 60, 30, 20),
        QRectF(60, 200.5, 200, 12), QRectF(300, 240, 8, 8) };
    QImage expected = canvas(1);
    QImage actual = canvas(1);
    for (const QRectF &fill : fills) {
        SCOPED_TRACE(testing::Message() << fill.width() << "x" << fill.height());
        QPainterPath shape;
        shape.addEllipse(fill);
        for (QImage *image : { &expected, &actual }) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::Antialiasing);
            image == &actual ? kit::InlineRaster::fillPath(painter, shape, translucent)
                             : painter.fillPath(shape, translucent);
        }
        EXPECT_EQ(largestDifference(expected, actual), 0);
    }
}

// A projected image under a clip of its own is drawn into pixels that fills before it used too, each of
// another shape: it shows nothing of them.
TEST(InlineRasterTest, AProjectedImageShowsNothingOfTheFillsBefore)
{
    const QImage turning = card().scaled(200, 140);
    const auto project = [&turning](QImage &image) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(kit::RoundedShape::rect(QRectF(100.5, 60.5, 220, 160), 24));
        painter.setTransform(QTransform().rotate(-40, Qt::XAxis) * QTransform::fromTranslate(210, 200));
        kit::InlineRaster::drawImage(painter, QPointF(-100, -140), turning);
    };
    QImage first = canvas(1);
    project(first);
    // Wide and flat, then narrow and tall: translucent fills drawn through images of their own shapes.
    for (const QRectF &fill : { QRectF(10.5, 20.5, 400, 60), QRectF(30.25, 10, 40, 300) }) {
        SCOPED_TRACE(testing::Message() << fill.width() << "x" << fill.height());
        QImage scratch = canvas(1);
        {
            QPainter painter(&scratch);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addEllipse(fill);
            kit::InlineRaster::fillPath(painter, shape, QColor(200, 30, 30, 150));
        }
        QImage after = canvas(1);
        project(after);
        EXPECT_EQ(largestDifference(first, after), 0);
    }
}

// A small fill drawn again where it was comes from the coverage kept of it, coloured anew: whatever the
// colour, and whether the fill is drawn for the first time, made into coverage or taken from it, the pixels
// are those QPainter fills. A quarter of a pixel away, or at another scale, is another fill.
TEST(InlineRasterTest, SmallFillsDrawnAgainFromTheirCoverageAreThePixelsOfTheirFill)
{
    const QColor colours[] = { QColor(30, 160, 90, 140), QColor(255, 255, 255, 242), QColor(200, 40, 40, 8),
        QColor(10, 20, 30, 254), QColor(250, 200, 0, 56) };
    QPainterPath dot;
    dot.addEllipse(QRectF(200.3, 100.6, 14, 14));
    QPainterPath nudged = dot.translated(0.25, 0);
    // On whole pixels, where its straight middle fills as the path does.
    const QRectF card(60, 60, 300, 200);
    const QPainterPath cardShape = kit::RoundedShape::rect(card, 24);
    for (const qreal dpr : { 1.0, 2.0 }) {
        // The largest difference between a fill drawn inline and by QPainter, under `clip`.
        const auto difference = [dpr](const QRect &clip, const std::function<void(QPainter &, bool)> &fill) {
            QImage expected = canvas(dpr);
            QImage actual = canvas(dpr);
            for (QImage *image : { &expected, &actual }) {
                QPainter painter(image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setClipRect(clip);
                fill(painter, image == &actual);
            }
            return largestDifference(expected, actual);
        };
        // Each fill is drawn in turn: the dot again and again between its nudged self, the card's corners
        // under a clip over one of them and one over the dot.
        int turn = 0;
        for (int round = 0; round < 3; ++round) {
            for (const QPainterPath *path : { &dot, &nudged, &dot }) {
                const QColor colour = colours[turn++ % std::size(colours)];
                SCOPED_TRACE(testing::Message()
                    << "dot " << (path == &dot ? "" : "nudged ") << "round " << round << " at " << dpr
                    << " in " << qPrintable(colour.name(QColor::HexArgb)));
                ASSERT_EQ(difference(QRect(190, 90, 40, 40),
                              [&](QPainter &painter, bool inlined) {
                                  inlined ? kit::InlineRaster::fillPath(painter, *path, colour)
                                          : painter.fillPath(*path, colour);
                              }),
                    0);
            }
            const QColor colour = colours[turn++ % std::size(colours)];
            SCOPED_TRACE(testing::Message() << "card round " << round << " at " << dpr);
            const qreal extent
                = kit::RoundedShape::cornerExtent(24, card.size(), kit::CornerCurve::continuous);
            ASSERT_EQ(difference(QRect(40, 40, 60, 50),
                          [&](QPainter &painter, bool inlined) {
                              inlined ? kit::InlineRaster::fillRoundedRect(
                                  painter, cardShape, card, extent, colour)
                                      : painter.fillPath(cardShape, colour);
                          }),
                0);
        }
    }
}

// The pixel a coverage is coloured with is the one the engine fills the colour with: 8-bit, 16-bit and
// floating-point colours at every alpha.
TEST(InlineRasterTest, AColourOnCoverageIsThePixelTheEngineFillsItWith)
{
    std::srand(7);
    const auto unit = [] { return float(std::rand()) / float(RAND_MAX); };
    for (int i = 0; i < 20000; ++i) {
        const int alpha = i % 256;
        const QColor colour = i % 3 == 0
            ? QColor(std::rand() & 0xff, std::rand() & 0xff, std::rand() & 0xff, alpha)
            : i % 3 == 1 ? QColor::fromRgba64(std::rand() & 0xffff, std::rand() & 0xffff,
                  std::rand() & 0xffff, quint16(alpha * 257 + std::rand() % 257))
                         : QColor::fromHsvF(unit(), unit(), unit(), unit());
        QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter fill(&one);
            fill.setCompositionMode(QPainter::CompositionMode_Source);
            fill.fillRect(QRect(0, 0, 1, 1), colour);
        }
        ASSERT_EQ(kit::enginePixel(colour), reinterpret_cast<const quint32 *>(one.constBits())[0])
            << qPrintable(colour.name(QColor::HexArgb));
    }
}

} // namespace

// A fill in rows is the fill of the whole within a few levels, with or without a clip, opaque or not, in
// another composition mode, and with the anchor below the path; drawn moved by whole pixels and clipped
// to a part, each pixel is the very pixel of the whole drawing.
TEST(InlineRasterTest, AFillInRowsIsTheWholeFillAndCutAlikeWherever)
{
    // A long slanted bar, and a band of two subpaths that overlap (winding), each taller than a piece.
    QPainterPath bar;
    bar.moveTo(30.3, 20.7);
    bar.lineTo(380.2, 290.1);
    bar.lineTo(371.6, 301.4);
    bar.lineTo(21.7, 32.0);
    bar.closeSubpath();
    QPainterPath crossing;
    crossing.addPolygon(QPolygonF({ { 40.5, 280 }, { 300, 30.25 }, { 330, 60.75 }, { 70.5, 310 } }));
    crossing.closeSubpath();
    crossing.addPolygon(QPolygonF({ { 60.25, 40 }, { 320.5, 270 }, { 290, 300.5 }, { 30.75, 70 } }));
    crossing.closeSubpath();
    struct Case
    {
        const char *name;
        QPainterPath path;
        QColor colour;
        QPainter::CompositionMode mode;
        std::optional<qreal> anchor;
    };
    const Case cases[] = {
        { "translucent bar", bar, QColor(200, 40, 40, 170), QPainter::CompositionMode_SourceOver, {} },
        { "opaque bar", bar, QColor(20, 140, 40), QPainter::CompositionMode_SourceOver, {} },
        { "bar under an anchor below it", bar, QColor(200, 40, 40, 170), QPainter::CompositionMode_SourceOver,
            400.3 },
        { "crossing bands", crossing, QColor(30, 30, 200, 120), QPainter::CompositionMode_SourceOver, {} },
        { "crossing bands, source in", crossing, QColor(30, 30, 200, 120), QPainter::CompositionMode_SourceIn,
            {} },
    };
    const QRect clips[] = { QRect(200, 150, 30, 40), QRect(0, 0, 420, 100), QRect(100, 60, 15, 200) };
    for (const qreal dpr : { 1.0, 2.0 })
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << dpr);
            const auto paint = [&](QImage &image, bool inRows, const QRect &clip, QPoint moved) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(moved / dpr);
                if (!clip.isNull())
                    painter.setClipRect(clip);
                painter.setCompositionMode(c.mode);
                inRows ? kit::InlineRaster::fillPathInRows(painter, c.path, c.colour, c.anchor)
                       : painter.fillPath(c.path, c.colour);
            };
            QImage filled = canvas(dpr);
            paint(filled, true, QRect(), QPoint());
            QImage expected = canvas(dpr);
            paint(expected, false, QRect(), QPoint());
            EXPECT_LE(largestDifference(expected, filled), 4);
            // Over nothing, so that a drawing moved shows only itself.
            const auto clear = [&] {
                QImage image(QSize(420, 320) * dpr, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(dpr);
                image.fill(Qt::transparent);
                return image;
            };
            QImage whole = clear();
            paint(whole, true, QRect(), QPoint());
            // Clipped to a part, each pixel is the whole drawing's.
            for (const QRect &clip : clips) {
                SCOPED_TRACE(testing::Message() << "clip " << clip.x() << "," << clip.y());
                QImage part = clear();
                paint(part, true, clip, QPoint());
                const QRect area(clip.topLeft() * dpr, clip.size() * dpr);
                int differing = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        differing += part.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
                EXPECT_EQ(differing, 0);
            }
            // Moved by whole device pixels (into a group's image), every pixel moves alike.
            const QPoint moved(-8, -6);
            QImage shifted = clear();
            paint(shifted, true, QRect(), moved);
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    const QPoint there = QPoint(x, y) + moved;
                    if (shifted.rect().contains(there))
                        differing += shifted.pixel(there) != whole.pixel(x, y) ? 1 : 0;
                }
            EXPECT_EQ(differing, 0);
        }
}

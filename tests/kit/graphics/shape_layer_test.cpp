/*
 * Renders shape layers into images and checks where ink lands: trimmed strokes, fill rules, miter
 * limits, a path beyond its layer's bounds and the caps of a single segment. Each test builds a
 * layer, passes it or its parent to renderLayerSnapshot() and reads pixels back, through inked()
 * or by comparing alpha. Paths are given y up while image rows count down, so y in a space 100
 * high is found at row 100 - y. Expected positions come from geometry, except for the segment,
 * which is held against QPainter's own stroke.
 */
#include "kit/graphics/shape_layer.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_snapshot.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using kit::ShapeLayer;

namespace {

// A circle of radius 40 about (50, 50), starting at 12 o'clock and running clockwise in y-up space.
QPainterPath clockwiseCircleFromTwelve()
{
    QPainterPath path;
    // This is exactly where the arc begins; from any other point arcTo() would first add a joining
    // line, which would lengthen the path and shift every stroke fraction.
    path.moveTo(50, 90);
    // Qt's arc angles put 270° at +y; increasing angles run clockwise when y points up.
    path.arcTo(QRectF(10, 10, 80, 80), 270, 360);
    return path;
}

// The 6-wide line covers radii 37 to 43, so a point at radius 40 lies in the middle of the stroke,
// well clear of antialiased edges.
std::shared_ptr<ShapeLayer> strokedCircle(qreal start, qreal end)
{
    auto shape = std::make_shared<ShapeLayer>();
    shape->setFrame({ 0, 0, 100, 100 });
    shape->setPath(clockwiseCircleFromTwelve());
    shape->setFillColor({});
    shape->setStrokeColor(Qt::blue);
    shape->setLineWidth(6);
    shape->setStrokeStart(start);
    shape->setStrokeEnd(end);
    return shape;
}

// Asks for more than half of full alpha, so a pixel that an edge only grazes does not count.
bool inked(const QImage &image, int x, int y)
{
    return kit::test::pixel(image, x, y).alpha() > 128;
}

TEST(ShapeLayerTest, HalfStrokeEndFromTwelveCoversTheRightHalf)
{
    auto shape = strokedCircle(0, 0.5);
    const QImage image = kit::renderLayerSnapshot(*shape, { 100, 100 }, 1);
    // Image rows run downward: 12 o'clock is at y = 10, 3 o'clock at x = 90.
    EXPECT_TRUE(inked(image, 90, 50));
    // The diagonal points are 40 × cos 45° ≈ 28 from the centre: 50 + 28 = 78 and 50 - 28 = 22.
    EXPECT_TRUE(inked(image, 78, 22));
    EXPECT_TRUE(inked(image, 78, 78));
    EXPECT_FALSE(inked(image, 10, 50));
    EXPECT_FALSE(inked(image, 22, 22));
    EXPECT_FALSE(inked(image, 22, 78));
}

TEST(ShapeLayerTest, StrokeStartTrimsTheBeginning)
{
    // The second half runs from 6 o'clock through 9 o'clock back to 12, the mirror of the test
    // above.
    auto shape = strokedCircle(0.5, 1);
    const QImage image = kit::renderLayerSnapshot(*shape, { 100, 100 }, 1);
    EXPECT_TRUE(inked(image, 10, 50));
    EXPECT_FALSE(inked(image, 90, 50));
}

TEST(ShapeLayerTest, FillsWithTheFillRule)
{
    auto shape = std::make_shared<ShapeLayer>();
    shape->setFrame({ 0, 0, 40, 40 });
    // Both ellipses wind the same way, so the centre has winding number 2: filled by the non-zero
    // rule, a hole by the even-odd one. The point (5, 20) is 15 from the centre, between radii 10
    // and 20, and has winding number 1, which both rules fill.
    QPainterPath rings;
    rings.addEllipse(QRectF(0, 0, 40, 40));
    rings.addEllipse(QRectF(10, 10, 20, 20));
    shape->setPath(rings);
    shape->setFillColor(Qt::black);
    // Taken before any rule is set, so this also pins the layer's default to non-zero, although a
    // QPainterPath's own default is odd-even.
    const QImage nonZero = kit::renderLayerSnapshot(*shape, { 40, 40 }, 1);
    shape->setFillRule(ShapeLayer::FillRule::evenOdd);
    const QImage evenOdd = kit::renderLayerSnapshot(*shape, { 40, 40 }, 1);
    EXPECT_TRUE(inked(nonZero, 20, 20));
    EXPECT_FALSE(inked(evenOdd, 20, 20));
    EXPECT_TRUE(inked(evenOdd, 5, 20));
}

// Miter limit is the platform's ratio of miter length to line width: a 15° corner needs 7.7.
TEST(ShapeLayerTest, MiterLimitBevelsSharpCorners)
{
    // Gives the first inked column on the row of the corner. The ratio is 1 / sin 7.5° ≈ 7.66, so
    // with a width of 10 the miter is about 77 long and its tip lies 38 left of the corner, near x
    // = 12. A bevel stays within a pixel of x = 50. Limits 10 and 7 lie on either side of the
    // ratio.
    const auto tipLeft = [](qreal limit) {
        auto shape = std::make_shared<ShapeLayer>();
        shape->setFrame({ 0, 0, 300, 100 });
        const qreal half = 7.5 * M_PI / 180;
        QPainterPath vee;
        vee.moveTo(50 + 200 * std::cos(half), 50 + 200 * std::sin(half));
        vee.lineTo(50, 50);
        vee.lineTo(50 + 200 * std::cos(half), 50 - 200 * std::sin(half));
        shape->setPath(vee);
        shape->setFillColor({});
        shape->setStrokeColor(Qt::black);
        shape->setLineWidth(10);
        shape->setMiterLimit(limit);
        const QImage image = kit::renderLayerSnapshot(*shape, { 300, 100 }, 1);
        for (int x = 0; x < image.width(); ++x)
            if (inked(image, x, 50))
                return x;
        // With no ink the full width comes back, which fails the first expectation below.
        return image.width();
    };
    EXPECT_LT(tipLeft(10), 25);
    EXPECT_GT(tipLeft(7), 45);
}

TEST(ShapeLayerTest, PathMayReachOutsideTheBounds)
{
    auto root = kit::test::makeLayer({ 0, 0, 40, 40 });
    auto shape = std::make_shared<ShapeLayer>();
    shape->setFrame({ 0, 0, 10, 10 });
    QPainterPath square;
    // Twice as far out as the 10 × 10 frame reaches. In the 40-high root, y 20 to 30 becomes rows
    // 10 to 20, so (25, 15) is the square's middle.
    square.addRect(20, 20, 10, 10);
    shape->setPath(square);
    root->addSublayer(shape);
    const QImage image = kit::renderLayerSnapshot(*root, { 40, 40 }, 1);
    EXPECT_TRUE(inked(image, 25, 15));
}

} // namespace

// A single straight segment (a hand) is filled as the shape its stroke covers: beside Qt's own stroke of
// it, with each cap, only antialiasing differs; trimmed, it ends where the stroke ends.
TEST(ShapeLayerTest, ASegmentLooksAsItsStrokeWithEachCap)
{
    struct Case
    {
        const char *name;
        ShapeLayer::LineCap cap;
        Qt::PenCapStyle pen;
        qreal width;
        qreal start, end;
    };
    const Case cases[] = {
        { "butt", ShapeLayer::LineCap::butt, Qt::FlatCap, 9, 0, 1 },
        { "round", ShapeLayer::LineCap::round, Qt::RoundCap, 9, 0, 1 },
        { "square", ShapeLayer::LineCap::square, Qt::SquareCap, 9, 0, 1 },
        { "round, thin and trimmed", ShapeLayer::LineCap::round, Qt::RoundCap, 2, 0.25, 0.75 },
    };
    const QPointF from(12.3, 20.6);
    const QPointF to(86.1, 71.2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = std::make_shared<ShapeLayer>();
        shape->setFrame({ 0, 0, 100, 100 });
        QPainterPath segment;
        segment.moveTo(from);
        segment.lineTo(to);
        shape->setPath(segment);
        shape->setFillColor({});
        shape->setStrokeColor(QColor(20, 60, 200, 180));
        shape->setLineWidth(c.width);
        shape->setLineCap(c.cap);
        shape->setStrokeStart(c.start);
        shape->setStrokeEnd(c.end);
        const QImage actual = kit::renderLayerSnapshot(*shape, { 100, 100 }, 2);

        QImage expected(actual.size(), QImage::Format_ARGB32_Premultiplied);
        // Lets the painter work in points at two pixels each, as the snapshot does; it has to be
        // set before the painter is opened.
        expected.setDevicePixelRatio(2);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // The layer's space is y up.
            painter.translate(0, 100);
            painter.scale(1, -1);
            QPainterPath trimmed;
            // Trimming moves the ends before the caps are added: fractions 0.25 and 0.75 give
            // about (30.8, 33.3) and (67.7, 58.6).
            trimmed.moveTo(from + (to - from) * c.start);
            trimmed.lineTo(from + (to - from) * c.end);
            painter.strokePath(trimmed, QPen(QColor(20, 60, 200, 180), c.width, Qt::SolidLine, c.pen));
        }
        int inked = 0;
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                const QColor a = actual.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                inked += b.alpha() > 0 ? 1 : 0;
                // Alpha may differ by 40 of 255 before a pixel counts, which leaves room for two
                // ways of antialiasing the same edge.
                differing += std::abs(a.alpha() - b.alpha()) > 40 ? 1 : 0;
            }
        // Guards against two blank images passing as equal. Even the thin case has enough: about
        // 45 points long and 2 wide, at 4 pixels to a square point, is some 360 pixels.
        EXPECT_GT(inked, 200);
        // A wrong cap would go far past this: a square cap adds 4.5 × 9 points at each end, about
        // 160 pixels.
        EXPECT_LE(differing, 4) << "of " << inked;
    }
}

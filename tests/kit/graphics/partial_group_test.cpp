// A kept shadowed or rasterized layer whose content changes in a small part draws and blurs only that part
// again, and leaves the pixels a whole drawing gives.
#include "graphics_test_support.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer_p.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"
#include "kit/text/attributed_string.h"
#include "kit/text/font.h"
#include "kit/text/text_line.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using kit::GroupUpdate;
using kit::KeptShadow;
using kit::Layer;
using kit::test::makeLayer;

namespace {

// The largest difference of one channel between two images of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return 256;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max({ largest, std::abs(qAlpha(p[col]) - qAlpha(q[col])),
                std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                std::abs(qBlue(p[col]) - qBlue(q[col])) });
    }
    return largest;
}

// How the container of grains is drawn as one group.
enum class Group { shadowed, rasterized, both, clippedShadow };

// A window's canvas at scale 2 repainting its dirty rectangles: a container the size of the canvas
// holding a grid of small grains, as an hourglass holds its sand, shadowed and/or rasterized.
struct Grains
{
    explicit Grains(Group group)
    {
        clock.advance(100);
        if (group != Group::rasterized) {
            container->setShadowOpacity(0.8);
            container->setShadowRadius(6);
            container->setShadowOffset({ 1, -2 });
        }
        container->setShouldRasterize(group != Group::shadowed);
        container->setMasksToBounds(group == Group::clippedShadow);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 16; ++col) {
                auto grain = makeLayer({ 4.0 + col * 12, 4.0 + row * 12, 7, 7 }, Qt::darkBlue);
                grain->setCornerRadius(3.5);
                container->addSublayer(grain);
                grains.push_back(std::move(grain));
            }
        root->addSublayer(container);
        root->addSublayer(neighbour);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::transparent);
        draw();
        // Kept once the same drawing repeats.
        quietly([&] { neighbour->setBackgroundColor(Qt::darkRed); });
        draw();
    }

    static void quietly(const std::function<void()> &change) { kit::test::quietly(change); }

    // The next frame, as a window draws it; whether anything was dirty.
    bool draw() { return !kit::test::drawNextFrame(renderer, canvas, { 200, 100 }).isEmpty(); }

    // The same tree drawn whole from its model values, which keep nothing.
    QImage reference() { return kit::renderLayerSnapshot(*root, { 200, 100 }, 2); }

    kit::TestClock clock;
    std::shared_ptr<Layer> root = makeLayer({ 0, 0, 200, 100 });
    std::shared_ptr<Layer> container = makeLayer({ 0, 0, 200, 100 });
    std::vector<std::shared_ptr<Layer>> grains;
    std::shared_ptr<Layer> neighbour = makeLayer({ 190, 90, 6, 6 }, Qt::red);
    kit::LayerRenderer renderer { root, { 200, 100 } };
    QImage canvas { 400, 200, QImage::Format_ARGB32_Premultiplied };
};

TEST(PartialGroupTest, ASmallChangeRedrawsItsPartAsAWholeDrawingWould)
{
    const struct
    {
        const char *name;
        std::function<void(Grains &)> change;
        // Parts blurred again, for a shadowed container (1 for one whole drawing).
        quint64 blurs;
    } changes[] = {
        { "one grain's colour", [](Grains &g) { g.grains[40]->setBackgroundColor(Qt::yellow); }, 1 },
        // Where it was and where it is.
        { "one grain moved", [](Grains &g) { g.grains[40]->setPosition({ 60, 50 }); }, 2 },
        { "a grain at the corner", [](Grains &g) { g.grains[0]->setBackgroundColor(Qt::green); }, 1 },
        { "a grain at the far edge", [](Grains &g) { g.grains.back()->setPosition({ 198, 99 }); }, 1 },
        { "a grain removed", [](Grains &g) { g.grains[77]->removeFromSuperlayer(); }, 1 },
        { "a grain added",
            [](Grains &g) { g.container->addSublayer(makeLayer({ 100, 93, 9, 9 }, Qt::magenta)); }, 1 },
        { "two grains far apart",
            [](Grains &g) {
                g.grains[0]->setBackgroundColor(Qt::green);
                g.grains.back()->setBackgroundColor(Qt::green);
            },
            2 },
        { "most of the container",
            [](Grains &g) {
                for (size_t i = 0; i < g.grains.size(); i += 2)
                    g.grains[i]->setBackgroundColor(Qt::cyan);
            },
            1 },
        { "the container's own drawing",
            [](Grains &g) { g.container->setBackgroundColor(QColor(255, 255, 255, 40)); }, 1 },
    };
    for (const Group group : { Group::shadowed, Group::rasterized, Group::both, Group::clippedShadow })
        for (const auto &c : changes) {
            const std::string name = c.name + std::string(" in group ") + std::to_string(int(group));
            Grains g(group);
            ASSERT_GT(KeptShadow::keptBytes(), 0) << name;
            const quint64 blurs = KeptShadow::blurCount();
            Grains::quietly([&] { c.change(g); });
            ASSERT_TRUE(g.draw()) << name;
            EXPECT_EQ(KeptShadow::blurCount() - blurs, group == Group::rasterized ? 0 : c.blurs) << name;
            EXPECT_LE(largestDifference(g.canvas, g.reference()), 1) << name;
            // Kept (a whole drawing once it repeats): a neighbour's repaint draws it without blurring.
            Grains::quietly([&] { g.neighbour->setBackgroundColor(Qt::blue); });
            ASSERT_TRUE(g.draw()) << name;
            const quint64 after = KeptShadow::blurCount();
            Grains::quietly([&] { g.neighbour->setBackgroundColor(Qt::green); });
            ASSERT_TRUE(g.draw()) << name;
            EXPECT_EQ(KeptShadow::blurCount(), after) << name;
            EXPECT_LE(largestDifference(g.canvas, g.reference()), 1) << name;
        }
}

// A grain falling by an animation, frame by frame: each frame blurs its part again, and the canvas ends
// as a whole drawing of the final state.
TEST(PartialGroupTest, AnAnimatedGrainRedrawsItsPartEachFrame)
{
    Grains g(Group::both);
    kit::Animation fall = kit::Animation::basic(QStringLiteral("position"));
    fall.setFromValue(QPointF(30, 90));
    fall.setToValue(QPointF(30, 10));
    fall.setDuration(0.5);
    g.grains[2]->addAnimation(fall, QStringLiteral("fall"));
    quint64 blurs = KeptShadow::blurCount();
    int frames = 0;
    for (; frames < 60; ++frames) {
        g.clock.advance(1.0 / 60);
        if (!g.draw())
            break;
        EXPECT_LE(KeptShadow::blurCount() - blurs, 2u) << frames;
        blurs = KeptShadow::blurCount();
    }
    EXPECT_GT(frames, 20);
    EXPECT_LE(largestDifference(g.canvas, g.reference()), 1);
}

// A shadowed line of text whose last digit changes, at once or cross-faded, repaints around that digit
// and its shadow only, each frame: the digit is drawn and blurred again in the kept drawing and shadow.
// What is left on the canvas is what a whole drawing gives.
TEST(PartialGroupTest, AShadowedTextsChangedDigitRedrawsItsPartOnly)
{
    for (const bool instant : { true, false }) {
        SCOPED_TRACE(instant ? "at once" : "cross-faded");
        kit::TestClock clock;
        clock.advance(100);
        const QSizeF size(300, 120);
        auto root = makeLayer({ 0, 0, size.width(), size.height() });
        auto text = std::make_shared<kit::TextLayer>();
        text->setFrame({ 20, 20, 260, 80 });
        text->setFont(kit::Font::systemFont(56));
        text->setFontSize(56);
        text->setForegroundColor(Qt::white);
        text->setShadowOpacity(0.6);
        text->setShadowRadius(5);
        text->setShadowOffset({ 0, -2 });
        Grains::quietly([&] { text->setString(QStringLiteral("12:34")); });
        root->addSublayer(text);
        kit::LayerRenderer renderer(root, size);
        QImage canvas((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::transparent);
        kit::test::drawNextFrame(renderer, canvas, size);
        // Kept once the same drawing repeats.
        renderer.invalidate();
        kit::test::drawNextFrame(renderer, canvas, size);
        ASSERT_GT(KeptShadow::keptBytes(), 0);

        kit::Transaction::begin();
        kit::Transaction::setDisableActions(instant);
        text->setString(QStringLiteral("12:35"));
        kit::Transaction::commit();
        QRegion repainted;
        for (int frame = 0; frame < 40; ++frame) {
            const QRegion region = kit::test::drawNextFrame(renderer, canvas, size);
            EXPECT_LT(region.boundingRect().width(), 80) << "frame " << frame;
            repainted += region;
            clock.advance(1.0 / 60);
        }
        EXPECT_FALSE(repainted.isEmpty());
        // Right of the hours: what repaints is the last digit with its shadow's spread.
        const qreal hours
            = kit::TextLine(kit::AttributedString(QStringLiteral("12"), { kit::Font::systemFont(56), Qt::white }))
                  .advanceWidth();
        EXPECT_GT(repainted.boundingRect().left(), 20 + hours) << "the hours stay";
        EXPECT_LE(largestDifference(canvas, kit::renderLayerSnapshot(*root, size, 2)), 1);
    }
}

// A kept group is as large as what its layers draw on the device: a container the size of the canvas
// (which draws nothing itself) holding one dot keeps an image around the dot, and content beyond the
// canvas is cut off, but for the reach of its shadow.
TEST(PartialGroupTest, AKeptGroupsSizeFollowsItsContent)
{
    const QSizeF size(200, 100);
    const qreal scale = 2;
    const struct
    {
        const char *name;
        QRectF dot;
        bool shadowed;
        // The group's device pixels, and the shadow mask's.
        QSize group;
        QSize shadow;
    } cases[] = {
        { "a dot inside", { 20, 20, 10, 10 }, false, { 20, 20 }, { 0, 0 } },
        { "a larger dot", { 20, 20, 40, 30 }, false, { 80, 60 }, { 0, 0 } },
        { "a dot over the right edge", { 190, 20, 30, 10 }, false, { 20, 20 }, { 0, 0 } },
        { "a dot beyond the canvas", { 240, 20, 10, 10 }, false, {}, {} },
        // Radius 4: σ = 2 points, 4 pixels; the mask reaches 3 σ + 1 = 13 pixels beyond the group.
        { "a shadowed dot", { 20, 20, 10, 10 }, true, { 20, 20 }, { 46, 46 } },
        // Content up to the shadow's reach beyond the edge (3 σ, the offset and 2: 9 points) casts into
        // the canvas.
        { "a shadowed dot over the edge", { 190, 20, 30, 10 }, true, { 38, 20 }, { 64, 46 } },
    };
    for (const auto &c : cases) {
        kit::TestClock clock;
        clock.advance(100);
        auto root = makeLayer({ 0, 0, size.width(), size.height() });
        auto container = makeLayer({ 0, 0, size.width(), size.height() });
        container->setShouldRasterize(true);
        if (c.shadowed) {
            container->setShadowOpacity(0.5);
            container->setShadowRadius(4);
            container->setShadowOffset({ 0, -1 });
        }
        container->addSublayer(makeLayer(c.dot, Qt::darkBlue));
        root->addSublayer(container);
        kit::LayerRenderer renderer(root, size);
        QImage canvas((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(scale);
        canvas.fill(Qt::transparent);
        const qint64 before = KeptShadow::keptBytes();
        kit::test::drawNextFrame(renderer, canvas, size);
        // Kept once the same drawing repeats.
        renderer.invalidate();
        kit::test::drawNextFrame(renderer, canvas, size);
        const qint64 expected = c.group.isEmpty() ? 0 : KeptShadow::bytesFor(c.group, c.shadow);
        EXPECT_EQ(KeptShadow::keptBytes() - before, expected) << c.name;
        EXPECT_LE(largestDifference(canvas, kit::renderLayerSnapshot(*root, size, scale)), 1) << c.name;
    }
}

TEST(PartialGroupTest, TheDirtyRectangleGrowsByTheBlursReach)
{
    const QSize group(200, 100);
    const int margin = 10;
    const int reach = 8;
    const struct
    {
        const char *name;
        QRegion changed;
        int reach;
        std::vector<GroupUpdate> updates;
    } cases[] = {
        { "inside", QRect(50, 50, 4, 4), reach,
            { { QRect(50, 50, 4, 4), QRect(52, 52, 20, 20), QRect(44, 44, 36, 36) } } },
        // The mask reaches `margin` beyond the group; what lies beyond the mask is not read.
        { "at the top left corner", QRect(0, 0, 4, 4), reach,
            { { QRect(0, 0, 4, 4), QRect(2, 2, 20, 20), QRect(0, 0, 30, 30) } } },
        { "over the bottom right edge", QRect(196, 96, 10, 10), reach,
            { { QRect(196, 96, 4, 4), QRect(198, 98, 20, 20), QRect(190, 90, 30, 30) } } },
        { "two changes far apart", QRegion(QRect(10, 10, 4, 4)) + QRect(150, 80, 4, 4), reach,
            { { QRect(10, 10, 4, 4), QRect(12, 12, 20, 20), QRect(4, 4, 36, 36) },
                { QRect(150, 80, 4, 4), QRect(152, 82, 20, 20), QRect(144, 74, 36, 36) } } },
        // Blurs that would overlap are one.
        { "two changes near each other", QRegion(QRect(50, 50, 4, 4)) + QRect(60, 52, 4, 4), reach,
            { { QRect(50, 50, 14, 6), QRect(52, 52, 30, 22), QRect(44, 44, 46, 38) } } },
        // A shadow that does not follow the content (a shadow path, or none) recomputes nothing.
        { "no shadow from the content", QRect(50, 50, 4, 4), -1, { { QRect(50, 50, 4, 4), {}, {} } } },
    };
    for (const auto &c : cases) {
        const auto updates = kit::groupUpdates(c.changed, group, margin, c.reach);
        ASSERT_TRUE(updates) << c.name;
        ASSERT_EQ(updates->size(), c.updates.size()) << c.name;
        for (size_t i = 0; i < c.updates.size(); ++i) {
            EXPECT_EQ((*updates)[i].content, c.updates[i].content) << c.name << i;
            EXPECT_EQ((*updates)[i].shadow, c.updates[i].shadow) << c.name << i;
            EXPECT_EQ((*updates)[i].read, c.updates[i].read) << c.name << i;
        }
    }
    // A change over most of the group draws it whole.
    EXPECT_FALSE(kit::groupUpdates(QRect(0, 0, 150, 80), group, margin, reach));
    EXPECT_FALSE(kit::groupUpdates(QRegion(QRect(0, 0, 200, 30)) + QRect(0, 60, 200, 30), group, margin, reach));
    EXPECT_TRUE(kit::groupUpdates(QRect(0, 0, 100, 50), group, margin, reach));
}

} // namespace

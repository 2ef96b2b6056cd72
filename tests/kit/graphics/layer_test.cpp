/*
 * Checks how a layer tree computes frames, places sublayers, owns them, resizes them and lays them
 * out, and how it refuses non-finite values. Tables of cases feed the geometry, orientation and
 * autoresizing tests, which set up layers and then read back frames or snapshot pixels. The layout
 * tests count calls of an overridden hook, and those counts are read only after the root has run a
 * pass. The refusal tests replace the process-wide Qt message handler for their duration, so it
 * has to be put back afterwards.
 */
#include "kit/graphics/layer.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/test_clock.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using kit::Layer;
using kit::Transform3D;

namespace {

// Compares with a tolerance because turned frames pass through sine and cosine: cos(π/2) is not
// exactly 0 in a double, so exact equality could fail on a correct result.
void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

struct GeometryCase
{
    // Becomes part of the gtest test name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char *name;
    QRectF bounds;
    QPointF anchorPoint;
    QPointF position;
    Transform3D transform;
    QRectF frame;
};

class LayerGeometryTest : public testing::TestWithParam<GeometryCase>
{
};

TEST_P(LayerGeometryTest, FrameFollowsBoundsPositionAnchorAndTransform)
{
    const GeometryCase &c = GetParam();
    Layer layer;
    layer.setBounds(c.bounds);
    layer.setAnchorPoint(c.anchorPoint);
    layer.setPosition(c.position);
    layer.setTransform(c.transform);
    // The anchor point is a fraction of the bounds size and lands on the position; the transform
    // acts about it. Scaling a 10 × 10 layer by 2 around (50, 50) gives 40 to 60 on both axes. A
    // quarter turn maps (x, y) to (-y, x), so a 20 × 10 layer turned about its origin spans -10 to
    // 0 across and 0 to 20 up.
    expectRectNear(layer.frame(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerGeometryTest,
    testing::Values(
        GeometryCase { "centredAnchor", { 0, 0, 100, 50 }, { 0.5, 0.5 }, { 50, 25 }, {}, { 0, 0, 100, 50 } },
        GeometryCase { "bottomLeftAnchor", { 0, 0, 100, 50 }, { 0, 0 }, { 10, 20 }, {}, { 10, 20, 100, 50 } },
        GeometryCase { "topRightAnchor", { 0, 0, 100, 50 }, { 1, 1 }, { 100, 50 }, {}, { 0, 0, 100, 50 } },
        GeometryCase {
            "boundsOriginDoesNotMove", { 30, 40, 10, 10 }, { 0.5, 0.5 }, { 5, 5 }, {}, { 0, 0, 10, 10 } },
        GeometryCase { "scaledAboutAnchor", { 0, 0, 10, 10 }, { 0.5, 0.5 }, { 50, 50 },
            Transform3D::scale(2, 2), { 40, 40, 20, 20 } },
        GeometryCase { "turnedAboutBottomLeft", { 0, 0, 20, 10 }, { 0, 0 }, { 0, 0 },
            Transform3D::rotation(std::numbers::pi / 2, 0, 0, 1), { -10, 0, 10, 20 } },
        GeometryCase { "translated", { 0, 0, 10, 10 }, { 0, 0 }, { 0, 0 }, Transform3D::translation(3, -4),
            { 3, -4, 10, 10 } }),
    [](const auto &info) { return std::string(info.param.name); });

struct SetFrameCase
{
    const char *name;
    QPointF anchorPoint;
    QRectF frame;
    QPointF position;
};

class LayerSetFrameTest : public testing::TestWithParam<SetFrameCase>
{
};

TEST_P(LayerSetFrameTest, SetsPositionAndBoundsSize)
{
    const SetFrameCase &c = GetParam();
    Layer layer;
    // An origin other than zero shows that setFrame replaces only the size of the bounds and keeps
    // their origin.
    layer.setBounds({ 7, 8, 1, 1 });
    layer.setAnchorPoint(c.anchorPoint);
    layer.setFrame(c.frame);
    // The position is the frame's origin plus the anchor's share of its size: for "centre", 10 +
    // 0.5 × 30 = 25 and 20 + 0.5 × 40 = 40.
    EXPECT_EQ(layer.position(), c.position);
    EXPECT_EQ(layer.bounds(), QRectF(QPointF(7, 8), c.frame.size()));
    expectRectNear(layer.frame(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerSetFrameTest,
    testing::Values(SetFrameCase { "centre", { 0.5, 0.5 }, { 10, 20, 30, 40 }, { 25, 40 } },
        SetFrameCase { "bottomLeft", { 0, 0 }, { 10, 20, 30, 40 }, { 10, 20 } },
        SetFrameCase { "topRight", { 1, 1 }, { 10, 20, 30, 40 }, { 40, 60 } }),
    [](const auto &info) { return std::string(info.param.name); });

// Where a sublayer framed at the bottom left of its superlayer's space lands in a picture: at the bottom
// in y-up space, at the top in a geometry-flipped superlayer.
struct OrientationCase
{
    const char *name;
    bool rootFlipped;
    bool containerFlipped;
    // Image coordinates, y down. The 10 × 10 square covers rows 30 to 39 of the 40 when it sits at
    // the bottom, so (5, 35) is inside it and (5, 5) is not.
    QPoint redPixel;
    QPoint clearPixel;
};

class LayerOrientationTest : public testing::TestWithParam<OrientationCase>
{
};

TEST_P(LayerOrientationTest, SublayerFrameOriginFollowsTheSuperlayersSpace)
{
    const OrientationCase &c = GetParam();
    auto root = kit::test::makeLayer({ 0, 0, 40, 40 });
    root->setGeometryFlipped(c.rootFlipped);
    auto container = kit::test::makeLayer({ 0, 0, 40, 40 });
    container->setGeometryFlipped(c.containerFlipped);
    // Only this square has a colour, so a pixel outside it must keep alpha 0. Flipping both layers
    // above it turns its place over twice, which brings it back to the bottom.
    container->addSublayer(kit::test::makeLayer({ 0, 0, 10, 10 }, Qt::red));
    root->addSublayer(container);

    const QImage image = kit::renderLayerSnapshot(*root, { 40, 40 }, 1);
    EXPECT_EQ(kit::test::pixel(image, c.redPixel.x(), c.redPixel.y()), QColor(Qt::red));
    EXPECT_EQ(kit::test::pixel(image, c.clearPixel.x(), c.clearPixel.y()).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerOrientationTest,
    testing::Values(OrientationCase { "yUp", false, false, { 5, 35 }, { 5, 5 } },
        OrientationCase { "rootFlipped", true, false, { 5, 5 }, { 5, 35 } },
        OrientationCase { "containerFlipped", false, true, { 5, 5 }, { 5, 35 } },
        OrientationCase { "bothFlippedCancel", true, true, { 5, 35 }, { 5, 5 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LayerTreeTest, SublayersAreOwnedAndLeaveCleanly)
{
    auto root = std::make_shared<Layer>();
    auto a = std::make_shared<Layer>();
    auto b = std::make_shared<Layer>();
    root->addSublayer(a);
    // Index 0 puts b in front of a in the list, which the check of the first element relies on.
    root->insertSublayer(b, 0);
    ASSERT_EQ(root->sublayers().size(), 2u);
    EXPECT_EQ(root->sublayers()[0], b);
    EXPECT_EQ(a->superlayer(), root.get());

    // Adding a layer that has a superlayer moves it.
    auto other = std::make_shared<Layer>();
    other->addSublayer(a);
    EXPECT_EQ(a->superlayer(), other.get());
    EXPECT_EQ(root->sublayers().size(), 1u);

    b->removeFromSuperlayer();
    EXPECT_EQ(b->superlayer(), nullptr);
    EXPECT_TRUE(root->sublayers().empty());

    // A handle outlives its superlayer.
    other.reset();
    // The test's own shared_ptr keeps a alive, so its link to the destroyed superlayer must have
    // been cleared rather than left dangling.
    EXPECT_EQ(a->superlayer(), nullptr);
}

TEST(LayerTreeTest, RefusesCycles)
{
    auto root = std::make_shared<Layer>();
    auto child = std::make_shared<Layer>();
    root->addSublayer(child);
    // Both calls must change nothing: the first would make root a descendant of its own child, the
    // second its own sublayer. Since sublayers are held by shared pointers, such a loop would also
    // never be freed.
    child->addSublayer(root);
    root->addSublayer(root);
    EXPECT_EQ(root->superlayer(), nullptr);
    EXPECT_EQ(root->sublayers().size(), 1u);
}

struct AutoresizingCase
{
    const char *name;
    // Layer's sizable and margin flags combined with `|`; 0 keeps the frame as it is.
    int mask;
    QRectF frame;
};

class LayerAutoresizingTest : public testing::TestWithParam<AutoresizingCase>
{
};

// A 100 × 100 superlayer grows to 200 × 150 around a sublayer framed (10, 20, 60, 40).
TEST_P(LayerAutoresizingTest, FlexiblePartsShareTheChange)
{
    auto superlayer = kit::test::makeLayer({ 0, 0, 100, 100 });
    auto layer = kit::test::makeLayer({ 10, 20, 60, 40 });
    layer->setAutoresizingMask(GetParam().mask);
    superlayer->addSublayer(layer);
    // The layer must already be a sublayer here, because the change of size is what moves it.
    // Width grows by 100 and height by 50, so a flexible width goes from 60 to 160. With both side
    // margins flexible, the margins of 10 and 30 share the 100 as 25 and 75, and x becomes 35.
    superlayer->setBounds({ 0, 0, 200, 150 });
    expectRectNear(layer->frame(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Masks, LayerAutoresizingTest,
    testing::Values(AutoresizingCase { "none", 0, { 10, 20, 60, 40 } },
        AutoresizingCase {
            "widthAndHeight", Layer::widthSizable | Layer::heightSizable, { 10, 20, 160, 90 } },
        AutoresizingCase { "pinnedRight", Layer::minXMargin, { 110, 20, 60, 40 } },
        AutoresizingCase { "pinnedToTop", Layer::minYMargin, { 10, 70, 60, 40 } },
        AutoresizingCase {
            "marginsInProportion", Layer::minXMargin | Layer::maxXMargin, { 35, 20, 60, 40 } }),
    [](const auto &info) { return std::string(info.param.name); });

class RecordingLayer : public Layer
{
public:
    // Number of times this layer was laid out, raised by the override below.
    int layouts = 0;

protected:
    void layoutSublayers() override { ++layouts; }
};

TEST(LayerTreeTest, ResizingAsksForLayoutOnce)
{
    auto root = std::make_shared<Layer>();
    auto layer = std::make_shared<RecordingLayer>();
    root->addSublayer(layer);
    layer->setBounds({ 0, 0, 10, 10 });
    layer->setBounds({ 0, 0, 20, 10 });
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    // Two resizes before the pass are merged into one layout, and the second pass finds nothing
    // marked. The move that follows changes no size, so it must not ask for layout.
    EXPECT_EQ(layer->layouts, 1);
    layer->setPosition({ 5, 5 });
    root->layoutIfNeeded();
    EXPECT_EQ(layer->layouts, 1);
}

// A layer marked for layout anywhere in the tree is laid out by the root's next pass, however it was
// marked: deep down, by being added, by its superlayer's layout (in that same pass) or by a layout in another
// branch (in that pass or the next, never lost).
TEST(LayerTreeTest, EveryMarkedLayerIsLaidOutByTheRootsPass)
{
    struct HookedLayer : RecordingLayer
    {
        // Runs inside the layout pass, after the count is raised, so a test can mark other layers
        // while the root is still walking the tree.
        std::function<void()> hook;
        void layoutSublayers() override
        {
            RecordingLayer::layoutSublayers();
            if (hook)
                hook();
        }
    };
    auto root = std::make_shared<Layer>();
    auto branch = std::make_shared<HookedLayer>();
    auto deep = std::make_shared<RecordingLayer>();
    auto sibling = std::make_shared<Layer>();
    auto cousin = std::make_shared<RecordingLayer>();
    root->addSublayer(branch);
    branch->addSublayer(deep);
    root->addSublayer(sibling);
    sibling->addSublayer(cousin);
    // Settles the new tree first, so that the counts below come from the explicit marks alone.
    root->layoutIfNeeded();

    deep->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(deep->layouts, 1);

    auto added = std::make_shared<RecordingLayer>();
    added->setNeedsLayout();
    cousin->addSublayer(added);
    root->layoutIfNeeded();
    EXPECT_EQ(added->layouts, 1);
    // The mark on the added layer must reach the root through cousin, yet cousin itself is not
    // laid out just because something below it is.
    EXPECT_EQ(cousin->layouts, 0);

    // The branch's layout marks its own sublayer (reached in this pass) and a layer in the other branch.
    branch->hook = [&] {
        deep->setNeedsLayout();
        cousin->setNeedsLayout();
    };
    branch->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(deep->layouts, 2);
    // The pass reaches branch before sibling, as they were added to root in that order, so cousin
    // is still ahead when the hook marks it and is laid out in this same pass.
    EXPECT_EQ(cousin->layouts, 1);

    // Marked after the pass walked by: the next pass lays it out.
    branch->hook = nullptr;
    auto late = std::make_shared<HookedLayer>();
    sibling->addSublayer(late);
    late->hook = [&] { deep->setNeedsLayout(); };
    late->setNeedsLayout();
    root->layoutIfNeeded();
    // Late sits under sibling, which comes after branch, so deep has already been passed when it
    // is marked. Its count stays at 2 here, rises to 3 in the next pass and then rests, as late
    // itself is not marked again.
    EXPECT_EQ(deep->layouts, 2);
    root->layoutIfNeeded();
    EXPECT_EQ(deep->layouts, 3);
    root->layoutIfNeeded();
    EXPECT_EQ(deep->layouts, 3);
}

// Non-finite geometry stops at the setters: the old value stays and the refusal is logged in "Layers".
class LayerRefusalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_messages.clear();
        // Qt takes a plain function pointer, so the lambda cannot capture anything; this is why
        // the list of messages is static and is cleared before each test.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                s_messages.append(QString::fromLatin1(context.category) + ": " + message);
            });
    }
    // Without this, messages from later tests would still go to the recording handler.
    void TearDown() override { qInstallMessageHandler(m_previous); }

    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(LayerRefusalTest, NonFiniteValuesKeepTheOldOnesAndAreLogged)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    Layer layer;
    layer.setName("probe");
    layer.setFrame({ 1, 2, 3, 4 });
    layer.setOpacity(0.5);
    // Taken after the valid values are set, so it is the state that the three refused geometry
    // setters must leave in place.
    const QRectF frame = layer.frame();

    layer.setPosition({ nan, 0 });
    layer.setBounds({ 0, 0, inf, 1 });
    layer.setFrame({ 0, nan, 1, 1 });
    layer.setOpacity(nan);
    layer.setTransform(Transform3D::translation(inf, 0));
    layer.setShadowRadius(inf);

    EXPECT_EQ(layer.frame(), frame);
    EXPECT_EQ(layer.opacity(), 0.5);
    EXPECT_TRUE(layer.transform().isIdentity());
    // The test sets no valid radius, so 3 is the value a new layer starts with.
    EXPECT_EQ(layer.shadowRadius(), 3);
    // One message for each of the six refused calls. An assertion rather than an expectation,
    // because the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(s_messages.size(), 6);
    for (const QString &message : s_messages) {
        EXPECT_TRUE(message.startsWith("tovira.Layers: ")) << message.toStdString();
        EXPECT_TRUE(message.contains("probe")) << message.toStdString();
    }
}

} // namespace

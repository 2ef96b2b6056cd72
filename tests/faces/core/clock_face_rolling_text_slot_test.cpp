/*
 * Tests the single cell that the rolling rows are made of. An animated change adds an incoming
 * text layer and moves it and the outgoing one by one cell height; a delayed end then removes the
 * outgoing layer. The slot's token tells a roll's own end from one that a later change has
 * superseded. The tests drive this with a test clock and look at it from two sides: the layer tree
 * with its animations, and a rendered image of the presentation state.
 */
#include "faces/core/clock_face_rolling_text_slot.h"

#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/text/font.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using Slot = ClockFaceRollingTextSlot;

constexpr double duration = 0.4;
// The height of 60 yields the positions used below: a layer at rest has its centre at y 30, one
// cell above at 90 and one cell below at -30.
const QRectF cell { 0, 0, 40, 60 };

// Picks the text layers out of the container in sublayer order. Two of them mean that an outgoing
// layer is still attached, one that the cell holds only its current text.
std::vector<std::shared_ptr<kit::TextLayer>> textLayers(const Slot &slot)
{
    std::vector<std::shared_ptr<kit::TextLayer>> layers;
    for (const auto &sublayer : slot.container()->sublayers()) {
        if (auto text = std::dynamic_pointer_cast<kit::TextLayer>(sublayer))
            layers.push_back(text);
    }
    return layers;
}

// Rows (canvas pixels, y down) of the first and last inked row; none when nothing is inked.
struct InkRows
{
    int top;
    int bottom;
};

// Scans from the top: the first inked row sets both ends, and each later one moves only the
// bottom. Pixels of half opacity or less are ignored, so faint antialiased edges do not count as
// ink.
std::optional<InkRows> inkRows(const QImage &image)
{
    std::optional<InkRows> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 128) {
                rows = InkRows { rows ? rows->top : y, y };
                // One inked pixel is enough to count the row.
                break;
            }
        }
    }
    return rows;
}

// Puts the slot in a root layer of the same size as the cell, so that a rendered frame shows
// exactly what the cell lets through.
class RollingTextSlotTest : public testing::Test
{
protected:
    // Members are built in the order of their declaration, so root and slot both exist by the time
    // this body joins them.
    RollingTextSlotTest() { root->addSublayer(slot.container()); }

    // The frame on screen now: the presentation values at the test clock's time.
    QImage renderedFrame() const
    {
        QImage image(int(cell.width()), int(cell.height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Model values already stand at the end of a roll; only the presentation values show how
        // far it has got.
        kit::LayerRenderer::render(painter, *root, cell.size(), kit::Layer::RenderPass::Values::presentation);
        return image;
    }

    // Comes first among the members so that it is in place before the slot is built and is
    // destroyed after it.
    kit::TestClock clock;
    std::shared_ptr<kit::Layer> root = [] {
        auto layer = std::make_shared<kit::Layer>();
        layer->setFrame(cell);
        return layer;
    }();
    Slot slot { cell, kit::Font::systemFont(40), kit::TextAlignment::center, 0, 1, Qt::white };
};

// Where the ink of a lone glyph stands half-way through a roll, against where it stands at rest. In y-up
// layer space a forward roll moves everything down the screen: the new text comes in from above, the old
// one leaves below; a reverse roll is the mirror image.
struct DirectionCase
{
    const char *name;
    QString from;
    QString to;
    bool reverse;
    int shiftDown; // canvas pixels the glyph's ink has moved down the screen at mid-roll (cell height 60)
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// its raw bytes.
void PrintTo(const DirectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class RollDirectionTest : public RollingTextSlotTest, public testing::WithParamInterface<DirectionCase>
{
};

// Measures the glyph at rest, then stops its roll half-way and compares the inked rows. One side
// of each roll is empty, so the ink can only come from the glyph being followed.
TEST_P(RollDirectionTest, InkAtMidRollOnTheRenderedFrame)
{
    const DirectionCase c = GetParam();
    const QString glyph = c.from.isEmpty() ? c.to : c.from;

    // Shown without animation to learn where this font puts the glyph, so no row numbers have to
    // be fixed in the test.
    slot.setText(glyph, false, false, 0);
    const std::optional<InkRows> rest = inkRows(renderedFrame());
    ASSERT_TRUE(rest);
    // Sets the starting text after the measurement; for an incoming glyph this empties the cell
    // again.
    slot.setText(c.from, false, false, 0);

    slot.setText(c.to, c.reverse, true, duration);
    // Ease-in-ease-out is symmetric: half the time is half the way.
    clock.advance(duration / 2);
    const std::optional<InkRows> mid = inkRows(renderedFrame());
    ASSERT_TRUE(mid);

    // The container clips, so ink pushed past an edge ends at that edge. A glyph on rows 15 to 45
    // that moves by -30 would cover -15 to 15 and is seen on rows 0 to 15.
    const int expectedTop = std::clamp(rest->top + c.shiftDown, 0, int(cell.height()) - 1);
    const int expectedBottom = std::clamp(rest->bottom + c.shiftDown, 0, int(cell.height()) - 1);
    EXPECT_NEAR(mid->top, expectedTop, 1);
    EXPECT_NEAR(mid->bottom, expectedBottom, 1);
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollDirectionTest,
    testing::Values(DirectionCase { "ForwardBringsNewTextDownFromAbove", "", "8", false, -30 },
        DirectionCase { "ForwardTakesOldTextOutBelow", "8", "", false, 30 },
        DirectionCase { "ReverseBringsNewTextUpFromBelow", "", "8", true, 30 },
        DirectionCase { "ReverseTakesOldTextOutAbove", "8", "", true, -30 }),
    [](const testing::TestParamInfo<DirectionCase> &info) { return std::string(info.param.name); });

TEST_F(RollingTextSlotTest, CellIsClippedWithOneEmptyTextLayer)
{
    // Clipping hides the layers while they stand a full cell above or below.
    EXPECT_TRUE(slot.container()->masksToBounds());
    ASSERT_EQ(textLayers(slot).size(), 1u);
    EXPECT_EQ(textLayers(slot)[0], slot.currentLayer());
    EXPECT_EQ(slot.currentLayer()->string(), kit::TextLayer::String(QString()));
    EXPECT_EQ(slot.currentLayer()->frame(), cell);
    EXPECT_EQ(slot.currentLayer()->fontSize(), 40);
    EXPECT_EQ(slot.currentLayer()->alignmentMode(), kit::TextAlignment::center);
    EXPECT_EQ(slot.currentText(), QString());
}

TEST_F(RollingTextSlotTest, RollAnimatesBothLayersByOneCellAndItsEndRemovesTheOldLayer)
{
    slot.setText("1", false, false, 0);
    // The shared pointer keeps the old layer inspectable after the slot has removed it.
    const std::shared_ptr<kit::TextLayer> outgoing = slot.currentLayer();
    slot.setText("2", false, true, duration);
    const std::shared_ptr<kit::TextLayer> incoming = slot.currentLayer();

    ASSERT_NE(incoming, outgoing);
    EXPECT_EQ(textLayers(slot).size(), 2u);
    EXPECT_EQ(slot.currentText(), "2");
    // Model positions are already at the end of the roll: the old text one cell below, the new in place.
    EXPECT_EQ(outgoing->position().y(), -30);
    EXPECT_EQ(incoming->position().y(), 30);
    const std::optional<kit::Animation> out = outgoing->animation(Slot::rollOutKey);
    const std::optional<kit::Animation> in = incoming->animation(Slot::rollInKey);
    ASSERT_TRUE(out && in);
    EXPECT_EQ(out->keyPath(), "position.y");
    // Both layers travel 60, the height of the cell: the old text from 30 to -30, the new one from
    // 90 to 30. Equal distance keeps them edge to edge during the roll.
    EXPECT_EQ(out->fromValue().toDouble(), 30);
    EXPECT_EQ(out->toValue().toDouble(), -30);
    EXPECT_EQ(in->fromValue().toDouble(), 90);
    EXPECT_EQ(in->toValue().toDouble(), 30);
    EXPECT_EQ(in->duration(), duration);
    EXPECT_EQ(in->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));

    // At 0.41 s the animations have run out, but the removal is due only at 0.42 s, which the next
    // step reaches.
    clock.advance(duration + 0.01);
    EXPECT_EQ(textLayers(slot).size(), 2u) << "the end comes 0.02 s after the animations";
    clock.advance(0.01);
    ASSERT_EQ(textLayers(slot).size(), 1u);
    EXPECT_EQ(textLayers(slot)[0], incoming);
    EXPECT_EQ(outgoing->superlayer(), nullptr);
    EXPECT_TRUE(incoming->animationKeys().isEmpty());
}

TEST_F(RollingTextSlotTest, SecondRollSupersedesTheFirstAndOnlyItsOwnEndRemovesALayer)
{
    slot.setText("1", false, false, 0);
    const std::shared_ptr<kit::TextLayer> first = slot.currentLayer();
    slot.setText("2", false, true, duration);
    const std::shared_ptr<kit::TextLayer> second = slot.currentLayer();
    // Stops the first roll half-way, at 0.2 s, so that the second one starts while both layers are
    // still moving.
    clock.advance(duration / 2);

    slot.setText("3", false, true, duration);
    const std::shared_ptr<kit::TextLayer> third = slot.currentLayer();
    // The first roll's outgoing layer goes at once; its incoming layer jumps to its place and rolls out.
    EXPECT_EQ(first->superlayer(), nullptr);
    EXPECT_EQ(textLayers(slot).size(), 2u);
    ASSERT_TRUE(second->animation(Slot::rollOutKey));
    EXPECT_FALSE(second->animation(Slot::rollInKey));
    // The roll-out starts from the rest position of 30, not from the 60 the layer had reached
    // half-way.
    EXPECT_EQ(second->animation(Slot::rollOutKey)->fromValue().toDouble(), 30);

    // The first roll's end falls due here and must do nothing.
    clock.advance(duration / 2 + Slot::cleanupDelay);
    EXPECT_EQ(second->superlayer(), slot.container().get());
    EXPECT_TRUE(third->animation(Slot::rollInKey));

    // The second roll began at 0.2 s, so its removal falls due at 0.62 s, which is reached here.
    clock.advance(duration / 2);
    ASSERT_EQ(textLayers(slot).size(), 1u);
    EXPECT_EQ(textLayers(slot)[0], third);
    EXPECT_EQ(second->superlayer(), nullptr);
}

TEST_F(RollingTextSlotTest, ImmediateChangeDuringARollSnapsTheNewTextInAndKeepsTheOldLayerUntilTheNextRoll)
{
    slot.setText("1", false, false, 0);
    const std::shared_ptr<kit::TextLayer> outgoing = slot.currentLayer();
    slot.setText("2", false, true, duration);
    const std::shared_ptr<kit::TextLayer> incoming = slot.currentLayer();
    // Remembered to show that even a change without animation takes a new token, which is what
    // disarms the pending end of the roll.
    const QUuid rollToken = slot.animationToken();
    clock.advance(duration / 2);

    slot.setText("4", false, false, 0);
    EXPECT_NE(slot.animationToken(), rollToken);
    // An immediate change rewrites the current layer in place instead of adding another.
    EXPECT_EQ(slot.currentLayer(), incoming);
    EXPECT_EQ(incoming->string(), kit::TextLayer::String(QString("4")));
    EXPECT_TRUE(incoming->animationKeys().isEmpty());
    EXPECT_EQ(incoming->frame(), cell);
    // With the animations gone, the presentation falls back to the model, so the text stands in
    // place at once.
    EXPECT_EQ(incoming->presentation()->position().y(), 30);

    clock.advance(duration);
    EXPECT_EQ(outgoing->superlayer(), slot.container().get()) << "the superseded end did nothing";

    // The next roll clears the leftover layer before adding its own, which keeps the count at two.
    slot.setText("5", false, true, duration);
    EXPECT_EQ(outgoing->superlayer(), nullptr);
    EXPECT_EQ(textLayers(slot).size(), 2u);
}

TEST_F(RollingTextSlotTest, SameTextChangesNothingWhateverTheDirectionOrDuration)
{
    slot.setText("7", false, true, duration);
    // One second is well past the roll and its removal, so the cell is at rest when the layer and
    // token are noted.
    clock.advance(1);
    const std::shared_ptr<kit::TextLayer> layer = slot.currentLayer();
    const QUuid token = slot.animationToken();

    // Neither a changed direction and duration nor the immediate form may restart anything while
    // the text stays the same.
    slot.setText("7", true, true, 2.0);
    slot.setText("7", false, false, 0);
    EXPECT_EQ(slot.currentLayer(), layer);
    EXPECT_EQ(slot.animationToken(), token);
    EXPECT_EQ(textLayers(slot).size(), 1u);
    EXPECT_TRUE(layer->animationKeys().isEmpty());
}

TEST(RollingTextSlotLifetimeTest, SlotReleasedBeforeItsRollEndsIsNotKeptAlive)
{
    kit::TestClock clock;
    auto slot = std::make_unique<Slot>(
        cell, kit::Font::systemFont(40), kit::TextAlignment::center, 0, 1, QColor(Qt::white));
    // Holding the container lets the layers be examined after the slot is gone.
    const std::shared_ptr<kit::Layer> container = slot->container();
    slot->setText("1", false, true, duration);
    slot.reset();
    clock.advance(1);
    // The pending end finds no slot and removes nothing, so both layers remain in the container
    // that the test keeps.
    EXPECT_EQ(container->sublayers().size(), 2u);
}

// Recolouring reaches outgoing layers too, and the attributed strings of a kerned slot.
TEST(RollingTextSlotColorTest, RecolouringDuringARollRecoloursEveryTextLayer)
{
    kit::TestClock clock;
    // A kern of 0 uses a plain string coloured through the layer; any other kern puts an
    // attributed string in the layer, which carries its own colour and has to be rewritten.
    for (const qreal kern : { 0.0, 1.5 }) {
        SCOPED_TRACE(kern);
        Slot slot(cell, kit::Font::systemFont(40), kit::TextAlignment::center, kern, 2, Qt::white);
        slot.setText("1", false, false, 0);
        slot.setText("2", false, true, duration);
        slot.setTextColor(Qt::red);

        EXPECT_EQ(slot.textColor(), QColor(Qt::red));
        ASSERT_EQ(textLayers(slot).size(), 2u);
        for (const auto &layer : textLayers(slot)) {
            EXPECT_EQ(layer->foregroundColor(), QColor(Qt::red));
            const std::optional<kit::AttributedString> attributed = layer->attributedString();
            EXPECT_EQ(attributed.has_value(), kern != 0);
            if (attributed) {
                // The attributed string is checked for its kern as well, since recolouring must
                // not lose the spacing.
                EXPECT_EQ(attributed->attributesAt(0).foregroundColor, QColor(Qt::red));
                EXPECT_EQ(attributed->attributesAt(0).kern, kern);
            }
            EXPECT_TRUE(layer->animation(Slot::rollInKey) || layer->animation(Slot::rollOutKey))
                << "recolouring adds no animation and removes none";
            // Exactly one key each: a layer in this state is either rolling in or rolling out.
            EXPECT_EQ(layer->animationKeys().size(), 1);
        }
        // Lets the roll's end run while this pass's slot still exists.
        clock.advance(1);
    }
}

TEST(RollingTextSlotGeometryTest, FrameSnapsToDevicePixelsWithTiesToEven)
{
    struct Case
    {
        const char *name;
        QRectF frame;
        qreal scale;
        QRectF snapped;
    };
    // Each value is multiplied by the scale, rounded to the nearest whole number with halves going
    // to the even one, and divided again. At scale 2, 0.25 becomes 0.5 and rounds to 0, 0.75
    // becomes 1.5 and rounds to 2, giving 1, and 10.3 becomes 20.6, giving 10.5.
    const Case cases[] = {
        { "whole points at scale 1", { 0.4, 10.6, 20.5, 31.5 }, 1, { 0, 11, 20, 32 } },
        { "half points at scale 2", { 0.25, 0.75, 10.3, 9.74 }, 2, { 0, 1, 10.5, 9.5 } },
        { "scale below 1 counts as 1", { 2.5, 3.5, 4.5, 5.5 }, 0.5, { 2, 4, 4, 6 } },
        // The width is snapped on its own, not taken from snapped edges (which would give 2).
        { "width on its own", { 0.5, 0, 1.0, 1 }, 1, { 0, 0, 1, 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Slot::snappedToPixels(c.frame, c.scale), c.snapped);
    }
    kit::TestClock clock;
    // The constructor applies the same snapping to its frame, so this repeats the second case on a
    // real slot.
    Slot slot(
        { 0.25, 0.75, 10.3, 9.74 }, kit::Font::systemFont(12), kit::TextAlignment::left, 0, 2, Qt::white);
    EXPECT_EQ(slot.container()->frame(), QRectF(0, 1, 10.5, 9.5));
    EXPECT_EQ(slot.currentLayer()->contentsScale(), 2);
}

} // namespace

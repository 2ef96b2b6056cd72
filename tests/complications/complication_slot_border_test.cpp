/*
 * Checks the border around one complication slot: how it pads its content, reports its frames to
 * the editing state, draws a highlight and a label, and takes the mouse. BorderScene holds the
 * view tree, a test clock and the state; a test shows it, places the border, then calls edit() to
 * choose between reporting (a tap handler is set) and drawing (none is). The border follows a
 * changed state when the clock is drained, and tests then read its frames back from the state or
 * look up its layers by name. The last test builds a tree of its own, with a parent whose layout
 * moves the slot.
 */
#include "complications/complication_slot_border.h"

#include "complication_test_view_host.h"
#include "complications/complication_editing_state.h"
#include "complications/face_environment_keys.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The border counts as edited when these agree with the editing state: the face it was built with
// and the display id in its environment.
const QString face = QStringLiteral("flip-type");
const QString display = QStringLiteral("display-1");
const QString otherDisplay = QStringLiteral("display-2");
const QString slot = QStringLiteral("dateLabel");

// Looks at direct children and gives the first match, or null when no layer has the name, which is
// how the tests tell that nothing is drawn.
const kit::Layer *sublayerNamed(const kit::Layer &layer, const QString &name)
{
    for (const auto &sublayer : layer.sublayers())
        if (sublayer->name() == name)
            return sublayer.get();
    return nullptr;
}

// One slot with content of 40 × 12 points in a window of 400 × 300 drawn for `display`.
class BorderScene
{
public:
    explicit BorderScene(ComplicationType kind = ComplicationType::dateCompact)
    {
        // In a flipped root y grows downwards from the top-left corner, as place() and the
        // expected frames assume.
        root->setFlipped(true);
        root->setFrame(QRectF(0, 0, 400, 300));
        root->setEnvironmentValue<ComplicationSlotDisplayIdKey>(display);
        auto slotContent = std::make_unique<kit::View>();
        slotContent->addLayoutModifier(kit::FrameModifier { 40, 12 });
        // Taken before the view is moved into the border, so that a test can still resize the
        // content.
        content = slotContent.get();
        border = root->addSubview(std::make_unique<ComplicationSlotBorder>(slot, face, kind,
            ComplicationHighlightRendering::selfRendered, std::move(slotContent), state,
            UserSettings::shared()));
    }

    void show() { root->setHost(&host); }
    // Sizes the border for what it asks and puts its top-left corner at `origin` (window content space).
    void place(QPointF origin)
    {
        // The size is asked for anew on each call because it depends on the mode: 52 × 24 outside
        // editing, 52 × 32 while editing.
        border->setFrame(QRectF(origin, border->dimensions(kit::ProposedSize()).size()));
        root->layoutSubtreeIfNeeded();
    }
    void setContentWidth(qreal width)
    {
        // Replaces the modifiers instead of adding one, so the new width does not wrap the old
        // 40-point frame.
        content->setLayoutModifiers({ kit::FrameModifier { width, 12 } });
        place(border->frame().topLeft());
    }
    // Makes this slot the edited one. With `reporting` the border sends its frames to the state
    // and draws nothing; without it the border draws its own highlight and label.
    void edit(bool reporting)
    {
        state.faceId().set(face);
        state.activeDisplayId().set(display);
        state.isEditing().set(true);
        if (reporting)
            state.setSlotTapHandler([](const QString &) {});
        // The border has to learn of the new state first; after that it asks for the taller size
        // which place() gives it.
        clock.drain();
        place(border->frame().topLeft());
    }
    // Empty when the state has no frame for the slot, whether the whole face is missing (value()
    // then gives an empty map) or just the slot. A test can so tell a missing report from an empty
    // rectangle.
    std::optional<QRectF> reportedVisual() const
    {
        const auto frames = state.runtimeViewVisualFramesInGlobalByFaceId().value(face);
        return frames.contains(slot) ? std::optional(frames.value(slot)) : std::nullopt;
    }
    std::optional<QRectF> reportedHit() const
    {
        const auto frames = state.runtimeViewHitFramesInGlobalByFaceId().value(face);
        return frames.contains(slot) ? std::optional(frames.value(slot)) : std::nullopt;
    }
    const kit::ShapeLayer *highlight() const
    {
        // The cast is unchecked and relies on the name belonging to a shape layer. A null result
        // stays null.
        return static_cast<const kit::ShapeLayer *>(
            sublayerNamed(*border->layer(), QStringLiteral("complicationSlotHighlight")));
    }
    const kit::Layer *label() const
    {
        return sublayerNamed(*border->layer(), QStringLiteral("complicationSlotLabel"));
    }

    kit::TestClock clock;
    ComplicationEditingState state;
    TestViewHost host;
    // Declared after the clock, the state and the host, so it is destroyed before them: the border
    // still changes the state while it goes.
    std::unique_ptr<kit::View> root = std::make_unique<kit::View>();
    // Both pointers lead into the tree under `root` and dangle once their view is destroyed.
    ComplicationSlotBorder *border = nullptr;
    kit::View *content = nullptr;
};

TEST(ComplicationSlotBorderTest, OutsideEditingItOnlyPadsTheContent)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    // Padding of 6 points on each side: 40 + 12 = 52 wide, 12 + 12 = 24 high.
    EXPECT_EQ(scene.border->frame(), QRectF(100, 50, 52, 24));
    EXPECT_EQ(scene.content->frame(), QRectF(6, 6, 40, 12));
    EXPECT_TRUE(scene.border->layer()->sublayers().size() == 1) << "no layer of its own";
    EXPECT_EQ(scene.border->hitTest(QPointF(120, 60)), nullptr);
    EXPECT_EQ(scene.state.runtimeGeometryRevision().get(), 0u);
    // Laying it out again schedules nothing.
    const int pending = scene.clock.pendingCount();
    // The number of pending turns must not change, so a border that is not edited costs nothing
    // when its content changes size.
    scene.setContentWidth(30);
    EXPECT_EQ(scene.clock.pendingCount(), pending);
    EXPECT_EQ(scene.border->frame(), QRectF(100, 50, 42, 24));
}

TEST(ComplicationSlotBorderTest, ReportsItsFramesInWindowContentSpaceBeyondHalfAPoint)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(true);
    // At least 32 points high while editing, the content centred in it.
    EXPECT_EQ(scene.border->frame(), QRectF(100, 50, 52, 32));
    // The visual frame is the content alone: x is 100 + 6 and y is 50 + (32 - 12) / 2 = 60. The
    // hit frame is the whole border.
    EXPECT_EQ(scene.reportedVisual(), QRectF(106, 60, 40, 12));
    EXPECT_EQ(scene.reportedHit(), QRectF(100, 50, 52, 32));
    EXPECT_TRUE(scene.label() == nullptr && scene.highlight() == nullptr) << "reporting draws nothing";
    const quint64 revision = scene.state.runtimeGeometryRevision().get();

    // 0.4 points more than the reported 40 is within the tolerance, so the old frame stands.
    scene.setContentWidth(40.4);
    EXPECT_EQ(scene.state.runtimeGeometryRevision().get(), revision);
    EXPECT_EQ(scene.reportedVisual(), QRectF(106, 60, 40, 12));
    // The change is measured from the last reported width: 40.6 - 40 = 0.6 is sent. Measured from
    // the 40.4 of the previous layout it would be 0.2, and small steps could add up unreported.
    scene.setContentWidth(40.6);
    EXPECT_EQ(scene.state.runtimeGeometryRevision().get(), revision + 1);
    EXPECT_EQ(scene.reportedVisual(), QRectF(106, 60, 40.6, 12));
}

TEST(ComplicationSlotBorderTest, ADisplayOrConfigurationChangeSendsTheFramesAgain)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(true);
    ASSERT_TRUE(scene.reportedVisual());

    // The editor moves to another display and forgets all geometry; the face is drawn there now.
    scene.state.clearRuntimeGeometry(std::nullopt);
    // Nothing moves the border here, so comparing its frame with the last one sent would find no
    // change. The new display alone has to bring the report back.
    scene.state.activeDisplayId().set(otherDisplay);
    // Both ids have to change, because the border reports when the display it is drawn for is the
    // edited one.
    scene.root->setEnvironmentValue<ComplicationSlotDisplayIdKey>(otherDisplay);
    scene.clock.drain();
    EXPECT_EQ(scene.reportedVisual(), QRectF(106, 60, 40, 12));

    scene.state.clearRuntimeGeometry(std::nullopt);
    ComplicationConfig config;
    config.slotAssignments.insert(slot, ComplicationType::weekday);
    // A saved configuration makes the border send again too, although the content here is a fixed
    // view and its frame stays the same.
    UserSettings::shared().persistComplicationConfig(config, face, otherDisplay);
    scene.clock.drain();
    EXPECT_EQ(scene.reportedVisual(), QRectF(106, 60, 40, 12));
    // The settings object is shared beyond this test, so an empty configuration replaces the
    // assignment.
    UserSettings::shared().persistComplicationConfig(ComplicationConfig(), face, otherDisplay);
}

TEST(ComplicationSlotBorderTest, NothingIsReportedForStillImagesOrAnotherDisplay)
{
    struct Case
    {
        const char *name;
        bool snapshot;
        std::optional<QString> drawnFor;
    };
    // Each case breaks a single condition, so a failure points at the check that let the report
    // through.
    const Case cases[] = {
        { "a still image", true, display },
        { "another display", false, otherDisplay },
        { "no display while one is edited", false, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BorderScene scene;
        // The environment is set before show(), so there is no moment at which the border would be
        // allowed to report.
        scene.root->setEnvironmentValue<SnapshotModeKey>(c.snapshot);
        scene.root->setEnvironmentValue<ComplicationSlotDisplayIdKey>(c.drawnFor);
        scene.show();
        scene.place(QPointF(100, 50));
        scene.edit(true);
        EXPECT_FALSE(scene.reportedVisual());
        EXPECT_EQ(scene.state.runtimeGeometryRevision().get(), 0u);
        // Removing it retracts nothing either.
        scene.border->removeFromSuperview();
        // A border that never reported has to leave without raising the revision.
        EXPECT_EQ(scene.state.runtimeGeometryRevision().get(), 0u);
    }

    // Drawn for another display, the border does not draw either.
    BorderScene scene;
    // Having no display id counts as being elsewhere while display-1 is edited.
    scene.root->setEnvironmentValue<ComplicationSlotDisplayIdKey>(std::nullopt);
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(false);
    EXPECT_FALSE(scene.border->isEditingHere());
    EXPECT_EQ(scene.highlight(), nullptr);
}

TEST(ComplicationSlotBorderTest, RemovingTheViewLeavesALingeringFrame)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(true);
    scene.state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 400, 300));
    const std::optional<QRectF> visual = scene.state.runtimeVisualFrame(face, slot);
    ASSERT_TRUE(visual);

    // The returned view is kept alive, so the retraction comes from leaving the tree and not from
    // the destructor.
    std::unique_ptr<kit::View> removed = scene.border->removeFromSuperview();
    EXPECT_FALSE(scene.reportedVisual());
    // The view's own entry goes at once, while runtimeVisualFrame() still gives the old frame: it
    // is there after 0.2 s and gone at 0.25 s.
    scene.clock.advance(0.2);
    EXPECT_EQ(scene.state.runtimeVisualFrame(face, slot), visual);
    scene.clock.advance(0.05);
    EXPECT_FALSE(scene.state.runtimeVisualFrame(face, slot));

    // Destroyed while shown: the same.
    BorderScene destroyed;
    destroyed.show();
    destroyed.place(QPointF(10, 10));
    destroyed.edit(true);
    destroyed.state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 400, 300));
    // This destroys the border with its tree, so `border` and `content` must not be used from here
    // on.
    destroyed.root.reset();
    EXPECT_TRUE(destroyed.state.runtimeVisualFrame(face, slot));
    // The entry of the face goes with its only slot, so no empty map stays behind.
    EXPECT_FALSE(destroyed.state.runtimeViewVisualFramesInGlobalByFaceId().contains(face));
}

TEST(ComplicationSlotBorderTest, DrawsTheHighlightAndLabelPerState)
{
    struct Case
    {
        const char *name;
        bool selected;
        bool hovered;
        qreal lineWidth;
        qreal fillOpacity;
        qreal glowOpacity;
        qreal glowRadius;
        bool labelShown;
    };
    // When a slot is both, the selection decides the line width (2.0) and the hover decides the
    // fill and the glow (0.14, 0.42 and 12). Either one shows the label.
    const Case cases[] = {
        { "neither", false, false, 1.35, 0.05, 0, 0, false },
        { "hovered", false, true, 1.7, 0.14, 0.42, 12, true },
        { "selected", true, false, 2.0, 0.12, 0.28, 10, true },
        { "selected and hovered", true, true, 2.0, 0.14, 0.42, 12, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BorderScene scene;
        scene.state.setHighlightStrokeColor(face, Qt::white);
        scene.show();
        scene.place(QPointF(100, 50));
        scene.edit(false);
        scene.state.selectedSlotId().set(c.selected ? std::optional(slot) : std::nullopt);
        scene.state.hoveredSlotId().set(c.hovered ? std::optional(slot) : std::nullopt);
        scene.clock.drain();
        scene.clock.advance(0.2);

        ASSERT_TRUE(scene.border->isDrawing());
        const kit::ShapeLayer *highlight = scene.highlight();
        ASSERT_NE(highlight, nullptr);
        // 40 × 12 of content, a date kind: 4 points wider each side, centred in the 52 × 32 area.
        EXPECT_EQ(highlight->bounds(), QRectF(0, 0, 48, 12));
        // The position is the centre of the layer, 52 / 2 and 32 / 2, so the highlight covers x
        // from 2 to 50 and y from 10 to 22.
        EXPECT_EQ(highlight->position(), QPointF(26, 16));
        EXPECT_EQ(highlight->path().boundingRect(), QRectF(0, 0, 48, 12));
        EXPECT_DOUBLE_EQ(highlight->lineWidth(), c.lineWidth);
        // QColor rounds its components, so opacities are compared with a tolerance.
        EXPECT_NEAR(highlight->fillColor().alphaF(), c.fillOpacity, 1e-4);
        EXPECT_NEAR(highlight->strokeColor().alphaF(), 0.82, 1e-4);
        EXPECT_NEAR(highlight->shadowOpacity(), c.glowOpacity, 1e-9);
        EXPECT_DOUBLE_EQ(highlight->shadowRadius(), c.glowRadius);
        // The pulse belongs to the selection; hovering alone does not start it.
        EXPECT_EQ(highlight->animationKeys().contains(QStringLiteral("pulse")), c.selected);

        const kit::Layer *label = scene.label();
        ASSERT_NE(label, nullptr);
        // The label layer exists in all four states and is hidden by its opacity, so a missing
        // layer would be a failure even for "neither".
        EXPECT_DOUBLE_EQ(label->opacity(), c.labelShown ? 1 : 0);
        const QSizeF labelSize = complicationLabelSize(displayName(ComplicationType::dateCompact));
        // The label hangs above the border with a gap of 8 points, hence the negative y: -30 for a
        // label 22 points high. x is negative as well when the label is wider than 52 points.
        EXPECT_EQ(label->frame(),
            QRectF(QPointF((52 - labelSize.width()) / 2, -labelSize.height() - 8), labelSize));
        // Over a light stroke: a light grey capsule with black text.
        EXPECT_NEAR(label->backgroundColor().redF(), 0.85, 1e-3);
        // The text layer has to be the label's first sublayer, as the cast is unchecked.
        const auto *text = static_cast<const kit::TextLayer *>(label->sublayers().front().get());
        EXPECT_EQ(text->text(), displayName(ComplicationType::dateCompact));
        EXPECT_EQ(text->foregroundColor(), QColor(Qt::black));
    }
}

TEST(ComplicationSlotBorderTest, TheColourFallsBackToThePalettesTextAndDarkStrokesGetADarkLabel)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(false);
    // No stroke colour is set for the face yet, so the palette for the clock's current time
    // decides.
    const QDateTime now = kit::Clock::current().now();
    const QColor text = UserSettings::shared().themePalette(std::nullopt, now).textPrimary;
    QColor expected = text;
    // The colours are compared exactly, so the expected alpha takes the same rounding in QColor.
    // It scales the text's own alpha instead of replacing it.
    expected.setAlphaF(float(text.alphaF() * 0.82));
    EXPECT_EQ(scene.highlight()->strokeColor(), expected);

    scene.state.setHighlightStrokeColor(face, QColor(20, 20, 20));
    scene.clock.drain();
    // 20 / 255 is about 0.08, a dark stroke, so the capsule is dark and its text white.
    EXPECT_NEAR(scene.label()->backgroundColor().redF(), 0.1, 1e-3);
    const auto *labelText = static_cast<const kit::TextLayer *>(scene.label()->sublayers().front().get());
    EXPECT_EQ(labelText->foregroundColor(), QColor(Qt::white));
}

TEST(ComplicationSlotBorderTest, HoverAndClicksBelongToTheDrawnSlotOnly)
{
    BorderScene scene;
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(false);
    // The points are in the root's space, where the border covers x from 100 to 152 and y from 50
    // to 82.
    EXPECT_EQ(scene.border->hitTest(QPointF(110, 60)), scene.border);
    EXPECT_EQ(scene.border->hitTest(QPointF(90, 60)), nullptr);
    scene.border->mouseEntered(kit::MouseEvent {});
    EXPECT_EQ(scene.state.hoveredSlotId().get(), slot);
    EXPECT_TRUE(scene.border->mouseDown(kit::MouseEvent {}));
    // Leaving clears the hover even when another slot took it meanwhile.
    scene.state.hoveredSlotId().set(QStringLiteral("other"));
    scene.border->mouseExited(kit::MouseEvent {});
    EXPECT_EQ(scene.state.hoveredSlotId().get(), std::nullopt);

    // Reporting: the overlay hit-tests; the border takes nothing.
    scene.state.setSlotTapHandler([](const QString &) {});
    scene.clock.drain();
    EXPECT_EQ(scene.border->hitTest(QPointF(110, 60)), nullptr);
    scene.border->mouseEntered(kit::MouseEvent {});
    EXPECT_EQ(scene.state.hoveredSlotId().get(), std::nullopt);
    EXPECT_EQ(scene.highlight(), nullptr);
}

TEST(ComplicationSlotBorderTest, TheFrameClockRestsWhileNoSlotIsSelected)
{
    BorderScene scene;
    int frames = 0;
    // Declared after the scene and the counter, so it is destroyed before the layer it was given
    // and the variable it writes to.
    kit::FrameClock frameClock(scene.root->layer(), [&] { ++frames; });
    scene.show();
    scene.place(QPointF(100, 50));
    scene.edit(false);
    scene.state.hoveredSlotId().set(slot);
    scene.clock.drain();
    // Gives the hover's changes a second to finish before the count starts from zero.
    scene.clock.advance(1);
    frames = 0;
    scene.clock.advance(5);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(frameClock.isFramePending());

    // Selected: it breathes, a frame per frame interval.
    scene.state.selectedSlotId().set(slot);
    scene.clock.drain();
    scene.clock.advance(1);
    // So many frames in one second need an animation that keeps running; a single redraw would not
    // give them.
    EXPECT_GT(frames, 50);
    EXPECT_TRUE(scene.root->layer()->hasAnimationsInFlight(scene.clock.uptime()));

    scene.state.selectedSlotId().set(std::nullopt);
    scene.clock.drain();
    // Deselecting has to remove the pulse and not just hide it, or it would go on asking for
    // frames during the 5 seconds below.
    scene.clock.advance(1);
    frames = 0;
    scene.clock.advance(5);
    EXPECT_EQ(frames, 0);

    // Editing ends: the layers go.
    scene.state.isEditing().set(false);
    scene.clock.drain();
    EXPECT_EQ(scene.highlight(), nullptr);
    EXPECT_EQ(scene.label(), nullptr);
}

TEST(ComplicationSlotBorderTest, LabelsAreSizedByTheTextAndKeptInsideTheBounds)
{
    const QString text = QStringLiteral("Date");
    const QSizeF size = complicationLabelSize(text);
    // The sizes are whole points already, so rounding up leaves them unchanged.
    EXPECT_EQ(size.width(), std::ceil(size.width()));
    EXPECT_EQ(size.height(), std::ceil(size.height()));
    EXPECT_GE(size.height(), 22);
    EXPECT_GT(size.width(), 18 + 20);
    EXPECT_GT(complicationLabelSize(QStringLiteral("Temp + Conditions")).width(), size.width());

    struct Case
    {
        const char *name;
        QRectF slot;
        QPointF expectedOrigin;
    };
    const QRectF bounds(0, 0, 400, 300);
    const qreal w = size.width();
    const qreal h = size.height();
    // x is rounded down: a width of 45 gives 130 - 22.5 = 107.5, so 107. At the left edge the
    // slot's centre is 5, and a label wider than 38 would start below 0, so x becomes 0. At the
    // right edge the centre is 400 and x stops at 400 - w. Near the top 5 - 8 - h is negative, so
    // y becomes 0 and the label overlaps the slot.
    const Case cases[] = {
        { "centred 8 points above", QRectF(100, 100, 60, 20), QPointF(std::floor(130 - w / 2), 100 - 8 - h) },
        { "kept right of the left edge", QRectF(0, 100, 10, 20), QPointF(0, 100 - 8 - h) },
        { "kept left of the right edge", QRectF(395, 100, 10, 20), QPointF(400 - w, 100 - 8 - h) },
        { "kept below the top", QRectF(100, 5, 60, 20), QPointF(std::floor(130 - w / 2), 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = complicationLabelFrame(text, c.slot, bounds);
        EXPECT_EQ(frame.topLeft(), c.expectedOrigin);
        // Rounding x down may cost up to a point, which the width may make up for. So the width
        // has a range, while the height is exact.
        EXPECT_GE(frame.width(), w);
        EXPECT_LE(frame.width(), w + 1);
        EXPECT_EQ(frame.height(), h);
    }
}

} // namespace

// Places its only subview, at the size it asks for, `offset` points from its own top-left corner.
class OffsetLayoutView : public kit::View
{
public:
    // A plain field: after changing it a test has to call setNeedsLayout() to have layout() run
    // again.
    QPointF offset;
    void layout() override
    {
        // A subview has to be there already, since front() of an empty list is undefined.
        kit::View &child = *subviews().front();
        placeSubview(child, QRectF(offset, child.dimensions(kit::ProposedSize()).size()));
    }
};

// The border keeps its size throughout, so it cannot rely on being resized to notice that it moved
// within the window.
TEST(ComplicationSlotBorderTest, ASlotMovedByItsParentsLayoutReportsInThatPass)
{
    kit::TestClock clock;
    ComplicationEditingState state;
    TestViewHost host;
    auto root = std::make_unique<kit::View>();
    root->setFlipped(true);
    root->setFrame(QRectF(0, 0, 400, 300));
    root->setEnvironmentValue<ComplicationSlotDisplayIdKey>(display);
    auto *parent = root->addSubview(std::make_unique<OffsetLayoutView>());
    parent->setFlipped(true);
    parent->offset = QPointF(10, 20);
    auto content = std::make_unique<kit::View>();
    content->addLayoutModifier(kit::FrameModifier { 40, 12 });
    parent->addSubview(std::make_unique<ComplicationSlotBorder>(slot, face, ComplicationType::dateCompact,
        ComplicationHighlightRendering::selfRendered, std::move(content), state, UserSettings::shared()));
    parent->setFrame(QRectF(100, 50, 200, 100));
    root->setHost(&host);
    state.faceId().set(face);
    state.activeDisplayId().set(display);
    state.isEditing().set(true);
    state.setSlotTapHandler([](const QString &) {});
    clock.drain();
    root->layoutSubtreeIfNeeded();
    // A missing report gives a null rectangle here, which differs from the expected ones.
    const auto reported = [&state] { return state.runtimeViewVisualFramesInGlobalByFaceId().value(face).value(slot); };
    // The offsets add up: 100 + 10 + 6 = 116 and 50 + 20 + (32 - 12) / 2 = 80.
    EXPECT_EQ(reported(), QRectF(116, 80, 40, 12));

    // Only the parent's layout moves the slot (its size stays): the report follows before any later turn.
    parent->offset = QPointF(60, 30);
    parent->setNeedsLayout();
    root->layoutSubtreeIfNeeded();
    // 100 + 60 + 6 = 166 and 50 + 30 + 10 = 90, with no draining of the clock in between.
    EXPECT_EQ(reported(), QRectF(166, 90, 40, 12));
    // So does a move of the parent itself.
    parent->setFrame(QRectF(0, 0, 200, 100));
    // With the parent at 0, 0 the offset and the padding remain: 60 + 6 = 66 and 30 + 10 = 40.
    // setFrame() is enough here, without a layout pass being asked for.
    EXPECT_EQ(reported(), QRectF(66, 40, 40, 12));
}

// The complication slot overlay: outline values per state, the frame mapping through the face rect,
// which slots get outlines and hit areas, hover and clicks, and the pulse of the selected outline.
#include "editor/complication_slot_overlay.h"

#include "complications/complication_editing_state.h"
#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString face = QStringLiteral("slot-overlay-face");
const QString display = QStringLiteral("slot-overlay-display");

// The frame is given in fractions of the face, not in points. The default arguments make a slot
// that shows something and whose outline the overlay draws itself.
ComplicationSlot overlaySlot(const QString &id, const QRectF &frame,
    ComplicationType kind = ComplicationType::weekday,
    ComplicationHighlightRendering rendering = ComplicationHighlightRendering::overlayRendered)
{
    ComplicationSlot slot;
    slot.id = id;
    slot.normalizedFrame = frame;
    slot.defaultComplication = kind;
    slot.highlightRendering = rendering;
    return slot;
}

class ComplicationSlotOverlayTest : public testing::Test
{
protected:
    // Replaces the fixture's overlay, so a reference from an earlier call is no longer valid.
    // Without a face rect the face fills the canvas: on 400 x 300, the frame (0.1, 0.1, 0.3, 0.2)
    // becomes (40, 30, 120, 60), which is where the points in the click tests come from.
    ComplicationSlotOverlay &make(QList<ComplicationSlot> faceSlots, std::optional<QRectF> faceRect = std::nullopt,
        QSizeF size = QSizeF(400, 300))
    {
        // The editing state is set before the overlay is built, with the same face and display ids
        // as the inputs, so the overlay starts in editing mode instead of easing into it.
        editing.faceId().set(face);
        editing.activeDisplayId().set(display);
        editing.isEditing().set(true);
        ComplicationSlotOverlay::Inputs inputs { face, display, std::move(faceSlots), size, faceRect };
        overlay = std::make_unique<ComplicationSlotOverlay>(std::move(inputs), editing, settings);
        // Runs what the setup has queued, so that a test sees only the effects of its own changes.
        clock.drain();
        return *overlay;
    }
    // Returns a copy of the outline as it is now, or nullopt if the slot has none. A copy taken
    // before the clock moves does not follow it; fetch it again.
    std::optional<ComplicationSlotOverlay::Outline> outline(const QString &id) const
    {
        for (const auto &drawn : overlay->outlines())
            if (drawn.slotId == id)
                return drawn;
        return std::nullopt;
    }

    // The order matters: the settings use the defaults, which use the directory, and the overlay
    // is given the editing state and the settings. Members are destroyed in reverse, so the
    // overlay goes first.
    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    ComplicationEditingState editing;
    std::unique_ptr<ComplicationSlotOverlay> overlay;
};

TEST(ComplicationSlotOverlayValuesTest, ValuesFollowEditingSelectionHoverAndThePulse)
{
    using Values = ComplicationSlotOverlay::OutlineValues;
    struct Case
    {
        const char *name;
        bool editing;
        bool selected;
        bool hovered;
        qreal phase;
        // The numbers stand in the order of the checks below: line width, fill, stroke, label
        // shown, opacity factor, scale, glow radius, glow opacity.
        Values expected;
    };
    // Selection and hover combine field by field. With both, hover adds 0.03 to the fill (0.2 to
    // 0.23), multiplies the scale (0.99 * 1.01) and sets the glow to 14 and 0.62, while the line
    // keeps the selected 3.2. The pulse moves only opacity, between 0.72 and 1, and scale, between
    // 0.99 and 1.03.
    const Case cases[] = {
        { "editing, selected, pulse high", true, true, false, 1, { 3.2, 0.2, 0.97, true, 1.0, 1.03, 11, 0.44 } },
        { "editing, selected, pulse low", true, true, false, 0, { 3.2, 0.2, 0.97, true, 0.72, 0.99, 11, 0.44 } },
        { "editing, hovered", true, false, true, 1, { 2.6, 0.17, 0.97, true, 1.0, 1.01, 14, 0.62 } },
        { "editing, neither", true, false, false, 1, { 1.8, 0.07, 0.97, false, 1.0, 1.0, 0, 0 } },
        { "editing, selected and hovered", true, true, true, 0,
            { 3.2, 0.23, 0.97, true, 0.72, 0.99 * 1.01, 14, 0.62 } },
        { "not editing", false, false, false, 1, { 0, 0, 0, false, 1.0, 1.0, 0, 0 } },
        { "not editing, still hovered", false, false, true, 1, { 0, 0.03, 0, false, 1.0, 1.01, 14, 0.62 } },
    };
    for (const Case &c : cases) {
        const Values v = ComplicationSlotOverlay::outlineValues(c.editing, c.selected, c.hovered, c.phase);
        EXPECT_DOUBLE_EQ(v.lineWidth, c.expected.lineWidth) << c.name;
        // Sums and products such as 0.2 + 0.03 need not land on the literal's exact bits, so these
        // fields get a small tolerance.
        EXPECT_NEAR(v.fillOpacity, c.expected.fillOpacity, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(v.strokeOpacity, c.expected.strokeOpacity) << c.name;
        EXPECT_EQ(v.showsLabel, c.expected.showsLabel) << c.name;
        EXPECT_NEAR(v.opacityFactor, c.expected.opacityFactor, 1e-12) << c.name;
        EXPECT_NEAR(v.scale, c.expected.scale, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(v.glowRadius, c.expected.glowRadius) << c.name;
        EXPECT_DOUBLE_EQ(v.glowOpacity, c.expected.glowOpacity) << c.name;
    }
}

TEST_F(ComplicationSlotOverlayTest, FramesMapThroughTheFaceRectAndDegenerateOnesHaveNoOutline)
{
    make({ overlaySlot(QStringLiteral("mapped"), QRectF(0.5, 0.5, 0.25, 0.25)),
             overlaySlot(QStringLiteral("beyond"), QRectF(0.9, -0.2, 0.5, 0.4)),
             overlaySlot(QStringLiteral("thin"), QRectF(0.5, 0.5, 0.00005, 0.2)),
             overlaySlot(QStringLiteral("self-drawn"), QRectF(0.1, 0.1, 0.1, 0.1), ComplicationType::weekday,
                 ComplicationHighlightRendering::selfRendered) },
        QRectF(100, 50, 200, 200));
    const auto mapped = overlay->slotVisualFrame(overlay->inputs().faceSlots.at(0));
    ASSERT_TRUE(mapped);
    // The face rect's origin plus the fraction of its size: x is 100 + 0.5 * 200 = 200, y is 50 +
    // 0.5 * 200 = 150, and each side is 0.25 * 200 = 50.
    EXPECT_EQ(*mapped, QRectF(200, 150, 50, 50));
    // Clamped into the face before mapping: (0.9…1, 0…0.2) of the face.
    const auto beyond = overlay->slotVisualFrame(overlay->inputs().faceSlots.at(1));
    ASSERT_TRUE(beyond);
    // The clamped width is 0.1 of 200, so 20 points from x = 100 + 0.9 * 200 = 280; the height is
    // 0.2 of 200, so 40 points from the top of the face at 50.
    EXPECT_EQ(*beyond, QRectF(280, 50, 20, 40));
    // 0.00005 of 200 points is a width of 0.01, too thin to count as a frame.
    EXPECT_FALSE(overlay->slotVisualFrame(overlay->inputs().faceSlots.at(2)));
    QStringList outlined;
    for (const auto &drawn : overlay->outlines())
        outlined.append(drawn.slotId);
    // Two slots are missing for different reasons: "thin" has no frame, while "self-drawn" has one
    // but leaves the drawing to the face.
    EXPECT_EQ(outlined, QStringList({ QStringLiteral("mapped"), QStringLiteral("beyond") }));
    // A self-drawn slot still resolves clicks and hover.
    EXPECT_EQ(overlay->slotIdAtPoint(QPointF(130, 80)), QStringLiteral("self-drawn"));
}

TEST_F(ComplicationSlotOverlayTest, ASlotShowingNothingHasNoOutlineAndTakesNoClick)
{
    make({ overlaySlot(QStringLiteral("date"), QRectF(0.1, 0.1, 0.3, 0.2)) });
    ASSERT_TRUE(outline(QStringLiteral("date")));
    EXPECT_EQ(overlay->slotIdAtPoint(QPointF(100, 50)), QStringLiteral("date"));
    ComplicationConfig cleared;
    cleared.slotAssignments.insert(QStringLiteral("date"), ComplicationType::none);
    // Stored for the same face and display as the overlay's inputs; the overlay takes it up when
    // the clock is drained.
    settings.persistComplicationConfig(cleared, face, display);
    clock.drain();
    EXPECT_FALSE(outline(QStringLiteral("date")));
    EXPECT_FALSE(overlay->slotIdAtPoint(QPointF(100, 50)));
    int taps = 0;
    editing.setSlotTapHandler([&taps](const QString &) { ++taps; });
    // The handler is in place and the point lies inside the slot's frame, so only the stored none
    // can hold the tap back.
    overlay->handleSlotTap(QPointF(100, 50));
    EXPECT_EQ(taps, 0);
}

TEST_F(ComplicationSlotOverlayTest, OutlinesTakeTheirStateAndLabelsShowForTheSelectedOrHoveredSlot)
{
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)),
        overlaySlot(QStringLiteral("b"), QRectF(0.5, 0.5, 0.2, 0.1)),
        overlaySlot(QStringLiteral("c"), QRectF(0.1, 0.1, 0.2, 0.1)) });
    editing.selectedSlotId().set(QStringLiteral("a"));
    editing.hoveredSlotId().set(QStringLiteral("b"));
    clock.drain();
    // Lets the easing finish; right after the drain the outlines would still show their old line
    // width of 1.8.
    clock.advance(ComplicationSlotOverlay::stateChangeDuration);
    const QList<ComplicationSlotOverlay::Outline> drawn = overlay->outlines();
    ASSERT_EQ(drawn.size(), 3);
    // The slots were given as a, b, c, so c coming first and a last shows that the list is sorted
    // by state, in painting order.
    EXPECT_EQ(drawn.at(0).slotId, QStringLiteral("c")) << "plain outlines below";
    EXPECT_EQ(drawn.at(2).slotId, QStringLiteral("a")) << "the selected one on top";
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->values.lineWidth, 3.2);
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("b"))->values.lineWidth, 2.6);
    EXPECT_TRUE(outline(QStringLiteral("a"))->values.showsLabel);
    EXPECT_FALSE(outline(QStringLiteral("c"))->values.showsLabel);
    // The label sits 8 points above the highlight.
    const auto a = *outline(QStringLiteral("a"));
    EXPECT_EQ(a.label, displayName(ComplicationType::weekday));
    // The limit is 7, not 8, which leaves a point for rounding.
    EXPECT_LE(a.labelRect.bottom(), a.highlightRect.top() - 7);
}

TEST_F(ComplicationSlotOverlayTest, ThePulseRunsOnlyWhileASelectedOutlineIsDrawn)
{
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)) });
    EXPECT_FALSE(overlay->isPulsing());
    // The overlay must not keep a frame timer going while nothing moves.
    EXPECT_EQ(clock.pendingCount(), 0) << "no frames without a selection";
    editing.selectedSlotId().set(QStringLiteral("a"));
    clock.drain();
    EXPECT_TRUE(overlay->isPulsing());
    // Half-way through a half period the phase has to be well under way. The wide range from 0.2
    // to 0.8 leaves the exact curve open.
    clock.advance(ComplicationSlotOverlay::pulseHalfPeriod / 2);
    const qreal midway = overlay->pulsePhase();
    EXPECT_GT(midway, 0.2);
    EXPECT_LT(midway, 0.8);
    // The slot stays selected; leaving editing mode alone has to stop the pulse.
    editing.isEditing().set(false);
    clock.drain();
    EXPECT_FALSE(overlay->isPulsing());
}

TEST_F(ComplicationSlotOverlayTest, HoverSetsTheSlotAndAClickCallsTheHandler)
{
    ComplicationSlotOverlay &view = make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.1, 0.3, 0.2)),
        overlaySlot(QStringLiteral("b"), QRectF(0.6, 0.6, 0.3, 0.2)) });
    view.show();
    QStringList taps;
    editing.setSlotTapHandler([&taps](const QString &slotId) { taps.append(slotId); });
    // Slot b covers (240, 180) to (360, 240) and slot a covers (40, 30) to (160, 90), so (300,
    // 210) hits b while (390, 20) hits neither. The hovered slot is set during the event itself,
    // with no drain needed.
    QTest::mouseMove(&view, QPoint(300, 210));
    EXPECT_EQ(editing.hoveredSlotId().get(), QStringLiteral("b"));
    QTest::mouseMove(&view, QPoint(390, 20));
    EXPECT_EQ(editing.hoveredSlotId().get(), std::nullopt);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(80, 50));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(390, 20));
    EXPECT_EQ(taps, QStringList({ QStringLiteral("a") }));

    // Outside editing, hover changes nothing; a click still selects.
    editing.isEditing().set(false);
    // The point lies inside slot a, so the hovered slot stays empty only because editing is off.
    QTest::mouseMove(&view, QPoint(80, 50));
    EXPECT_EQ(editing.hoveredSlotId().get(), std::nullopt);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 210));
    EXPECT_EQ(taps, QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
}

TEST_F(ComplicationSlotOverlayTest, WithoutSlotsClicksPassThrough)
{
    QWidget host;
    host.resize(400, 300);
    make({});
    // setParent hides a widget, which is why the overlay needs its own show() after the host's.
    overlay->setParent(&host);
    host.show();
    overlay->show();
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt skips widgets that are transparent for mouse events, so it tells which widget a
    // click would reach.
    EXPECT_EQ(host.childAt(QPoint(100, 100)), nullptr) << "the point belongs to the host";

    // One slot over the whole face is enough to make the overlay take mouse events again.
    overlay->setInputs({ face, display, { overlaySlot(QStringLiteral("a"), QRectF(0, 0, 1, 1)) }, QSizeF(400, 300),
        std::nullopt });
    EXPECT_EQ(host.childAt(QPoint(100, 100)), overlay.get());
    // The host is destroyed at the end of the test and would delete its children, but the
    // fixture's unique_ptr owns the overlay too. Without this line it would be deleted twice.
    overlay->setParent(nullptr);
}

// ---- Easing between states
// ---------------------------------------------------------------------------------

// The look of one outline while a change of the selected or hovered slot eases in.
TEST_F(ComplicationSlotOverlayTest, ASelectionOrHoverChangeEasesOutToItsNewLook)
{
    // The setting is shared by the whole process. A fixed source keeps the result from depending
    // on the machine's own setting or on an earlier test.
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
    struct Case
    {
        const char *name;
        std::optional<QString> selectedBefore;
        std::optional<QString> hoveredBefore;
        std::optional<QString> selectedAfter;
        std::optional<QString> hoveredAfter;
        qreal lineWidthBefore;
        qreal lineWidthAfter;
        qreal labelBefore;
        qreal labelAfter;
    };
    const QString a = QStringLiteral("a");
    // In the last row neither line width nor label changes, but fill and glow do (0.2 to 0.23 and
    // 11 to 14), so the overlay still has to ease.
    const Case cases[] = {
        { "selected", std::nullopt, std::nullopt, a, std::nullopt, 1.8, 3.2, 0, 1 },
        { "hovered", std::nullopt, std::nullopt, std::nullopt, a, 1.8, 2.6, 0, 1 },
        { "unhovered", std::nullopt, a, std::nullopt, std::nullopt, 2.6, 1.8, 1, 0 },
        { "deselected", a, std::nullopt, std::nullopt, std::nullopt, 3.2, 1.8, 1, 0 },
        { "hovered while selected", a, std::nullopt, a, a, 3.2, 3.2, 1, 1 },
    };
    for (const Case &c : cases) {
        // The starting state is set before make(), so the new overlay takes it as its first look
        // and has nothing to ease from.
        editing.selectedSlotId().set(c.selectedBefore);
        editing.hoveredSlotId().set(c.hoveredBefore);
        make({ overlaySlot(a, QRectF(0.1, 0.5, 0.2, 0.1)) });
        // Fetches the outline anew on each call, since outline() hands out a copy.
        const auto look = [&] { return *outline(a); };
        ASSERT_DOUBLE_EQ(look().values.lineWidth, c.lineWidthBefore)
            << c.name << ": a new outline shows its state";

        editing.selectedSlotId().set(c.selectedAfter);
        editing.hoveredSlotId().set(c.hoveredAfter);
        clock.drain();
        // Draining starts the easing but no time has passed, so the old look still shows in full.
        EXPECT_DOUBLE_EQ(look().values.lineWidth, c.lineWidthBefore) << c.name;
        EXPECT_DOUBLE_EQ(look().labelOpacity, c.labelBefore) << c.name;
        EXPECT_TRUE(overlay->isEasingStateChange()) << c.name;
        // Ease-out: past half-way at half the time.
        clock.advance(ComplicationSlotOverlay::stateChangeDuration / 2);
        // For the selected row the midpoint is (1.8 + 3.2) / 2 = 2.5, and at half the time an
        // ease-out has to be past it. The comparison turns round when the line gets thinner.
        const qreal half = (c.lineWidthBefore + c.lineWidthAfter) / 2;
        if (c.lineWidthAfter > c.lineWidthBefore) {
            EXPECT_GT(look().values.lineWidth, half) << c.name;
        } else if (c.lineWidthAfter < c.lineWidthBefore) {
            EXPECT_LT(look().values.lineWidth, half) << c.name;
        }
        if (c.labelAfter != c.labelBefore) {
            EXPECT_GT(std::abs(look().labelOpacity - c.labelBefore), 0.5) << c.name;
        }
        clock.advance(ComplicationSlotOverlay::stateChangeDuration / 2);
        EXPECT_FALSE(overlay->isEasingStateChange()) << c.name;
        EXPECT_DOUBLE_EQ(look().values.lineWidth, c.lineWidthAfter) << c.name;
        EXPECT_DOUBLE_EQ(look().labelOpacity, c.labelAfter) << c.name;
        // Compares every field, at the pulse's present phase, because a selected outline goes on
        // breathing after the easing has ended.
        EXPECT_EQ(look().values,
            ComplicationSlotOverlay::outlineValues(
                true, c.selectedAfter == a, c.hoveredAfter == a, overlay->pulsePhase()))
            << c.name;
        clock.advance(0.1);
        // A selected outline still needs frames for its pulse, so only the rows that end without a
        // selection can come to rest.
        if (!c.selectedAfter) {
            EXPECT_EQ(clock.pendingCount(), 0) << c.name << ": at rest, no frames";
        }
    }
}

TEST_F(ComplicationSlotOverlayTest, AChangeHalfWayThroughTheLastEasesOnFromWhatShows)
{
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)) });
    editing.hoveredSlotId().set(QStringLiteral("a"));
    clock.drain();
    clock.advance(ComplicationSlotOverlay::stateChangeDuration / 2);
    const qreal shown = outline(QStringLiteral("a"))->values.lineWidth;
    ASSERT_GT(shown, 1.8);
    ASSERT_LT(shown, 2.6);
    // The hover is taken back half-way in, so the way back has to start from the width now
    // showing, between 1.8 and 2.6, not from the full 2.6.
    editing.hoveredSlotId().set(std::nullopt);
    clock.drain();
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->values.lineWidth, shown)
        << "no jump back to the hovered look";
    clock.advance(ComplicationSlotOverlay::stateChangeDuration);
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->values.lineWidth, 1.8);
}

TEST_F(ComplicationSlotOverlayTest, UnderReduceMotionChangesShowAtOnce)
{
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(true));
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)) });
    editing.hoveredSlotId().set(QStringLiteral("a"));
    clock.drain();
    // The clock has not been advanced since the drain, so the new look has to be there without any
    // time passing.
    EXPECT_FALSE(overlay->isEasingStateChange());
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->values.lineWidth, 2.6);
    EXPECT_DOUBLE_EQ(outline(QStringLiteral("a"))->labelOpacity, 1);
    // Turns motion back on for the tests that run after this one in the same process.
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
}

// The areas the overlay's paint events cover.
class PaintRegions : public QObject
{
public:
    // Records from construction to destruction, so the scope of the object decides which paints
    // count. The widget has to outlive it, as the destructor still uses it.
    explicit PaintRegions(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintRegions() override { m_widget->removeEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // The event is only observed; returning false lets the widget paint as usual.
        return false;
    }

private:
    QWidget *m_widget;
};

TEST_F(ComplicationSlotOverlayTest, FramesRepaintOnlyTheOutlinesThatChange)
{
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
    // The two slots sit far apart so that their areas cannot overlap, and each paint can be put
    // down to one of them.
    ComplicationSlotOverlay &view = make({ overlaySlot(QStringLiteral("a"), QRectF(0.05, 0.1, 0.2, 0.1)),
        overlaySlot(QStringLiteral("b"), QRectF(0.6, 0.7, 0.3, 0.1)) });
    view.show();
    // Qt sends no paint events to a window that is not exposed, and then the checks for nothing
    // painted would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Both areas are taken once, at rest, and have to be large enough for every later look of the
    // outline: hovered, selected and breathing.
    const QRect areaA = view.outlineArea(QStringLiteral("a"));
    const QRect areaB = view.outlineArea(QStringLiteral("b"));
    ASSERT_FALSE(areaA.isEmpty());
    ASSERT_FALSE(areaA.intersects(areaB));
    // The hover glow, the breathing and the label stay inside the area.
    EXPECT_TRUE(areaB.contains(outline(QStringLiteral("b"))->labelRect.toAlignedRect()));
    // Handles events after each step of 1/60 s; otherwise Qt would merge the updates of several
    // frames into one paint event.
    const auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
    };
    frames(0.2);

    // Holds for an empty list too, so the callers check separately that something was painted.
    const auto only = [](const QList<QRegion> &regions, const QRect &area) {
        return std::all_of(regions.begin(), regions.end(),
            [&](const QRegion &r) { return area.contains(r.boundingRect()); });
    };
    {
        PaintRegions painted(&view);
        editing.hoveredSlotId().set(QStringLiteral("b"));
        frames(ComplicationSlotOverlay::stateChangeDuration + 0.05);
        EXPECT_GE(painted.regions.size(), 3) << "the change eases over frames";
        EXPECT_TRUE(only(painted.regions, areaB));
    }
    {
        PaintRegions painted(&view);
        // Both outlines change in the same frames here, so one region may hold parts of both and
        // its bounding rect would span the gap between them. The areas are therefore subtracted
        // from the region, and nothing may be left over.
        editing.hoveredSlotId().set(std::nullopt);
        editing.selectedSlotId().set(QStringLiteral("a"));
        frames(ComplicationSlotOverlay::pulseHalfPeriod);
        EXPECT_FALSE(painted.regions.isEmpty());
        for (const QRegion &region : painted.regions)
            EXPECT_TRUE(region.subtracted(QRegion(areaA)).subtracted(QRegion(areaB)).isEmpty())
                << region.boundingRect().x() << "," << region.boundingRect().y() << " "
                << region.boundingRect().width() << "x" << region.boundingRect().height();
        // By now b has finished easing back, so from here on only the pulse of a may cause paints.
        painted.regions.clear();
        frames(0.5);
        EXPECT_FALSE(painted.regions.isEmpty()) << "the selected outline breathes";
        EXPECT_TRUE(only(painted.regions, areaA));
    }
    {
        editing.selectedSlotId().set(std::nullopt);
        // The easing out of the selection is let run before recording starts, as its paints are
        // expected.
        frames(ComplicationSlotOverlay::stateChangeDuration + 0.05);
        PaintRegions painted(&view);
        frames(0.5);
        EXPECT_TRUE(painted.regions.isEmpty()) << "at rest";
        EXPECT_EQ(clock.pendingCount(), 0);
    }
    {
        // A face reporting the frames it reported before, as some do at every tick.
        const auto report = [&] {
            editing.setLayerSlotFrames(
                face, { { QStringLiteral("a"), QRectF(20, 240, 80, 30) } }, display, true, 400, 300, 4);
        };
        // The first report may move the outline and repaint it. Only the equal reports after it,
        // made while recording, have to leave the overlay alone.
        report();
        frames(0.2);
        PaintRegions painted(&view);
        for (int tick = 0; tick < 3; ++tick) {
            report();
            frames(0.2);
        }
        EXPECT_TRUE(painted.regions.isEmpty());
    }
}

// ---- Glow -------------------------------------------------------------------------------------------------

// The glow is the shadow of the outline's fill and stroke: a slot with a faint fill and no stroke (hovered
// outside editing) glows faintly however strong its glow, and the glow fades with the distance.
TEST_F(ComplicationSlotOverlayTest, TheGlowIsTheShadowOfTheFillAndStroke)
{
    // With reduced motion a change shows as soon as the clock is drained, so the loop can render
    // each state without waiting.
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(true));
    // Pure red makes the glow easy to tell by its channels: high red and almost no green.
    editing.setHighlightStrokeColor(face, QColor(255, 0, 0));
    // One slot 100 x 30 points at (100, 150); distances count from its highlight rect.
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.25, 0.5, 0.25, 0.1)) });
    struct Case
    {
        const char *name;
        bool editing;
        bool selected;
        bool hovered;
        // Alpha just outside the stroke, 3 points beyond the highlight: at least / at most.
        int nearAtLeast;
        int nearAtMost;
    };
    // In the last row a fill of 0.03 under a glow of 0.62 reaches at most 0.03 * 0.62 * 255, about
    // 4.7 levels of alpha, even before the blur thins it out at the edge, hence the limit of 3.
    const Case cases[] = {
        { "selected", true, true, false, 8, 255 },
        { "hovered", true, false, true, 15, 255 },
        { "neither: no glow", true, false, false, 0, 0 },
        { "hovered outside editing: only the faint fill glows", false, false, true, 0, 3 },
    };
    for (const Case &c : cases) {
        editing.isEditing().set(c.editing);
        editing.selectedSlotId().set(c.selected ? std::optional(QStringLiteral("a")) : std::nullopt);
        editing.hoveredSlotId().set(c.hovered ? std::optional(QStringLiteral("a")) : std::nullopt);
        clock.drain();
        const ComplicationSlotOverlay::Outline drawn = *outline(QStringLiteral("a"));
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        // On a transparent image the alpha that is read back comes from the overlay alone.
        image.fill(Qt::transparent);
        overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRectF rect = drawn.highlightRect;
        // Below the slot, away from the label above it, clear of the stroke's outer half and the breathing.
        const auto below = [&](qreal distance) {
            // The 2 points step over the outer half of the widest stroke, 3.2 / 2 = 1.6, so that
            // only the glow is measured.
            return image.pixelColor(QPointF(rect.center().x(), rect.bottom() + 2 + distance).toPoint());
        };
        EXPECT_GE(below(1).alpha(), c.nearAtLeast) << c.name;
        EXPECT_LE(below(1).alpha(), c.nearAtMost) << c.name;
        // The fading is checked only where a visible glow is required: weaker at 8 points than at
        // 1, still there at 8, and gone at 40, well past the glow radii of 11 and 14.
        if (c.nearAtLeast > 0) {
            EXPECT_GT(below(1).alpha(), below(8).alpha()) << c.name;
            EXPECT_GT(below(8).alpha(), 0) << c.name;
            EXPECT_EQ(below(40).alpha(), 0) << c.name;
            EXPECT_GT(below(1).red(), 200) << c.name << ": in the outline's colour";
            EXPECT_LT(below(1).green(), 40) << c.name;
        }
    }
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
}

// The mask key stands for one blurred glow: 0 while the outline has none, the same while it is
// reused, and another once it is blurred again.
TEST_F(ComplicationSlotOverlayTest, TheBlurredGlowIsKeptUntilTheOutlinesShapeChanges)
{
    kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false));
    make({ overlaySlot(QStringLiteral("a"), QRectF(0.1, 0.5, 0.2, 0.1)),
        overlaySlot(QStringLiteral("b"), QRectF(0.6, 0.5, 0.2, 0.1)) });
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const auto render = [&] {
        image.fill(Qt::transparent);
        overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    render();
    EXPECT_EQ(overlay->glowMaskKey(QStringLiteral("a")), 0) << "no glow without selection or hover";
    editing.selectedSlotId().set(QStringLiteral("a"));
    clock.drain();
    // While the selection eases in, the line width and with it the shape still change, so the key
    // to compare with is taken only after that.
    clock.advance(ComplicationSlotOverlay::stateChangeDuration);
    render();
    const qint64 kept = overlay->glowMaskKey(QStringLiteral("a"));
    ASSERT_NE(kept, 0);
    // Breathing changes the glow's strength, not its shape; another slot's hover leaves it alone.
    for (int frame = 0; frame < 5; ++frame) {
        clock.advance(0.2);
        render();
        EXPECT_EQ(overlay->glowMaskKey(QStringLiteral("a")), kept) << frame;
    }
    editing.hoveredSlotId().set(QStringLiteral("b"));
    clock.drain();
    clock.advance(ComplicationSlotOverlay::stateChangeDuration);
    render();
    EXPECT_EQ(overlay->glowMaskKey(QStringLiteral("a")), kept);
    EXPECT_NE(overlay->glowMaskKey(QStringLiteral("b")), 0);

    // A larger canvas makes a larger outline: blurred again.
    ComplicationSlotOverlay::Inputs inputs = overlay->inputs();
    inputs.size = QSizeF(800, 600);
    // The same overlay gets the new size, so the old mask is still at hand and must not be reused:
    // slot a grows from 80 x 30 to 160 x 60 points.
    overlay->setInputs(inputs);
    // The image has to grow as well, since slot a now starts at y = 300, just below the old one.
    image = QImage(800, 600, QImage::Format_ARGB32_Premultiplied);
    render();
    EXPECT_NE(overlay->glowMaskKey(QStringLiteral("a")), kept);
    EXPECT_NE(overlay->glowMaskKey(QStringLiteral("a")), 0);
}

} // namespace

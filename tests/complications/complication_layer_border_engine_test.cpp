/*
 * Checks the engine that draws a border and a name pill for each self-rendered slot of a face
 * built from layers, and that reports the slots' frames to ComplicationEditingState. TestLayerFace
 * plays the face: it builds a root layer, attaches the engine, and passes it measured frames
 * through update(). The fixture changes the editing state and then drains the test clock, because
 * the engine restyles through queued work and a check made earlier would see the old look.
 * UserSettings::shared() is one object for the whole test run, so what a test leaves in it reaches
 * the tests that follow. The geometry tests at the end call the free measuring functions without
 * an engine.
 */
#include "complications/complication_layer_border_engine.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>

namespace {

using FrameBySlotId = ComplicationLayerBorderEngine::FrameBySlotId;

const QString face = QStringLiteral("classic-lcd");
const QString display = QStringLiteral("display-1");
const QString otherDisplay = QStringLiteral("display-2");
const QString dateSlot = QStringLiteral("date");
const QString weatherSlot = QStringLiteral("weather");
const QString batterySlot = QStringLiteral("battery");
// In the root layer's space, where y points up: y = 200 is the top edge. Declared slot areas are
// fractions counted from the top-left corner instead, so they are flipped on the way in.
const QRectF canvas(0, 0, 400, 200);

// The rendering decides whether the engine makes layers for the slot. The default, selfRendered,
// gets a border and a pill; overlayRendered gets neither.
ComplicationSlot makeSlot(const QString &id, const QRectF &normalizedFrame, ComplicationType kind,
    ComplicationHighlightRendering rendering = ComplicationHighlightRendering::selfRendered)
{
    ComplicationSlot slot;
    slot.id = id;
    slot.displayName = id;
    slot.normalizedFrame = normalizedFrame;
    slot.supportedFamilies = { ComplicationFamily::smallText, ComplicationFamily::mediumText };
    slot.defaultComplication = kind;
    slot.highlightRendering = rendering;
    return slot;
}

// A face drawn with layers, as a layer face uses the engine: a 400 × 200 root layer with a date text it
// measures, a weather slot it never draws (so never measures), and a battery slot the editor's overlay
// highlights.
class TestLayerFace
{
public:
    // The display id may be empty, for an instance that belongs to no display. The engine gets the
    // caller's editing state by reference, so that state has to outlive this object.
    explicit TestLayerFace(ComplicationEditingState &editing, std::optional<QString> displayId = display)
    {
        root->setBounds(canvas);
        root->setPosition(canvas.center());
        root->setBackgroundColor(QColor(24, 26, 30));
        dateText->setString(QStringLiteral("WED 15"));
        dateText->setFont(kit::Font::systemFont(18));
        dateText->setFontSize(18);
        dateText->setAlignmentMode(kit::TextAlignment::center);
        dateText->setForegroundColor(QColor(230, 230, 230));
        dateText->setFrame(QRectF(40, 120, 120, 24));
        // Added before the engine exists, so the borders and pills it appends later lie on top of
        // the text.
        root->addSublayer(dateText);

        engine = std::make_unique<ComplicationLayerBorderEngine>(
            face, displayId, root, editing, UserSettings::shared());
        // Slots are declared before the state is bound, so a change of state finds them in place.
        // The pulse is applied last, for a slot that may already be selected when the face
        // appears.
        engine->setSlots(declaredSlots());
        engine->bindEditingState();
        engine->applySelectionPulse();
    }

    // Static, so that a test can declare an equal list again or change one entry of a copy. The
    // date's area is 120 × 30 points at (40, 130) in the root layer: 0.2 to 0.35 from the top is
    // 40 to 70 points down, so 130 to 160 from the bottom.
    static QList<ComplicationSlot> declaredSlots()
    {
        return {
            makeSlot(dateSlot, QRectF(0.1, 0.2, 0.3, 0.15), ComplicationType::dateShort),
            // 10 × 6 points centred on (205, 97) in the root layer's space.
            makeSlot(weatherSlot, QRectF(0.5, 0.5, 0.025, 0.03), ComplicationType::weatherTemperature),
            makeSlot(batterySlot, QRectF(0.7, 0.7, 0.2, 0.1), ComplicationType::batteryLevel,
                ComplicationHighlightRendering::overlayRendered),
        };
    }

    // A slot that draws nothing is left out rather than passed as an empty rectangle, which leaves
    // the choice of a substitute to the engine. The text's frame is padded by 2 points on each
    // side. Weather and battery never appear here.
    FrameBySlotId measured() const
    {
        FrameBySlotId frames;
        if (const auto date = visibleLayerContentFrame(dateText.get(), {}, false, 2, 2))
            frames.insert(dateSlot, *date);
        return frames;
    }
    void update() { engine->update(measured()); }

    // Valid only for slots that have layers, which are date and weather here. For another id
    // value() gives a null pointer, and this would dereference it. The same holds for the two pill
    // accessors.
    kit::ShapeLayer &border(const QString &slot) const { return *engine->borderLayersBySlotId().value(slot); }
    kit::TextLayer &pill(const QString &slot) const { return *engine->labelLayersBySlotId().value(slot); }
    kit::TextLayer &pillText(const QString &slot) const
    {
        return *engine->labelTextLayersBySlotId().value(slot);
    }
    // A layer counts as quiet only if it is both hidden and at opacity 0. This is stricter than
    // being invisible, and catches a layer of which just one of the two was reset.
    bool showsAnything() const
    {
        for (const auto &border : engine->borderLayersBySlotId())
            if (!border->isHidden() || border->opacity() > 0)
                return true;
        for (const auto &pill : engine->labelLayersBySlotId())
            if (!pill->isHidden() || pill->opacity() > 0)
                return true;
        return false;
    }

    // Declared before the engine, so the engine is destroyed first and can still take its layers
    // off a living root. One test reverses that order on purpose.
    std::shared_ptr<kit::Layer> root = std::make_shared<kit::Layer>();
    std::shared_ptr<kit::TextLayer> dateText = std::make_shared<kit::TextLayer>();
    std::unique_ptr<ComplicationLayerBorderEngine> engine;
};

// Each setter writes one part of the state and drains the clock, so a test can check layers
// straight after calling it. Frames are still passed on only when the test calls update().
class ComplicationLayerBorderEngineTest : public ::testing::Test
{
protected:
    void editHere(const std::optional<QString> &activeDisplay = display)
    {
        state.faceId().set(face);
        state.activeDisplayId().set(activeDisplay);
        state.isEditing().set(true);
        // Runs the restyles that the three writes above queued, after the last of them, so the
        // engine works from the finished combination.
        clock.drain();
    }
    void select(const std::optional<QString> &slot)
    {
        state.selectedSlotId().set(slot);
        clock.drain();
    }
    void hover(const std::optional<QString> &slot)
    {
        state.hoveredSlotId().set(slot);
        clock.drain();
    }

    // Declared before the state and so destroyed after it, which keeps the clock in place for as
    // long as the state may have work waiting on it.
    kit::TestClock clock;
    ComplicationEditingState state;
};

// An overlay-rendered slot stays known to the engine, so its label can be asked for, but it gets
// no border, pill or pill text. The checks cover the three layer maps separately, since a slot
// present in one and missing from another would break code that looks it up in all of them.
TEST_F(ComplicationLayerBorderEngineTest, OverlayRenderedSlotsGetNoLayersButKeepTheirLabel)
{
    TestLayerFace lcd(state);
    const QStringList bordered { dateSlot, weatherSlot };
    for (const auto *map : { &lcd.engine->labelLayersBySlotId(), &lcd.engine->labelTextLayersBySlotId() })
        EXPECT_EQ(
            QSet<QString>(map->keyBegin(), map->keyEnd()), QSet<QString>(bordered.begin(), bordered.end()));
    EXPECT_EQ(lcd.engine->borderLayersBySlotId().size(), 2);
    EXPECT_FALSE(lcd.engine->borderLayersBySlotId().contains(batterySlot));
    EXPECT_TRUE(lcd.engine->slotsById().contains(batterySlot));
    EXPECT_EQ(lcd.engine->labelText(batterySlot), displayName(ComplicationType::batteryLevel));
    // An id that was never declared gives an empty string.
    EXPECT_EQ(lcd.engine->labelText(QStringLiteral("unknown")), QString());

    // The face's text, then two borders and two pills on top of it; each pill holds its text.
    EXPECT_EQ(lcd.root->sublayers().size(), 5u);
    // The front of the list is the lowest layer, so the face's own text stays beneath the borders
    // and pills. The pill texts are not among the five, because each is a child of its pill.
    EXPECT_EQ(lcd.root->sublayers().front(), lcd.dateText);
    EXPECT_EQ(lcd.pillText(dateSlot).superlayer(), &lcd.pill(dateSlot));

    // As created: hidden, quiet, in the root layer's contents scale.
    EXPECT_TRUE(lcd.border(dateSlot).isHidden());
    EXPECT_EQ(lcd.border(dateSlot).lineJoin(), kit::ShapeLayer::LineJoin::round);
    EXPECT_TRUE(lcd.border(dateSlot).actions().contains(QStringLiteral("path")));
    EXPECT_EQ(lcd.pill(dateSlot).cornerRadius(), 11);
    EXPECT_TRUE(lcd.pill(dateSlot).masksToBounds());
    EXPECT_EQ(lcd.pillText(dateSlot).fontSize(), ComplicationLayerBorderEngine::labelFontSize);
    EXPECT_EQ(lcd.pillText(dateSlot).truncationMode(), kit::TruncationMode::tail);
    EXPECT_EQ(lcd.pillText(dateSlot).contentsScale(), lcd.root->contentsScale());
}

// The engine shows itself only if editing is on, the face matches, and the active display is
// either unset or its own. An instance without a display therefore stays dark once a display is
// named. The same condition governs borders, pulse and reports, so an instance on another display
// cannot overwrite the geometry of the edited one.
TEST_F(ComplicationLayerBorderEngineTest, NothingShowsOrIsReportedUnlessEditingThisFaceOnItsDisplay)
{
    struct Case
    {
        const char *name;
        bool isEditing;
        QString editedFace;
        std::optional<QString> activeDisplay;
        std::optional<QString> engineDisplay;
        bool shows;
    };
    const Case cases[] = {
        { "the editor on another tab", false, face, display, display, false },
        { "another face", true, QStringLiteral("flip-type"), display, display, false },
        { "this face on another display", true, face, otherDisplay, display, false },
        { "a display named, the instance has none", true, face, display, std::nullopt, false },
        { "this face and display", true, face, display, display, true },
        { "this face, no display named", true, face, std::nullopt, display, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own state instead of the fixture's, so no report or selection carries
        // over from the case before.
        ComplicationEditingState editing;
        TestLayerFace lcd(editing, c.engineDisplay);
        editing.faceId().set(c.editedFace);
        editing.activeDisplayId().set(c.activeDisplay);
        editing.isEditing().set(c.isEditing);
        // Selected in every case, including those that show nothing. Without a selection the
        // missing pulse would prove nothing.
        editing.selectedSlotId().set(dateSlot);
        clock.drain();
        lcd.update();
        EXPECT_EQ(lcd.engine->isEditingThisFace(), c.shows);
        EXPECT_EQ(lcd.showsAnything(), c.shows);
        EXPECT_EQ(
            lcd.border(dateSlot).animation(ComplicationLayerBorderEngine::pulseAnimationKey()).has_value(),
            c.shows);
        EXPECT_EQ(editing.runtimeGeometrySourceByFaceId().contains(face), c.shows);
    }
}

// The display for an engine is the one on top of the shared render context stack if that entry
// names one, and otherwise the id given at construction. Here the instance has none, so it counts
// as edited only while the stack supplies the display.
TEST_F(ComplicationLayerBorderEngineTest, TheDisplayOnTopOfTheRenderContextIsTheEngines)
{
    TestLayerFace lcd(state, std::nullopt);
    editHere(display);
    EXPECT_FALSE(lcd.engine->isEditingThisFace());
    auto &stack = UserSettings::shared().renderContextState().renderingDisplayContextStack();
    stack.push(display);
    EXPECT_EQ(lcd.engine->effectiveDisplayId(), display);
    EXPECT_TRUE(lcd.engine->isEditingThisFace());
    // An entry without a display leaves the instance's own.
    stack.push(std::nullopt);
    EXPECT_EQ(lcd.engine->effectiveDisplayId(), std::nullopt);
    // One pop for each push. The stack belongs to the shared settings, and an entry left on it
    // would change the display of engines in later tests.
    stack.pop();
    stack.pop();
}

// Three sources in order: the frame measured now, else the last one measured for the slot, else
// its declared area grown to at least 32 × 32. The remembered frame lasts as long as the same
// slots are declared; a changed declaration discards it.
TEST_F(ComplicationLayerBorderEngineTest, SlotFramesComeFromMeasurementsElseTheLastOneElseTheDeclaredArea)
{
    TestLayerFace lcd(state);
    editHere();
    lcd.update();
    const QRectF measuredDate = lcd.measured().value(dateSlot);
    // An unusable measurement would make the engine take another source, and the comparisons below
    // would then no longer be about measured frames.
    ASSERT_TRUE(isUsableRect(measuredDate));
    // Never measured, 10 × 6: grown about its centre (205, 97) to 32 × 32.
    EXPECT_EQ(lcd.engine->slotFrames().value(weatherSlot), QRectF(189, 81, 32, 32));
    EXPECT_EQ(lcd.border(weatherSlot).path().boundingRect(), QRectF(189, 81, 32, 32));
    EXPECT_EQ(lcd.engine->slotFrames().value(dateSlot), measuredDate);
    // A date kind: its border is 4 points wider on each side.
    EXPECT_EQ(lcd.border(dateSlot).path().boundingRect(), measuredDate.adjusted(-4, 0, 4, 0));
    // Overlay-rendered slots get no frame here, although battery has a perfectly usable declared
    // area.
    EXPECT_FALSE(lcd.engine->slotFrames().contains(batterySlot));

    // The face stops drawing the date: its last frame stays.
    lcd.dateText->setHidden(true);
    lcd.update();
    // measured() leaves the date out while its text is hidden, so this value is the remembered
    // one.
    EXPECT_EQ(lcd.engine->slotFrames().value(dateSlot), measuredDate);
    // The same slots declared again change nothing.
    lcd.engine->setSlots(TestLayerFace::declaredSlots());
    lcd.update();
    EXPECT_EQ(lcd.engine->slotFrames().value(dateSlot), measuredDate);
    // A new slot set: the date is declared elsewhere and takes its declared area.
    QList<ComplicationSlot> moved = TestLayerFace::declaredSlots();
    // The text is still hidden, so nothing measured competes with the new area. x = 0.5 × 400 =
    // 200 and the size is 100 × 50; the top fraction 0 means the upper edge, so the lower edge is
    // at 200 - 50 = 150.
    moved[0].normalizedFrame = QRectF(0.5, 0, 0.25, 0.25);
    lcd.engine->setSlots(moved);
    lcd.update();
    EXPECT_EQ(lcd.engine->slotFrames().value(dateSlot), QRectF(200, 150, 100, 50));

    // Frames reaching outside the canvas are cut to it and made whole; a frame wholly outside gives none,
    // which hides the slot's border.
    lcd.engine->update({ { dateSlot, QRectF(-10.5, 20.2, 50, 10.1) } });
    // Across, -10.5 to 39.5 is cut to 0 to 39.5 and widened to 40. Upwards, 20.2 to 30.3 becomes
    // 20 to 31, so 11 high.
    EXPECT_EQ(lcd.engine->slotFrames().value(dateSlot), QRectF(0, 20, 40, 11));
    lcd.engine->update({ { dateSlot, QRectF(500, 20, 50, 10) } });
    // A measurement that misses the canvas is not replaced by the remembered frame or the declared
    // area. Those step in only when the slot was not measured at all.
    EXPECT_FALSE(lcd.engine->slotFrames().contains(dateSlot));
    EXPECT_TRUE(lcd.border(dateSlot).isHidden());
}

// The weather slot is never measured and its declared area is not a number, so no source is left
// for a frame. It is selected as well, which would otherwise bring up the pill and the pulse; both
// must give way to the missing frame.
TEST_F(ComplicationLayerBorderEngineTest, SlotsWithoutAUsableFrameAreHidden)
{
    TestLayerFace lcd(state);
    QList<ComplicationSlot> declared = TestLayerFace::declaredSlots();
    declared[1].normalizedFrame = QRectF(std::nan(""), 0, 0.1, 0.1);
    lcd.engine->setSlots(declared);
    editHere();
    select(weatherSlot);
    // An empty map is a valid update and stands for a face that measured nothing this time.
    lcd.engine->update({});
    EXPECT_FALSE(lcd.engine->slotFrames().contains(weatherSlot));
    EXPECT_TRUE(lcd.border(weatherSlot).isHidden());
    EXPECT_TRUE(lcd.border(weatherSlot).path().isEmpty());
    EXPECT_TRUE(lcd.pill(weatherSlot).isHidden());
    EXPECT_FALSE(lcd.border(weatherSlot).animation(ComplicationLayerBorderEngine::pulseAnimationKey()));
}

// The pill is centred over its border with a gap of 8 points and then shifted to stay inside the
// canvas. For the first case the border's upper edge is 60 + 20 = 80, so the pill starts at 88,
// and its centre is 100 + 30 = 130. Near the left edge the centre is 9, so half a pill would reach
// below 0 and the origin stops there.
TEST_F(ComplicationLayerBorderEngineTest, PillsSitAboveTheirBorderInsideTheCanvas)
{
    TestLayerFace lcd(state);
    editHere();
    const QString label = displayName(ComplicationType::dateShort);
    // The expected positions are worked out from the measured label, not from fixed numbers, so
    // they hold for whatever width the system font gives the text.
    const QSizeF size = complicationLabelSize(label);
    const qreal w = size.width();
    const qreal h = size.height();
    struct Case
    {
        const char *name;
        QRectF frame;
        QPointF pillOrigin;
    };
    // The date's border is 4 points wider on each side than its frame, so it stays centred.
    const Case cases[] = {
        { "centred 8 points above", QRectF(100, 60, 60, 20), QPointF(std::floor(130 - w / 2), 88) },
        { "at the top edge: pushed down", QRectF(100, 185, 60, 15),
            QPointF(std::floor(130 - w / 2), 200 - h) },
        { "near the right edge: pushed left", QRectF(370, 60, 26, 20), QPointF(400 - w, 88) },
        { "near the left edge: pushed right", QRectF(4, 60, 10, 20), QPointF(0, 88) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lcd.engine->update({ { dateSlot, c.frame } });
        const QRectF pill = lcd.pill(dateSlot).frame();
        // With y pointing up, QRectF's topLeft() is the corner with the smallest y, so this is the
        // pill's lower left corner on screen.
        EXPECT_EQ(pill.topLeft(), c.pillOrigin);
        EXPECT_EQ(pill.size(), size);
        EXPECT_EQ(lcd.pill(dateSlot).cornerRadius(), h / 2);
        // The text: 9 points in from either side, one line high, centred.
        const QRectF text = lcd.pillText(dateSlot).frame();
        // The text layer is a child of the pill, so these values are relative to the pill and not
        // to the canvas. The two margins of 9 points make up the 18 taken off the width.
        EXPECT_EQ(text.left(), 9);
        EXPECT_EQ(text.width(), w - 18);
        EXPECT_EQ(text.top(), std::floor((h - text.height()) / 2));
        EXPECT_LE(text.height(), h);
    }
}

// Selection outranks hover: with both on one slot the values are those of selection alone, 2.0 and
// 0.18. Selecting another slot leaves this one in its resting look. Hovering shows the pill but
// starts no pulse.
TEST_F(ComplicationLayerBorderEngineTest, HoverAndSelectionEmphasiseTheirSlot)
{
    struct Case
    {
        const char *name;
        std::optional<QString> selected;
        std::optional<QString> hovered;
        qreal lineWidth;
        qreal fillAlpha;
        bool pillShown;
        bool pulses;
    };
    const Case cases[] = {
        { "neither", std::nullopt, std::nullopt, 1.35, 0.05, false, false },
        { "hovered", std::nullopt, dateSlot, 1.7, 0.13, true, false },
        { "selected", dateSlot, std::nullopt, 2.0, 0.18, true, true },
        { "selected and hovered", dateSlot, dateSlot, 2.0, 0.18, true, true },
        { "another slot selected", weatherSlot, std::nullopt, 1.35, 0.05, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComplicationEditingState editing;
        TestLayerFace lcd(editing);
        // A colour of the face's own replaces the one derived from the theme, so the expected
        // stroke, fill and pill do not depend on the shared settings.
        editing.setHighlightStrokeColor(face, QColor(255, 200, 0));
        editing.faceId().set(face);
        editing.activeDisplayId().set(display);
        editing.isEditing().set(true);
        editing.selectedSlotId().set(c.selected);
        editing.hoveredSlotId().set(c.hovered);
        clock.drain();
        lcd.update();

        const kit::ShapeLayer &border = lcd.border(dateSlot);
        EXPECT_FALSE(border.isHidden());
        // The layer's own opacity stays 0.82 also in the cases that pulse. The animation varies
        // only what is shown, so the border is at its resting value once the pulse is removed.
        EXPECT_DOUBLE_EQ(border.opacity(), 0.82);
        EXPECT_DOUBLE_EQ(border.lineWidth(), c.lineWidth);
        EXPECT_EQ(border.strokeColor(), QColor(255, 200, 0));
        // QColor stores components in 16-bit steps, so 0.13 does not come back exactly. The colour
        // is compared apart from the alpha through rgb(), which leaves alpha out.
        EXPECT_NEAR(border.fillColor().alphaF(), c.fillAlpha, 1e-3);
        EXPECT_EQ(border.fillColor().rgb(), QColor(255, 200, 0).rgb());
        EXPECT_EQ(border.shadowOpacity(), 0);
        EXPECT_EQ(lcd.pill(dateSlot).isHidden(), !c.pillShown);
        EXPECT_EQ(lcd.pill(dateSlot).opacity(), c.pillShown ? 1 : 0);
        EXPECT_EQ(border.animation(ComplicationLayerBorderEngine::pulseAnimationKey()).has_value(), c.pulses);
        // A light stroke: a light pill with black text.
        EXPECT_EQ(lcd.pillText(dateSlot).text(), displayName(ComplicationType::dateShort));
        EXPECT_EQ(lcd.pillText(dateSlot).foregroundColor(), QColor(Qt::black));
        EXPECT_NEAR(lcd.pill(dateSlot).backgroundColor().redF(), 0.85, 1e-3);
    }
}

// A pulse must not start anew when something unrelated changes, since adding it again would make
// the border jump back to its first opacity. The begin time shows this: it stays the same through
// reselecting, hovering, recolouring and updating, and differs only once another slot is selected.
TEST_F(ComplicationLayerBorderEngineTest, OnePulseRunsOnTheSelectedBorderUntilAnotherIsSelected)
{
    TestLayerFace lcd(state);
    editHere();
    lcd.update();
    const QString &key = ComplicationLayerBorderEngine::pulseAnimationKey();
    select(dateSlot);
    // A copy taken while the pulse is new, to compare with what the layer holds later.
    const std::optional<kit::Animation> pulse = lcd.border(dateSlot).animation(key);
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->keyPath(), QStringLiteral("opacity"));
    // The pulse runs from 0.56 up to 0.82, the border's resting opacity, and back again without
    // end.
    EXPECT_EQ(pulse->fromValue().toDouble(), 0.56);
    EXPECT_EQ(pulse->toValue().toDouble(), 0.82);
    EXPECT_EQ(pulse->duration(), ComplicationLayerBorderEngine::pulseDuration);
    EXPECT_TRUE(pulse->autoreverses());
    EXPECT_EQ(pulse->repeatCount(), kit::Animation::infinity);
    EXPECT_EQ(lcd.border(dateSlot).animationKeys(), QStringList { key });

    // Selected again, hovered, restyled and updated a while later: the same pulse runs on.
    clock.advance(0.5);
    select(dateSlot);
    hover(weatherSlot);
    state.setHighlightStrokeColor(face, QColor(10, 10, 10));
    clock.drain();
    lcd.update();
    lcd.engine->applySelectionPulse();
    // The clock has moved by half a second since the pulse began, so a restarted one would show a
    // later begin time here.
    EXPECT_EQ(lcd.border(dateSlot).animation(key)->beginTime(), pulse->beginTime());
    EXPECT_EQ(lcd.border(dateSlot).animationKeys().size(), 1);

    select(weatherSlot);
    EXPECT_FALSE(lcd.border(dateSlot).animation(key));
    EXPECT_TRUE(lcd.border(weatherSlot).animation(key));
    // The pulse on the newly selected border starts at its own moment instead of taking over the
    // phase of the old one.
    EXPECT_GT(lcd.border(weatherSlot).animation(key)->beginTime(), pulse->beginTime());
}

// A face updates on every tick of its clock, so an update that changes nothing must not ask for a
// frame, or an idle face would keep drawing. The frame clock watches the root layer and counts the
// frames asked for, first without editing, then with a pulse, then after editing has ended.
TEST_F(ComplicationLayerBorderEngineTest, OutsideEditingTheFrameClockStaysIdle)
{
    TestLayerFace lcd(state);
    int frames = 0;
    kit::FrameClock frameClock(lcd.root, [&] { ++frames; });
    lcd.update();
    // Building the face and its first update ask for frames of their own. They are let through
    // here, and the count is reset before the part that matters.
    clock.advance(1);
    frames = 0;
    // A minute of ticks with the same frames changes nothing on screen.
    for (int tick = 0; tick < 60; ++tick) {
        lcd.update();
        clock.advance(1);
    }
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(frameClock.isFramePending());
    // No timer is left waiting either, so the engine does not wake up by itself.
    EXPECT_EQ(clock.pendingCount(), 0);

    editHere();
    select(dateSlot);
    lcd.update();
    clock.advance(1);
    // The bound is loose on purpose: one second of the endless pulse has to produce a steady run
    // of frames, not an exact number.
    EXPECT_GT(frames, 50) << "the pulse asks for frames";

    // Editing ends: the pulse goes, and so do the frames.
    state.isEditing().set(false);
    // The restyle that takes the pulse away is queued by the change of state, so the checks below
    // need this drain.
    clock.drain();
    EXPECT_FALSE(lcd.border(dateSlot).animation(ComplicationLayerBorderEngine::pulseAnimationKey()));
    EXPECT_FALSE(lcd.showsAnything());
    clock.advance(1);
    // The frames that hide the borders fall into the second just passed. From here on a single
    // frame would mean that something keeps running.
    frames = 0;
    for (int tick = 0; tick < 10; ++tick) {
        lcd.update();
        clock.advance(1);
    }
    EXPECT_EQ(frames, 0);
}

// Reporting and styling follow different rules. Frames go to the editing state only when they
// differ from those last reported, because each report moves the revision for its observers. The
// layers are styled on every update, so a property changed from elsewhere is put right.
TEST_F(ComplicationLayerBorderEngineTest, EqualFramesAreReportedOnceButRestyledEachTime)
{
    TestLayerFace lcd(state);
    editHere();
    const quint64 before = state.runtimeGeometryRevision().get();
    lcd.update();
    // Date and weather are handed over in one report, so two slots move the revision by a single
    // step.
    EXPECT_EQ(state.runtimeGeometryRevision().get(), before + 1);
    const QRectF reported = *state.runtimeVisualFrame(face, dateSlot);
    const QPainterPath path = lcd.border(dateSlot).path();

    // Something restyles behind the engine's back; the next update puts it right without reporting.
    lcd.border(dateSlot).setLineWidth(5);
    lcd.update();
    EXPECT_EQ(state.runtimeGeometryRevision().get(), before + 1);
    // 1.35 is the width for a slot that is neither hovered nor selected. The revision checked
    // above did not move for it.
    EXPECT_DOUBLE_EQ(lcd.border(dateSlot).lineWidth(), 1.35);
    EXPECT_EQ(lcd.border(dateSlot).path(), path);

    // Moved: reported again, in fractions of the canvas from its top-left corner.
    lcd.dateText->setFrame(lcd.dateText->frame().translated(10, 0));
    lcd.update();
    EXPECT_EQ(state.runtimeGeometryRevision().get(), before + 2);
    // Ten points to the right on a canvas 400 wide is 0.025. The date stays wholly inside the
    // canvas, so nothing is cut off and the whole shift arrives.
    EXPECT_NEAR(state.runtimeVisualFrame(face, dateSlot)->x(), reported.x() + 10.0 / 400, 1e-9);
}

// Not reporting equal frames twice must not mean withholding them from an editor that never got
// them. Frames seen before editing, after the state was cleared, or in an earlier session are
// equal to the current ones and still have to be handed over once.
TEST_F(ComplicationLayerBorderEngineTest, FramesMeasuredBeforeEditingReachTheEditorWhenItBegins)
{
    TestLayerFace lcd(state);
    lcd.update();
    // The second update repeats frames the engine has already seen, so by the time editing begins
    // there is nothing new about them.
    lcd.update();
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 0u) << "nothing while not editing";

    editHere();
    lcd.update();
    ASSERT_TRUE(state.runtimeVisualFrame(face, dateSlot));
    ASSERT_TRUE(state.runtimeVisualFrame(face, weatherSlot));
    const quint64 reported = state.runtimeGeometryRevision().get();
    lcd.update();
    EXPECT_EQ(state.runtimeGeometryRevision().get(), reported);

    // The editor forgets the face's geometry (its layout was reset): the next update hands it over again.
    state.clearRuntimeGeometry(face);
    lcd.update();
    // The text has not moved, so the engine can only report again because it notices that the
    // state no longer has this face's geometry.
    EXPECT_TRUE(state.runtimeVisualFrame(face, dateSlot));

    // A new editing session after the old one ended.
    state.isEditing().set(false);
    // Drained between the two switches, so the engine deals with the end of the session before the
    // next one begins.
    clock.drain();
    state.isEditing().set(true);
    clock.drain();
    const quint64 again = state.runtimeGeometryRevision().get();
    lcd.update();
    // One more step, although the state still holds the frames from before: ending a session does
    // not clear them, and the new one gets its own report.
    EXPECT_EQ(state.runtimeGeometryRevision().get(), again + 1);
}

// A slot set to none in the configuration still needs a name, or hovering it would show an empty
// capsule. The assignment takes the place of the slot's default, which is the weather temperature.
TEST_F(ComplicationLayerBorderEngineTest, ASlotResolvedToNoneIsLabelledNone)
{
    TestLayerFace lcd(state);
    ComplicationConfig config;
    config.slotAssignments.insert(weatherSlot, ComplicationType::none);
    UserSettings::shared().persistComplicationConfig(config, face, display);
    editHere();
    // The pill of a slot that is neither hovered nor selected is hidden, so without this the
    // visibility check below would fail.
    hover(weatherSlot);
    lcd.update();
    EXPECT_EQ(lcd.engine->labelText(weatherSlot), QStringLiteral("None"));
    EXPECT_EQ(lcd.pillText(weatherSlot).text(), QStringLiteral("None"));
    EXPECT_FALSE(lcd.pill(weatherSlot).isHidden());
    // The margins alone take 18 points, so anything beyond that is room for the text.
    EXPECT_GT(lcd.pill(weatherSlot).frame().width(), 18);
    // Puts an empty configuration back for the tests that follow. The checks above are EXPECT and
    // not ASSERT, so this line is reached even when one of them fails.
    UserSettings::shared().persistComplicationConfig(ComplicationConfig(), face, display);
}

// With no highlight colour set for the face, the stroke comes from the theme palette and has to
// follow the settings behind it. A line width of 5 serves as a marker: a restyle puts 1.35 back,
// and a width still at 5 shows that none took place.
TEST_F(ComplicationLayerBorderEngineTest, BackgroundChangesRestyleEachTime)
{
    UserSettings &settings = UserSettings::shared();
    // Kept because the preset lives in the shared settings and is put back at the end of the test.
    const BackgroundPreset original = settings.backgroundPreset();
    auto lcd = std::make_unique<TestLayerFace>(state);
    editHere();
    lcd->update();
    // Evaluated again on each call, because the palette depends on the preset that was just set.
    const auto fallbackStroke
        = [&] { return settings.themePalette(std::nullopt, kit::Clock::current().now()).textPrimary; };

    // Paper comes twice, with black between, so a change back to an earlier preset has to restyle
    // as well.
    for (const BackgroundPreset preset :
        { BackgroundPreset::paper, BackgroundPreset::black, BackgroundPreset::paper }) {
        SCOPED_TRACE(int(preset));
        settings.setBackgroundPreset(preset);
        clock.drain();
        EXPECT_EQ(lcd->border(dateSlot).strokeColor(), fallbackStroke());
        EXPECT_DOUBLE_EQ(lcd->border(dateSlot).lineWidth(), 1.35);
        // Restyled once for the change, not again without one.
        lcd->border(dateSlot).setLineWidth(5);
        clock.drain();
        // The drain ran with no setting changed, so the marker is still there. A 1.35 here would
        // mean that the engine keeps queueing restyles for itself.
        EXPECT_DOUBLE_EQ(lcd->border(dateSlot).lineWidth(), 5);
    }
    // The other settings the colours follow.
    settings.setFaceColorConfigRevision(settings.faceColorConfigRevision() + 1);
    clock.drain();
    EXPECT_DOUBLE_EQ(lcd->border(dateSlot).lineWidth(), 1.35);
    // The marker is set again, so the next check answers for the desktop colour sample alone and
    // not for the revision changed before it.
    lcd->border(dateSlot).setLineWidth(5);
    settings.setDesktopColorSampleGeneration(settings.desktopColorSampleGeneration() + 1);
    clock.drain();
    EXPECT_DOUBLE_EQ(lcd->border(dateSlot).lineWidth(), 1.35);

    // Released: a later change reaches nothing.
    lcd.reset();
    settings.setBackgroundPreset(original);
    // Setting the preset back doubles as the last check: the face is gone by now, and anything
    // still queued for it would run in this drain.
    clock.drain();
}

// The engine adds layers to a root it does not own, so its destructor has to take them off again
// and end its subscriptions. The second half turns the order round and lets the root go first.
TEST_F(ComplicationLayerBorderEngineTest, ReleasedItLeavesNoLayerAndHearsNothing)
{
    auto lcd = std::make_unique<TestLayerFace>(state);
    editHere();
    select(dateSlot);
    lcd->update();
    ASSERT_EQ(lcd->root->sublayers().size(), 5u);
    // These references keep the two layers alive for the checks regardless of what the face does
    // with its own.
    const std::shared_ptr<kit::Layer> root = lcd->root;
    const std::shared_ptr<kit::TextLayer> dateText = lcd->dateText;
    lcd->engine.reset();
    // Two borders and two pills are gone, with the pill texts inside them, and the face's own text
    // remains.
    EXPECT_EQ(root->sublayers().size(), 1u);
    EXPECT_EQ(root->sublayers().front(), dateText);

    // Its subscriptions and queued restyles are gone with it.
    state.hoveredSlotId().set(weatherSlot);
    state.setHighlightStrokeColor(face, Qt::red);
    // Both changes above would have restyled a living engine. The drain gives any leftover work
    // the chance to run, and the count of layers shows that none was added.
    clock.drain();
    EXPECT_EQ(root->sublayers().size(), 1u);

    // An engine whose face's layer went first lets go quietly too.
    auto orphan = std::make_unique<TestLayerFace>(state);
    // Moved out so that destroying the face takes the root layer with it and leaves the engine
    // alive.
    std::unique_ptr<ComplicationLayerBorderEngine> engine = std::move(orphan->engine);
    orphan.reset();
    // Null because the engine does not keep its parent alive. Code that works on the parent has to
    // allow for its absence, as the two calls below show.
    EXPECT_EQ(engine->parentLayer(), nullptr);
    engine->setSlots(TestLayerFace::declaredSlots());
    engine->update({ { dateSlot, QRectF(0, 0, 10, 10) } });
    // The frame passed in is an ordinary one, but without a parent there is no canvas to fit it
    // to, so none is kept.
    EXPECT_TRUE(engine->slotFrames().isEmpty());
    engine.reset();
}

// The smallest side allowed is 0.0001 and counts as usable itself, while 0.00005 does not. Sides
// are taken without their sign, so (10, 10, -5, -5) passes as the 5 × 5 area between 5 and 10.
TEST(ComplicationLayerGeometryTest, UsableRectangles)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        bool usable;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "ordinary", QRectF(1, 2, 3, 4), true },
        { "just large enough", QRectF(0, 0, 0.0001, 0.0001), true },
        { "too thin", QRectF(0, 0, 0.00005, 10), false },
        { "empty", QRectF(), false },
        { "infinite", QRectF(0, 0, inf, 10), false },
        { "not a number", QRectF(std::nan(""), 0, 10, 10), false },
        { "negative sides", QRectF(10, 10, -5, -5), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUsableRect(c.rect), c.usable);
    }
}

// A layer can hold a plain or an attributed string. A plain one takes the layer's font and size,
// an attributed one is returned with its own. The content frame then places the measured text
// inside the layer's frame according to its alignment, in the space of the layer's parent.
TEST(ComplicationLayerGeometryTest, TextLayersGiveTheirStringAndWhereItSits)
{
    kit::TextLayer empty;
    empty.setString(QString());
    EXPECT_FALSE(textLayerAttributedString(empty));
    empty.setString(kit::AttributedString());
    EXPECT_FALSE(textLayerAttributedString(empty));

    kit::TextLayer plain;
    plain.setString(QStringLiteral("12:34"));
    plain.setFont(kit::Font::monospacedSystemFont(10));
    // The layer's size replaces the font's own, so the 10 points of the font are not a way out: 0
    // is raised to 1.
    plain.setFontSize(0);
    const std::optional<kit::AttributedString> measured = textLayerAttributedString(plain);
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->text(), QStringLiteral("12:34"));
    // The layer's font at its size, at least 1 point.
    EXPECT_EQ(measured->attributesAt(0).font, kit::Font::monospacedSystemFont(1));

    const kit::AttributedString attributed(QStringLiteral("MON"), { kit::Font::systemFont(20) });
    kit::TextLayer layer;
    layer.setString(attributed);
    EXPECT_EQ(textLayerAttributedString(layer), attributed);

    const QSizeF size = kit::TextBlock(attributed, 0).size();
    // Rounded up to whole points, as the content frame is, so that the last glyph is not cut off.
    const qreal w = std::ceil(size.width());
    const qreal h = std::ceil(size.height());
    // With y pointing up the frame spans 50 to 110, so top alignment puts the text at 110 - h and
    // vertical centring at 80 - h / 2. Across, the left edge is 100, the centre 200 and the right
    // edge 300.
    layer.setFrame(QRectF(100, 50, 200, 60));
    struct Case
    {
        const char *name;
        kit::TextAlignment alignment;
        bool topAligned;
        QRectF expected;
    };
    const Case cases[] = {
        { "left, centred vertically", kit::TextAlignment::left, false, QRectF(100, 80 - h / 2, w, h) },
        { "natural reads as left, top", kit::TextAlignment::natural, true, QRectF(100, 110 - h, w, h) },
        { "centre", kit::TextAlignment::center, true, QRectF(200 - w / 2, 110 - h, w, h) },
        { "right", kit::TextAlignment::right, false, QRectF(300 - w, 80 - h / 2, w, h) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layer.setAlignmentMode(c.alignment);
        EXPECT_EQ(textLayerContentFrame(layer, c.topAligned), c.expected);
    }

    // Never larger than the layer; nothing without a frame or text.
    layer.setAlignmentMode(kit::TextAlignment::left);
    layer.setFrame(QRectF(0, 0, 10, 5));
    // Text set at 20 points needs more than 10 × 5, so the result is the layer's whole frame and
    // not the measured size.
    EXPECT_EQ(textLayerContentFrame(layer, true), QRectF(0, 0, 10, 5));
    layer.setFrame(QRectF(0, 0, 0, 5));
    EXPECT_FALSE(textLayerContentFrame(layer, true));
    EXPECT_FALSE(textLayerContentFrame(empty, true));
}

// The visible content is the union of what the text and the listed layers draw, padded and then
// rounded outward. A shape counts only with a path and a plain layer only with contents, so a
// background colour is not enough. The layers that must not count are 300 × 300 and would swallow
// the true result if one slipped in.
TEST(ComplicationLayerGeometryTest, VisibleContentIsWhatDraws)
{
    const auto shape = [](const QRectF &frame, bool withPath) {
        auto layer = std::make_shared<kit::ShapeLayer>();
        layer->setFrame(frame);
        if (withPath) {
            QPainterPath path;
            // The path starts at the origin because it is drawn in the layer's own space, while
            // the frame places the layer in its parent.
            path.addRect(QRectF(QPointF(), frame.size()));
            layer->setPath(path);
        }
        return layer;
    };
    auto text = std::make_shared<kit::TextLayer>();
    text->setString(kit::AttributedString(QStringLiteral("88"), { kit::Font::systemFont(12) }));
    text->setAlignmentMode(kit::TextAlignment::left);
    text->setFrame(QRectF(10, 10, 100, 40));
    const QRectF textFrame = *textLayerContentFrame(*text, false);

    // The width of 10.5 makes the rounding visible: 120 to 130.5 becomes 120 to 131, so 11 wide.
    const auto icon = shape(QRectF(120, 20, 10.5, 10), true);
    const auto shapeless = shape(QRectF(0, 0, 300, 300), false);
    const auto hidden = shape(QRectF(0, 0, 300, 300), true);
    hidden->setHidden(true);
    const auto transparent = shape(QRectF(0, 0, 300, 300), true);
    // Not zero, so it shows that an opacity this small already counts as transparent.
    transparent->setOpacity(0.0005);
    auto image = std::make_shared<kit::Layer>();
    image->setFrame(QRectF(200, 20, 16, 16));
    QImage pixels(16, 16, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::white);
    image->setContents(pixels);
    auto plain = std::make_shared<kit::Layer>();
    plain->setFrame(QRectF(0, 0, 300, 300));
    plain->setBackgroundColor(Qt::red);

    struct Case
    {
        const char *name;
        const kit::TextLayer *text;
        QList<const kit::Layer *> layers;
        qreal horizontal;
        qreal vertical;
        std::optional<QRectF> expected;
    };
    const QRectF textAndIcon = textFrame.united(icon->frame());
    // Negative padding shrinks the area. The image is 16 wide, so -8 on both sides leaves no
    // width, and the result is no frame instead of an empty one.
    const Case cases[] = {
        { "text alone", text.get(), {}, 0, 0, textFrame.toAlignedRect() },
        { "text and a shape, padded", text.get(), { icon.get() }, 3, 1,
            QRectF(textAndIcon.adjusted(-3, -1, 3, 1).toAlignedRect()) },
        { "a layer with contents", nullptr, { image.get() }, 0, 0, QRectF(200, 20, 16, 16) },
        { "hidden, transparent, shapeless and plain layers count for nothing", nullptr,
            { hidden.get(), transparent.get(), shapeless.get(), plain.get() }, 4, 4, std::nullopt },
        { "nothing", nullptr, {}, 4, 4, std::nullopt },
        { "padded into nothing", nullptr, { image.get() }, -8, 0, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleLayerContentFrame(c.text, c.layers, false, c.horizontal, c.vertical), c.expected);
    }

    // A hidden or transparent text layer does not count.
    text->setOpacity(0.001);
    EXPECT_FALSE(visibleLayerContentFrame(text.get(), {}, false, 0, 0));
    // Made opaque again, so that the next check rests on the hidden flag alone.
    text->setOpacity(1);
    text->setHidden(true);
    // Leaving out the text does not end the measurement; the icon alone still gives a frame.
    EXPECT_EQ(visibleLayerContentFrame(text.get(), { icon.get() }, false, 0, 0), QRectF(120, 20, 11, 10));
}

// What a user sees: the slot drawn by the face, its border, and its name above it.
TEST_F(ComplicationLayerBorderEngineTest, TheHoveredAndSelectedSlotsDrawTheirBorderAndPill)
{
    TestLayerFace lcd(state);
    state.setHighlightStrokeColor(face, QColor(120, 200, 255));
    editHere();
    lcd.update();
    // Taken from the path, because for a date the border is wider than the slot's frame. Neither
    // selecting nor hovering moves it, so one value serves both rounds.
    const QRectF border = lcd.border(dateSlot).path().boundingRect();
    // Pixels in a y-down image of the canvas at scale 1.
    const auto pixelAt = [&](const QImage &image, QPointF layerPoint) {
        // Turns a layer point into an image row counted from the top: a point 5 above the bottom
        // edge lies in row 195.
        return image.pixelColor(int(layerPoint.x()), int(canvas.height() - layerPoint.y()));
    };
    // With y pointing up, top() is the smallest y, so adding the height gives the upper edge on
    // screen. Half a point below it the sample falls within the stroke, which is at least 1.7 wide
    // in both rounds and centred on the edge.
    const QPointF borderEdge(border.center().x(), border.top() + border.height() - 0.5);

    for (const bool selected : { false, true }) {
        SCOPED_TRACE(selected ? "selected" : "hovered");
        select(selected ? std::optional(dateSlot) : std::nullopt);
        // Just one of the two is set in each round, so each has to bring up the pill by itself.
        hover(selected ? std::nullopt : std::optional(dateSlot));
        const QImage image = kit::renderLayerSnapshot(*lcd.root, canvas.size(), 1);
        ASSERT_FALSE(image.isNull());
        const QColor edge = pixelAt(image, borderEdge);
        EXPECT_GT(edge.blueF(), 0.5) << "the stroke shows at the border's top edge";
        const QRectF pill = lcd.pill(dateSlot).frame();
        // Four points from the left lies inside the 9 point margin, so the sample hits the capsule
        // and not the black text. At half height the rounded end is already filled there.
        const QColor capsule = pixelAt(image, QPointF(pill.left() + 4, pill.center().y()));
        EXPECT_GT(capsule.redF(), 0.7) << "a light capsule over the dark face";
        EXPECT_LT(pixelAt(image, QPointF(5, 5)).redF(), 0.2) << "the face's background elsewhere";
    }
}

} // namespace

/*
 * Checks a clock face that sweeps a hand, a dot and an arc round a ring, with rolling time digits
 * and a date slot in the middle. A test typically applies its settings, motion or slot choice,
 * builds the view tree at a fixed date, drives it with update(date) or a layout pass, and reads
 * the values back from the layers and the overlay. The ring follows update(), while changes to the
 * editing state, activity and motion are picked up by the next layoutSubtreeIfNeeded(). Time comes
 * from a test clock, so an animation moves on when the test moves that clock. The later tests
 * compare pixels: repaints against a whole drawing, live layers against the snapshot view, and
 * snapshots against approved images.
 */
#include "faces/horizon/horizon_face.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/face_registry.h"
#include "faces/horizon/horizon_snapshot_view.h"
#include "faces/horizon/horizon_text_overlay.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/test_clock.h"
#include "kit/views/scale_to_fit_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "kit/views/view_image.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// The zone is spelled out so that the expected hours hold on a machine in another zone. The day is
// in winter time, one hour ahead of UTC, and no clock change falls on it.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Points on the ring come out of floating-point arithmetic, so a coordinate meant to be 250 may be
// off in its last digits. 1e-9 absorbs that and still fails on a visible shift.
void expectPointNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// GoogleTest makes a new fixture for each test, so the clock, settings, motion and slot choice
// start over. Within one test they persist, which is why the loops below apply their choice at the
// top of each pass, before they build a face.
class HorizonFaceTest : public testing::Test
{
protected:
    // std::nullopt means that nothing is stored and the slot's default applies.
    // ComplicationType::none is a choice of its own, an empty slot, and must not be confused with
    // it.
    void setDateKind(std::optional<ComplicationType> kind) { slot.set(kind); }

    void showSeconds(bool shown)
    {
        // The choice starts from its defaults and only the seconds are set, so a test that needs
        // another setting as well has to fill in a SettingsChoice of its own.
        SettingsChoice choice;
        choice.showsSeconds = shown;
        settings.apply(choice);
    }

    // The face's container for `size`, built at `date`.
    std::unique_ptr<kit::View> makeView(HorizonFace &face, QSizeF size, const QDateTime &date)
    {
        // The clock goes first, because the tree is built for the time it finds there.
        clock.setNow(date);
        return face.makeView(size);
    }

    // The cast is unchecked: it relies on the overlay being the container's last subview, above
    // the ring's layers. A view added after it would have to change this helper, and the snapshot
    // test that hides the same subview.
    static HorizonTextOverlay &overlayOf(const kit::View &container)
    {
        return *static_cast<HorizonTextOverlay *>(container.subviews().back().get());
    }

    // The clock is declared before the members that are built with it, since members are
    // initialized in order of declaration and destroyed in reverse.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion motion { false };
    SlotChoice slot { clock, HorizonFace::faceId(), QStringLiteral("dateLabel") };
};

// Looks the face up by its id, which is not the name it shows, so the registration is covered
// along with the declaration of the slot.
TEST_F(HorizonFaceTest, IsRegisteredAndDeclaresTheDateSlot)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(QStringLiteral("linear-sweep"));
    // A null or foreign face ends the test here, before the lines below dereference it.
    ASSERT_NE(dynamic_cast<HorizonFace *>(face.get()), nullptr);
    EXPECT_EQ(face->name(), QStringLiteral("Horizon"));
    EXPECT_EQ(face->category(), FaceCategory::abstract);
    // One landscape and one portrait canvas: the declaration is in fractions of the canvas and
    // must come out the same for both.
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(500, 1000) }) {
        const QList<ComplicationSlot> declared = face->complicationSlots(size);
        ASSERT_EQ(declared.size(), 1);
        const ComplicationSlot &slot = declared.first();
        EXPECT_EQ(slot.id, QStringLiteral("dateLabel"));
        // Centred across, as 0.15 + 0.7 / 2 = 0.5. On 1920×1080 this is a box of 1344×108 at (288,
        // 561.6).
        EXPECT_EQ(slot.normalizedFrame, QRectF(0.15, 0.52, 0.7, 0.1));
        EXPECT_EQ(slot.defaultComplication, ComplicationType::dateCompact);
        EXPECT_EQ(slot.suggestedComplications, dateSlotComplicationKinds());
        EXPECT_EQ(slot.availableComplications, dateSlotComplicationKinds());
        EXPECT_EQ(dateSlotComplicationKinds().size(), 18);
        EXPECT_TRUE(slot.renderedInline);
    }
    EXPECT_FALSE(face->contentBounds(QSizeF(1920, 1080)).has_value());
}

// The three indicators share one angle, second / 60 of a turn clockwise from 12 o'clock. The clock
// is never advanced here, so the values read are the targets set by update(), not positions on the
// way there.
TEST_F(HorizonFaceTest, TheDotTheHandAndTheArcFollowTheSeconds)
{
    showSeconds(true);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 0));
    // With a radius of 150 about (500, 250), the ring spans 350 to 650 across and 100 to 400 up,
    // which gives the points in the table below.
    EXPECT_DOUBLE_EQ(face.radius(), 150);
    expectPointNear(face.center(), QPointF(500, 250));
    EXPECT_EQ(face.sweepGradient()->startPoint(), QPointF(0.5, 0.5));

    struct Case
    {
        // The arc's expected end is not in the table, since it follows from the second: 15 / 60 =
        // 0.25.
        int second;
        QPointF dot;
        QPointF endPoint;
    };
    // The layers' y axis points up: second 0 is at y = 250 + 150 = 400 and second 30 at 250 - 150
    // = 100. The gradient's end is the same point as a fraction of the canvas, so (650, 250)
    // becomes 650 / 1000 = 0.65 and 250 / 500 = 0.5.
    const Case cases[] = {
        { 15, { 650, 250 }, { 0.65, 0.5 } },
        { 30, { 500, 100 }, { 0.5, 0.2 } },
        { 45, { 350, 250 }, { 0.35, 0.5 } },
        { 0, { 500, 400 }, { 0.5, 0.8 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second);
        face.update(at(10, 31, c.second));
        expectPointNear(face.sweepDot()->position(), c.dot);
        expectPointNear(face.sweepGradient()->endPoint(), c.endPoint);
        EXPECT_NEAR(face.arcProgress()->strokeEnd(), c.second / 60.0, 1e-12);
        // The hand is a path of two elements, a move to the centre and a line to the dot. The
        // count is asserted first because elementAt() must not be called past the end.
        const QPainterPath hand = face.sweepMask()->path();
        ASSERT_EQ(hand.elementCount(), 2);
        expectPointNear(QPointF(hand.elementAt(0)), QPointF(500, 250));
        expectPointNear(QPointF(hand.elementAt(1)), c.dot);
        EXPECT_FALSE(face.sweepDot()->isHidden());
        EXPECT_FALSE(face.sweepGradient()->isHidden());
    }
}

// Follows one tree through its first update, a normal step, the wrap at the minute and a repeated
// second. The order matters, as each stage builds on what the one before left on the layers.
TEST_F(HorizonFaceTest, StepsAnimateFromTheSecondTickOnAndOnlyOncePerSecond)
{
    showSeconds(true);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 58));
    face.update(at(10, 30, 58));
    // The first drawing update of a new tree jumps.
    EXPECT_TRUE(face.arcProgress()->animationKeys().isEmpty());
    EXPECT_TRUE(face.sweepDot()->animationKeys().isEmpty());

    // The second update is the first that may animate. Each layer gets a single key, for the one
    // property that the step moves.
    face.update(at(10, 30, 59));
    EXPECT_EQ(face.sweepMask()->animationKeys(), QStringList { QStringLiteral("path") });
    EXPECT_EQ(face.sweepDot()->animationKeys(), QStringList { QStringLiteral("position") });
    EXPECT_EQ(face.sweepGradient()->animationKeys(), QStringList { QStringLiteral("endPoint") });
    EXPECT_EQ(face.arcProgress()->animationKeys(), QStringList { QStringLiteral("strokeEnd") });
    const std::optional<kit::Animation> grow = face.arcProgress()->animation(QStringLiteral("strokeEnd"));
    ASSERT_TRUE(grow);
    EXPECT_DOUBLE_EQ(grow->duration(), 0.25);
    EXPECT_EQ(grow->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
    // One second is longer than the 0.25 s of the step, so the arc has arrived at 59 / 60 before
    // the next step starts from there.
    clock.advance(1);

    // From 59 to 0 the arc shrinks back to empty, from what was on screen.
    face.update(at(10, 31, 0));
    const std::optional<kit::Animation> shrink = face.arcProgress()->animation(QStringLiteral("strokeEnd"));
    ASSERT_TRUE(shrink);
    // The start is the value on screen, 59 / 60, and the end is 0, so the arc runs backwards
    // instead of vanishing in one jump.
    EXPECT_NEAR(shrink->fromValue().toDouble(), 59.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(shrink->toValue().toDouble(), 0);
    // Lets the shrinking run out, so that a key found below could come only from the repeated
    // update.
    clock.advance(1);

    // The same second again: nothing moves.
    const std::optional<qint64> key = face.lastUpdateKey();
    // The date gives the same key as the last drawing, so the update leaves the layers alone.
    face.update(at(10, 31, 0));
    EXPECT_EQ(face.lastUpdateKey(), key);
    EXPECT_TRUE(face.arcProgress()->animationKeys().isEmpty());
    EXPECT_TRUE(face.sweepDot()->animationKeys().isEmpty());
}

// The first update of a tree jumps whatever the motion setting is, so it takes the second one, to
// 12, to show that reduced motion is respected. The arc is then at 12 / 60 = 0.2.
TEST_F(HorizonFaceTest, ReduceMotionStepsAtOnce)
{
    showSeconds(true);
    motion.set(true);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 10));
    face.update(at(10, 30, 11));
    face.update(at(10, 30, 12));
    EXPECT_NEAR(face.arcProgress()->strokeEnd(), 0.2, 1e-12);
    // The casts give the initializer list a single element type, as the layers are of different
    // classes.
    for (kit::Layer *layer : { static_cast<kit::Layer *>(face.arcProgress().get()), static_cast<kit::Layer *>(face.sweepDot().get()),
             static_cast<kit::Layer *>(face.sweepMask().get()), static_cast<kit::Layer *>(face.sweepGradient().get()) })
        EXPECT_TRUE(layer->animationKeys().isEmpty()) << layer->name().toStdString();
}

// Without the seconds the ring has nothing to tell within a minute: the hand and the dot are
// hidden, the arc is closed at 1, and the update key counts minutes instead of seconds.
TEST_F(HorizonFaceTest, WithSecondsHiddenTheRingIsFullAndStillWithinTheMinute)
{
    showSeconds(false);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30, 10));
    face.update(at(10, 30, 11));
    EXPECT_TRUE(face.sweepDot()->isHidden());
    EXPECT_TRUE(face.sweepGradient()->isHidden());
    EXPECT_DOUBLE_EQ(face.arcProgress()->strokeEnd(), 1);
    const std::optional<qint64> key = face.lastUpdateKey();
    // Whole minutes since the epoch: the integer division gives the same number for 10:30:11 and
    // 10:30:59, and the next one from 10:31:00 on.
    EXPECT_EQ(key, at(10, 30, 11).toSecsSinceEpoch() / 60);

    // No layer of the ring changes within the minute: a renderer finds nothing to repaint.
    kit::LayerRenderer renderer(view->outerLayer(), QSizeF(1000, 500));
    // Reading the region also resets it. This call takes away the first drawing of the whole tree,
    // which would otherwise hide what the updates below add.
    renderer.dirtyRegion();
    // 48 updates, one for each second left in the minute.
    for (int second = 12; second < 60; ++second)
        face.update(at(10, 30, second));
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(face.lastUpdateKey(), key);
    EXPECT_TRUE(renderer.dirtyRegion().isEmpty());

    // Showing the seconds again draws at once.
    showSeconds(true);
    // The minute is still the same, yet the update has to draw, as the ring now stands for
    // seconds. It jumps to 59 / 60 without an animation from the full ring.
    face.update(at(10, 30, 59));
    EXPECT_FALSE(face.sweepDot()->isHidden());
    EXPECT_NEAR(face.arcProgress()->strokeEnd(), 59.0 / 60, 1e-12);
    EXPECT_TRUE(face.arcProgress()->animationKeys().isEmpty());
}

// A second's step sets the hand, the dot and the arc's end and animates them from where they were: its
// frames repaint where those moved, not the box of the whole arc from 12 o'clock, and what the repaints
// leave on screen is what a whole drawing draws.
TEST_F(HorizonFaceTest, AStepRepaintsWhereTheHandAndTheArcsEndMovedOnly)
{
    // Plays the part of a window: `screen` is patched with the dirty region of each frame and
    // compared at the end with an image drawn in one go.
    showSeconds(true);
    HorizonFace face;
    const QSizeF size(600, 400);
    const std::unique_ptr<kit::View> view = makeView(face, size, at(10, 30, 34));
    kit::LayerRenderer renderer(view->outerLayer(), size);
    const auto canvas = [&] {
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };
    // The region is cleared in Source mode before it is drawn, because the ring's colours are
    // translucent and would grow darker or lighter if they were laid over the previous frame. The
    // clip keeps both steps inside the region.
    const auto repaint = [&](QImage &image, const QRegion &region) {
        QPainter painter(&image);
        painter.setClipRegion(region);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRectF(QPointF(), size), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        renderer.render(painter, region);
    };
    // Runs 60 frames of 1/60 s, one second in all, which outlasts the 0.25 s of a step. The
    // regions are read and dropped, so the screen is stale afterwards and has to be painted in
    // full.
    const auto settle = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            clock.advance(1.0 / 60);
            view->layoutSubtreeIfNeeded();
            renderer.dirtyRegion();
        }
    };
    QImage screen = canvas();
    view->layoutSubtreeIfNeeded();
    repaint(screen, renderer.dirtyRegion());
    // The step from 34 to 35 animates; the one from 35 to 36 is the one watched.
    face.update(at(10, 30, 35));
    settle();
    repaint(screen, QRegion(QRect(QPoint(), size.toSize())));

    const qreal r = HorizonFace::ringRadius(size);
    // A point on the ring at 12 o'clock, one pixel in from its outer reach. Image coordinates grow
    // downwards, so the top of the ring is at 200 - r. The step from 35 to 36 takes place near the
    // bottom, far from this point.
    const QPoint top(300, int(200 - r + 1));
    QRegion repainted;
    clock.setNow(at(10, 30, 36));
    face.update(at(10, 30, 36));
    // Frame 0 is taken without advancing the clock, so the region that update() itself marks is
    // counted too.
    for (int frame = 0; frame < 60; ++frame) {
        if (frame > 0)
            clock.advance(1.0 / 60);
        view->layoutSubtreeIfNeeded();
        const QRegion region = renderer.dirtyRegion();
        repainted += region;
        repaint(screen, region);
    }
    // Without this check a renderer that reported nothing at all would pass the next line.
    EXPECT_FALSE(repainted.isEmpty());
    EXPECT_FALSE(repainted.contains(top)) << "the arc repainted from 12 o'clock";
    QImage whole = canvas();
    repaint(whole, QRegion(QRect(QPoint(), size.toSize())));
    // Exact equality: a pixel left over from an old position of the hand, the dot or the arc's end
    // would show up here.
    EXPECT_EQ(screen, whole);
}

// The colours keep the same opacity on both backgrounds, and only the shadows depend on
// transparency. The tolerance of 0.005 is a little more than one step of an 8-bit alpha, 1 / 255 =
// 0.0039.
TEST_F(HorizonFaceTest, ShadowsAndColoursFollowThePalette)
{
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        SettingsChoice choice;
        choice.background = transparent ? BackgroundPreset::transparent : BackgroundPreset::charcoal;
        settings.apply(choice);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
        EXPECT_NEAR(face.track()->strokeColor().alphaF(), 0.08, 0.005);
        EXPECT_NEAR(face.arcProgress()->strokeColor().alphaF(), 0.3, 0.005);
        EXPECT_NEAR(face.sweepGradient()->colors().last().alphaF(), 0.4, 0.005);
        // The gradient runs from fully clear at the centre to 0.4 at the dot, so the hand fades in
        // towards the ring.
        EXPECT_EQ(face.sweepGradient()->colors().first().alpha(), 0);
        EXPECT_NEAR(face.sweepDot()->fillColor().alphaF(), 1, 0.005);
        for (kit::Layer *layer : { static_cast<kit::Layer *>(face.track().get()),
                 static_cast<kit::Layer *>(face.arcProgress().get()), static_cast<kit::Layer *>(face.sweepGradient().get()),
                 static_cast<kit::Layer *>(face.sweepDot().get()) })
            EXPECT_EQ(layer->shadowOpacity() > 0, transparent) << layer->name().toStdString();

        // A second tree of the same face gets its shadows too.
        const std::unique_ptr<kit::View> again = makeView(face, QSizeF(800, 600), at(10, 30));
        EXPECT_EQ(face.track()->shadowOpacity() > 0, transparent);
    }
}

// The wrap tells the rolling digits how many values the dial has, so it changes with the format
// along with the value.
TEST_F(HorizonFaceTest, TheTimeRowInBothClocks)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        QDateTime date;
        int hour;
        int wrap;
    };
    using enum TimeFormatPreference;
    // In the 12-hour clock 15 becomes 15 - 12 = 3, while hour 0 and hour 12 both show as 12, never
    // as 0.
    const Case cases[] = {
        { "15:07, 24-hour", twentyFourHour, at(15, 7), 15, 24 },
        { "15:07, 12-hour", twelveHour, at(15, 7), 3, 12 },
        { "00:20, 12-hour", twelveHour, at(0, 20), 12, 12 },
        { "12:00, 12-hour", twelveHour, at(12, 0), 12, 12 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice;
        choice.timeFormat = c.format;
        settings.apply(choice);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), c.date);
        HorizonTextOverlay &overlay = overlayOf(*view);
        ASSERT_NE(overlay.hourDigits(), nullptr);
        EXPECT_EQ(overlay.hourDigits()->fields().value, c.hour);
        EXPECT_EQ(overlay.hourDigits()->fields().wrap, c.wrap);
        EXPECT_EQ(overlay.minuteDigits()->fields().value, c.date.time().minute());
        EXPECT_EQ(overlay.minuteDigits()->fields().wrap, 60);
        EXPECT_DOUBLE_EQ(overlay.hourDigits()->fields().duration, 0.35);
    }
}

// The sizes form a chain from the radius of 150: the font is 0.35 × 150 = 52.5, the slot is as
// wide as the ring, 2 × 150 = 300, the spacing is 0.15 × 52.5 = 7.875 and the date font 0.35 ×
// 52.5 = 18.375.
TEST_F(HorizonFaceTest, TheOverlayIsSizedByTheRing)
{
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    HorizonTextOverlay &overlay = overlayOf(*view);
    EXPECT_DOUBLE_EQ(overlay.fontSize(), 52.5);
    EXPECT_DOUBLE_EQ(overlay.complicationWidth(), 300);
    EXPECT_DOUBLE_EQ(overlay.stack()->spacing(), 7.875);
    EXPECT_DOUBLE_EQ(overlay.currentSlotStyle().dateFontSize, 18.375);
    EXPECT_DOUBLE_EQ(overlay.hourDigits()->fields().font.pointSize(), 52.5);
}

// A stored kind counts only if the slot offers it, and otherwise the default takes its place. An
// empty slot is an allowed choice and is not replaced.
TEST_F(HorizonFaceTest, TheSlotKindResolvesThroughTheAllowedKinds)
{
    struct Case
    {
        const char *name;
        std::optional<ComplicationType> stored;
        ComplicationType shown;
    };
    using enum ComplicationType;
    const Case cases[] = {
        { "nothing stored", std::nullopt, dateCompact },
        { "allowed", weekday, weekday },
        { "an icon kind not offered", weatherConditionIcon, dateCompact },
        { "a date kind not offered", dateNumericFull, dateCompact },
        { "none", none, none },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDateKind(c.stored);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
        EXPECT_EQ(overlayOf(*view).currentSlotStyle().kind, c.shown);
    }
}

// The slot's view exists while it has something to show, so an empty slot leaves the time row
// alone in the stack. Editing brings a placeholder, but only if the edited face is this one.
TEST_F(HorizonFaceTest, AnEmptySlotIsAPlaceholderOnlyWhileThisFaceIsEdited)
{
    setDateKind(ComplicationType::none);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    HorizonTextOverlay &overlay = overlayOf(*view);
    EXPECT_EQ(overlay.slotHost(), nullptr);
    EXPECT_EQ(overlay.stack()->subviews().size(), 1u);

    ComplicationEditingState &editing = ComplicationEditingState::shared();
    // Another face is being edited, so this one must stay without a placeholder.
    editing.faceId().set(QStringLiteral("flip-type"));
    editing.isEditing().set(true);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(overlay.slotHost(), nullptr);

    editing.faceId().set(HorizonFace::faceId());
    view->layoutSubtreeIfNeeded();
    ASSERT_NE(overlay.slotHost(), nullptr);
    EXPECT_TRUE(overlay.showsPlaceholder());
    // 3.2 × 18.375 = 58.8 is wider than 44; 0.95 × 18.375 = 17.46 is taller than 14.
    const QSizeF placeholder = overlay.slotHost()->content()->frame().size();
    EXPECT_NEAR(placeholder.width(), 58.8, 1e-9);
    EXPECT_NEAR(placeholder.height(), 17.45625, 1e-9);

    // Besides testing that the placeholder goes away, this ends the editing in the shared state,
    // which outlives the test.
    editing.isEditing().set(false);
    view->layoutSubtreeIfNeeded();
    EXPECT_EQ(overlay.slotHost(), nullptr);
}

// The slot keeps to one line: where even the fitted font leaves its content wider than the slot (a long
// date on a small canvas), the line shrinks as a whole, down to half its size.
TEST_F(HorizonFaceTest, TheSlotLineShrinksToTheSlotDownToHalf)
{
    setDateKind(ComplicationType::dateFull);
    struct Case
    {
        const char *name;
        QSizeF canvas;
        bool shrinks;
    };
    // The factor is slot / ideal, held between 0.5 and 1. A line of 40 in a slot of 24 is scaled
    // by 0.6; one of 60 would need 0.4, stays at 0.5 and is then 30 wide, more than the slot.
    const Case cases[] = {
        { "a desktop", QSizeF(1000, 500), false },
        { "a small canvas", QSizeF(90, 60), true },
        { "a tiny canvas", QSizeF(40, 30), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, c.canvas, at(10, 30));
        view->setFrame(QRectF(QPointF(), c.canvas));
        view->layoutSubtreeIfNeeded();
        HorizonTextOverlay &overlay = overlayOf(*view);
        const kit::ScaleToFitView *line = overlay.slotLine();
        ASSERT_TRUE(line);
        ASSERT_TRUE(overlay.dateShadow());
        // An empty proposal asks the content for its natural width, before any scaling.
        const qreal ideal = line->content().dimensions({}).width();
        const qreal slot = overlay.complicationWidth();
        EXPECT_EQ(ideal > slot, c.shrinks) << ideal << " in " << slot;
        EXPECT_NEAR(line->scaleFactor(), std::clamp(slot / ideal, 0.5, 1.0), 1e-6);
        EXPECT_NEAR(line->frame().width(), ideal * line->scaleFactor(), 1e-6);
    }
}

// Calls slotStyle() directly, without a face or a view, and works out the fitting again from the
// same helpers. At a font size of 52.5 the date font is 18.375, the spacing 4.725 and the gap
// between two texts 3.15.
TEST_F(HorizonFaceTest, FittingInputsPerKind)
{
    ThemePalette palette;
    palette.textPrimary = QColor(255, 255, 255, 204);
    struct Case
    {
        const char *name;
        ComplicationType kind;
        qreal multiplier;
        bool twoTexts;
    };
    using enum ComplicationType;
    const Case cases[] = {
        { "compact date: one text", dateCompact, 1, false },
        { "full date: two texts", dateFull, 1, true },
        { "weather summary: two sections", weatherSummary, 2, false },
        { "temperature with condition", weatherTemperatureCondition, 2, true },
        { "battery", batteryLevel, 1, false },
    };
    const qreal fontSize = 52.5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HorizonTextOverlay::SlotStyle style
            = HorizonTextOverlay::slotStyle(c.kind, at(10, 30), fontSize, 300, palette);
        EXPECT_DOUBLE_EQ(style.sectionMultiplier, c.multiplier);
        EXPECT_DOUBLE_EQ(style.spacing, 0.09 * fontSize);
        const bool both = !style.primary.isEmpty() && !style.secondary.isEmpty();
        EXPECT_EQ(both, c.twoTexts);
        if (both) {
            // Two texts are measured as one string joined by a comma, so that both get the same
            // fitted font.
            EXPECT_EQ(style.fittingText, style.primary + QStringLiteral(", ") + style.secondary);
            EXPECT_DOUBLE_EQ(style.gap, 0.06 * fontSize);
        } else {
            EXPECT_EQ(style.fittingText, style.primary.isEmpty() ? style.secondary : style.primary);
            EXPECT_DOUBLE_EQ(style.gap, 0);
        }
        const kit::Font dateFont = ClockFaceMonospaceFont::systemFont(
            ClockFaceMonospaceFont::SFWidthVariant::expanded, false, 0.35 * fontSize, kit::FontWeight::regular);
        const qreal icons = inlineComplicationIconsWidth(c.kind, dateFont, style.spacing, 1.0, c.multiplier);
        // What the icons and the gap take is not available to the text. With two texts and no
        // icons 300 - 3.15 = 296.85 remain, and a negative rest counts as 0.
        EXPECT_DOUBLE_EQ(style.availableWidth, std::max(300 - style.gap - icons, 0.0));
        EXPECT_EQ(style.text,
            ClockFaceSingleLineTextFitting::fitSystemFont(style.fittingText, style.availableWidth, 0.35 * fontSize,
                kit::FontWeight::regular, ClockFaceMonospaceFont::SFWidthVariant::expanded));
    }
}

// The comma is there only between two texts. A kind with one text may fill either side: the
// weekday is a primary, the compact date a secondary.
TEST_F(HorizonFaceTest, DateTextsWithAndWithoutTheComma)
{
    struct Case
    {
        const char *name;
        ComplicationType kind;
        bool primary;
        bool comma;
        bool secondary;
    };
    using enum ComplicationType;
    const Case cases[] = {
        { "full date: both texts", dateFull, true, true, true },
        { "weekday: the primary alone", weekday, true, false, false },
        { "compact date: the secondary alone", dateCompact, false, false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setDateKind(c.kind);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
        const HorizonTextOverlay &overlay = overlayOf(*view);
        const HorizonTextOverlay::SlotStyle &style = overlay.currentSlotStyle();
        EXPECT_EQ(overlay.primaryText() != nullptr, c.primary);
        EXPECT_EQ(overlay.comma() != nullptr, c.comma);
        EXPECT_EQ(overlay.secondaryText() != nullptr, c.secondary);
        EXPECT_EQ(overlay.inlineRow(), nullptr);
        if (c.primary) {
            EXPECT_EQ(overlay.primaryText()->fields().text, style.primary);
            // The primary is aligned right and the secondary left, so both keep to the comma
            // between them when their widths change.
            EXPECT_EQ(overlay.primaryText()->fields().alignment, kit::TextAlignment::right);
            EXPECT_EQ(style.primary, style.primary.toUpper());
        }
        if (c.secondary) {
            EXPECT_EQ(overlay.secondaryText()->fields().text, style.secondary);
            EXPECT_EQ(overlay.secondaryText()->fields().alignment, kit::TextAlignment::left);
        }
        const auto *row = dynamic_cast<kit::StackView *>(overlay.dateShadow()->content());
        ASSERT_NE(row, nullptr);
        // The row's spacing stays at 3.15 even for a single text, where the style's gap is 0; with
        // one child there is nothing to space.
        EXPECT_DOUBLE_EQ(row->spacing(), 0.06 * 52.5);
    }
}

// The full date is used because the checks read the primary text, which the default compact date
// does not have.
TEST_F(HorizonFaceTest, TransparencyRaisesTheSlotAndShadowsTheTexts)
{
    setDateKind(ComplicationType::dateFull);
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        SettingsChoice choice;
        choice.background = transparent ? BackgroundPreset::transparent : BackgroundPreset::charcoal;
        settings.apply(choice);
        HorizonFace face;
        const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
        const HorizonTextOverlay &overlay = overlayOf(*view);
        EXPECT_NEAR(overlay.currentSlotStyle().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        EXPECT_NEAR(overlay.primaryText()->fields().color.alphaF(), transparent ? 0.75 : 0.55, 0.005);
        using Alternative = FaceLegibilityShadowView::Alternative;
        EXPECT_EQ(overlay.timeShadow()->alternative() != Alternative::disabled, transparent);
        EXPECT_EQ(overlay.dateShadow()->alternative() != Alternative::disabled, transparent);
    }
}

// Kinds with icons are drawn by one inline view instead of separate texts. Its inputs are checked
// once after building and again after activity and motion have changed.
TEST_F(HorizonFaceTest, IconKindsUseTheInlineViewThatFollowsActivityAndReduceMotion)
{
    setDateKind(ComplicationType::weatherSummary);
    HorizonFace face;
    const std::unique_ptr<kit::View> view = makeView(face, QSizeF(1000, 500), at(10, 30));
    const HorizonTextOverlay &overlay = overlayOf(*view);
    ASSERT_NE(overlay.inlineRow(), nullptr);
    const ClockFaceInlineComplicationText::Fields &fields = overlay.inlineRow()->fields();
    EXPECT_EQ(fields.type, ComplicationType::weatherSummary);
    EXPECT_DOUBLE_EQ(fields.sectionSpacingMultiplier, 2);
    EXPECT_DOUBLE_EQ(fields.maxWidth, 300);
    EXPECT_DOUBLE_EQ(fields.nowPlayingWidthRatio, 0.76);
    EXPECT_TRUE(fields.allowNowPlayingMarquee);
    EXPECT_FALSE(fields.expandsToMaxWidth);
    EXPECT_TRUE(fields.isAnimationActive);
    EXPECT_FALSE(fields.reduceMotion);

    face.setActive(false);
    motion.set(true);
    view->layoutSubtreeIfNeeded();
    // The row is fetched again after the layout, rather than read through the reference taken
    // before it.
    EXPECT_FALSE(overlay.inlineRow()->fields().isAnimationActive);
    EXPECT_TRUE(overlay.inlineRow()->fields().reduceMotion);
    EXPECT_TRUE(overlay.hourDigits()->fields().reduceMotion);
    face.setActive(true);
    view->layoutSubtreeIfNeeded();
    EXPECT_TRUE(overlay.inlineRow()->fields().isAnimationActive);
}

// The ring of the snapshot and the live layers at the same date, without the text.
TEST_F(HorizonFaceTest, TheSnapshotRingMatchesTheLiveLayers)
{
    // The hidden seconds are covered too, as the ring is then drawn closed and without the hand
    // and the dot.
    for (const bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        showSeconds(shown);
        HorizonFace face;
        const QSizeF size(600, 400);
        const std::unique_ptr<kit::View> view = makeView(face, size, at(10, 30, 20));
        // This is the tree's first drawing update, which jumps, so the live layers are at rest
        // when they are drawn.
        face.update(at(10, 30, 20));
        view->subviews().back()->setHidden(true);
        QImage live((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        // The image has two pixels per point, so the painter can go on working in points and the
        // result matches a snapshot at scale 2.
        live.setDevicePixelRatio(2);
        live.fill(Qt::transparent);
        {
            QPainter painter(&live);
            kit::LayerRenderer::render(painter, *view->outerLayer(), size);
        }

        HorizonSnapshotView snapshot(face.state(), std::nullopt);
        snapshot.setFrame(QRectF(QPointF(), size));
        snapshot.layoutSubtreeIfNeeded();
        ASSERT_TRUE(snapshot.ring());
        EXPECT_EQ(snapshot.ring()->showsSeconds, shown);
        EXPECT_DOUBLE_EQ(snapshot.ring()->progress, shown ? 20.0 / 60 : 1.0);
        snapshot.overlay()->setHidden(true);
        const QImage painted = kit::renderViewImage(snapshot, 2, kit::ProposedSize(size));
        ASSERT_EQ(painted.size(), live.size());

        // Two ways of drawing differ a little along antialiased edges. A pixel counts when a
        // channel is off by more than 24 of 255, and fewer than 1200 × 800 / 2000 = 480 of them
        // are accepted.
        int differing = 0;
        for (int y = 0; y < live.height(); ++y) {
            for (int x = 0; x < live.width(); ++x) {
                const QRgb a = live.pixel(x, y);
                const QRgb b = painted.pixel(x, y);
                const int delta = std::max({ std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                    std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
                differing += delta > 24 ? 1 : 0;
            }
        }
        EXPECT_LT(differing, live.width() * live.height() / 2000) << differing << " pixels differ";
    }
}

// The helper gets a factory rather than a face, so it can make its own. The seconds are on and the
// time is fixed at second 20, a third of the way round, which puts the hand, the dot and a partial
// arc into the images.
TEST_F(HorizonFaceTest, SnapshotsMatchTheApprovedImages)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    expectSnapshotsMatchApproved([] { return std::make_unique<HorizonFace>(); }, QStringLiteral("horizon"),
        BackgroundPreset::black, choice, at(9, 41, 20), clock);
}

} // namespace

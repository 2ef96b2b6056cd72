/*
 * Checks a clock face of three concentric arcs against numbers worked out by hand: ring sizes,
 * time fractions, step and wrap animations, repaint regions, colours, digits and the still
 * snapshot. A typical test picks settings with choose(), builds the face's view with show() and
 * then moves time with tick(), in that order, since tick() needs the renderer that show() creates.
 * One test clock supplies both the date and the animation time, so nothing waits in real time. An
 * arc's strokeEnd holds its new value as soon as an update returns, while the animation on top of
 * it is what the eye sees, so the tests look at the two separately.
 */
#include "faces/orbit/orbit_face.h"

#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/face_registry.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/orbit/orbit_ring_layer.h"
#include "faces/orbit/orbit_snapshot_view.h"
#include "faces/orbit/orbit_text_overlay.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "kit/views/stack_view.h"
#include "settings/user_settings.h"
#include "support/face_test_support.h"

#include <QPainter>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;

// The day is fixed and has no daylight-saving change in Berlin, so each hour and minute passed in
// names exactly one instant.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Holds the clock, settings and renderer that a test's face works with. Each show() replaces the
// renderer, so tick() reports on the view shown last.
class OrbitFaceTest : public testing::Test
{
protected:
    // Starts from a fresh SettingsChoice, so whatever the caller leaves out goes back to this
    // method's defaults: choose(true) after choose(true, true) turns the background to charcoal
    // again.
    void choose(bool showsSeconds, bool transparent = false, TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice choice;
        choice.showsSeconds = showsSeconds;
        choice.background = transparent ? BackgroundPreset::transparent : BackgroundPreset::charcoal;
        choice.timeFormat = format;
        settings.apply(choice);
    }

    // The face's container for `size`, built at `date` and shown once, so that later changes animate.
    std::unique_ptr<kit::View> show(OrbitFace &face, QSizeF size, const QDateTime &date)
    {
        clock.setNow(date);
        std::unique_ptr<kit::View> view = face.makeView(size);
        renderer = std::make_unique<kit::LayerRenderer>(view->outerLayer(), size);
        // The result is dropped on purpose: reading the region uses up the first full paint, so
        // the next read covers only what changed since.
        renderer->dirtyRegion();
        return view;
    }

    // The next update at `date`, a second of clock time later, with the region it dirties.
    QRegion tick(OrbitFace &face, const QDateTime &date)
    {
        // A whole second outlasts both the 0.8 s step and the 0.6 s wrap, so animations left from
        // the previous update have run out before the new one starts.
        clock.advance(1);
        // Set after the advance, so that the clock reads exactly `date` when the face updates,
        // however far the animation time has moved.
        clock.setNow(date);
        face.update(date);
        return renderer->dirtyRegion();
    }

    // Relies on the overlay being the last subview, which puts it above the rings. The cast is
    // unchecked, so pass only a container built by OrbitFace; the reference lasts no longer than
    // that container.
    static OrbitTextOverlay &overlayOf(const kit::View &container)
    {
        return *static_cast<OrbitTextOverlay *>(container.subviews().back().get());
    }

    // The order second, minute, hour matters: the wrap test pairs it with its own list of old
    // values. The pointers don't own the rings and are valid only while the rings live.
    static std::vector<OrbitRingLayer *> arcsOf(const OrbitFace &face)
    {
        return { face.secondRing().get(), face.minuteRing().get(), face.hourRing().get() };
    }

    // Must stay above `settings`, which is constructed from it: members are initialised in the
    // order of their declaration.
    kit::TestClock clock;
    Settings settings { clock };
    ReduceMotion motion { false };
    // Null until show() has run, and tick() uses it without a check.
    std::unique_ptr<kit::LayerRenderer> renderer;
};

TEST_F(OrbitFaceTest, IsRegisteredWithItsDescriptorAndContentBounds)
{
    // The registry key is not the display name: the key is "circle-progress", while name() returns
    // "Orbit". The dynamic cast below proves which type the key makes.
    const std::unique_ptr<ClockFace> made = FaceRegistry::shared().makeFace(QStringLiteral("circle-progress"));
    auto *face = dynamic_cast<OrbitFace *>(made.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), QStringLiteral("Orbit"));
    EXPECT_EQ(face->category(), FaceCategory::abstract);
    EXPECT_EQ(face->tagline(), QStringLiteral("Concentric arcs that fill as time passes"));
    EXPECT_EQ(face->galleryBadges(), QStringList { QStringLiteral("Arcs") });
    EXPECT_EQ(face->preferredPreviewBackground(), BackgroundPreset::midnight);
    EXPECT_TRUE(face->complicationSlots(QSizeF(1000, 500)).isEmpty());

    // The bounds are fractions of the size. The outer ring's diameter of 300 plus its line width
    // of 12 gives a centred square of 312, so the width is 312 / 1000 = 0.312 and the height 312 /
    // 500 = 0.624. Half of what remains gives x = 0.344 and y = 0.188.
    const std::optional<QRectF> bounds = face->contentBounds(QSizeF(1000, 500));
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x(), 0.344, 1e-9);
    EXPECT_NEAR(bounds->y(), 0.188, 1e-9);
    EXPECT_NEAR(bounds->width(), 0.312, 1e-9);
    EXPECT_NEAR(bounds->height(), 0.624, 1e-9);
    // A size without width has no fractions to give, so the result is empty.
    EXPECT_FALSE(face->contentBounds(QSizeF(0, 500)));
}

TEST_F(OrbitFaceTest, SixCirclesFromTwelveOClockWithTheirSizes)
{
    choose(true);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 30));
    // In these numbers the radius is 0.3 of the 500 side, the line width 0.08 of the radius, and
    // the inner rings 0.8 and 0.6 of it: 150 gives 12, 120 and 90.
    const OrbitFace::Geometry g = OrbitFace::geometry(QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(g.radius, 150);
    EXPECT_DOUBLE_EQ(g.lineWidth, 12);
    EXPECT_DOUBLE_EQ(g.minuteRadius, 120);
    EXPECT_DOUBLE_EQ(g.hourRadius, 90);
    EXPECT_DOUBLE_EQ(g.fontSize, 37.5);

    const QStringList names { "orbit-track-second", "orbit-track-minute", "orbit-track-hour", "orbit-ring-second",
        "orbit-ring-minute", "orbit-ring-hour" };
    // Indexed like `names`: the three tracks come first, so that the arcs of the same radii are
    // drawn over them.
    const qreal radii[] = { 150, 120, 90, 150, 120, 90 };
    const auto &sublayers = view->layer()->sublayers();
    // At least six, not exactly six, because the overlay may add layers of its own after the
    // circles.
    ASSERT_GE(sublayers.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto *circle = dynamic_cast<OrbitRingLayer *>(sublayers[i].get());
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->name(), names[i]);
        EXPECT_DOUBLE_EQ(circle->radius(), radii[i]);
        EXPECT_DOUBLE_EQ(circle->lineWidth(), 12);
        EXPECT_EQ(circle->lineCap(), kit::ShapeLayer::LineCap::round);
        // An invalid colour means no fill; a filled circle would cover the rings inside it.
        EXPECT_FALSE(circle->fillColor().isValid());
        // The path starts at 12 o'clock (y up) and runs clockwise: a quarter on, it is at 3 o'clock.
        const QPainterPath path = circle->path();
        EXPECT_EQ(path.pointAtPercent(0), QPointF(500, 250 + radii[i]));
        EXPECT_NEAR(path.pointAtPercent(0.25).x(), 500 + radii[i], 1e-6);
        EXPECT_NEAR(path.pointAtPercent(0.25).y(), 250, 1e-6);
        // Tracks are closed circles at any time of day. The arcs end where the time puts them, so
        // their ends are checked in other tests.
        if (i < 3) {
            EXPECT_EQ(circle->strokeEnd(), 1);
        }
    }
    // The overlay above the circles, its numbers a quarter of the radius high.
    EXPECT_DOUBLE_EQ(overlayOf(*view).fontSize(), 37.5);
    EXPECT_DOUBLE_EQ(overlayOf(*view).stack()->spacing(), 1.5);
}

TEST_F(OrbitFaceTest, ArcsStepWithWholeSecondsMinutesAndHoursOfTwelve)
{
    struct Case
    {
        const char *name;
        QTime time;
        qreal second, minute, hour;
    };
    // Each unit is cut to its whole value before it is divided. At 11:59:59 the minute arc stands
    // at 59 / 60 and takes nothing from the seconds, and 15:07 gives 15 % 12 = 3, so 3 / 12. Noon
    // therefore empties the hour arc just as midnight does.
    const Case cases[] = {
        { "midnight", QTime(0, 0, 0), 0, 0, 0 },
        { "afternoon in 24 hours", QTime(15, 7, 30), 0.5, 7.0 / 60, 3.0 / 12 },
        { "no creep", QTime(11, 59, 59), 59.0 / 60, 59.0 / 60, 11.0 / 12 },
        { "noon", QTime(12, 0, 1), 1.0 / 60, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrbitFace::Fractions f = OrbitFace::fractions(c.time);
        EXPECT_DOUBLE_EQ(f.second, c.second);
        EXPECT_DOUBLE_EQ(f.minute, c.minute);
        EXPECT_DOUBLE_EQ(f.hour, c.hour);
    }

    choose(true);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(15, 7, 30));
    EXPECT_DOUBLE_EQ(face.secondRing()->strokeEnd(), 0.5);
    EXPECT_DOUBLE_EQ(face.minuteRing()->strokeEnd(), 7.0 / 60);
    EXPECT_DOUBLE_EQ(face.hourRing()->strokeEnd(), 0.25);
}

TEST_F(OrbitFaceTest, ArcsWrapOnlyFromTheTopRightToTheTopLeft)
{
    struct Case
    {
        const char *name;
        qreal last, next;
        bool wraps;
    };
    // A wrap needs a last value above 0.8 and a next value below 0.2, both strictly. Second 50 is
    // 0.833 and second 5 is 0.083, so that pair wraps; second 40 is 0.667 and does not. A last
    // value of -1 stands for no earlier update and fails the first condition.
    const Case cases[] = {
        { "second 59 to 0", 59.0 / 60, 0, true },
        { "second 50 to 5", 50.0 / 60, 5.0 / 60, true },
        { "second 40 to 5", 40.0 / 60, 5.0 / 60, false },
        { "hour 11 to 0", 11.0 / 12, 0, true },
        { "first update", -1, 0, false },
        { "from exactly 0.8", 0.8, 0.1, false },
        { "to exactly 0.2", 0.9, 0.2, false },
        { "forward", 0.1, 0.9, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrbitFace::wraps(c.last, c.next), c.wraps) << c.name;
}

TEST_F(OrbitFaceTest, StepsEaseOutAndPassingTheTopRunsTheWrapGroup)
{
    choose(true);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(11, 59, 58));
    // Nothing animates on the first update after a build.
    for (OrbitRingLayer *arc : arcsOf(face))
        EXPECT_TRUE(arc->animationKeys().isEmpty()) << arc->name().toStdString();

    tick(face, at(11, 59, 59));
    // The animation starts from the old 58 / 60, while the layer's own strokeEnd is already 59 /
    // 60. That is why the arc stays in place once the animation is gone.
    const std::optional<kit::Animation> step = face.secondRing()->animation(QStringLiteral("strokeEnd"));
    ASSERT_TRUE(step);
    EXPECT_DOUBLE_EQ(step->duration(), 0.8);
    EXPECT_EQ(step->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
    EXPECT_NEAR(step->fromValue().toDouble(), 58.0 / 60, 1e-9);
    EXPECT_NEAR(face.secondRing()->strokeEnd(), 59.0 / 60, 1e-12);

    // At 12:00:00 all three arcs pass the top.
    tick(face, at(12, 0, 0));
    // In the order of arcsOf(): seconds and minutes leave 59, the hour leaves 11 of 12. All lie
    // above 0.8 and go to 0, so each arc wraps.
    const qreal lasts[] = { 59.0 / 60, 59.0 / 60, 11.0 / 12 };
    int i = 0;
    for (OrbitRingLayer *arc : arcsOf(face)) {
        SCOPED_TRACE(arc->name().toStdString());
        const qreal last = lasts[i++];
        EXPECT_EQ(arc->strokeEnd(), 0);
        const std::optional<kit::Animation> wrap = arc->animation(QStringLiteral("wrap"));
        ASSERT_TRUE(wrap);
        EXPECT_EQ(wrap->kind(), kit::Animation::Kind::group);
        EXPECT_DOUBLE_EQ(wrap->duration(), 0.6);
        const QList<kit::Animation> halves = wrap->animations();
        ASSERT_EQ(halves.size(), 2);
        struct Half
        {
            qreal from, to, begin;
            kit::TimingFunction::Name curve;
        };
        // The first half fills the arc from its old value to 1, the second empties it from 1 to 0.
        // The second begins at 0.3 s, just as the first ends, which adds up to the group's 0.6 s.
        const Half expected[] = { { last, 1, 0, kit::TimingFunction::Name::easeIn },
            { 1, 0, 0.3, kit::TimingFunction::Name::easeOut } };
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(halves[h].keyPath(), QStringLiteral("strokeEnd"));
            EXPECT_NEAR(halves[h].fromValue().toDouble(), expected[h].from, 1e-9);
            EXPECT_DOUBLE_EQ(halves[h].toValue().toDouble(), expected[h].to);
            EXPECT_DOUBLE_EQ(halves[h].beginTime(), expected[h].begin);
            EXPECT_DOUBLE_EQ(halves[h].duration(), 0.3);
            EXPECT_EQ(halves[h].timingFunction(), kit::TimingFunction(expected[h].curve));
        }
    }
    // Half way the arc is full; after the group it shows its new value.
    clock.advance(0.3);
    EXPECT_NEAR(face.minuteRing()->presentation()->strokeEnd(), 1, 1e-6);
    // 0.7 s since the update, past the group's end, so the presentation falls back to the layer's
    // own value.
    clock.advance(0.4);
    EXPECT_EQ(face.minuteRing()->presentation()->strokeEnd(), 0);
}

TEST_F(OrbitFaceTest, AJumpThatDoesNotCrossTheTopShrinksByTheOrdinaryStep)
{
    choose(true);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 30, 40));
    // The seconds do pass the top here, but from 40 / 60 = 0.667, which is not above 0.8. The arc
    // runs backwards to 5 / 60 instead of filling up first.
    tick(face, at(10, 31, 5));
    EXPECT_FALSE(face.secondRing()->animation(QStringLiteral("wrap")));
    const std::optional<kit::Animation> step = face.secondRing()->animation(QStringLiteral("strokeEnd"));
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->fromValue().toDouble(), 40.0 / 60, 1e-9);
    EXPECT_NEAR(face.secondRing()->strokeEnd(), 5.0 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(step->duration(), 0.8);
}

TEST_F(OrbitFaceTest, NothingAnimatesUnderReduceMotionOrWhenTheSecondsSettingJustChanged)
{
    struct Case
    {
        const char *name;
        bool reduceMotion;
        bool toggleSeconds;
    };
    const Case cases[] = { { "reduce motion", true, false }, { "seconds just turned off and on", false, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(true);
        motion.set(c.reduceMotion);
        OrbitFace face;
        const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 30, 50));
        // The update made while the seconds are hidden is what counts: the face then sees the
        // setting differ between two updates in a row. Without that tick it would never notice the
        // change.
        if (c.toggleSeconds) {
            choose(false);
            tick(face, at(10, 30, 55));
            EXPECT_TRUE(face.secondRing()->isHidden());
            EXPECT_TRUE(face.secondTrackRing()->isHidden());
            choose(true);
        }
        // The seconds pass the top (50 or 55 to 5): no wrap either, the arc shows at once.
        tick(face, at(10, 31, 5));
        EXPECT_FALSE(face.secondRing()->isHidden());
        EXPECT_FALSE(face.secondTrackRing()->isHidden());
        // The minute arc moves from 30 to 31 in this update too, so the check also shows that the
        // suppression covers all three arcs and not just the seconds.
        for (OrbitRingLayer *arc : arcsOf(face))
            EXPECT_TRUE(arc->animationKeys().isEmpty()) << arc->name().toStdString();
        EXPECT_NEAR(face.secondRing()->strokeEnd(), 5.0 / 60, 1e-12);
        EXPECT_NEAR(face.minuteRing()->strokeEnd(), 31.0 / 60, 1e-12);
        EXPECT_NEAR(face.hourRing()->strokeEnd(), 10.0 / 12, 1e-12);
        motion.set(false);
    }
}

TEST_F(OrbitFaceTest, WithSecondsHiddenNothingChangesWithinTheMinute)
{
    choose(false);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 30, 10));
    EXPECT_TRUE(face.secondRing()->isHidden());
    EXPECT_TRUE(face.secondTrackRing()->isHidden());
    // The loop runs to 59 and stops short of the next minute, so a region that isn't empty can
    // only come from the hidden seconds.
    for (int second = 11; second < 60; ++second) {
        const QRegion dirty = tick(face, at(10, 30, second));
        ASSERT_TRUE(dirty.isEmpty()) << second;
    }
    // The seconds fraction is still recorded while its ring is hidden.
    EXPECT_NEAR(face.lastStrokes().second, 59.0 / 60, 1e-12);
    // The new minute moves the minute arc: its step's frames repaint (the first, at the step's start, shows
    // the arc where it was).
    tick(face, at(10, 31, 0));
    QRegion stepped;
    // Sixty frames make one second, which covers the whole 0.8 s step. The regions are added up
    // because a single frame may repaint very little.
    for (int frame = 1; frame <= 60; ++frame) {
        clock.advance(1.0 / 60);
        stepped += renderer->dirtyRegion();
    }
    EXPECT_FALSE(stepped.isEmpty());
    EXPECT_NEAR(face.minuteRing()->strokeEnd(), 31.0 / 60, 1e-12);
}

TEST_F(OrbitFaceTest, AStepRepaintsTheArcFromTheTopToItsTipOnly)
{
    struct Case
    {
        const char *name;
        qreal start, end;
        QRectF box;
    };
    // Around (0, 0) with radius 10, y up: 12 o'clock is (0, 10).
    const Case cases[] = {
        { "nothing", 0, 0, QRectF(0, 10, 0, 0) },
        { "an eighth", 0, 0.125, QRectF(0, 7.0710678, 7.0710678, 2.9289322) },
        { "a quarter and a bit", 0, 0.3, QRectF(0, -3.0901699, 10, 13.0901699) },
        { "three quarters", 0, 0.75, QRectF(-10, -10, 20, 20) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF box = OrbitRingLayer::arcBox(QPointF(), 10, c.start, c.end);
        EXPECT_NEAR(box.left(), c.box.left(), 1e-6);
        EXPECT_NEAR(box.top(), c.box.top(), 1e-6);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-6);
        EXPECT_NEAR(box.height(), c.box.height(), 1e-6);
    }

    // From second 5 to 6 only the top right of the seconds ring repaints, not the ring's square: from the
    // step's start, which shows the arc as it was, each frame repaints only where the tip moved, its end
    // included. Another animation of the ring repaints the whole arc again.
    choose(true);
    OrbitFace face;
    const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 0, 5));
    QRegion step = tick(face, at(10, 0, 6));
    for (int frame = 1; frame <= 60; ++frame) {
        clock.advance(1.0 / 60);
        const QRegion region = renderer->dirtyRegion();
        const QRect moved = region.boundingRect();
        // One second on the ring of radius 150 is 2π · 150 / 60 = 15.7 long. With the line width
        // of 12 that makes 27.7, so even the whole step in a single frame stays under 30.
        ASSERT_LT(moved.width(), 30) << frame;
        ASSERT_LT(moved.height(), 30) << frame;
        step += region;
    }
    const QRect dirty = step.boundingRect();
    ASSERT_FALSE(dirty.isEmpty());
    // The arc starts at x = 500, and the 12 leaves room for the round cap and for smoothed edges.
    EXPECT_GE(dirty.left(), 500 - 12);
    // Second 6 is a tenth of the circle, an angle of 0.2π. The tip is then at y = 250 - 121.4 =
    // 128.6, counted downwards in the view, plus the same margin of 12.
    EXPECT_LE(dirty.bottom(), 250 - 150 * std::cos(0.2 * std::numbers::pi) + 12);
    EXPECT_LT(dirty.width() * dirty.height(), 312 * 312 / 8);
    // Brings the arc to a half circle and lets the step run out, so that the fade below is the
    // ring's only animation.
    tick(face, at(10, 0, 30));
    for (int frame = 1; frame <= 60; ++frame) {
        clock.advance(1.0 / 60);
        renderer->dirtyRegion();
    }
    // Opacity changes the arc along its whole length, so repainting just the part where the tip
    // moved would leave the rest at the old strength.
    kit::Animation fade = kit::Animation::basic(QStringLiteral("opacity"));
    fade.setFromValue(0.5);
    fade.setDuration(1);
    face.secondRing()->addAnimation(fade, QStringLiteral("fade"));
    // Takes the frame in which the fade is added, so that the region measured below belongs to a
    // running fade.
    renderer->dirtyRegion();
    clock.advance(1.0 / 60);
    // The half circle from 12 to 6 o'clock.
    EXPECT_GT(renderer->dirtyRegion().boundingRect().height(), 300);
}

TEST_F(OrbitFaceTest, RepaintsOfPartsOfTheRingsMatchAWholeDrawing)
{
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        choose(true, transparent);
        OrbitFace face;
        const QSizeF size(600, 400);
        const std::unique_ptr<kit::View> view = show(face, size, at(10, 30, 5));
        // Twice the pixels in each direction, while painting goes on in the view's own units.
        const auto canvas = [&] {
            QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            return image;
        };
        // Redraws only `region`, as a window would. The old pixels have to be cleared in Source
        // mode first: a transparent fill in SourceOver changes nothing, and smoothed edges would
        // grow darker with each repaint.
        const auto repaint = [&](QImage &image, const QRegion &region) {
            QPainter painter(&image);
            painter.setClipRegion(region);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRectF(QPointF(), size), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            renderer->render(painter, region);
        };
        const QRegion whole(QRect(QPoint(), size.toSize()));
        // `screen` is never drawn whole again. It lives on partial repaints, so a region that is
        // too small leaves stale pixels that the comparison finds.
        QImage screen = canvas();
        repaint(screen, whole);
        // Steps within the first quarter, past the half, a step that shrinks and the wrap at the top.
        for (const int second : { 6, 20, 41, 30, 59, 0 }) {
            // Second 0 belongs to the next minute, so the minute arc moves along with the wrap.
            const int minute = second == 0 ? 31 : 30;
            tick(face, at(10, minute, second));
            // On through the end of the step (0.8 s), whose last frame draws the final arc.
            for (int frame = 0; frame < 60; ++frame) {
                if (frame > 0)
                    clock.advance(1.0 / 60);
                // Layout comes before the region is read, so that what it moves is part of the
                // same repaint.
                view->layoutSubtreeIfNeeded();
                repaint(screen, renderer->dirtyRegion());
                // A full redraw and a comparison of 1200 × 800 pixels are slow, so only every
                // tenth frame and the last are compared. The partial repaint above still runs for
                // each frame.
                if (frame % 10 != 0 && frame != 59)
                    continue;
                QImage drawn = canvas();
                repaint(drawn, whole);
                int differing = 0;
                for (int y = 0; y < drawn.height(); ++y) {
                    for (int x = 0; x < drawn.width(); ++x) {
                        const QRgb a = screen.pixel(x, y);
                        const QRgb b = drawn.pixel(x, y);
                        const int delta = std::max({ std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                            std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
                        // No tolerance: a difference of one level in one channel counts.
                        differing += delta > 0 ? 1 : 0;
                    }
                }
                ASSERT_EQ(differing, 0) << "second " << second << ", frame " << frame;
            }
        }
    }
}

TEST_F(OrbitFaceTest, ColoursAndShadowsFollowTheBackground)
{
    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent);
        choose(true, transparent);
        OrbitFace face;
        const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), at(10, 30));
        const ThemePalette palette = UserSettings::shared().themePalette(std::nullopt, at(10, 30));
        const QColor base = transparent ? palette.textBase : palette.textPrimary;
        // In the order of the sublayers: three tracks, then the second, minute and hour arcs. Only
        // the second and minute arcs get stronger on a transparent background.
        const qreal alphas[] = { 0.05, 0.05, 0.05, transparent ? 0.4 : 0.25, transparent ? 0.7 : 0.5, 1.0 };
        const auto &sublayers = view->layer()->sublayers();
        for (int i = 0; i < 6; ++i) {
            auto *circle = static_cast<OrbitRingLayer *>(sublayers[i].get());
            SCOPED_TRACE(circle->name().toStdString());
            EXPECT_EQ(circle->strokeColor().rgb(), base.rgb());
            // The tolerance is a little more than one step of an 8-bit alpha, 1 / 255 or about
            // 0.004.
            EXPECT_NEAR(circle->strokeColor().alphaF(), alphas[i], 0.005);
            EXPECT_EQ(circle->shadowOpacity() > 0, transparent);
        }
        const OrbitTextOverlay &overlay = overlayOf(*view);
        EXPECT_EQ(overlay.shadow()->alternative() != FaceLegibilityShadowView::Alternative::disabled, transparent);
        EXPECT_NEAR(overlay.hourDigits()->fields().color.alphaF(), 1.0, 0.005);
        // The minute digits share the colour and strength of the minute arc, as the hour digits
        // share the full strength of the hour arc.
        EXPECT_EQ(overlay.minuteDigits()->fields().color.rgb(), base.rgb());
        EXPECT_NEAR(overlay.minuteDigits()->fields().color.alphaF(), transparent ? 0.7 : 0.5, 0.005);
    }
}

TEST_F(OrbitFaceTest, TheOverlayShowsTheHourOverTheMinuteInBothClocks)
{
    struct Case
    {
        TimeFormatPreference format;
        QTime time;
        int hour, wrap;
    };
    // `wrap` is the length of the cycle the digits run through. In the 12-hour clock 15 becomes 3,
    // and midnight shows as 12, not 0, although the hour arc is empty at that time.
    const Case cases[] = {
        { TimeFormatPreference::twentyFourHour, QTime(15, 7), 15, 24 },
        { TimeFormatPreference::twelveHour, QTime(15, 7), 3, 12 },
        { TimeFormatPreference::twelveHour, QTime(0, 7), 12, 12 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hour);
        choose(false, false, c.format);
        OrbitFace face;
        const QDateTime date = at(c.time.hour(), c.time.minute());
        const std::unique_ptr<kit::View> view = show(face, QSizeF(1000, 500), date);
        view->layoutSubtreeIfNeeded();
        const OrbitTextOverlay &overlay = overlayOf(*view);
        const ClockFaceRollingDigitsText::Fields &hour = overlay.hourDigits()->fields();
        const ClockFaceRollingDigitsText::Fields &minute = overlay.minuteDigits()->fields();
        EXPECT_EQ(hour.value, c.hour);
        EXPECT_EQ(hour.wrap, c.wrap);
        // Two digits are asked for even when the value is 3.
        EXPECT_EQ(hour.digits, 2);
        EXPECT_EQ(minute.value, 7);
        EXPECT_EQ(minute.wrap, 60);
        EXPECT_DOUBLE_EQ(hour.duration, 0.35);
        EXPECT_DOUBLE_EQ(hour.font.pointSize(), 37.5);
        // The hour arc keeps its 12-hour dial in 24 hours.
        EXPECT_NEAR(face.hourRing()->strokeEnd(), (c.time.hour() % 12) / 12.0, 1e-12);
    }
}

TEST_F(OrbitFaceTest, TheSnapshotPaintsTheArcsOfTheLiveFace)
{
    const QSizeF size(1000, 500);
    for (const bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        choose(shown);
        OrbitFace face;
        const std::unique_ptr<kit::View> view = show(face, size, at(15, 7, 30));
        const ThemePalette palette = UserSettings::shared().themePalette(std::nullopt, at(15, 7, 30));
        const QColor base = LayerFaceHelpers::withAlpha(palette.textPrimary, 1.0);
        QList<OrbitSnapshotView::Arc> expected;
        // A hidden seconds arc is left out of the list altogether, so the expected length is 2 and
        // not 3. The list runs from the outer arc inwards, and comparing lists makes that order
        // count.
        if (shown)
            expected.append({ 150, 0.5, 0.25, base });
        // The strength 0.5 stands apart from the colour, so `base` is made fully opaque above; a
        // palette colour with an alpha of its own would otherwise not match.
        expected.append({ 120, 7.0 / 60, 0.5, base });
        expected.append({ 90, 0.25, 1.0, base });

        // Made from the face's state and not from its view, so the snapshot has to work out radii
        // and fractions itself. It needs its frame and a layout before its arcs can be read.
        OrbitSnapshotView snapshot(face.state(), std::nullopt);
        snapshot.setFrame(QRectF(QPointF(), size));
        snapshot.layoutSubtreeIfNeeded();
        EXPECT_EQ(snapshot.currentArcs(), expected);
        EXPECT_DOUBLE_EQ(snapshot.overlay()->fontSize(), 37.5);
    }
}

TEST_F(OrbitFaceTest, SnapshotsMatchTheApprovedImages)
{
    SettingsChoice choice;
    choice.showsSeconds = true;
    // At 9:41:20 the arcs stand at 0.333, 0.683 and 0.75. Three different lengths make two swapped
    // rings visible in the image.
    expectSnapshotsMatchApproved([] { return std::make_unique<OrbitFace>(); }, QStringLiteral("orbit"),
        BackgroundPreset::midnight, choice, at(9, 41, 20), clock);
}

} // namespace

/*
 * Tests the three-hand analog face by building its layer tree, driving it with update and
 * measuring the paths of the hands. hand finds a layer by name, and tip turns its path into a
 * clock angle and a length, so expectations read as positions on a dial. A build shows the clock's
 * present time at once, and later updates animate from there, but only for a hand that moves.
 * Further tests cover switching seconds on, restyling and approved snapshots.
 */
#include "faces/pura/pura_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/shape_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// With a fixed zone the expected angles do not depend on the zone of the machine.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The cast also rejects a layer that has the right name but another type. The reference points
// into the tree, so root has to outlive it.
kit::ShapeLayer &hand(const kit::Layer &root, const char *name)
{
    auto *layer = dynamic_cast<kit::ShapeLayer *>(findLayer(root, QString::fromLatin1(name)));
    EXPECT_NE(layer, nullptr) << name;
    return *layer;
}

// The hand's tip as a clock angle in degrees clockwise from 12 (0…360) and its length.
struct Tip
{
    qreal degrees;
    qreal length;
};
Tip tip(const kit::ShapeLayer &layer)
{
    const QPainterPath path = layer.path();
    const QPointF d = path.elementAt(1) - QPointF(path.elementAt(0));
    // y points up and atan2 counts anticlockwise from 3 o'clock, so 90 minus it counts clockwise
    // from 12. Straight down, (0, −1), gives 90 + 90 = 180. Up and to the left, (−1, 1), gives 90
    // − 135 = −45, which the next line turns into 315.
    qreal degrees = 90 - std::atan2(d.y(), d.x()) * 180 / M_PI;
    // fmod keeps the sign of its dividend, hence the 360 added first.
    degrees = std::fmod(degrees + 360, 360);
    // Rounding can leave an upright hand a hair below 360, which would miss an expected 0 by a
    // full turn.
    if (degrees > 359.999)
        degrees = 0;
    return { degrees, std::hypot(d.x(), d.y()) };
}

class PuraFaceTest : public testing::Test
{
protected:
    // Leaves the other choices at their defaults; a test that needs a certain background sets it
    // on the result.
    SettingsChoice withSeconds(bool shows) const
    {
        SettingsChoice choice;
        choice.showsSeconds = shows;
        return choice;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(PuraFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"minimal-analog"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Pura"_s);
    EXPECT_EQ(face->category(), FaceCategory::analog);
    EXPECT_EQ(face->tagline(), u"Three hands, no dial, pure simplicity"_s);
}

TEST_F(PuraFaceTest, LayerTreeOnA400By300Canvas)
{
    const Settings settings(clock, withSeconds(true));
    PuraFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
    // r = 105.
    struct Expected
    {
        const char *name;
        qreal length;
        qreal width;
        qreal alpha;
    };
    // Lengths are 0.5, 0.75 and 0.85 of r and widths 0.025, 0.014 and 0.007 of it: 105 × 0.75 =
    // 78.75 and 105 × 0.014 = 1.47. Of the hands, just the second hand is translucent.
    const Expected hands[] = {
        { "pura-hour-hand", 52.5, 2.625, 1.0 },
        { "pura-minute-hand", 78.75, 1.47, 1.0 },
        { "pura-second-hand", 89.25, 0.735, 0.4 },
    };
    for (const Expected &e : hands) {
        SCOPED_TRACE(e.name);
        const kit::ShapeLayer &layer = hand(*root, e.name);
        EXPECT_NEAR(tip(layer).length, e.length, 1e-9);
        EXPECT_NEAR(layer.lineWidth(), e.width, 1e-9);
        EXPECT_NEAR(layer.strokeColor().alphaF(), e.alpha, 1e-3);
        EXPECT_EQ(layer.lineCap(), kit::ShapeLayer::LineCap::round);
        EXPECT_EQ(layer.path().elementAt(0), QPointF(200, 150));
    }
    const kit::Layer *dot = findLayer(*root, u"pura-center-dot"_s);
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(dot->frame().width(), 4.2, 1e-9);
    EXPECT_EQ(dot->frame().center(), QPointF(200, 150));
    EXPECT_NEAR(dot->cornerRadius(), 2.1, 1e-9);
    // The hands and the dot in drawing order.
    ASSERT_EQ(root->sublayers().size(), 4u);
    // The dot is last in the list and so drawn over the hands, covering the point where they meet.
    EXPECT_EQ(root->sublayers().back()->name(), u"pura-center-dot"_s);
}

TEST_F(PuraFaceTest, HandTipsAtAFewTimes)
{
    struct Case
    {
        const char *name;
        QDateTime date;
        bool showsSeconds;
        qreal hour;
        qreal minute;
        // −1 stands for a hidden second hand, whose angle is then not checked.
        qreal second;
    };
    // The hour hand moves 30° an hour and 0.5° a minute: 15:30 gives 3 × 30 + 15 = 105. The minute
    // hand moves 6° a minute, plus 0.1° a second while seconds are shown, so 15:30:30 gives 183,
    // but 180 with seconds hidden. Seconds do not move the hour hand.
    const Case cases[] = {
        { "noon", at(12, 0), true, 0, 0, 0 },
        { "midnight", at(0, 0), true, 0, 0, 0 },
        { "half past three", at(15, 30), true, 105, 180, 0 },
        { "seconds move the minute hand", at(15, 30, 30), true, 105, 183, 180 },
        { "seconds hidden: whole minutes", at(15, 30, 30), false, 105, 180, -1 },
        { "one second", at(9, 41, 1), true, 9 * 30 + 41 * 0.5, 41 * 6 + 0.1, 6 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, withSeconds(c.showsSeconds));
        PuraFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
        // The tips can be read right after this, animated or not, because a layer's path is
        // already the new one when the animation starts.
        face.update(c.date);
        EXPECT_NEAR(tip(hand(*root, "pura-hour-hand")).degrees, c.hour, 1e-9);
        EXPECT_NEAR(tip(hand(*root, "pura-minute-hand")).degrees, c.minute, 1e-9);
        const kit::ShapeLayer &second = hand(*root, "pura-second-hand");
        EXPECT_EQ(second.isHidden(), c.second < 0);
        if (c.second >= 0) {
            EXPECT_NEAR(tip(second).degrees, c.second, 1e-9);
        }
    }
}

TEST_F(PuraFaceTest, EveryTickAnimatesTheHandsWithTheirTimingAlsoUnderReduceMotion)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, withSeconds(true));
        PuraFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
        // The build shows the present at once.
        EXPECT_FALSE(hand(*root, "pura-second-hand").hasAnimationsInFlight(clock.uptime()));

        const QPainterPath before = hand(*root, "pura-second-hand").path();
        // The clock goes on by one second between the passes, so the second build shows 10:00:01
        // and its tick has to be 10:00:02. At 10:00:01 nothing would move and no animation would
        // start.
        face.update(at(10, 0, reduce ? 2 : 1)); // a second after the build
        // The minute hand is listed because it creeps by 0.1° a second while seconds are shown.
        struct Expected
        {
            const char *name;
            double duration;
        };
        // The hour hand moves only with the minute (see WithSecondsHiddenOnlyTheMinuteChangeAnimates).
        for (const Expected &e : { Expected { "pura-minute-hand", 0.3 }, Expected { "pura-second-hand", 0.25 } }) {
            SCOPED_TRACE(e.name);
            const std::optional<kit::Animation> animation = hand(*root, e.name).animation(u"path"_s);
            ASSERT_TRUE(animation);
            EXPECT_EQ(animation->keyPath(), u"path"_s);
            EXPECT_DOUBLE_EQ(animation->duration(), e.duration);
            EXPECT_EQ(animation->timingFunction(), kit::TimingFunction(0.2, 1, 0.4, 1));
        }
        // From the model path to the new one.
        const std::optional<kit::Animation> second = hand(*root, "pura-second-hand").animation(u"path"_s);
        EXPECT_EQ(second->fromValue().value<QPainterPath>(), before);
        EXPECT_EQ(second->toValue().value<QPainterPath>(), hand(*root, "pura-second-hand").path());
        clock.advance(1);
    }
}

TEST_F(PuraFaceTest, TurningSecondsOnOrOffMovesTheHandsAtOnce)
{
    Settings settings(clock, withSeconds(false));
    PuraFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
    face.update(at(10, 0, 20));
    clock.advance(1);
    EXPECT_TRUE(hand(*root, "pura-second-hand").isHidden());

    settings.apply(withSeconds(true));
    // Showing seconds also shifts the minute hand, by 21 × 0.1 = 2.1°. That jump comes from the
    // setting and not from passing time, so it must not be animated. The second hand lands on 21 ×
    // 6 = 126.
    face.update(at(10, 0, 21));
    const kit::ShapeLayer &second = hand(*root, "pura-second-hand");
    EXPECT_FALSE(second.isHidden());
    EXPECT_NEAR(tip(second).degrees, 126, 1e-9);
    for (const char *name : { "pura-hour-hand", "pura-minute-hand", "pura-second-hand" })
        EXPECT_FALSE(hand(*root, name).hasAnimationsInFlight(clock.uptime())) << name;

    // The next tick animates again; from 59 to 0 it is the same short move.
    face.update(at(10, 0, 59));
    face.update(at(10, 1, 0));
    const std::optional<kit::Animation> wrap = hand(*root, "pura-second-hand").animation(u"path"_s);
    ASSERT_TRUE(wrap);
    EXPECT_DOUBLE_EQ(wrap->duration(), 0.25);
    EXPECT_NEAR(tip(hand(*root, "pura-second-hand")).degrees, 0, 1e-9);
}

// With seconds hidden nothing moves between minutes, so no tick may start an animation (each would
// draw frames for nothing); the minute change moves both hands.
TEST_F(PuraFaceTest, WithSecondsHiddenOnlyTheMinuteChangeAnimates)
{
    const Settings settings(clock, withSeconds(false));
    PuraFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
    // All four seconds lie in the minute that the build showed, so both hands already stand where
    // they belong.
    for (const int second : { 1, 2, 30, 59 }) {
        face.update(at(10, 0, second));
        for (const char *name : { "pura-hour-hand", "pura-minute-hand" })
            EXPECT_FALSE(hand(*root, name).animation(u"path"_s)) << name << " at second " << second;
    }
    // The minute hand goes on by 6° and the hour hand by 0.5°, so both have a new path to animate
    // to.
    face.update(at(10, 1, 0));
    for (const char *name : { "pura-hour-hand", "pura-minute-hand" }) {
        const std::optional<kit::Animation> animation = hand(*root, name).animation(u"path"_s);
        ASSERT_TRUE(animation) << name;
        EXPECT_DOUBLE_EQ(animation->duration(), 0.3) << name;
    }
}

TEST_F(PuraFaceTest, RestylesOnlyWhenColourOrTransparencyChanges)
{
    SettingsChoice choice;
    choice.background = BackgroundPreset::charcoal;
    Settings settings(clock, choice);
    PuraFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(400, 300));
    face.update(at(10, 0, 1));
    kit::ShapeLayer &hour = hand(*root, "pura-hour-hand");
    EXPECT_EQ(hour.shadowOpacity(), 0);

    choice.background = BackgroundPreset::transparent;
    settings.apply(choice);
    face.update(at(10, 0, 2));
    EXPECT_GT(hour.shadowOpacity(), 0);
    EXPECT_GT(findLayer(*root, u"pura-center-dot"_s)->shadowOpacity(), 0);

    // Nothing changed: a shadow set by hand stays as it is.
    hour.setShadowOpacity(0.01);
    // A restyle on this tick would overwrite the 0.01, so its survival shows that none took place.
    face.update(at(10, 0, 3));
    EXPECT_DOUBLE_EQ(hour.shadowOpacity(), 0.01);

    choice.customContentColor = QColor(255, 0, 0);
    choice.contentColorMode = ContentColorMode::custom;
    settings.apply(choice);
    face.update(at(10, 0, 4));
    EXPECT_EQ(hour.strokeColor(), QColor(255, 0, 0));
    // The custom colour replaces the red, green and blue, but the second hand keeps its own alpha
    // of 0.4.
    EXPECT_NEAR(hand(*root, "pura-second-hand").strokeColor().alphaF(), 0.4, 1e-3);
    EXPECT_EQ(findLayer(*root, u"pura-center-dot"_s)->backgroundColor(), QColor(255, 0, 0));
    // The 0.01 set by hand is gone, so the colour change rewrote the shadow too.
    EXPECT_GT(hour.shadowOpacity(), 0.01);
    EXPECT_FALSE(hour.animationKeys().contains(u"strokeColor"_s));
}

TEST_F(PuraFaceTest, SnapshotsMatchTheApprovedImages)
{
    struct Case
    {
        const char *name;
        BackgroundPreset background;
        QSizeF size;
        qreal scale;
    };
    const Case cases[] = {
        { "pura-opaque-1920x1080@1", BackgroundPreset::charcoal, QSizeF(1920, 1080), 1 },
        { "pura-transparent-1920x1080@1", BackgroundPreset::transparent, QSizeF(1920, 1080), 1 },
        { "pura-opaque-3840x2160@2", BackgroundPreset::charcoal, QSizeF(3840, 2160), 2 },
        { "pura-transparent-3840x2160@2", BackgroundPreset::transparent, QSizeF(3840, 2160), 2 },
    };
    // A snapshot shows the wall-clock time when the tree is built.
    clock.setNow(at(9, 41, 23));
    // Seconds are shown, so each image has all three hands: at 9:41:23 they stand at 290.5°,
    // 248.3° and 138°.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice = withSeconds(true);
        choice.background = c.background;
        const Settings settings(clock, choice);
        PuraFace face;
        // The build takes its time from the clock and the update from its argument, so both are
        // given 9:41:23; otherwise the hands could be caught between two positions.
        EXPECT_TRUE(snapshotMatchesApproved(face, at(9, 41, 23), c.size, c.scale, QString::fromLatin1(c.name)));
    }
}

} // namespace

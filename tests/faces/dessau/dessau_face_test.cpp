/*
 * Tests an analog clock face by reading the layer tree it builds: the geometry of ticks, numerals
 * and hands, the emphasis around the current second, and which updates start animations. A test
 * applies settings, builds the face, asks it for a root layer and then feeds it times through
 * update. Layers are found again by name under that root, so the root has to stay alive while they
 * are inspected. Most geometry checks use a 300 by 200 canvas, where the dial is centred on (150,
 * 100) with a radius of 70.
 */
#include "faces/dessau/dessau_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The reference points into the tree under root, so a later update shows through it without a new
// lookup.
kit::ShapeLayer &shape(const kit::Layer &root, const QString &name)
{
    auto *layer = dynamic_cast<kit::ShapeLayer *>(findLayer(root, name));
    EXPECT_NE(layer, nullptr) << name.toStdString();
    return *layer;
}

kit::ShapeLayer &tick(const kit::Layer &root, int i)
{
    return shape(root, u"dessau-tick-%1"_s.arg(i));
}

// The clock angle of a segment in degrees clockwise from 12 (0…360).
qreal clockDegrees(const QPainterPath &path)
{
    // Measures from the path's first point to its second. The formula takes y as growing upward:
    // straight up has an atan2 of 90 degrees and gives 0, right gives 90, down has −90 and gives
    // 180, and left gives −90 + 360 = 270.
    const QPointF d = path.elementAt(1) - QPointF(path.elementAt(0));
    qreal degrees = std::fmod(90 - std::atan2(d.y(), d.x()) * 180 / M_PI + 360, 360);
    // Rounding can leave a hand at 12 a hair below 360. Folding that to 0 lets it be compared with
    // 0 under a tight tolerance.
    return degrees > 359.999 ? 0 : degrees;
}

// The tick's inner end as a fraction of the dial radius.
qreal innerFraction(const kit::ShapeLayer &tick, QPointF center, qreal radius)
{
    // A tick's path runs from its outer end to its inner end, so element 1 is the one that moves
    // inward when the tick lengthens. At radius 70, an inner end 65.1 from the centre gives 0.93.
    const QPointF inner = tick.path().elementAt(1);
    return std::hypot(inner.x() - center.x(), inner.y() - center.y()) / radius;
}

class DessauFaceTest : public testing::Test
{
protected:
    static SettingsChoice withSeconds(bool shows)
    {
        SettingsChoice choice;
        choice.showsSeconds = shows;
        return choice;
    }

    // Starts at a fixed time, so a tree built before the first update does not depend on when the
    // test runs.
    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(DessauFaceTest, IsRegisteredWithItsDescriptor)
{
    // The face is registered under the id "bauhaus", which differs from the name it displays.
    // Looking it up by that name would not test the same thing.
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"bauhaus"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Dessau"_s);
    EXPECT_EQ(face->category(), FaceCategory::analog);
    EXPECT_EQ(face->tagline(), u"Analog dial with animated graduations"_s);
}

TEST_F(DessauFaceTest, DialOnA300By200Canvas)
{
    // Seconds are hidden so that no tick is emphasised and all sixty can be held to the same
    // resting values.
    const Settings settings(clock, withSeconds(false));
    DessauFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    // R = 70: ticks from 67.2 to 65.1 at rest, numerals at radius 56 in a 7.7-point font.
    const QPointF center(150, 100);
    // Against the radius of 70, the ticks run from 0.96 to 0.93 and are 0.01 wide, the numerals
    // sit at 0.8 with a font of 0.11, and the hour and minute hands are 0.025 and 0.012 wide.
    for (int i = 0; i < 60; ++i) {
        const kit::ShapeLayer &t = tick(*root, i);
        const QPointF outer = t.path().elementAt(0);
        EXPECT_NEAR(std::hypot(outer.x() - 150, outer.y() - 100), 67.2, 1e-9);
        EXPECT_NEAR(innerFraction(t, center, 70) * 70, 65.1, 1e-9);
        // Pointing outward at i seconds clockwise from 12.
        QPainterPath outward;
        outward.moveTo(center);
        outward.lineTo(outer);
        EXPECT_NEAR(clockDegrees(outward), i * 6, 1e-9) << i;
        EXPECT_NEAR(t.lineWidth(), 0.7, 1e-9);
        EXPECT_NEAR(t.strokeColor().alphaF(), 0.25, 1e-3);
    }
    for (int n = 1; n <= 12; ++n) {
        const auto *numeral = dynamic_cast<kit::TextLayer *>(findLayer(*root, u"dessau-numeral-%1"_s.arg(n)));
        ASSERT_NE(numeral, nullptr) << n;
        EXPECT_EQ(numeral->text(), QString::number(n));
        EXPECT_NEAR(numeral->fontSize(), 7.7, 1e-9);
        const QPointF c = numeral->frame().center();
        EXPECT_NEAR(std::hypot(c.x() - 150, c.y() - 100), 56, 1e-9);
    }
    EXPECT_NEAR(shape(*root, u"dessau-hour-hand"_s).lineWidth(), 1.75, 1e-9);
    EXPECT_NEAR(shape(*root, u"dessau-minute-hand"_s).lineWidth(), 0.84, 1e-9);
    // The centre dot has to be the last of the root's direct sublayers.
    EXPECT_EQ(root->sublayers().back()->name(), u"dessau-center-dot"_s);
}

TEST_F(DessauFaceTest, NoNumeralsWithoutTheFont)
{
    const Settings settings(clock, withSeconds(true));
    // A font that cannot be found leaves out the numeral layers, but the ticks are still built and
    // update must cope with the missing numerals.
    DessauFace face(u"NoSuchFont-Medium"_s);
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    EXPECT_EQ(findLayer(*root, u"dessau-numeral-1"_s), nullptr);
    EXPECT_NE(findLayer(*root, u"dessau-tick-0"_s), nullptr);
    face.update(at(10, 0, 5));
    EXPECT_EQ(face.lastSecond(), 5);
}

TEST_F(DessauFaceTest, HandTips)
{
    struct Case
    {
        const char *name;
        QDateTime date;
        bool showsSeconds;
        qreal hour;
        qreal minute;
    };
    // At 15:30 the hour hand stands at 3.5 × 30 = 105 degrees and the minute hand at 30 × 6 = 180.
    // Thirty seconds add half a minute, or 3 degrees, to the minute hand when seconds are shown.
    // The hour hand stays at 105 in both cases, so it follows whole minutes.
    const Case cases[] = {
        { "noon", at(12, 0), true, 0, 0 },
        { "midnight", at(0, 0), true, 0, 0 },
        { "half past three", at(15, 30), true, 105, 180 },
        { "seconds move the minute hand", at(15, 30, 30), true, 105, 183 },
        { "seconds hidden: whole minutes", at(15, 30, 30), false, 105, 180 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, withSeconds(c.showsSeconds));
        DessauFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
        face.update(c.date);
        EXPECT_NEAR(clockDegrees(shape(*root, u"dessau-hour-hand"_s).path()), c.hour, 1e-9);
        EXPECT_NEAR(clockDegrees(shape(*root, u"dessau-minute-hand"_s).path()), c.minute, 1e-9);
        EXPECT_TRUE(shape(*root, u"dessau-hour-hand"_s).animationKeys().isEmpty()); // hands jump
    }
}

TEST_F(DessauFaceTest, TickEmphasisWrapsAcrossZero)
{
    struct Case
    {
        const char *name;
        int second;
        std::vector<int> lengthened; // besides the emphasised tick
        std::vector<int> atRest;
    };
    // Three ticks on either side are lengthened, counted around the circle. For second 59 the
    // ticks ahead are 0, 1 and 2, while 55 and 3 lie four steps away and rest.
    const Case cases[] = {
        { "second 59", 59, { 56, 57, 58, 0, 1, 2 }, { 55, 3, 30 } },
        { "second 0", 0, { 57, 58, 59, 1, 2, 3 }, { 56, 4, 30 } },
        { "second 30", 30, { 27, 28, 29, 31, 32, 33 }, { 26, 34, 0 } },
    };
    const Settings settings(clock, withSeconds(true));
    const ReduceMotion still(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DessauFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
        face.update(at(10, 0, c.second));
        const QPointF center(150, 100);
        const kit::ShapeLayer &active = tick(*root, c.second);
        // The current second reaches furthest inward and also turns nearly opaque. Its neighbours
        // change in length alone and keep the resting opacity of 0.25.
        EXPECT_NEAR(innerFraction(active, center, 70), 0.88, 1e-9);
        EXPECT_NEAR(active.strokeColor().alphaF(), 0.9, 1e-3);
        for (int i : c.lengthened) {
            const qreal inner = innerFraction(tick(*root, i), center, 70);
            EXPECT_LT(inner, 0.93 - 1e-6) << i;
            EXPECT_GT(inner, 0.88) << i;
            EXPECT_NEAR(tick(*root, i).strokeColor().alphaF(), 0.25, 1e-3) << i;
        }
        for (int i : c.atRest)
            EXPECT_NEAR(innerFraction(tick(*root, i), center, 70), 0.93, 1e-9) << i;
        EXPECT_EQ(face.lastSecond(), c.second);
    }
    // The raised-cosine falloff.
    EXPECT_NEAR(DessauFace::tickInner(1, 0), 0.8873, 1e-4);
    // The length falls from 0.88 to 0.93 as 0.93 − 0.05 × (1 + cos(π × d / 4)) / 2, with d the
    // distance in ticks. At d = 2 the cosine is 0, which gives 0.93 − 0.025 = 0.905.
    EXPECT_NEAR(DessauFace::tickInner(2, 0), 0.905, 1e-9);
    // Distance is taken the short way round: from 57 to 0 is 3 steps, not 57. Tick 56 is 4 steps
    // away, where the falloff has reached the resting value.
    EXPECT_NEAR(DessauFace::tickInner(57, 0), 0.9227, 1e-4);
    EXPECT_NEAR(DessauFace::tickInner(56, 0), 0.93, 1e-9);
}

TEST_F(DessauFaceTest, WithSecondsHiddenEveryTickRestsAndLaterUpdatesLeaveThemAlone)
{
    Settings settings(clock, withSeconds(true));
    DessauFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    face.update(at(10, 0, 10));
    // Longer than the 0.45-second tick move, so an animation found below would have been started
    // by the update that follows.
    clock.advance(1);

    settings.apply(withSeconds(false));
    face.update(at(10, 0, 11));
    // With seconds hidden there is no emphasised tick, and lastSecond reports that as −1.
    EXPECT_EQ(face.lastSecond(), -1);
    for (int i = 0; i < 60; ++i) {
        EXPECT_NEAR(innerFraction(tick(*root, i), QPointF(150, 100), 70), 0.93, 1e-9) << i;
        EXPECT_NEAR(tick(*root, i).strokeColor().alphaF(), 0.25, 1e-3) << i;
        // Turning seconds off redraws the ticks at once.
        EXPECT_FALSE(tick(*root, i).hasAnimationsInFlight(clock.uptime())) << i;
    }
    face.update(at(10, 0, 12));
    EXPECT_FALSE(tick(*root, 0).hasAnimationsInFlight(clock.uptime()));
}

TEST_F(DessauFaceTest, WhichUpdatesAnimateTheTicks)
{
    const Settings settings(clock, withSeconds(true));
    DessauFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    face.update(at(10, 0, 11));
    for (const QString &key : { u"path"_s, u"strokeColor"_s, u"lineWidth"_s }) {
        const std::optional<kit::Animation> animation = tick(*root, 11).animation(key);
        ASSERT_TRUE(animation) << key.toStdString();
        EXPECT_EQ(animation->keyPath(), key);
        EXPECT_DOUBLE_EQ(animation->duration(), 0.45);
        EXPECT_EQ(animation->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    }
    // A tick that stays where it is starts nothing, so the dial repaints only around the seconds.
    EXPECT_FALSE(tick(*root, 40).hasAnimationsInFlight(clock.uptime()));
    // Tick 14 is three steps from 11, the outermost one that still moves, and its small change is
    // animated too.
    EXPECT_TRUE(tick(*root, 14).hasAnimationsInFlight(clock.uptime()));

    // The same second again: nothing new.
    clock.advance(1);
    face.update(at(10, 0, 11));
    EXPECT_FALSE(tick(*root, 11).hasAnimationsInFlight(clock.uptime()));

    // Reduce Motion: the ticks move at once.
    motion.set(true);
    face.update(at(10, 0, 12));
    EXPECT_FALSE(tick(*root, 12).hasAnimationsInFlight(clock.uptime()));
    EXPECT_NEAR(innerFraction(tick(*root, 12), QPointF(150, 100), 70), 0.88, 1e-9);
}

TEST_F(DessauFaceTest, AnInterruptedMoveStartsFromWhatIsOnScreen)
{
    const Settings settings(clock, withSeconds(true));
    DessauFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    face.update(at(10, 0, 10));
    face.update(at(10, 0, 11));
    clock.advance(0.2); // halfway through the move
    // Copied as a value before the next update, since that update replaces the animation this
    // colour comes from.
    const QColor shown = tick(*root, 11).presentation()->strokeColor();
    EXPECT_GT(shown.alphaF(), 0.3);
    EXPECT_LT(shown.alphaF(), 0.85);
    face.update(at(10, 0, 12));
    const std::optional<kit::Animation> colour = tick(*root, 11).animation(u"strokeColor"_s);
    ASSERT_TRUE(colour);
    // The tick was heading for an opacity of 0.9 when it was sent back to 0.25. Starting from the
    // model value would make it jump to 0.9 first, so the new animation has to begin at the colour
    // on screen.
    EXPECT_NEAR(colour->fromValue().value<QColor>().alphaF(), shown.alphaF(), 1e-3);
    EXPECT_NEAR(colour->toValue().value<QColor>().alphaF(), 0.25, 1e-3);
}

TEST_F(DessauFaceTest, RestylesOnlyWhenColourOrTransparencyChanges)
{
    SettingsChoice choice = withSeconds(true);
    Settings settings(clock, choice);
    const ReduceMotion still(true);
    DessauFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(300, 200));
    face.update(at(10, 0, 1));
    kit::ShapeLayer &hour = shape(*root, u"dessau-hour-hand"_s);
    EXPECT_EQ(hour.shadowOpacity(), 0);

    choice.background = BackgroundPreset::transparent;
    settings.apply(choice);
    face.update(at(10, 0, 2));
    EXPECT_GT(hour.shadowOpacity(), 0);
    EXPECT_GT(findLayer(*root, u"dessau-numeral-3"_s)->shadowOpacity(), 0);
    // At second 2 the emphasis reaches as far as tick 5, so tick 7 is at rest. Resting ticks get
    // the shadow as well.
    EXPECT_GT(tick(*root, 7).shadowOpacity(), 0);

    // Nothing changed: a shadow set by hand stays.
    hour.setShadowOpacity(0.01);
    face.update(at(10, 0, 3));
    EXPECT_DOUBLE_EQ(hour.shadowOpacity(), 0.01);

    choice.contentColorMode = ContentColorMode::custom;
    choice.customContentColor = QColor(255, 0, 0);
    settings.apply(choice);
    face.update(at(10, 0, 3)); // the same second: the colour forces the tick pass
    EXPECT_EQ(hour.strokeColor(), QColor(255, 0, 0));
    const auto *numeral = dynamic_cast<kit::TextLayer *>(findLayer(*root, u"dessau-numeral-3"_s));
    // rgb() leaves out the alpha, so the comparison covers the colour alone. Tick 40 below needs
    // this, because it rests at an opacity of 0.25.
    EXPECT_EQ(numeral->foregroundColor().rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(tick(*root, 40).strokeColor().rgb(), QColor(255, 0, 0).rgb());
    EXPECT_NEAR(tick(*root, 3).strokeColor().alphaF(), 0.9, 1e-3);
}

TEST_F(DessauFaceTest, SnapshotsMatchTheApprovedImages)
{
    struct Case
    {
        // Also names the approved image that the case is compared with.
        const char *name;
        BackgroundPreset background;
        QSizeF size;
        qreal scale;
    };
    const Case cases[] = {
        { "dessau-opaque-1920x1080@1", BackgroundPreset::black, QSizeF(1920, 1080), 1 },
        { "dessau-transparent-1920x1080@1", BackgroundPreset::transparent, QSizeF(1920, 1080), 1 },
        { "dessau-opaque-3840x2160@2", BackgroundPreset::black, QSizeF(3840, 2160), 2 },
        { "dessau-transparent-3840x2160@2", BackgroundPreset::transparent, QSizeF(3840, 2160), 2 },
    };
    // A snapshot shows the wall-clock time when the tree is built.
    clock.setNow(at(10, 8, 42));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsChoice choice = withSeconds(true);
        choice.background = c.background;
        const Settings settings(clock, choice);
        DessauFace face;
        EXPECT_TRUE(snapshotMatchesApproved(face, at(10, 8, 42), c.size, c.scale, QString::fromLatin1(c.name)));
    }
}

} // namespace

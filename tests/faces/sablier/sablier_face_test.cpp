/*
 * Checks an hourglass clock face whose two bulbs hold 80 grains each, with a time label at the
 * neck. The minute gives a number of moved grains; that many leave the top in drain order and fill
 * the bottom in fill order, and fallPath() names the cells a falling grain lights on its way. The
 * row arrays and the ordered dot arrays share the same layer objects, so tests compare grains by
 * address. Each test builds its settings and sets the clock before making the face, then reads
 * colours, animations and dirty regions after update().
 */
#include "faces/sablier/sablier_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

using Grains = std::vector<std::shared_ptr<kit::ShapeLayer>>;

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// Empty cells are still drawn, at a faint alpha, so full is a threshold and not mere visibility.
// This reads the layer's set colour: a grain counts as full from the update on, even while a hold
// animation still shows it empty.
bool isFull(const kit::ShapeLayer &grain)
{
    return grain.fillColor().alphaF() > 0.5;
}

int countFull(const Grains &grains)
{
    return int(std::count_if(grains.begin(), grains.end(), [](const auto &grain) { return isFull(*grain); }));
}

// Grain paths are laid out in canvas coordinates, so the centre of the outline is the grain's
// place on the canvas, with y pointing up.
QPointF center(const kit::ShapeLayer &grain)
{
    return grain.path().boundingRect().center();
}

// The row (of the bottom bulb, 0 below the neck) and place in it of a grain.
std::pair<int, int> place(const SablierFace &face, const kit::ShapeLayer *grain)
{
    const auto &rows = face.bottomRowArrays();
    for (int r = 0; r < int(rows.size()); ++r)
        for (int j = 0; j < int(rows[size_t(r)].size()); ++j)
            if (rows[size_t(r)][size_t(j)].get() == grain)
                return { r, j };
    // No such grain in the bottom bulb, for example one from the top.
    return { -1, -1 };
}

class SablierFaceTest : public testing::Test
{
protected:
    // The defaults hide the seconds and use an opaque background, so a test names just what it
    // varies.
    static SettingsChoice choice(bool showsSeconds = false,
        TimeFormatPreference format = TimeFormatPreference::twentyFourHour,
        BackgroundPreset background = BackgroundPreset::charcoal)
    {
        SettingsChoice chosen;
        chosen.showsSeconds = showsSeconds;
        chosen.timeFormat = format;
        chosen.background = background;
        return chosen;
    }

    // Declared in the fixture, while each test makes its own Settings from it as a local; those
    // are destroyed before the clock.
    kit::TestClock clock { at(10, 0) };
    // Motion is on by default here, since the falling grains are animations that reduced motion
    // leaves out.
    ReduceMotion motion { false };
};

TEST_F(SablierFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"hourglass"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Sablier"_s);
    EXPECT_EQ(face->category(), FaceCategory::abstract);
    EXPECT_EQ(face->tagline(), u"A dot-matrix hourglass that drains in real time"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadenceByFaceId().value(u"hourglass"_s), ScreenSaverCadence::seconds);
}

TEST_F(SablierFaceTest, GrainsMovedOverAnHour)
{
    int twoGrainMinutes = 0;
    for (int minute = 1; minute < 60; ++minute) {
        const int step = SablierFace::movedGrains(minute, 80) - SablierFace::movedGrains(minute - 1, 80);
        // The count is 80 * minute / 60 rounded down, or 4 * minute / 3. Minute 2 gives 2 and
        // minute 3 gives 4, so every third minute drops two grains and the others one.
        EXPECT_EQ(step, minute % 3 == 0 ? 2 : 1) << minute;
        EXPECT_EQ(SablierFace::movedGrains(minute, 80), 4 * minute / 3) << minute;
        twoGrainMinutes += step == 2 ? 1 : 0;
    }
    EXPECT_EQ(SablierFace::movedGrains(0, 80), 0);
    EXPECT_EQ(SablierFace::movedGrains(59, 80), 78);
    // Minutes 3, 6, up to 57 are the 19 with two grains; with 40 single ones they make 19 * 2 + 40
    // = 78, the count at minute 59.
    EXPECT_EQ(twoGrainMinutes, 19);
}

TEST_F(SablierFaceTest, LayoutOnA1000By600Canvas)
{
    const Settings settings(clock, choice());
    SablierFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
    // The rows hold 17, 15, and so on down to 3 grains towards the neck, which adds up to 80 in
    // eight rows.
    ASSERT_EQ(face.topRowArrays().size(), 8u);
    ASSERT_EQ(face.bottomRowArrays().size(), 8u);
    EXPECT_EQ(face.topDots().size(), 80u);
    EXPECT_EQ(face.bottomDots().size(), 80u);
    const kit::ShapeLayer &topLeft = *face.topRowArrays().front().front();
    // The grain's radius is 8.4 and the pitch 22.8 on this canvas. Eight pitches left of the
    // middle at 500 is the first of the 17 grains in the widest row.
    EXPECT_NEAR(topLeft.path().boundingRect().width(), 2 * 8.4, 1e-9);
    EXPECT_NEAR(center(topLeft).y(), 510, 1e-9);
    EXPECT_NEAR(center(topLeft).x(), 500 - 8 * 22.8, 1e-9);
    EXPECT_NEAR(center(*face.bottomRowArrays().back().back()).y(), 90, 1e-9);
    EXPECT_NEAR(center(*face.bottomRowArrays().back().back()).x(), 500 + 8 * 22.8, 1e-9);
    // The neck: rows 7 and 8 either side of y = 300.
    EXPECT_NEAR(center(*face.topRowArrays().back().front()).y() + center(*face.bottomRowArrays().front().front()).y(),
        600, 1e-9);
    const kit::TextLayer &label = *face.timeLabel();
    // The label is centred on the neck: 274.8 plus half of 50.4 is 300, the middle of the canvas.
    EXPECT_NEAR(label.frame().y(), 274.8, 1e-9);
    EXPECT_NEAR(label.frame().height(), 50.4, 1e-9);
    EXPECT_EQ(label.frame().width(), 1000);
    EXPECT_NEAR(label.fontSize(), 36, 1e-9);

    const QRectF bounds = *face.contentBounds(QSizeF(1000, 600));
    // The bounds leave 12 points around the centres of the outer grains: (500 - 182.4 - 12) / 1000
    // = 0.3056 across, and (90 - 12) / 600 = 0.13 in height.
    EXPECT_NEAR(bounds.x(), 0.3056, 1e-9);
    EXPECT_NEAR(bounds.y(), 0.13, 1e-9);
    EXPECT_NEAR(bounds.width(), 0.3888, 1e-9);
    EXPECT_NEAR(bounds.height(), 0.74, 1e-9);
    // Tall and narrow, or flat and wide: the rectangle stays inside the canvas.
    for (const QSizeF size : { QSizeF(100, 2000), QSizeF(3000, 40) }) {
        const QRectF bounds = *face.contentBounds(size);
        EXPECT_GE(bounds.x(), 0);
        EXPECT_GE(bounds.y(), 0);
        EXPECT_LE(bounds.right(), 1 + 1e-12);
        EXPECT_LE(bounds.bottom(), 1 + 1e-12);
    }
    // A canvas without height still yields a value, an empty rectangle, and not an absent one.
    EXPECT_TRUE(face.contentBounds(QSizeF(100, 0))->isEmpty());
}

TEST_F(SablierFaceTest, DrainAndFillOrders)
{
    const Settings settings(clock, choice());
    SablierFace face;
    face.makeLayer(QSizeF(1000, 600));
    const auto &top = face.topRowArrays();
    const auto &bottom = face.bottomRowArrays();
    // The top drains from the centre of its top row outward, the left before the right.
    EXPECT_EQ(face.topDots()[0], top[0][8]);
    EXPECT_EQ(face.topDots()[1], top[0][7]);
    EXPECT_EQ(face.topDots()[2], top[0][9]);
    // Indexes 0 to 16 use up the 17 grains of the top row, so 17 is the centre of the next row of
    // 15.
    EXPECT_EQ(face.topDots()[17], top[1][7]);
    // The last to go: the outer grains of the row by the neck.
    EXPECT_EQ(face.topDots()[78], top[7][0]);
    // The row by the neck has three grains: its centre goes as number 77, then the left and the
    // right one.
    EXPECT_EQ(face.topDots()[79], top[7][2]);
    // The bottom heaps up from the centre of its lowest row.
    EXPECT_EQ(face.bottomDots()[0], bottom[7][8]);
    EXPECT_EQ(face.bottomDots()[1], bottom[7][7]);
    EXPECT_EQ(face.bottomDots()[2], bottom[7][9]);
    // After three grains in the lowest row the fourth already lies on top of them, so the bottom
    // grows as a heap and not row by row.
    EXPECT_EQ(face.bottomDots()[3], bottom[6][7]);
}

TEST_F(SablierFaceTest, GlassStateAtAMinute)
{
    struct Case
    {
        const char *name;
        int minute;
        int fullBelow;
    };
    const Case cases[] = { { "on the hour", 0, 0 }, { "minute 1", 1, 1 }, { "minute 3", 3, 4 }, { "minute 59", 59, 78 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.setNow(at(10, c.minute));
        const Settings settings(clock, choice());
        SablierFace face;
        face.makeLayer(QSizeF(1000, 600));
        EXPECT_EQ(countFull(face.bottomDots()), c.fullBelow);
        EXPECT_EQ(countFull(face.topDots()), 80 - c.fullBelow);
        for (int i = 0; i < 80; ++i) {
            // Both bulbs change as prefixes of equal length: what is full below is exactly what is
            // empty above, and the total stays 80 at any minute.
            EXPECT_EQ(isFull(*face.bottomDots()[size_t(i)]), i < c.fullBelow) << i;
            EXPECT_EQ(isFull(*face.topDots()[size_t(i)]), i >= c.fullBelow) << i;
        }
    }
    clock.setNow(at(10, 59));
    const Settings settings(clock, choice());
    SablierFace face;
    face.makeLayer(QSizeF(1000, 600));
    // Only the outer grains of the row by the neck remain on top.
    EXPECT_TRUE(isFull(*face.topRowArrays()[7][0]));
    EXPECT_FALSE(isFull(*face.topRowArrays()[7][1]));
    EXPECT_TRUE(isFull(*face.topRowArrays()[7][2]));
}

TEST_F(SablierFaceTest, FallPathsEndAboveTheCellThatFills)
{
    const Settings settings(clock, choice());
    SablierFace face;
    face.makeLayer(QSizeF(1000, 600));
    const qreal pitch = 22.8;
    for (int fill = 0; fill < 80; ++fill) {
        SCOPED_TRACE(fill);
        const kit::ShapeLayer *target = face.bottomDots()[size_t(fill)].get();
        const auto [row, column] = place(face, target);
        const Grains path = face.fallPath(fill);
        // At most one cell for each row above the target, so a target in row 3 can have no more
        // than three.
        EXPECT_LE(int(path.size()), row);
        // The cells filled before this one. A falling grain must not pass through them, as they
        // are already occupied.
        const std::set<const kit::ShapeLayer *> settled = [&] {
            std::set<const kit::ShapeLayer *> grains;
            for (int i = 0; i < fill; ++i)
                grains.insert(face.bottomDots()[size_t(i)].get());
            return grains;
        }();
        // Starts one above the first row, so that a path may begin in row 0. From there each cell
        // must lie strictly lower than the one before.
        int previousRow = -1;
        for (const auto &cell : path) {
            const auto [cellRow, cellColumn] = place(face, cell.get());
            EXPECT_GT(cellRow, previousRow);
            EXPECT_LT(cellRow, row);
            EXPECT_FALSE(settled.contains(cell.get()));
            previousRow = cellRow;
        }
        // A path may end higher up, and then its last cell says nothing about the target's column.
        // The check applies when it reaches the row directly above.
        if (!path.empty() && previousRow == row - 1) {
            // The last cell lies just above the target, at most one place aside.
            EXPECT_LE(std::abs(center(*path.back()).x() - center(*target).x()), pitch + 1e-6);
        }
    }
    // The first grain falls through the middle of the seven rows above the lowest one.
    const Grains first = face.fallPath(0);
    ASSERT_EQ(first.size(), 7u);
    // Row q has 2q + 3 grains, so its middle is at index q + 1: index 1 of 3 by the neck and index
    // 7 of 15 in row 6.
    for (int q = 0; q < 7; ++q)
        EXPECT_EQ(first[size_t(q)], face.bottomRowArrays()[size_t(q)][size_t(q + 1)]);
    // A target in the row below the neck falls through nothing.
    const auto &neckRow = face.bottomRowArrays().front();
    // fallPath() takes a place in the fill order, so the grain known by its row is first looked up
    // there.
    const auto neckFill = std::find(face.bottomDots().begin(), face.bottomDots().end(), neckRow[1]);
    EXPECT_TRUE(face.fallPath(int(neckFill - face.bottomDots().begin())).empty());
}

TEST_F(SablierFaceTest, AMinuteChangeDropsItsGrains)
{
    const Settings settings(clock, choice());
    clock.setNow(at(10, 2, 59));
    SablierFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
    kit::LayerRenderer renderer(root, QSizeF(1000, 600));
    // Takes in the painting of the build, so that later calls report changes alone.
    renderer.dirtyRegion();
    clock.setNow(at(10, 3));
    // Read after the clock was set and before the update, as the flashes' begin times are checked
    // against this uptime.
    const double start = clock.uptime();
    face.update(at(10, 3));

    // Minute 3 moves grains 2 and 3.
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        const int fill = 2 + order;
        kit::ShapeLayer &target = *face.bottomDots()[size_t(fill)];
        // The target's own colour is full at once; the hold animation covers it with the empty
        // colour until the grain has arrived.
        EXPECT_TRUE(isFull(target));
        const Grains path = face.fallPath(fill);
        ASSERT_FALSE(path.empty());
        const double delay = order * 0.15;
        const std::optional<kit::Animation> hold = target.animation(u"grainHold%1"_s.arg(order));
        ASSERT_TRUE(hold);
        EXPECT_EQ(hold->keyPath(), u"fillColor"_s);
        // The hold lasts for the start delay plus 0.09 s for each cell on the way. Seven cells
        // hold the first grain for 0.63 s; six hold the second for 0.15 + 0.54 = 0.69 s.
        EXPECT_NEAR(hold->duration(), delay + path.size() * 0.09, 1e-9);
        EXPECT_NEAR(hold->toValue().value<QColor>().alphaF(), 0.06, 1e-3);
        // No implicit transition competes with the fall.
        EXPECT_FALSE(target.animation(u"fillColor"_s));
        for (size_t j = 0; j < path.size(); ++j) {
            const std::optional<kit::Animation> flash = path[j]->animation(u"grainFlash%1"_s.arg(order));
            ASSERT_TRUE(flash) << j;
            EXPECT_EQ(flash->kind(), kit::Animation::Kind::keyframe);
            // Each cell starts 0.09 s after the one above but glows for 0.18 s, so neighbouring
            // flashes overlap and the grain seems to move. The peak comes at 0.4 of that time.
            EXPECT_NEAR(flash->beginTime(), start + delay + j * 0.09, 1e-9);
            EXPECT_NEAR(flash->duration(), 0.18, 1e-9);
            EXPECT_EQ(flash->keyTimes(), (QList<double> { 0, 0.4, 1 }));
            EXPECT_NEAR(flash->values().at(1).value<QColor>().alphaF(), 0.85, 1e-3);
        }
    }
    // The top grains leave in the implicit transition.
    const std::optional<kit::Animation> leave = face.topDots()[2]->animation(u"fillColor"_s);
    ASSERT_TRUE(leave);
    EXPECT_DOUBLE_EQ(leave->duration(), 0.5);

    // The falls end; with seconds hidden the next seconds of the minute change nothing.
    clock.advance(2);
    renderer.dirtyRegion();
    face.update(at(10, 3, 1));
    EXPECT_TRUE(renderer.dirtyRegion().isEmpty());
}

TEST_F(SablierFaceTest, TheTopOfTheHourAndReduceMotionDropNothing)
{
    struct Case
    {
        const char *name;
        bool reduce;
        QTime from;
        QTime to;
        int full;
    };
    // From minute 59 to 0 the bottom goes from 78 full grains to none, so nothing can fall. With
    // reduced motion the count still rises from 2 to 4, just without any animation.
    const Case cases[] = {
        { "the glass resets", false, QTime(10, 59, 59), QTime(11, 0), 0 },
        { "reduce motion", true, QTime(10, 2, 59), QTime(10, 3), 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        motion.set(c.reduce);
        const Settings settings(clock, choice());
        clock.setNow(QDateTime(at(0, 0).date(), c.from, at(0, 0).timeZone()));
        SablierFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
        kit::LayerRenderer renderer(root, QSizeF(1000, 600));
        renderer.dirtyRegion();
        const QDateTime to(at(0, 0).date(), c.to, at(0, 0).timeZone());
        clock.setNow(to);
        face.update(to);
        EXPECT_EQ(countFull(face.bottomDots()), c.full);
        for (const auto &grain : face.bottomDots()) {
            for (const QString &key : grain->animationKeys()) {
                // The prefix covers both the hold and the flash keys, and leaves the implicit
                // colour transition allowed.
                EXPECT_FALSE(key.startsWith(u"grain"_s)) << key.toStdString();
            }
            if (c.reduce) {
                EXPECT_TRUE(grain->animationKeys().isEmpty());
            }
        }
        if (!c.reduce) {
            // Grain 0 was full at minute 59, so it must fade out in the ordinary half-second
            // transition.
            const std::optional<kit::Animation> reset = face.bottomDots()[0]->animation(u"fillColor"_s);
            ASSERT_TRUE(reset);
            EXPECT_DOUBLE_EQ(reset->duration(), 0.5);
        }
        clock.advance(2);
    }
}

TEST_F(SablierFaceTest, TheTimeLabel)
{
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        bool showsSeconds;
        int hour, minute, second;
        const char *text;
        qreal colonAlpha;
    };
    using enum TimeFormatPreference;
    // The 12-hour text has no leading zero, and midnight and noon both read 12. The first row has
    // an odd second with seconds hidden, so its colon must not dim; the last two differ in parity
    // alone.
    const Case cases[] = {
        { "24 hours", twentyFourHour, false, 21, 5, 1, "21:05", 0.8 },
        { "24 hours after midnight", twentyFourHour, false, 0, 30, 0, "00:30", 0.8 },
        { "12 hours in the evening", twelveHour, false, 21, 5, 0, "9:05 PM", 0.8 },
        { "12 hours after midnight", twelveHour, false, 0, 30, 0, "12:30 AM", 0.8 },
        { "noon", twelveHour, false, 12, 0, 0, "12:00 PM", 0.8 },
        { "an odd second dims the colon", twentyFourHour, true, 21, 5, 1, "21:05", 0.22 },
        { "an even second does not", twentyFourHour, true, 21, 5, 2, "21:05", 0.8 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.showsSeconds, c.format));
        SablierFace face;
        face.makeLayer(QSizeF(1000, 600));
        face.update(at(c.hour, c.minute, c.second));
        const kit::AttributedString string = *face.timeLabel()->attributedString();
        EXPECT_EQ(string.text(), QString::fromLatin1(c.text));
        // The colon moves with the hour's width, index 1 in "9:05 PM" and 2 in "21:05", so it is
        // searched for.
        const qsizetype colon = string.text().indexOf(u':');
        EXPECT_NEAR(string.attributesAt(colon).foregroundColor.alphaF(), c.colonAlpha, 1e-3);
        EXPECT_NEAR(string.attributesAt(0).foregroundColor.alphaF(), 0.8, 1e-3);
    }
}

TEST_F(SablierFaceTest, ColourAndTransparencyRestyle)
{
    const Settings settings(clock, choice(false, TimeFormatPreference::twentyFourHour, BackgroundPreset::transparent));
    SablierFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 600));
    // The shadow sits on the rasterized containers, so a bulb casts one shadow as a whole; the
    // single grains carry none. The label is a direct child of the root too and is checked on its
    // own.
    for (const auto &container : root->sublayers()) {
        if (container == face.timeLabel())
            continue;
        EXPECT_TRUE(container->shouldRasterize());
        EXPECT_GT(container->shadowOpacity(), 0);
    }
    EXPECT_GT(face.timeLabel()->shadowOpacity(), 0);
    EXPECT_EQ(face.topDots()[0]->shadowOpacity(), 0);
}

TEST_F(SablierFaceTest, SnapshotsMatchTheApprovedImages)
{
    // Seconds are shown and 23 is odd, so the approved images contain the dimmed colon. Minute 41
    // puts 4 * 41 / 3 = 54 grains below.
    expectSnapshotsMatchApproved([] { return std::make_unique<SablierFace>(); }, u"sablier"_s,
        BackgroundPreset::charcoal, choice(true), at(9, 41, 23), clock);
}

} // namespace

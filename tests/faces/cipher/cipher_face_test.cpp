/*
 * Checks a binary clock face by building its layer tree and reading dots, labels and transforms
 * back by layer name. A test puts settings in place, calls makeLayer for a canvas size, then
 * drives the tree with update and a given date; bits turns a group's dot colours into digits that
 * can be compared with a time. A fresh tree shows the fixture clock's time, while update shows the
 * date it is passed. Group 0 holds the hours, 1 the minutes and 2 the seconds, and y grows upward.
 */
#include "faces/cipher/cipher_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

kit::ShapeLayer &dot(const kit::Layer &root, int group, int index)
{
    auto *layer = dynamic_cast<kit::ShapeLayer *>(findLayer(root, u"cipher-dot-%1-%2"_s.arg(group).arg(index)));
    EXPECT_NE(layer, nullptr) << group << "-" << index;
    return *layer;
}

kit::TextLayer &label(const kit::Layer &root, int group)
{
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, u"cipher-label-%1"_s.arg(group)));
    EXPECT_NE(layer, nullptr) << group;
    return *layer;
}

kit::Layer &group(const kit::Layer &root, int g)
{
    return *findLayer(root, u"cipher-group-%1"_s.arg(g));
}

// A group's dots, most significant first: '1' lit, '0' dim, '-' clear, '?' anything else (opaque
// background: lit 0.85, dim 0.06).
std::string bits(const kit::Layer &root, int g)
{
    std::string shown;
    for (int i = 0; i < CipherFace::bitCounts[size_t(g)]; ++i) {
        const qreal alpha = dot(root, g, i).fillColor().alphaF();
        // Lit and dim are matched within a tolerance because QColor rounds alpha when storing it,
        // so 0.85 comes back slightly off; zero is held exactly and can be compared directly.
        shown += std::abs(alpha - 0.85) < 1e-3 ? '1' : std::abs(alpha - 0.06) < 1e-3 ? '0' : alpha == 0 ? '-' : '?';
    }
    return shown;
}

// Measured from the path alone, so a transform set on the group is not included; a caller that
// wants the drawn position adds the shift itself.
QPointF center(const kit::ShapeLayer &layer)
{
    return layer.path().boundingRect().center();
}

class CipherFaceTest : public testing::Test
{
protected:
    static SettingsChoice choice(bool showsSeconds, TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice c;
        c.background = BackgroundPreset::black;
        c.showsSeconds = showsSeconds;
        c.timeFormat = format;
        return c;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(CipherFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"binary-clock"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Cipher"_s);
    EXPECT_EQ(face->category(), FaceCategory::matrix);
    EXPECT_EQ(face->tagline(), u"Hours, minutes, and seconds encoded in binary"_s);
    CipherFace cipher;
    EXPECT_EQ(cipher.galleryBadges(), QStringList { u"Binary"_s });
    EXPECT_EQ(cipher.preferredPreviewBackground(), BackgroundPreset::black);
}

TEST_F(CipherFaceTest, BitsAndLabelsAtSeveralTimes)
{
    using enum TimeFormatPreference;
    struct Case
    {
        const char *name;
        QDateTime date;
        TimeFormatPreference format;
        const char *hours;
        const char *minutes;
        const char *seconds;
        const char *labels[3];
    };
    // 13 is 8 + 4 + 1, so 01101; in 12-hour format it becomes 1, so 00001 with the padded label
    // 01. Hour 0 becomes 12, or 01100, in that format but stays 00000 in the other.
    const Case cases[] = {
        { "last second of the day", at(23, 59, 59), twentyFourHour, "10111", "111011", "111011", { "23", "59", "59" } },
        { "half past midnight, 12 hours", at(0, 30), twelveHour, "01100", "011110", "000000", { "12", "30", "00" } },
        { "half past midnight, 24 hours", at(0, 30, 5), twentyFourHour, "00000", "011110", "000101",
            { "00", "30", "05" } },
        { "noon, 12 hours", at(12, 0), twelveHour, "01100", "000000", "000000", { "12", "00", "00" } },
        { "afternoon, 12 hours", at(13, 7, 42), twelveHour, "00001", "000111", "101010", { "01", "07", "42" } },
        { "afternoon, 24 hours", at(13, 7, 42), twentyFourHour, "01101", "000111", "101010", { "13", "07", "42" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(true, c.format));
        CipherFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(c.date);
        EXPECT_EQ(bits(*root, 0), c.hours);
        EXPECT_EQ(bits(*root, 1), c.minutes);
        EXPECT_EQ(bits(*root, 2), c.seconds);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(label(*root, g).text(), QString::fromLatin1(c.labels[g])) << g;
    }
}

TEST_F(CipherFaceTest, WithSecondsHiddenTheSecondsGroupHidesAndThePairIsCentred)
{
    const QSizeF size(1000, 500);
    for (const bool shows : { true, false }) {
        SCOPED_TRACE(shows ? "seconds shown" : "seconds hidden");
        const Settings settings(clock, choice(shows));
        CipherFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(10, 24, 37));
        // The shift has the same value whether or not seconds are shown; what changes is whether
        // it is applied. It is half the distance between groups, 231.25 / 2 = 115.625, because
        // dropping the third group moves the middle of the remaining pair left by that much.
        EXPECT_NEAR(face.groupRecenteringShiftX(), 9.25 * 12.5, 1e-9);
        const kit::Transform3D shift
            = shows ? kit::Transform3D() : kit::Transform3D::translation(face.groupRecenteringShiftX(), 0);
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(group(*root, g).transform(), shift) << g;
            EXPECT_EQ(label(*root, g).transform(), shift) << g;
            EXPECT_FALSE(group(*root, g).isHidden()) << g;
        }
        // The seconds stay unshifted in both cases. When hidden, their label is emptied and their
        // dots cleared too, hence the six dashes.
        EXPECT_EQ(group(*root, 2).transform(), kit::Transform3D());
        EXPECT_EQ(label(*root, 2).transform(), kit::Transform3D());
        EXPECT_EQ(group(*root, 2).isHidden(), !shows);
        EXPECT_EQ(label(*root, 2).text(), shows ? u"37"_s : QString());
        EXPECT_EQ(bits(*root, 2), shows ? "100101" : "------");

        // The visible groups' outer dot centres, moved as drawn, lie symmetric about the canvas's middle.
        const int last = shows ? 2 : 1;
        const qreal shiftX = shows ? 0 : face.groupRecenteringShiftX();
        const qreal left = center(dot(*root, 0, 1)).x() + shiftX; // the 5-dot group's left column
        // Dot 5 is in the right column of a six-dot group. With seconds hidden the centres become
        // 240.625 + 115.625 = 356.25 and 528.125 + 115.625 = 643.75, whose mean is 500.
        const qreal right = center(dot(*root, last, 5)).x() + (last == 2 ? 0 : shiftX);
        EXPECT_NEAR((left + right) / 2, size.width() / 2, 1e-9);
    }
}

TEST_F(CipherFaceTest, GeometryOnA1000By500Canvas)
{
    const Settings settings(clock, choice(true));
    CipherFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    // u = 12.5: columns 56.25 apart, rows 62.5, groups 231.25; origin (240.625, 197.5).
    struct Expected
    {
        int group;
        int index;
        QPointF center;
    };
    // Dots fill two to a row, left to right from the top. The five-dot group skips the first
    // place, so its index 1 already starts the middle row. Group 2, index 2 also starts that row:
    // 240.625 + 2 * 231.25 = 703.125.
    const Expected dots[] = {
        { 0, 0, { 296.875, 322.5 } }, // the odd group's first dot sits top right
        { 0, 1, { 240.625, 260 } },
        { 0, 4, { 296.875, 197.5 } },
        { 1, 0, { 471.875, 322.5 } }, // even groups fill the top-left place
        { 1, 5, { 528.125, 197.5 } },
        { 2, 2, { 703.125, 260 } },
    };
    for (const Expected &e : dots) {
        SCOPED_TRACE(testing::Message() << e.group << "-" << e.index);
        const QRectF box = dot(*root, e.group, e.index).path().boundingRect();
        EXPECT_NEAR(box.center().x(), e.center.x(), 1e-9);
        EXPECT_NEAR(box.center().y(), e.center.y(), 1e-9);
        EXPECT_NEAR(box.width(), 25, 1e-9);
    }
    // Nothing sits in the 5-dot group's top-left place.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(center(dot(*root, 0, i)), QPointF(240.625, 322.5)) << i;

    const kit::TextLayer &first = label(*root, 0);
    EXPECT_EQ(first.frame(), QRectF(212.5, 122.5, 112.5, 41.25));
    EXPECT_NEAR(first.fontSize(), 27.5, 1e-9);
    EXPECT_EQ(first.alignmentMode(), kit::TextAlignment::center);
    EXPECT_EQ(first.contentsScale(), 2);
    EXPECT_NEAR(first.foregroundColor().alphaF(), 0.55, 1e-3);

    // Drawing order: the rasterized dots, then the labels.
    const kit::Layer &dots0 = *root->sublayers().front();
    EXPECT_EQ(dots0.name(), u"cipher-dots"_s);
    EXPECT_TRUE(dots0.shouldRasterize());
    EXPECT_EQ(root->sublayers().back()->name(), u"cipher-label-2"_s);
}

TEST_F(CipherFaceTest, GroupsStayCentredOnWideTallAndSquareCanvases)
{
    const Settings settings(clock, choice(true));
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(600, 1400), QSizeF(800, 800) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        CipherFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        // The unit follows the shorter side: 1920 by 1080 gives 27, 600 by 1400 gives 15 and 800
        // by 800 gives 20.
        const qreal u = std::min(size.width(), size.height()) * 0.025;
        const QPointF topLeft = center(dot(*root, 1, 0));
        const QPointF bottomRight = center(dot(*root, 2, 5));
        EXPECT_NEAR((center(dot(*root, 0, 1)).x() + bottomRight.x()) / 2, size.width() / 2, 1e-9);
        // Three rows, 5 u apart, in a block lifted by 0.8 u above the middle.
        EXPECT_NEAR(topLeft.y() - bottomRight.y(), 10 * u, 1e-9);
        EXPECT_NEAR((topLeft.y() + bottomRight.y()) / 2, size.height() / 2 + 0.8 * u, 1e-9);
        EXPECT_NEAR(dot(*root, 0, 0).path().boundingRect().width(), 2 * u, 1e-9);
    }
}

TEST_F(CipherFaceTest, ContentBounds)
{
    CipherFace face;
    const std::optional<QRectF> bounds = face.contentBounds(QSizeF(1000, 500));
    ASSERT_TRUE(bounds);
    // Bounds are fractions of the canvas: 0.215625 of 1000 is 215.625, which is 2 u left of the
    // first column's centre at 240.625. The width leaves the same margin beyond the last centre at
    // 759.375.
    EXPECT_NEAR(bounds->x(), 0.215625, 1e-12);
    EXPECT_NEAR(bounds->y(), 0.345, 1e-12);
    EXPECT_NEAR(bounds->width(), 0.56875, 1e-12);
    EXPECT_NEAR(bounds->height(), 0.4325, 1e-12);

    // With the proportions of the geometry test, the outer dot centres on 500 by 500 would be 41.5
    // u = 518.75 apart, wider than the canvas, yet the result must stay within the unit square.
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(300, 1400), QSizeF(500, 500), QSizeF(40, 2) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QRectF unit = *face.contentBounds(size);
        EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(unit)) << unit.x() << " " << unit.y() << " " << unit.width() << " "
                                                       << unit.height();
    }
    // A canvas without width still yields an engaged optional, holding a null rectangle; an empty
    // optional would not compare equal here.
    EXPECT_EQ(face.contentBounds(QSizeF(0, 500)), QRectF());
}

TEST_F(CipherFaceTest, RestylesOncePerColourOrTransparencyChange)
{
    SettingsChoice c = choice(true);
    Settings settings(clock, c);
    CipherFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    kit::Layer &dots = *findLayer(*root, u"cipher-dots"_s);
    kit::TextLayer &minutes = label(*root, 1);
    EXPECT_EQ(dots.shadowOpacity(), 0);

    c.background = BackgroundPreset::transparent;
    settings.apply(c);
    face.update(at(10, 0, 1));
    EXPECT_GT(dots.shadowOpacity(), 0);
    EXPECT_GT(minutes.shadowOpacity(), 0);
    EXPECT_NEAR(minutes.foregroundColor().alphaF(), 0.75, 1e-3);
    EXPECT_NEAR(dot(*root, 2, 5).fillColor().alphaF(), 0.92, 1e-3); // second 1: the last bit, lit

    // Plain ticks leave what a restyle sets alone.
    dots.setShadowOpacity(0.01);
    minutes.setForegroundColor(Qt::green);
    face.update(at(10, 0, 2));
    face.update(at(10, 1, 3));
    EXPECT_DOUBLE_EQ(dots.shadowOpacity(), 0.01);
    EXPECT_EQ(minutes.foregroundColor(), QColor(Qt::green));

    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    face.update(at(10, 1, 4));
    EXPECT_GT(dots.shadowOpacity(), 0.01);
    EXPECT_EQ(minutes.foregroundColor().rgb(), QColor(255, 0, 0).rgb());
}

TEST_F(CipherFaceTest, ATickAnimatesTogetherUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice(true));
        CipherFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(at(10, 0, 0));
        kit::LayerRenderer renderer(root, QSizeF(1000, 500));
        // Read once and dropped, so that the region read after the tick holds what the tick
        // changed and not the first full paint.
        renderer.dirtyRegion();

        face.update(at(10, 0, 1));
        // Only the seconds changed: the repaint stays on the seconds group's side.
        EXPECT_GT(renderer.dirtyRegion().boundingRect().left(), center(dot(*root, 1, 5)).x());
        // Going from second 0 to 1 turns 000000 into 000001, so the last dot is the one that
        // changes and the hours dot checked below must carry no animation.
        const kit::ShapeLayer &lastBit = dot(*root, 2, 5);
        if (reduce) {
            EXPECT_TRUE(lastBit.animationKeys().isEmpty());
            EXPECT_TRUE(label(*root, 2).animationKeys().isEmpty());
        } else {
            const std::optional<kit::Animation> fill = lastBit.animation(u"fillColor"_s);
            ASSERT_TRUE(fill);
            EXPECT_DOUBLE_EQ(fill->duration(), 0.3);
            EXPECT_EQ(fill->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        }
        EXPECT_TRUE(dot(*root, 0, 0).animationKeys().isEmpty());
        clock.advance(1);
    }
}

TEST_F(CipherFaceTest, EachBuildIsAFreshTreeAndUpdateBeforeABuildChangesNothing)
{
    const Settings settings(clock, choice(true));
    CipherFace face;
    // No tree exists yet, so there is nothing to shift, and the date passed is not kept for the
    // later build, which shows 10:00.
    face.update(at(7, 8, 9));
    EXPECT_EQ(face.groupRecenteringShiftX(), 0);

    auto host = std::make_shared<kit::Layer>();
    const std::shared_ptr<kit::Layer> first = face.makeLayer(QSizeF(1000, 500));
    host->addSublayer(first);
    EXPECT_EQ(label(*first, 0).text(), u"10"_s); // built at the present
    const std::shared_ptr<kit::Layer> second = face.makeLayer(QSizeF(800, 800));
    // Building again takes the previous tree off its host. The test's pointer keeps that tree
    // alive, but updates go to the newest one, so the old seconds label stays at the 00 it was
    // built with.
    EXPECT_EQ(first->superlayer(), nullptr);
    face.update(at(7, 8, 9));
    EXPECT_EQ(label(*second, 2).text(), u"09"_s);
    EXPECT_EQ(label(*first, 2).text(), u"00"_s);
}

TEST_F(CipherFaceTest, SnapshotsMatchTheApprovedImages)
{
    // At this time the dots read 01001 for 9, 101001 for 41 and 010111 for 23.
    expectSnapshotsMatchApproved([] { return std::make_unique<CipherFace>(); }, u"cipher"_s, BackgroundPreset::black,
        choice(true), at(9, 41, 23), clock);
}

} // namespace

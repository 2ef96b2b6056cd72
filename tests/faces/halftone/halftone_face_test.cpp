/*
 * Builds Halftone faces, finds their layers by name and checks them: one dot per minute, five to a
 * column, filled in index order, inner dots marking the hour's column, and two labels in line with
 * the columns they describe. Tests put Settings in place, build with makeLayer and then pass a
 * time to update. Lit state is read from a dot's fill alpha, the hour from the inner dots'
 * opacity. The rest covers geometry, small canvases, colours, animation, content bounds and
 * snapshots.
 */
#include "faces/halftone/halftone_face.h"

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

// Layers are named by column then row, as in halftone-dot-1-2. EXPECT is used since ASSERT cannot
// return from a function with a result; column and row must lie inside the grid, because the
// pointer is dereferenced next.
kit::ShapeLayer &dot(const kit::Layer &root, int column, int row)
{
    auto *layer = dynamic_cast<kit::ShapeLayer *>(findLayer(root, u"halftone-dot-%1-%2"_s.arg(column).arg(row)));
    EXPECT_NE(layer, nullptr) << column << "-" << row;
    return *layer;
}

kit::ShapeLayer &innerDot(const kit::Layer &root, int column, int row)
{
    auto *layer = dynamic_cast<kit::ShapeLayer *>(findLayer(root, u"halftone-hour-dot-%1-%2"_s.arg(column).arg(row)));
    EXPECT_NE(layer, nullptr) << column << "-" << row;
    return *layer;
}

kit::TextLayer &label(const kit::Layer &root, const char *name)
{
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, QString::fromLatin1(name)));
    EXPECT_NE(layer, nullptr) << name;
    return *layer;
}

// The lit dots, in index order (column × 5 + row), as a count from the first: -1 when they are not a
// prefix. Opaque background: lit alpha 1.0, unlit 0.06.
int litPrefix(const kit::Layer &root)
{
    int lit = 0;
    bool gap = false;
    for (int c = 0; c < HalftoneFace::cols; ++c) {
        for (int r = 0; r < HalftoneFace::rows; ++r) {
            const bool isLit = dot(root, c, r).fillColor().alphaF() > 0.5;
            // gap stays set from the first unlit dot on, so a lit dot after it breaks the prefix.
            // With 6 lit, column 0 and dot 1-0 are counted and gap is set at 1-1.
            if (isLit && gap)
                return -1;
            gap = gap || !isLit;
            lit += isLit ? 1 : 0;
        }
    }
    return lit;
}

// The columns whose inner dots are shown.
std::vector<int> hourColumns(const kit::Layer &root)
{
    std::vector<int> columns;
    for (int c = 0; c < HalftoneFace::cols; ++c) {
        // Row 0 stands for its column. A list is returned, so that no column or two at once also
        // show up as a mismatch.
        if (innerDot(root, c, 0).opacity() > 0)
            columns.push_back(c);
    }
    return columns;
}

class HalftoneFaceTest : public testing::Test
{
protected:
    // Black by default, since litPrefix tells lit from unlit by the opaque background's alphas.
    static SettingsChoice choice(TimeFormatPreference format = TimeFormatPreference::twentyFourHour,
        BackgroundPreset background = BackgroundPreset::black)
    {
        SettingsChoice chosen;
        chosen.timeFormat = format;
        chosen.background = background;
        return chosen;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(HalftoneFaceTest, IsRegisteredWithItsDescriptor)
{
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"grid-dots"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Halftone"_s);
    EXPECT_EQ(face->category(), FaceCategory::abstract);
    EXPECT_EQ(face->tagline(), u"Dot columns that fill as the minutes pass"_s);
    EXPECT_EQ(FaceRegistry::shared().screenSaverCadenceByFaceId().value(u"grid-dots"_s), ScreenSaverCadence::minutes);
}

TEST_F(HalftoneFaceTest, LitDotsHourColumnAndLabels)
{
    // lit equals the minute and hourColumn the hour modulo 12, so 15 gives column 3. minuteColumn
    // is the column of the last lit dot, (minute - 1) / 5: minute 5 is still in column 0, 6 starts
    // column 1, 59 lies in 11. Minute 0 has no lit dot and uses column 0.
    struct Case
    {
        const char *name;
        TimeFormatPreference format;
        int hour, minute;
        int lit;
        int hourColumn;
        int minuteColumn;
        const char *hourText;
        const char *minuteText;
    };
    using enum TimeFormatPreference;
    // The time format changes the hour's text alone: 15 hours reads 15 or 03, both with two
    // digits, while the column and dots stay the same.
    const Case cases[] = {
        { "on the hour", twentyFourHour, 10, 0, 0, 10, 0, "10", "00" },
        { "the first column full", twentyFourHour, 10, 5, 5, 10, 0, "10", "05" },
        { "the second column begun", twentyFourHour, 10, 6, 6, 10, 1, "10", "06" },
        { "the last minute", twentyFourHour, 10, 59, 59, 10, 11, "10", "59" },
        { "midnight, 24 hours", twentyFourHour, 0, 30, 30, 0, 5, "00", "30" },
        { "midnight, 12 hours", twelveHour, 0, 30, 30, 0, 5, "12", "30" },
        { "noon, 24 hours", twentyFourHour, 12, 1, 1, 0, 0, "12", "01" },
        { "noon, 12 hours", twelveHour, 12, 1, 1, 0, 0, "12", "01" },
        { "afternoon, 24 hours", twentyFourHour, 15, 20, 20, 3, 3, "15", "20" },
        { "afternoon, 12 hours", twelveHour, 15, 20, 20, 3, 3, "03", "20" },
    };
    const QSizeF size(1000, 500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.format));
        HalftoneFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(c.hour, c.minute));
        EXPECT_EQ(litPrefix(*root), c.lit);
        EXPECT_EQ(hourColumns(*root), std::vector<int> { c.hourColumn });
        const kit::TextLayer &hour = label(*root, "halftone-hour");
        const kit::TextLayer &minute = label(*root, "halftone-minute");
        EXPECT_EQ(hour.text(), QString::fromLatin1(c.hourText));
        EXPECT_EQ(minute.text(), QString::fromLatin1(c.minuteText));
        // Columns run from 200 to 800 with 11 gaps, so column 3 is centred at 200 + 3 × 600 / 11,
        // about 363.6.
        EXPECT_NEAR(hour.frame().center().x(), 200 + c.hourColumn * 600.0 / 11, 1e-9);
        EXPECT_NEAR(minute.frame().center().x(), 200 + c.minuteColumn * 600.0 / 11, 1e-9);
    }
}

TEST_F(HalftoneFaceTest, GeometryOnA1000By500Canvas)
{
    const Settings settings(clock, choice());
    HalftoneFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
    face.update(at(10, 0));
    EXPECT_DOUBLE_EQ(face.dotRadius(), 6);
    struct Expected
    {
        int column, row;
        QPointF center;
    };
    const Expected dots[] = { { 0, 0, { 200, 150 } }, { 1, 1, { 200 + 600.0 / 11, 200 } }, { 11, 4, { 800, 350 } } };
    for (const Expected &e : dots) {
        const QRectF base = dot(*root, e.column, e.row).path().boundingRect();
        const QRectF inner = innerDot(*root, e.column, e.row).path().boundingRect();
        EXPECT_NEAR(base.center().x(), e.center.x(), 1e-9);
        EXPECT_NEAR(base.center().y(), e.center.y(), 1e-9);
        EXPECT_NEAR(base.width(), 12, 1e-9);
        EXPECT_NEAR(inner.center().x(), e.center.x(), 1e-9);
        EXPECT_NEAR(inner.width(), 6, 1e-9);
    }
    const kit::TextLayer &hour = label(*root, "halftone-hour");
    const kit::TextLayer &minute = label(*root, "halftone-minute");
    // With the radius 6, the hour label starts 1.9 radii below the last row, 350 + 11.4. The
    // minute label ends 1.9 radii above the first and is 2.6 radii high: 150 - 11.4 - 15.6 = 123.
    // The width is 4.4 radii, and the minute's font is 0.95 of the hour's.
    EXPECT_NEAR(hour.frame().y(), 361.4, 1e-9);
    EXPECT_NEAR(minute.frame().y(), 123, 1e-9);
    EXPECT_NEAR(hour.frame().width(), 26.4, 1e-9);
    EXPECT_NEAR(hour.frame().height(), 15.6, 1e-9);
    EXPECT_NEAR(hour.fontSize(), 13.8, 1e-9);
    EXPECT_NEAR(minute.fontSize(), 13.11, 1e-9);
}

TEST_F(HalftoneFaceTest, LabelsStayInsideSmallCanvases)
{
    const Settings settings(clock, choice());
    {
        SCOPED_TRACE("narrow: the outer columns' labels move inwards");
        const QSizeF size(100, 400);
        const qreal d = 1.2;
        HalftoneFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(11, 59));
        const QRectF hour = label(*root, "halftone-hour").frame();
        const QRectF minute = label(*root, "halftone-minute").frame();
        // Column 11 sits at 80; its label's centre is held to w − 2.64 d.
        EXPECT_NEAR(hour.center().x(), std::min(80.0, 100 - 2.64 * d), 1e-9);
        EXPECT_NEAR(minute.center().x(), std::min(80.0, 100 - 2.64 * d), 1e-9);
        // The 2.64 d is half the label's width, 2.2 d, plus a margin of 0.44 d. Here the limit is
        // 96.832, so the smaller value is the column's own 80 and the label ends at 82.64.
        EXPECT_LE(hour.right(), 100 - 0.44 * d + 1e-9);
        face.update(at(0, 1));
        EXPECT_GE(label(*root, "halftone-hour").frame().left(), 0.44 * d - 1e-9);
    }
    {
        SCOPED_TRACE("flat: the labels keep e from the top and bottom");
        const QSizeF size(1000, 60);
        const qreal d = 0.72;
        const qreal e = 1.2;
        HalftoneFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(10, 30));
        const QRectF hour = label(*root, "halftone-hour").frame();
        const QRectF minute = label(*root, "halftone-minute").frame();
        // Row 4 lies at 42, so the label starts at 42 + 1.368 = 43.368; the limit, 60 - 1.872 -
        // 1.2 = 56.928, is further down and does not apply. The minute label comes to 18 - 1.368 -
        // 1.872 = 14.76, more than e.
        EXPECT_NEAR(hour.y(), std::min(60 - 2.6 * d - e, std::max(e, 42 + 1.9 * d)), 1e-9);
        EXPECT_LE(hour.bottom(), 60 - e + 1e-9);
        EXPECT_NEAR(minute.y(), std::max(e, 18 - 1.9 * d - 2.6 * d), 1e-9);
        EXPECT_GE(minute.y(), e - 1e-9);
    }
}

TEST_F(HalftoneFaceTest, DotColoursFollowTheBackground)
{
    struct Case
    {
        const char *name;
        BackgroundPreset background;
        qreal lit, unlit, innerOverLit;
        qreal hourLabel, minuteLabel;
    };
    const Case cases[] = {
        { "opaque", BackgroundPreset::black, 1.0, 0.06, 1.0, 0.95, 1.0 },
        { "transparent", BackgroundPreset::transparent, 0.7, 0.1, 0.85, 1.0, 0.7 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(TimeFormatPreference::twentyFourHour, c.background));
        HalftoneFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        // Three lit dots in column 0 and the hour in column 1: one time gives a lit dot, an unlit
        // one and a marked column with no lit dots.
        face.update(at(1, 3));
        const QColor foreground = dot(*root, 0, 0).fillColor();
        EXPECT_NEAR(foreground.alphaF(), c.lit, 1e-3);
        EXPECT_NEAR(dot(*root, 0, 3).fillColor().alphaF(), c.unlit, 1e-3);
        // Column 1 holds the hour: unlit there, so its inner dots are the solid foreground.
        EXPECT_DOUBLE_EQ(innerDot(*root, 1, 0).opacity(), 0.95);
        EXPECT_NEAR(innerDot(*root, 1, 0).fillColor().alphaF(), 1.0, 1e-3);
        EXPECT_EQ(innerDot(*root, 1, 0).fillColor().rgb(), foreground.rgb());
        EXPECT_DOUBLE_EQ(innerDot(*root, 0, 0).opacity(), 0);
        EXPECT_NEAR(label(*root, "halftone-hour").foregroundColor().alphaF(), c.hourLabel, 1e-3);
        EXPECT_NEAR(label(*root, "halftone-minute").foregroundColor().alphaF(), c.minuteLabel, 1e-3);

        // Over a lit dot of the hour column, the inner dot contrasts: dark over a light foreground.
        face.update(at(0, 3));
        // The update moved the hour to column 0, where rows 0 to 2 are lit and 3 and 4 are not. So
        // the inner dot of row 0 has to contrast, while that of row 4 keeps the foreground.
        const QColor inner = innerDot(*root, 0, 0).fillColor();
        const QColor expected = foreground.lightnessF() > 0.5 ? QColor(0x11, 0x11, 0x11) : QColor(Qt::white);
        EXPECT_EQ(inner.rgb(), expected.rgb());
        EXPECT_NEAR(inner.alphaF(), c.innerOverLit, 1e-3);
        EXPECT_EQ(innerDot(*root, 0, 4).fillColor().rgb(), foreground.rgb());

        // The container carries the shadow and is rasterized only over the wallpaper.
        const kit::Layer &container = *findLayer(*root, u"halftone-dots"_s);
        const bool transparent = c.background == BackgroundPreset::transparent;
        EXPECT_EQ(container.shouldRasterize(), transparent);
        EXPECT_EQ(container.shadowOpacity() > 0, transparent);
        EXPECT_EQ(label(*root, "halftone-hour").shadowOpacity() > 0, transparent);
        EXPECT_EQ(dot(*root, 0, 0).shadowOpacity(), 0);
    }
}

TEST_F(HalftoneFaceTest, MinuteChangesAnimateUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice());
        HalftoneFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 500));
        face.update(at(10, 7, 59));
        kit::LayerRenderer renderer(root, QSizeF(1000, 500));
        // The result is dropped: the call takes up what the build and first update marked, so that
        // the next one reports later changes alone.
        renderer.dirtyRegion();

        // Within the minute nothing changes.
        face.update(at(10, 7, 30));
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty());

        // Minute 8 lights the dot of index 7, which is column 1, row 2 (1 × 5 + 2).
        face.update(at(10, 8, 0));
        const kit::ShapeLayer &newlyLit = dot(*root, 1, 2);
        EXPECT_GT(newlyLit.fillColor().alphaF(), 0.5);
        if (reduce) {
            EXPECT_TRUE(newlyLit.animationKeys().isEmpty());
            EXPECT_TRUE(label(*root, "halftone-minute").animationKeys().isEmpty());
        } else {
            const std::optional<kit::Animation> fill = newlyLit.animation(u"fillColor"_s);
            ASSERT_TRUE(fill);
            EXPECT_DOUBLE_EQ(fill->duration(), 0.5);
            EXPECT_EQ(fill->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        }
        // Lit both before and after, so it must not animate; just the dots that change may.
        EXPECT_TRUE(dot(*root, 0, 0).animationKeys().isEmpty());
        // Outlasts the half-second fades before the next pass.
        clock.advance(1);
    }
}

TEST_F(HalftoneFaceTest, ContentBounds)
{
    HalftoneFace face;
    // Fractions of the canvas. The dots' centres span 200 to 800 by 150 to 350 and the bounds add
    // 24 on every side: 176 to 824 and 126 to 374, a width of 648 and a height of 248.
    const QRectF bounds = *face.contentBounds(QSizeF(1000, 500));
    EXPECT_NEAR(bounds.x(), 0.176, 1e-9);
    EXPECT_NEAR(bounds.y(), 0.252, 1e-9);
    EXPECT_NEAR(bounds.width(), 0.648, 1e-9);
    EXPECT_NEAR(bounds.height(), 0.496, 1e-9);
    // A tall, narrow canvas: the pad is taken from the width and the rectangle stays inside.
    const QRectF narrow = *face.contentBounds(QSizeF(100, 2000));
    EXPECT_GE(narrow.x(), 0);
    EXPECT_LE(narrow.right(), 1 + 1e-12);
    // Still a value, not an empty optional: a canvas without width gives an empty rectangle.
    EXPECT_TRUE(face.contentBounds(QSizeF(0, 100))->isEmpty());
}

TEST_F(HalftoneFaceTest, SnapshotsMatchTheApprovedImages)
{
    // At 9:41 columns 0 to 7 are full and column 8 has one lit dot (41 = 8 × 5 + 1), while the
    // hour marks column 9, where nothing is lit.
    expectSnapshotsMatchApproved([] { return std::make_unique<HalftoneFace>(); }, u"halftone"_s,
        BackgroundPreset::black, choice(), at(9, 41, 23), clock);
}

} // namespace

/*
 * Checks a clock face that draws four digits and a colon on a grid of 7 rows by 27 columns of
 * dots. A test puts settings in place, has makeLayer() build a tree, drives it with update() and
 * reads the fill colours of the dots back as text, which is compared with a grid composed from
 * drawn digits. makeLayer() already shows the test clock's time, 10:00 here, so a tree is readable
 * before its first explicit update. Other tests cover geometry, shadows, rebuilding and the fades
 * between two times. The layer coordinates have y pointing up, while rows are counted from the
 * top.
 */
#include "faces/arcade/arcade_face.h"

#include "faces/core/face_registry.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/test_clock.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// The date is the same throughout; the tests vary the time of day alone.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The digits as they look, row by row from the top.
const std::map<char, std::array<const char *, 7>> digitArt {
    { '0', { " ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### " } },
    { '1', { "  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### " } },
    { '2', { " ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####" } },
    { '3', { " ### ", "#   #", "    #", "  ## ", "    #", "#   #", " ### " } },
    { '4', { "   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # " } },
    { '5', { "#####", "#    ", "#### ", "    #", "    #", "#   #", " ### " } },
    { '9', { " ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  " } },
};

// The grid a face should show for four digits: '#' a lit dot, ':' a colon dot, ' ' an unlit one.
std::vector<std::string> expectedGrid(const char digits[5])
{
    // Digits are 5 columns wide and start at 0, 6, 16 and 22, so they cover 0-4, 6-10, 16-20 and
    // 22-26 and leave 11-15 free around the colon. digitArt has no 6, 7 or 8, and at() throws for
    // a missing key, so a new test time needs digits from the table or a new entry in it.
    std::vector<std::string> grid(7, std::string(27, ' '));
    const int columns[] = { 0, 6, 16, 22 };
    for (int d = 0; d < 4; ++d)
        for (int row = 0; row < 7; ++row)
            for (int c = 0; c < 5; ++c)
                if (digitArt.at(digits[d])[row][c] == '#')
                    grid[size_t(row)][size_t(columns[d] + c)] = '#';
    // Column 13 is the middle one of 27. Two dots above and two below leave row 3 empty between
    // them.
    for (int row : { 1, 2, 4, 5 })
        grid[size_t(row)][13] = ':';
    return grid;
}

// Needs a tree that came from makeLayer(), where the layer of this name holds the dots.
const kit::Layer &container(const kit::Layer &root)
{
    return *findLayer(root, u"arcade-dots"_s);
}

// The dots are stored row by row from the top, so row 1, column 13 is sublayer 1 * 27 + 13 = 40
// and the bottom right one is 188.
const kit::ShapeLayer &dot(const kit::Layer &root, int row, int column)
{
    return dynamic_cast<const kit::ShapeLayer &>(*container(root).sublayers().at(size_t(row * 27 + column)));
}

// What the face shows: '#' a dot at alpha 0.9 outside the colon, ':' a colon dot (at `colonAlpha`), ' '
// a clear dot, '?' anything else.
std::vector<std::string> shownGrid(const kit::Layer &root, qreal colonAlpha)
{
    // Cells start as '?', so a dot with an unexpected alpha stays visible as a mismatch instead of
    // passing for lit or clear.
    std::vector<std::string> grid(7, std::string(27, '?'));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 27; ++column) {
            const qreal alpha = dot(root, row, column).fillColor().alphaF();
            char &cell = grid[size_t(row)][size_t(column)];
            // The colon is tested first and by column, because a fully lit colon has the same 0.9
            // as a digit dot. Columns 12 and 14 are included so that a colon dot beside the middle
            // shows up as ':' where a blank is expected. The tolerance allows for the rounding of
            // QColor's integer channels.
            if (column >= 12 && column <= 14 && alpha > 0 && std::abs(alpha - colonAlpha) < 1e-3)
                cell = ':';
            else if (std::abs(alpha - 0.9) < 1e-3)
                cell = '#';
            else if (alpha == 0)
                cell = ' ';
        }
    }
    return grid;
}

// Holds the clock that stands at 10:00 and the reduced-motion setting, which starts switched off.
class ArcadeFaceTest : public testing::Test
{
protected:
    static SettingsChoice choice(bool showsSeconds, TimeFormatPreference format)
    {
        SettingsChoice c;
        c.showsSeconds = showsSeconds;
        c.timeFormat = format;
        return c;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(ArcadeFaceTest, IsRegisteredWithItsDescriptor)
{
    // The registry knows the face by an identifier that differs from its display name, so the two
    // are checked separately.
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"pixel-matrix"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Arcade"_s);
    EXPECT_EQ(face->category(), FaceCategory::matrix);
    EXPECT_EQ(face->tagline(), u"Retro 5×7 pixel digits"_s);
    // The optional is empty: this face reports no content bounds, even for an ordinary canvas.
    EXPECT_FALSE(face->contentBounds(QSizeF(1000, 300)));
    ArcadeFace arcade;
    EXPECT_EQ(arcade.galleryBadges(), QStringList { u"Pixel art"_s });
    EXPECT_EQ(arcade.preferredPreviewBackground(), BackgroundPreset::black);
}

TEST_F(ArcadeFaceTest, GlyphsAtSeveralTimes)
{
    using enum TimeFormatPreference;
    struct Case
    {
        const char *name;
        QDateTime date;
        TimeFormatPreference format;
        const char *digits;
    };
    // With 12 hours, 21:41 becomes 9:41 and still fills four places as 0941, while hour 0 becomes
    // 12. Seconds are hidden in these cases, so the odd second of 23:59:59 does not dim the colon
    // and 0.9 fits every row.
    const Case cases[] = {
        { "midnight, 24 hours: four zeros", at(0, 0), twentyFourHour, "0000" },
        { "midnight, 12 hours: 12", at(0, 0), twelveHour, "1200" },
        { "noon, 12 hours", at(12, 0), twelveHour, "1200" },
        { "morning: the leading zero is drawn", at(9, 41), twentyFourHour, "0941" },
        { "evening, 12 hours: the leading zero too", at(21, 41), twelveHour, "0941" },
        { "evening, 24 hours", at(21, 41), twentyFourHour, "2141" },
        { "last minute of the day", at(23, 59, 59), twentyFourHour, "2359" },
        { "quarter to three", at(14, 45), twelveHour, "0245" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(false, c.format));
        ArcadeFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 300));
        face.update(c.date);
        EXPECT_EQ(shownGrid(*root, 0.9), expectedGrid(c.digits));
    }
}

TEST_F(ArcadeFaceTest, TheColonBlinksOnlyWithSecondsShown)
{
    struct Case
    {
        const char *name;
        bool showsSeconds;
        int second;
        qreal colonAlpha;
    };
    // An odd second dims the colon to 0.15 only if seconds are shown. The digits must stay at 0.9
    // in all four cases, which shownGrid() checks along with the colon.
    const Case cases[] = {
        { "seconds shown, even second", true, 20, 0.9 },
        { "seconds shown, odd second", true, 21, 0.15 },
        { "seconds hidden, even second", false, 20, 0.9 },
        { "seconds hidden, odd second", false, 21, 0.9 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.showsSeconds, TimeFormatPreference::twentyFourHour));
        ArcadeFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 300));
        face.update(at(10, 24, c.second));
        EXPECT_EQ(shownGrid(*root, c.colonAlpha), expectedGrid("1024"));
    }
}

TEST_F(ArcadeFaceTest, GridGeometryOnWideTallAndSquareCanvases)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        qreal spacing;
    };
    // Each spacing is the smaller of 0.3 * height / 7 and 0.6 * width / 27. For 1000 by 300 these
    // are 12.86 and 22.22, so the height decides; for 500 by 500 they are 21.43 and 11.11, so the
    // width does.
    const Case cases[] = {
        { "wide: 30 % of the height", QSizeF(1000, 300), 300 * 0.3 / 7 },
        { "tall: 60 % of the width", QSizeF(300, 1000), 300 * 0.6 / 27 },
        { "square: 60 % of the width", QSizeF(500, 500), 500 * 0.6 / 27 },
    };
    const Settings settings(clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArcadeFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(c.size);
        const qreal s = c.spacing;
        EXPECT_NEAR(face.dotSpacing(), s, 1e-9);
        EXPECT_EQ(root->frame(), QRectF(QPointF(), c.size));
        EXPECT_EQ(container(*root).frame(), QRectF(QPointF(), c.size));
        // 7 * 27: unlit dots are layers too, so a change of digit recolours dots and adds or
        // removes none.
        ASSERT_EQ(container(*root).sublayers().size(), 189u);
        // Centred: the grid's middle is the canvas's middle.
        EXPECT_NEAR(face.offsetX() + 27 * s / 2, c.size.width() / 2, 1e-9);
        EXPECT_NEAR(face.offsetY() + 7 * s / 2, c.size.height() / 2, 1e-9);
        // The top-left dot has the largest y (y up); dots are 0.9 s wide.
        const QRectF topLeft = dot(*root, 0, 0).path().boundingRect();
        // Dot centres lie half a spacing inside their cell. With y up, row 0 is six whole cells
        // above the bottom row, hence 6.5 spacings, and row 6 has 0.5.
        EXPECT_NEAR(topLeft.center().x(), face.offsetX() + s / 2, 1e-9);
        EXPECT_NEAR(topLeft.center().y(), face.offsetY() + 6.5 * s, 1e-9);
        EXPECT_NEAR(topLeft.width(), 0.9 * s, 1e-9);
        const QRectF bottomRight = dot(*root, 6, 26).path().boundingRect();
        EXPECT_NEAR(bottomRight.center().x(), face.offsetX() + 26.5 * s, 1e-9);
        EXPECT_NEAR(bottomRight.center().y(), face.offsetY() + s / 2, 1e-9);
    }
    // The wide canvas: a grid 347.1 points wide.
    ArcadeFace face;
    face.makeLayer(QSizeF(1000, 300));
    EXPECT_NEAR(27 * face.dotSpacing(), 347.14, 0.01);
}

TEST_F(ArcadeFaceTest, RestylesOnlyWhenColourOrTransparencyChanges)
{
    SettingsChoice c = choice(true, TimeFormatPreference::twentyFourHour);
    c.background = BackgroundPreset::transparent;
    Settings settings(clock, c);
    ArcadeFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 300));
    kit::Layer &dots = *findLayer(*root, u"arcade-dots"_s);
    // Transparent at the first update: the shadow, rasterized.
    EXPECT_GT(dots.shadowOpacity(), 0);
    EXPECT_TRUE(dots.shouldRasterize());
    EXPECT_EQ(dots.rasterizationScale(), 2); // no screen here

    // A plain tick leaves a shadow set by hand alone.
    dots.setShadowOpacity(0.01);
    face.update(at(10, 0, 1));
    face.update(at(10, 1, 2));
    EXPECT_DOUBLE_EQ(dots.shadowOpacity(), 0.01);

    // Opaque: the shadow goes, once.
    c.background = BackgroundPreset::charcoal;
    // The new settings are checked after the next update(), since that is the call in which the
    // face compares colour and transparency with what it last applied.
    settings.apply(c);
    face.update(at(10, 1, 3));
    EXPECT_EQ(dots.shadowOpacity(), 0);
    // The marker is set again to show that an opaque background is also handled just once, not at
    // each tick.
    dots.setShadowOpacity(0.01);
    face.update(at(10, 1, 4));
    EXPECT_DOUBLE_EQ(dots.shadowOpacity(), 0.01);

    // A new colour restyles and recolours the lit dots.
    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    // The time is the same as in the previous update, so no dot switches on or off and the colour
    // is the sole reason to repaint. The marker giving way to 0 proves the restyle, as the
    // background is still opaque.
    face.update(at(10, 1, 4));
    EXPECT_EQ(dots.shadowOpacity(), 0);
    EXPECT_EQ(dot(*root, 6, 1).fillColor().rgb(), QColor(255, 0, 0).rgb()); // the 1's foot
}

TEST_F(ArcadeFaceTest, EachBuildIsAFreshTreeShadowedAtItsFirstUpdate)
{
    SettingsChoice c;
    c.background = BackgroundPreset::transparent;
    const Settings settings(clock, c);
    ArcadeFace face;
    auto host = std::make_shared<kit::Layer>();
    const std::shared_ptr<kit::Layer> first = face.makeLayer(QSizeF(1000, 300));
    // The first tree gets a parent so that the next makeLayer() can be seen to detach it. The
    // local pointer keeps it alive for the comparison at the end.
    host->addSublayer(first);
    const std::shared_ptr<kit::Layer> second = face.makeLayer(QSizeF(500, 500));
    EXPECT_EQ(first->superlayer(), nullptr);
    // No update() has been called by the test yet; the shadow comes from the drawing that
    // makeLayer() does itself.
    EXPECT_GT(findLayer(*second, u"arcade-dots"_s)->shadowOpacity(), 0);
    // Updates drive the new tree only.
    face.update(at(23, 59));
    EXPECT_EQ(shownGrid(*second, 0.9), expectedGrid("2359"));
    EXPECT_EQ(shownGrid(*first, 0.9), expectedGrid("1000"));
}

TEST_F(ArcadeFaceTest, UpdateBeforeMakeLayerChangesNothing)
{
    const Settings settings(clock);
    ArcadeFace face;
    // With no tree there is nothing to draw on and the spacing stays 0. The time is not kept
    // either: the later build shows the clock's 10:00, not 12:34.
    face.update(at(12, 34));
    EXPECT_EQ(face.dotSpacing(), 0);
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 300));
    EXPECT_EQ(shownGrid(*root, 0.9), expectedGrid("1000"));
}

TEST_F(ArcadeFaceTest, ATickAnimatesTheChangedDotsTogetherUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice(true, TimeFormatPreference::twentyFourHour));
        ArcadeFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 300));
        face.update(at(10, 0, 0));
        kit::LayerRenderer renderer(root, QSizeF(1000, 300));
        // Asking for the region also empties it, so the next request reports just what changed
        // after this point.
        renderer.dirtyRegion(); // on screen from here on

        face.update(at(10, 0, 1));
        // A frame into its fade, only the colon changed: the repaint stays around the colon's column (with
        // the shadow's reach).
        clock.advance(1.0 / 30);
        // Layers have y up and the repaint region has y down, hence 300 - y. Row 1 has its centre
        // at 105 + 5.5 * 12.86 = 175.7, which is 124.3 from the top.
        const QRectF colon = dot(*root, 1, 13).path().boundingRect();
        const QRect dirty = renderer.dirtyRegion().boundingRect();
        EXPECT_LT(dirty.width(), 3 * face.dotSpacing());
        EXPECT_TRUE(dirty.contains(QPoint(int(colon.center().x()), int(300 - colon.center().y()))));

        face.update(at(10, 1, 2)); // a new minute
        // The last digit starts at column 22, so this is its second column in row 1, where "#   #"
        // has a blank and " ##  " a dot.
        const kit::ShapeLayer &changed = dot(*root, 1, 23); // blank in the 0, lit in the 1
        if (reduce) {
            EXPECT_TRUE(changed.animationKeys().isEmpty());
            // Second 2 is even, so the colon returns from 0.15 to 0.9 in this update; without the
            // setting it would fade like the digits.
            EXPECT_TRUE(dot(*root, 1, 13).animationKeys().isEmpty());
        } else {
            const std::optional<kit::Animation> fill = changed.animation(u"fillColor"_s);
            ASSERT_TRUE(fill);
            EXPECT_DOUBLE_EQ(fill->duration(), 0.3);
            EXPECT_EQ(fill->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        }
        // Dots that kept their colour do not animate.
        EXPECT_TRUE(dot(*root, 0, 0).animationKeys().isEmpty());
        // Carries the shared clock past the 0.3 s fade before the next pass.
        clock.advance(1);
    }
}

TEST_F(ArcadeFaceTest, SnapshotsMatchTheApprovedImages)
{
    // Second 20 is even, so the colon is drawn fully lit although seconds are shown.
    expectSnapshotsMatchApproved([] { return std::make_unique<ArcadeFace>(); }, u"arcade"_s, BackgroundPreset::black,
        choice(true, TimeFormatPreference::twentyFourHour), at(9, 41, 20), clock);
}

} // namespace

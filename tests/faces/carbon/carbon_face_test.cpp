/*
 * Checks a face with a grid of 60 cells, one for each minute, below a large hour and a small date.
 * A test puts settings in place, has makeLayer() build the tree for a canvas size and then calls
 * update() with a time. Every cell owns a dot and a square, and passing minutes swap their
 * opacities, while colours and shadows change with the settings. The tests read the cells and the
 * grid's frame from the face itself and find the text layers by name in the tree. Coordinates have
 * y pointing up, so the texts above the grid have the larger y.
 */
#include "faces/carbon/carbon_face.h"

#include "faces/core/face_registry.h"
#include "faces/core/handjet_font_provider.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/test_clock.h"
#include "kit/text/text_line.h"
#include "support/face_test_support.h"

#include <QTimeZone>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace FaceTestSupport;
using namespace Qt::StringLiterals;

// 14 March 2026 is a Saturday, which the header test relies on for its "sat, 3/14".
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
}

// The cast gives null both for a missing layer and for one of another kind, so the name is added
// to the failure message.
kit::TextLayer &text(const kit::Layer &root, const char *name)
{
    auto *layer = dynamic_cast<kit::TextLayer *>(findLayer(root, QString::fromLatin1(name)));
    EXPECT_NE(layer, nullptr) << name;
    return *layer;
}

// Per cell: '#' a passed minute (square shown, dot gone), '.' one to come (dot shown), '?' anything else.
std::string cellStates(const CarbonFace &face)
{
    // The hidden half of a cell must have an opacity of exactly 0, while the shown half is
    // compared with a small tolerance. A cell with both halves or neither showing therefore
    // becomes '?' and fails the comparison.
    std::string states;
    for (const CarbonFace::GridCell &cell : face.cells()) {
        const qreal square = cell.square->opacity();
        const qreal dot = cell.dot->opacity();
        states += std::abs(square - 0.96) < 1e-9 && dot == 0 ? '#' : square == 0 && std::abs(dot - 0.36) < 1e-9 ? '.' : '?';
    }
    return states;
}

// The paths of the cells are laid out in the same coordinates as gridFrame(), so these boxes can
// be compared with it without conversion.
QRectF pathBox(const kit::ShapeLayer &layer)
{
    return layer.path().boundingRect();
}

// Holds the clock at 10:00, the time a freshly built tree shows, and the reduced-motion setting,
// which starts switched off.
class CarbonFaceTest : public testing::Test
{
protected:
    // The hour format is fixed to 24 hours unless a test asks otherwise, so the expected texts do
    // not hang on the default.
    static SettingsChoice choice(TimeFormatPreference format = TimeFormatPreference::twentyFourHour)
    {
        SettingsChoice c;
        c.timeFormat = format;
        return c;
    }

    kit::TestClock clock { at(10, 0) };
    ReduceMotion motion { false };
};

TEST_F(CarbonFaceTest, IsRegisteredWithItsDescriptor)
{
    // The identifier used for registration is unrelated to the display name, so both are pinned
    // here.
    const std::unique_ptr<ClockFace> face = FaceRegistry::shared().makeFace(u"monochrome-matrix-calendar"_s);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->name(), u"Carbon"_s);
    EXPECT_EQ(face->category(), FaceCategory::abstract);
    EXPECT_EQ(face->tagline(), u"Each minute lights a square in the grid"_s);
    CarbonFace carbon;
    EXPECT_EQ(carbon.galleryBadges(), QStringList { u"Dot matrix"_s });
    EXPECT_EQ(carbon.preferredPreviewBackground(), BackgroundPreset::charcoal);
}

TEST_F(CarbonFaceTest, PassedMinutesShowSquares)
{
    struct Case
    {
        const char *name;
        int minute;
        int squares;
    };
    // The number of squares equals the minute: at 30 the cells 0 to 29 are squares. The 60th cell
    // would need a minute 60, so it stays a dot through the whole hour.
    const Case cases[] = {
        { "first minute: none", 0, 0 },
        { "second minute: the first cell", 1, 1 },
        { "half past", 30, 30 },
        { "last minute: all but the last", 59, 59 },
    };
    const Settings settings(clock, choice());
    CarbonFace face;
    face.makeLayer(QSizeF(1000, 1000));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One face runs through all the minutes, so each step also tests the change from the state
        // before. Second 30 must not count the running minute as passed.
        face.update(at(14, c.minute, 30));
        EXPECT_EQ(cellStates(face), std::string(size_t(c.squares), '#') + std::string(size_t(60 - c.squares), '.'));
    }
}

TEST_F(CarbonFaceTest, HourAndHeaderTexts)
{
    using enum TimeFormatPreference;
    struct Case
    {
        const char *name;
        QDateTime date;
        TimeFormatPreference format;
        const char *hour;
    };
    // 12-hour format turns 14 into 2 and 0 into 12, and the hour is padded to two places in both
    // formats.
    const Case cases[] = {
        { "afternoon, 12 hours", at(14, 0), twelveHour, "02" },
        { "half past midnight, 12 hours", at(0, 30), twelveHour, "12" },
        { "half past midnight, 24 hours", at(0, 30), twentyFourHour, "00" },
        { "noon, 12 hours", at(12, 5), twelveHour, "12" },
        { "evening, 24 hours", at(23, 59), twentyFourHour, "23" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Settings settings(clock, choice(c.format));
        CarbonFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 1000));
        face.update(c.date);
        const kit::TextLayer &hour = text(*root, "carbon-hour");
        EXPECT_EQ(hour.text(), QString::fromLatin1(c.hour));
        const kit::TextAttributes attributes = hour.attributedString()->attributesAt(0);
        // The text's transparency sits in its colour, unlike the cells, where it is the layer's
        // opacity.
        EXPECT_NEAR(attributes.foregroundColor.alphaF(), 0.95, 1e-3);
        EXPECT_EQ(attributes.kern, 0);
        // The size is 0.28 of the canvas's smaller side, 280 for 1000. The header below uses 0.082
        // of it, 82, and a kern of 0.02 * 82 = 1.64.
        EXPECT_EQ(attributes.font, HandjetFontProvider::font(280, 300));
    }

    const Settings settings(clock, choice());
    CarbonFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 1000));
    face.update(at(9, 41));
    const kit::TextLayer &header = text(*root, "carbon-header");
    EXPECT_EQ(header.text(), u"sat, 3/14"_s); // lower-cased
    const kit::TextAttributes attributes = header.attributedString()->attributesAt(0);
    EXPECT_NEAR(attributes.kern, 0.02 * 82, 1e-9);
    EXPECT_NEAR(attributes.foregroundColor.alphaF(), 0.9, 1e-3);
    EXPECT_EQ(attributes.font, HandjetFontProvider::font(82, 300));
}

TEST_F(CarbonFaceTest, GridOnA1000By1000Canvas)
{
    const Settings settings(clock, choice());
    CarbonFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 1000));
    // Pitch 56.67, cell 36.27, gap 20.4; stack 740.1 high.
    const QRectF grid = face.gridFrame();
    // The grid has 10 columns and 6 rows, so it is 9 * 56.67 + 36.27 = 546.27 wide and 5 * 56.67 +
    // 36.27 = 319.6 high. The stack adds 102.5 for the header, 308 for the hour and a gap of 10,
    // together 740.1. Half of what is left, (1000 - 740.1) / 2, gives y = 129.95.
    EXPECT_NEAR(grid.x(), 226.87, 0.01);
    EXPECT_NEAR(grid.y(), 129.95, 0.01);
    EXPECT_NEAR(grid.width(), 546.27, 0.01);
    EXPECT_NEAR(grid.height(), 319.6, 0.01);

    ASSERT_EQ(face.cells().size(), 60u);
    // The same figures derived again from the canvas, since the comparisons below are far tighter
    // than the rounded numbers above.
    const qreal pitch = 1000 * 0.34 / 6;
    const qreal side = 0.64 * pitch;
    // The first cell is the top row's left one (y up), the last the bottom row's right one.
    EXPECT_NEAR(pathBox(*face.cells().front().square).x(), grid.x(), 1e-9);
    EXPECT_NEAR(pathBox(*face.cells().front().square).y(), grid.y() + 5 * pitch, 1e-9);
    EXPECT_NEAR(pathBox(*face.cells().back().square).right(), grid.right(), 1e-9);
    EXPECT_NEAR(pathBox(*face.cells().back().square).y(), grid.y(), 1e-9);
    // Cell 13 lies in the second row and fourth column: 13 = 1 * 10 + 3. That is 3 pitches from
    // the left and, counted from the bottom, 5 - 1 = 4 pitches up.
    EXPECT_NEAR(pathBox(*face.cells()[13].square).x(), grid.x() + 3 * pitch, 1e-9);
    EXPECT_NEAR(pathBox(*face.cells()[13].square).y(), grid.y() + 4 * pitch, 1e-9);
    EXPECT_NEAR(pathBox(*face.cells()[13].square).width(), side, 1e-9);
    // The dot: 0.24 of the cell, in its middle.
    const QRectF dot = pathBox(*face.cells()[13].dot);
    EXPECT_NEAR(dot.width(), 0.24 * side, 1e-9);
    EXPECT_NEAR(dot.center().x(), pathBox(*face.cells()[13].square).center().x(), 1e-9);
    EXPECT_NEAR(dot.center().y(), pathBox(*face.cells()[13].square).center().y(), 1e-9);

    const kit::Layer &container = *findLayer(*root, u"carbon-grid"_s);
    EXPECT_TRUE(container.shouldRasterize());
    // Two layers for each of the 60 cells, in the order of the cells.
    EXPECT_EQ(container.sublayers().size(), 120u);
    // The dot comes before its square and so lies beneath it, which matters while both are partly
    // visible in a fade.
    EXPECT_EQ(container.sublayers()[0], face.cells()[0].dot);
    EXPECT_EQ(container.sublayers()[1], face.cells()[0].square);
    // Drawing order: grid, header, hour.
    ASSERT_EQ(root->sublayers().size(), 3u);
    EXPECT_EQ(root->sublayers()[1]->name(), u"carbon-header"_s);
    EXPECT_EQ(root->sublayers()[2]->name(), u"carbon-hour"_s);
}

TEST_F(CarbonFaceTest, TextsStandAboveTheGridOnWideTallAndSquareCanvases)
{
    const Settings settings(clock, choice());
    // The smaller side is the height in the first size and the width in the second, so a mix-up of
    // the two shows in at least one of them.
    for (const QSizeF size : { QSizeF(1920, 1080), QSizeF(700, 1300), QSizeF(800, 800) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        CarbonFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(10, 0));
        const QRectF grid = face.gridFrame();
        // Centred across; the stack centred up and down.
        EXPECT_NEAR(grid.center().x(), size.width() / 2, 1e-9);
        const qreal m = std::min(size.width(), size.height());
        // From left to right: the header's line, the hour's line, the grid and the gap between
        // grid and hour. The first three follow the smaller side, the gap follows the height.
        const qreal stack = 1.25 * 0.082 * m + 1.1 * 0.28 * m + grid.height() + 0.01 * size.height();
        EXPECT_NEAR(grid.y(), (size.height() - stack) / 2, 1e-9);
        EXPECT_LE(grid.width(), 0.84 * size.width() + 1e-9);

        // QRectF::bottom() is y + height, which is the grid's upper edge here because y points up.
        // The hour starts one gap above it.
        const qreal base = grid.bottom() + 0.01 * size.height();
        const QRectF hour = text(*root, "carbon-hour").frame();
        const QRectF header = text(*root, "carbon-header").frame();
        // Whole points; the hour reaches left by its side bearing so that its ink meets the grid's edge.
        EXPECT_EQ(hour, QRectF(hour.toAlignedRect()));
        EXPECT_EQ(hour.y(), std::floor(base));
        // The frame is rounded outwards to whole points, so x can differ from the exact value by
        // up to one.
        EXPECT_NEAR(hour.x(), grid.x() - face.hourLeadingInset(), 1.0);
        EXPECT_EQ(header.x(), std::floor(grid.x()));
        EXPECT_GT(header.y(), hour.y());
        EXPECT_LE(header.top(), size.height());

        const kit::TextLine line(text(*root, "carbon-hour").attributedString().value());
        // The inset is the empty space to the left of the hour's ink, rounded up. Ink that reaches
        // left of the origin gives 0, not a negative inset.
        EXPECT_EQ(face.hourLeadingInset(), std::max<qreal>(0, std::ceil(line.outline().boundingRect().left())));
    }
}

TEST_F(CarbonFaceTest, ContentBounds)
{
    CarbonFace face;
    // No tree is built first: the bounds follow from the size alone. They are fractions of the
    // canvas, and for 1000 by 1000 they enclose the stack with 10 points to spare at either side
    // and 16 above and below: 226.87 - 10 = 216.87, or 0.2169.
    const std::optional<QRectF> bounds = face.contentBounds(QSizeF(1000, 1000));
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x(), 0.2169, 1e-4);
    EXPECT_NEAR(bounds->y(), 0.1140, 1e-4);
    EXPECT_NEAR(bounds->width(), 0.5663, 1e-4);
    EXPECT_NEAR(bounds->height(), 0.7721, 1e-4);
    // Very flat, narrow and tiny canvases, where fixed parts of the layout could push the box past
    // the edge. The result must stay within 0 and 1 and still have an area.
    for (const QSizeF size :
        { QSizeF(1920, 1080), QSizeF(300, 1400), QSizeF(500, 500), QSizeF(4000, 100), QSizeF(3, 2) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QRectF unit = *face.contentBounds(size);
        EXPECT_GE(unit.x(), 0);
        EXPECT_GE(unit.y(), 0);
        EXPECT_LE(unit.right(), 1 + 1e-12);
        EXPECT_LE(unit.bottom(), 1 + 1e-12);
        EXPECT_GT(unit.width(), 0);
        EXPECT_GT(unit.height(), 0);
    }
    // A canvas without height gives an optional that holds an empty rectangle; an optional without
    // a value would not compare equal.
    EXPECT_EQ(face.contentBounds(QSizeF(800, 0)), QRectF());
}

TEST_F(CarbonFaceTest, ColourChangesRecolourWithoutAnimationAndTransparencyOnlyReshadows)
{
    SettingsChoice c = choice();
    Settings settings(clock, c);
    CarbonFace face;
    const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 1000));
    face.update(at(10, 5));
    kit::LayerRenderer renderer(root, QSizeF(1000, 1000));
    renderer.dirtyRegion();
    kit::Layer &grid = *findLayer(*root, u"carbon-grid"_s);
    kit::TextLayer &hour = text(*root, "carbon-hour");
    EXPECT_EQ(grid.shadowOpacity(), 0);
    // A copy taken before any change, so that the check further down can show that red really
    // differs from the starting colour.
    const QColor before = face.cells()[0].square->fillColor();

    // Transparency alone: shadows, no recolouring.
    c.background = BackgroundPreset::transparent;
    settings.apply(c);
    face.update(at(10, 5, 1));
    EXPECT_GT(grid.shadowOpacity(), 0);
    EXPECT_GT(text(*root, "carbon-header").shadowOpacity(), 0);
    EXPECT_GT(hour.shadowOpacity(), 0);

    // A plain tick leaves them alone.
    grid.setShadowOpacity(0.01);
    face.update(at(10, 5, 2));
    EXPECT_DOUBLE_EQ(grid.shadowOpacity(), 0.01);

    c.contentColorMode = ContentColorMode::custom;
    c.customContentColor = QColor(255, 0, 0);
    settings.apply(c);
    face.update(at(10, 5, 3));
    EXPECT_NE(before, QColor(255, 0, 0));
    for (const CarbonFace::GridCell &cell : face.cells()) {
        // The cells take the plain colour with full alpha, as their transparency is the layer's
        // opacity. The whole QColor can thus be compared, while the hour's text is compared by
        // rgb() because its colour carries an alpha of its own.
        ASSERT_EQ(cell.dot->fillColor(), QColor(255, 0, 0));
        ASSERT_EQ(cell.square->fillColor(), QColor(255, 0, 0));
        ASSERT_FALSE(cell.square->animationKeys().contains(u"fillColor"_s));
    }
    // The background is still transparent, so the restyle brings back a real shadow in place of
    // the marker.
    EXPECT_GT(grid.shadowOpacity(), 0.01); // the colour reset the shadows
    EXPECT_EQ(hour.attributedString()->attributesAt(0).foregroundColor.rgb(), QColor(255, 0, 0).rgb());
}

// Dark text over a transparent background casts a white shadow, in a rebuilt tree too: a new text layer
// has no string yet when it is built, so its shadow is decided once its text is set.
TEST_F(CarbonFaceTest, ARebuiltTreeKeepsTheShadowColourOfItsText)
{
    SettingsChoice c = choice();
    c.background = BackgroundPreset::transparent;
    c.contentColorMode = ContentColorMode::custom;
    // A dark colour, since it is the one that calls for the white shadow checked below.
    c.customContentColor = QColor(30, 30, 40);
    const Settings settings(clock, c);
    CarbonFace face;
    // Both sizes go through the same face, so the second pass is a rebuild with the settings
    // unchanged. The new text layers need their shadows although neither colour nor transparency
    // differs from the last build.
    for (const QSizeF size : { QSizeF(1000, 1000), QSizeF(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        const std::shared_ptr<kit::Layer> root = face.makeLayer(size);
        face.update(at(10, 5));
        for (const char *name : { "carbon-hour", "carbon-header" }) {
            const kit::TextLayer &layer = text(*root, name);
            EXPECT_GT(layer.shadowOpacity(), 0) << name;
            EXPECT_EQ(layer.shadowColor().rgb(), QColor(Qt::white).rgb()) << name;
        }
        // The grid is made of shapes and has no text to wait for, but its shadow must come out in
        // the same colour.
        EXPECT_EQ(findLayer(*root, u"carbon-grid"_s)->shadowColor().rgb(), QColor(Qt::white).rgb());
    }
}

TEST_F(CarbonFaceTest, ANewMinuteAnimatesOnlyItsCellUnlessMotionIsReduced)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        motion.set(reduce);
        const Settings settings(clock, choice());
        CarbonFace face;
        const std::shared_ptr<kit::Layer> root = face.makeLayer(QSizeF(1000, 1000));
        // Two seconds before a new minute, so that the next tick stays in minute 0 and the one
        // after it enters minute 1.
        face.update(at(10, 0, 58));
        kit::LayerRenderer renderer(root, QSizeF(1000, 1000));
        // Asking for the region empties it; without this call the first build would still count as
        // waiting to be repainted.
        renderer.dirtyRegion();

        // Within the minute nothing changes: nothing to repaint.
        face.update(at(10, 0, 59));
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty());

        // Minute 1 turns the first cell from dot to square, which is the one change between the
        // two times.
        face.update(at(10, 1, 0));
        const CarbonFace::GridCell &first = face.cells()[0];
        if (reduce) {
            EXPECT_TRUE(first.square->animationKeys().isEmpty());
            EXPECT_TRUE(first.dot->animationKeys().isEmpty());
        } else {
            const std::optional<kit::Animation> opacity = first.square->animation(u"opacity"_s);
            ASSERT_TRUE(opacity);
            EXPECT_DOUBLE_EQ(opacity->duration(), 0.2);
            EXPECT_EQ(opacity->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        }
        // The neighbour stays a dot, so its opacity is not set in a way that starts an animation.
        EXPECT_TRUE(face.cells()[1].square->animationKeys().isEmpty());
        // Only the first cell repaints (with a little margin for antialiasing).
        const QRectF cell = pathBox(*first.square);
        // The limit is tight enough to notice a second cell: one cell with its margin is 36.27 + 4
        // = 40.27, while the next one begins 56.67 further on.
        const QRect dirty = renderer.dirtyRegion().boundingRect();
        EXPECT_LE(dirty.width(), cell.width() + 4);
        EXPECT_LE(dirty.height(), cell.height() + 4);
        // Moves the shared clock past the 0.2 s fade before the next pass.
        clock.advance(1);
    }
}

TEST_F(CarbonFaceTest, UpdateBeforeMakeLayerChangesNothingAndEachBuildIsFresh)
{
    const Settings settings(clock, choice());
    CarbonFace face;
    // Without a tree this has no effect: no cells appear and the grid's frame stays empty.
    face.update(at(11, 30));
    EXPECT_TRUE(face.cells().empty());
    EXPECT_EQ(face.gridFrame(), QRectF());

    auto host = std::make_shared<kit::Layer>();
    const std::shared_ptr<kit::Layer> first = face.makeLayer(QSizeF(1000, 1000));
    // The first tree is given a parent so that the second build can be seen to remove it from
    // there.
    host->addSublayer(first);
    EXPECT_EQ(text(*first, "carbon-hour").text(), u"10"_s); // built at the present
    const std::shared_ptr<kit::Layer> second = face.makeLayer(QSizeF(1920, 1080));
    EXPECT_EQ(first->superlayer(), nullptr);
    face.update(at(11, 30));
    EXPECT_EQ(text(*second, "carbon-hour").text(), u"11"_s);
    // cells() now describes the second tree: 30 minutes have passed, so the upper three rows are
    // squares and the lower three dots.
    EXPECT_EQ(cellStates(face), std::string(30, '#') + std::string(30, '.'));
}

TEST_F(CarbonFaceTest, SnapshotsMatchTheApprovedImages)
{
    // At 9:41 the images show 41 squares and 19 dots, so both states of a cell are covered, with a
    // row that is partly filled.
    expectSnapshotsMatchApproved([] { return std::make_unique<CarbonFace>(); }, u"carbon"_s, BackgroundPreset::charcoal,
        choice(), at(9, 41, 23), clock);
}

} // namespace

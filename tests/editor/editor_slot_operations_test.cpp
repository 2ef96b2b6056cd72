// The slot under the pointer, the automatic outline colour of a display and what a slot click selects.
#include "editor/editor_slot_operations.h"

#include "complications/complication_slot.h"
#include "kit/defaults.h"
#include "kit/test_clock.h"
#include "settings/user_settings.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Ops = EditorSlotOperations;

// Sets the four fields the hit tests vary and leaves the rest of the slot at its defaults. Frames
// are fractions of the canvas, so 0.1 is 100 points across a canvas 1000 points wide.
ComplicationSlot slot(
    const char *id, QRectF frame, std::optional<QRectF> overlay = std::nullopt, bool inline_ = false)
{
    ComplicationSlot result;
    result.id = QString::fromLatin1(id);
    result.normalizedFrame = frame;
    result.overlayNormalizedFrame = overlay;
    result.renderedInline = inline_;
    return result;
}

// One row of the hit test. The point is a fraction of the canvas, like the frames, while the
// canvas size is in points. An expected std::nullopt means that no slot is hit.
struct HitCase
{
    const char *name;
    QList<ComplicationSlot> faceSlots;
    QHash<QString, QRectF> live; // faceSlots without an entry have no live rectangle
    QSizeF canvas;
    QPointF point;
    std::optional<QString> expected;
};

// Returns the optional type so that ids and std::nullopt can share a table column and compare
// directly with the result.
std::optional<QString> id(const char *text)
{
    return QString::fromLatin1(text);
}

// The rows fix the order of the rules: nearest centre, then smaller area, then earlier slot. In
// the first row the point lies in both frames, 0.15 per axis from the centre of a (0.3, 0.3) but
// 0.05 from that of b (0.5, 0.5), so b wins although it comes second. In the tolerance row the
// small slot's centre is 0.00005 points farther away than the big one's; without a tolerance that
// rounding-sized gap would decide before the area is looked at.
TEST(EditorSlotOperationsTest, HitTestedSlotId)
{
    // Stands for a declared frame that cannot be used; together with no live rectangle it must
    // leave the slot without any hit area.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // On this canvas the tiny slot covers 10 x 8 points from (500, 300), centre (505, 304).
    // Widened to 32 points it spans 489 to 521 across and 288 to 320 down, so x = 489.1 hits and x
    // = 488.9 misses. The corner slot would stick out of the canvas when widened, so its area is
    // shifted to 968 to 1000 and 568 to 600.
    const QSizeF canvas(1000, 600);
    // The live rows differ in how the two rectangles meet. Declared 0.1 to 0.4 and live 0.3 to 0.6
    // overlap, so x = 0.12 hits through the union, while the same numbers on an inline slot miss
    // because its declared part does not count. The degenerate live rectangle is 0.01 points wide
    // and is treated as if there were none.
    const QList<HitCase> cases {
        // Overlap and ties.
        { "nearer centre wins over the earlier slot",
            { slot("a", QRectF(0.1, 0.1, 0.4, 0.4)), slot("b", QRectF(0.3, 0.3, 0.4, 0.4)) }, {}, canvas,
            QPointF(0.45, 0.45), id("b") },
        { "equal distance: the smaller rectangle",
            { slot("big", QRectF(0.2, 0.2, 0.6, 0.6)), slot("small", QRectF(0.4, 0.4, 0.2, 0.2)) }, {},
            canvas, QPointF(0.45, 0.45), id("small") },
        { "equal distance and area: the earlier",
            { slot("first", QRectF(0.4, 0.4, 0.2, 0.2)), slot("second", QRectF(0.4, 0.4, 0.2, 0.2)) }, {},
            canvas, QPointF(0.45, 0.45), id("first") },
        { "distances within the tolerance tie, then the smaller wins",
            { slot("big", QRectF(0.2, 0.2, 0.6, 0.6)), slot("small", QRectF(0.4, 0.4, 0.2000001, 0.2)) }, {},
            canvas, QPointF(0.45, 0.45), id("small") },
        // The 32 point minimum.
        { "a 10 x 8 point slot is hit 16 points from its centre",
            { slot("tiny", QRectF(0.5, 0.5, 0.01, 8.0 / 600)) }, {}, canvas,
            QPointF((505.0 - 15.9) / 1000, (304.0 + 15.9) / 600), id("tiny") },
        { "... and not 16.1 points from it", { slot("tiny", QRectF(0.5, 0.5, 0.01, 8.0 / 600)) }, {}, canvas,
            QPointF((505.0 - 16.1) / 1000, 0.5), std::nullopt },
        { "at the corner the hit rectangle is pushed inside the canvas",
            { slot("corner", QRectF(0.995, 0.99, 0.005, 0.01)) }, {}, canvas,
            QPointF((1000.0 - 31.9) / 1000, (600.0 - 31.9) / 600), id("corner") },
        { "... so it does not reach past its far side", { slot("corner", QRectF(0.995, 0.99, 0.005, 0.01)) },
            {}, canvas, QPointF((1000.0 - 32.1) / 1000, 0.995), std::nullopt },
        { "a canvas under 32 points high: the whole height", { slot("flat", QRectF(0.5, 0.4, 0.01, 0.2)) },
            {}, QSizeF(1000, 20), QPointF(0.5, 0.0), id("flat") },
        // Live and declared rectangles.
        { "live and declared apart: only the live one", { slot("s", QRectF(0.1, 0.1, 0.1, 0.1)) },
            { { "s", QRectF(0.6, 0.6, 0.1, 0.1) } }, canvas, QPointF(0.15, 0.15), std::nullopt },
        { "live and declared apart: the live one is hit", { slot("s", QRectF(0.1, 0.1, 0.1, 0.1)) },
            { { "s", QRectF(0.6, 0.6, 0.1, 0.1) } }, canvas, QPointF(0.65, 0.65), id("s") },
        { "overlapping: their union", { slot("s", QRectF(0.1, 0.1, 0.3, 0.1)) },
            { { "s", QRectF(0.3, 0.1, 0.3, 0.1) } }, canvas, QPointF(0.12, 0.15), id("s") },
        { "the overlay frame stands for the declared one",
            { slot("s", QRectF(0.1, 0.1, 0.3, 0.1), QRectF(0.7, 0.7, 0.1, 0.1)) }, {}, canvas,
            QPointF(0.15, 0.15), std::nullopt },
        { "inline faceSlots use the live rectangle even when overlapping",
            { slot("s", QRectF(0.1, 0.1, 0.3, 0.1), std::nullopt, true) },
            { { "s", QRectF(0.3, 0.1, 0.3, 0.1) } }, canvas, QPointF(0.12, 0.15), std::nullopt },
        { "a degenerate live rectangle leaves the declared one", { slot("s", QRectF(0.1, 0.1, 0.1, 0.1)) },
            { { "s", QRectF(0.5, 0.5, 0.00001, 0.1) } }, canvas, QPointF(0.15, 0.15), id("s") },
        { "both missing or degenerate: never hit",
            { slot("s", QRectF(nan, 0.1, 0.1, 0.1)), slot("t", QRectF(0.1, 0.1, 0, 0.1)) },
            { { "t", QRectF(2, 2, 1, 1) } }, canvas, QPointF(0.1, 0.1), std::nullopt },
        // Degenerate canvases.
        { "a canvas narrower than 0.0001 point", { slot("s", QRectF(0, 0, 1, 1)) }, {}, QSizeF(0.00005, 600),
            QPointF(0.5, 0.5), std::nullopt },
        { "a canvas lower than 0.0001 point", { slot("s", QRectF(0, 0, 1, 1)) }, {}, QSizeF(1000, 0),
            QPointF(0.5, 0.5), std::nullopt },
        // Half-open edges.
        { "on the left and top edges: inside", { slot("s", QRectF(0.25, 0.25, 0.5, 0.5)) }, {}, canvas,
            QPointF(0.25, 0.25), id("s") },
        { "on the right edge: outside", { slot("s", QRectF(0.25, 0.25, 0.5, 0.5)) }, {}, canvas,
            QPointF(0.75, 0.5), std::nullopt },
        { "on the bottom edge: outside", { slot("s", QRectF(0.25, 0.25, 0.5, 0.5)) }, {}, canvas,
            QPointF(0.5, 0.75), std::nullopt },
        { "no faceSlots", {}, {}, canvas, QPointF(0.5, 0.5), std::nullopt },
    };
    for (const HitCase &c : cases) {
        // A local copy, so that the lambda below can capture the map by value and depends on
        // nothing outside itself.
        const QHash<QString, QRectF> live = c.live;
        const Ops::LiveRect liveRect = [live](const ComplicationSlot &s) -> std::optional<QRectF> {
            // A missing id has to come back as std::nullopt: value() alone would give a default
            // QRectF, which is an answer rather than the lack of one.
            if (!live.contains(s.id))
                return std::nullopt;
            return live.value(s.id);
        };
        // The case name is streamed because there is no scoped trace here; a failing row does not
        // stop the rows after it.
        EXPECT_EQ(Ops::hitTestedSlotId(c.faceSlots, liveRect, c.point, c.canvas), c.expected) << c.name;
    }
}

// An empty lookup is a valid argument and means that no slot has a live rectangle. The point is
// the centre of the declared frame, 0.2 to 0.4 on both axes, so that frame alone must produce the
// hit.
TEST(EditorSlotOperationsTest, HitTestedSlotIdWithoutALiveRectFunction)
{
    const QList<ComplicationSlot> faceSlots { slot("s", QRectF(0.2, 0.2, 0.2, 0.2)) };
    EXPECT_EQ(Ops::hitTestedSlotId(faceSlots, {}, QPointF(0.3, 0.3), QSizeF(100, 100)), id("s"));
}

// The clicked slot is "a" in each row. The selection is cleared in just one situation, when the
// complication tab is already open and "a" is already selected; on another tab the same click
// keeps "a" and switches the tab.
TEST(EditorSlotOperationsTest, ToggledSelection)
{
    struct Case
    {
        const char *name;
        std::optional<EditorTab> tab;
        std::optional<QString> selected;
        std::optional<QString> expected;
    };
    const QList<Case> cases {
        { "the selected slot clicked again on the complication tab", EditorTab::complication, id("a"),
            std::nullopt },
        { "another slot selected", EditorTab::complication, id("b"), id("a") },
        { "nothing selected", EditorTab::complication, std::nullopt, id("a") },
        { "another tab shows the same selection", EditorTab::background, id("a"), id("a") },
        { "no tab", std::nullopt, id("a"), id("a") },
        { "ids compare by their characters", EditorTab::complication, id("A"), id("a") },
    };
    for (const Case &c : cases) {
        const auto [tab, selection] = Ops::toggledSelection(c.tab, c.selected, QStringLiteral("a"));
        // The resulting tab does not depend on the row: a slot click leads to the complication tab
        // even when it clears the selection.
        EXPECT_EQ(tab, EditorTab::complication) << c.name;
        EXPECT_EQ(selection, c.expected) << c.name;
    }
}

// The members build on each other in declaration order: the directory gives the path for the
// defaults, and the settings refer to the defaults. Reordering them would use a member before it
// is constructed.
class AutomaticPrimaryTextColorTest : public testing::Test
{
protected:
    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    const QString display = QStringLiteral("display-1");
};

TEST_F(AutomaticPrimaryTextColorTest, IgnoresTheChosenContentColourAndLeavesTheStackAsItWas)
{
    // The reference colour is read in automatic mode first, before a custom colour is set for the
    // actual check.
    settings.setContentColorMode(ContentColorMode::automatic);
    clock.drain();
    const QColor automatic = settings.themePalette(display, clock.now()).textPrimary;
    settings.setContentColorMode(ContentColorMode::custom);
    settings.setCustomContentColor(QColor(255, 0, 0));
    clock.drain();
    // Guards the test itself. If red gave the same text colour as automatic mode, the comparison
    // below would pass even for a function that returned the chosen colour.
    ASSERT_NE(settings.themePalette(display, clock.now()).textPrimary, automatic)
        << "the fixture shows nothing";

    // Taken by reference, since the check must see the stack that the function under test works
    // on.
    auto &stack = settings.renderContextState().galleryContentColorOverrideStack();
    const GalleryContentColorOverride outer { QStringLiteral("other"), ContentColorMode::custom,
        QColor(0, 0, 255) };
    // An entry already on the stack shows two things at once: it must not leak into the returned
    // colour, and it must still be the sole element afterwards, so anything the call pushes has to
    // be popped again.
    stack.push(outer);
    EXPECT_EQ(Ops::automaticPrimaryTextColor(settings, display), automatic);
    EXPECT_EQ(stack.elements(), QList<GalleryContentColorOverride> { outer });
    stack.pop();
}

// The settings stay the same throughout; just the pushed background changes, so the difference
// between the two colours can come from nothing else.
TEST_F(AutomaticPrimaryTextColorTest, FollowsTheBackgroundTheCallerPushed)
{
    auto &backgrounds = settings.renderContextState().galleryBackgroundOverrideStack();
    backgrounds.push(GalleryBackgroundOverride { QColor(0, 0, 0), false });
    const QColor onBlack = Ops::automaticPrimaryTextColor(settings, display);
    // Popped before the next push so that the white background is asked about on its own and not
    // on top of the black one.
    backgrounds.pop();
    backgrounds.push(GalleryBackgroundOverride { QColor(255, 255, 255), false });
    const QColor onWhite = Ops::automaticPrimaryTextColor(settings, display);
    backgrounds.pop();
    // Lightness runs from 0 to 1, so 0.5 separates light text on black from dark text on white
    // without fixing the exact colours.
    EXPECT_GT(onBlack.lightnessF(), 0.5);
    EXPECT_LT(onWhite.lightnessF(), 0.5);
}

} // namespace

/*
 * Drives a ComplicationEditingState through its rectangle functions, geometry reports, timed
 * removal and highlight colours, and reads back what it stored. Reports count only while editing
 * is on for a matching face and display, so the geometry tests open editing with beginEditing and
 * then send layer or view reports. The results come back through runtimeVisualFrame and
 * runtimeHitFrame as fractions of the canvas, measured from its top-left corner. Revision counters
 * are compared with exact numbers, so a writer that moves one too often fails as surely as one
 * that forgets to. Removal depends on time, which the tests advance by hand on a kit::TestClock.
 * The last test replays the editor's own order of writes through EditorSequences.
 */
#include "complications/complication_editing_state.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using State = ComplicationEditingState;
using T = ComplicationType;

const QString face = QStringLiteral("flip-type");
const QString otherFace = QStringLiteral("clima");
const QString display = QStringLiteral("display-1");
const QString slot = QStringLiteral("dateLabel");

constexpr qreal inf = std::numeric_limits<qreal>::infinity();
constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();

// Compares two optional rectangles side by side with a tolerance of 1e-9, because fractions such
// as 0.3 - (-0.2) or 12.0 / 200 do not come out exact in binary.
void expectRect(const std::optional<QRectF> &actual, const std::optional<QRectF> &expected)
{
    // ASSERT leaves only this helper, not the calling test. It has to stand before the comparisons
    // below, which dereference both optionals and would read an empty one if just one side had a
    // rectangle.
    ASSERT_EQ(actual.has_value(), expected.has_value())
        << (actual ? "got a rectangle" : "got none") << ", expected the other";
    // Reached with both sides equal in presence, so an absent expectation means both are absent,
    // which counts as a match.
    if (!expected)
        return;
    EXPECT_NEAR(actual->x(), expected->x(), 1e-9);
    EXPECT_NEAR(actual->y(), expected->y(), 1e-9);
    EXPECT_NEAR(actual->width(), expected->width(), 1e-9);
    EXPECT_NEAR(actual->height(), expected->height(), 1e-9);
}

// The state with the complication tab open on `face` and `display`.
void beginEditing(State &state, const std::optional<QString> &displayId = display)
{
    // acceptsRuntimeGeometry looks at all three values, so a report sent before the last of these
    // writes would be refused. Passing std::nullopt as the display makes the state accept reports
    // from whichever display sends them.
    state.faceId().set(face);
    state.activeDisplayId().set(displayId);
    state.isEditing().set(true);
}

// ---- Rectangle functions ----------------------------------------------------------------------------------

TEST(ComplicationEditingStateTest, SanitizedNormalizedRectClampsIntoTheUnitSquareAndRejectsSlivers)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        std::optional<QRectF> expected;
    };
    // The rectangle is read by its edges and cut to 0..1. "Left edge clamped" runs from -0.2 to
    // 0.3 across and from 0.5 to 1.1 down, which leaves 0.3 × 0.5. The limit for slivers applies
    // after the cut: 0.99995 to 1 leaves 0.00005 and is refused, while a side of 0.0002 passes.
    const Case cases[] = {
        { "inside stays", QRectF(0.1, 0.2, 0.3, 0.4), QRectF(0.1, 0.2, 0.3, 0.4) },
        { "left edge clamped", QRectF(-0.2, 0.5, 0.5, 0.6), QRectF(0, 0.5, 0.3, 0.5) },
        { "zero width", QRectF(0.5, 0.5, 0, 0.2), std::nullopt },
        { "a sliver after clamping", QRectF(0.99995, 0.1, 0.5, 0.5), std::nullopt },
        { "thin but wide enough", QRectF(0.5, 0.5, 0.0002, 0.0002), QRectF(0.5, 0.5, 0.0002, 0.0002) },
        { "wholly outside", QRectF(1.5, 0.5, 0.2, 0.2), std::nullopt },
        { "negative width is read by its edges", QRectF(0.6, 0.2, -0.4, 0.2), QRectF(0.2, 0.2, 0.4, 0.2) },
        { "infinite edge", QRectF(0, 0, inf, 0.5), std::nullopt },
        { "NaN origin", QRectF(nan, 0, 0.5, 0.5), std::nullopt },
        { "covering more than the canvas", QRectF(-1, -1, 3, 3), QRectF(0, 0, 1, 1) },
    };
    for (const Case &c : cases) {
        // The comparisons sit inside expectRect, so a failure would point at the helper's lines
        // alone. The trace adds the name of the case that was running.
        SCOPED_TRACE(c.name);
        expectRect(State::sanitizedNormalizedRect(c.rect), c.expected);
    }
}

// expandedRect works in three steps: cut to the bounds, grow about the centre to the minimum size,
// shift back inside. For (90, 95, 10, 5) the centre is (95, 97.5), growth to 32 × 32 gives an
// origin of (79, 81.5), and the shift brings it to (68, 68). A minimum larger than the bounds is
// reduced to them, so 32 becomes 20 in bounds 20 wide.
TEST(ComplicationEditingStateTest, ClampedAndExpandedRectsStayInsideTheirBounds)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        qreal minWidth, minHeight;
        QRectF bounds;
        std::optional<QRectF> expected;
    };
    const QRectF square(0, 0, 100, 100);
    const Case cases[] = {
        { "grown from a corner, pushed back in", QRectF(0, 0, 10, 10), 32, 32, square, QRectF(0, 0, 32, 32) },
        { "no wider than narrow bounds", QRectF(0, 0, 10, 10), 32, 32, QRectF(0, 0, 20, 100),
            QRectF(0, 0, 20, 32) },
        { "grown about the centre", QRectF(40, 40, 20, 10), 32, 32, square, QRectF(34, 29, 32, 32) },
        { "pushed back from the far edge", QRectF(90, 95, 10, 5), 32, 32, square, QRectF(68, 68, 32, 32) },
        { "already large enough", QRectF(10, 10, 50, 40), 32, 32, square, QRectF(10, 10, 50, 40) },
        { "clamped to the bounds first", QRectF(-10, 10, 60, 40), 32, 32, square, QRectF(0, 10, 50, 40) },
        { "bounds off the origin", QRectF(200, 200, 4, 4), 10, 10, QRectF(195, 195, 100, 100),
            QRectF(197, 197, 10, 10) },
        { "zero minimum", QRectF(0, 0, 10, 10), 0, 32, square, std::nullopt },
        { "degenerate bounds", QRectF(0, 0, 10, 10), 32, 32, QRectF(0, 0, 0, 100), std::nullopt },
        { "outside the bounds", QRectF(200, 0, 10, 10), 32, 32, square, std::nullopt },
        { "non-finite", QRectF(0, 0, inf, 10), 32, 32, square, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(State::expandedRect(c.rect, c.minWidth, c.minHeight, c.bounds), c.expected);
    }

    // Only the cut, without growth: x runs from -5 to 25 and keeps 0 to 25, y runs from 10 to 210
    // and keeps 10 to 100. Bounds that are not finite give no rectangle at all, even for an
    // ordinary input.
    expectRect(State::clampedNormalizedRect(QRectF(-5, 10, 30, 200), square), QRectF(0, 10, 25, 90));
    expectRect(State::clampedNormalizedRect(QRectF(0, 0, 10, 10), QRectF(0, 0, inf, 10)), std::nullopt);
}

// The minimum size is given in points while input and result are fractions, so the two axes scale
// differently: 32 points are 32 / 200 = 0.16 across and 32 / 100 = 0.32 down. In the corner case
// the slot starts at (180, 90), its grown origin (174, 79) is shifted to (168, 68), and that is
// 0.84 and 0.68.
TEST(ComplicationEditingStateTest, ExpandedNormalizedRectGrowsInPointsOfTheCanvas)
{
    // A 20 × 10 point slot on a 200 × 100 canvas grows to 32 × 32 points about its centre.
    expectRect(State::expandedNormalizedRect(QRectF(0.45, 0.45, 0.1, 0.1), 200, 100, 32, 32),
        QRectF(0.42, 0.34, 0.16, 0.32));
    // At the corner it is pushed back inside.
    expectRect(State::expandedNormalizedRect(QRectF(0.9, 0.9, 0.1, 0.1), 200, 100, 32, 32),
        QRectF(0.84, 0.68, 0.16, 0.32));
    // A canvas without width offers no scale to convert points by, and a rectangle wholly outside
    // the unit square leaves nothing to grow. Both give no rectangle.
    expectRect(State::expandedNormalizedRect(QRectF(0.45, 0.45, 0.1, 0.1), 0, 100, 32, 32), std::nullopt);
    expectRect(State::expandedNormalizedRect(QRectF(2, 2, 0.1, 0.1), 200, 100, 32, 32), std::nullopt);
}

// Date kinds are widened sideways first, then cut to the bounds, then rounded outward. From x =
// 20.5 and width 40 the widened span is 16.5 to 64.5, which rounds to 16 to 65, so 49 wide; the
// height from 10.5 to 22.5 becomes 10 to 23. The compact date would reach from -2 to 102 and stops
// at 0 and 100.
TEST(ComplicationEditingStateTest, HighlightFramesWidenDateKindsAndRoundOutward)
{
    struct Case
    {
        const char *name;
        T type;
        QRectF rect;
        QRectF expected;
    };
    const QRectF bounds(0, 0, 100, 40);
    const Case cases[] = {
        { "a date kind is widened by 4 each side", T::weekday, QRectF(20, 10, 40, 12),
            QRectF(16, 10, 48, 12) },
        { "never past the bounds", T::dateCompact, QRectF(2, 10, 96, 12), QRectF(0, 10, 100, 12) },
        { "other kinds only round", T::batteryLevel, QRectF(20.4, 10.6, 40.2, 12.1), QRectF(20, 10, 41, 13) },
        { "a widened date rounds outward", T::dateNumericFull, QRectF(20.5, 10.5, 40, 12),
            QRectF(16, 10, 49, 13) },
        { "a date wholly outside keeps its rectangle", T::dateShort, QRectF(120, 10, 20, 12),
            QRectF(120, 10, 20, 12) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected rectangles have whole-number sides after rounding, so direct equality does
        // here without expectRect's tolerance.
        EXPECT_EQ(State::highlightFrame(c.type, c.rect, bounds), c.expected);
    }
}

// ---- Acceptance and writers -----------------------------------------------------------------------------

TEST(ComplicationEditingStateTest, ReportsAreAcceptedOnlyForTheEditedFaceAndDisplay)
{
    struct Case
    {
        const char *name;
        bool editing;
        std::optional<QString> activeDisplay;
        QString reportFace;
        std::optional<QString> reportDisplay;
        bool accept;
        bool expected;
    };
    const QString other = QStringLiteral("display-2");
    const Case cases[] = {
        { "the edited face and display", true, display, face, display, true, true },
        { "not editing", false, display, face, display, true, false },
        { "another face", true, display, otherFace, display, true, false },
        { "another display", true, display, face, other, true, false },
        { "no display while one is active", true, display, face, std::nullopt, true, false },
        { "no display while none is active", true, std::nullopt, face, std::nullopt, true, true },
        { "any display while none is active", true, std::nullopt, face, other, true, true },
        { "the caller declines", true, display, face, display, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        State state;
        state.faceId().set(face);
        state.activeDisplayId().set(c.activeDisplay);
        state.isEditing().set(c.editing);
        EXPECT_EQ(state.acceptsRuntimeGeometry(c.reportFace, c.reportDisplay, c.accept), c.expected);

        // A refused report records nothing and moves no revision.
        const QHash<QString, QRectF> frames { { slot, QRectF(10, 80, 20, 10) } };
        // Both writers are given the same face, display and consent as the predicate above, so
        // this shows that they apply the same rule. Each accepted write moves the revision by one,
        // hence 2 or 0.
        state.setLayerSlotFrames(c.reportFace, frames, c.reportDisplay, c.accept, 100, 100, 0);
        state.setRuntimeCanvasFrame(c.reportFace, c.reportDisplay, c.accept, QRectF(0, 0, 100, 100));
        EXPECT_EQ(state.runtimeGeometryRevision().get(), c.expected ? 2u : 0u);
        // The canvas report comes after the layer report. That the slot still has a frame shows
        // that a canvas report leaves geometry from layers alone.
        EXPECT_EQ(state.runtimeVisualFrame(c.reportFace, slot).has_value(), c.expected);
    }
}

// Layer frames have y pointing up, while the stored fractions count from the top. The slot spans
// 80 to 90 of 100 from the bottom, so 10 to 20 from the top, which gives y = 0.1. The padding of 2
// applies to the hit frame only: 8 to 32 across and 8 to 22 down, so 0.24 × 0.14, without growth
// to 32 points.
TEST(ComplicationEditingStateTest, LayerReportsFlipIntoTheCanvasAndAZeroCanvasKeepsEmptyEntries)
{
    kit::TestClock clock;
    State state;
    beginEditing(state);
    const QHash<QString, QRectF> frames {
        { slot, QRectF(10, 80, 20, 10) },
        { QStringLiteral("outside"), QRectF(200, 200, 10, 10) },
        { QStringLiteral("infinite"), QRectF(0, 0, inf, 10) },
    };
    state.setLayerSlotFrames(face, frames, display, true, 100, 100, 2);
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.1, 0.1, 0.2, 0.1));
    expectRect(state.runtimeHitFrame(face, slot), QRectF(0.08, 0.08, 0.24, 0.14));
    // Of the three reported slots one remains. The frame outside the canvas and the infinite one
    // are dropped singly, without spoiling the rest of the report.
    EXPECT_EQ(state.runtimeVisualFramesByFaceId().value(face).size(), 1);
    EXPECT_EQ(state.runtimeGeometrySourceByFaceId().value(face), State::RuntimeGeometrySource::layer);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 1u);

    // A height of zero makes fractions impossible. The face keeps its keys with empty maps, which
    // differs from having no entry, and the revision stays at 1. The next report, on a usable
    // canvas, takes the keys away and does move it.
    state.setLayerSlotFrames(face, frames, display, true, 100, 0, 0);
    ASSERT_TRUE(state.runtimeVisualFramesByFaceId().contains(face));
    ASSERT_TRUE(state.runtimeHitFramesByFaceId().contains(face));
    EXPECT_TRUE(state.runtimeVisualFramesByFaceId().value(face).isEmpty());
    EXPECT_TRUE(state.runtimeHitFramesByFaceId().value(face).isEmpty());
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 1u);

    // A report in which no slot survives removes the face's entries.
    state.setLayerSlotFrames(face, { { slot, QRectF(200, 200, 10, 10) } }, display, true, 100, 100, 0);
    EXPECT_FALSE(state.runtimeVisualFramesByFaceId().contains(face));
    EXPECT_FALSE(state.runtimeHitFramesByFaceId().contains(face));
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 2u);
}

// View frames arrive in global coordinates with y down, so the canvas origin is subtracted before
// dividing: (200 - 100) / 400 and (100 - 50) / 200 are both 0.25. The hit frame is 24 high with
// its centre at y = 106; grown to 32 it starts at 90, and (90 - 50) / 200 is 0.2.
TEST(ComplicationEditingStateTest, ViewReportsAreNormalisedAgainstTheCanvasAndFollowItWhenItMoves)
{
    kit::TestClock clock;
    State state;
    beginEditing(state);
    state.setRuntimeCanvasFrame(face, display, true, QRectF(100, 50, 400, 200));
    // The content is 40 × 12; the hit area around it 52 × 24, grown to 32 points high.
    state.setViewSlotFrames(face, slot, QRectF(200, 100, 40, 12), QRectF(194, 94, 52, 24));
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.25, 0.25, 0.1, 0.06));
    expectRect(state.runtimeHitFrame(face, slot), QRectF(0.235, 0.2, 0.13, 0.16));
    EXPECT_EQ(state.runtimeGeometrySourceByFaceId().value(face), State::RuntimeGeometrySource::view);
    // One step for the canvas and one for the slot. The slot's visual and hit frames arrive
    // together and count once.
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 2u);

    // The canvas moves: the same global frames now sit elsewhere on it.
    state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 400, 200));
    // The slot was not reported again, so this value can only come from the global frames the
    // state kept: 200 / 400 and 100 / 200. Moving the canvas costs one revision step.
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.5, 0.5, 0.1, 0.06));
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 3u);

    // An unusable canvas takes the face's view geometry with it.
    state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 0, 200));
    // The global frames are dropped along with the fractions. If they stayed, a later usable
    // canvas would bring back a slot measured against a layout that is gone.
    EXPECT_FALSE(state.runtimeVisualFrame(face, slot));
    EXPECT_FALSE(state.runtimeViewVisualFramesInGlobalByFaceId().contains(face));
    EXPECT_FALSE(state.runtimeCanvasFramesByFaceId().contains(face));
    EXPECT_EQ(state.runtimeGeometryRevision().get(), 4u);
}

TEST(ComplicationEditingStateTest, SmallViewHitFramesGrowTo32PointsInsideTheCanvas)
{
    struct Case
    {
        const char *name;
        QRectF visual;
        QRectF hit;
        QRectF expectedHit; // in points of the 200 × 100 canvas at the origin
    };
    // In "shifted to stay inside" the centre is (10, 95), so the grown frame would start at (-6,
    // 79) and is moved to (0, 68). An infinite hit frame is replaced by the visual one before
    // growing, which is why that case ends like the first.
    const Case cases[] = {
        { "grown about its centre", QRectF(90, 45, 20, 10), QRectF(90, 45, 20, 10), QRectF(84, 34, 32, 32) },
        { "shifted to stay inside", QRectF(0, 90, 20, 10), QRectF(0, 90, 20, 10), QRectF(0, 68, 32, 32) },
        { "an unusable hit frame grows the visual one", QRectF(90, 45, 20, 10), QRectF(0, 0, inf, 1),
            QRectF(84, 34, 32, 32) },
        { "a large one stays", QRectF(10, 10, 60, 40), QRectF(4, 4, 72, 52), QRectF(4, 4, 72, 52) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::TestClock clock;
        State state;
        beginEditing(state);
        state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 200, 100));
        state.setViewSlotFrames(face, slot, c.visual, c.hit);
        // The table holds points because they are easier to check by eye. Dividing by the 200 ×
        // 100 canvas turns them into the fractions the state stores.
        const QRectF &e = c.expectedHit;
        expectRect(state.runtimeHitFrame(face, slot),
            QRectF(e.x() / 200, e.y() / 100, e.width() / 200, e.height() / 100));
    }
}

// A removal takes the slot out of the stored maps at once, but runtimeVisualFrame and
// runtimeHitFrame fall back to a lingering copy until a timer ends it. A new report for the slot
// has to cancel that timer, or it would fire later and move the revision for a slot that is still
// there.
TEST(ComplicationEditingStateTest, ARemovedSlotLingersFor022SecondsUnlessReportedAgain)
{
    kit::TestClock clock;
    State state;
    beginEditing(state);
    state.setRuntimeCanvasFrame(face, display, true, QRectF(0, 0, 400, 200));
    state.setViewSlotFrames(face, slot, QRectF(200, 100, 40, 12), QRectF(194, 94, 52, 24));
    const std::optional<QRectF> visual = state.runtimeVisualFrame(face, slot);
    const std::optional<QRectF> hit = state.runtimeHitFrame(face, slot);
    // Kept as a baseline, because the canvas and slot reports above have already moved the
    // revision. Removal adds one step and expiry another.
    const quint64 revision = state.runtimeGeometryRevision().get();

    state.removeRuntimeSlotFrame(face, slot);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), revision + 1);
    EXPECT_FALSE(state.runtimeVisualFramesByFaceId().contains(face));
    EXPECT_FALSE(state.runtimeViewVisualFramesInGlobalByFaceId().contains(face));
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 1);
    // 0.2 seconds is just short of the 0.22 limit and the next 0.05 passes it, so the two checks
    // enclose the moment of expiry.
    clock.advance(0.2);
    expectRect(state.runtimeVisualFrame(face, slot), visual);
    expectRect(state.runtimeHitFrame(face, slot), hit);
    clock.advance(0.05);
    EXPECT_FALSE(state.runtimeVisualFrame(face, slot));
    EXPECT_FALSE(state.runtimeHitFrame(face, slot));
    EXPECT_TRUE(state.lingeringRuntimeFramesByFaceId().isEmpty());
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 0);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), revision + 2);

    // Removed again, then reported within the time: the report stands and the expiry is cancelled.
    state.setViewSlotFrames(face, slot, QRectF(200, 100, 40, 12), QRectF(194, 94, 52, 24));
    state.removeRuntimeSlotFrame(face, slot);
    clock.advance(0.1);
    state.setViewSlotFrames(face, slot, QRectF(100, 100, 40, 12), QRectF(94, 94, 52, 24));
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 0);
    EXPECT_TRUE(state.lingeringRuntimeFramesByFaceId().isEmpty());
    const quint64 afterReport = state.runtimeGeometryRevision().get();
    // Far beyond the time at which the cancelled expiry was due. The frame below is the newly
    // reported one, 100 / 400 and 100 / 200, and the unchanged revision shows that nothing fired.
    clock.advance(1);
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.25, 0.5, 0.1, 0.06));
    EXPECT_EQ(state.runtimeGeometryRevision().get(), afterReport);

    // A slot that had no frame leaves nothing behind, but the revision still moves.
    state.removeRuntimeSlotFrame(face, QStringLiteral("unknown"));
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 0);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), afterReport + 1);
}

TEST(ComplicationEditingStateTest, RemovingALayerSlotLingersWithItsOwnFrames)
{
    kit::TestClock clock;
    State state;
    beginEditing(state);
    state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);
    state.removeRuntimeSlotFrame(face, slot);
    // The slot was the face's only one, so its entry goes with it. The frame read next comes from
    // the lingering copy, already in fractions, so a layer slot needs no canvas report for it.
    EXPECT_FALSE(state.runtimeVisualFramesByFaceId().contains(face));
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.1, 0.1, 0.2, 0.1));
    // A new layer report discards lingering frames without waiting.
    state.setLayerSlotFrames(face, {}, display, true, 100, 100, 0);
    EXPECT_FALSE(state.runtimeVisualFrame(face, slot));
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 0);
}

// The counts here tell real changes from empty calls. A clear moves the revision if the face still
// has stored data, even if that is only its geometry source, and leaves it alone otherwise.
TEST(ComplicationEditingStateTest, ClearingGeometryMovesTheRevisionOnlyWhenThereWasSome)
{
    kit::TestClock clock;
    State state;
    beginEditing(state);
    state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);
    state.removeRuntimeSlotFrame(face, slot);
    // The face now has only a lingering frame and its source: clearing keeps the lingering frame until
    // it expires.
    state.clearRuntimeGeometry(face);
    // Removing the last slot left the source entry behind, and this clear takes it away. The
    // lingering frame has a timer of its own and is not touched by clearing the face.
    EXPECT_TRUE(state.runtimeGeometrySourceByFaceId().isEmpty());
    EXPECT_EQ(state.pendingLingeringExpiryCount(face), 1);
    expectRect(state.runtimeVisualFrame(face, slot), QRectF(0.1, 0.1, 0.2, 0.1));
    clock.advance(State::lingeringFrameSeconds + 0.01);
    EXPECT_FALSE(state.runtimeVisualFrame(face, slot));
    const quint64 revision = state.runtimeGeometryRevision().get();

    state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);
    state.removeRuntimeSlotFrame(face, slot);
    state.clearRuntimeGeometry(face);
    const quint64 cleared = state.runtimeGeometryRevision().get();
    // Report, removal and clear count one step each. The clear counts because of the source entry
    // that the removal left.
    EXPECT_EQ(cleared, revision + 3);
    // A face without geometry: the revision stays.
    state.clearRuntimeGeometry(face);
    state.clearRuntimeGeometry(std::nullopt);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), cleared);

    // Without a face, every face goes.
    state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);
    state.clearRuntimeGeometry(std::nullopt);
    EXPECT_TRUE(state.runtimeVisualFramesByFaceId().isEmpty());
    // One step for the new report and one for clearing every face.
    EXPECT_EQ(state.runtimeGeometryRevision().get(), cleared + 2);
    // The layer report above discarded the frame still lingering from the earlier removal, so no
    // expiry is due here that could move the revision.
    clock.advance(1);
    EXPECT_EQ(state.runtimeGeometryRevision().get(), cleared + 2);
}

// The clock is declared outside the block and so outlives the state. The removal leaves an expiry
// pending when the state is destroyed, and advancing the clock then runs past its due time. The
// test holds if that touches no destroyed object; there is no value left to compare.
TEST(ComplicationEditingStateTest, AnExpiryThatOutlivesTheStateDoesNothing)
{
    kit::TestClock clock;
    {
        State state;
        beginEditing(state);
        state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);
        state.removeRuntimeSlotFrame(face, slot);
    }
    clock.advance(1);
    SUCCEED();
}

// ---- Colours ----------------------------------------------------------------------------------------------

TEST(ComplicationEditingStateTest, HighlightColoursMoveThePaletteRevisionOnlyWhenTheyChange)
{
    State state;
    const QColor orange = QColor::fromRgbF(1.0f, 0.58f, 0.0f);
    state.setHighlightStrokeColor(face, orange);
    state.setHighlightStrokeColor(face, orange);
    EXPECT_EQ(state.highlightPaletteRevision().get(), 1u);
    // The same colour given in another model is stored in sRGB and is nearly equal.
    state.setHighlightStrokeColor(face, orange.toHsv());
    EXPECT_EQ(state.highlightPaletteRevision().get(), 1u);
    EXPECT_EQ(state.highlightStrokeColorByFaceId().value(face).spec(), QColor::Rgb);
    state.setHighlightStrokeColor(face, QColor::fromRgbF(1.0f, 0.59f, 0.0f));
    EXPECT_EQ(state.highlightPaletteRevision().get(), 2u);

    state.clearHighlightStrokeColor(otherFace);
    EXPECT_EQ(state.highlightPaletteRevision().get(), 2u);
    // A first colour for this face makes 3 and clearing the other face makes 4. Clearing without a
    // face then empties the whole table for one step, and repeating that on the empty table adds
    // none.
    state.setHighlightStrokeColor(otherFace, Qt::white);
    state.clearHighlightStrokeColor(face);
    EXPECT_EQ(state.highlightPaletteRevision().get(), 4u);
    state.clearHighlightStrokeColor(std::nullopt);
    state.clearHighlightStrokeColor(std::nullopt);
    EXPECT_EQ(state.highlightPaletteRevision().get(), 5u);
    EXPECT_TRUE(state.highlightStrokeColorByFaceId().isEmpty());

    // The red parts differ by about 0.00005, within the tolerance of 0.0001. The second pair has
    // equal colours and differs only in alpha, which counts as much as the other components.
    EXPECT_TRUE(State::colorsNearlyEqual(
        QColor::fromRgbF(0.5f, 0.5f, 0.5f), QColor::fromRgbF(0.50005f, 0.5f, 0.5f), 0.0001));
    EXPECT_FALSE(State::colorsNearlyEqual(
        QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.9f), 0.0001));
}

// ---- The editor's write sequences ---------------------------------------------------------------------

// Writes the editing state as the desktop editor does, in its order.
class EditorSequences
{
public:
    // Keeps a reference, so the state has to outlive this object.
    explicit EditorSequences(State &state)
        : m_state(state)
    {
    }

    // Each tap in order of arrival, whether it selected or deselected the slot.
    QStringList taps;

    // Editing is switched off before face and display change, so no report is accepted against a
    // half-changed pair. It stays off until the complication tab is selected. m_faceId must be set
    // before installHandlerAndColor, which dereferences it.
    void begin(const QString &faceId, const QString &displayId)
    {
        m_state.isEditing().set(false);
        m_state.faceId().set(faceId);
        m_state.activeDisplayId().set(displayId);
        m_faceId = faceId;
        installHandlerAndColor();
    }
    // Opening the tab only turns editing on. Leaving it drops selection and hover before editing
    // goes off, while face, display, handler and colour stay, so a tap can still open the tab
    // again.
    void selectTab(bool complications)
    {
        m_complicationTab = complications;
        if (complications) {
            m_state.isEditing().set(true);
            return;
        }
        m_state.selectedSlotId().set(std::nullopt);
        m_state.hoveredSlotId().set(std::nullopt);
        m_state.isEditing().set(false);
    }
    // The old colour is cleared while m_faceId still names the old face. Selection and hover go
    // before the new face is set, so a slot id of the old face is never paired with the new one.
    // The display is kept, and editing follows the tab that is open.
    void refreshEditingFace(const QString &faceId)
    {
        m_state.clearHighlightStrokeColor(m_faceId);
        m_state.isEditing().set(m_complicationTab);
        m_state.selectedSlotId().set(std::nullopt);
        m_state.hoveredSlotId().set(std::nullopt);
        m_state.faceId().set(faceId);
        m_faceId = faceId;
        installHandlerAndColor();
    }
    // The colour is cleared last but before m_faceId is reset. The order matters, because clearing
    // with an empty face id would remove the colours of every face.
    void end()
    {
        m_state.setSlotTapHandler({});
        m_state.isEditing().set(false);
        m_state.selectedSlotId().set(std::nullopt);
        m_state.hoveredSlotId().set(std::nullopt);
        m_state.faceId().set(std::nullopt);
        m_state.activeDisplayId().set(std::nullopt);
        m_state.clearHighlightStrokeColor(m_faceId);
        m_faceId.reset();
    }

private:
    // The handler captures this, so it must not be called once this object is gone; end() replaces
    // it with an empty one. Needs m_faceId to hold a face.
    void installHandlerAndColor()
    {
        m_state.setSlotTapHandler([this](const QString &slotId) { tap(slotId); });
        m_state.setHighlightStrokeColor(*m_faceId, Qt::white);
    }
    // A tap toggles only while the complication tab is open. From another tab it selects the slot
    // even if that id was selected before, and then opens the tab, which leaves the selection as
    // it is.
    void tap(const QString &slotId)
    {
        taps.append(slotId);
        const bool deselect = m_complicationTab && m_state.selectedSlotId().get() == slotId;
        // Wrapping slotId in std::optional gives both branches of the conditional a common type;
        // std::nullopt and a plain QString have none.
        m_state.selectedSlotId().set(deselect ? std::nullopt : std::optional(slotId));
        if (!m_complicationTab)
            selectTab(true);
    }

    State &m_state;
    // Empty before begin() and after end().
    std::optional<QString> m_faceId;
    bool m_complicationTab = false;
};

TEST(ComplicationEditingStateTest, TheEditorsSequencesLeaveTheStateAsTheEditorMeansIt)
{
    kit::TestClock clock;
    State state;
    EditorSequences editor(state);
    // Observers hear of each change before the new value is stored.
    QList<bool> editingSeenBefore;
    // The callback ignores the value it is handed and reads the property itself, which records
    // what other code would see at the moment of notification.
    const kit::Subscription editingObserver
        = state.isEditing().subscribe([&](bool) { editingSeenBefore.append(state.isEditing().get()); });
    int changes = 0;
    const kit::Subscription changeObserver = state.subscribeToChanges([&] { ++changes; });

    editor.begin(face, display);
    EXPECT_FALSE(state.isEditing().get());
    EXPECT_EQ(state.faceId().get(), face);
    EXPECT_EQ(state.activeDisplayId().get(), display);
    EXPECT_TRUE(state.slotTapHandler());
    EXPECT_TRUE(state.highlightStrokeColorByFaceId().contains(face));
    // Face and display already match, so the refusal comes from editing being off.
    EXPECT_FALSE(state.acceptsRuntimeGeometry(face, display, true));
    EXPECT_GT(changes, 0);

    editor.selectTab(true);
    EXPECT_TRUE(state.isEditing().get());
    // The switch went from false to true, and reading the property inside the callback still gave
    // false.
    EXPECT_EQ(editingSeenBefore.last(), false);
    EXPECT_TRUE(state.acceptsRuntimeGeometry(face, display, true));
    state.setLayerSlotFrames(face, { { slot, QRectF(10, 80, 20, 10) } }, display, true, 100, 100, 0);

    state.hoveredSlotId().set(slot);
    // Three taps in a row select, deselect and select again, so that leaving the tab below has
    // both a selection and a hover to clear.
    state.slotTapHandler()(slot);
    EXPECT_EQ(state.selectedSlotId().get(), slot);
    state.slotTapHandler()(slot);
    EXPECT_EQ(state.selectedSlotId().get(), std::nullopt);
    state.slotTapHandler()(slot);

    editor.selectTab(false);
    EXPECT_FALSE(state.isEditing().get());
    EXPECT_EQ(state.selectedSlotId().get(), std::nullopt);
    EXPECT_EQ(state.hoveredSlotId().get(), std::nullopt);
    EXPECT_EQ(state.faceId().get(), face);
    // Measured geometry is not reset by the sequences.
    EXPECT_TRUE(state.runtimeVisualFrame(face, slot));

    // A tap from another tab selects the slot and opens the complication tab.
    state.slotTapHandler()(slot);
    EXPECT_TRUE(state.isEditing().get());
    EXPECT_EQ(state.selectedSlotId().get(), slot);

    // The complication tab is open from the tap above, so editing stays on across the change of
    // face. Reports for the old face are refused from here on, although their display still
    // matches.
    editor.refreshEditingFace(otherFace);
    EXPECT_TRUE(state.isEditing().get());
    EXPECT_EQ(state.selectedSlotId().get(), std::nullopt);
    EXPECT_EQ(state.faceId().get(), otherFace);
    EXPECT_FALSE(state.highlightStrokeColorByFaceId().contains(face));
    EXPECT_TRUE(state.highlightStrokeColorByFaceId().contains(otherFace));
    EXPECT_FALSE(state.acceptsRuntimeGeometry(face, display, true));
    EXPECT_TRUE(state.acceptsRuntimeGeometry(otherFace, display, true));

    editor.end();
    EXPECT_FALSE(state.slotTapHandler());
    EXPECT_FALSE(state.isEditing().get());
    EXPECT_EQ(state.faceId().get(), std::nullopt);
    EXPECT_EQ(state.activeDisplayId().get(), std::nullopt);
    EXPECT_EQ(state.selectedSlotId().get(), std::nullopt);
    EXPECT_TRUE(state.highlightStrokeColorByFaceId().isEmpty());
    // Three taps with the tab open and one from another tab. Changing the face and ending add
    // none.
    EXPECT_EQ(editor.taps.size(), 4);
}

} // namespace

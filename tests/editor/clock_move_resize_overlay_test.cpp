/*
 * Drives the resize chrome with synthetic pointer events and checks what it reports: scale, active
 * and hovered handle, move callbacks, commits, cursors and repainted regions. The fixture holds
 * the values that the overlay reads and writes through its bindings, and records each callback for
 * the tests to compare. A gesture is a press, one or more drags and a release, with hovers before
 * or after it where the hover target matters. A plain value changed by the owner needs a refresh,
 * while an observable one is followed once the test clock is drained.
 */
#include "editor/clock_move_resize_overlay.h"

#include "kit/observable.h"
#include "kit/test_clock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using H = ClockResizeHandle;
using HoverTarget = ClockMoveResizeOverlay::HoverTarget;
using DragValue = ClockMoveResizeOverlay::DragValue;

// Events go straight to the widget, with no window system or real pointer involved. Hovering and
// leaving therefore happen only when a test sends them, and positions are in the container's
// coordinates.
void send(QWidget &widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A move with no button held. After a press it also stands for a release that never arrived.
void hover(QWidget &widget, QPointF at)
{
    send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void press(QWidget &widget, QPointF at)
{
    send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

// A move is caused by no button, so the changed button is NoButton while the held ones still
// include the left. Without the held button the overlay would take this for a hover.
void dragTo(QWidget &widget, QPointF at)
{
    send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

// The held buttons are those left after the event, hence none, although the left one caused it.
void release(QWidget &widget, QPointF at)
{
    send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

// An 800 × 600 container with a 300 × 150 clock at its centre: at scale 1 with an 8-point inset the frame
// is (242, 217, 316, 166) and the move zone (252, 227, 296, 146).
class ClockMoveResizeOverlayTest : public ::testing::Test
{
protected:
    static constexpr QPointF frameCentre { 400, 300 };
    static constexpr QPointF topLeftCorner { 242, 217 };
    // The frame's far corner: 242 + 316 = 558 and 217 + 166 = 383.
    static constexpr QPointF bottomRightCorner { 558, 383 };
    // In the bottom-right zone and inside the move zone.
    static constexpr QPointF bottomRightOverMoveZone { 545, 370 };
    static constexpr QPointF topEdge { 400, 217 };
    static constexpr QPointF outside { 60, 60 };

    ClockMoveResizeOverlayTest()
    {
        ClockMoveResizeOverlay::Configuration configuration;
        configuration.clockSize = QSizeF(300, 150);
        configuration.clockCenter = frameCentre;
        configuration.containerSize = QSizeF(800, 600);
        configuration.maximumClockScale = 2;
        // Writes only store the value, so a test that changes one of these fields itself must call
        // refresh() for the overlay to notice.
        configuration.clockScale
            = { [this] { return scale; }, [this](const double &value) { scale = value; } };
        configuration.activeResizeHandle
            = { [this] { return active; }, [this](const std::optional<H> &value) { active = value; } };
        configuration.hoveredResizeHandle
            = { [this] { return hovered; }, [this](const std::optional<H> &value) { hovered = value; } };
        // Copies the state at the moment of the call, because the order matters: by the time
        // release() returns, the badge is already gone and can't be checked any more.
        configuration.onScaleCommit = [this] {
            ++commits;
            activeAtCommit = active;
            scaleAtCommit = scale;
            badgeAtCommit = chrome->showsScaleBadge();
        };
        // Values are appended in the order they arrive, so the lists show the number and sequence
        // of calls as well as their content.
        configuration.onClockDragChanged = [this](const DragValue &value) { changes.append(value); };
        configuration.onClockDragEnded = [this](const DragValue &value) { ends.append(value); };
        configuration.borderInset = 8;
        configuration.moveZoneInset = 10;
        configuration.displayScale = 1;
        chrome = std::make_unique<ClockMoveResizeOverlay>(configuration);
        chrome->show();
    }

    kit::TestClock clock;
    double scale = 1;
    std::optional<H> active;
    std::optional<H> hovered;
    int commits = 0;
    std::optional<H> activeAtCommit;
    double scaleAtCommit = 0;
    bool badgeAtCommit = false;
    QList<DragValue> changes;
    QList<DragValue> ends;
    // Last of the members, so it is destroyed before the clock and before the fields its bindings
    // and callbacks use.
    std::unique_ptr<ClockMoveResizeOverlay> chrome;
};

TEST_F(ClockMoveResizeOverlayTest, ACornerDragResizesAndNeverMoves)
{
    ASSERT_EQ(chrome->borderRect(), QRectF(242, 217, 316, 166));
    // The point is 13 points in from the corner on both axes, where the two zones overlap; the
    // handle has to win.
    press(*chrome, bottomRightOverMoveZone);
    // Under 10 points the drag has not begun.
    dragTo(*chrome, bottomRightOverMoveZone + QPointF(5, 5));
    // (5, 5) is about 7.07 points long.
    EXPECT_EQ(scale, 1);
    EXPECT_FALSE(active.has_value());

    dragTo(*chrome, bottomRightOverMoveZone + QPointF(30, 30));
    // Reference: half the larger side of 300 × 150.
    const double expected = 1 + 0.7071067811865475 * 60 / 150;
    // The outward drag is measured along the diagonal: (30 + 30) / √2 is about 42.43 points, and
    // divided by 150 that adds about 0.283 to the scale of 1. The 30 points count from the press,
    // not from the earlier step.
    EXPECT_DOUBLE_EQ(scale, expected);
    EXPECT_EQ(active, H::bottomRight);
    EXPECT_EQ(hovered, H::bottomRight);
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::resize(H::bottomRight));
    EXPECT_TRUE(chrome->showsScaleBadge());
    EXPECT_TRUE(chrome->isResizing());
    EXPECT_FALSE(chrome->isMoveGestureActive());

    release(*chrome, bottomRightOverMoveZone + QPointF(30, 30));
    // The move callbacks stay silent for the whole gesture, although it began inside the move
    // zone.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_EQ(commits, 1);
    // The commit sees the handle cleared and the final scale; the badge goes after it.
    EXPECT_FALSE(activeAtCommit.has_value());
    EXPECT_DOUBLE_EQ(scaleAtCommit, expected);
    EXPECT_TRUE(badgeAtCommit);
    EXPECT_FALSE(chrome->showsScaleBadge());
    EXPECT_FALSE(chrome->isResizing());
}

// Only the upper bound of 2 comes from the fixture's configuration; the lower bound of 0.3 is the
// overlay's own.
TEST_F(ClockMoveResizeOverlayTest, ResizeIsHeldToBothBounds)
{
    press(*chrome, QPointF(558, 300)); // right edge
    // The edge goes 258 points inwards: 1 - 258 / 150 = -0.72, held to 0.3.
    dragTo(*chrome, QPointF(300, 300));
    EXPECT_DOUBLE_EQ(scale, 0.3);
    // Now 342 points outwards from the press: 1 + 342 / 150 = 3.28, held to 2. Reaching one bound
    // doesn't end the gesture.
    dragTo(*chrome, QPointF(900, 300));
    EXPECT_DOUBLE_EQ(scale, 2);
    release(*chrome, QPointF(900, 300));
    EXPECT_EQ(commits, 1);
}

TEST_F(ClockMoveResizeOverlayTest, AMoveUnderTenPointsCallsNothing)
{
    press(*chrome, frameCentre);
    // The length counts, not the sum of the axes: √(36 + 49) is about 9.22, under 10, although 6 +
    // 7 is 13.
    dragTo(*chrome, frameCentre + QPointF(6, 7));
    release(*chrome, frameCentre + QPointF(6, 7));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_FALSE(chrome->isMoveGestureActive());
}

TEST_F(ClockMoveResizeOverlayTest, AnEngagedMoveForwardsEveryChangeAndItsEnd)
{
    press(*chrome, frameCentre);
    // Exactly 10 points already engages, and this first step is itself reported as a change.
    dragTo(*chrome, frameCentre + QPointF(10, 0));
    dragTo(*chrome, frameCentre + QPointF(40, -20));
    EXPECT_TRUE(chrome->isMoveGestureActive());
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::move());
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1].startLocation, frameCentre);
    // The translation runs from the press, so it is the full (40, -20) and not the step since the
    // previous change.
    EXPECT_EQ(changes[1].translation(), QPointF(40, -20));
    // Crossing a handle with the button held is a change of the move, not hover.
    dragTo(*chrome, topLeftCorner);
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::move());
    EXPECT_FALSE(hovered.has_value());
    EXPECT_EQ(changes.size(), 3);
    release(*chrome, frameCentre + QPointF(40, -20));
    ASSERT_EQ(ends.size(), 1);
    // The end carries the place of the release, not that of the last change, which was at the
    // frame's corner.
    EXPECT_EQ(ends[0].location, frameCentre + QPointF(40, -20));
    EXPECT_FALSE(chrome->isMoveGestureActive());
    // Commits belong to resizes; a move reports its end through its own callback.
    EXPECT_EQ(commits, 0);
}

TEST_F(ClockMoveResizeOverlayTest, ADragFromOutsideTheMoveZoneCallsNothingAndEndsCleanly)
{
    // Where the press lands decides the whole gesture. Dragging on into the move zone and 30
    // points further there doesn't turn it into a move.
    press(*chrome, outside);
    dragTo(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(30, 0));
    release(*chrome, frameCentre + QPointF(30, 0));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_FALSE(chrome->isMoveGestureActive());
    // The hover is recomputed where the pointer now is.
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::move());
    // And the next drag engages normally.
    press(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(0, 20));
    EXPECT_EQ(changes.size(), 1);
    release(*chrome, frameCentre + QPointF(0, 20));
}

TEST_F(ClockMoveResizeOverlayTest, AMoveDoesNotEngageOverAHandleTargetOrWithAnActiveHandle)
{
    // The pointer last hovered the top edge; a press in the move zone follows without a hover in between.
    hover(*chrome, topEdge);
    ASSERT_EQ(chrome->hoverTarget(), HoverTarget::resize(H::top));
    press(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(20, 0));
    // A second step, so that a move engaging late would be caught as well.
    dragTo(*chrome, frameCentre + QPointF(40, 0));
    release(*chrome, frameCentre + QPointF(40, 0));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(ends.isEmpty());

    // The owner sets a handle.
    hover(*chrome, frameCentre);
    active = H::left;
    // The field is a plain optional, so the overlay learns of the new handle only here. The hover
    // just before put the target back on the move zone, which leaves the handle as the sole reason
    // to refuse.
    chrome->refresh();
    press(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(20, 0));
    release(*chrome, frameCentre + QPointF(20, 0));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ClockMoveResizeOverlayTest, SwitchingMoveOffMidDragEndsTheMoveAndKeepsItOff)
{
    press(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(20, 0));
    ASSERT_TRUE(chrome->isMoveGestureActive());
    // Takes effect at once, without waiting for another pointer event.
    chrome->setMoveEnabled(false);
    EXPECT_FALSE(chrome->isMoveGestureActive());
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::none());
    dragTo(*chrome, frameCentre + QPointF(30, 0));
    dragTo(*chrome, frameCentre + QPointF(40, 0));
    release(*chrome, frameCentre + QPointF(40, 0));
    // The one change is the 20-point step made before the switch. No end follows it, so an owner
    // that turns moving off during a drag must not wait for onClockDragEnded to finish its own
    // work.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(ClockMoveResizeOverlayTest, LeavingDuringAResizeKeepsTheHandle)
{
    press(*chrome, topLeftCorner);
    // Up and left is outwards for this corner, so the clock grows, to about 1.19.
    dragTo(*chrome, topLeftCorner - QPointF(20, 20));
    ASSERT_EQ(active, H::topLeft);
    const QRectF before = chrome->paintedBounds();
    // A drag may carry the pointer off the widget. The handle and badge must outlast that, since
    // the gesture is still running.
    leave(*chrome);
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::resize(H::topLeft));
    EXPECT_EQ(hovered, H::topLeft);
    EXPECT_TRUE(chrome->showsScaleBadge());
    EXPECT_EQ(chrome->paintedBounds(), before);
    release(*chrome, topLeftCorner - QPointF(20, 20));
    EXPECT_EQ(commits, 1);
    // Without a pointer the hover ends with the resize.
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::none());
    EXPECT_FALSE(hovered.has_value());
}

TEST_F(ClockMoveResizeOverlayTest, ResizeOffClearsTheHoveredHandleAndLetsTheMoveZoneShow)
{
    hover(*chrome, bottomRightOverMoveZone);
    ASSERT_EQ(hovered, H::bottomRight);
    // The target is worked out again without a pointer event: with the handles off, the same point
    // counts as move zone.
    chrome->setResizeEnabled(false);
    EXPECT_FALSE(hovered.has_value());
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::move());
    // A press on the corner zone neither resizes (handles are off) nor moves (a move never starts in a
    // handle's area).
    press(*chrome, bottomRightOverMoveZone);
    // 20 points is past the threshold, so a gesture that could start here would have shown itself.
    dragTo(*chrome, bottomRightOverMoveZone - QPointF(20, 0));
    release(*chrome, bottomRightOverMoveZone - QPointF(20, 0));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(commits, 0);
}

TEST_F(ClockMoveResizeOverlayTest, CursorsFollowTheHoverAndAForcedCursorWins)
{
    struct Case
    {
        const char *name;
        QPointF at;
        Qt::CursorShape shape;
    };
    // Opposite corners share a diagonal, so top left and bottom right have one shape and the other
    // two corners its mirror image. An edge shows the axis along which it can be dragged.
    const Case cases[] = {
        { "move zone", frameCentre, Qt::OpenHandCursor },
        { "top left", topLeftCorner, Qt::SizeFDiagCursor },
        { "bottom right", bottomRightCorner, Qt::SizeFDiagCursor },
        { "top right", QPointF(558, 217), Qt::SizeBDiagCursor },
        { "bottom left", QPointF(242, 383), Qt::SizeBDiagCursor },
        { "top edge", topEdge, Qt::SizeVerCursor },
        { "left edge", QPointF(242, 300), Qt::SizeHorCursor },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hover(*chrome, c.at);
        EXPECT_EQ(chrome->cursor().shape(), c.shape);
        // An assertion rather than an expectation, because the next line dereferences the value.
        // It is set over a target even though no cursor has been forced.
        ASSERT_TRUE(chrome->effectiveForcedCursor().has_value());
        EXPECT_EQ(chrome->effectiveForcedCursor()->shape(), c.shape);
    }
    hover(*chrome, outside);
    // Away from the frame there is nothing to impose, so the optional is empty and the widget
    // shows the plain arrow.
    EXPECT_FALSE(chrome->effectiveForcedCursor().has_value());
    EXPECT_EQ(chrome->cursor().shape(), Qt::ArrowCursor);

    // A forced cursor shows at once, without a move, wherever the pointer is.
    chrome->setForcedCursor(QCursor(Qt::ClosedHandCursor));
    EXPECT_EQ(chrome->cursor().shape(), Qt::ClosedHandCursor);
    hover(*chrome, topLeftCorner);
    EXPECT_EQ(chrome->cursor().shape(), Qt::ClosedHandCursor);
    // The hover was still tracked underneath the forced cursor, so lifting it shows the shape for
    // the top-left corner without another move.
    chrome->setForcedCursor(std::nullopt);
    EXPECT_EQ(chrome->cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(ClockMoveResizeOverlayTest, CursorRegionsListTheMoveZoneThenTheHandles)
{
    const QList<EditorCursorRegion> regions = chrome->cursorRegions();
    QStringList ids;
    for (const EditorCursorRegion &region : regions) {
        ids.append(region.id);
    }
    // The order is compared too: the move zone first, then corners, then edges.
    EXPECT_EQ(ids,
        QStringList({ "move", "resize-topLeft", "resize-topRight", "resize-bottomLeft", "resize-bottomRight",
            "resize-top", "resize-right", "resize-bottom", "resize-left" }));
    // The frame (242, 217, 316, 166) drawn in by 10 points on each side.
    EXPECT_EQ(regions[0].rect, QRectF(252, 227, 296, 146));
    chrome->setMoveEnabled(false);
    // Eight handles remain, and switching those off as well leaves an empty list.
    EXPECT_EQ(chrome->cursorRegions().size(), 8);
    chrome->setResizeEnabled(false);
    EXPECT_TRUE(chrome->cursorRegions().isEmpty());
}

TEST_F(ClockMoveResizeOverlayTest, AResizeWhoseReleaseIsLostEndsAtTheNextPlainMove)
{
    press(*chrome, topLeftCorner);
    dragTo(*chrome, topLeftCorner - QPointF(20, 20));
    ASSERT_EQ(active, H::topLeft);
    // The button came up elsewhere: the next move arrives without it.
    hover(*chrome, frameCentre);
    // The lost release is made up for in full: the resize commits once and its handle and badge
    // go, and the same event then sets the hover for its own position.
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(active.has_value());
    EXPECT_FALSE(chrome->showsScaleBadge());
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::move());
    // And the next drag works.
    press(*chrome, frameCentre);
    dragTo(*chrome, frameCentre + QPointF(0, 20));
    EXPECT_EQ(changes.size(), 1);
    release(*chrome, frameCentre + QPointF(0, 20));
    EXPECT_EQ(ends.size(), 1);
}

TEST_F(ClockMoveResizeOverlayTest, HidingResetsTheInteraction)
{
    press(*chrome, topLeftCorner);
    dragTo(*chrome, topLeftCorner - QPointF(20, 20));
    ASSERT_EQ(active, H::topLeft);
    // Hiding drops the gesture instead of finishing it. Unlike a lost release it makes no commit,
    // even though the drag had already been writing to the scale.
    chrome->hide();
    EXPECT_FALSE(active.has_value());
    EXPECT_FALSE(hovered.has_value());
    EXPECT_EQ(chrome->hoverTarget(), HoverTarget::none());
    EXPECT_FALSE(chrome->showsScaleBadge());
    // The dropped gesture reports nothing on release.
    release(*chrome, topLeftCorner - QPointF(20, 20));
    EXPECT_EQ(commits, 0);
}

TEST(ClockMoveResizeOverlayBindingTest, AnObservableOwnerIsFollowedWithoutARefresh)
{
    // The clock, the observables and the optional are declared before the overlay, which refers to
    // them by reference and so must be destroyed first.
    kit::TestClock clock;
    kit::Observable<double> scale(1.0);
    kit::Observable<std::optional<H>> active;
    std::optional<H> hovered;
    ClockMoveResizeOverlay::Configuration configuration;
    configuration.clockSize = QSizeF(300, 150);
    configuration.clockCenter = QPointF(400, 300);
    configuration.containerSize = QSizeF(800, 600);
    configuration.maximumClockScale = 2;
    configuration.clockScale
        = { [&] { return scale.get(); }, [&](const double &value) { scale.set(value); } };
    configuration.activeResizeHandle
        = { [&] { return active.get(); }, [&](const std::optional<H> &value) { active.set(value); } };
    // A plain optional is enough here, because only the overlay writes it.
    configuration.hoveredResizeHandle
        = { [&] { return hovered; }, [&](const std::optional<H> &value) { hovered = value; } };
    configuration.borderInset = 8;
    configuration.moveZoneInset = 10;
    configuration.displayScale = 1;
    ClockMoveResizeOverlay chrome(configuration);
    chrome.show();

    // The owner rescales: the frame follows on the next turn.
    scale.set(0.5);
    // Lets the overlay's reaction to the change run; no call to refresh() is made anywhere in this
    // test.
    clock.drain();
    // (317, 254.5) floored to whole points.
    EXPECT_EQ(chrome.borderRect(), QRectF(317, 254, 166, 91));

    // The owner sets a handle while the pointer rests in the move zone: no move engages from there.
    hover(chrome, QPointF(400, 300));
    active.set(H::left);
    clock.drain();
    press(chrome, QPointF(400, 300));
    // 30 points would engage a move if no handle were active, as the same drag shows further down.
    dragTo(chrome, QPointF(430, 300));
    EXPECT_FALSE(chrome.isMoveGestureActive());
    release(chrome, QPointF(430, 300));
    // Cleared again, the next drag moves.
    active.set(std::nullopt);
    clock.drain();
    EXPECT_EQ(chrome.hoverTarget(), HoverTarget::move());
    press(chrome, QPointF(400, 300));
    dragTo(chrome, QPointF(430, 300));
    EXPECT_TRUE(chrome.isMoveGestureActive());
    release(chrome, QPointF(430, 300));
}

// Records the region of each paint event of the widget it watches.
class PaintRecorder : public QObject
{
public:
    // An event filter sees each event before the widget does. The widget is only watched, not
    // owned.
    explicit PaintRecorder(QWidget &widget) { widget.installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            regions.append(static_cast<QPaintEvent *>(event)->region());
        }
        // Returning true would swallow the event, and the widget would never paint.
        return false;
    }
};

TEST_F(ClockMoveResizeOverlayTest, AMoveRepaintsOnlyTheOldAndNewChromeRectangles)
{
    // Handles the paint events still pending from showing the overlay, so that the recorder sees
    // only those caused by the move.
    QCoreApplication::processEvents();
    PaintRecorder recorder(*chrome);
    const QRectF before = chrome->paintedBounds();
    // Asks for a repaint but doesn't paint at once. The bounds are read on both sides of the call
    // because the old place has to be erased and the new one drawn.
    chrome->setClockCenter(frameCentre + QPointF(60, 40));
    const QRectF after = chrome->paintedBounds();
    QCoreApplication::processEvents();
    // Both rectangles arrive merged in a single paint event.
    ASSERT_EQ(recorder.regions.size(), 1);
    // toAlignedRect() rounds outwards to whole points, so strokes on fractional positions are
    // still covered.
    const QRegion expected = QRegion(before.toAlignedRect()) | after.toAlignedRect();
    // What was asked for is painted, and nothing beyond its bounding box.
    EXPECT_TRUE((expected - recorder.regions[0]).isEmpty());
    EXPECT_TRUE(expected.boundingRect().contains(recorder.regions[0].boundingRect()));
}

TEST_F(ClockMoveResizeOverlayTest, TheLookEasesToItsNewState)
{
    hover(*chrome, frameCentre);
    // Checked before the clock moves: the hover starts the easing immediately.
    EXPECT_TRUE(chrome->isAnimating());
    // The easing has to be over within 0.2 seconds of test time; nothing waits in real time.
    clock.advance(0.2);
    EXPECT_FALSE(chrome->isAnimating());
}

} // namespace

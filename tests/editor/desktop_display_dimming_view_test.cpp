// The dimming view's card: one request per press at mouse-down, none while switching or outside the card,
// the icon back after a refusal, the cursor stack balanced, frames only while something moves; its look.
#include "editor/desktop_display_dimming_view.h"

#include "kit/test_clock.h"
#include "kit/widgets/cursor_stack.h"
#include "support/approved_image.h"
#include "ui_snapshot.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Delivers a buttonless move straight to the widget, so the hover state is settled when this
// returns and the widget need not be shown. The local point also stands in for the window
// position; the global one is derived from it.
void hover(QWidget &widget, QPointF at)
{
    QMouseEvent event(
        QEvent::MouseMove, at, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

class DesktopDisplayDimmingViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each request bumps the counter and gets `answer`, which starts as false, so a test sees
        // refusals unless it sets `answer` first.
        view = std::make_unique<DesktopDisplayDimmingView>(QStringLiteral("DELL U2720Q"), [this] {
            ++requests;
            return answer;
        });
        // The card is laid out from the view's size, so this has to precede cardCentre() and the
        // pointer positions derived from it.
        view->resize(1000, 700);
    }

    QPoint cardCentre() const { return view->cardRect().center().toPoint(); }

    // Members are destroyed in reverse order: the view goes first, while the clock and the
    // counters its callback writes to still exist.
    kit::TestClock clock;
    int requests = 0;
    bool answer = false;
    std::unique_ptr<DesktopDisplayDimmingView> view;
};

TEST_F(DesktopDisplayDimmingViewTest, AHeldPressMakesOneRequestAndTheNextPressAnother)
{
    const QPoint centre = cardCentre();
    mousePress(view.get(), centre);
    EXPECT_EQ(requests, 1) << "at mouse-down";
    mouseMove(view.get(), centre + QPoint(40, 10));
    mouseMove(view.get(), centre - QPoint(60, 20));
    EXPECT_EQ(requests, 1) << "dragging with the button held";
    mouseRelease(view.get(), centre);
    // `answer` is still false here, so the press was refused; only then can the next press ask
    // again.
    EXPECT_FALSE(view->isSwitching()) << "the refused request brings the icon back";
    mousePress(view.get(), centre);
    EXPECT_EQ(requests, 2);
    mouseRelease(view.get(), centre);
}

TEST_F(DesktopDisplayDimmingViewTest, WhileSwitchingPressesDoNothing)
{
    // An accepted request leaves the view switching, and nothing here ends that state, so both
    // later clicks arrive during the switch.
    answer = true;
    const QPoint centre = cardCentre();
    mouseClick(view.get(), centre);
    EXPECT_TRUE(view->isSwitching());
    mouseClick(view.get(), centre);
    mouseClick(view.get(), centre + QPoint(30, 0));
    EXPECT_EQ(requests, 1);
}

TEST_F(DesktopDisplayDimmingViewTest, TheDimmedAreaOutsideTheCardReactsToNothing)
{
    // The sensitive area is interactiveRect(), which is wider than cardRect(). The points tried
    // are a far corner, 2 units left of that area and 2 units below it.
    const QRectF area = view->interactiveRect();
    for (const QPointF at : { QPointF(5, 5), QPointF(area.left() - 2, area.center().y()),
             QPointF(area.center().x(), area.bottom() + 2) }) {
        hover(*view, at);
        EXPECT_FALSE(view->isHovered()) << at.x() << ", " << at.y();
        mouseClick(view.get(), at.toPoint());
    }
    EXPECT_EQ(requests, 0);
    // The side margins belong to the card.
    hover(*view, QPointF(view->cardRect().left() - 20, view->cardRect().center().y()));
    EXPECT_TRUE(view->isHovered());
}

TEST_F(DesktopDisplayDimmingViewTest, TheCursorStackIsBalancedWhenTheViewDiesHovered)
{
    // depth() counts the whole stack and depth(view) just this view's entries. Comparing with the
    // depth at the start keeps entries of other owners out of the result.
    const int before = kit::CursorStack::depth();
    hover(*view, cardCentre());
    EXPECT_EQ(kit::CursorStack::depth(view.get()), 1);
    hover(*view, cardCentre() + QPoint(5, 5));
    EXPECT_EQ(kit::CursorStack::depth(), before + 1) << "one push while over the card";
    // The view dies with the pointer still over the card and no leave event, so its own teardown
    // has to pop the cursor.
    view.reset();
    EXPECT_EQ(kit::CursorStack::depth(), before);
}

TEST_F(DesktopDisplayDimmingViewTest, LeavingOrHidingPopsTheCursor)
{
    const int before = kit::CursorStack::depth();
    hover(*view, cardCentre());
    hover(*view, QPointF(3, 3));
    EXPECT_EQ(kit::CursorStack::depth(), before);
    hover(*view, cardCentre());
    // Qt sends a hide event only to a widget that was shown, so without show() the hide() would
    // not reach the hover handling.
    view->show();
    view->hide();
    EXPECT_FALSE(view->isHovered());
    EXPECT_EQ(kit::CursorStack::depth(), before);
}

TEST_F(DesktopDisplayDimmingViewTest, FramesOnlyWhileTheHoverAnimatesOrTheSpinnerTurns)
{
    EXPECT_EQ(clock.pendingCount(), 0);
    hover(*view, cardCentre());
    EXPECT_GT(clock.pendingCount(), 0);
    // Long enough for the hover animation to end. A frame still pending here would mean the view
    // redraws while nothing changes.
    clock.advance(0.3);
    EXPECT_EQ(clock.pendingCount(), 0) << "hovered and still";
    answer = true;
    mouseClick(view.get(), cardCentre());
    // Two seconds outlast the hover animation, so what is still pending comes from the spinner,
    // which does not stop by itself.
    clock.advance(2.0);
    EXPECT_GT(clock.pendingCount(), 0) << "the spinner turns";
}

TEST_F(DesktopDisplayDimmingViewTest, ALongNameWrapsWithinTheCardWidth)
{
    DesktopDisplayDimmingView longName(
        QStringLiteral("A display with a very long localized name that cannot possibly fit on a single line"),
        [] { return false; });
    longName.resize(1400, 800);
    const QRectF card = longName.cardRect();
    // 48 is the room beside the content, and 0.5 absorbs rounding.
    EXPECT_LE(card.width(), DesktopDisplayDimmingView::maximumContentWidth + 48 + 0.5);
    EXPECT_GT(card.height(), view->cardRect().height()) << "the name takes more lines";
    longName.resize(300, 800);
    EXPECT_LE(longName.cardRect().width(), 300 - 48 + 0.5) << "24 points from each edge";
}

// The image is sized in device pixels: a 640 x 400 view at scale 2 gives 1280 x 800, and the pixel
// ratio maps logical coordinates onto it. DrawChildren without DrawWindowBackground keeps Qt from
// painting a window background over the blue, so the dimming is blended with it.
QImage render(DesktopDisplayDimmingView &view, qreal scale)
{
    QImage image((QSizeF(view.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(78, 112, 150)); // a desktop picture's blue
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(DesktopDisplayDimmingViewSnapshotTest, IdleHoveredAndSwitchingAtBothScales)
{
    // Switching also sets `hovered`, as a click puts the pointer over the card.
    const struct
    {
        const char *name;
        bool hovered;
        bool switching;
    } states[] = { { "idle", false, false }, { "hovered", true, false }, { "switching", true, true } };
    for (const auto &state : states) {
        for (const qreal scale : { 1.0, 2.0 }) {
            // A new clock and view for each image start the animations from zero, so no state
            // carries over from the previous image.
            kit::TestClock clock;
            DesktopDisplayDimmingView view(QStringLiteral("LG HDR 4K"), [] { return true; });
            view.resize(640, 400);
            const QPoint centre = view.cardRect().center().toPoint();
            if (state.hovered)
                hover(view, centre);
            if (state.switching)
                mouseClick(&view, centre);
            // A fixed step after the input puts the hover animation and the spinner in the same
            // phase on each run, which comparing images depends on.
            clock.advance(0.25);
            const QString file
                = QStringLiteral("dimming-%1@%2x.png").arg(QLatin1String(state.name)).arg(int(scale));
            SCOPED_TRACE(file.toStdString());
            EXPECT_TRUE(matchesApprovedImage(render(view, scale), approvedUiImage(file)));
        }
    }
}

} // namespace

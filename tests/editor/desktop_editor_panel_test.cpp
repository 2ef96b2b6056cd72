// The editor's window over a desktop window without a compositor: it shows the desktop window's pixels
// beneath it, follows its repaints, and does no work while nothing changes.
#include "editor/desktop_editor_panel.h"

#include "kit/graphics/animation.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/transaction.h"
#include "kit/platform/null_window_roles.h"
#include "kit/test_clock.h"
#include "kit/views/view.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>

namespace {

class CountingPanel : public DesktopEditorPanel
{
public:
    using DesktopEditorPanel::DesktopEditorPanel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        DesktopEditorPanel::paintEvent(event);
    }
};

class DesktopEditorPanelTest : public testing::Test
{
protected:
    DesktopEditorPanelTest()
    {
        auto content = std::make_unique<kit::View>();
        content->layer()->setBackgroundColor(QColor(40, 60, 200));
        box = content->addSubview(std::make_unique<kit::View>());
        box->setFrame(QRectF(100, 100, 50, 50));
        box->layer()->setBackgroundColor(QColor(220, 40, 40));
        desktop.setContentView(std::move(content));
        desktop.setGeometry(0, 0, 400, 300);
        desktop.show();
        panel.setGeometry(50, 100, 200, 100);
        panel.setDesktopUnderlay(&desktop);
        panel.show();
        other.setGeometry(150, 50, 200, 100);
        other.setDesktopUnderlay(&desktop);
        other.show();
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            clock.advance(0.02);
            QApplication::processEvents();
            QApplication::sendPostedEvents();
        }
    }

    kit::TestClock clock;
    kit::WindowRoles roles { std::make_unique<kit::NullWindowRoles>() };
    kit::LayerWindow desktop;
    kit::View *box = nullptr;
    CountingPanel panel { roles, DesktopEditorPanel::Kind::interactionOverlay };
    // A second window over the same desktop window, overlapping the first as the top bar does the overlay.
    CountingPanel other { roles, DesktopEditorPanel::Kind::topBar };
};

TEST_F(DesktopEditorPanelTest, ShowsTheDesktopWindowBeneathAndFollowsItsRepaints)
{
    // The box is at x 100…150 and, y up in a 300-high window, y 150…200 from the top: in the panel at
    // x 50…100, y 50…100.
    EXPECT_EQ(panel.grab().toImage().pixelColor(75, 75), QColor(220, 40, 40));
    EXPECT_EQ(panel.grab().toImage().pixelColor(5, 5), QColor(40, 60, 200));

    // A view of the panel's own over the box: it stays drawn over the copy.
    auto root = std::make_unique<QWidget>();
    auto *chip = new QWidget(root.get());
    chip->setGeometry(55, 55, 10, 10);
    chip->setAutoFillBackground(true);
    QPalette palette = chip->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    chip->setPalette(palette);
    panel.setRootView(std::move(root));
    settle();

    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(QColor(30, 160, 60));
    kit::Transaction::commit();
    settle();
    // What the window system holds of the panel (the offscreen platform reads its backing store), not a
    // fresh rendering of it.
    const QImage shown = panel.screen()->grabWindow(panel.winId()).toImage();
    EXPECT_EQ(shown.pixelColor(75, 75), QColor(30, 160, 60));
    EXPECT_EQ(shown.pixelColor(60, 60), QColor(250, 250, 250))
        << "the panel's view is not drawn over the copy";
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(40, 60, 200));
}

// A copy made before the desktop window drew a change leaves the change to the desktop window too: its own
// picture, which X shows again once the editor's windows go, is not left with the old drawing.
TEST_F(DesktopEditorPanelTest, ACopyBeforeTheDesktopWindowsFrameLeavesItTheChange)
{
    // What the window system holds of the desktop window (the offscreen platform reads its backing store).
    const auto shown = [&](QPoint point) {
        return desktop.screen()->grabWindow(desktop.winId()).toImage().pixelColor(point);
    };
    ASSERT_EQ(shown(QPoint(125, 175)), QColor(220, 40, 40));
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(QColor(30, 160, 60));
    kit::Transaction::commit();
    // The overlay repaints in the same turn, as a drag's chrome does.
    panel.repaint();
    EXPECT_EQ(panel.grab().toImage().pixelColor(75, 75), QColor(30, 160, 60));
    settle();
    EXPECT_EQ(shown(QPoint(125, 175)), QColor(30, 160, 60)) << "the desktop window's own picture kept the old box";
}

// Each copy paints the desktop window into a window of its own: that is no change the other windows over
// it must copy again.
TEST_F(DesktopEditorPanelTest, NothingChangingPaintsNothing)
{
    panel.update();
    other.update();
    settle();
    const int before = panel.paints + other.paints;
    QSignalSpy desktopPaints(&desktop, &kit::LayerWindow::didPaint);
    for (int i = 0; i < 10; ++i)
        settle();
    EXPECT_EQ(panel.paints + other.paints, before);
    EXPECT_EQ(desktopPaints.count(), 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

// The panel copies each frame of a fade beneath it as it is painted: the fade keeps its pace (30 frames a
// second on the desktop), with no frame of its own for the copy.
TEST_F(DesktopEditorPanelTest, AFadeBeneathThePanelKeepsItsPace)
{
    desktop.setFadeFrameInterval(kit::FrameClock::allDayFadeFrameInterval);
    kit::Animation fade = kit::Animation::basic(QStringLiteral("backgroundColor"));
    fade.setFromValue(QColor(220, 40, 40));
    fade.setToValue(QColor(30, 160, 60));
    fade.setDuration(1);
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(QColor(30, 160, 60));
    box->layer()->addAnimation(fade, QStringLiteral("fade"));
    kit::Transaction::commit();
    QSignalSpy frames(&desktop, &kit::LayerWindow::drawingDidChange);
    for (int i = 0; i < 110; ++i) {
        clock.advance(0.01);
        QApplication::processEvents();
    }
    EXPECT_GE(frames.count(), 25);
    EXPECT_LE(frames.count(), 35);
    EXPECT_EQ(panel.screen()->grabWindow(panel.winId()).toImage().pixelColor(75, 75), QColor(30, 160, 60));
}

// Translucent drawing blends as it does in the desktop window itself.
TEST_F(DesktopEditorPanelTest, TranslucentLayersLookAsInTheDesktopWindow)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(QColor(220, 40, 40, 128));
    kit::Transaction::commit();
    settle();
    EXPECT_EQ(panel.grab().toImage().pixelColor(75, 75), desktop.grab().toImage().pixelColor(125, 175));
}

} // namespace

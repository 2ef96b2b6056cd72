// The keyboard focus ring: shown around what the keyboard gave the focus to, never for the pointer's
// focus, following the widget as it moves, cut to what its ancestors show.
#include "ui/tovira_focus_ring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>

namespace {

class ToviraFocusRingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ToviraFocusRing::install();
        window.resize(300, 200);
        first.setGeometry(20, 20, 80, 30);
        second.setGeometry(20, 80, 80, 30);
        clipped.setGeometry(200, 20, 60, 60);
        inner.setGeometry(-20, 10, 60, 30);
        inner.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        // Focus events reach only an active window's widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    ToviraFocusRing &ring() const { return *ToviraFocusRing::instance(); }

    QWidget window;
    QPushButton first { QStringLiteral("First"), &window };
    QPushButton second { QStringLiteral("Second"), &window };
    QWidget clipped { &window };
    QPushButton inner { QStringLiteral("Inner"), &clipped };
};

TEST_F(ToviraFocusRingTest, TheKeyboardsFocusIsRingedAndThePointersIsNot)
{
    // The window gave its first control the focus as it became active; the pointer takes it elsewhere.
    second.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ring().ringedWidget(), nullptr);
    first.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ring().ringedWidget(), &first);
    QWidget *view = ring().ringView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentWidget(), &window);
    // Just outside the control, all round.
    EXPECT_TRUE(view->geometry().contains(first.geometry()));
    EXPECT_TRUE(first.geometry().adjusted(-3, -3, 3, 3).intersects(view->geometry()));
    EXPECT_LE(view->geometry().width(), first.width() + 2 * 5);

    // On to the next by keyboard: the ring follows, and follows the widget as it moves.
    second.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ring().ringedWidget(), &second);
    second.move(40, 90);
    EXPECT_TRUE(view->geometry().contains(second.geometry()));

    // The pointer's focus shows none; a later programmatic move keeps none.
    first.setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ring().ringedWidget(), nullptr);
    EXPECT_FALSE(view->isVisible());
    second.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ring().ringedWidget(), nullptr);

    // Back to the keyboard; the focus cleared: no ring.
    first.setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(ring().ringedWidget(), &first);
    first.clearFocus();
    EXPECT_EQ(ring().ringedWidget(), nullptr);
}

TEST_F(ToviraFocusRingTest, TheRingIsCutToWhatTheAncestorsShow)
{
    inner.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ring().ringedWidget(), &inner);
    EXPECT_TRUE(clipped.geometry().contains(ring().ringView()->geometry())) << "cut to the parent";
    // A widget without a shape of its own: its rectangle.
    EXPECT_EQ(ToviraFocusRing::shapeFor(&first).boundingRect(), QRectF(first.rect()));
}

} // namespace

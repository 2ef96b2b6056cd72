// The question-mark button: its bubble opens and closes on presses, its width rule, where it goes, its
// accessible name and its look.
#include "pickers/color_disclosure_info_button.h"

#include "kit/test_clock.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A window with the button well inside it and room above for the bubble.
class InfoButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(200, 400, 300, 120);
        auto *layout = new QHBoxLayout(&window);
        button = new ColorDisclosureInfoButton(ColorDisclosureContext::automatic);
        layout->addWidget(button);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Presses go through the window system, as a user's do: while the bubble is open, it sees them first.
    // Events posted on the press run before the release comes, as between a user's press and release.
    void pressAt(QPoint inWindow)
    {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, inWindow);
        QCoreApplication::processEvents();
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, inWindow);
        QCoreApplication::processEvents();
    }
    void pressButton() { pressAt(button->mapTo(&window, button->rect().center())); }

    kit::TestClock clock;
    QWidget window;
    ColorDisclosureInfoButton *button = nullptr;
};

TEST_F(InfoButtonTest, TwoPressesOpenAndCloseTheBubble)
{
    EXPECT_FALSE(button->isPresented());
    EXPECT_EQ(button->popover(), nullptr);

    pressButton();
    ASSERT_TRUE(button->isPresented());
    ASSERT_NE(button->popover(), nullptr);
    EXPECT_TRUE(button->popover()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), button->popover());

    // The second press reaches the open popup first: it closes the bubble and opens nothing.
    pressButton();
    EXPECT_FALSE(button->isPresented());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // And a third opens it again.
    pressButton();
    EXPECT_TRUE(button->isPresented());
}

TEST_F(InfoButtonTest, APressElsewhereOrEscapeClosesTheBubble)
{
    pressButton();
    ASSERT_TRUE(button->isPresented());
    pressAt(QPoint(window.width() - 5, 5));
    EXPECT_FALSE(button->isPresented());

    pressButton();
    ASSERT_TRUE(button->isPresented());
    QTest::keyClick(button->popover(), Qt::Key_Escape);
    EXPECT_FALSE(button->isPresented());
}

TEST_F(InfoButtonTest, TheButtonGoingAwayTakesItsOpenBubbleWithIt)
{
    pressButton();
    ASSERT_TRUE(button->isPresented());
    delete button;
    button = nullptr;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(ColorDisclosureInfoButtonTest, TheWidthIsTheTextsRoundedUpAndHeldTo140To220)
{
    const struct
    {
        qreal measured;
        qreal width;
    } cases[] = {
        { 0, 140 },
        { 139.2, 140 },
        { 140, 140 },
        { 140.01, 141 },
        { 180.3, 181 },
        { 219.5, 220 },
        { 220, 220 },
        { 220.4, 220 },
        { 500, 220 },
        // A measurement gone wrong gives the widest column, never a zero or unbounded one.
        { std::numeric_limits<qreal>::quiet_NaN(), 220 },
        { std::numeric_limits<qreal>::infinity(), 220 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorDisclosureInfoButton::popoverWidth(c.measured), c.width) << c.measured;
}

TEST_F(InfoButtonTest, TheBubbleWrapsTheTextInThePopoverWidthAndPointsAtTheButton)
{
    pressButton();
    ASSERT_TRUE(button->isPresented());
    const QWidget *bubble = button->popover();
    const qreal textWidth = ColorDisclosureInfoButton::popoverWidth(ColorDisclosureContext::automatic);
    // Two sentences at 11 points are far wider than 220 points on one line: they wrap.
    EXPECT_EQ(textWidth, 220);
    EXPECT_EQ(bubble->width(), int(textWidth + 2 * ColorDisclosureInfoButton::contentPadding));
    EXPECT_GT(bubble->height(), 2 * 11 + 2 * ColorDisclosureInfoButton::contentPadding);
    // Above the button, its bottom edge (the arrow's tip) on the button's top.
    const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(bubble->geometry().bottom() + 1, anchor.top());
    EXPECT_LE(std::abs(bubble->geometry().center().x() - anchor.center().x()), 1);
}

TEST(ColorDisclosureInfoButtonTest, TheBubbleGoesAboveTheButtonAndStaysOnTheScreen)
{
    const QRectF screen(0, 0, 1000, 800);
    const QSizeF size(240, 80);
    const struct
    {
        const char *name;
        QRectF anchor;
        bool arrowOnBottom;
        QPointF origin;
        qreal arrowX;
    } cases[] = {
        { "room above", QRectF(500, 400, 15, 15), true, QPointF(387.5, 320), 120 },
        { "under the top edge: below", QRectF(500, 50, 15, 15), false, QPointF(387.5, 65), 120 },
        { "just fits above", QRectF(500, 80, 15, 15), true, QPointF(387.5, 0), 120 },
        // Pushed in from the left edge; the arrow still points at the button.
        { "at the left edge", QRectF(40, 400, 15, 15), true, QPointF(4, 320), 43.5 },
        { "at the right edge", QRectF(960, 400, 15, 15), true, QPointF(756, 320), 211.5 },
        // The arrow is kept off the rounded corner even when the button is further out.
        { "in the very corner", QRectF(0, 400, 4, 15), true, QPointF(4, 320),
            ColorDisclosureInfoButton::bubbleCornerRadius + ColorDisclosureInfoButton::arrowWidth / 2 },
    };
    for (const auto &c : cases) {
        const auto placement = ColorDisclosureInfoButton::placement(c.anchor, size, screen);
        EXPECT_EQ(placement.arrowOnBottom, c.arrowOnBottom) << c.name;
        EXPECT_EQ(placement.frame, QRectF(c.origin, size)) << c.name;
        EXPECT_DOUBLE_EQ(placement.arrowX, c.arrowX) << c.name;
    }
}

TEST(ColorDisclosureInfoButtonTest, ItIsReadOutAsItsExplanation)
{
    for (const auto context : { ColorDisclosureContext::transparent, ColorDisclosureContext::automatic,
             ColorDisclosureContext::backgroundOverride, ColorDisclosureContext::clockColorOverride }) {
        ColorDisclosureInfoButton button(context);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), disclosureText(context));
        EXPECT_EQ(accessible->role(), QAccessible::Button);
    }
}

TEST_F(InfoButtonTest, LooksApproved)
{
    pressButton();
    ASSERT_TRUE(button->isPresented());
    expectMatchesApprovedInBothAppearances(*button->popover(), QStringLiteral("disclosure-popover"));

    ColorDisclosureInfoButton alone(ColorDisclosureContext::transparent);
    expectMatchesApprovedInBothAppearances(alone, QStringLiteral("disclosure-button"));
}

} // namespace

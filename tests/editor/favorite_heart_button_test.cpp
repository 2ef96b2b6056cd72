// The favourite heart: a click calls the action and leaves the state to the caller, only the circle takes
// clicks, its accessible name follows the state, hover changes the shadow (and the outline heart) but never
// a favourite's red; its look.
#include "pickers/favorite_heart_button.h"

#include "kit/test_clock.h"
#include "kit/widgets/cursor_stack.h"
#include "support/approved_image.h"
#include "ui_snapshot.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pictures and clicks for a button whose animation runs on the test clock: time passes for it when
// a test advances the clock, so the pictures do not depend on how fast the test runs.
class FavoriteHeartButtonTest : public testing::Test
{
protected:
    QImage render(FavoriteHeartButton &button)
    {
        // Appearance and scale are fixed so that two pictures of the same button can be compared
        // pixel by pixel.
        return renderInAppearance(button, kit::Appearance::Name::light, 1.0);
    }
    // The circle does not fill the widget, which also holds the shadow's room, so the centre is
    // taken from the circle's frame and not from the widget's rectangle.
    QPoint circleCentre(const FavoriteHeartButton &button) const
    {
        return button.circleFrame().center().toPoint();
    }

    kit::TestClock clock;
    int actions = 0;
};

TEST_F(FavoriteHeartButtonTest, AClickCallsTheActionAndNeverChangesTheStateItself)
{
    for (const bool favorite : { false, true }) {
        // The counter belongs to the fixture and would otherwise carry the first round's click
        // into the second.
        actions = 0;
        FavoriteHeartButton button(favorite, QStringLiteral("Orbit"), [this] { ++actions; });
        const QImage before = render(button);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, circleCentre(button));
        EXPECT_EQ(actions, 1) << favorite;
        EXPECT_EQ(button.isFavorite(), favorite);
        // Without this pause an unwanted change that is animated could still be at its start and
        // go unnoticed in the next picture.
        clock.advance(1.0);
        EXPECT_EQ(render(button), before) << "the heart still shows the state it was given";
        // The caller answers with the new state.
        button.setValue(!favorite, QStringLiteral("Orbit"), [this] { ++actions; });
        clock.advance(1.0);
        // The counterpart of the check above: it shows that the picture does depend on the state,
        // so an unchanged picture means something.
        EXPECT_NE(render(button), before);
    }
}

TEST_F(FavoriteHeartButtonTest, OnlyTheCircleTakesClicks)
{
    FavoriteHeartButton button(false, QStringLiteral("Orbit"), [this] { ++actions; });
    const QRectF circle = button.circleFrame();
    // The shadow's room around the circle lets presses through to what lies below.
    for (const QPoint at : { QPoint(1, 1), QPoint(button.width() - 1, button.height() - 1),
             QPoint(int(circle.center().x()), button.height() - 1) }) {
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_EQ(actions, 0);
    // Three points in from the corner of the circle's frame on both axes: the square frame, not
    // the round outline, decides what is a click.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, circle.topLeft().toPoint() + QPoint(3, 3));
    EXPECT_EQ(actions, 1) << "the frame's corners belong to the button";
}

// The name describes the coming action, so a favourite reads "Remove" and a plain one "Add". It is
// checked both on the button and through the accessibility interface that assistive tools query.
TEST_F(FavoriteHeartButtonTest, TheAccessibleNameSaysWhatAClickWillDo)
{
    const struct
    {
        bool favorite;
        const char *name;
        const char *label;
    } cases[] = {
        { false, "Orbit", "Add Orbit to favorites" },
        { true, "Orbit", "Remove Orbit from favorites" },
        { false, "Hex Matrix", "Add Hex Matrix to favorites" },
    };
    for (const auto &c : cases) {
        FavoriteHeartButton button(c.favorite, QString::fromUtf8(c.name), [] {});
        EXPECT_EQ(button.accessibilityLabel(), QString::fromUtf8(c.label));
        // Qt keeps and owns the returned interface, so it is not deleted here.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.label));
        EXPECT_EQ(accessible->role(), QAccessible::Button);
    }
    FavoriteHeartButton button(false, QStringLiteral("Orbit"), [] {});
    // The name must also follow a change on an existing button, not just the value given to the
    // constructor.
    button.setValue(true, QStringLiteral("Orbit"), [] {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
        QStringLiteral("Remove Orbit from favorites"));
}

TEST_F(FavoriteHeartButtonTest, HoverDeepensTheShadowAndKeepsAFavouriteRed)
{
    FavoriteHeartButton button(true, QStringLiteral("Orbit"), [] {});
    const QImage resting = render(button);
    EXPECT_DOUBLE_EQ(button.shadowOpacity(), 0.15);
    EXPECT_DOUBLE_EQ(button.shadowRadius(), 2);
    hoverEnter(button);
    // Entering adds one cursor for the button and leaving has to take it away again; the depth is
    // back at 0 below.
    EXPECT_EQ(kit::CursorStack::depth(&button), 1);
    // Halfway through, the opacity must lie strictly between 0.15 and 0.25. The full duration
    // added afterwards makes one and a half in total, so the end values can be compared exactly.
    clock.advance(FavoriteHeartButton::hoverAnimation / 2);
    EXPECT_GT(button.shadowOpacity(), 0.15) << "eases";
    EXPECT_LT(button.shadowOpacity(), 0.25);
    clock.advance(FavoriteHeartButton::hoverAnimation);
    EXPECT_DOUBLE_EQ(button.shadowOpacity(), 0.25);
    EXPECT_DOUBLE_EQ(button.shadowRadius(), 4);
    const QImage hovered = render(button);
    // The heart itself: the same red; the shadow below the circle: darker.
    const QPoint heart = circleCentre(button) + QPoint(0, 2);
    // Sampled two points below the circle's centre, on the heart, where hovering must change
    // nothing.
    EXPECT_EQ(hovered.pixelColor(heart), resting.pixelColor(heart));
    // Two points under the circle's lower edge, where just the shadow is painted; a stronger
    // shadow makes this pixel darker.
    const QPoint belowCircle(circleCentre(button).x(), int(button.circleFrame().bottom()) + 2);
    EXPECT_LT(hovered.pixelColor(belowCircle).lightnessF(), resting.pixelColor(belowCircle).lightnessF());
    hoverLeave(button);
    EXPECT_EQ(kit::CursorStack::depth(&button), 0);
    clock.advance(1.0);
    // Compares the whole picture, so anything hovering leaves behind would show.
    EXPECT_EQ(render(button), resting);
}

TEST_F(FavoriteHeartButtonTest, LooksAsApproved)
{
    for (const bool favorite : { false, true }) {
        for (const bool hovered : { false, true }) {
            FavoriteHeartButton button(favorite, QStringLiteral("Orbit"), [] {});
            if (hovered)
                hoverEnter(button);
            // Lets the hover animation finish, so that the picture shows its end state. The four
            // rounds are named like favorite-heart-plain-hovered.
            clock.advance(1.0);
            expectMatchesApprovedInBothAppearances(button,
                QStringLiteral("favorite-heart-%1-%2")
                    .arg(favorite ? QStringLiteral("favorite") : QStringLiteral("plain"),
                        hovered ? QStringLiteral("hovered") : QStringLiteral("resting")));
        }
    }
}

} // namespace

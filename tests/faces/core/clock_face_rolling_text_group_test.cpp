/*
 * Checks a row of rolling cells that shows arbitrary text, one user-visible character per cell
 * from the left. Cells beyond the end of the text are set to a space without a roll, and
 * characters beyond the last cell are dropped. The fixture's four cells are 20 wide, so they
 * exactly fill the 80 of the group.
 */
#include "faces/core/clock_face_rolling_text_group.h"

#include "kit/test_clock.h"
#include "kit/text/font.h"

#include <gtest/gtest.h>

namespace {

using Group = ClockFaceRollingTextGroup;

QStringList shownTexts(const Group &group)
{
    QStringList texts;
    for (const auto &slot : group.textSlots())
        texts.append(slot->currentText());
    return texts;
}

class RollingTextGroupTest : public testing::Test
{
protected:
    // Declared before the group, so the clock is in place when the group is built and goes away
    // after it.
    kit::TestClock clock;
    Group group { { 0, 0, 80, 30 }, 4, 20, kit::Font::systemFont(24), Qt::white, 1 };
};

TEST_F(RollingTextGroupTest, CellsPastTheTextShowSpacesWithoutAnimation)
{
    group.setText("MAR", false, false, 0);
    // The first two cells roll from M to J and from A to O. The third changes from R to a space at
    // once, although this call asks for animation; the fourth already shows a space.
    group.setText("JO", false, true, 0.3);

    EXPECT_EQ(shownTexts(group), QStringList({ "J", "O", " ", " " }));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(group.textSlots()[i]->currentLayer()->animation(ClockFaceRollingTextSlot::rollInKey));
    for (int i = 2; i < 4; ++i) {
        const auto &slot = group.textSlots()[i];
        // A single sublayer means that no outgoing text was left behind for a roll.
        EXPECT_EQ(slot->container()->sublayers().size(), 1u);
        EXPECT_TRUE(slot->currentLayer()->animationKeys().isEmpty());
    }
}

TEST_F(RollingTextGroupTest, CellsAlreadyShowingASpaceAreLeftAlone)
{
    group.setText("A", false, false, 0);
    // A slot takes a new token when its text changes, so an equal token shows that the cell was
    // not touched.
    const QUuid token = group.textSlots()[3]->animationToken();
    group.setText("B", false, false, 0);
    EXPECT_EQ(group.textSlots()[3]->animationToken(), token);
}

TEST_F(RollingTextGroupTest, SplitsIntoGraphemesAndDropsWhatDoesNotFit)
{
    // "e" with a combining acute, and a flag of two regional indicators: one cell each.
    const QString text = QString("e\u0301") + QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA") + "xyz";
    // The string has five graphemes for four cells, so the z is left out.
    group.setText(text, false, false, 0);
    EXPECT_EQ(shownTexts(group),
        QStringList({ QString("e\u0301"), QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"), "x", "y" }));
}

TEST_F(RollingTextGroupTest, CellsSitInARow)
{
    ASSERT_EQ(group.charCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(group.textSlots()[i]->container()->frame(), QRectF(20 * i, 0, 20, 30));
    group.setTextColor(Qt::blue);
    EXPECT_EQ(group.textSlots()[2]->textColor(), QColor(Qt::blue));
}

} // namespace

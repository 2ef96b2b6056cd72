// The sidebar's two row containers: a section's header toggles its owner's binding (click, or Space with the
// focus on it), the chevron, body and status follow in one 0.2 s animation (also when the owner changes
// the value), a long title takes two lines and no more; an action row runs its action from the button only,
// outlines the button while hovered and, disabled, ignores clicks while its icon and title look as usual.
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/sidebar_action_section.h"
#include "mainwindow/sidebar_icon_tile.h"
#include "mainwindow/sidebar_pill_label.h"
#include "mainwindow/sidebar_title_view.h"

#include "kit/test_clock.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SidebarContainersTest : public testing::Test
{
protected:
    ~SidebarContainersTest() override { clock.drain(); }

    // A section over `expanded`, with a status and one body row, laid out 352 pt wide.
    std::unique_ptr<CollapsibleSidebarSection> makeSection(const QString &title = QStringLiteral("Energy"))
    {
        auto status = new QLabel(QStringLiteral("On"));
        auto body = new QLabel(QStringLiteral("Body"));
        auto section = std::make_unique<CollapsibleSidebarSection>(QStringLiteral("bolt.fill"), title,
            QStringLiteral("Optimization & display protection"), QColor(51, 199, 89), 20,
            ToviraBinding<bool> { [this] { return expanded; },
                [this](const bool &value) {
                    writes.append(value);
                    expanded = value;
                } },
            status, nullptr, QList<QWidget *> { body });
        section->resize(352, section->sizeHint().height());
        section->show();
        clock.drain();
        return section;
    }

    void finishAnimation()
    {
        clock.advance(0.25);
        QCoreApplication::sendPostedEvents();
    }

    kit::TestClock clock;
    bool expanded = false;
    QList<bool> writes;
};

TEST_F(SidebarContainersTest, HeaderClickTogglesTheBindingAndAnimatesChevronBodyAndStatus)
{
    auto section = makeSection();
    EXPECT_FALSE(section->isExpanded());
    EXPECT_TRUE(section->body()->isHidden());
    EXPECT_TRUE(section->statusView()->isVisible());
    EXPECT_EQ(section->chevronRotation(), 0.0);

    QTest::mouseClick(section->header(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(writes, QList<bool> { true });
    EXPECT_TRUE(section->isExpanded());
    // Half-way the chevron is turning and the body is fading in.
    clock.advance(0.1);
    EXPECT_GT(section->chevronRotation(), 10.0);
    EXPECT_LT(section->chevronRotation(), 80.0);
    EXPECT_TRUE(section->body()->isVisible());
    EXPECT_GT(section->bodyOpacity(), 0.0);
    EXPECT_LT(section->bodyOpacity(), 1.0);
    // A picture of the rows fades in their place, the rows keeping their room.
    EXPECT_TRUE(section->isBodyFadingAsPicture());
    QLabel *row = section->body()->findChild<QLabel *>();
    EXPECT_TRUE(row->isHidden());
    EXPECT_GT(section->body()->height(), row->height());
    finishAnimation();
    EXPECT_FALSE(section->isBodyFadingAsPicture());
    EXPECT_TRUE(row->isVisible());
    EXPECT_FALSE(row->sizePolicy().retainSizeWhenHidden());
    EXPECT_FALSE(section->isAnimating());
    EXPECT_DOUBLE_EQ(section->chevronRotation(), 90.0);
    EXPECT_DOUBLE_EQ(section->bodyOpacity(), 1.0);
    // While expanded the status is gone from the header.
    EXPECT_TRUE(section->statusView()->isHidden());
    EXPECT_EQ(section->body()->graphicsEffect(), nullptr);

    // A click anywhere on the header (here on the tile) closes it; the status fades back.
    QTest::mouseClick(section->header(), Qt::LeftButton, {}, section->iconTile()->geometry().center());
    EXPECT_EQ(writes, (QList<bool> { true, false }));
    clock.advance(0.1);
    EXPECT_TRUE(section->statusView()->isVisible());
    EXPECT_LT(section->statusOpacity(), 1.0);
    finishAnimation();
    EXPECT_DOUBLE_EQ(section->chevronRotation(), 0.0);
    EXPECT_TRUE(section->body()->isHidden());
    EXPECT_DOUBLE_EQ(section->statusOpacity(), 1.0);
}

TEST_F(SidebarContainersTest, AChangeMadeByTheOwnerAnimatesTheSame)
{
    auto section = makeSection();
    expanded = true;
    section->refresh();
    EXPECT_TRUE(writes.isEmpty());
    clock.advance(0.1);
    EXPECT_TRUE(section->isAnimating());
    finishAnimation();
    EXPECT_DOUBLE_EQ(section->chevronRotation(), 90.0);
    EXPECT_TRUE(section->body()->isVisible());
    // Another section opening closes this one through the binding.
    expanded = false;
    section->refresh();
    finishAnimation();
    EXPECT_TRUE(section->body()->isHidden());
    EXPECT_TRUE(section->statusView()->isVisible());
}

TEST_F(SidebarContainersTest, TabReachesTheHeaderAndSpaceTogglesIt)
{
    QWidget window;
    auto section = makeSection();
    section->setParent(&window);
    window.resize(352, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    section->header()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(section->header()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QTest::keyClick(section->header(), Qt::Key_Space);
    EXPECT_EQ(writes, QList<bool> { true });
    QTest::keyClick(section->header(), Qt::Key_Space);
    EXPECT_EQ(writes, (QList<bool> { true, false }));
    section->setParent(nullptr);
}

TEST_F(SidebarContainersTest, ALongTitleTakesTwoLinesAndNoMore)
{
    auto shortSection = makeSection(QStringLiteral("Energy"));
    auto longSection = makeSection(QStringLiteral("A title long enough to need a second line and then a third one "
                                                  "as well, which is cut"));
    const qreal width = longSection->titleView()->width();
    EXPECT_EQ(shortSection->titleView()->lineCount(width), 1);
    EXPECT_EQ(longSection->titleView()->lineCount(width), SidebarTitleView::maximumLineCount);
    EXPECT_GT(longSection->header()->sizeHint().height(), shortSection->header()->sizeHint().height());
    EXPECT_NEAR(longSection->titleView()->heightForWidth(int(width)),
        2 * shortSection->titleView()->heightForWidth(int(width)), 1);
}

TEST_F(SidebarContainersTest, ActionRowRunsFromItsButtonOnlyAndOutlinesItWhileHovered)
{
    int runs = 0;
    SidebarActionSection row(QStringLiteral("star.bubble"), QStringLiteral("Leave a Review"), QColor(242, 191, 51),
        20, false, [&runs] { ++runs; }, new SidebarPillLabel(QStringLiteral("Open"), QStringLiteral("arrow.up.right")));
    row.resize(352, row.sizeHint().height());
    row.show();
    clock.drain();

    // The title is inert; the pill clicks.
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.titleView()->geometry().center());
    EXPECT_EQ(runs, 0);
    QTest::mouseClick(row.button(), Qt::LeftButton, {}, row.button()->rect().center());
    EXPECT_EQ(runs, 1);
    // The button sits at the trailing inset.
    EXPECT_EQ(row.button()->geometry().right() + 1, 352 - 20);
    EXPECT_EQ(row.button()->size(), row.button()->label()->sizeHint());

    hoverEnter(*row.button());
    clock.advance(0.05);
    EXPECT_GT(row.button()->outlineProgress(), 0.0);
    EXPECT_LT(row.button()->outlineProgress(), 1.0);
    clock.advance(0.2);
    EXPECT_DOUBLE_EQ(row.button()->outlineProgress(), 1.0);
    hoverLeave(*row.button());
    clock.advance(0.2);
    EXPECT_DOUBLE_EQ(row.button()->outlineProgress(), 0.0);
}

TEST_F(SidebarContainersTest, ADisabledActionRowIgnoresClicksAndLooksAsUsual)
{
    int runs = 0;
    SidebarActionSection row(QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("Check for Updates"),
        QColor(140, 140, 148), 20, true, [&runs] { ++runs; },
        new SidebarPillLabel(QStringLiteral("Check"), QStringLiteral("arrow.triangle.2.circlepath")));
    row.resize(352, row.sizeHint().height());
    row.show();
    QTest::mouseClick(row.button(), Qt::LeftButton, {}, row.button()->rect().center());
    row.button()->click();
    EXPECT_EQ(runs, 0);
    // Only the button and its label are disabled.
    EXPECT_TRUE(row.iconTile()->isEnabled());
    EXPECT_TRUE(row.titleView()->isEnabled());
    EXPECT_FALSE(row.button()->label()->isEnabled());

    row.setActionDisabled(false);
    QTest::mouseClick(row.button(), Qt::LeftButton, {}, row.button()->rect().center());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(row.button()->label()->isEnabled());
}

TEST_F(SidebarContainersTest, SpaceClicksAFocusedActionButton)
{
    int runs = 0;
    QWidget window;
    auto *row = new SidebarActionSection(QStringLiteral("ladybug.fill"), QStringLiteral("Report a Bug"),
        QColor(209, 87, 77), 20, false, [&runs] { ++runs; },
        new SidebarPillLabel(QStringLiteral("Open"), QStringLiteral("arrow.up.right")), &window);
    window.resize(352, 60);
    row->resize(352, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    row->button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row->button(), Qt::Key_Space);
    EXPECT_EQ(runs, 1);
}

} // namespace

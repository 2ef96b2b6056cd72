// The overview section: each row's action, the header's clicks, the face row while the desktop editor is
// open, the version and display lines, and its looks.
#include "menupanel/user_menu_overview_section_view.h"

#include "kit/test_clock.h"
#include "pickers/menu_panel_parts.h"
#include "pickers/menu_row_controls.h"
#include "services/desktop_editor_state_source.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the overview section by clicking and hovering its parts and reading back the calls,
// labels and opacity. Overview hands the view five callbacks that append a word to one list, so a
// test sees which action ran, how often and in what order. Whether the desktop editor is open is
// state shared by the whole process: the fixture turns it off before and after each test, and
// setEditing switches it and lets the view settle. Clicks need show() first, while hover and text
// checks work on a view that was not shown.
struct Overview
{
    Overview()
        : view({ [this] { calls.append("open"); }, [this] { calls.append("edit"); },
            [this] { calls.append("previous"); }, [this] { calls.append("next"); }, [this] { calls.append("find"); } })
    {
        DesktopEditorStateSource::shared().setActive(false);
        view.setAppVersion(QStringLiteral("1.4.2"));
        view.setCurrentFaceName(QStringLiteral("Flip Type"));
        view.setDisplayName(QStringLiteral("Built-in Display"));
        view.resize(320, view.sizeHint().height());
    }
    // The editor state outlives the fixture, so a test that ends while editing would otherwise
    // pass it on to the next one.
    ~Overview() { DesktopEditorStateSource::shared().setActive(false); }

    void setEditing(bool editing)
    {
        DesktopEditorStateSource::shared().setActive(editing);
        // The view's reaction to the state may wait on the test clock. Only after it has run are
        // the rows final, so the layout is activated next and the height taken from the new size
        // hint last.
        clock.drain();
        view.layout()->activate();
        view.resize(320, view.sizeHint().height());
    }
    void show()
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // The position is in the widget's own coordinates.
    void click(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }
    QStringList rowLabels() const
    {
        // Read anew on each call, because the list of rows changes with the editor state.
        QStringList labels;
        for (const MenuShortcutRow *row : view.shortcutRows())
            labels.append(row->label());
        return labels;
    }

    kit::TestClock clock;
    // Declared before the view, whose callbacks append to it.
    QStringList calls;
    UserMenuOverviewSectionView view;
};

TEST(UserMenuOverviewSectionViewTest, EachRowCallsItsAction)
{
    Overview o;
    o.show();
    EXPECT_EQ(o.rowLabels(), (QStringList { QStringLiteral("Previous Face"), QStringLiteral("Next Face"), QStringLiteral("Find…") }));
    const QList<MenuShortcutRow *> rows = o.view.shortcutRows();
    EXPECT_EQ(rows[0]->keys(), (QStringList { QStringLiteral("Ctrl"), QStringLiteral("←") }));
    EXPECT_EQ(rows[1]->keys(), (QStringList { QStringLiteral("Ctrl"), QStringLiteral("→") }));
    EXPECT_EQ(rows[2]->keys(), (QStringList { QStringLiteral("Ctrl"), QStringLiteral("F") }));
    for (MenuShortcutRow *row : rows)
        o.click(row, row->rect().center());
    // The face row comes after the shortcut rows, so "edit" is expected last.
    o.click(o.view.faceRow(), QPoint(20, 10));
    EXPECT_EQ(o.calls, (QStringList { "previous", "next", "find", "edit" }));
}

TEST(UserMenuOverviewSectionViewTest, AClickAnywhereOnTheHeaderOpensTheApp)
{
    Overview o;
    o.show();
    QWidget *header = o.view.header();
    // The clicks go to the header, so the centre of the version text is converted to the header's
    // coordinates.
    const QPoint version = o.view.versionText()->mapTo(header, o.view.versionText()->rect().center());
    const struct
    {
        const char *name;
        QPoint at;
    } cases[] = {
        { "on the version text", version },
        { "on the hint", QPoint(header->width() - 20, header->height() / 2) },
        { "in the empty middle", QPoint(header->width() / 2 + 20, header->height() - 3) },
        { "on the icon", QPoint(16, 14) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each position, so that the comparison also catches a click that opens the
        // app twice.
        o.calls.clear();
        o.click(header, c.at);
        EXPECT_EQ(o.calls, QStringList { "open" });
    }
}

TEST(UserMenuOverviewSectionViewTest, WhileEditingTheFaceRowDimsIgnoresClicksAndTheSwitchingRowsGo)
{
    Overview o;
    o.show();
    hoverEnter(*o.view.faceRow());
    EXPECT_TRUE(o.view.isFaceHighlighted());

    o.setEditing(true);
    EXPECT_DOUBLE_EQ(o.view.faceRowOpacity(), UserMenuOverviewSectionView::editModeOpacity);
    EXPECT_FALSE(o.view.isFaceHighlighted()) << "the highlight goes at once, the pointer still on the row";
    EXPECT_EQ(o.rowLabels(), QStringList { QStringLiteral("Find…") });
    // This click must leave no "edit" in the list. The header click after it shows that clicks
    // still arrive and that the header stays usable while editing.
    o.click(o.view.faceRow(), QPoint(20, 10));
    o.click(o.view.header(), QPoint(30, 10));
    EXPECT_EQ(o.calls, QStringList { "open" });

    // Entering while editing does not count as hovering, also after the editor closes.
    hoverLeave(*o.view.faceRow());
    hoverEnter(*o.view.faceRow());
    o.setEditing(false);
    EXPECT_DOUBLE_EQ(o.view.faceRowOpacity(), 1.0);
    // The pointer has not left since it entered, yet the row stays plain: closing the editor does
    // not bring a highlight back, and it takes a new leave and enter to get one.
    EXPECT_FALSE(o.view.isFaceHighlighted());
    EXPECT_EQ(o.rowLabels().size(), 3);
    hoverLeave(*o.view.faceRow());
    hoverEnter(*o.view.faceRow());
    EXPECT_TRUE(o.view.isFaceHighlighted());
    hoverLeave(*o.view.faceRow());
}

TEST(UserMenuOverviewSectionViewTest, ShowsTheVersionAndDisplayOnlyWhenThereAreSome)
{
    Overview o;
    o.view.setAppVersion(std::nullopt);
    o.view.setDisplayName(std::nullopt);
    // isHidden() tells whether the text itself was hidden; isVisible() would be false in any case,
    // as the section is not shown here.
    EXPECT_TRUE(o.view.versionText()->isHidden());
    EXPECT_TRUE(o.view.displayNameText()->isHidden());
    // Setting a value after none must bring the line back, not just fill in its text.
    o.view.setAppVersion(QStringLiteral("2.0 (build 7)"));
    o.view.setDisplayName(QStringLiteral("DELL U2720Q"));
    EXPECT_FALSE(o.view.versionText()->isHidden());
    EXPECT_EQ(o.view.versionText()->text(), QStringLiteral("2.0 (build 7)")) << "shown as given";
    EXPECT_EQ(o.view.displayNameText()->text(), QStringLiteral("DELL U2720Q"));
}

TEST(UserMenuOverviewSectionViewTest, ALongDisplayNameShrinksToThreeQuartersThenTruncatesOnOneLine)
{
    Overview o;
    o.view.setDisplayName(QStringLiteral("A display with a very long name that no panel could ever show whole"));
    o.show();
    const MenuText *name = o.view.displayNameText();
    // The long name must not widen the section, so it has to fit by shrinking and then by being
    // cut.
    EXPECT_EQ(o.view.width(), 320);
    EXPECT_LE(name->geometry().right(), o.view.width());
    // 0.75 is the floor of the shrinking: the text is still too long at that scale, which is why
    // the next check expects truncation as well.
    EXPECT_NEAR(name->drawnScale(), 0.75, 1e-6) << "the section keeps the panel's width";
    EXPECT_TRUE(name->isTruncated());
    EXPECT_EQ(name->height(), name->sizeHint().height()) << "one line";
}

TEST(UserMenuOverviewSectionViewTest, TheFaceRowIsReadAsEditAndTheFaceName)
{
    Overview o;
    EXPECT_EQ(o.view.faceRow()->accessibleName(), QStringLiteral("Edit Flip Type"));
    // "None" is treated like any other face name, both in the accessible name and in the visible
    // text.
    o.view.setCurrentFaceName(QStringLiteral("None"));
    EXPECT_EQ(o.view.faceRow()->accessibleName(), QStringLiteral("Edit None"));
    EXPECT_EQ(o.view.faceNameText()->text(), QStringLiteral("None"));
}

TEST(UserMenuOverviewSectionViewTest, TheHeaderHighlightFollowsThePointer)
{
    Overview o;
    EXPECT_FALSE(o.view.isHeaderHovered());
    hoverEnter(*o.view.header());
    EXPECT_TRUE(o.view.isHeaderHovered());
    hoverLeave(*o.view.header());
    EXPECT_FALSE(o.view.isHeaderHovered());
}

TEST(OverviewLookTest, AtRestHoveredAndEditing)
{
    Overview o;
    expectMatchesApprovedInBothAppearances(o.view, QStringLiteral("overview"));
    hoverEnter(*o.view.header());
    hoverEnter(*o.view.faceRow());
    expectMatchesApprovedInBothAppearances(o.view, QStringLiteral("overview-hovered"));
    // Both highlights are taken off first, so the editing picture differs from the resting one by
    // the editor state alone.
    hoverLeave(*o.view.header());
    hoverLeave(*o.view.faceRow());
    o.setEditing(true);
    expectMatchesApprovedInBothAppearances(o.view, QStringLiteral("overview-editing"));
}

} // namespace

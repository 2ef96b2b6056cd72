// The editor's tabs and their bar: titles and icons, clicks on the bar with and without deselection, the
// fills of selection and hover, label truncation, the container's shadow room, and its look.
#include "editor/editor_tab_bar.h"

#include "complications/complication_editing_state.h"
#include "editor/desktop_editor_state.h"
#include "kit/graphics/symbols.h"
#include "kit/test_clock.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Selection = std::optional<EditorTab>;

// The table does double duty: each row checks one tab, and the rows' order is the order expected
// of allEditorTabs(). A new tab therefore needs a row at the right place here.
TEST(EditorTabTest, EveryTabHasItsTitleAndADrawableIcon)
{
    const struct
    {
        EditorTab tab;
        const char *title;
        const char *icon;
    } cases[] = {
        { EditorTab::background, "Background", "paintpalette" },
        { EditorTab::watchColor, "Clock Color", "paintbrush" },
        { EditorTab::flapColor, "Flap Color", "rectangle.split.2x1" },
        { EditorTab::complication, "Complications", "dial.medium.fill" },
        { EditorTab::moveResize, "Move & Resize", "arrow.up.and.down.and.arrow.left.and.right" },
        { EditorTab::settings, "Settings", "slider.horizontal.3" },
    };
    QList<EditorTab> order;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        order.append(c.tab);
        EXPECT_EQ(title(c.tab), QString::fromUtf8(c.title));
        EXPECT_EQ(iconName(c.tab), QString::fromUtf8(c.icon));
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Checks the return value of the draw call, not the pixels, so an icon name that cannot be
        // drawn fails here even if the name matches the table.
        EXPECT_TRUE(kit::Symbols::draw(painter, iconName(c.tab), QRectF(0, 0, 24, 24), {}))
            << "the icon is bundled and drawn";
    }
    // Compares length and order together, so a tab missing from the table fails as well as one in
    // the wrong place.
    EXPECT_EQ(allEditorTabs(), order);
}

// A tab bar with a selection of its own behind it. The binding reads the selection and, on a
// write, stores the new value and logs it. Both lambdas capture this, so a Bar has to stay at the
// address where it was built.
struct Bar
{
    Bar(Selection initial, QList<EditorTab> tabs, bool allowsDeselect, bool truncates = false, bool shadow = false)
        : selection(initial)
    {
        bar = std::make_unique<EditorTabBar>(
            ToviraBinding<Selection> { [this] { return selection; },
                [this](const Selection &tab) {
                    // Stores before logging, and logs even a value equal to the old one; that is
                    // how a click that writes the same tab again becomes visible to a test.
                    selection = tab;
                    writes.append(tab);
                } },
            std::move(tabs), allowsDeselect, truncates, shadow);
        // Given its ideal size and shown, so that the buttons are laid out before a test clicks or
        // measures them.
        bar->resize(bar->sizeHint());
        bar->show();
    }

    void click(EditorTab tab) const
    {
        QAbstractButton *button = bar->button(tab);
        // A failed ASSERT leaves just this helper, not the calling test. The caller notices all
        // the same, because the log then lacks the expected write.
        ASSERT_NE(button, nullptr);
        mouseClick(button, button->rect().center());
    }

    // The bar is declared last and so destroyed first, while the selection and the log its binding
    // refers to still exist.
    kit::TestClock clock;
    Selection selection;
    QList<Selection> writes;
    std::unique_ptr<EditorTabBar> bar;
};

const QList<EditorTab> all = allEditorTabs();
// Leaves out the settings tab among others, so a selection of settings stands for a tab that has
// no button in the bar.
const QList<EditorTab> withoutSettings { EditorTab::background, EditorTab::watchColor, EditorTab::moveResize };

// Without deselection a click writes the clicked tab whatever was selected before. With it,
// clicking the selected tab writes std::nullopt, and clicking another one still selects that one.
TEST(EditorTabBarTest, AClickWritesTheTabAgainUnlessDeselectionIsAllowed)
{
    const struct
    {
        const char *name;
        Selection initial;
        QList<EditorTab> tabs;
        bool allowsDeselect;
        EditorTab clicked;
        QList<Selection> writes;
    } cases[] = {
        { "nothing selected", std::nullopt, all, false, EditorTab::settings, { EditorTab::settings } },
        { "a tab not offered is selected", EditorTab::settings, withoutSettings, false, EditorTab::watchColor,
            { EditorTab::watchColor } },
        { "the selected tab again", EditorTab::moveResize, all, false, EditorTab::moveResize,
            { EditorTab::moveResize } },
        { "the selected tab, deselect allowed", EditorTab::moveResize, all, true, EditorTab::moveResize,
            { std::nullopt } },
        { "another tab, deselect allowed", EditorTab::moveResize, all, true, EditorTab::background,
            { EditorTab::background } },
        { "nothing selected, deselect allowed", std::nullopt, all, true, EditorTab::background,
            { EditorTab::background } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Bar for each case starts with an empty log, so comparing the whole list also
        // proves that one click makes exactly one write.
        Bar b(c.initial, c.tabs, c.allowsDeselect);
        b.click(c.clicked);
        EXPECT_EQ(b.writes, c.writes);
        // Read straight after the click without draining the clock: the bar must report the new
        // selection at once.
        EXPECT_EQ(b.bar->selectedTab(), c.writes.last());
    }
}

TEST(EditorTabBarTest, OnlyTheSelectedOfferedTabIsHighlighted)
{
    // Built with the same float call as in the other tests here, since QColor compares its stored
    // components exactly and a rounded literal could differ.
    const QColor selectedFill = QColor::fromRgbF(1, 1, 1, 0.12f);
    const QColor restingLabel = QColor::fromRgbF(1, 1, 1, 0.7f);
    const struct
    {
        const char *name;
        Selection selection;
        QList<EditorTab> tabs;
        Selection highlighted;
    } cases[] = {
        { "nothing selected", std::nullopt, all, std::nullopt },
        { "a tab not offered", EditorTab::settings, withoutSettings, std::nullopt },
        { "an offered tab", EditorTab::watchColor, withoutSettings, EditorTab::watchColor },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(c.selection, c.tabs, false);
        for (const EditorTab tab : c.tabs) {
            // An empty optional equals no tab, so in the first two rows each offered tab is
            // expected in its resting look.
            const bool lit = c.highlighted == tab;
            EXPECT_EQ(b.bar->targetFill(tab), lit ? selectedFill : QColor(Qt::transparent)) << title(tab).toStdString();
            EXPECT_EQ(b.bar->targetLabelColor(tab), lit ? QColor(Qt::white) : restingLabel) << title(tab).toStdString();
        }
    }
}

// Hover and selection are tracked separately: the selected tab is reported as hovered too, but its
// fill stays at 0.12 white. An unselected tab gets the fainter 0.04 and goes back to transparent
// on leaving.
TEST(EditorTabBarTest, HoverFillsOnlyUnselectedTabsAndLeavingClearsIt)
{
    Bar b(EditorTab::background, all, false);
    QAbstractButton *selected = b.bar->button(EditorTab::background);
    QAbstractButton *other = b.bar->button(EditorTab::settings);

    hoverEnter(*selected);
    EXPECT_EQ(b.bar->hoveredTab(), EditorTab::background);
    EXPECT_EQ(b.bar->targetFill(EditorTab::background), QColor::fromRgbF(1, 1, 1, 0.12f))
        << "the selected fill wins over the hover fill";
    hoverLeave(*selected);
    EXPECT_EQ(b.bar->hoveredTab(), std::nullopt);

    hoverEnter(*other);
    EXPECT_EQ(b.bar->hoveredTab(), EditorTab::settings);
    EXPECT_EQ(b.bar->targetFill(EditorTab::settings), QColor::fromRgbF(1, 1, 1, 0.04f));
    hoverLeave(*other);
    EXPECT_EQ(b.bar->hoveredTab(), std::nullopt);
    EXPECT_EQ(b.bar->targetFill(EditorTab::settings), QColor(Qt::transparent));
}

// Here the selection lives in the editor state and is changed behind the bar's back. A change
// reaches a visible bar when the clock is drained, so each step sets, drains and then reads.
TEST(EditorTabBarTest, ASelectionMadeElsewhereShowsOnTheNextTurn)
{
    kit::TestClock clock;
    ComplicationEditingState editing;
    // Declared before the bar, whose binding holds a reference to it, so that it outlives the bar.
    DesktopEditorState state(&editing);
    EditorTabBar bar(ToviraBinding<Selection> { [&state] { return state.tabSelection(); },
                         [&state](const Selection &tab) { state.setTabSelection(tab); } },
        all, false, false, false);
    bar.show();
    // Nothing has been selected yet, so this also fixes the starting point: a new state begins on
    // the background tab.
    EXPECT_EQ(bar.targetLabelColor(EditorTab::background), QColor(Qt::white));
    state.setTabSelection(EditorTab::moveResize);
    clock.drain();
    EXPECT_EQ(bar.targetLabelColor(EditorTab::moveResize), QColor(Qt::white));
    EXPECT_EQ(bar.targetFill(EditorTab::background), QColor(Qt::transparent));

    // And again: the bar keeps following.
    state.setTabSelection(std::nullopt);
    clock.drain();
    EXPECT_EQ(bar.targetFill(EditorTab::moveResize), QColor(Qt::transparent));

    // Hidden (its window taken down), it reads nothing until shown again.
    bar.hide();
    // Changed while the bar is hidden. After the drain the fill is still transparent, because the
    // last value the bar read was the empty selection.
    state.setTabSelection(EditorTab::settings);
    clock.drain();
    EXPECT_EQ(bar.targetFill(EditorTab::settings), QColor(Qt::transparent));
    bar.show();
    // No drain in between: showing the bar has to read the current selection itself. The change
    // after it proves that following has resumed as well.
    EXPECT_EQ(bar.targetFill(EditorTab::settings), QColor::fromRgbF(1, 1, 1, 0.12f));
    state.setTabSelection(EditorTab::background);
    clock.drain();
    EXPECT_EQ(bar.targetLabelColor(EditorTab::background), QColor(Qt::white)) << "and follows again";
}

TEST(EditorTabBarTest, TitlesAreCutOnlyWhenAsked)
{
    for (const bool truncates : { false, true }) {
        SCOPED_TRACE(truncates ? "truncating" : "not truncating");
        // Inside a window, as in the top bar: a window alone would keep its layout's minimum size.
        QWidget window;
        // Declared after the window on purpose. The bar becomes the window's child but is owned by
        // a unique_ptr, so it must be deleted first; in the other order the window would delete it
        // and the pointer would do so again.
        Bar b(std::nullopt, all, false, truncates);
        b.bar->setParent(&window);
        window.show();
        // The size hint is the width the full title needs, whatever width the button has at the
        // moment.
        const int ideal = b.bar->button(EditorTab::moveResize)->sizeHint().width();
        // Half the ideal width cannot hold all the titles, so the bar must either shorten them or
        // let its buttons keep their width.
        b.bar->setGeometry(0, 0, b.bar->sizeHint().width() / 2, b.bar->sizeHint().height());
        const int width = b.bar->button(EditorTab::moveResize)->width();
        if (truncates) {
            EXPECT_LT(width, ideal);
            EXPECT_TRUE(b.bar->isTitleTruncated(EditorTab::moveResize));
        } else {
            EXPECT_EQ(width, ideal) << "the button keeps its ideal width";
            EXPECT_FALSE(b.bar->isTitleTruncated(EditorTab::moveResize));
        }
    }
}

// With no tabs no text is measured, so the hint is the padding alone and 12 x 8 holds whatever the
// font.
TEST(EditorTabBarTest, TheShadowsRoomIsKeptOnlyWithTheShadow)
{
    Bar plain(std::nullopt, {}, false, false, false);
    EXPECT_EQ(plain.bar->sizeHint(), QSize(12, 8)) << "no tabs: the padded, empty capsule";
    // Without a shadow the capsule fills the widget to its edges.
    EXPECT_EQ(plain.bar->capsuleRect(), QRectF(plain.bar->rect()));

    Bar shadowed(std::nullopt, {}, false, false, true);
    // The extra width is room for the shadow around the capsule; its exact amount is left open,
    // while the capsule's own size is fixed by the next check.
    EXPECT_GT(shadowed.bar->sizeHint().width(), 12);
    EXPECT_EQ(shadowed.bar->capsuleRect().size(), QSizeF(12, 8)) << "the capsule itself is the same";
}

TEST(EditorTabBarLookTest, SelectedAndPlainTabs)
{
    const struct
    {
        const char *name;
        bool shadow;
    } cases[] = { { "tab-bar", false }, { "tab-bar-shadow", true } };
    for (const auto &c : cases) {
        // One tab selected and the others plain, so a single picture covers both looks.
        Bar b(EditorTab::watchColor, all, false, false, c.shadow);
        expectMatchesApprovedInBothAppearances(*b.bar, QString::fromLatin1(c.name));
    }
}

} // namespace

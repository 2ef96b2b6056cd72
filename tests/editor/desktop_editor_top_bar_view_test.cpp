// The editor's top bar: the reset group per tab and per stored offset and scale, following resets and tab
// changes, its buttons reaching the editing session, the action group's width, accessibility, its look.
#include "editor/desktop_editor_top_bar_view.h"

#include "desktop_editor_test_support.h"
#include "editor/desktop_editor_action_button.h"
#include "editor/editor_tab_bar.h"
#include "editor/top_bar_reset_button.h"
#include "ui_snapshot.h"

#include <QAbstractButton>
#include <QAccessible>

#include <memory>

namespace {

using Selection = std::optional<EditorTab>;

void click(QAbstractButton *button)
{
    mouseClick(button, button->rect().center());
}

class DesktopEditorTopBarViewTest : public DesktopEditorFixture
{
protected:
    // The views, store() and the reset callbacks share this id together with displayId(0). With
    // different ids a test would store a placement that the bar does not look at.
    static constexpr const char *faceId = "flip-type";

    // Builds a bar wired to the fixture's own state, settings and counters and shows it at once.
    // The callbacks capture the fixture, so the tests keep the view as a local that is gone before
    // the fixture is.
    std::unique_ptr<DesktopEditorTopBarView> makeView(const QString &faceName = QStringLiteral("Departure"))
    {
        auto view = std::make_unique<DesktopEditorTopBarView>(faceName, QString::fromLatin1(faceId), displayId(0),
            settings,
            ToviraBinding<Selection> { [this] { return state.tabSelection(); },
                [this](const Selection &tab) { state.setTabSelection(tab); } },
            allEditorTabs(), [this] { ++openAppCalls; }, [this] { ++exitCalls; },
            [this] { settings.resetPlacementOffsets(QString::fromLatin1(faceId), displayId(0)); },
            [this] { settings.resetPlacementScale(QString::fromLatin1(faceId), displayId(0)); });
        view->resize(view->sizeHint());
        view->show();
        return view;
    }

    // Writes a whole placement, not a change to the stored one: store(false, true) leaves a scale
    // of 0.8 and no offset, whatever was there before. A part that is not asked for stays absent
    // and is not written as a zero.
    void store(bool offset, bool scale)
    {
        FacePlacement placement;
        if (offset)
            placement.clockOffsetX = 0.1;
        if (scale)
            placement.clockScale = 0.8;
        settings.setFacePlacement(placement, QString::fromLatin1(faceId), displayId(0));
    }

    // What the bar shows of the reset group: nothing, or which of its buttons.
    static QString resets(const DesktopEditorTopBarView &view)
    {
        // The group is asked first because isHidden() tells whether the button itself was hidden;
        // a button in a hidden group can still answer false.
        if (!view.showsResetGroup())
            return QStringLiteral("none");
        QStringList shown;
        if (!view.resetPositionButton()->isHidden())
            shown.append(QStringLiteral("position"));
        if (!view.resetSizeButton()->isHidden())
            shown.append(QStringLiteral("size"));
        // A group that shows without a button gives an empty string, which differs from "none", so
        // that state fails the comparisons as well.
        return shown.join(QLatin1Char('+'));
    }

    int openAppCalls = 0;
    int exitCalls = 0;
};

// A new bar is built for each row after the placement and the tab are set, so this covers what the
// bar reads when it is built. Following later changes is left to the next test.
TEST_F(DesktopEditorTopBarViewTest, TheResetGroupShowsOnMoveAndResizeForWhatIsStored)
{
    const struct
    {
        const char *name;
        Selection tab;
        bool offset;
        bool scale;
        const char *expected;
    } cases[] = {
        { "move & resize, nothing stored", EditorTab::moveResize, false, false, "none" },
        { "move & resize, an offset", EditorTab::moveResize, true, false, "position" },
        { "move & resize, a scale", EditorTab::moveResize, false, true, "size" },
        { "move & resize, both", EditorTab::moveResize, true, true, "position+size" },
        { "background, both", EditorTab::background, true, true, "none" },
        { "settings, both", EditorTab::settings, true, true, "none" },
        { "no tab, both", std::nullopt, true, true, "none" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one settings object, so both halves are cleared before the row's own
        // placement goes in.
        settings.resetPlacementOffsets(QString::fromLatin1(faceId), displayId(0));
        settings.resetPlacementScale(QString::fromLatin1(faceId), displayId(0));
        store(c.offset, c.scale);
        state.setTabSelection(c.tab);
        // Draining before the bar exists lets the queued effects of these changes run first, so
        // they cannot start a transition in the new bar.
        clock.drain();
        const std::unique_ptr<DesktopEditorTopBarView> view = makeView();
        EXPECT_EQ(resets(*view), QString::fromLatin1(c.expected));
        // Presence runs from 0 to 1 and lies between them during a transition. A bar built with
        // the group showing has to be at exactly 1 straight away.
        EXPECT_EQ(view->resetGroupPresence(), view->showsResetGroup() ? 1 : 0) << "no transition when built";
    }
}

TEST_F(DesktopEditorTopBarViewTest, TheResetGroupFollowsResetsAndTabsAndGivesItsRoomBackAfterFading)
{
    store(true, true);
    state.setTabSelection(EditorTab::moveResize);
    clock.drain();
    const std::unique_ptr<DesktopEditorTopBarView> view = makeView();
    const int wide = view->sizeHint().width();
    ASSERT_EQ(resets(*view), QStringLiteral("position+size"));

    click(view->resetPositionButton());
    clock.drain();
    EXPECT_EQ(resets(*view), QStringLiteral("size")) << "the size stays while a scale is stored";
    EXPECT_LT(view->sizeHint().width(), wide);

    click(view->resetSizeButton());
    clock.drain();
    // wantsResetGroup() is the state aimed at and is already false here, while showsResetGroup()
    // stays true until the fade is over and the room is given back.
    EXPECT_FALSE(view->wantsResetGroup());
    EXPECT_TRUE(view->showsResetGroup()) << "it fades out where it is first";
    clock.advance(DesktopEditorTopBarView::resetGroupTransitionDuration);
    EXPECT_EQ(resets(*view), QStringLiteral("none"));
    EXPECT_EQ(view->resetGroupPresence(), 0);

    // A new placement brings it back, scaled up and faded in.
    store(false, true);
    clock.drain();
    EXPECT_EQ(resets(*view), QStringLiteral("size"));
    EXPECT_LT(view->resetGroupPresence(), 1);
    clock.advance(DesktopEditorTopBarView::resetGroupTransitionDuration);
    EXPECT_EQ(view->resetGroupPresence(), 1);

    // Another tab takes it away even though a scale is stored; coming back in time keeps it.
    state.setTabSelection(EditorTab::background);
    clock.drain();
    EXPECT_FALSE(view->wantsResetGroup());
    // The clock is drained but not advanced between the two tab changes, so the fade has not
    // ended. The full advance afterwards shows that the interrupted fade does not finish later and
    // take the group away.
    state.setTabSelection(EditorTab::moveResize);
    clock.drain();
    clock.advance(DesktopEditorTopBarView::resetGroupTransitionDuration);
    EXPECT_EQ(resets(*view), QStringLiteral("size"));
    state.setTabSelection(EditorTab::settings);
    clock.drain();
    clock.advance(DesktopEditorTopBarView::resetGroupTransitionDuration);
    EXPECT_EQ(resets(*view), QStringLiteral("none"));

    // Hidden with its window, the bar reads again only when shown.
    view->hide();
    state.setTabSelection(EditorTab::moveResize);
    clock.drain();
    // The tab is right and a scale is stored, but the hidden bar still holds its old answer.
    // show() brings it up to date without a drain or an advance.
    EXPECT_FALSE(view->wantsResetGroup());
    view->show();
    EXPECT_EQ(resets(*view), QStringLiteral("size"));
}

TEST_F(DesktopEditorTopBarViewTest, TabsAndActionsGoOutThroughTheBindingAndTheCallbacks)
{
    const std::unique_ptr<DesktopEditorTopBarView> view = makeView();
    click(view->tabBar()->button(EditorTab::moveResize));
    // No drain is needed, because the binding writes the selection into the state during the
    // click.
    EXPECT_EQ(state.tabSelection(), EditorTab::moveResize);
    click(view->openAppButton());
    click(view->exitButton());
    EXPECT_EQ(openAppCalls, 1);
    EXPECT_EQ(exitCalls, 1);

    // Absent reset callbacks make their buttons do nothing.
    store(true, true);
    // The binding answers move & resize whatever happens and drops what is written to it, so the
    // group shows without a change to the fixture's state. The four empty callbacks are open, exit
    // and the two resets.
    DesktopEditorTopBarView bare(QStringLiteral("Departure"), QString::fromLatin1(faceId), displayId(0), settings,
        ToviraBinding<Selection> { [] { return Selection(EditorTab::moveResize); }, [](const Selection &) {} },
        allEditorTabs(), {}, {}, {}, {});
    ASSERT_EQ(resets(bare), QStringLiteral("position+size"));
    click(bare.resetPositionButton());
    click(bare.openAppButton());
    EXPECT_TRUE(settings.hasCustomOffset(QString::fromLatin1(faceId), displayId(0)));
}

TEST_F(DesktopEditorTopBarViewTest, ALongFaceNameNeverSqueezesTheActionGroup)
{
    const std::unique_ptr<DesktopEditorTopBarView> shortName = makeView();
    const int actionWidth = shortName->actionGroup()->sizeHint().width();
    // Declared before the long bar, so the bar is destroyed first and the window does not find it
    // among its children.
    QWidget window;
    const std::unique_ptr<DesktopEditorTopBarView> view
        = makeView(QStringLiteral("A face whose name goes on and on and on and on and on"));
    EXPECT_GT(view->sizeHint().width(), shortName->sizeHint().width()) << "the bar widens for the name";
    view->setParent(&window);
    window.show();
    // The bar gets 60 points less than even the short name asks for, so something has to give way.
    // The checks below say that it is the name, cut with an ellipsis, and not the buttons.
    view->setGeometry(0, 0, shortName->sizeHint().width() - 60, view->sizeHint().height());
    EXPECT_EQ(view->actionGroup()->width(), actionWidth);
    EXPECT_EQ(view->openAppButton()->width(), view->openAppButton()->sizeHint().width());
    EXPECT_EQ(view->exitButton()->width(), view->exitButton()->sizeHint().width());
    EXPECT_TRUE(view->displayedFaceName().endsWith(QStringLiteral("…"))) << view->displayedFaceName().toStdString();
    view->setParent(nullptr);
}

TEST_F(DesktopEditorTopBarViewTest, ActionButtonsTellTheirShortcutsToAssistiveTechnologies)
{
    const std::unique_ptr<DesktopEditorTopBarView> view = makeView();
    const struct
    {
        const char *name;
        QAbstractButton *button;
        const char *label;
        const char *hint;
        QStringList keys;
    } cases[] = {
        { "open", view->openAppButton(), "Open Tovira", "Keyboard shortcut: Ctrl+O",
            { QStringLiteral("Ctrl"), QStringLiteral("O") } },
        { "exit", view->exitButton(), "Exit edit mode", "Keyboard shortcut: esc", { QStringLiteral("esc") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(c.button);
        // The checks below go through the interface, so a missing one ends the test here.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), QString::fromUtf8(c.label));
        EXPECT_EQ(element->text(QAccessible::Description), QString::fromUtf8(c.hint));
        EXPECT_EQ(static_cast<DesktopEditorActionButton *>(c.button)->shortcutKeys(), c.keys);
        EXPECT_EQ(element->childCount(), 0) << "the key caps are not read apart";
    }
    EXPECT_EQ(DesktopEditorActionButton::shortcutHint({}), QString()) << "no keys, no hint";
    // With no keys the description has to be empty, not the words "Keyboard shortcut:" with
    // nothing after them.
    DesktopEditorActionButton plain(QStringLiteral("Plain"), {}, {}, Qt::white,
        DesktopEditorActionButton::BackgroundStyle::translucent, {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&plain)->text(QAccessible::Description), QString());
}

// Compares the alpha with and without the pointer, not against fixed values, so the colours can be
// tuned as long as the direction stays. On the reset button the two parts go opposite ways: the
// fill gets fainter and the glyph stronger.
TEST_F(DesktopEditorTopBarViewTest, FillsGetFainterUnderThePointerExceptTheExitButtonsRed)
{
    using Style = DesktopEditorActionButton::BackgroundStyle;
    EXPECT_LT(DesktopEditorActionButton::fill(Style::translucent, true).alphaF(),
        DesktopEditorActionButton::fill(Style::translucent, false).alphaF());
    EXPECT_GT(DesktopEditorActionButton::fill(Style::exitRed, true).alphaF(),
        DesktopEditorActionButton::fill(Style::exitRed, false).alphaF());
    EXPECT_LT(TopBarResetButton::fill(true).alphaF(), TopBarResetButton::fill(false).alphaF());
    EXPECT_GT(TopBarResetButton::glyphColor(true).alphaF(), TopBarResetButton::glyphColor(false).alphaF());
}

// The bar in the editing session's top-bar window: resets reach the session, and the window follows the
// bar's width.
class DesktopEditorTopBarSessionTest : public DesktopEditorFixture
{
protected:
    DesktopEditorController &begin()
    {
        DesktopEditorController::Environment environment;
        environment.state = &state;
        environment.settings = &settings;
        environment.complicationEditing = &complicationEditing;
        environment.platform = &platform;
        environment.windowRoles = &roles;
        environment.desktopWindows = [this] { return &desktopStates; };
        environment.mainWindow = [] { return nullptr; };
        environment.controllerSource = &controllerSource;
        environment.stateSource = &stateSource;
        environment.rootViews.makeTopBarView = &DesktopEditorTopBarView::make;
        controller = std::make_unique<DesktopEditorController>(std::move(environment));
        // beginEditing() gets no face, so the session takes up the one on the desktop. The windows
        // that show it therefore have to be built first.
        buildDesktopWindows(face);
        controller->beginEditing(nullptr, displayId(0));
        clock.drain();
        return *controller;
    }

    // Looks the bar up again at each call, since the window and its view belong to the session.
    // The result is null when there is no top-bar window or its root view is of another class.
    DesktopEditorTopBarView *bar() const
    {
        return controller->topBarPanel() ? qobject_cast<DesktopEditorTopBarView *>(controller->topBarPanel()->rootView())
                                         : nullptr;
    }

    std::shared_ptr<EditorTestFace> face = std::make_shared<EditorTestFace>(QStringLiteral("plain"), 0);
};

TEST_F(DesktopEditorTopBarSessionTest, AResetClickReachesTheSessionAndTheWindowNarrowsAfterwards)
{
    begin();
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->tabBar()->tabs(), state.availableTabs());
    const int narrow = controller->topBarPanel()->width();

    // The fields are scale, x offset and y offset: 0.8, 0.1 and nothing for y, which is enough to
    // bring up both reset buttons.
    settings.setFacePlacement(FacePlacement { 0.8, 0.1, std::nullopt }, face->id(), displayId(0));
    click(bar()->tabBar()->button(EditorTab::moveResize));
    clock.drain();
    // Qt posts layout requests as events, so they are sent out here before the window's width is
    // read.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(bar()->wantsResetGroup(), true);
    EXPECT_GT(controller->topBarPanel()->width(), narrow) << "the window widens for the reset group";

    click(bar()->resetPositionButton());
    EXPECT_FALSE(settings.hasCustomOffset(face->id(), displayId(0)));
    click(bar()->resetSizeButton());
    EXPECT_FALSE(settings.hasCustomScale(face->id(), displayId(0)));
    clock.drain();
    // The bar holds the group's room until the fade is over, so the window can be back at its
    // first width only after this advance.
    clock.advance(DesktopEditorTopBarView::resetGroupTransitionDuration);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(controller->topBarPanel()->width(), narrow) << "and narrows once the group is gone";

    click(bar()->exitButton());
    EXPECT_FALSE(state.isActive());
}

TEST_F(DesktopEditorTopBarViewTest, LooksOnEveryTabAndWithResets)
{
    // Stored once for the whole table. The group shows on move & resize alone, so the other five
    // pictures also check that a stored placement leaves those tabs unchanged.
    store(true, true);
    const struct
    {
        const char *name;
        Selection tab;
    } cases[] = {
        { "top-bar-background", EditorTab::background },
        { "top-bar-clock-color", EditorTab::watchColor },
        { "top-bar-flap-color", EditorTab::flapColor },
        { "top-bar-complications", EditorTab::complication },
        { "top-bar-settings", EditorTab::settings },
        { "top-bar-move-resize-resets", EditorTab::moveResize },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.setTabSelection(c.tab);
        clock.drain();
        const std::unique_ptr<DesktopEditorTopBarView> view = makeView();
        expectMatchesApprovedInBothAppearances(*view, QString::fromLatin1(c.name));
    }
}

} // namespace

// The editor's top bar on a real display under a compositor (scripts/e2e-session, openbox, picom, the
// test face): clicks on its tabs select them, a stored placement widens its window for the reset buttons
// and their clicks narrow it again, "Open Tovira" and "Exit edit mode" end edit mode.
#include "editor/editor_e2e_fixture.h"

#include "editor/desktop_editor_action_button.h"
#include "editor/desktop_editor_top_bar_view.h"
#include "editor/editor_tab_bar.h"
#include "editor/top_bar_reset_button.h"
#include "faces/core/clock_face.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

namespace {

// The window's width as xwininfo reports it.
int xwininfoWidth(WId window)
{
    const std::optional<QString> info
        = e2e::run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    // Gives 0 when the command fails or prints no width, so a wait for a wider window keeps
    // waiting instead of passing by mistake.
    return QRegularExpression(QStringLiteral("Width:\\s*(\\d+)")).match(info.value_or(QString())).captured(1).toInt();
}

// In global coordinates, as of this moment: the point does not follow a widget that is moved
// afterwards.
QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

class DesktopEditorTopBarE2E : public EditorE2E
{
protected:
    DesktopEditorTopBarE2E()
        : EditorE2E({ .compositor = true })
    {
    }

    void addRootViews(DesktopEditorRootViews &rootViews) override
    {
        // Makes the panel's root view the type that `bar` casts to.
        rootViews.makeTopBarView = &DesktopEditorTopBarView::make;
    }

    void SetUp() override
    {
        EditorE2E::SetUp();
        // A fatal failure in the base `SetUp` only returns from that function, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        editor->beginEditing(nullptr, DisplayDescriptor::displayIdForScreen(screens.screens().first()));
        ASSERT_TRUE(editor->state().isActive());
        ASSERT_TRUE(editor->topBarPanel());
        // The window system shows the panel asynchronously, and a click sent before it is viewable
        // would miss it.
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(editor->topBarPanel()->winId()); }));
    }

    // Null when there is no panel or its root view is of another type, hence the check at the
    // start of each test.
    DesktopEditorTopBarView *bar() const
    {
        return editor->topBarPanel() ? qobject_cast<DesktopEditorTopBarView *>(editor->topBarPanel()->rootView())
                                     : nullptr;
    }

    void screenshot(const char *name) const
    {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::temp().filePath(QString::fromLatin1(name)));
    }
};

TEST_F(DesktopEditorTopBarE2E, TabClicksSelectAndTheResetButtonsComeAndGoWithTheWindowsWidth)
{
    ASSERT_NE(bar(), nullptr);
    const QString faceId = editor->state().editingFace()->id();
    const QString displayId = editor->state().activeDisplayId();
    // A placement left in the settings would already call for reset buttons and spoil the narrow
    // width measured below.
    settings.resetPlacementOffsets(faceId, displayId);
    settings.resetPlacementScale(faceId, displayId);

    ASSERT_TRUE(e2e::clickUntil(centreOf(bar()->tabBar()->button(EditorTab::settings)),
        [&] { return editor->state().tabSelection() == EditorTab::settings; }));
    ASSERT_TRUE(e2e::clickUntil(centreOf(bar()->tabBar()->button(EditorTab::moveResize)),
        [&] { return editor->state().tabSelection() == EditorTab::moveResize; }));
    const WId window = editor->topBarPanel()->winId();
    // Waits for the real window to catch up with the widget, so that `narrow` is not read in the
    // middle of a resize.
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoWidth(window) == editor->topBarPanel()->width(); }));
    const int narrow = xwininfoWidth(window);

    // What a drag of the clock stores at its end.
    settings.setFacePlacement(FacePlacement { 0.8, 0.1, -0.05 }, faceId, displayId);
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoWidth(window) > narrow; })) << "widens for the reset group";
    // The width alone does not show that the group has fully appeared, which the screenshot and
    // the clicks need.
    EXPECT_TRUE(e2e::waitUntil([&] { return bar()->resetGroupPresence() >= 1; }));
    screenshot("tovira-editor-top-bar-resets.png");

    ASSERT_TRUE(e2e::clickUntil(centreOf(bar()->resetPositionButton()),
        [&] { return !settings.hasCustomOffset(faceId, displayId); }));
    // The next click point is computed once, before the click is sent, so the position button must
    // be gone and the size button still visible by then.
    ASSERT_TRUE(e2e::waitUntil([&] { return bar()->resetSizeButton()->isVisible() && !bar()->resetPositionButton()->isVisible(); }));
    ASSERT_TRUE(e2e::clickUntil(centreOf(bar()->resetSizeButton()),
        [&] { return !settings.hasCustomScale(faceId, displayId); }));
    // Must return to exactly the first width, not just to a smaller one.
    EXPECT_TRUE(e2e::waitUntil([&] { return xwininfoWidth(window) == narrow; })) << "narrows once the group is gone";
    screenshot("tovira-editor-top-bar.png");
}

TEST_F(DesktopEditorTopBarE2E, ExitEditModeEndsEditing)
{
    ASSERT_NE(bar(), nullptr);
    // The condition asks the editor's state and not the bar, which may go away together with the
    // session.
    EXPECT_TRUE(e2e::clickUntil(centreOf(bar()->exitButton()), [&] { return !editor->state().isActive(); }));
}

TEST_F(DesktopEditorTopBarE2E, OpenToviraEndsEditingForTheMainWindow)
{
    ASSERT_NE(bar(), nullptr);
    // What is checked is the end of editing; the main window itself is not looked at.
    EXPECT_TRUE(e2e::clickUntil(centreOf(bar()->openAppButton()), [&] { return !editor->state().isActive(); }));
}

} // namespace

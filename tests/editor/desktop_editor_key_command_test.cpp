/*
 * Checks the editor's keyboard commands at three depths. A table test runs keys and modifiers
 * through the pure mapping from key to command. Further tests call the controller's tab stepping
 * directly, with the shared editing state as both input and result. The rest send real Qt key
 * events to a small window while a session runs, so that the path from key event to command, state
 * change and platform call or notification is covered. Those tests begin editing first and then
 * activate their own window again, because the editor's windows take the activation.
 */
#include "desktop_editor_test_support.h"

#include "editor/desktop_editor_key_command.h"
#include "kit/notification_center.h"
#include "services/app_notifications.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using Kind = DesktopEditorKeyCommand::Kind;

// Escape maps to exit with or without modifiers, while letters and arrows count only with Ctrl
// held; an extra Shift or Alt changes nothing. Ctrl-E shows that Ctrl alone does not make a key
// the editor's: the result is then empty.
TEST(DesktopEditorKeyCommandTest, RecognisesTheEditorKeysWhateverElseIsHeld)
{
    const Qt::KeyboardModifiers none;
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<DesktopEditorKeyCommand> command;
    } cases[] = {
        { "Escape", Qt::Key_Escape, none, DesktopEditorKeyCommand { Kind::exit } },
        { "Shift-Escape", Qt::Key_Escape, Qt::ShiftModifier, DesktopEditorKeyCommand { Kind::exit } },
        { "Ctrl-Escape", Qt::Key_Escape, Qt::ControlModifier, DesktopEditorKeyCommand { Kind::exit } },
        { "Ctrl-O", Qt::Key_O, Qt::ControlModifier, DesktopEditorKeyCommand { Kind::exitAndOpenApp } },
        { "Ctrl-Shift-O", Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier,
            DesktopEditorKeyCommand { Kind::exitAndOpenApp } },
        { "O alone", Qt::Key_O, none, std::nullopt },
        { "Ctrl-Q", Qt::Key_Q, Qt::ControlModifier, DesktopEditorKeyCommand { Kind::quit } },
        { "Ctrl-Left", Qt::Key_Left, Qt::ControlModifier, DesktopEditorKeyCommand { Kind::selectAdjacentTab, -1 } },
        { "Ctrl-Alt-Right", Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier,
            DesktopEditorKeyCommand { Kind::selectAdjacentTab, +1 } },
        { "Left alone", Qt::Key_Left, none, std::nullopt },
        { "Ctrl-E", Qt::Key_E, Qt::ControlModifier, std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktopEditorKeyCommand(c.key, c.modifiers, desktopEditorKeyCharacters(c.key, QString())), c.command)
            << c.name;
}

class DesktopEditorKeysTest : public DesktopEditorFixture
{
protected:
    void SetUp() override
    {
        DesktopEditorFixture::SetUp();
        buildDesktopWindows(face);
    }
    // Initialised with the fixture object, so it exists by the time SetUp builds the desktop
    // windows for it.
    std::shared_ptr<EditorTestFace> face = std::make_shared<EditorTestFace>(QStringLiteral("slotted"), 1);
};

// Steps wrap at both ends: -1 from background gives settings, +1 from settings gives background.
// With no tab selected, or one the face lacks, there is no position to count from, so either
// direction lands on background.
TEST_F(DesktopEditorKeysTest, TabSteppingWrapsAndStartsFromTheFirstTab)
{
    DesktopEditorController &editor = make();
    editor.beginEditing(nullptr, std::nullopt);
    const struct
    {
        const char *name;
        std::optional<EditorTab> from;
        int offset;
        EditorTab to;
    } cases[] = {
        { "left on the first", EditorTab::background, -1, EditorTab::settings },
        { "right on the last", EditorTab::settings, +1, EditorTab::background },
        { "right", EditorTab::watchColor, +1, EditorTab::complication },
        { "none selected, left", std::nullopt, -1, EditorTab::background },
        { "none selected, right", std::nullopt, +1, EditorTab::background },
        { "a tab the face lacks", EditorTab::flapColor, +1, EditorTab::background },
    };
    for (const auto &c : cases) {
        // Each case sets its own starting tab, so none depends on where the one before ended.
        state.setActiveTab(c.from);
        editor.stepTab(c.offset);
        EXPECT_EQ(state.activeTab(), c.to) << c.name;
    }
}

TEST_F(DesktopEditorKeysTest, WithoutAFaceSteppingChangesNothing)
{
    // No session is begun here, so there is no face to take tabs from. With one, the same step
    // from settings would wrap to background.
    DesktopEditorController &editor = make();
    state.setActiveTab(EditorTab::settings);
    editor.stepTab(+1);
    EXPECT_EQ(state.activeTab(), EditorTab::settings);
}

// A window with a focusable control, a text field and an application shortcut on Ctrl+Right, as the
// commands have. (A text field takes Ctrl+Right for itself, so shortcuts are typed into the control.)
class KeyTarget
{
public:
    KeyTarget()
    {
        control.setParent(&window);
        control.setFocusPolicy(Qt::StrongFocus);
        field.setParent(&window);
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
        action.setShortcutContext(Qt::ApplicationShortcut);
        // A shortcut is live only once its action belongs to a widget; the application context
        // then lets it fire whichever of the program's windows is active.
        window.addAction(&action);
        QObject::connect(&action, &QAction::triggered, [this] { ++triggered; });
        window.show();
        activate();
    }
    // The editor's windows take the activation when they show; a click would give it back.
    void activate()
    {
        // The window must be active first: focus set in an inactive window does not take effect
        // until it is activated.
        QApplication::setActiveWindow(&window);
        control.setFocus();
    }
    // Declared before its children so that it is destroyed after them. Each child then leaves its
    // parent first; the other way round the window would delete members it does not own.
    QWidget window;
    QWidget control;
    QLineEdit field;
    QAction action;
    int triggered = 0;
};

TEST_F(DesktopEditorKeysTest, TheFilterTakesRecognisedKeysOnlyAndBeforeTheShortcuts)
{
    DesktopEditorController &editor = make();
    KeyTarget target;
    // Proves that the shortcut fires without a session, so that a count still at 1 later means the
    // editor took the key.
    QTest::keyClick(&target.control, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(target.triggered, 1);
    editor.beginEditing(nullptr, std::nullopt);
    ASSERT_TRUE(editor.hasKeyboardMonitor());
    target.activate();

    QTest::keyClick(&target.control, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(target.triggered, 1);
    EXPECT_EQ(state.activeTab(), EditorTab::watchColor);

    // Unrecognised keys go on to the focused control.
    QTest::keyClicks(&target.field, QStringLiteral("o"));
    EXPECT_EQ(target.field.text(), QStringLiteral("o"));

    QTest::keyClick(&target.control, Qt::Key_Escape);
    // Ending the session must also remove the key monitor, or the shortcut below would stay
    // swallowed and the count would not reach 2.
    EXPECT_FALSE(state.isActive());
    EXPECT_FALSE(editor.hasKeyboardMonitor());

    // Without a session the shortcut is the application's again.
    target.activate();
    QTest::keyClick(&target.control, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(target.triggered, 2);
}

TEST_F(DesktopEditorKeysTest, QuitGivesTheProgramsBackBeforeTerminating)
{
    platform.applications = { { 200, { 2 }, true, false } };
    DesktopEditorController &editor = make();
    KeyTarget target;
    editor.beginEditing(nullptr, std::nullopt);
    target.activate();
    QTest::keyClick(&target.control, Qt::Key_Q, Qt::ControlModifier);
    // Exactly one termination is expected, and its list holds the 200 set up above.
    ASSERT_EQ(platform.terminations.size(), 1);
    EXPECT_EQ(platform.terminations.first(), (QList<qint64> { 200 }));
}

TEST_F(DesktopEditorKeysTest, CtrlOEndsAndAsksForTheMainWindow)
{
    DesktopEditorController &editor = make();
    KeyTarget target;
    editor.beginEditing(nullptr, std::nullopt);
    target.activate();
    int requests = 0;
    const auto observer = kit::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::showMainWindow, nullptr, [&](const kit::Notification &) { ++requests; });
    QTest::keyClick(&target.control, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(state.isActive());
    // Read as soon as the key is handled, so it counts only requests posted during that handling.
    EXPECT_EQ(requests, 1);
}

} // namespace

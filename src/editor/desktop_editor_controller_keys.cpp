// The editor's keys: while a session runs, an application event filter turns Escape, Ctrl+O, Ctrl+Q and
// Ctrl+Left/Right into editor commands and consumes them; every other press goes on as usual.
#include "editor/desktop_editor_controller.h"

#include "editor/desktop_editor_key_command.h"

#include <QCoreApplication>
#include <QKeyEvent>

void DesktopEditorController::installKeyboardMonitor()
{
    if (m_keyboardMonitorInstalled)
        return;
    // Installed last, it sees key events before the face shortcut's filter installed at launch.
    QCoreApplication::instance()->installEventFilter(this);
    m_keyboardMonitorInstalled = true;
}

void DesktopEditorController::removeKeyboardMonitor()
{
    if (!m_keyboardMonitorInstalled)
        return;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_keyboardMonitorInstalled = false;
}

bool DesktopEditorController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The shortcut override comes first: accepting it keeps application shortcuts (Next Face on Ctrl+Right,
    // Quit on Ctrl+Q) from firing, so the press itself arrives here.
    const bool perform = type == QEvent::KeyPress;
    if (!handleKeyPress(key->key(), key->modifiers(), key->text(), perform))
        return false;
    event->accept();
    return true;
}

bool DesktopEditorController::handleKeyPress(
    int key, Qt::KeyboardModifiers modifiers, const QString &text, bool perform)
{
    if (!m_state.isActive())
        return false;
    const std::optional<DesktopEditorKeyCommand> command
        = desktopEditorKeyCommand(key, modifiers, desktopEditorKeyCharacters(key, text));
    if (!command)
        return false;
    if (!perform)
        return true;
    switch (command->kind) {
    case DesktopEditorKeyCommand::Kind::exit:
        endEditing(false);
        break;
    case DesktopEditorKeyCommand::Kind::exitAndOpenApp:
        endEditing(true);
        break;
    case DesktopEditorKeyCommand::Kind::quit:
        unhideHiddenApplications();
        m_platform.terminate();
        break;
    case DesktopEditorKeyCommand::Kind::selectAdjacentTab:
        stepTab(command->offset);
        break;
    }
    return true;
}

void DesktopEditorController::stepTab(int offset)
{
    const QList<EditorTab> tabs = m_state.availableTabs();
    if (tabs.isEmpty())
        return;
    const qsizetype count = tabs.size();
    const std::optional<EditorTab> current = m_state.activeTab();
    const qsizetype index = current ? tabs.indexOf(*current) : -1;
    const EditorTab next = index >= 0 ? tabs[((index + offset) % count + count) % count] : tabs.first();
    m_state.setTabSelection(next);
}

/*
 * Turns a key press into an editor command without touching any state:
 * desktopEditorKeyCharacters() gives the letter in the form that desktopEditorKeyCommand()
 * compares, and the latter weighs it with the key code and the modifiers.
 */
#include "editor/desktop_editor_key_command.h"

std::optional<DesktopEditorKeyCommand> desktopEditorKeyCommand(
    int key, Qt::KeyboardModifiers modifiers, const std::optional<QString> &charactersIgnoringModifiers)
{
    using Kind = DesktopEditorKeyCommand::Kind;
    if (key == Qt::Key_Escape)
        return DesktopEditorKeyCommand { Kind::exit };
    const bool command = modifiers.testFlag(Qt::ControlModifier);
    // A press without a character skips only the letter commands; Ctrl with an arrow is matched by
    // key code further down.
    if (charactersIgnoringModifiers && command) {
        const QString characters = charactersIgnoringModifiers->toLower();
        if (characters == QLatin1String("o"))
            return DesktopEditorKeyCommand { Kind::exitAndOpenApp };
        if (characters == QLatin1String("q"))
            return DesktopEditorKeyCommand { Kind::quit };
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (key == Qt::Key_Left)
            return DesktopEditorKeyCommand { Kind::selectAdjacentTab, -1 };
        if (key == Qt::Key_Right)
            return DesktopEditorKeyCommand { Kind::selectAdjacentTab, +1 };
    }
    return std::nullopt;
}

// Qt's letter keys are consecutive, so Key_O lies 14 after Key_A and gives "o", whatever `text`
// holds.
std::optional<QString> desktopEditorKeyCharacters(int key, const QString &text)
{
    // With Ctrl held the text is a control character, not the key's letter.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

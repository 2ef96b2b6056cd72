#pragma once

#include <QString>
#include <Qt>

#include <optional>

// What a key press means while the desktop editor is open.
struct DesktopEditorKeyCommand
{
    enum class Kind {
        exit, // end editing, the main window not opened
        exitAndOpenApp, // end editing and open the main window
        quit, // give the hidden programs back and terminate
        selectAdjacentTab, // the tab `offset` places away (−1 or +1), wrapping
    };
    Kind kind = Kind::exit;
    int offset = 0;

    bool operator==(const DesktopEditorKeyCommand &) const = default;
};

// The command of a key press: Escape with any modifiers exits; Ctrl (the platform's command key) with "o"
// or "q" (case ignored, as the key's character without modifiers) exits and opens the main window or
// quits; Ctrl with Left or Right steps through the tabs. Other modifiers held neither block nor change a
// match. None for every other press. Pure.
std::optional<DesktopEditorKeyCommand> desktopEditorKeyCommand(
    int key, Qt::KeyboardModifiers modifiers, const std::optional<QString> &charactersIgnoringModifiers);

// The character a key gives without modifiers, as far as the commands need it: the lower-case letter of
// a letter key, else `text`; none when that is empty.
std::optional<QString> desktopEditorKeyCharacters(int key, const QString &text);

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command line of tovira-saver, in XScreenSaver's conventions for hacks (one or two leading dashes):
//   --window-id ID   draw into the window ID (decimal or 0x hexadecimal)
//   --root           draw into the window XSCREENSAVER_WINDOW names, else into a full-screen window
//   --configure      show the options window
// With none of these the program draws into a full-screen window of its own. The last of them wins.
// Unknown arguments and unusable window identifiers are collected to be logged, and otherwise ignored.
struct ScreenSaverProgramOptions
{
    enum class Target {
        ownWindow,
        foreignWindow,
        configure,
    };

    Target target = Target::ownWindow;
    // The window to draw into, for foreignWindow.
    quint32 window = 0;
    // What was ignored and why, one line each, to be logged.
    QStringList notes;

    // `arguments` without the program's name; `xscreensaverWindow` is the value of XSCREENSAVER_WINDOW.
    static ScreenSaverProgramOptions parse(const QStringList &arguments, const QByteArray &xscreensaverWindow);
    // A window identifier: a positive 32-bit number in decimal or with a 0x prefix; 0 when it is none.
    static quint32 parseWindowId(const QString &text);
};

/*
 * Runs a table of command lines through ScreenSaverProgramOptions::parse and checks the target,
 * the window number and how many notes come back. The value of XSCREENSAVER_WINDOW is handed in as
 * an argument, so no row has to change the environment of the test. A window that can't be used
 * falls back to a window of the program's own and leaves a note, while root with no variable set
 * falls back without one.
 */
#include "screensaver/screen_saver_program_options.h"

#include <gtest/gtest.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

using Target = ScreenSaverProgramOptions::Target;

TEST(ScreenSaverProgramOptionsTest, TheCommandLineChoosesWhereToDrawAsXScreenSaverHacksDo)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray xscreensaverWindow;
        Target target;
        quint32 window;
        int notes;
    };
    // 0x100000000 is one more than the largest quint32, so that row proves the number is turned
    // down and not cut to its low 32 bits. In the row that ends with --configure the later option
    // changes the target, but the 0x10 read before it stays in window.
    const Case cases[] = {
        { "nothing: a window of its own", {}, {}, Target::ownWindow, 0, 0 },
        { "window id in hexadecimal", { qs("--window-id"), qs("0x1a00007") }, {}, Target::foreignWindow, 0x1a00007, 0 },
        { "window id with one dash, decimal", { qs("-window-id"), qs("4194311") }, {}, Target::foreignWindow, 4194311,
            0 },
        { "window id after an equals sign", { qs("--window-id=0x2c") }, {}, Target::foreignWindow, 0x2c, 0 },
        { "root names XSCREENSAVER_WINDOW", { qs("-root") }, "0x3e00004", Target::foreignWindow, 0x3e00004, 0 },
        { "root with two dashes", { qs("--root") }, "12345", Target::foreignWindow, 12345, 0 },
        { "root without XSCREENSAVER_WINDOW", { qs("--root") }, {}, Target::ownWindow, 0, 0 },
        { "root with a window that is none", { qs("--root") }, "garbage", Target::ownWindow, 0, 1 },
        { "configure", { qs("--configure") }, {}, Target::configure, 0, 0 },
        { "unknown options are noted and ignored", { qs("-fps"), qs("--window-id"), qs("0x10"), qs("-install") }, {},
            Target::foreignWindow, 0x10, 2 },
        { "window id without a value", { qs("--window-id") }, {}, Target::ownWindow, 0, 1 },
        { "window id of zero", { qs("--window-id"), qs("0") }, {}, Target::ownWindow, 0, 1 },
        { "window id beyond 32 bits", { qs("--window-id"), qs("0x100000000") }, {}, Target::ownWindow, 0, 1 },
        { "the last choice wins", { qs("--window-id"), qs("0x10"), qs("--configure") }, {}, Target::configure, 0x10, 0 },
        { "a plain word is an unknown argument", { qs("window") }, {}, Target::ownWindow, 0, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenSaverProgramOptions options = ScreenSaverProgramOptions::parse(c.arguments, c.xscreensaverWindow);
        EXPECT_EQ(options.target, c.target);
        // For ownWindow the window number has no meaning to the test, so the 0 in those rows is
        // not compared.
        if (c.target != Target::ownWindow) {
            EXPECT_EQ(options.window, c.window);
        }
        EXPECT_EQ(options.notes.size(), c.notes) << options.notes.join(u'\n').toStdString();
    }
}

} // namespace

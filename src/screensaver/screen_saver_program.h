#pragma once

#include <QLatin1StringView>

// tovira-saver: the screen saver as an XScreenSaver hack (see ScreenSaverProgramOptions). It draws
// ToviraScreenSaverView into the window it is given, or into a full-screen window of its own, and keeps
// its settings in a standard defaults domain of its own, so the application's file is never written.
//
// Ending: SIGTERM, SIGINT and SIGHUP stand for the saver's end notice. A full saver stops drawing at once
// and exits 2.0 s later; a second signal, or the destruction of the window it draws into, ends it at once.
// A preview or thumbnail exits at once. Every end writes the pending settings first and exits with
// status 0; so do fatal signals and a lost display (ScreenSaverFatalSignals), and the end signals from the
// program's first line to its last (ScreenSaverEndSignals).
class ScreenSaverProgram
{
public:
    static constexpr QLatin1StringView defaultsDomain { "tovira-saver" };

    ScreenSaverProgram() = delete;

    // The program's main(); the built-in faces must be registered first.
    static int main(int argc, char **argv);
};

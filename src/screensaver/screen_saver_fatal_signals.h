#pragma once

// A screen saver must never take the screen locker down with it: the locker treats a hack that dies of a
// signal (or leaves a core file) as a failure. These guards turn every way the program can die into a
// quiet exit with status 0.
class ScreenSaverFatalSignals
{
public:
    ScreenSaverFatalSignals() = delete;

    // For SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT: writes one line to standard error (write(2), the
    // only safe way inside the handler) and ends the process with _exit(0), on a stack of its own so that
    // a stack overflow is caught too. Core files are switched off. Call first thing in main().
    static void install();

    // An exit() that the program did not ask for (Qt's own exit(1) when the X connection breaks) ends
    // with status 0 after one line on standard error. Call once the application object exists; call
    // markNormalExit() before main() returns.
    static void installExitGuard();
    static void markNormalExit();
};

/*
 * Turns a crash signal or an unrequested exit into one line on standard error and exit status 0.
 * Signals go to a handler on a separate stack, other exits to an atexit function, and both end in
 * _exit, which runs no further exit handlers. A single flag tells a wanted exit from the rest, so
 * it must be set before that exit begins.
 */
#include "screensaver/screen_saver_fatal_signals.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_normalExit = 0;

void writeLine(const char *text)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void onFatalSignal(int signal)
{
    // Fixed texts only: nothing here may allocate or format.
    switch (signal) {
    case SIGSEGV:
        writeLine("tovira-saver: fatal signal SIGSEGV, exiting with status 0\n");
        break;
    case SIGBUS:
        writeLine("tovira-saver: fatal signal SIGBUS, exiting with status 0\n");
        break;
    case SIGFPE:
        writeLine("tovira-saver: fatal signal SIGFPE, exiting with status 0\n");
        break;
    case SIGILL:
        writeLine("tovira-saver: fatal signal SIGILL, exiting with status 0\n");
        break;
    case SIGABRT:
        writeLine("tovira-saver: fatal signal SIGABRT, exiting with status 0\n");
        break;
    default:
        writeLine("tovira-saver: fatal signal, exiting with status 0\n");
        break;
    }
    ::_exit(0);
}

void onUnexpectedExit()
{
    // Returning lets a wanted exit go on with its own status and remaining handlers.
    if (g_normalExit)
        return;
    writeLine("tovira-saver: ended without being asked (lost the display?), exiting with status 0\n");
    ::_exit(0);
}

} // namespace

void ScreenSaverFatalSignals::install()
{
    const struct rlimit noCore = { 0, 0 };
    ::setrlimit(RLIMIT_CORE, &noCore);

    // Room for the handler when the fault was the stack running out.
    static char alternateStack[64 * 1024];
    // The memory is static because it stays in use after this function returns. The registration
    // holds for the calling thread only.
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_ONSTACK the alternate stack would be ignored; SA_RESETHAND restores the default
    // action once the handler is entered.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        ::sigaction(signal, &action, nullptr);
}

void ScreenSaverFatalSignals::installExitGuard()
{
    std::atexit(onUnexpectedExit);
}

void ScreenSaverFatalSignals::markNormalExit()
{
    g_normalExit = 1;
}

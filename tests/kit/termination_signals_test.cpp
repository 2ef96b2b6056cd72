#include "kit/termination_signals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

TEST(TerminationSignalsTest, ASignalBurstRunsTheHandlerOnceOnTheEventLoop)
{
    int calls = 0;
    kit::TerminationSignals termination([&] { ++calls; });
    ASSERT_TRUE(termination.isInstalled());

    ::raise(SIGTERM);
    ::raise(SIGINT);
    EXPECT_EQ(calls, 0); // not inside the signal handler
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

// The handler runs between any two instructions of the interrupted code, which may be about to read errno.
// Many signals before the event loop drains them fill the socket: the handler must neither block nor
// leave the failed write's errno behind.
TEST(TerminationSignalsTest, TheHandlerNeverBlocksAndKeepsErrno)
{
    int calls = 0;
    kit::TerminationSignals termination([&] { ++calls; });
    ASSERT_TRUE(termination.isInstalled());

    int changed = 0;
    for (int i = 0; i < 100000; ++i) {
        errno = ERANGE;
        ::raise(SIGTERM);
        if (errno != ERANGE)
            ++changed;
    }
    EXPECT_EQ(changed, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// A program that names its signals (the screen saver takes SIGHUP too) hears each of them, and gives the
// default handling back when it ends.
TEST(TerminationSignalsTest, NamedSignalsEachRunTheHandler)
{
    int calls = 0;
    {
        kit::TerminationSignals termination({ SIGTERM, SIGINT, SIGHUP }, [&] { ++calls; });
        ASSERT_TRUE(termination.isInstalled());
        for (const int signal : { SIGHUP, SIGTERM, SIGINT }) {
            SCOPED_TRACE(signal);
            const int before = calls;
            ::raise(signal);
            QCoreApplication::processEvents();
            EXPECT_EQ(calls, before + 1);
        }
    }
    struct sigaction action = {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

} // namespace

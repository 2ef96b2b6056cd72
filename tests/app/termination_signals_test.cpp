#include "app/termination_signals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

TEST(TerminationSignalsTest, ASignalBurstRunsTheHandlerOnceOnTheEventLoop)
{
    int calls = 0;
    TerminationSignals termination([&] { ++calls; });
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
    TerminationSignals termination([&] { ++calls; });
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

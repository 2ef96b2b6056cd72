// tovira-saver ends with status 0 however its end notice comes: SIGTERM at once, 10 ms or 50 ms after it
// started (before it has a window or an event loop), and a storm of SIGTERM, SIGINT and SIGHUP through its
// start, its run and its end. The program runs on the offscreen platform, its settings in a folder of the
// test's own.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

class SaverSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Starts the saver with its own full-screen window. Before a program's first instruction no handler
    // of its own can exist, so the launcher holds the three signals blocked across exec (as a careful
    // launcher does); the saver unblocks them once its handler is in place, on its first line.
    void start(QProcess &saver)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(qs("HOME"), home.path());
        environment.insert(qs("XDG_CONFIG_HOME"), home.filePath(qs("config")));
        environment.insert(qs("XDG_DATA_HOME"), home.filePath(qs("data")));
        environment.insert(qs("QT_QPA_PLATFORM"), qs("offscreen"));
        saver.setProcessEnvironment(environment);
        saver.setProcessChannelMode(QProcess::SeparateChannels);
        saver.setChildProcessModifier([] {
            sigset_t blocked;
            sigemptyset(&blocked);
            for (const int signal : { SIGTERM, SIGINT, SIGHUP })
                sigaddset(&blocked, signal);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
        });
        saver.start(qs(TOVIRA_SAVER), {});
        ASSERT_TRUE(saver.waitForStarted(10000));
    }

    // The exit status; -1 when a signal ended it or it did not end within 20 s.
    static int status(QProcess &saver)
    {
        if (saver.state() != QProcess::NotRunning && !saver.waitForFinished(20000)) {
            saver.kill();
            saver.waitForFinished(5000);
            return -1;
        }
        return saver.exitStatus() == QProcess::NormalExit ? saver.exitCode() : -1;
    }

    QTemporaryDir home;
};

TEST_F(SaverSignalsTest, ASigtermWhileStartingEndsWithStatusZero)
{
    for (const int delayMs : { 0, 10, 50 }) {
        SCOPED_TRACE(delayMs);
        QProcess saver;
        start(saver);
        const pid_t pid = pid_t(saver.processId());
        ASSERT_GT(pid, 0);
        QThread::msleep(delayMs);
        ::kill(pid, SIGTERM);
        EXPECT_EQ(status(saver), 0) << saver.readAllStandardError().toStdString();
    }
}

TEST_F(SaverSignalsTest, AStormOfSignalsThroughStartRunAndEndEndsWithStatusZero)
{
    const int signalsToSend[] = { SIGTERM, SIGINT, SIGHUP };
    for (const int firstDelayMs : { 0, 30, 300 }) {
        SCOPED_TRACE(firstDelayMs);
        QProcess saver;
        start(saver);
        // Taken while it runs: once the process is gone, its id is 0, which would signal the test's own
        // process group.
        const pid_t pid = pid_t(saver.processId());
        ASSERT_GT(pid, 0);
        QThread::msleep(firstDelayMs);
        // A signal every half millisecond until the program has ended, for 3 s at most.
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; saver.state() != QProcess::NotRunning && elapsed.elapsed() < 3000; ++i) {
            ::kill(pid, signalsToSend[i % 3]);
            QThread::usleep(500);
            saver.waitForFinished(0);
        }
        EXPECT_EQ(status(saver), 0) << saver.readAllStandardError().toStdString();
    }
}

} // namespace

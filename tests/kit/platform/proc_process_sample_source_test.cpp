// Reading a process under /proc: this process itself while its threads spin and end, and fixture folders
// for the files a kernel or a vanished thread may leave out.
#include "kit/platform/linux/proc_process_sample_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <thread>

#include <unistd.h>

namespace kit {
namespace {

// Counts only the time the calling thread itself has run, so a busy machine makes spin() take
// longer but not burn less.
double threadCPUSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Burns `seconds` of CPU on the calling thread.
void spin(double seconds)
{
    const double until = threadCPUSeconds() + seconds;
    // volatile keeps the compiler from dropping the loop, whose result nobody uses.
    volatile unsigned sink = 0;
    while (threadCPUSeconds() < until)
        for (int i = 0; i < 1000; ++i)
            sink = sink + unsigned(i);
}

TEST(ProcProcessSampleSourceTest, ReadsThisProcess)
{
    ProcProcessSampleSource source;
    const ProcessSample sample = source.sample();
    ASSERT_TRUE(sample.memoryFootprint.has_value());
    EXPECT_GT(*sample.memoryFootprint, 0u);
    ASSERT_TRUE(sample.cpuTime.has_value());
    EXPECT_GT(*sample.cpuTime, 0.0);
    EXPECT_TRUE(sample.wakeups.has_value());
    // The source has to count the processors that are online, which may be fewer than those
    // configured.
    EXPECT_EQ(source.activeProcessorCount(), int(::sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(ProcProcessSampleSourceTest, CPUTimeGrowsWhileASecondThreadSpins)
{
    ProcProcessSampleSource source;
    const ProcessSample before = source.sample();
    std::promise<void> spun;
    std::promise<void> release;
    // The worker burns its time, reports it and then waits, so that it is still alive, and still
    // listed under /proc, when the second sample is taken.
    std::thread worker([&] {
        spin(0.2);
        spun.set_value();
        release.get_future().wait();
    });
    spun.get_future().wait();
    const ProcessSample during = source.sample();
    // Must come before the join, since the worker waits for it and would never end.
    release.set_value();
    worker.join();
    ASSERT_TRUE(before.cpuTime && during.cpuTime);
    // Asks for 0.15 of the 0.2 seconds burnt, which leaves room for coarse accounting.
    EXPECT_GE(*during.cpuTime - *before.cpuTime, 0.15);
}

// An ended thread no longer counts: the process's total falls, as the metrics expect.
TEST(ProcProcessSampleSourceTest, AThreadEndingBetweenSamplesLeavesTheTotal)
{
    ProcProcessSampleSource source;
    std::promise<void> spun;
    std::promise<void> release;
    std::thread worker([&] {
        // More than the 0.2 seconds by which the total must fall, so that the CPU this test uses
        // meanwhile does not hide the drop.
        spin(0.3);
        spun.set_value();
        release.get_future().wait();
    });
    spun.get_future().wait();
    const ProcessSample alive = source.sample();
    release.set_value();
    worker.join();
    ASSERT_TRUE(alive.cpuTime.has_value());
    // The kernel lets go of the ended thread's folder shortly after the join: look again until it has.
    std::optional<double> after;
    // At most 200 looks 10 ms apart, about two seconds of waiting. If the total never falls, the
    // last value read fails the check below.
    for (int attempt = 0; attempt < 200; ++attempt) {
        after = source.sample().cpuTime;
        if (after && *after < *alive.cpuTime - 0.2)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(after.has_value());
    EXPECT_LT(*after, *alive.cpuTime - 0.2);
}

// A temporary folder laid out like one process's folder in /proc, with `status` and `task`
// directly inside. It is removed with the object.
class ProcFixture
{
public:
    ProcFixture() { EXPECT_TRUE(m_dir.isValid()); }

    std::string path() const { return m_dir.path().toStdString(); }
    // Creates the folders above the file too, so "task/10/schedstat" is enough to make thread 10
    // exist.
    void write(const QString &relative, const QByteArray &content)
    {
        const QString file = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // A thread's folder with nothing in it is how the cases show a thread that ended while it was
    // being read.
    void makeFolder(const QString &relative) { QDir().mkpath(m_dir.filePath(relative)); }

private:
    QTemporaryDir m_dir;
};

// Puts other lines before the ones a case is about, so they have to be found by name and not by
// position.
QByteArray status(const char *extra)
{
    return QByteArray("Name:\ttovira\nState:\tS (sleeping)\n") + extra;
}

TEST(ProcProcessSampleSourceTest, ReadsWhatTheFoldersHoldAndLeavesOutWhatIsMissing)
{
    // Seconds in one clock tick, asked of the system because stat counts in ticks: at 100 a
    // second, the 50 ticks below are 0.5 seconds.
    const double tick = 1.0 / double(::sysconf(_SC_CLK_TCK));
    // A stat line whose command name holds spaces and a parenthesis; utime 30 and stime 20 ticks.
    const QByteArray stat = "42 (tov (ira) x) S 1 42 42 0 -1 4194304 100 0 0 0 30 20 0 0 20 0 3 0 100 0 0\n";
    // Expected values are the memory in bytes, the CPU time in seconds and the wake-ups. In the
    // first case 1000 kB and 24 kB make 1024 * 1024 bytes, with VmRSS and RssFile left out. For
    // the two threads, 1.5 s and 0.25 s make 1.75, and 5 and 7 voluntary switches make 12, while
    // the 9 nonvoluntary ones do not count.
    const struct
    {
        const char *name;
        std::function<void(ProcFixture &)> build;
        ProcessSample expected;
    } cases[] = {
        { "memory is anonymous resident plus swapped",
            [](ProcFixture &f) {
                f.write("status", status("VmRSS:\t  9000 kB\nRssAnon:\t  1000 kB\nRssFile:\t 8000 kB\nVmSwap:\t  24 kB\n"));
            },
            { 1024 * 1024, std::nullopt, std::nullopt } },
        { "no swap line",
            [](ProcFixture &f) { f.write("status", status("RssAnon:\t  2 kB\n")); },
            { 2048, std::nullopt, std::nullopt } },
        { "threads summed, schedstat in nanoseconds",
            [](ProcFixture &f) {
                f.write("task/10/schedstat", "1500000000 99 7\n");
                f.write("task/10/status", status("voluntary_ctxt_switches:\t5\nnonvoluntary_ctxt_switches:\t9\n"));
                f.write("task/11/schedstat", "250000000 0 1\n");
                f.write("task/11/status", status("voluntary_ctxt_switches:\t7\n"));
            },
            { std::nullopt, 1.75, 12 } },
        { "stat ticks where there is no schedstat",
            [&stat](ProcFixture &f) {
                f.write("task/42/stat", stat);
                f.write("task/42/status", status("voluntary_ctxt_switches:\t3\n"));
            },
            { std::nullopt, 50 * tick, 3 } },
        { "a vanished thread is left out",
            [](ProcFixture &f) {
                f.write("task/10/schedstat", "1000000000 0 0\n");
                f.write("task/10/status", status("voluntary_ctxt_switches:\t4\n"));
                f.makeFolder("task/11");
            },
            { std::nullopt, 1.0, 4 } },
        { "no thread status: no wake-ups",
            [](ProcFixture &f) { f.write("task/10/schedstat", "1000000000 0 0\n"); },
            { std::nullopt, 1.0, std::nullopt } },
        { "no task folder: neither CPU nor wake-ups",
            [](ProcFixture &f) { f.write("status", status("RssAnon:\t  1 kB\n")); },
            { 1024, std::nullopt, std::nullopt } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProcFixture fixture;
        c.build(fixture);
        const ProcessSample sample = ProcProcessSampleSource(fixture.path()).sample();
        EXPECT_EQ(sample.memoryFootprint, c.expected.memoryFootprint);
        EXPECT_EQ(sample.wakeups, c.expected.wakeups);
        // An assertion, as both values are read below once the sample has one.
        ASSERT_EQ(sample.cpuTime.has_value(), c.expected.cpuTime.has_value());
        if (sample.cpuTime) {
            // The total is a sum of fractions, so it is compared with a small tolerance.
            EXPECT_NEAR(*sample.cpuTime, *c.expected.cpuTime, 1e-9);
        }
    }
}

} // namespace
} // namespace kit

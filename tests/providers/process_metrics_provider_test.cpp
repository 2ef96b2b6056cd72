// The process metrics over a fake reading of the process and a test clock: the CPU and energy formulas,
// the run generations that drop late results, the timer's life, and the display texts and colours.
#include "providers/process_metrics_provider.h"

#include "kit/process_sample_source.h"
#include "kit/subscription.h"
#include "kit/test_clock.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr quint64 mebibyte = 1024 * 1024;

// A provider over a fake source, with every value it publishes recorded.
struct Metrics
{
    // The recording callbacks capture this, so the object has to stay where it was built.
    // Subscribing does not replay the current value: the first check below expects { 3.0 }, with
    // no 0 in front.
    explicit Metrics(int cores = 1)
        : source(std::make_shared<kit::FakeProcessSampleSource>(cores))
        , provider(std::make_unique<ProcessMetricsProvider>(source))
    {
        subscriptions.push_back(provider->memoryMB().subscribe([this](double v) { memory.push_back(v); }));
        subscriptions.push_back(provider->cpuPercent().subscribe([this](double v) { cpu.push_back(v); }));
        subscriptions.push_back(provider->energyScore().subscribe([this](double v) { energy.push_back(v); }));
    }

    // Lets queued samples finish and runs what they handed to the main thread.
    void settle()
    {
        // The order matters: a sample posts its result only once it has run, so draining first
        // would leave that result in the main queue.
        provider->waitForQueuedSamples();
        clock.drain();
    }
    void advance(double seconds)
    {
        clock.advance(seconds);
        settle();
    }
    void clearRecords()
    {
        memory.clear();
        cpu.clear();
        energy.clear();
    }

    // Members are destroyed in reverse order, so the subscriptions go before the provider and the
    // clock goes last.
    kit::TestClock clock;
    std::shared_ptr<kit::FakeProcessSampleSource> source;
    std::unique_ptr<ProcessMetricsProvider> provider;
    std::vector<kit::Subscription> subscriptions;
    std::vector<double> memory;
    std::vector<double> cpu;
    std::vector<double> energy;
};

// An absent value becomes an empty list, meaning nothing was published, which is a different
// outcome from a published 0.0.
std::vector<double> maybe(std::optional<double> value)
{
    return value ? std::vector<double> { *value } : std::vector<double> {};
}

void expectNear(const std::vector<double> &actual, const std::vector<double> &expected, const char *what)
{
    // A size mismatch leaves this helper before the loop can index past the shorter list; the
    // calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " #" << i;
}

TEST(ProcessMetricsProviderTest, ComputesCPUAndEnergyFromTwoSamples)
{
    const struct
    {
        const char *name;
        int cores;
        // The values stand for footprint, CPU seconds and wake-ups; the footprint of 0 is
        // overwritten in the loop.
        kit::ProcessSample first;
        kit::ProcessSample second;
        double elapsed; // wall-clock seconds between the samples
        std::optional<double> cpu;
        std::optional<double> energy;
    } cases[] = {
        // 6 s of CPU in 3 s over 4 processors; 300 wake-ups count as 0.15 s.
        { "four cores with wake-ups", 4, { 0, 10.0, 100 }, { 0, 16.0, 400 }, 3.0, 50.0, 205.0 },
        { "one core", 1, { 0, 1.0, 0 }, { 0, 1.3, 0 }, 3.0, 10.0, 10.0 },
        { "just over the shortest interval", 1, { 0, 1.0, 0 }, { 0, 1.06, 0 }, 0.6, 10.0, 10.0 },
        { "the shortest interval is too short", 1, { 0, 1.0, 0 }, { 0, 1.05, 0 }, 0.5, std::nullopt, std::nullopt },
        { "wall clock set back", 1, { 0, 1.0, 0 }, { 0, 1.3, 0 }, -10.0, std::nullopt, std::nullopt },
        { "no CPU time in the baseline", 1, { 0, 0.0, 0 }, { 0, 1.3, 0 }, 3.0, std::nullopt, std::nullopt },
        { "ended threads make dCPU negative", 1, { 0, 5.0, 0 }, { 0, 2.0, 0 }, 3.0, 0.0, 0.0 },
        // -1 s of CPU and 10000 wake-ups (5 s) over 3 s.
        { "wake-ups outweigh a negative dCPU", 1, { 0, 5.0, 0 }, { 0, 4.0, 10000 }, 3.0, 0.0, 400.0 / 3.0 },
        { "wake-ups not above the baseline", 1, { 0, 1.0, 500 }, { 0, 1.3, 400 }, 3.0, 10.0, 10.0 },
        { "wake-ups unreadable", 1, { 0, 1.0, 500 }, { 0, 1.3, std::nullopt }, 3.0, 10.0, 10.0 },
        { "threads unreadable", 1, { 0, 1.0, 0 }, { 0, std::nullopt, 0 }, 3.0, std::nullopt, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Metrics m(c.cores);
        kit::ProcessSample first = c.first;
        first.memoryFootprint = 3 * mebibyte;
        m.source->setSample(first);
        m.provider->start();
        m.settle();
        // The first sample of a run has no baseline: memory only.
        expectNear(m.memory, { 3.0 }, "memory of the first sample");
        EXPECT_TRUE(m.cpu.empty());
        EXPECT_TRUE(m.energy.empty());

        m.clearRecords();
        kit::ProcessSample second = c.second;
        second.memoryFootprint = 5 * mebibyte;
        m.source->setSample(second);
        // advance() will add one sampleInterval to the wall clock, so the date is first shifted by
        // the difference. With an interval of 3 s, an elapsed time of 0.6 s shifts it by -2.4 s,
        // and the timer still gets its full wait.
        m.clock.setNow(m.clock.now().addMSecs(qint64((c.elapsed - ProcessMetricsProvider::sampleInterval) * 1000)));
        m.advance(ProcessMetricsProvider::sampleInterval);
        expectNear(m.memory, { 5.0 }, "memory");
        expectNear(m.cpu, maybe(c.cpu), "cpu");
        expectNear(m.energy, maybe(c.energy), "energy");
    }
}

TEST(ProcessMetricsProviderTest, FailedReadsLeaveValuesAndMoveTheBaselineAsTheyShould)
{
    Metrics m(1);
    m.source->setSample({ 2 * mebibyte, 1.0, 100 });
    m.provider->start();
    m.settle();

    // Memory unreadable: memory stays, CPU and energy still come.
    m.clearRecords();
    m.source->setSample({ std::nullopt, 1.3, 100 });
    m.advance(3);
    EXPECT_TRUE(m.memory.empty());
    expectNear(m.cpu, { 10.0 }, "cpu with memory unreadable");
    EXPECT_DOUBLE_EQ(m.provider->memoryMB().get(), 2.0);

    // Threads unreadable: only the date moves, so the next interval is 3 s, against CPU time 1.3.
    m.clearRecords();
    m.source->setSample({ 2 * mebibyte, std::nullopt, 100 });
    m.advance(3);
    EXPECT_TRUE(m.cpu.empty());
    // Now 0.3 s of CPU over 3 s gives 10%. Had the date stayed at the last readable sample, the
    // same 0.3 s over 6 s would give 5%.
    m.source->setSample({ 2 * mebibyte, 1.6, 100 });
    m.advance(3);
    expectNear(m.cpu, { 10.0 }, "cpu after threads were unreadable");
    expectNear(m.energy, { 10.0 }, "energy after threads were unreadable");

    // Wake-ups unreadable: the baseline becomes 0, so the next sample counts every wake-up so far.
    m.clearRecords();
    m.source->setSample({ 2 * mebibyte, 1.6, std::nullopt });
    m.advance(3);
    // Against a kept baseline of 100 this would be 20 wake-ups and an energy of 0.33 instead of
    // 2.0.
    m.source->setSample({ 2 * mebibyte, 1.6, 120 });
    m.advance(3);
    // 120 × 500 µs over 3 s.
    expectNear(m.energy, { 0.0, 2.0 }, "energy around an unreadable wake-up count");
}

TEST(ProcessMetricsProviderTest, ResultsOfAStoppedRunArriveTooLate)
{
    Metrics m;
    m.source->setSample({ 1 * mebibyte, 1.0, 0 });
    m.provider->start();
    m.settle();
    m.clearRecords();

    m.source->setSample({ 7 * mebibyte, 1.3, 0 });
    // The run stops while its sample is under way; the results then reach the main queue.
    m.source->holdSamples();
    // The bare clock is used because Metrics::advance() would also wait for the sample that is
    // being held.
    m.clock.advance(ProcessMetricsProvider::sampleInterval);
    m.provider->stop();
    m.source->releaseSamples();
    m.provider->waitForQueuedSamples();
    m.clock.drain();
    EXPECT_EQ(m.source->sampleCount(), 2) << "the late sample ran";
    EXPECT_TRUE(m.memory.empty());
    EXPECT_TRUE(m.cpu.empty());
    EXPECT_DOUBLE_EQ(m.provider->memoryMB().get(), 1.0) << "values stay as last published";
}

TEST(ProcessMetricsProviderTest, StartingTwiceLeavesOneTimerAndOnlyTheSecondRunPublishes)
{
    Metrics m;
    m.source->setSample({ 1 * mebibyte, 1.0, 0 });
    m.provider->start();
    // The second start() supersedes the first run, so the first run's result is dropped and memory
    // is published once, not twice.
    m.provider->start();
    m.settle();
    expectNear(m.memory, { 1.0 }, "memory of the two starts");
    ASSERT_TRUE(m.provider->isRunning());

    const int samplesBefore = m.source->sampleCount();
    m.advance(ProcessMetricsProvider::sampleInterval);
    EXPECT_EQ(m.source->sampleCount(), samplesBefore + 1) << "one timer fires";
    m.advance(ProcessMetricsProvider::sampleInterval);
    EXPECT_EQ(m.source->sampleCount(), samplesBefore + 2);
}

TEST(ProcessMetricsProviderTest, AfterStopNothingIsScheduledOrSampled)
{
    Metrics m;
    m.source->setSample({ 1 * mebibyte, 1.0, 0 });
    m.provider->start();
    m.advance(ProcessMetricsProvider::sampleInterval);
    m.provider->stop();
    m.settle();
    EXPECT_FALSE(m.provider->isRunning());
    EXPECT_EQ(m.clock.pendingCount(), 0);
    const int samples = m.source->sampleCount();
    m.advance(10 * ProcessMetricsProvider::sampleInterval);
    EXPECT_EQ(m.source->sampleCount(), samples);
}

TEST(ProcessMetricsProviderTest, ResultsArrivingAfterDestructionAreDropped)
{
    Metrics m;
    m.source->setSample({ 1 * mebibyte, 1.0, 0 });
    m.provider->start();
    // The sample has finished but its result still waits in the main queue, so the drain below
    // runs it after the provider is gone.
    m.provider->waitForQueuedSamples();
    m.subscriptions.clear();
    m.provider.reset();
    m.clock.drain();
    EXPECT_TRUE(m.memory.empty());
}

TEST(ProcessMetricsProviderTest, TheProcessorCountIsReadOnceAtCreation)
{
    Metrics m(4);
    // Changing the source afterwards must have no effect: 0.3 s over 3 s and 4 processors is 2.5%,
    // where 1 processor would give 10%.
    m.source->setActiveProcessorCount(1);
    EXPECT_DOUBLE_EQ(m.provider->coreCount(), 4);
    m.source->setSample({ 0, 1.0, 0 });
    m.provider->start();
    m.settle();
    m.source->setSample({ 0, 1.3, 0 });
    m.advance(3);
    expectNear(m.cpu, { 2.5 }, "cpu over the processors counted at creation");
}

// The display rules around each threshold, under a locale that writes a decimal comma.
TEST(ProcessMetricsProviderTest, TextsAndColoursAroundEachThreshold)
{
    // A default-constructed QLocale takes the current default, so it must be made before
    // setDefault() to be restorable.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because a later setlocale() call may overwrite the text behind the
    // returned pointer.
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, setlocale() returns null and changes nothing; the Qt
    // default set above still uses a comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    // The format is picked from the unrounded value: below 0.1 a plain 0%, below 10 one decimal,
    // from 10 on none. So 9.99 reads 10.0% while 10 reads 10%.
    const struct
    {
        double cpu;
        const char *text;
    } cpuCases[] = {
        { 0, "0%" }, { 0.0999, "0%" }, { 0.1, "0.1%" }, { 3.44, "3.4%" }, { 9.99, "10.0%" }, { 10, "10%" },
        { 12.6, "13%" }, { 250, "250%" },
    };
    for (const auto &c : cpuCases)
        EXPECT_EQ(ProcessMetricsProvider::cpuText(c.cpu), QString::fromUtf8(c.text)) << c.cpu;

    // The unit is likewise chosen before rounding, so 1023.99 stays 1024.0 MB; from 1024 the value
    // is divided by 1024, which turns 1536 into 1.5 GB.
    const struct
    {
        double memory;
        const char *text;
    } memoryCases[] = {
        { 0, "0.0 MB" }, { 87.46, "87.5 MB" }, { 1023.99, "1024.0 MB" }, { 1024, "1.0 GB" }, { 1536, "1.5 GB" },
    };
    for (const auto &c : memoryCases)
        EXPECT_EQ(ProcessMetricsProvider::memoryText(c.memory), QString::fromUtf8(c.text)) << c.memory;

    const QColor green(52, 199, 89);
    const QColor yellow(255, 204, 0);
    const QColor orange(255, 149, 0);
    const QColor red(255, 59, 48);
    // Each band includes its lower bound: 1, 20, 80 and 200. Zero and Low share green, so only the
    // label tells them apart.
    const struct
    {
        double score;
        const char *label;
        QColor color;
    } energyCases[] = {
        { 0, "Zero", green }, { 0.99, "Zero", green }, { 1, "Low", green }, { 19.99, "Low", green },
        { 20, "Medium", yellow }, { 79.99, "Medium", yellow }, { 80, "High", orange }, { 199.99, "High", orange },
        { 200, "Very High", red }, { 5000, "Very High", red },
    };
    for (const auto &c : energyCases) {
        EXPECT_EQ(ProcessMetricsProvider::energyLabel(c.score), QString::fromUtf8(c.label)) << c.score;
        EXPECT_EQ(ProcessMetricsProvider::energyColor(c.score), c.color) << c.score;
    }

    // Both locales are process-wide and must be put back; the checks above are EXPECT, not ASSERT,
    // so a failing one cannot skip this.
    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previous);
}

TEST(ProcessMetricsProviderTest, ShowsZerosBeforeAnythingIsPublished)
{
    // Never started, so no sample exists. The overloads without an argument read the provider's
    // current values, which begin at 0.
    Metrics m;
    EXPECT_EQ(m.provider->cpuText(), QStringLiteral("0%"));
    EXPECT_EQ(m.provider->memoryText(), QStringLiteral("0.0 MB"));
    EXPECT_EQ(m.provider->energyLabel(), QStringLiteral("Zero"));
    EXPECT_EQ(m.provider->energyColor(), QColor(52, 199, 89));
}

} // namespace

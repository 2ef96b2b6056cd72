/*
 * Measures the process on a serial queue and publishes the figures on the main thread. A timer
 * tick calls scheduleSample(), which runs the Sampler on the queue and hands the result through
 * the main queue to publish(). The Sampler turns running totals into rates by keeping the previous
 * sample's totals and time. The run generation travels with each sample and is compared in
 * publish(), so results of an earlier run are ignored. The static functions at the end turn the
 * values into texts and colors.
 */
#include "providers/process_metrics_provider.h"

#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/process_sample_source.h"
#include "kit/serial_queue.h"
#include "kit/timer.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

// The baseline of the previous sample and what reads the process. Touched only on the sampling queue once
// the provider exists.
struct ProcessMetricsProvider::Sampler
{
    struct Result
    {
        std::optional<double> memory;
        std::optional<double> cpu;
        std::optional<double> energy;
    };

    Sampler(std::shared_ptr<kit::ProcessSampleSource> source, kit::Clock &clock, double coreCount)
        : source(std::move(source))
        , clock(clock)
        , coreCount(coreCount)
    {
    }

    // A CPU time of 0 means that there is no baseline yet; sample() then gives no rates.
    void reset()
    {
        lastCPUTime = 0;
        lastWakeups = 0;
        lastSampleDate = distantPast();
    }

    Result sample()
    {
        const kit::ProcessSample reading = source->sample();
        Result result;
        // The factor is 1 / 1048576: 52428800 bytes give 50.0.
        if (reading.memoryFootprint)
            result.memory = double(*reading.memoryFootprint) * std::ldexp(1.0, -20);

        const QDateTime now = clock.now();
        const double elapsed = double(lastSampleDate.msecsTo(now)) / 1000.0;
        if (!reading.cpuTime) {
            lastSampleDate = now;
            return result;
        }
        const double total = *reading.cpuTime;
        // An unreadable count is taken as 0 and becomes the baseline.
        const quint64 wakeups = reading.wakeups.value_or(0);
        // A clock set back gives a negative interval, which fails this test too; the baseline
        // below still moves.
        if (elapsed > minimumInterval && lastCPUTime > 0) {
            // Example: 0.6 s of CPU time and 200 wake-ups in 3 s on 4 processors give 0.6 / 3 ×
            // 100 / 4 = 5 percent CPU and an energy of (600000 + 100000) × 100 / 3000000, about
            // 23.3.
            const double dCPU = total - lastCPUTime;
            double cpu = dCPU / elapsed * 100.0 / coreCount;
            // Written as a negation so that NaN becomes 0 as well as a negative value.
            if (!(cpu >= 0))
                cpu = 0;
            // The counts are unsigned: without the comparison a lower count would wrap to a huge
            // difference.
            const double wakeTerm = wakeups > lastWakeups ? double(wakeups - lastWakeups) * wakeupCost : 0.0;
            double energy = (dCPU * 1'000'000.0 + wakeTerm) * 100.0 / (elapsed * 1'000'000.0);
            if (!(energy >= 0))
                energy = 0;
            result.cpu = cpu;
            result.energy = energy;
        }
        lastCPUTime = total;
        lastWakeups = wakeups;
        lastSampleDate = now;
        return result;
    }

    std::shared_ptr<kit::ProcessSampleSource> source;
    kit::Clock &clock;
    const double coreCount;
    double lastCPUTime = 0;
    quint64 lastWakeups = 0;
    QDateTime lastSampleDate = distantPast();
};

ProcessMetricsProvider::ProcessMetricsProvider()
    : ProcessMetricsProvider(std::shared_ptr<kit::ProcessSampleSource>(kit::ProcessSampleSource::system()))
{
}

ProcessMetricsProvider::ProcessMetricsProvider(std::shared_ptr<kit::ProcessSampleSource> source)
    : m_coreCount(std::max(1, source->activeProcessorCount()))
    , m_self(std::make_shared<ProcessMetricsProvider *>(this))
    , m_samplingQueue(std::make_unique<kit::SerialQueue>(QStringLiteral("quenbar.Tovira.process-metrics")))
{
    m_sampler = std::make_shared<Sampler>(std::move(source), kit::Clock::current(), m_coreCount);
}

ProcessMetricsProvider::~ProcessMetricsProvider()
{
    stop();
    m_self.reset();
}

void ProcessMetricsProvider::stop()
{
    // Moving the generation on is what silences samples already queued; invalidating the timer
    // only prevents new ones.
    ++m_runGeneration;
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
}

void ProcessMetricsProvider::start()
{
    stop();
    const quint64 generation = ++m_runGeneration;
    // Also lets every sample already queued finish first: none of them moves the new baseline.
    m_samplingQueue->sync([sampler = m_sampler] { sampler->reset(); });
    // The timer first fires after a whole interval, so the first sample is queued by hand.
    scheduleSample(generation);
    std::weak_ptr<ProcessMetricsProvider *> self = m_self;
    m_timer = kit::Timer::scheduledTimer(sampleInterval, sampleInterval, true, sampleTolerance, [self, generation] {
        if (const auto provider = self.lock())
            (*provider)->scheduleSample(generation);
    });
}

void ProcessMetricsProvider::scheduleSample(quint64 generation)
{
    // Neither reference keeps its object alive: the queued block does nothing once the sampler is
    // gone, and its result goes nowhere once the provider is.
    std::weak_ptr<Sampler> weakSampler = m_sampler;
    std::weak_ptr<ProcessMetricsProvider *> self = m_self;
    m_samplingQueue->async([weakSampler, self, generation] {
        const auto sampler = weakSampler.lock();
        if (!sampler)
            return;
        const Sampler::Result result = sampler->sample();
        // The generation is tested where it is kept, on the main thread.
        kit::MainQueue::async([self, generation, result] {
            if (const auto provider = self.lock())
                (*provider)->publish(generation, result.memory, result.cpu, result.energy);
        });
    });
}

void ProcessMetricsProvider::publish(
    quint64 generation, std::optional<double> memory, std::optional<double> cpu, std::optional<double> energy)
{
    if (generation != m_runGeneration)
        return;
    if (memory)
        m_memoryMB.set(*memory);
    if (cpu)
        m_cpuPercent.set(*cpu);
    if (energy)
        m_energyScore.set(*energy);
}

void ProcessMetricsProvider::waitForQueuedSamples()
{
    // The queue is serial, so an empty block runs after everything queued before it.
    m_samplingQueue->sync([] {});
}

QString ProcessMetricsProvider::cpuText(double cpuPercent)
{
    // asprintf formats in the C locale: a point as decimal separator everywhere.
    if (cpuPercent < 0.1)
        return QStringLiteral("0%");
    if (cpuPercent < 10)
        return QString::asprintf("%.1f%%", cpuPercent);
    return QString::asprintf("%.0f%%", cpuPercent);
}

QString ProcessMetricsProvider::memoryText(double memoryMB)
{
    if (memoryMB < 1024)
        return QString::asprintf("%.1f MB", memoryMB);
    return QString::asprintf("%.1f GB", memoryMB / 1024);
}

QString ProcessMetricsProvider::energyLabel(double energyScore)
{
    // Bounds belong to the upper step: 20 is "Medium", 200 is "Very High".
    if (energyScore < 1)
        return kit::tr("Zero");
    if (energyScore < 20)
        return kit::tr("Low");
    if (energyScore < 80)
        return kit::tr("Medium");
    if (energyScore < 200)
        return kit::tr("High");
    return kit::tr("Very High");
}

// Uses the label's bounds, with one green for "Zero" and "Low"; a bound moved here alone would
// part the color from the label.
QColor ProcessMetricsProvider::energyColor(double energyScore)
{
    // The standard system green, yellow, orange and red.
    if (energyScore < 20)
        return QColor(52, 199, 89);
    if (energyScore < 80)
        return QColor(255, 204, 0);
    if (energyScore < 200)
        return QColor(255, 149, 0);
    return QColor(255, 59, 48);
}

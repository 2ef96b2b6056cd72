#pragma once

#include "kit/published.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace kit {
class Clock;
class ProcessSampleSource;
class SerialQueue;
class Timer;
} // namespace kit

// The application's own memory, CPU use and energy score while the menu-bar panel is open. start() samples
// at once and then every 3.0 s (tolerance 1.5 s) on the serial queue "quenbar.Tovira.process-metrics";
// the results are published on the main thread. Each run has a generation: results of a stopped or
// replaced run are dropped, never published.
//
// memoryMB: the footprint in mebibytes. cpuPercent: CPU time of the last interval in percent of all
// processors together (the count read at creation). energyScore: CPU time plus 500 µs per wake-up of the
// last interval, in percent of one processor. CPU and energy need two samples more than 0.5 s apart, so
// the first sample of a run publishes memory only; a value the system would not give stays as it was.
// Published values keep their last value across runs.
//
// Main thread only, except what runs on its queue. An identity with one owner; destruction stops the run.
class ProcessMetricsProvider final
{
public:
    static constexpr double sampleInterval = 3.0; // seconds
    static constexpr double sampleTolerance = 1.5; // seconds
    // Intervals this short or shorter give no CPU or energy (seconds).
    static constexpr double minimumInterval = 0.5;
    // What one wake-up counts as in the energy score (microseconds of CPU time).
    static constexpr double wakeupCost = 500;

    // Over this process as the system shows it.
    ProcessMetricsProvider();
    // Over `source`; the processor count is read from it now and kept.
    explicit ProcessMetricsProvider(std::shared_ptr<kit::ProcessSampleSource> source);
    ~ProcessMetricsProvider();
    ProcessMetricsProvider(const ProcessMetricsProvider &) = delete;
    ProcessMetricsProvider &operator=(const ProcessMetricsProvider &) = delete;

    // Stops any run, waits for samples already queued, and begins a new run with an empty baseline.
    void start();
    // Ends the run; its samples still queued or running publish nothing.
    void stop();
    // Whether a run's timer is scheduled.
    bool isRunning() const { return m_timer != nullptr; }

    const kit::Published<double> &memoryMB() const { return m_memoryMB; }
    const kit::Published<double> &cpuPercent() const { return m_cpuPercent; }
    const kit::Published<double> &energyScore() const { return m_energyScore; }
    double coreCount() const { return m_coreCount; }

    // The current values for display: "0%", "3.4%", "13%"; "12.3 MB", "1.5 GB" (a point as decimal
    // separator whatever the locale); "Zero", "Low", "Medium", "High", "Very High" (translated); green,
    // yellow, orange, red.
    QString cpuText() const { return cpuText(m_cpuPercent.get()); }
    QString memoryText() const { return memoryText(m_memoryMB.get()); }
    QString energyLabel() const { return energyLabel(m_energyScore.get()); }
    QColor energyColor() const { return energyColor(m_energyScore.get()); }
    static QString cpuText(double cpuPercent);
    static QString memoryText(double memoryMB);
    static QString energyLabel(double energyScore);
    static QColor energyColor(double energyScore);

    // Blocks until every sample queued so far has run; their results are then waiting on the main queue.
    // For tests and benchmarks.
    void waitForQueuedSamples();

private:
    struct Sampler;

    void scheduleSample(quint64 generation);
    void publish(quint64 generation, std::optional<double> memory, std::optional<double> cpu,
        std::optional<double> energy);

    kit::Published<double> m_memoryMB { 0.0 };
    kit::Published<double> m_cpuPercent { 0.0 };
    kit::Published<double> m_energyScore { 0.0 };
    std::unique_ptr<kit::Timer> m_timer;
    quint64 m_runGeneration = 0;
    double m_coreCount;
    // Touched only on the queue once created.
    std::shared_ptr<Sampler> m_sampler;
    // Work queued on the main queue holds this weakly: it finds the provider gone after destruction.
    std::shared_ptr<ProcessMetricsProvider *> m_self;
    // Declared last, destroyed first: no sample runs once the rest is gone.
    std::unique_ptr<kit::SerialQueue> m_samplingQueue;
};

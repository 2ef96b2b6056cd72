#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace kit {

// One reading of what this process costs. Each field is absent when the system would not give it.
struct ProcessSample
{
    // Physical memory the process holds for itself, in bytes.
    std::optional<quint64> memoryFootprint;
    // User plus system CPU time of the process's live threads, in seconds: threads that have ended no
    // longer count, so the total can fall between two readings. Absent when the threads cannot be listed.
    std::optional<double> cpuTime;
    // How often the process's threads have woken since they started (a running count).
    std::optional<quint64> wakeups;

    friend bool operator==(const ProcessSample &, const ProcessSample &) = default;
};

// Where the process metrics read this process. sample() may block on the system for a moment: it is
// called off the main thread, by one thread at a time.
class ProcessSampleSource
{
public:
    virtual ~ProcessSampleSource();

    virtual ProcessSample sample() = 0;
    // The number of processors online now.
    virtual int activeProcessorCount() const = 0;

    // This process as the system sees it (/proc/self).
    static std::unique_ptr<ProcessSampleSource> system();
};

// A source for tests: answers what it is told. Thread-safe.
class FakeProcessSampleSource final : public ProcessSampleSource
{
public:
    explicit FakeProcessSampleSource(int activeProcessorCount = 1);

    ProcessSample sample() override;
    int activeProcessorCount() const override;

    void setSample(const ProcessSample &sample);
    void setActiveProcessorCount(int count);
    // How many times sample() was called.
    int sampleCount() const;
    // While held, sample() waits on the sampling thread until released: a test can act while a sample is
    // under way.
    void holdSamples();
    void releaseSamples();

private:
    mutable std::mutex m_mutex;
    ProcessSample m_sample;
    int m_activeProcessorCount;
    int m_sampleCount = 0;
    bool m_held = false;
    std::condition_variable m_released;
};

} // namespace kit

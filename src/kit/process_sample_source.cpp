/*
 * Supplies the process sample source for the running system, and a fake whose answers are set by
 * its caller. One mutex guards the fake's state, and a condition variable lets sample() block on
 * its own thread while another thread changes that state.
 */
#include "kit/process_sample_source.h"

#include "kit/platform/linux/proc_process_sample_source.h"

namespace kit {

ProcessSampleSource::~ProcessSampleSource() = default;

std::unique_ptr<ProcessSampleSource> ProcessSampleSource::system()
{
    return std::make_unique<ProcProcessSampleSource>();
}

FakeProcessSampleSource::FakeProcessSampleSource(int activeProcessorCount)
    : m_activeProcessorCount(activeProcessorCount)
{
}

ProcessSample FakeProcessSampleSource::sample()
{
    std::unique_lock lock(m_mutex);
    // Waiting gives up the mutex, so setSample() still works during a hold and the held call
    // returns the newest sample. The count rises only after release, so a held call is not yet in
    // sampleCount().
    m_released.wait(lock, [this] { return !m_held; });
    ++m_sampleCount;
    return m_sample;
}

void FakeProcessSampleSource::holdSamples()
{
    std::lock_guard lock(m_mutex);
    m_held = true;
}

void FakeProcessSampleSource::releaseSamples()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    m_released.notify_all();
}

int FakeProcessSampleSource::activeProcessorCount() const
{
    std::lock_guard lock(m_mutex);
    return m_activeProcessorCount;
}

void FakeProcessSampleSource::setSample(const ProcessSample &sample)
{
    std::lock_guard lock(m_mutex);
    m_sample = sample;
}

void FakeProcessSampleSource::setActiveProcessorCount(int count)
{
    std::lock_guard lock(m_mutex);
    m_activeProcessorCount = count;
}

int FakeProcessSampleSource::sampleCount() const
{
    std::lock_guard lock(m_mutex);
    return m_sampleCount;
}

} // namespace kit

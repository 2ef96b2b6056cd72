#pragma once

#include "kit/process_sample_source.h"

#include <string>

namespace kit {

// A process as Linux shows it under /proc/<pid> (by default this process, "/proc/self"):
// - memory: RssAnon plus VmSwap of "status", the anonymous memory the process holds itself, resident or
//   swapped out (file-backed pages are the page cache's);
// - CPU time: the sum over the threads listed in "task" of each thread's run time from its "schedstat"
//   (nanoseconds), or from its "stat" (user plus system clock ticks) where the kernel keeps no schedstat;
//   a thread that ends while it is read is left out;
// - wake-ups: the sum of the threads' voluntary context switches ("voluntary_ctxt_switches" of each
//   thread's "status"), each a wait for something that woke the thread.
// Without a "task" folder neither CPU time nor wake-ups are read; without any thread's status no wake-ups.
class ProcProcessSampleSource final : public ProcessSampleSource
{
public:
    // Reads the processor count once, now.
    explicit ProcProcessSampleSource(std::string processFolder = "/proc/self");

    ProcessSample sample() override;
    int activeProcessorCount() const override { return m_activeProcessorCount; }

private:
    std::string m_folder;
    int m_activeProcessorCount;
};

} // namespace kit

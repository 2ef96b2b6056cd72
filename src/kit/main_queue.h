#pragma once

#include <functional>

namespace kit {

class WorkItem;

// The main thread's queue. Work runs on a later turn of the main event loop, never inside the call that
// queues it; work queued for the same time runs in the order it was queued. Every function is
// thread-safe: work queued from a worker thread runs on the main thread. All delays go through
// Clock::current(), so a test clock decides when the work runs. Empty work is refused at the call (logged).
class MainQueue
{
public:
    MainQueue() = delete;

    // Runs `work` on the next turn of the main loop, after work already queued.
    static void async(std::function<void()> work);
    // Runs `work` once `seconds` have passed (0 or less: as async).
    static void asyncAfter(double seconds, std::function<void()> work);
    // Performs `item` once `seconds` have passed, unless it was cancelled by then.
    static void asyncAfter(double seconds, const WorkItem &item);
};

} // namespace kit

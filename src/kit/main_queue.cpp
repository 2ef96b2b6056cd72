#include "kit/main_queue.h"

#include "kit/clock.h"
#include "kit/work_item.h"

namespace kit {

void MainQueue::async(std::function<void()> work)
{
    Clock::current().schedule(0.0, std::move(work));
}

void MainQueue::asyncAfter(double seconds, std::function<void()> work)
{
    Clock::current().schedule(seconds, std::move(work));
}

void MainQueue::asyncAfter(double seconds, const WorkItem &item)
{
    Clock::current().schedule(seconds, [item] { item.perform(); });
}

} // namespace kit

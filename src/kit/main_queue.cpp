#include "kit/main_queue.h"

#include "kit/clock.h"
#include "kit/log.h"
#include "kit/work_item.h"

namespace kit {

namespace {

// Empty work would only fail later, from the event loop, far from the caller.
bool refusedAsEmpty(const std::function<void()> &work)
{
    if (work)
        return false;
    qCWarning(Log::category("MainQueue")) << "refused empty work";
    return true;
}

} // namespace

void MainQueue::async(std::function<void()> work)
{
    if (!refusedAsEmpty(work))
        Clock::current().schedule(0.0, std::move(work));
}

void MainQueue::asyncAfter(double seconds, std::function<void()> work)
{
    if (!refusedAsEmpty(work))
        Clock::current().schedule(seconds, std::move(work));
}

void MainQueue::asyncAfter(double seconds, const WorkItem &item)
{
    Clock::current().schedule(seconds, [item] { item.perform(); });
}

} // namespace kit

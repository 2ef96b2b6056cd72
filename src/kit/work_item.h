#pragma once

#include <functional>
#include <memory>

namespace kit {

// A cancellable block of work. A handle: copies share one item, so the copy kept in a field can cancel the
// copy handed to MainQueue::asyncAfter. A cancelled item never runs its block again; cancelling does not
// interrupt a block that is already running.
//
// The debounce pattern: keep the item in a field; on each request cancel it, replace it with a new one
// and schedule that one after the delay.
//
// A default-constructed item is empty: perform() does nothing and cancel() is harmless.
// cancel() and isCancelled() are thread-safe; the block runs on the thread that calls perform().
class WorkItem
{
public:
    WorkItem() = default;
    explicit WorkItem(std::function<void()> block);

    // Runs the block unless the item was cancelled.
    void perform() const;
    void cancel() const;
    bool isCancelled() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kit

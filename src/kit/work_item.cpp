#include "kit/work_item.h"

#include <atomic>

namespace kit {

struct WorkItem::State
{
    std::function<void()> block;
    std::atomic<bool> cancelled { false };
};

WorkItem::WorkItem(std::function<void()> block)
    : m_state(std::make_shared<State>())
{
    m_state->block = std::move(block);
}

void WorkItem::perform() const
{
    if (!m_state || m_state->cancelled.load(std::memory_order_acquire) || !m_state->block)
        return;
    // Keeps the block alive even if the last other handle is dropped while it runs.
    const std::shared_ptr<State> state = m_state;
    state->block();
}

void WorkItem::cancel() const
{
    if (m_state)
        m_state->cancelled.store(true, std::memory_order_release);
}

bool WorkItem::isCancelled() const
{
    return m_state && m_state->cancelled.load(std::memory_order_acquire);
}

} // namespace kit

#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kit {

// The completion block of one transaction and the count of its animations still running. Animations
// hold it while they run; the block fires once the transaction has committed and the count is 0.
class TransactionCompletion
{
public:
    explicit TransactionCompletion(std::function<void()> block)
        : m_block(std::move(block))
    {
    }
    void animationStarted() { ++m_pending; }
    void animationEnded();
    void committed();

    // The completions of the open transactions, innermost last, that animations added now belong to.
    static std::vector<std::shared_ptr<TransactionCompletion>> open();

private:
    void fireIfDone();

    std::function<void()> m_block;
    int m_pending = 0;
    bool m_committed = false;
    bool m_fired = false;
};

} // namespace kit

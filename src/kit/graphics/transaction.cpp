/*
 * Keeps one process-wide stack of transaction levels. Setters write to the innermost level through
 * current(), which opens an implicit level on an empty stack; getters search from the innermost
 * level outwards and end at a default. An implicit level therefore sits at the bottom, and a
 * scheduled commitImplicit() removes it, while commit() pops levels opened by begin(). Either way
 * the level leaves the stack before its completion hears of the commit.
 */
#include "kit/graphics/transaction.h"

#include "kit/clock.h"
#include "kit/graphics/transaction_p.h"
#include "kit/log.h"

#include <cmath>
#include <optional>
#include <vector>

namespace kit {

namespace {

struct Level
{
    bool isImplicit = false;
    // An empty optional means "not set here", so the search goes on outwards; a value set to false
    // or 0 stops it.
    std::optional<bool> disableActions;
    std::optional<double> duration;
    std::optional<TimingFunction> timingFunction;
    std::shared_ptr<TransactionCompletion> completion;
};

std::vector<Level> &stack()
{
    static std::vector<Level> levels;
    return levels;
}

const QLoggingCategory &log()
{
    return Log::category("Layers");
}

void finish(Level &level)
{
    if (level.completion)
        level.completion->committed();
}

void commitImplicit()
{
    auto &levels = stack();
    // The scheduled call may find an empty stack or an explicit level in front, and then leaves it
    // alone.
    if (levels.empty() || !levels.front().isImplicit)
        return;
    if (levels.size() > 1)
        qCWarning(log) << "an implicit transaction commits under" << levels.size() - 1 << "open transactions";
    // Taken off the stack before finish(), because the completion block may run at once and open
    // transactions of its own.
    Level level = std::move(levels.front());
    levels.erase(levels.begin());
    finish(level);
}

// The level that setters write to: the innermost, or a new implicit one when none is open.
Level &current()
{
    auto &levels = stack();
    if (levels.empty()) {
        Level level;
        level.isImplicit = true;
        levels.push_back(std::move(level));
        Clock::current().schedule(0, commitImplicit);
    }
    return levels.back();
}

template <typename T> std::optional<T> innermost(std::optional<T> Level::*field)
{
    const auto &levels = stack();
    // If an outer level sets 1 s and the inner one sets nothing, the answer is 1 s.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if ((*it).*field)
            return (*it).*field;
    return std::nullopt;
}

} // namespace

void TransactionCompletion::animationEnded()
{
    if (m_pending > 0)
        --m_pending;
    fireIfDone();
}

void TransactionCompletion::committed()
{
    m_committed = true;
    fireIfDone();
}

void TransactionCompletion::fireIfDone()
{
    if (m_fired || !m_committed || m_pending > 0)
        return;
    // Set before the block runs, so that a call coming back from inside it cannot fire it twice.
    m_fired = true;
    // The block may start new transactions and animations; it runs on a copy.
    const auto block = std::move(m_block);
    if (block)
        block();
}

std::vector<std::shared_ptr<TransactionCompletion>> TransactionCompletion::open()
{
    std::vector<std::shared_ptr<TransactionCompletion>> result;
    for (const Level &level : stack())
        if (level.completion)
            result.push_back(level.completion);
    return result;
}

void Transaction::begin()
{
    stack().push_back(Level {});
}

void Transaction::commit()
{
    auto &levels = stack();
    // An implicit level is not the caller's to commit; it waits for its scheduled turn.
    if (levels.empty() || levels.back().isImplicit) {
        qCWarning(log) << "Transaction::commit without a matching begin";
        return;
    }
    Level level = std::move(levels.back());
    levels.pop_back();
    finish(level);
}

bool Transaction::disableActions()
{
    return innermost(&Level::disableActions).value_or(false);
}

void Transaction::setDisableActions(bool disable)
{
    current().disableActions = disable;
}

double Transaction::animationDuration()
{
    return innermost(&Level::duration).value_or(0.25);
}

void Transaction::setAnimationDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        qCWarning(log) << "refused a transaction duration of" << seconds;
        return;
    }
    current().duration = seconds;
}

TimingFunction Transaction::animationTimingFunction()
{
    return innermost(&Level::timingFunction).value_or(TimingFunction(TimingFunction::Name::defaultCurve));
}

void Transaction::setAnimationTimingFunction(const TimingFunction &function)
{
    current().timingFunction = function;
}

void Transaction::setCompletionBlock(std::function<void()> block)
{
    current().completion = std::make_shared<TransactionCompletion>(std::move(block));
}

int Transaction::depth()
{
    return int(stack().size());
}

} // namespace kit

/*
 * Brackets the caller's layer changes between begin and commit of a kit transaction, and sets the
 * action flag or the duration and pacing before the callback runs, so the settings cover its
 * changes.
 */
#include "facehost/layer_transactions.h"

#include "kit/graphics/timing_function.h"
#include "kit/graphics/transaction.h"

void withQuietTransaction(const std::function<void()> &changes)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    changes();
    kit::Transaction::commit();
}

void withTransaction(double seconds, const std::function<void()> &changes)
{
    kit::Transaction::begin();
    kit::Transaction::setAnimationDuration(seconds);
    kit::Transaction::setAnimationTimingFunction(
        kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    changes();
    kit::Transaction::commit();
}

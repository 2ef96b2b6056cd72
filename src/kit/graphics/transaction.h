#pragma once

#include "kit/graphics/timing_function.h"

#include <functional>

namespace kit {

// Groups layer changes like the platform's transactions: begin()/commit() nest, and the settings of the
// innermost transaction that set them apply to the implicit animations of the changes made inside it
// (the implicit actions, see Layer). Outside any transaction the defaults apply: actions enabled, 0.25 s,
// the default timing curve.
//
// Setting a value with no transaction open opens an implicit one that commits on a later turn of the main
// loop (kit::Clock::current().schedule(0, …)), as on the platform.
//
// Main thread only: the transaction stack is shared by every layer of the process.
class Transaction
{
public:
    static void begin();
    // Commits the innermost transaction; without an open one, logs and does nothing.
    static void commit();

    // Whether changes inside the current transaction take effect at once, without implicit animations.
    static bool disableActions();
    static void setDisableActions(bool disable);
    // The duration (seconds) of implicit animations; negative and non-finite values are refused (logged).
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    // The pacing of implicit animations: the default curve unless set.
    static TimingFunction animationTimingFunction();
    static void setAnimationTimingFunction(const TimingFunction &function);
    // Called once every animation added to a layer after this call and before the transaction commits
    // (implicit or explicit, here or in nested transactions) has ended or been removed; at commit when
    // there is none. Replaces a block set earlier in the same transaction.
    static void setCompletionBlock(std::function<void()> block);

    // The number of transactions open, the implicit one included.
    static int depth();

    Transaction() = delete;
};

} // namespace kit

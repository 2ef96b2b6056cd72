#pragma once

#include <memory>

namespace kit {

// The platform's haptic feedback (a trackpad's tap under the finger). Linux desktops have no such
// device interface, so the performer in use is a null one unless a test installs another; callers ask
// for feedback as they would where it exists. Main thread only.
class HapticFeedbackPerformer
{
public:
    // What the tap means to the user.
    enum class Pattern {
        generic,
        alignment, // something snapped into alignment
        levelChange,
    };
    // When the tap plays relative to the next frame.
    enum class PerformanceTime {
        defaultTime,
        now,
        drawCompleted,
    };

    virtual ~HapticFeedbackPerformer();
    virtual void perform(Pattern pattern, PerformanceTime time) = 0;
};

class HapticFeedback
{
public:
    // The performer in use; a null one (does nothing) until another is installed.
    static HapticFeedbackPerformer &defaultPerformer();
    // Installs `performer` (null: the null one) and returns the one it replaces (null for the built-in one).
    static std::unique_ptr<HapticFeedbackPerformer> setDefaultPerformer(
        std::unique_ptr<HapticFeedbackPerformer> performer);

    HapticFeedback() = delete;
};

} // namespace kit

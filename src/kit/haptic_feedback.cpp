/*
 * Holds at most one installed performer and falls back to a static do-nothing one while there is
 * none.
 */
#include "kit/haptic_feedback.h"

namespace kit {

namespace {

class NullHapticFeedbackPerformer final : public HapticFeedbackPerformer
{
public:
    void perform(Pattern, PerformanceTime) override { }
};

NullHapticFeedbackPerformer g_nullPerformer;
std::unique_ptr<HapticFeedbackPerformer> g_installed;

} // namespace

HapticFeedbackPerformer::~HapticFeedbackPerformer() = default;

// After a replacement, a reference to the old installed performer stays valid only while the
// returned owner lives.
HapticFeedbackPerformer &HapticFeedback::defaultPerformer()
{
    if (g_installed)
        return *g_installed;
    return g_nullPerformer;
}

std::unique_ptr<HapticFeedbackPerformer> HapticFeedback::setDefaultPerformer(
    std::unique_ptr<HapticFeedbackPerformer> performer)
{
    // Moved out first: assigning over it would destroy the performer to be returned.
    std::unique_ptr<HapticFeedbackPerformer> previous = std::move(g_installed);
    g_installed = std::move(performer);
    return previous;
}

} // namespace kit

#pragma once

#include <optional>

// When the dynamic sky last followed the clock: the minute of the day (hour × 60 + minute of the tick's
// date in local time, 0…1439) of the last sky step, none at creation and after a reset. The tick runs
// the sky step when the current minute differs. Main thread only.
class SkyController
{
public:
    std::optional<int> lastAppliedMinute;
};

#pragma once

#include <QHash>

#include <functional>
#include <memory>

namespace kit {
class Timer;
} // namespace kit

// The previews' shared 60-second clock. Nothing registers with it: previews only clear their entry
// before they install live content and when they are torn down, and the main window's closing clears
// it all. Main thread only.
class SharedPreviewTimer
{
public:
    using OwnerId = const void *;

    static constexpr double interval = 60.0;

    static SharedPreviewTimer &shared();

    SharedPreviewTimer();
    ~SharedPreviewTimer();
    SharedPreviewTimer(const SharedPreviewTimer &) = delete;
    SharedPreviewTimer &operator=(const SharedPreviewTimer &) = delete;

    // Drops the owner's callback; the timer stops when none is left.
    void unregister(OwnerId owner);
    // Drops every callback and the timer.
    void removeAll();

    int callbackCount() const { return int(m_callbacks.size()); }
    bool isTimerRunning() const { return m_timer != nullptr; }

private:
    std::unique_ptr<kit::Timer> m_timer;
    QHash<OwnerId, std::function<void()>> m_callbacks;
};

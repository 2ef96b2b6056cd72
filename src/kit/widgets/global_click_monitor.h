#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

namespace kit {

class GlobalClickBackend;

// Presses of the left or right mouse button anywhere on the desktop that land outside the process's own
// windows (the platform's global event monitor for mouse-down events). A press is outside when the
// top-level window under the pointer is none of the process's visible windows that take input; a press in
// any window of ours, click-through windows aside, is not reported.
//
// The backend watches only while at least one handler is installed, so a closed panel costs no wake-ups.
// Handlers run on the main thread, after the press, never inside addMonitor or removeMonitor. Main thread
// only; one instance per process is installed with setCurrent() (the application does at start-up, tests
// install their own).
class GlobalClickMonitor
{
public:
    using Token = quint64;

    explicit GlobalClickMonitor(std::unique_ptr<GlobalClickBackend> backend);
    ~GlobalClickMonitor();
    GlobalClickMonitor(const GlobalClickMonitor &) = delete;
    GlobalClickMonitor &operator=(const GlobalClickMonitor &) = delete;

    // The installed monitor; null when none is (then nobody can watch such presses).
    static GlobalClickMonitor *current();
    static void setCurrent(GlobalClickMonitor *monitor);

    // Installs `handler`; returns its token, or 0 when the window system cannot report such presses (said in
    // the log once per process).
    Token addMonitor(std::function<void()> handler);
    // Uninstalls the handler of `token`; an unknown token or 0 is ignored.
    void removeMonitor(Token token);
    int monitorCount() const;

private:
    void pressedOutside();

    struct Private;
    std::unique_ptr<Private> d;
};

// What GlobalClickMonitor asks of the window system. One backend per platform (PlatformBackends).
class GlobalClickBackend
{
public:
    virtual ~GlobalClickBackend();
    // Starts reporting presses outside the process's windows to `onOutsidePress` (on the main thread);
    // false when the window system offers no way to.
    virtual bool start(std::function<void()> onOutsidePress) = 0;
    virtual void stop() = 0;
};

} // namespace kit

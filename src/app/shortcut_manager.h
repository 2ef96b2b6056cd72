#pragma once

#include "kit/platform/global_key_grab.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The keyboard shortcut that works everywhere: Control-Alt-Right shows the next face and Control-Alt-Left
// the previous one, whichever application has the keyboard.
//
// Two monitors hand a matching key to `onAdjacentFace` on a later turn of the main queue: the global one
// grabs both chords on the desktop (kit::GlobalKeyGrab), the local one is an application event filter
// that swallows them in our own windows. Unlike a watch of other applications' keys, the grab takes the
// chord away from every other program. A chord another client holds (a window manager's workspace keys)
// cannot be grabbed: that is logged once, and the local monitor still serves our windows.
//
// The rule: Shift, Control, Alt and Super (Command) held must be exactly Control and Alt; Caps Lock,
// Num Lock and the numeric pad do not matter. Main thread only.
class ShortcutManager : public QObject
{
    Q_OBJECT

public:
    using GrabFactory = std::function<std::unique_ptr<kit::GlobalKeyGrab>()>;

    // `makeGrab` empty: kit::GlobalKeyGrab::create.
    explicit ShortcutManager(GrabFactory makeGrab = {});
    ~ShortcutManager() override;

    // The direction a key press asks for: true for the next face, false for the previous one; none when
    // the press is no shortcut.
    static std::optional<bool> direction(Qt::Key key, Qt::KeyboardModifiers modifiers);

    // Replaces any installed monitors with new ones.
    void start();
    // Removes the installed monitors.
    void stop();

    bool hasGlobalMonitor() const { return m_globalMonitor != nullptr; }
    bool hasLocalMonitor() const { return m_localMonitorInstalled; }

    // Called with the direction (true: next) for each shortcut; set by the application delegate.
    std::function<void(bool forward)> onAdjacentFace;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handle(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Queues the handling on the main queue, holding the manager weakly.
    void dispatch(Qt::Key key, Qt::KeyboardModifiers modifiers);

    GrabFactory m_makeGrab;
    std::unique_ptr<kit::GlobalKeyGrab> m_globalMonitor;
    bool m_localMonitorInstalled = false;
    bool m_refusalLogged = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

#pragma once

#include <QObject>

#include <memory>

namespace kit {
class WindowActivity;
}

// What follows from windows becoming active:
//  - "NSApplicationDidBecomeActiveNotification" on the default centre when the application becomes
//    active (one of its windows takes the focus), and "NSApplicationDidResignActiveNotification" when it
//    stops being active (none of its windows has the focus any more);
//  - "NSWorkspaceDidActivateApplicationNotification" on the workspace centre when the desktop's active
//    window turns to a window of another program;
//  - a window of the application that takes the focus moves to the current workspace, unless it is on
//    every workspace.
// Main thread only.
class ApplicationActivity : public QObject
{
    Q_OBJECT

public:
    // `activity` must outlive this object.
    explicit ApplicationActivity(kit::WindowActivity &activity);
    ~ApplicationActivity() override;

private:
    void activeWindowChanged(quint64 window);

    kit::WindowActivity &m_activity;
    quint64 m_lastForeignWindow = 0;
    bool m_isActive = false;
};

#pragma once

#include "kit/notification_center.h"
#include "kit/observable.h"

// Whether the main window is open: true between "toviraMainWindowDidOpen" and "toviraMainWindowDidClose"
// on the default centre. Reads of isOpen() register with observation tracking, and only a real change
// is reported. The commands read it to offer "Open Tovira" only while the window is closed. Main thread
// only.
class AppWindowTracker
{
public:
    // The one tracker, created on first use; lives for the process.
    static AppWindowTracker &shared();

    AppWindowTracker();
    AppWindowTracker(const AppWindowTracker &) = delete;
    AppWindowTracker &operator=(const AppWindowTracker &) = delete;

    bool isOpen() const { return m_isOpen.get(); }

private:
    void setOpen(bool open);

    kit::Observable<bool> m_isOpen { false };
    kit::NotificationCenter::Token m_openObserver;
    kit::NotificationCenter::Token m_closeObserver;
};

#pragma once

#include "kit/workspaces.h"

#include <memory>

// Posts "NSWorkspaceActiveSpaceDidChangeNotification" (AppNotifications::activeSpaceDidChange) on the
// workspace notification centre whenever another workspace becomes current: the desktop windows take a
// workspace for a Space. Owns its kit::Workspaces; main thread.
class ActiveSpaceNotifier
{
public:
    explicit ActiveSpaceNotifier(std::unique_ptr<kit::WorkspaceSource> source);
    ~ActiveSpaceNotifier();
    ActiveSpaceNotifier(const ActiveSpaceNotifier &) = delete;
    ActiveSpaceNotifier &operator=(const ActiveSpaceNotifier &) = delete;

private:
    std::unique_ptr<kit::Workspaces> m_workspaces;
};

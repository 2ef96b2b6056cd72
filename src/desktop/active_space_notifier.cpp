/*
 * Forwards the workspace tracker's change signal to the workspace notification centre; the tracker
 * is also the connection's context object, so the link ends when the tracker is destroyed.
 */
#include "desktop/active_space_notifier.h"

#include "kit/notification_center.h"
#include "kit/workspaces.h"
#include "services/app_notifications.h"

ActiveSpaceNotifier::ActiveSpaceNotifier(std::unique_ptr<kit::WorkspaceSource> source)
    : m_workspaces(std::make_unique<kit::Workspaces>(std::move(source)))
{
    QObject::connect(m_workspaces.get(), &kit::Workspaces::currentChanged, m_workspaces.get(),
        [] { kit::NotificationCenter::workspace().post(AppNotifications::activeSpaceDidChange); });
}

ActiveSpaceNotifier::~ActiveSpaceNotifier() = default;

/*
 * Relays the source's change signal as Workspaces::currentChanged, which carries no index:
 * receivers read current() again.
 */
#include "kit/workspaces.h"

namespace kit {

WorkspaceSource::~WorkspaceSource() = default;

void FakeWorkspaceSource::setCurrentWorkspace(std::optional<quint32> index)
{
    // Setting the same index again, or none twice, emits nothing.
    if (index == m_current)
        return;
    m_current = index;
    emit currentWorkspaceChanged();
}

Workspaces::Workspaces(std::unique_ptr<WorkspaceSource> source)
    : m_source(std::move(source))
{
    connect(m_source.get(), &WorkspaceSource::currentWorkspaceChanged, this, &Workspaces::currentChanged);
}

Workspaces::~Workspaces() = default;

} // namespace kit

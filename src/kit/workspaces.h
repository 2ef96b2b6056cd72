#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace kit {

// Where the current workspace (virtual desktop) is read and its change announced.
class WorkspaceSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~WorkspaceSource() override;

    // The current workspace's index from 0; none when the desktop does not say.
    virtual std::optional<quint32> currentWorkspace() const = 0;

signals:
    void currentWorkspaceChanged();
};

// A source that says what a test tells it.
class FakeWorkspaceSource : public WorkspaceSource
{
    Q_OBJECT

public:
    using WorkspaceSource::WorkspaceSource;
    std::optional<quint32> currentWorkspace() const override { return m_current; }
    void setCurrentWorkspace(std::optional<quint32> index);

private:
    std::optional<quint32> m_current;
};

// The desktop's workspaces: which one is current, and a signal when another becomes current. Nothing is
// polled: the source announces changes. Owns its source; main thread only.
class Workspaces : public QObject
{
    Q_OBJECT

public:
    explicit Workspaces(std::unique_ptr<WorkspaceSource> source);
    ~Workspaces() override;

    std::optional<quint32> current() const { return m_source->currentWorkspace(); }

signals:
    void currentChanged();

private:
    std::unique_ptr<WorkspaceSource> m_source;
};

} // namespace kit

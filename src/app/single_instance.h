#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

// Keeps one running application per user session. The first process owns the session-bus name
// "quenbar.Tovira" and serves `Reopen` on it; a later launch asks the running one to reopen instead of
// starting. Without a session bus a lock file in $XDG_RUNTIME_DIR (else one named with the user id in
// the temporary folder) decides, and a later launch cannot reach the running one. Main thread only.
class SingleInstance
{
public:
    enum class Role {
        primary, // this process runs the application
        secondary, // another one does; it was asked to reopen when it could be reached
        failed, // neither the name nor the lock could be had: run anyway
    };

    static constexpr const char *defaultServiceName = "quenbar.Tovira";
    static constexpr const char *objectPath = "/quenbar/Tovira";

    // `serviceName` and `lockDirectory` are for tests; empty: the defaults.
    explicit SingleInstance(const QString &serviceName = {}, const QString &lockDirectory = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Claims the session, once.
    Role claim();
    Role role() const { return m_role; }

    // Called on the main thread when another launch asks this one to reopen.
    std::function<void()> onReopen;

private:
    class ReopenService;

    Role claimBus();
    Role claimLockFile();

    QString m_serviceName;
    QString m_lockDirectory;
    QString m_lockName;
    Role m_role = Role::failed;
    bool m_ownsName = false;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<ReopenService> m_service;
};

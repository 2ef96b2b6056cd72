#pragma once

#include "kit/defaults.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_preference_domains.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

#include <gtest/gtest.h>

using Host = ScreenSaverPreferenceDomains::Host;

// The process-wide store of `domain` and `host`, as the application reaches it.
kit::Defaults &applicationDomain(const QString &domain, Host host);

// The shared stores as the screen-saver program, a second process, reaches them: kit::Defaults of its own
// over the same files as the application's (one per file). Its suite and module store are domains of it.
class ScreenSaverProcessStores final : public ScreenSaverPreferenceDomains
{
public:
    kit::Defaults &domain(const QString &name, Host host);
    kit::Defaults &suite();
    kit::Defaults &moduleDefaults();
    ScreenSaverAssignmentStore assignmentStore() { return ScreenSaverAssignmentStore(suite(), *this); }

    void setValue(const QString &key, const QVariant &value, const QString &domain, Host host) override;
    void synchronize(const QString &domain, Host host) override;

private:
    std::map<QString, std::unique_ptr<kit::Defaults>> m_byFile;
};

// Passes every call on to `inner` and records it: "set <key> <domain> <host>", "sync <domain> <host>"
// (host "current" or "any").
class RecordingDomains final : public ScreenSaverPreferenceDomains
{
public:
    explicit RecordingDomains(ScreenSaverPreferenceDomains &inner)
        : m_inner(inner)
    {
    }

    void setValue(const QString &key, const QVariant &value, const QString &domain, Host host) override;
    void synchronize(const QString &domain, Host host) override;

    QStringList calls;

private:
    ScreenSaverPreferenceDomains &m_inner;
};

// Every domain and host the screen saver's keys live in: the suite's two, then the mirrors' six.
struct DomainAndHost
{
    QString domain;
    Host host;
};
QList<DomainAndHost> allDomainsAndHosts();
// The six mirror pairs, in the order they are written.
QList<DomainAndHost> mirrorPairs();
QString describe(const DomainAndHost &pair);

// Starts every test with the application's screen-saver stores empty (the files too).
class ScreenSaverStoresTest : public ::testing::Test
{
protected:
    void SetUp() override;
};

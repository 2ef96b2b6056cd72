/*
 * Gives the screen-saver tests two views of the same store files: the application's process-wide
 * stores, and a second set of kit::Defaults objects that plays the saver's process.
 * ScreenSaverProcessStores takes the file path from the application's store and opens its own
 * object on it, so what one side writes reaches the other through the file. The fixture empties
 * the application's stores before a test.
 */
#include "screen_saver_test_stores.h"

#include "screensaver/screen_saver_preferences.h"
#include "settings/screen_saver_suite.h"

namespace {

QString hostName(Host host)
{
    return host == Host::current ? QStringLiteral("current") : QStringLiteral("any");
}

} // namespace

kit::Defaults &applicationDomain(const QString &domain, Host host)
{
    kit::Defaults *defaults = host == Host::current ? kit::Defaults::currentHost(domain) : kit::Defaults::suite(domain);
    Q_ASSERT(defaults);
    return *defaults;
}

kit::Defaults &ScreenSaverProcessStores::domain(const QString &name, Host host)
{
    const QString file = applicationDomain(name, host).filePath();
    // Keyed by file, not by domain and host, so two names that lead to one file share one object.
    // A first request leaves an empty pointer in the map, which is filled just below.
    std::unique_ptr<kit::Defaults> &defaults = m_byFile[file];
    if (!defaults)
        defaults = std::make_unique<kit::Defaults>(file);
    return *defaults;
}

kit::Defaults &ScreenSaverProcessStores::suite()
{
    return domain(QString(ScreenSaverSuite::suiteName), Host::any);
}

kit::Defaults &ScreenSaverProcessStores::moduleDefaults()
{
    return domain(QString(ScreenSaverPreferences::moduleIdentifier), Host::current);
}

void ScreenSaverProcessStores::setValue(const QString &key, const QVariant &value, const QString &name, Host host)
{
    domain(name, host).set(key, value);
}

void ScreenSaverProcessStores::synchronize(const QString &name, Host host)
{
    domain(name, host).synchronize();
}

void RecordingDomains::setValue(const QString &key, const QVariant &value, const QString &domain, Host host)
{
    // Recorded before the call is passed on, so the list keeps the order in which calls came in.
    // The three texts are put in by one arg() call, so a percent sign in a key is not taken for a
    // placeholder.
    calls.append(QStringLiteral("set %1 %2 %3").arg(key, domain, hostName(host)));
    m_inner.setValue(key, value, domain, host);
}

void RecordingDomains::synchronize(const QString &domain, Host host)
{
    calls.append(QStringLiteral("sync %1 %2").arg(domain, hostName(host)));
    m_inner.synchronize(domain, host);
}

QList<DomainAndHost> mirrorPairs()
{
    QList<DomainAndHost> pairs;
    // The domain is the outer loop: both hosts of a domain follow each other before the next
    // domain. Tests that compare recorded calls depend on this order.
    for (const QString &domain : ScreenSaverAssignmentStore::mirrorDomains()) {
        for (const Host host : ScreenSaverAssignmentStore::hosts)
            pairs.append({ domain, host });
    }
    return pairs;
}

QList<DomainAndHost> allDomainsAndHosts()
{
    QList<DomainAndHost> pairs;
    for (const QString &domain : ScreenSaverPreferences::preferenceDomains()) {
        for (const Host host : ScreenSaverAssignmentStore::hosts)
            pairs.append({ domain, host });
    }
    return pairs;
}

QString describe(const DomainAndHost &pair)
{
    return pair.domain + QLatin1Char('/') + hostName(pair.host);
}

void ScreenSaverStoresTest::SetUp()
{
    kit::Defaults::flush();
    for (const DomainAndHost &pair : allDomainsAndHosts()) {
        kit::Defaults &defaults = applicationDomain(pair.domain, pair.host);
        // What the screen saver's stores of an earlier case wrote.
        defaults.synchronize();
        // keys() gives a list of its own, so removing entries inside the loop does not disturb the
        // iteration.
        for (const QString &key : defaults.dictionaryRepresentation().keys())
            defaults.remove(key);
    }
    kit::Defaults::flush();
}

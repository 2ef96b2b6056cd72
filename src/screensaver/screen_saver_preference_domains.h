#pragma once

#include <QString>
#include <QVariant>

// The preferences of other domains, for the current user, as the application and the screen-saver
// program reach each other's stores: a value set or removed in a domain for the current host or for any
// host, and that domain and host synchronised. Main thread.
class ScreenSaverPreferenceDomains
{
public:
    enum class Host {
        current, // this machine only
        any, // every machine of the user
    };

    virtual ~ScreenSaverPreferenceDomains();

    // Sets `value` under `key`; an invalid QVariant removes the key. A domain that cannot be opened is
    // skipped.
    virtual void setValue(const QString &key, const QVariant &value, const QString &domain, Host host) = 0;
    // Writes what this process set in the domain and reads what other processes wrote.
    virtual void synchronize(const QString &domain, Host host) = 0;

    // Over kit::Defaults: the current host is Defaults::currentHost(domain), any host Defaults::suite(domain).
    // Lives for the process.
    static ScreenSaverPreferenceDomains &system();
};

/*
 * Passes writes and synchronisation for a named domain on to kit::Defaults, with the host deciding
 * which store is opened. Each call looks the store up again and does nothing when it gets null, so
 * a caller is not told of a skipped write.
 */
#include "screensaver/screen_saver_preference_domains.h"

#include "kit/defaults.h"

namespace {

class DefaultsPreferenceDomains final : public ScreenSaverPreferenceDomains
{
public:
    void setValue(const QString &key, const QVariant &value, const QString &domain, Host host) override
    {
        if (kit::Defaults *defaults = open(domain, host))
            defaults->set(key, value);
    }

    void synchronize(const QString &domain, Host host) override
    {
        if (kit::Defaults *defaults = open(domain, host))
            defaults->synchronize();
    }

private:
    static kit::Defaults *open(const QString &domain, Host host)
    {
        return host == Host::current ? kit::Defaults::currentHost(domain) : kit::Defaults::suite(domain);
    }
};

} // namespace

ScreenSaverPreferenceDomains::~ScreenSaverPreferenceDomains() = default;

ScreenSaverPreferenceDomains &ScreenSaverPreferenceDomains::system()
{
    // Built on the first call and shared by all later ones.
    static DefaultsPreferenceDomains domains;
    return domains;
}

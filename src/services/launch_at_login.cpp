/*
 * Mirrors the login service's status into a published flag, which is read back from the service
 * after a change and not assumed.
 */
#include "services/launch_at_login.h"

#include "kit/log.h"

LaunchAtLogin &LaunchAtLogin::shared()
{
    static LaunchAtLogin launchAtLogin(LoginItemService::makeXdgAutostart());
    return launchAtLogin;
}

// The flag's first value is read through m_service, so m_service must stay declared before
// m_isEnabled.
LaunchAtLogin::LaunchAtLogin(std::unique_ptr<LoginItemService> service)
    : m_service(std::move(service))
    , m_isEnabled(m_service->status() == LoginItemService::Status::enabled)
{
}

void LaunchAtLogin::toggle()
{
    const QString error = m_isEnabled.get() ? m_service->unregisterItem() : m_service->registerItem();
    if (!error.isEmpty()) {
        qCCritical(kit::Log::category("LaunchAtLogin"), "LaunchAtLogin toggle failed: %s", qUtf8Printable(error));
        return;
    }
    refresh();
}

void LaunchAtLogin::refresh()
{
    m_isEnabled.set(m_service->status() == LoginItemService::Status::enabled);
}

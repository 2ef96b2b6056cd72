/*
 * Hands the connected displays, the stored records and the current time to the settings' sync,
 * then stores and reports what it returns.
 */
#include "desktop/display_record_sync.h"

#include "kit/clock.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

namespace {

// The schema version of the multi-display document, recorded with every sync.
constexpr qint64 multiDisplaySchemaVersion = 2;

} // namespace

void syncDisplayRecords(UserSettings &settings, const QList<DisplayDescriptor> &displays)
{
    const UserSettings::DisplaySync sync = UserSettings::syncConnectedDisplays(
        displays, settings.displaySettingsById(), kit::Clock::current().now());
    // Without changed records the settings are not written, but the diagnostic event below is
    // recorded either way.
    if (sync.records)
        settings.setDisplaySettingsById(*sync.records);
    settings.diagnostics().recordSync(
        sync.displayCount, sync.builtInCount, sync.externalCount, multiDisplaySchemaVersion);
}

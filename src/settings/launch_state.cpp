#include "settings/launch_state.h"

#include "kit/defaults.h"

kit::Defaults &migrateLaunchState(kit::Defaults &defaults)
{
    const QString launchedBefore = QStringLiteral("tovira_has_launched_before");
    const QString legacyLaunchedBefore = QStringLiteral("brivel_has_launched_before");
    const QString completed = QStringLiteral("tovira_onboarding_completed");
    const QString dismissed = QStringLiteral("tovira_onboarding_dismissed");
    const QString lastSeenVersion = QStringLiteral("tovira_last_seen_version");
    const QString legacyLastSeenVersion = QStringLiteral("brivel_last_seen_version");

    if (!defaults.hasObject(launchedBefore) && defaults.hasObject(legacyLaunchedBefore))
        defaults.set(launchedBefore, defaults.boolValue(legacyLaunchedBefore));
    // Presence of either onboarding flag, whatever its value, means the user has been through it.
    if (!defaults.hasObject(completed) && !defaults.hasObject(dismissed)
        && defaults.boolValue(launchedBefore)) {
        defaults.set(completed, true);
        defaults.set(dismissed, false);
    }
    const QVariant legacyVersion = defaults.object(legacyLastSeenVersion);
    if (!defaults.hasObject(lastSeenVersion) && legacyVersion.typeId() == QMetaType::QString)
        defaults.set(lastSeenVersion, legacyVersion);
    return defaults;
}

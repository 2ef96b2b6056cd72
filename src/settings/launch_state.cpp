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

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// <0, 0 or >0 as `a` orders before, with or after `b`: digit runs by value, other characters by code.
int compareNumerically(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            // Values of any length: drop leading zeros, then the longer run is the larger; equal lengths
            // compare digit by digit.
            qsizetype runA = i;
            while (runA < a.size() && isDigit(a.at(runA)))
                ++runA;
            qsizetype runB = j;
            while (runB < b.size() && isDigit(b.at(runB)))
                ++runB;
            qsizetype startA = i;
            while (startA + 1 < runA && a.at(startA) == QLatin1Char('0'))
                ++startA;
            qsizetype startB = j;
            while (startB + 1 < runB && b.at(startB) == QLatin1Char('0'))
                ++startB;
            const qsizetype lengthA = runA - startA;
            const qsizetype lengthB = runB - startB;
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            const int digits = QStringView(a).mid(startA, lengthA).compare(QStringView(b).mid(startB, lengthB));
            if (digits != 0)
                return digits;
            i = runA;
            j = runB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i).unicode() < b.at(j).unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    // A string orders after its own prefix.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

bool isNewerVersion(const std::optional<QString> &current, const std::optional<QString> &lastSeen)
{
    if (!current)
        return false;
    return compareNumerically(lastSeen.value_or(QStringLiteral("0")), *current) < 0;
}

// Carrying the launch flags over from the former product's keys, once.
#include "settings/launch_state.h"

#include "kit/defaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The expected map describes the whole store and not only the additions, so a key written
// needlessly fails the case too.
struct Case
{
    const char *name;
    QVariantMap stored;
    QVariantMap expected; // every key afterwards
};

// The launch flag is copied from its legacy key only if the new key is absent. If the flag is then
// true and neither onboarding key exists, onboarding is marked completed and not dismissed. A
// legacy true thus ends as launched = true, completed = true, dismissed = false, while a legacy
// false copies the flag and stops there. The version is copied separately, and only if it is a
// string.
TEST(LaunchStateTest, MigratesOnlyWhatIsAbsent)
{
    const QString launched = QStringLiteral("tovira_has_launched_before");
    const QString legacyLaunched = QStringLiteral("brivel_has_launched_before");
    const QString completed = QStringLiteral("tovira_onboarding_completed");
    const QString dismissed = QStringLiteral("tovira_onboarding_dismissed");
    const QString version = QStringLiteral("tovira_last_seen_version");
    const QString legacyVersion = QStringLiteral("brivel_last_seen_version");
    const QList<Case> cases {
        { "nothing stored writes nothing", {}, {} },
        { "an earlier user skips onboarding", { { legacyLaunched, true } },
            { { legacyLaunched, true }, { launched, true }, { completed, true }, { dismissed, false } } },
        { "a false legacy flag is copied and shows onboarding", { { legacyLaunched, false } },
            { { legacyLaunched, false }, { launched, false } } },
        { "the new flag wins over the legacy one", { { launched, false }, { legacyLaunched, true } },
            { { launched, false }, { legacyLaunched, true } } },
        { "a present onboarding flag blocks, whatever its value",
            { { launched, true }, { dismissed, false } }, { { launched, true }, { dismissed, false } } },
        { "the legacy version is copied", { { legacyVersion, QStringLiteral("1.0") } },
            { { legacyVersion, QStringLiteral("1.0") }, { version, QStringLiteral("1.0") } } },
        { "a present version keeps its value",
            { { legacyVersion, QStringLiteral("1.0") }, { version, QStringLiteral("2.1") } },
            { { legacyVersion, QStringLiteral("1.0") }, { version, QStringLiteral("2.1") } } },
        { "a legacy version that is not a string is left", { { legacyVersion, 3 } },
            { { legacyVersion, 3 } } },
    };
    for (const Case &c : cases) {
        // Each case gets its own directory, so no key leaks into the next one. The directory is
        // declared before the store and is therefore removed after the store is destroyed.
        QTemporaryDir dir;
        kit::Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            defaults.set(it.key(), it.value());
        // Comparing addresses shows that the function returns the very object it was given and not
        // a copy.
        EXPECT_EQ(&migrateLaunchState(defaults), &defaults);
        const QVariantMap once = defaults.dictionaryRepresentation();
        // QVariantMap keeps its keys sorted, so the two lists compare directly. This check also
        // covers a stored false: a lookup of a missing key would only give an invalid value.
        EXPECT_EQ(once.keys(), c.expected.keys()) << c.name;
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(once.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
        // The first run creates keys whose presence blocks further writing, so calling it at every
        // launch leaves later changes alone.
        migrateLaunchState(defaults);
        EXPECT_EQ(defaults.dictionaryRepresentation(), once) << c.name << ": a second run changes nothing";
    }
}

} // namespace

TEST(LaunchStateTest, IsNewerVersionComparesDigitRunsByValue)
{
    const std::optional<QString> absent;
    // Runs of digits compare as numbers, so 1.10 is newer than 1.9 because 10 > 9, and 1.02 is
    // newer than 1.1 because 2 > 1. An absent last-seen version counts as 0: 1.3 is newer than it,
    // 0 is not. The long runs do not fit in 64 bits, so converting them to an integer would fail.
    // Letters compare by code, b being 98 and B 66.
    const struct
    {
        const char *name;
        std::optional<QString> current;
        std::optional<QString> lastSeen;
        bool newer;
    } cases[] = {
        { "multi-digit part", QStringLiteral("1.10"), QStringLiteral("1.9"), true },
        { "multi-digit part, the other way", QStringLiteral("1.9"), QStringLiteral("1.10"), false },
        { "equal", QStringLiteral("1.3"), QStringLiteral("1.3"), false },
        { "older", QStringLiteral("1.2"), QStringLiteral("1.3"), false },
        { "absent last seen is 0", QStringLiteral("1.3"), absent, true },
        { "absent current is never newer", absent, QStringLiteral("0.1"), false },
        { "absent both", absent, absent, false },
        { "a string orders after its prefix", QStringLiteral("1.3.0"), QStringLiteral("1.3"), true },
        { "its prefix is not newer", QStringLiteral("1.3"), QStringLiteral("1.3.0"), false },
        { "leading zeros count by value", QStringLiteral("1.02"), QStringLiteral("1.1"), true },
        { "long digit runs beyond 64 bits", QStringLiteral("1.100000000000000000000"),
            QStringLiteral("1.99999999999999999999"), true },
        { "case-sensitive letters by code", QStringLiteral("1.3b"), QStringLiteral("1.3B"), true },
        { "zero against absent", QStringLiteral("0"), absent, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isNewerVersion(c.current, c.lastSeen), c.newer) << c.name;
}

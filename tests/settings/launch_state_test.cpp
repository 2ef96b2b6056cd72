// Carrying the launch flags over from the former product's keys, once.
#include "settings/launch_state.h"

#include "kit/defaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

struct Case
{
    const char *name;
    QVariantMap stored;
    QVariantMap expected; // every key afterwards
};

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
        QTemporaryDir dir;
        kit::Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            defaults.set(it.key(), it.value());
        EXPECT_EQ(&migrateLaunchState(defaults), &defaults);
        const QVariantMap once = defaults.dictionaryRepresentation();
        EXPECT_EQ(once.keys(), c.expected.keys()) << c.name;
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(once.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
        migrateLaunchState(defaults);
        EXPECT_EQ(defaults.dictionaryRepresentation(), once) << c.name << ": a second run changes nothing";
    }
}

} // namespace

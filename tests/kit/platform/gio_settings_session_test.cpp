/*
 * Checks when GSettings counts as in use, so that it is left alone elsewhere. The first test feeds
 * the rule its three inputs directly: desktop names, database path and whether a backend is named.
 * The second goes through the process environment, reads the accessibility preferences and then
 * looks for the thread that GIO's dconf backend runs. Its order matters: the variables are cleared
 * first and the threads listed last. The list covers the whole process, so an earlier use of dconf
 * in it would show up too.
 */
#include "kit/platform/gio/gio_settings_session.h"

#include "kit/accessibility_settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GioSettingsSessionTest, GSettingsIsReadOnGSettingsDesktopsAndWhereTheUserHasADconfDatabase)
{
    QTemporaryDir config;
    const QString database = config.filePath(QStringLiteral("dconf/user"));
    const QString noDatabase = config.filePath(QStringLiteral("missing/user"));
    ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("dconf"))));
    // Opened and closed only to create it: an empty file already counts as a database.
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // KDE appears twice and differs only in the database, which alone turns the answer to true.
    // The folder case passes a path that exists but is no file, so a bare check for existence
    // would fail it.
    const struct
    {
        const char *name;
        QStringList desktops;
        QString database;
        bool backendNamed;
        bool inUse;
    } cases[] = {
        { "GNOME, before any change", { QStringLiteral("gnome") }, noDatabase, false, true },
        { "Ubuntu's GNOME", { QStringLiteral("ubuntu"), QStringLiteral("gnome") }, noDatabase, false, true },
        { "Budgie", { QStringLiteral("budgie"), QStringLiteral("gnome") }, noDatabase, false, true },
        { "Cinnamon", { QStringLiteral("x-cinnamon") }, noDatabase, false, true },
        { "MATE", { QStringLiteral("mate") }, noDatabase, false, true },
        { "KDE without a dconf database", { QStringLiteral("kde") }, noDatabase, false, false },
        { "no desktop named, no database", {}, noDatabase, false, false },
        { "a folder where the database would be", { QStringLiteral("xfce") },
            config.filePath(QStringLiteral("dconf")), false, false },
        { "KDE where GSettings was written", { QStringLiteral("kde") }, database, false, true },
        { "a backend chosen in the environment", { QStringLiteral("i3") }, noDatabase, true, true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(kit::GioSettingsSession::isInUse(c.desktops, c.database, c.backendNamed), c.inUse)
            << c.name;
}

// The threads of this process by name.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // Linux lists each thread of the process as a folder named by its id.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this read; it is then left out.
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll().trimmed()));
    }
    return names;
}

TEST(GioSettingsSessionTest, AccessibilityPreferencesStartNoSettingsThreadOutsideSuchASession)
{
    // No desktop, no chosen backend, and the fresh configuration folder of the test holds no database.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("GSETTINGS_BACKEND");
    // Stops the test if the session still counts as one with GSettings, because a dconf thread
    // would then be legitimate.
    ASSERT_FALSE(kit::GioSettingsSession::isInUse());

    EXPECT_FALSE(kit::AccessibilitySettings::reduceMotion());
    EXPECT_FALSE(kit::AccessibilitySettings::increaseContrast());
    EXPECT_FALSE(threadNames().contains(QStringLiteral("dconf worker")))
        << threadNames().join(u',').toStdString();
}

} // namespace

// Launch at login over the XDG autostart entry: the states with and without a system-wide entry, a
// folder that cannot be written, and the quoting of the program's path.
#include "services/launch_at_login.h"
#include "services/xdg_autostart_login_item.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Status = LoginItemService::Status;

// Gives each test its own user and system autostart folders under one temporary folder. Neither
// exists until a test or the login item creates it, so the starting state is "no entry anywhere".
class AutostartTest : public testing::Test
{
protected:
    QString user() const { return dir.filePath(QStringLiteral("config/autostart")); }
    QString system() const { return dir.filePath(QStringLiteral("xdg/autostart")); }

    // Returned as a unique_ptr because LaunchAtLogin takes ownership. The program path is only
    // text for the entry; nothing starts it.
    std::unique_ptr<XdgAutostartLoginItem> item() const
    {
        return std::make_unique<XdgAutostartLoginItem>(
            user(), QStringList { system() }, QStringLiteral("/usr/bin/tovira"));
    }

    // Returns void because ASSERT_TRUE needs that. A failure there leaves only this helper, and
    // the calling test goes on.
    static void write(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A file that cannot be opened reads as empty text, so a check that something is not contained
    // also holds when the file is gone.
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
};

TEST_F(AutostartTest, TogglingWritesAndRemovesTheUsersEntry)
{
    auto service = item();
    // Taken before the move, which leaves service null.
    const QString entry = service->userEntryPath();
    LaunchAtLogin launch(std::move(service));
    EXPECT_FALSE(launch.isEnabled().get());
    launch.toggle();
    EXPECT_TRUE(launch.isEnabled().get());
    // The line breaks on both sides pin the whole line, so nothing may follow the closing quote.
    EXPECT_TRUE(read(entry).contains(QStringLiteral("\nExec=\"/usr/bin/tovira\"\n")));
    EXPECT_TRUE(entry.endsWith(QStringLiteral("/autostart/quenbar.Tovira.desktop")));
    launch.toggle();
    EXPECT_FALSE(launch.isEnabled().get());
    EXPECT_FALSE(QFile::exists(entry));
}

TEST_F(AutostartTest, ASystemWideEntryIsHiddenByTheUsersOwn)
{
    write(system() + QStringLiteral("/quenbar.Tovira.desktop"),
        "[Desktop Entry]\nType=Application\nName=Tovira\nExec=tovira\n");
    auto service = item();
    const QString entry = service->userEntryPath();
    LaunchAtLogin launch(std::move(service));
    EXPECT_TRUE(launch.isEnabled().get()) << "the system's entry starts it";
    // The system's entry is not the user's to delete. Switching off therefore writes a user entry
    // of the same file name with Hidden=true, which takes precedence over the system-wide one;
    // switching on again must get rid of that mark.
    launch.toggle();
    EXPECT_FALSE(launch.isEnabled().get());
    EXPECT_TRUE(read(entry).contains(QStringLiteral("\nHidden=true\n")));
    launch.toggle();
    EXPECT_TRUE(launch.isEnabled().get());
    EXPECT_FALSE(read(entry).contains(QStringLiteral("Hidden")));
}

TEST_F(AutostartTest, EntriesThatSwitchThemselvesOffDoNotCount)
{
    // Both entries have an Exec line, so the presence of a file is not enough to count as
    // registered: either key, X-GNOME-Autostart-enabled=false or Hidden=true, turns it off.
    write(system() + QStringLiteral("/quenbar.Tovira.desktop"),
        "[Desktop Entry]\nType=Application\nExec=tovira\nX-GNOME-Autostart-enabled=false\n");
    EXPECT_EQ(item()->status(), Status::notRegistered);
    write(user() + QStringLiteral("/quenbar.Tovira.desktop"), "[Desktop Entry]\nExec=tovira\nHidden=true\n");
    EXPECT_EQ(item()->status(), Status::notRegistered);
}

TEST_F(AutostartTest, AFolderThatCannotBeWrittenLogsTheFailureAndChangesNothing)
{
    // A file where the folder should be: nothing can be created in it, whoever runs the test.
    write(dir.filePath(QStringLiteral("config")), "not a folder");
    const LogCapture log("tovira.LaunchAtLogin");
    LaunchAtLogin launch(item());
    launch.toggle();
    EXPECT_FALSE(launch.isEnabled().get());
    // Has to be an ASSERT, since constFirst() below needs a message to be there.
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().constFirst().startsWith(QStringLiteral("LaunchAtLogin toggle failed: ")));
}

TEST(AutostartExecLine, ThePathIsQuotedAndEscaped)
{
    struct Case
    {
        const char *name;
        const char *path;
        const char *exec;
    };
    // Two layers of escaping add up. Inside the quotes a dollar, backtick, quote or backslash gets
    // a backslash, and then every backslash is doubled as the desktop file's string rule asks: $
    // becomes \$ and then \\$, and a single backslash becomes two and then four. A percent sign is
    // doubled instead, because % starts a field code, and ; | & need only the quotes.
    const Case cases[] = {
        { "plain", "/usr/bin/tovira", R"("/usr/bin/tovira")" },
        { "a space", "/opt/my apps/tovira", R"("/opt/my apps/tovira")" },
        { "shell characters", "/a;b|c&d$e`f", R"("/a;b|c&d\\$e\\`f")" },
        { "a quote", "/a\"b", R"("/a\\"b")" },
        { "a backslash", "/a\\b", R"("/a\\\\b")" },
        { "a field code", "/a%fb", R"("/a%%fb")" },
    };
    for (const Case &test : cases) {
        EXPECT_EQ(XdgAutostartLoginItem::quotedExecArgument(QString::fromUtf8(test.path)), QString::fromUtf8(test.exec))
            << test.name;
    }
    // The whole entry is refused; the break is not escaped.
    EXPECT_FALSE(XdgAutostartLoginItem::entryText(QStringLiteral("/tmp/x\nExec=evil")))
        << "a line break would start a line of its own";
}

} // namespace

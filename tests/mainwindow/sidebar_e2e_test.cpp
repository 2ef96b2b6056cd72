// The settings sidebar of the real program on a real display, as assistive tools see it over the
// accessibility bus: a section header opens through its action, a switch row reads as its name and "On" or
// "Off", and pressing "Launch at Login" writes the autostart entry, which the switch then shows.
#include "accessible_program_e2e_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SidebarAccessibilityE2E : public AccessibleProgramE2E
{
protected:
    // The rows script over the program's bus: its output, or none when it failed.
    std::optional<QString> rows(const QStringList &arguments)
    {
        return runScript(QStringLiteral("sidebar_rows.py"), arguments);
    }

    QString autostartEntry() const { return home.filePath(QStringLiteral("config/autostart/quenbar.Tovira.desktop")); }
};

TEST_F(SidebarAccessibilityE2E, SwitchRowsReadAsTheirNameAndValue)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../tovira")),
        { QStringLiteral("--demo") });
    ASSERT_TRUE(program.waitForStarted(5000));

    // A first run opens the main window, every section collapsed; the Settings header opens its section.
    ASSERT_TRUE(e2e::waitUntil([&] { return rows({ QStringLiteral("press"), QStringLiteral("Settings") }).has_value(); }, 30000));
    std::optional<QString> login;
    ASSERT_TRUE(e2e::waitUntil([&] {
        return (login = rows({ QStringLiteral("switch"), QStringLiteral("Launch at Login") })).has_value();
    })) << "the section's switches are on the bus once it is open";
    EXPECT_EQ(*login, QStringLiteral("Launch at Login: Off"));
    EXPECT_EQ(rows({ QStringLiteral("switch"), QStringLiteral("Show in Taskbar") }), QStringLiteral("Show in Taskbar: On"));

    // The row's own action flips it: the entry is written, and the switch says so.
    ASSERT_TRUE(rows({ QStringLiteral("press"), QStringLiteral("Launch at Login") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return QFile::exists(autostartEntry()); }));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return rows({ QStringLiteral("switch"), QStringLiteral("Launch at Login") }) == QStringLiteral("Launch at Login: On");
    }));
}

} // namespace

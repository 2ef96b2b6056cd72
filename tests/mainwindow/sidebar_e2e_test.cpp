// The settings sidebar of the real program on a real display, as assistive tools see it over the
// accessibility bus: a section header opens through its action, a switch row reads as its name and "On" or
// "Off", and pressing "Launch at Login" writes the autostart entry, which the switch then shows.
#include "support/display_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SidebarAccessibilityE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_TRUE(home.isValid());
        for (const char *folder : { "config", "cache", "data", "runtime" })
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const std::optional<QString> bus = e2e::run(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--print-pid=1") });
        ASSERT_TRUE(bus) << "no session bus";
        const QStringList lines = bus->split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        busPid = lines.at(1).trimmed().toLongLong();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), lines.at(0).trimmed());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000))
                program.kill();
        }
        if (busPid > 0)
            ::kill(pid_t(busPid), SIGTERM);
    }

    // The rows script over the program's bus: its output, or none when it failed.
    std::optional<QString> rows(const QStringList &arguments)
    {
        QProcess script;
        script.setProcessEnvironment(environment);
        // pyatspi comes with the system's Python, which a python3 earlier on PATH may not be.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        script.start(python, QStringList { QStringLiteral(TOVIRA_TEST_DIR "/sidebar_rows.py") } + arguments);
        if (!script.waitForFinished(20000) || script.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    }

    QString autostartEntry() const { return home.filePath(QStringLiteral("config/autostart/quenbar.Tovira.desktop")); }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
    qint64 busPid = 0;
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
    EXPECT_EQ(rows({ QStringLiteral("switch"), QStringLiteral("Show in Dock") }), QStringLiteral("Show in Dock: On"));

    // The row's own action flips it: the entry is written, and the switch says so.
    ASSERT_TRUE(rows({ QStringLiteral("press"), QStringLiteral("Launch at Login") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return QFile::exists(autostartEntry()); }));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return rows({ QStringLiteral("switch"), QStringLiteral("Launch at Login") }) == QStringLiteral("Launch at Login: On");
    }));
}

} // namespace

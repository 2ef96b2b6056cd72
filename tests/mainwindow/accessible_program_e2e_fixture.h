#pragma once

// The real program on a real display, in a home of its own with a session bus of its own and the
// accessibility bridge on, and the Python scripts beside the tests that read it over that bus.
#include "support/display_probe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

class AccessibleProgramE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_TRUE(home.isValid());
        for (const char *folder : { "config", "cache", "data", "runtime" })
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(
            home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
        // The accessibility bridge whatever the desktop says.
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

    // The script `name` beside the tests, run over the program's bus with `arguments`: its output, or none
    // when it failed.
    std::optional<QString> runScript(const QString &name, const QStringList &arguments)
    {
        QProcess script;
        script.setProcessEnvironment(environment);
        // pyatspi comes with the system's Python, which a python3 earlier on PATH may not be.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        script.start(python, QStringList { QStringLiteral(TOVIRA_TEST_DIR "/") + name } + arguments);
        if (!script.waitForFinished(20000) || script.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
    qint64 busPid = 0;
};

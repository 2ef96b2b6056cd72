// The installer on a real system (scripts/e2e-session), in a temporary home and data folder: the flow
// installs the built module and selects it in ~/.xscreensaver, a later start of `tovira` refreshes the
// installed module, and XScreenSaver's own daemon then shows the face when asked to.
#include "support/display_probe.h"

#include "screensaver/install/screen_saver_install_manager.h"
#include "screensaver/install/xscreensaver_init_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <pwd.h>
#include <unistd.h>

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

QString savedModule()
{
    return QFileInfo(qs(TOVIRA_SAVER)).absolutePath();
}

void writeExecutable(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    file.setPermissions(
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

class ScreenSaverInstallE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!e2e::onRealDisplay())
            GTEST_SKIP() << "needs a display (scripts/e2e-session)";
        ASSERT_TRUE(root.isValid());
        // The daemon later runs as another user, who must reach the home and the module.
        QFile::setPermissions(root.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                | QFile::ReadGroup | QFile::ExeGroup);
        for (const char *name : { "home", "data", "bin" })
            ASSERT_TRUE(QDir(root.path()).mkpath(qs(name)));
        home = root.filePath(qs("home"));
        data = root.filePath(qs("data"));
        stubLog = root.filePath(qs("settings-started"));
        // XScreenSaver's settings program, stubbed: records each start and runs under its name until
        // asked to quit.
        writeExecutable(root.filePath(qs("bin/xscreensaver-settings")),
            "#!/bin/bash\necho $$ >> '" + stubLog.toUtf8() + "'\nexec -a xscreensaver-settings sleep 60\n");
    }

    void TearDown() override
    {
        QFile log(stubLog);
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &pid : log.readAll().split('\n')) {
                if (!pid.isEmpty())
                    ::kill(pid_t(pid.toInt()), SIGTERM);
            }
        }
    }

    QStringList settingsStarts() const
    {
        QFile log(stubLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    ScreenSaverInstallManager manager() const
    {
        // Each test runs in a process of its own, whose environment the manager's snapshot takes.
        const QByteArray path = qgetenv("PATH");
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("PATH", root.filePath(qs("bin")).toUtf8() + ':' + path);
        qputenv("TOVIRA_SCREENSAVER_MODULE_PATH", savedModule().toUtf8());
        return ScreenSaverInstallManager(ScreenSaverInstallManager::systemServices());
    }

    // The flow off the main thread, as the application runs it, with the main loop turning meanwhile.
    ScreenSaverInstallOutcome<ScreenSaverInstallManager::InstallResult> runFlow(
        const ScreenSaverInstallManager &subject)
    {
        auto flow = std::async(std::launch::async, [&subject] { return subject.installAndActivate(); });
        while (flow.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return flow.get();
    }

    QTemporaryDir root;
    QString home;
    QString data;
    QString stubLog;
};

TEST_F(ScreenSaverInstallE2E, FlowInstallsSelectsAndLaterStartsRefreshTheModule)
{
    const ScreenSaverInstallManager subject = manager();
    const QString installed = data + qs("/tovira/screensavers/Tovira.saver");

    const auto result = runFlow(subject);

    ASSERT_TRUE(result.hasValue()) << result.error().description().toStdString();
    EXPECT_EQ(result.value().installedURL, installed);
    EXPECT_TRUE(result.value().activated);
    EXPECT_TRUE(result.value().openedSettings);
    EXPECT_TRUE(QFileInfo(installed + qs("/tovira-saver")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(installed + qs("/module.json")));
    EXPECT_EQ(XScreenSaverInitFile(home + qs("/.xscreensaver")).readModuleDict(),
        (QVariantMap { { qs("moduleName"), qs("Tovira") }, { qs("path"), installed }, { qs("type"), 0 } }));
    // A fresh install: opened, found running, quit, and opened again (the stub notes its start a moment
    // after it was started).
    EXPECT_TRUE(e2e::waitUntil([&] { return settingsStarts().size() >= 2; }, 5000));
    EXPECT_EQ(settingsStarts().size(), 2);
    EXPECT_TRUE(QDir(data + qs("/tovira/screensavers"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        == QStringList { qs("Tovira.saver") });

    // A later start of the application puts its own module in place of the installed one.
    const QString marker = installed + qs("/left-from-before");
    QFile markerFile(marker);
    ASSERT_TRUE(markerFile.open(QIODevice::WriteOnly));
    markerFile.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(qs("HOME"), home);
    environment.insert(qs("XDG_DATA_HOME"), data);
    environment.insert(qs("XDG_CONFIG_HOME"), root.filePath(qs("config")));
    environment.insert(qs("XDG_CACHE_HOME"), root.filePath(qs("cache")));
    environment.remove(qs("TOVIRA_SCREENSAVER_MODULE_PATH"));
    e2e::Background app(QFileInfo(savedModule() + qs("/../tovira")).canonicalFilePath(), {}, environment);
    EXPECT_TRUE(e2e::waitUntil([&] { return !QFileInfo::exists(marker); }, 30000));
    EXPECT_TRUE(QFileInfo(installed + qs("/tovira-saver")).isExecutable());
}

// XScreenSaver runs no screen saver as root: the daemon runs as "nobody", with the test's home.
TEST_F(ScreenSaverInstallE2E, XScreenSaverShowsTheInstalledFace)
{
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || ::getuid() != 0 || QStandardPaths::findExecutable(qs("xscreensaver")).isEmpty())
        GTEST_SKIP() << "needs root, the user nobody and xscreensaver";
    const ScreenSaverInstallManager subject = manager();
    ASSERT_TRUE(subject.installModule().hasValue());
    const QString installed = subject.installDirectory() + qs("/Tovira.saver");
    ASSERT_TRUE(subject.activateModule(installed, qs("Tovira")));

    // The display's key, readable by the daemon's user; the home its own.
    const QString authority = home + qs("/.Xauthority");
    if (const QByteArray source = qgetenv("XAUTHORITY"); !source.isEmpty()) {
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(source), authority));
    }
    for (const QString &path : { home, data, authority, home + qs("/.xscreensaver") })
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0)
            << path.toStdString();
    QProcess chown;
    chown.start(qs("chown"), { qs("-R"), qs("nobody:"), data });
    ASSERT_TRUE(chown.waitForFinished(10000));

    const QStringList asNobody = { qs("-u"), qs("nobody"), qs("--"), qs("env"), qs("HOME=") + home,
        qs("XDG_DATA_HOME=") + data, qs("XDG_CONFIG_HOME=") + home + qs("/.config"),
        qs("DISPLAY=") + qEnvironmentVariable("DISPLAY"), qs("XAUTHORITY=") + authority };
    e2e::Background daemon(
        qs("runuser"), asNobody + QStringList { qs("xscreensaver"), qs("-no-splash"), qs("-verbose") });
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            return e2e::run(
                qs("runuser"), asNobody + QStringList { qs("xscreensaver-command"), qs("-version") })
                .has_value();
        },
        15000));
    ASSERT_TRUE(
        e2e::run(qs("runuser"), asNobody + QStringList { qs("xscreensaver-command"), qs("-activate") })
            .has_value());

    // The face is a picture of many colours; a blanked screen has one.
    QImage shot;
    const bool drawn = e2e::waitUntil(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < shot.height(); y += 8) {
                for (int x = 0; x < shot.width(); x += 8)
                    colours.insert(shot.pixel(x, y));
            }
            return colours.size() > 16;
        },
        20000);
    const QString saved = QDir::temp().filePath(qs("tovira-xscreensaver-e2e.png"));
    shot.save(saved);
    EXPECT_TRUE(drawn) << "screenshot: " << saved.toStdString();
    e2e::run(qs("runuser"), asNobody + QStringList { qs("xscreensaver-command"), qs("-exit") });
}

} // namespace

// The screen saver from the main window's sidebar on a real display (scripts/e2e-session), with a home of
// its own and stand-ins for XScreenSaver's programs on the PATH that record being started: the section
// reads "Not installed"; Install runs the real installer into that home and shows its alert over the main
// window; the row turns "Installed"; "Open Settings" starts the settings program. Screenshots before and
// after go beside the test program.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "app/app_commands.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/screen_saver_status_row.h"
#include "mainwindow/settings_sidebar.h"
#include "mainwindow/status_action_button.h"
#include "mainwindow/status_line.h"
#include "services/main_window_content_source.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// Drives the running app with clicks on the display and polls its widgets until each expected
// state appears or a timeout ends the wait. SetUp points the environment at the temporary home
// before the base class's SetUp runs, and TearDown puts it back only after the base class has
// finished. The stub programs append to one log in that home, and the test learns of a program's
// start only from that log. Since the installer itself starts the settings program, the last step
// compares the log with a count taken just before its click.
class ScreenSaverSidebarE2E : public LaunchedAppE2E
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The stand-ins note their name and arguments and end at once.
        const QString stubs = home.filePath(QStringLiteral("bin"));
        QDir().mkpath(stubs);
        for (const char *program : { "xscreensaver-settings", "xscreensaver-demo", "xscreensaver-command" }) {
            QFile script(stubs + QLatin1Char('/') + QLatin1String(program));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // A start without arguments still leaves the space after the name, so the line reads
            // "xscreensaver-settings " with a trailing space. The test body matches exactly that
            // text.
            script.write(QStringLiteral("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '%1'\n")
                             .arg(startedLog())
                             .toUtf8());
            script.close();
            // Without the owner's execute bit the PATH lookup would pass over the script.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Read before the first qputenv below; TearDown restores by position: 0 is HOME, 1 is
        // XDG_DATA_HOME, 2 is PATH.
        saved = { qgetenv("HOME"), qgetenv("XDG_DATA_HOME"), qgetenv("PATH") };
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toUtf8());
        // The stubs come first so that they win over installed programs of the same name. The old
        // PATH stays behind them because the scripts themselves need basename.
        qputenv("PATH", (stubs + QLatin1Char(':')).toUtf8() + saved.at(2));
        // Taken from the test program's own directory, so the working directory does not matter: a
        // program in /b/tests gives /b/tests/../Tovira.saver.
        qputenv("TOVIRA_SCREENSAVER_MODULE_PATH",
            QDir(QCoreApplication::applicationDirPath())
                .absoluteFilePath(QStringLiteral("../Tovira.saver"))
                .toUtf8());

        // The content source is shared by the whole process, so its handlers are kept here, before
        // the app is set up, and put back in TearDown.
        savedHandlers = MainWindowContentSource::shared().handlers();
        installAppViewFactory();
        LaunchedAppE2E::SetUp();
        // A fatal assertion in the base class only returns from its own SetUp. Without this check
        // the lines below would go on to use a delegate that may not exist.
        if (HasFatalFailure())
            return;
        commands = std::make_unique<AppCommands>(*delegate);
        delegate->setMainWindowActions(commands->keyedActions());
    }
    void TearDown() override
    {
        // The commands were built over *delegate, so they go before the base class's TearDown.
        commands.reset();
        LaunchedAppE2E::TearDown();
        MainWindowContentSource::shared().setHandlers(savedHandlers);
        qputenv("HOME", saved.at(0));
        qputenv("XDG_DATA_HOME", saved.at(1));
        qputenv("PATH", saved.at(2));
        qunsetenv("TOVIRA_SCREENSAVER_MODULE_PATH");
    }

    QString startedLog() const { return home.filePath(QStringLiteral("started.log")); }
    QStringList started() const
    {
        QFile file(startedLog());
        // The log comes into being with the first start, so a file that cannot be opened counts as
        // nothing started.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops the piece after the last newline; the trailing space within
        // an entry is kept.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static void saveShot(const QWidget *window, const QString &name)
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name));
    }

    // Removes its directory when the fixture is destroyed, and with it the stubs, the log and all
    // that was installed there.
    QTemporaryDir home;
    QList<QByteArray> saved;
    MainWindowContentSource::Handlers savedHandlers;
    std::unique_ptr<AppCommands> commands;
};

TEST_F(ScreenSaverSidebarE2E, InstallFromTheSidebarThenOpenTheSettings)
{
    delegate->openAppWindow(std::nullopt);
    ASSERT_TRUE(e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }));
    QWidget *window = delegate->appWindow();
    auto *view = window->findChild<AppView *>();
    ASSERT_NE(view, nullptr);
    CollapsibleSidebarSection *section
        = view->sidebar().sidebarSection(SettingsSidebar::SidebarSection::screensaver);
    ASSERT_NE(section, nullptr);
    auto *inlineStatus = qobject_cast<ScreenSaverInlineStatus *>(section->statusView());
    ASSERT_NE(inlineStatus, nullptr);
    ASSERT_TRUE(e2e::waitUntil([&] { return inlineStatus->isVisible(); }));
    EXPECT_EQ(inlineStatus->statusLine()->text(), QStringLiteral("Not installed"));

    // A click on the header opens the section.
    auto *row = section->body()->findChild<ScreenSaverInfoRow *>();
    ASSERT_NE(row, nullptr);
    QWidget *header = section->header();
    // The header's centre is in its own coordinates and has to be mapped to the screen for the
    // click.
    ASSERT_TRUE(
        e2e::clickUntil(header->mapToGlobal(header->rect().center()), [&] { return section->isExpanded(); }));
    // While the section animates its rows may still move, and the install button's position is
    // read for a click further down.
    ASSERT_TRUE(e2e::waitUntil([&] { return row->isVisible() && !section->isAnimating(); }));
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Not installed"));
    EXPECT_FALSE(row->openSettingsButton()->isVisible());
    // The condition is never true, so this simply runs the full 300 ms and gives the window time
    // to draw before the screenshot.
    e2e::waitUntil([] { return false; }, 300);
    saveShot(window, QStringLiteral("screen-saver-sidebar-before.png"));

    e2e::click(row->installButton()->mapToGlobal(row->installButton()->rect().center()));
    // Checked apart from the long wait below, so that a click that missed fails after 3 s and not
    // after 30.
    ASSERT_TRUE(e2e::waitUntil([&] { return row->isSettingUp(); }, 3000)) << "the click starts the setup";
    // The installer waits for the daemon's restart and drives the settings program: seconds, off the main
    // thread.
    ASSERT_TRUE(e2e::waitUntil([&] { return view->overlays().screenSaverAlert() != nullptr; }, 30000));
    QMessageBox *alert = view->overlays().screenSaverAlert();
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Screen Saver Installed"));
    // isVisible is Qt's own view of the alert, isViewable the display's; the window handle read
    // next needs a native window.
    ASSERT_TRUE(e2e::waitUntil([&] { return alert->isVisible() && e2e::isViewable(alert->winId()); }));
    ASSERT_NE(alert->windowHandle(), nullptr);
    EXPECT_EQ(alert->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_TRUE(
        QFileInfo(home.filePath(QStringLiteral(".local/share/tovira/screensavers/Tovira.saver/tovira-saver")))
            .isExecutable());
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral(".xscreensaver"))));
    // contains compares whole entries, so only a start without arguments matches, trailing space
    // included.
    EXPECT_TRUE(started().contains(QStringLiteral("xscreensaver-settings ")))
        << started().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(e2e::waitUntil([&] { return row->isInstalled(); }, 1000));
    EXPECT_FALSE(row->isSettingUp());
    e2e::waitUntil([] { return false; }, 300);
    saveShot(window, QStringLiteral("screen-saver-sidebar-alert.png"));

    alert->buttons().first()->click();
    // The overlays are asked afresh each time; the alert pointer is not used after the click
    // because the message box may be gone.
    ASSERT_TRUE(e2e::waitUntil([&] { return view->overlays().screenSaverAlert() == nullptr; }));
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Installed"));
    EXPECT_EQ(row->installButton()->title(), QStringLiteral("Reinstall"));
    ASSERT_TRUE(row->openSettingsButton()->isVisible());

    // The installer has already started this program, so its presence in the log proves nothing
    // any more: with one entry before, the click must bring a second.
    const int before = int(started().count(QStringLiteral("xscreensaver-settings ")));
    QAbstractButton *open = row->openSettingsButton();
    ASSERT_TRUE(
        e2e::clickUntil(open->mapToGlobal(open->rect().center()), [&] { return row->isOpeningSettings(); }));
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return started().count(QStringLiteral("xscreensaver-settings ")) > before; }, 5000));
    EXPECT_TRUE(e2e::waitUntil([&] { return !row->isOpeningSettings(); }, 5000));
    e2e::waitUntil([] { return false; }, 300);
    saveShot(window, QStringLiteral("screen-saver-sidebar-after.png"));
}

} // namespace

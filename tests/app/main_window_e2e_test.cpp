// The main window and the autostart entry on a real display (scripts/e2e-session): the window opens
// centred on the monitor it was asked for, and the entry that starts Tovira at login is one the desktop's
// own validator accepts.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "app/app_commands.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "services/main_window_content_source.h"
#include "services/xdg_autostart_login_item.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <csignal>

namespace {

class MainWindowE2E : public LaunchedAppE2E
{
};

TEST_F(MainWindowE2E, OpensCentredOnTheRequestedMonitor)
{
    for (const int index : { 1, 0 }) {
        const kit::ScreenInfo target = screens.screens().at(index);
        delegate->openAppWindow(DisplayDescriptor::displayIdForScreen(target));
        // The frame's middle on the monitor's middle, once the window manager has framed and placed it.
        const QPoint wanted = target.availableGeometry.center().toPoint();
        EXPECT_TRUE(e2e::waitUntil([&] {
            const QWidget *window = delegate->appWindow();
            return window && window->isVisible()
                && (window->frameGeometry().center() - wanted).manhattanLength() <= 2;
        })) << "monitor " << index << ": the window's frame is "
            << qPrintable(QDebug::toString(delegate->appWindow() ? delegate->appWindow()->frameGeometry() : QRect()));
        const QWidget *window = delegate->appWindow();
        ASSERT_TRUE(window);
        EXPECT_TRUE(target.availableGeometry.toRect().contains(window->frameGeometry()))
            << "shrunk to the monitor's 960 points";
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == window->winId(); }))
            << "raised and given the focus";
    }
}

// The location access button brings the application forward, over a window that took the focus since.
TEST_F(MainWindowE2E, AskingForLocationAccessBringsTheMainWindowForward)
{
    // A window activated before Qt has seen it mapped asks the window manager only once the map arrives:
    // each window is waited for until exposed, so no such late request can take the focus back after the
    // one under test.
    const auto exposed = [](const QWidget &window) {
        return window.windowHandle() && window.windowHandle()->isExposed();
    };
    delegate->openAppWindow(std::nullopt);
    ASSERT_TRUE(e2e::waitUntil([&] { return delegate->appWindow() && exposed(*delegate->appWindow()); }));
    const WId mainWindow = delegate->appWindow()->winId();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == mainWindow; }));

    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.resize(400, 300);
    other.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return exposed(other); }));
    ASSERT_TRUE(e2e::waitUntil([&] {
        other.raise();
        other.activateWindow();
        return e2e::activeWindow() == other.winId();
    }));

    LocationProvider location(std::make_unique<FakeLocationManager>(LocationAuthorizationStatus::denied),
        { .findExecutable = [](const QString &) { return QString(); }, .startDetached = {} });
    EXPECT_FALSE(location.requestAccessOrOpenSettings()) << "no settings program here";
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == mainWindow; }))
        << "the main window is active again";
}

// The window as the shell builds it with the root view installed, as the application does.
class AppViewWindowE2E : public LaunchedAppE2E
{
protected:
    void SetUp() override
    {
        saved = MainWindowContentSource::shared().handlers();
        installAppViewFactory();
        LaunchedAppE2E::SetUp();
    }
    void TearDown() override
    {
        LaunchedAppE2E::TearDown();
        MainWindowContentSource::shared().setHandlers(saved);
    }

    AppView *openedView()
    {
        if (!e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }))
            return nullptr;
        return delegate->appWindow()->findChild<AppView *>();
    }

    MainWindowContentSource::Handlers saved;
};

TEST_F(AppViewWindowE2E, ReopeningGivesAFreshRootViewAndTheFindKeyFocusesItsSearch)
{
    AppCommands commands(*delegate);
    delegate->setMainWindowActions(commands.keyedActions());
    delegate->openAppWindow(std::nullopt);
    QPointer<AppView> first = openedView();
    ASSERT_TRUE(first);
    QWidget *window = delegate->appWindow();
    EXPECT_TRUE(e2e::hasAtom(window->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"));
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == window->winId(); }));
    // The menu's Find command, from the keyboard.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+f") });
    EXPECT_TRUE(e2e::waitUntil([&] { return first->isSearchFocused(); })) << "Ctrl+F asks for the search field";
    first->setSearchText(QStringLiteral("orbit"));

    window->close();
    ASSERT_TRUE(e2e::waitUntil([&] { return !first; })) << "the view goes with its window";
    // What a second `tovira` asks of the running one.
    delegate->applicationShouldHandleReopen(false);
    AppView *second = openedView();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->searchText(), QString()) << "a fresh view";
    EXPECT_FALSE(second->isSearchFocused());
}

// The real program, as a user starts it: a fresh configuration on one monitor, its own session bus.
class ProgramE2E : public testing::Test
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
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tovira.*.info=true"));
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

    static QString executable()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../tovira"));
    }

    // The visible top-level windows named exactly "Tovira".
    static QList<WId> mainWindows()
    {
        const std::optional<QString> found = e2e::run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Tovira$") });
        QList<WId> windows;
        for (const QString &line : found.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            windows.append(WId(line.toULongLong()));
        return windows;
    }

    // The client size xdotool reports.
    static QSize clientSize(WId window)
    {
        const std::optional<QString> text = e2e::run(QStringLiteral("xdotool"),
            { QStringLiteral("getwindowgeometry"), QString::number(window) });
        const qsizetype at = text ? text->indexOf(QStringLiteral("Geometry: ")) : -1;
        if (at < 0)
            return {};
        const QStringList parts = text->mid(at + 10).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('x'));
        return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
    qint64 busPid = 0;
};

TEST_F(ProgramE2E, AFirstLaunchShowsBothColumnsAndASecondLaunchReopensTheWindow)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(executable(), { QStringLiteral("--demo") });
    ASSERT_TRUE(program.waitForStarted(5000));
    // A first run opens the main window by itself.
    ASSERT_TRUE(e2e::waitUntil([] { return mainWindows().size() == 1; }, 20000))
        << "no main window: " << program.readAll().toStdString();
    const WId window = mainWindows().constFirst();
    EXPECT_TRUE(e2e::hasAtom(window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_TRUE(e2e::waitUntil([&] { return clientSize(window) == QSize(1200, 800); }))
        << qPrintable(QDebug::toString(clientSize(window)));

    // A first run shows the tutorial over the gallery: Return walks it to its end, and it goes.
    for (int page = 0; page < 7; ++page) {
        e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                 QString::number(window), QStringLiteral("key"), QStringLiteral("Return") });
        e2e::waitUntil([] { return false; }, 100);
    }

    // Both columns: the sidebar's tint beside the window's material, the hairline between them.
    e2e::waitUntil([] { return false; }, 1000);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    ASSERT_EQ(shot.size(), QSize(1200, 800));
    shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("main_window_first_launch.png")));
    const QColor sidebar = shot.pixelColor(100, 400);
    // The detail column's material: its commonest colour, between and around the gallery's cards.
    const QColor detail = [&] {
        QHash<QRgb, int> counts;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 360; x < 1180; x += 2)
                ++counts[shot.pixel(x, y)];
        QRgb commonest = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(commonest))
                commonest = it.key();
        return QColor::fromRgb(commonest);
    }();
    EXPECT_NE(sidebar.rgb(), detail.rgb()) << "an empty window is one colour";
    EXPECT_LT(sidebar.lightness(), detail.lightness()) << "the sidebar is tinted with the primary colour";
    EXPECT_LT(shot.pixelColor(351, 400).lightness(), sidebar.lightness()) << "the hairline";

    // The window manager cannot make it smaller than the minimum.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowsize"), QString::number(window), QStringLiteral("800"),
                                             QStringLiteral("600") });
    e2e::waitUntil([] { return false; }, 1000);
    const QSize refused = clientSize(window);
    EXPECT_GE(refused.width(), 1040) << qPrintable(QDebug::toString(refused));
    EXPECT_GE(refused.height(), 700);

    // Closed, then asked for by a second launch.
    e2e::run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                             QString::number(window), QStringLiteral("key"), QStringLiteral("ctrl+w") });
    ASSERT_TRUE(e2e::waitUntil([] { return mainWindows().isEmpty(); })) << "Ctrl+W closes the window";
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(executable(), {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(e2e::waitUntil([] { return mainWindows().size() == 1; })) << "the running one opened it";

    program.terminate();
    program.waitForFinished(10000);
    const QString log = QString::fromUtf8(program.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("launched"))) << qPrintable(log);
    EXPECT_FALSE(log.contains(QStringLiteral("Updater started"))) << "--demo starts no update checks";
}

TEST(AutostartEntryE2E, PassesTheDesktopFileValidator)
{
    QTemporaryDir dir;
    // A path with what an Exec line must quote.
    XdgAutostartLoginItem item(
        dir.filePath(QStringLiteral("autostart")), { dir.filePath(QStringLiteral("system")) },
        dir.filePath(QStringLiteral("my apps/to\"vi$ra`100%\\x")));
    ASSERT_EQ(item.registerItem(), QString());
    const std::optional<QString> verdict = e2e::run(QStringLiteral("desktop-file-validate"), { item.userEntryPath() });
    ASSERT_TRUE(verdict) << "desktop-file-validate refused the entry";
    EXPECT_EQ(*verdict, QString()) << qPrintable(*verdict);
}

} // namespace

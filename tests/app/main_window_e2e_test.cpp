// The main window and the autostart entry on a real display (scripts/e2e-session): the window opens
// centred on the monitor it was asked for, and the entry that starts Tovira at login is one the desktop's
// own validator accepts.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "app/xdg_autostart_login_item.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QFile>
#include <QWindow>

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

// The main window's settings sidebar on a real display over two RandR monitors (scripts/e2e-session):
// "Launch at Login" writes a valid XDG autostart entry and removes it again, "Display Tovira on Screen"
// unmaps the desktop windows of the apply target and maps them again, and the clock-language menu opens as
// a popup menu. A screenshot of the window with the Settings section open is kept to look at.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "kit/defaults.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/clock_language_picker.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/settings_section.h"
#include "mainwindow/settings_sidebar.h"
#include "services/main_window_content_source.h"
#include "ui/tovira_toggle.h"
#include "ui/tovira_toggle_setting_row.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>

namespace {

// Clicks rows of the Settings section in a launched app and checks the effect outside the view: a
// file on disk, windows on the X server, a stored setting. SetUp replaces the view maker so that
// the window works on the fixture's own settings, registry and defaults, and stores the section to
// expand before the app starts. Tests go through openedView, which waits for that section, then
// find a row by its position and press it with clickOn. TearDown ends the app, then restores the
// shared handlers and removes the autostart file.
class SidebarE2E : public LaunchedAppE2E
{
protected:
    void SetUp() override
    {
        saved = MainWindowContentSource::shared().handlers();
        installAppViewFactory();
        // The window over the launched application's own settings and registry.
        MainWindowContentSource::Handlers handlers = MainWindowContentSource::shared().handlers();
        // Starts from the installed handlers and replaces just this one. The environment holds
        // plain pointers into the fixture's app, so the view must not outlive it, and the lambda,
        // which captures this, must be gone from the shared source before the fixture is; TearDown
        // sees to both.
        handlers.makeAppView = [this](const std::optional<QString> &displayId, std::function<void(const QString &)> onSelect) {
            AppViewEnvironment environment;
            environment.settings = &app.settings;
            environment.registry = &app.registry;
            environment.defaults = &app.defaults;
            return std::unique_ptr<QWidget>(std::make_unique<AppView>(displayId, std::move(onSelect), environment));
        };
        MainWindowContentSource::shared().setHandlers(handlers);
        // Set before launch, so the view finds the section's name when it is made; openedView
        // depends on this, as it opens no section itself.
        app.defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("settings"));
        LaunchedAppE2E::SetUp();
    }
    void TearDown() override
    {
        LaunchedAppE2E::TearDown();
        MainWindowContentSource::shared().setHandlers(saved);
        // Also done when a test stops halfway, so no login entry is left in the configuration
        // directory.
        QFile::remove(autostartEntry());
    }

    // Gives nullptr when the window is not shown, not active, holds no AppView, or its Settings
    // section does not expand in time.
    AppView *openedView()
    {
        delegate->openAppWindow(std::nullopt);
        if (!e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }))
            return nullptr;
        QWidget *window = delegate->appWindow();
        if (!e2e::waitUntil([&] { return e2e::activeWindow() == window->winId(); }))
            return nullptr;
        AppView *view = window->findChild<AppView *>();
        if (view && !e2e::waitUntil([&] {
                return view->sidebar()
                    .sidebarSection(SettingsSidebar::SidebarSection::settings)
                    ->isExpanded();
            }))
            return nullptr;
        // The section's fade.
        e2e::waitUntil([] { return false; }, 500);
        return view;
    }

    // Clicks the middle of `widget` as a person would, after scrolling the sidebar to it.
    static void clickOn(AppView *view, QWidget *widget)
    {
        // Scrolling moves the widget, so its place on the screen is worked out after the scroll
        // and a short pause. A point taken earlier would hit another row.
        view->sidebarScrollArea()->ensureWidgetVisible(widget);
        e2e::waitUntil([] { return false; }, 200);
        e2e::click(widget->mapToGlobal(widget->rect().center()));
    }

    // Rows are found by position, counted from 0, so adding or moving a row means changing the
    // numbers in the tests. A row of another type gives nullptr.
    ToviraToggleSettingRow *settingsSwitch(AppView *view, int index)
    {
        return qobject_cast<ToviraToggleSettingRow *>(view->generalSettings().settingsRows().at(index));
    }

    static QString autostartEntry()
    {
        return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
            + QStringLiteral("/autostart/quenbar.Tovira.desktop");
    }

    MainWindowContentSource::Handlers saved;
};

TEST_F(SidebarE2E, LaunchAtLoginWritesAValidAutostartEntryAndRemovesIt)
{
    // An entry left by an earlier run would satisfy the check for the file without the click
    // having done anything.
    QFile::remove(autostartEntry());
    AppView *view = openedView();
    ASSERT_TRUE(view);
    ToviraToggleSettingRow *login = settingsSwitch(view, 5);
    // Each click flips the switch, so the test is only meaningful if it starts from off.
    ASSERT_FALSE(login->toggle()->isOn());

    clickOn(view, login);
    // Fatal, unlike the check after it, because the validator below needs the file.
    ASSERT_TRUE(e2e::waitUntil([] { return QFile::exists(autostartEntry()); })) << qPrintable(autostartEntry());
    EXPECT_TRUE(e2e::waitUntil([&] { return login->toggle()->isOn(); }));
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), { autostartEntry() });
    // False also when the tool could not be started, so desktop-file-validate has to be installed
    // for this test to pass.
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().constData()
                                      << validate.readAllStandardError().constData();

    clickOn(view, login);
    EXPECT_TRUE(e2e::waitUntil([] { return !QFile::exists(autostartEntry()); }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !login->toggle()->isOn(); }));
}

TEST_F(SidebarE2E, DisplayToviraOnScreenUnmapsAndMapsTheDesktopWindows)
{
    AppView *view = openedView();
    ASSERT_TRUE(view);
    // One desktop window for each of the two monitors; the counts below are measured against this.
    ASSERT_EQ(viewableDesktopWindows(), 2);
    ToviraToggleSettingRow *shown = settingsSwitch(view, 7);
    ASSERT_TRUE(shown->toggle()->isOn());

    // The global target: every monitor.
    view->setDisplayApplyTargetStorage(QStringLiteral("global"));
    // Gives the view time to take up the new target before the click that acts on it.
    e2e::waitUntil([] { return false; }, 300);
    clickOn(view, shown);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 0; }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !shown->toggle()->isOn(); }));
    clickOn(view, shown);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
    EXPECT_TRUE(e2e::waitUntil([&] { return shown->toggle()->isOn(); }));

    // One monitor as the target: only its window goes.
    view->setDisplayApplyTargetStorage(
        QStringLiteral("display:") + DisplayDescriptor::displayIdForScreen(screens.screens().at(1)));
    e2e::waitUntil([] { return false; }, 300);
    clickOn(view, shown);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 1; }));
    clickOn(view, shown);
    EXPECT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
}

TEST_F(SidebarE2E, TheClockLanguageMenuIsAPopupMenu)
{
    AppView *view = openedView();
    ASSERT_TRUE(view);
    ClockLanguagePicker *picker = view->generalSettings().clockLanguagePicker();
    clickOn(view, picker);
    QMenu *menu = picker->menu();
    ASSERT_TRUE(e2e::waitUntil([&] { return menu->isVisible(); })) << "the menu opens on a click";
    // The window type is read from the X server and the item is clicked through it, so Qt's
    // isVisible alone is not enough.
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(menu->winId()); }));
    EXPECT_TRUE(e2e::hasAtom(menu->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_POPUP_MENU"))
        << qPrintable(e2e::property(menu->winId(), "_NET_WM_WINDOW_TYPE").join(u','));
    // Its fourth item, German.
    QAction *german = menu->actions().at(3);
    e2e::click(menu->mapToGlobal(menu->actionGeometry(german).center()));
    // Read from the setting and not from the menu, so the click must have gone all the way
    // through.
    EXPECT_TRUE(e2e::waitUntil([&] { return settings.clockLanguage() == ClockLanguage::de; }));
    EXPECT_TRUE(e2e::waitUntil([&] { return !menu->isVisible(); }));

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(delegate->appWindow()->winId()).toImage();
    shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("main_window_sidebar.png")));
    // Puts the language back so that the German choice does not carry over. The checks after the
    // click are not fatal, so this line is reached even when they fail.
    settings.setClockLanguage(ClockLanguage::system);
}

} // namespace

// The Colors and Reset sections against the desktop on a real display (scripts/e2e-session): a solid
// colour picked in the sidebar reaches the desktop window within its commit window, and "Reset All",
// confirmed, brings the default background back. A screenshot of each state is kept to look at.
#include "mainwindow/reset_section.h"
#include "support/display_probe.h"

#include "app/app_delegate.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/colors_section.h"
#include "mainwindow/sidebar_action_section.h"
#include "services/main_window_content_source.h"
#include "settings/background_preset.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Runs the app delegate, its main window and the desktop over one UserSettings in a temporary
// directory, sets colours through the window's bindings and reads the result as pixels from the
// screen. Two process-wide hooks, the screen source and the content source's handlers, are
// replaced before the launch and put back at the end, since they refer to locals of the test.
// Changes reach the screen some time after they are made, so the checks on pixels and windows
// poll. Screenshots land beside the test executable.
void saveScreen(const char *name)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(name)));
}

TEST(ColorsDesktopE2E, APickedSolidColourPaintsTheDesktopAndResetAllRestoresTheDefault)
{
    ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
    kit::Screens screens { kit::PlatformBackends::screens() };
    // The launch below expects a desktop window, so it waits until at least one screen is known.
    ASSERT_TRUE(e2e::waitUntil([&] { return !screens.screens().isEmpty(); }));
    DisplayDescriptor::setScreenSource([&screens] { return screens.screens(); });
    QTemporaryDir dir;
    kit::Defaults defaults(dir.filePath(QStringLiteral("settings.json")));
    defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
    UserSettings settings(defaults);
    settings.setSelectedFaceId(QStringLiteral("flip-type"));
    installAppViewFactory();
    // The window over the launched delegate's own settings.
    const MainWindowContentSource::Handlers saved = MainWindowContentSource::shared().handlers();
    // Starts from a copy of the installed handlers, so that replacing makeAppView leaves the other
    // handlers as they were.
    MainWindowContentSource::Handlers handlers = saved;
    handlers.makeAppView
        = [&](const std::optional<QString> &displayId, std::function<void(const QString &)> onSelect) {
              AppViewEnvironment environment;
              // The same objects the delegate gets below: a colour set in the window can reach the
              // desktop only through shared settings.
              environment.settings = &settings;
              environment.defaults = &defaults;
              return std::unique_ptr<QWidget>(
                  std::make_unique<AppView>(displayId, std::move(onSelect), environment));
          };
    MainWindowContentSource::shared().setHandlers(handlers);
    AppDelegate::Environment environment;
    environment.settings = &settings;
    environment.defaults = &defaults;
    // The wallpaper controller has a settings pointer of its own, apart from the delegate's, and
    // both must name the same object.
    environment.wallpaperController.settings = &settings;
    AppDelegate delegate(environment);
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::desktopWindows().size() == 1; }));
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::isViewable(e2e::desktopWindows().constFirst()); }));
    // The condition is never true, so this is a plain wait of the full three seconds, and its
    // result is ignored.
    e2e::waitUntil([] { return false; }, 3000); // the launch's reconciliations
    // A corner of the desktop that neither the clock nor the main window covers.
    const QPoint corner(6, 1073);
    // Read once the launch has settled and before any colour changes, as this is the reference for
    // the check after the reset. The point needs a screen at least 1074 pixels high.
    const QColor defaultBackground = e2e::pixelAt(corner);

    delegate.openAppWindow(std::nullopt);
    ASSERT_TRUE(e2e::waitUntil([&] { return delegate.appWindow() && delegate.appWindow()->isVisible(); }));
    AppView *view = delegate.appWindow()->findChild<AppView *>();
    ASSERT_TRUE(view);
    const QColor picked(24, 160, 96);
    // The preset goes first, because a custom solid colour shows only while the custom solid
    // preset is chosen.
    view->colors().backgroundPresetBinding().set(BackgroundPreset::customSolid);
    view->colors().customSolidColorBinding().set(picked);
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(corner, picked); }))
        << qPrintable(e2e::pixelAt(corner).name());
    saveScreen("colors_desktop_solid.png");

    // This only brings up the confirmation; the reset waits for the alert's answer.
    view->resets().perform(ResetSection::Row::all);
    ASSERT_TRUE(e2e::waitUntil(
        [&] { return view->overlays().resetAllAlert() && view->overlays().resetAllAlert()->isVisible(); }));
    // Taken by position, so the alert's button order matters. value() gives null for a missing
    // index, which the next assertion catches.
    QAbstractButton *resetAll = view->overlays().resetAllAlert()->buttons().value(1);
    ASSERT_TRUE(resetAll);
    // The click below goes to a screen position, so the alert's window has to be on the screen
    // first, not merely visible to Qt.
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(view->overlays().resetAllAlert()->winId()); }));
    e2e::click(resetAll->mapToGlobal(resetAll->rect().center()));
    EXPECT_TRUE(e2e::waitUntil([&] { return !view->showResetAllConfirmation(); }));
    // The stored preset is checked apart from the pixels, which tells a failed reset from a failed
    // repaint.
    EXPECT_EQ(settings.backgroundPreset(), BackgroundPreset::gradientSunset);
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(corner, defaultBackground); }))
        << qPrintable(e2e::pixelAt(corner).name()) << " not " << qPrintable(defaultBackground.name());
    saveScreen("colors_desktop_reset.png");
    // The delegate shuts down while its settings, screens and handlers are still in place; only
    // then are the hooks undone.
    delegate.applicationWillTerminate();
    MainWindowContentSource::shared().setHandlers(saved);
    // An empty function replaces the source that holds a reference to the local `screens`.
    DisplayDescriptor::setScreenSource({});
}

} // namespace

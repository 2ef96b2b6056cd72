// The main window's What's New and About overlays on a real display (scripts/e2e-session): both open
// from the header's items, About over What's New, and Escape typed on the keyboard closes the top one.
#include "launched_app_e2e_fixture.h"
#include "support/display_probe.h"

#include "app/app_commands.h"
#include "mainwindow/app_view.h"
#include "mainwindow/app_view_factory.h"
#include "mainwindow/header_action_button_style.h"
#include "mainwindow/header_action_strip.h"
#include "onboarding/about_overlay.h"
#include "onboarding/overlay_factories.h"
#include "onboarding/whats_new_overlay.h"
#include "services/app_view_overlay_source.h"
#include "services/main_window_content_source.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Swaps the process-wide content handlers and overlay factories for the ones under test and puts
// the former ones back afterwards, so that other tests in the process find them unchanged.
class AboutWhatsNewE2E : public LaunchedAppE2E
{
protected:
    void SetUp() override
    {
        // Both sources are saved before the install calls, which would otherwise replace what
        // TearDown() has to restore. The installs in turn come before the base set-up.
        saved = MainWindowContentSource::shared().handlers();
        savedOverlays = AppViewOverlaySource::shared().factories();
        installAppViewFactory();
        installReleaseNotesAndAboutOverlays();
        LaunchedAppE2E::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it is checked
        // here before the delegate is dereferenced.
        if (HasFatalFailure())
            return;
        commands = std::make_unique<AppCommands>(*delegate);
        delegate->setMainWindowActions(commands->keyedActions());
    }
    void TearDown() override
    {
        // The commands were built on a reference to the delegate, so they go before the base tears
        // down.
        commands.reset();
        LaunchedAppE2E::TearDown();
        MainWindowContentSource::shared().setHandlers(saved);
        AppViewOverlaySource::shared().setFactories(savedOverlays);
    }

    static void saveShot(const QWidget *window, const QString &name)
    {
        // Grabs the window's pixels from the screen by its native id instead of rendering the
        // widget again. The picture lands beside the test binary, and no check depends on it.
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name));
    }

    // The first visible T at any depth below the window, else null. An overlay that is hidden but
    // still in the widget tree counts as closed.
    template <typename T> static T *shown(QWidget *window)
    {
        for (T *overlay : window->findChildren<T *>()) {
            if (overlay->isVisible())
                return overlay;
        }
        return nullptr;
    }

    MainWindowContentSource::Handlers saved;
    AppViewOverlaySource::Factories savedOverlays;
    std::unique_ptr<AppCommands> commands;
};

TEST_F(AboutWhatsNewE2E, BothOpenFromTheHeaderAndEscapeClosesTheTopOne)
{
    delegate->openAppWindow(std::nullopt);
    // The window pointer is tested before it is used, since it may still be null while the wait
    // polls.
    ASSERT_TRUE(e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }));
    QWidget *window = delegate->appWindow();
    // The window has to be active before any input: xdotool is given no window below, so its keys
    // go to whichever one has the focus.
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == window->winId(); }));
    EXPECT_TRUE(e2e::hasAtom(window->winId(), "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"))
        << qPrintable(e2e::property(window->winId(), "_NET_WM_WINDOW_TYPE").join(u','));
    AppView *view = window->findChild<AppView *>();
    ASSERT_TRUE(view);
    // The tutorial of a first launch is not what this test looks at.
    view->setShowOnboarding(false);
    ASSERT_TRUE(e2e::waitUntil([&] { return window->findChild<HeaderActionStrip *>() != nullptr; }));
    const QList<HeaderActionButtonStyle *> items = window->findChild<HeaderActionStrip *>()->items();
    // A fatal check, because the two at() calls need both items. About is the first item and
    // What's New the second.
    ASSERT_GE(items.size(), 2);
    HeaderActionButtonStyle *about = items.at(0);
    HeaderActionButtonStyle *whatsNew = items.at(1);

    // The button's centre is mapped to screen coordinates because the click is made on the
    // display, not sent to the widget.
    e2e::click(whatsNew->mapToGlobal(whatsNew->rect().center()));
    ASSERT_TRUE(e2e::waitUntil([&] { return shown<WhatsNewOverlay>(window) != nullptr; })) << "What's New opens";
    EXPECT_TRUE(shown<WhatsNewOverlay>(window)->showAllVersions());
    // A condition that stays false turns the wait into a plain pause, so its result is ignored. It
    // gives the overlay time to settle before the screen is grabbed.
    e2e::waitUntil([] { return false; }, 600);
    saveShot(window, QStringLiteral("about-whats-new-e2e-whats-new.png"));

    // About over What's New (the header lies under What's New, so it is raised as its menu item does).
    view->setShowAbout(true, 0.25);
    ASSERT_TRUE(e2e::waitUntil([&] { return shown<AboutOverlay>(window) != nullptr; })) << "About opens";
    e2e::waitUntil([] { return false; }, 600);
    saveShot(window, QStringLiteral("about-whats-new-e2e-stacked.png"));

    // The key names no overlay, so the window itself has to choose which one closes. With both
    // open, the first Escape must take About and the second What's New.
    ASSERT_TRUE(e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return shown<AboutOverlay>(window) == nullptr; })) << "Escape closes About";
    // The pause comes before the check that What's New is still there. Checked at once, an overlay
    // that was about to close as well could still be visible and pass.
    e2e::waitUntil([] { return false; }, 500);
    EXPECT_NE(shown<WhatsNewOverlay>(window), nullptr) << "What's New stays under About";
    ASSERT_TRUE(e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return shown<WhatsNewOverlay>(window) == nullptr; }))
        << "then Escape closes What's New";

    // About from its header item.
    e2e::waitUntil([] { return false; }, 500);
    // Both overlays are closed by now, so the header is uncovered and the item found at the start
    // can be clicked.
    e2e::click(about->mapToGlobal(about->rect().center()));
    ASSERT_TRUE(e2e::waitUntil([&] { return shown<AboutOverlay>(window) != nullptr; })) << "About opens";
    e2e::waitUntil([] { return false; }, 600);
    saveShot(window, QStringLiteral("about-whats-new-e2e-about.png"));
    ASSERT_TRUE(e2e::run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") }));
    EXPECT_TRUE(e2e::waitUntil([&] { return shown<AboutOverlay>(window) == nullptr; }));
}

} // namespace

/*
 * Builds the dialog around the options form and leads every way of closing it to
 * ScreenSaverConfigureSheet::dismiss. makeWindow() sets up the window, gives the form its "Done"
 * callback and centres the result, but leaves showing it to the caller. The window and the
 * callback keep a reference to the host, which must therefore outlive the window.
 */
#include "screensaver/screen_saver_configure_window.h"

#include "kit/localization.h"
#include "kit/log.h"
#include "kit/platform/platform_backends.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/widgets/window_roles.h"
#include "screensaver/screen_saver_configure_sheet.h"
#include "screensaver/screen_saver_window_host.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

ScreenSaverConfigureWindow::ScreenSaverConfigureWindow(ScreenSaverWindowHost &host)
    : m_host(host)
{
}

std::unique_ptr<ScreenSaverConfigureWindow> ScreenSaverConfigureWindow::makeWindow(ScreenSaverPreferences &preferences)
{
    return makeWindow(preferences, ScreenSaverWindowHost::qt());
}

std::unique_ptr<ScreenSaverConfigureWindow> ScreenSaverConfigureWindow::makeWindow(
    ScreenSaverPreferences &preferences, ScreenSaverWindowHost &host)
{
    auto window = std::make_unique<ScreenSaverConfigureWindow>(host);
    // Titled and closable only: no minimise or maximise, a fixed size.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Made on the first call and shared by all windows made after it.
    static kit::WindowRoles roles(kit::PlatformBackends::windowRoles());
    roles.apply(window.get(), kit::WindowRole::Normal);
    window->setWindowTitle(kit::tr("Tovira Screen Saver"));
    window->setFixedSize(contentWidth, contentHeight);

    ScreenSaverWindowHost *hostPointer = &host;
    auto onDone = [weakWindow = QPointer<ScreenSaverConfigureWindow>(window.get()), hostPointer] {
        qCInfo(kit::Log::category("ScreenSaver")) << "onDone fired";
        if (weakWindow)
            ScreenSaverConfigureSheet::dismiss(weakWindow, *hostPointer);
    };
    // The window owns the form as its parent. The empty preview callback leaves the "Preview"
    // button out.
    window->m_sheet = new ScreenSaverConfigureSheet(preferences, std::move(onDone), {}, window.get());
    auto *layout = new QGridLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window->m_sheet, 0, 0, Qt::AlignCenter);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        // On an available area of 1920 x 1040 at the origin, the centre is (959, 519) and the 500
        // x 420 window goes to (710, 310).
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    return window;
}

void ScreenSaverConfigureWindow::closeEvent(QCloseEvent *event)
{
    // The close button ends the window as "Done" does; dismissal hides it.
    event->ignore();
    ScreenSaverConfigureSheet::dismiss(this, m_host);
}

void ScreenSaverConfigureWindow::reject()
{
    // QDialog calls reject() for Escape. The base version is not called, so hiding is left to the
    // host.
    ScreenSaverConfigureSheet::dismiss(this, m_host);
}

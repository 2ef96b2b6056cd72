#include "mainwindow/app_window_screen_observer_view.h"

#include "kit/views/screens.h"
#include "settings/display_descriptor.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {

std::optional<kit::ScreenInfo> screenOf(const QWidget *window)
{
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (screens.isEmpty())
        return std::nullopt;
    if (const QWindow *handle = window->windowHandle(); handle && handle->screen()) {
        const QString name = handle->screen()->name();
        for (const kit::ScreenInfo &screen : screens) {
            if (!name.isEmpty() && screen.name == name)
                return screen;
        }
    }
    // Qt's screen is none of the connected ones (or there is none): the frame decides.
    const QRectF frame = window->frameGeometry();
    if (frame.isEmpty())
        return std::nullopt;
    return DisplayDescriptor::screenForWindowFrame(kit::Screens::toYUp(frame, screens.constFirst().geometry));
}

} // namespace

AppWindowScreenObserverView::AppWindowScreenObserverView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appWindowScreenObserver"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
    m_observedParent = parent;
    if (parent)
        parent->installEventFilter(this);
    // Created inside a window it has joined it: watched from now on, reported at the first event.
    installWindowObservers();
}

AppWindowScreenObserverView::~AppWindowScreenObserverView()
{
    removeWindowObservers();
}

std::optional<QString> AppWindowScreenObserverView::displayIdForWindow(const QWidget *window)
{
    if (!window)
        return std::nullopt;
    const std::optional<kit::ScreenInfo> screen = screenOf(window);
    if (!screen)
        return std::nullopt;
    // The descriptor's identifier; a screen without a display number gives its number, "0".
    return DisplayDescriptor::displayIdForScreen(*screen);
}

void AppWindowScreenObserverView::reportCurrentScreen()
{
    // A window is one the window system knows: a top-level with a native window.
    QWidget *top = window();
    const bool hasWindow = top && top != this && top->windowHandle();
    const std::optional<QString> identifier = hasWindow ? displayIdForWindow(top) : std::nullopt;
    if (identifier == m_lastReportedId)
        return;
    m_lastReportedId = identifier;
    if (m_onScreenChanged)
        m_onScreenChanged(identifier);
}

void AppWindowScreenObserverView::reinstallWindowObservers()
{
    reportCurrentScreen();
    installWindowObservers();
}

void AppWindowScreenObserverView::installWindowObservers()
{
    removeWindowObservers();
    QWidget *top = window();
    if (!top || top == this || !top->windowHandle())
        return;
    m_observedWindow = top;
    top->installEventFilter(this);
    const QPointer<AppWindowScreenObserverView> view(this);
    QWindow *handle = top->windowHandle();
    m_screenObserver = connect(handle, &QWindow::screenChanged, this, [this, view](QScreen *screen) {
        if (!view)
            return;
        reportCurrentScreen();
        // A new screen may have another scale: watch that one's.
        disconnect(m_backingObserver);
        if (screen) {
            m_backingObserver = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [view] {
                if (view)
                    view->reportCurrentScreen();
            });
        }
    });
    if (QScreen *screen = handle->screen()) {
        m_backingObserver = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [view] {
            if (view)
                view->reportCurrentScreen();
        });
    }
}

void AppWindowScreenObserverView::removeWindowObservers()
{
    disconnect(m_screenObserver);
    disconnect(m_backingObserver);
    m_screenObserver = {};
    m_backingObserver = {};
    if (m_observedWindow && m_observedWindow != m_observedParent)
        m_observedWindow->removeEventFilter(this);
    m_observedWindow = nullptr;
}

bool AppWindowScreenObserverView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        if (m_observedParent)
            m_observedParent->removeEventFilter(this);
        m_observedParent = parentWidget();
        if (m_observedParent)
            m_observedParent->installEventFilter(this);
        reinstallWindowObservers();
    }
    return QWidget::event(event);
}

bool AppWindowScreenObserverView::eventFilter(QObject *watched, QEvent *event)
{
    const bool isWindow = watched == m_observedWindow;
    const bool isParent = watched == m_observedParent;
    switch (event->type()) {
    // The parent (or an ancestor, which the parent hears of) joined or left a window, or the window got or
    // lost its native window.
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
    case QEvent::Show:
    case QEvent::Hide:
        if (isParent || isWindow) {
            // The change lands after the event: the window is read once it has.
            reinstallWindowObservers();
        }
        break;
    case QEvent::Move:
    case QEvent::ScreenChangeInternal:
        if (isWindow)
            reportCurrentScreen();
        break;
    case QEvent::LayoutRequest:
    case QEvent::Resize:
        if (isParent || isWindow)
            reportCurrentScreen();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

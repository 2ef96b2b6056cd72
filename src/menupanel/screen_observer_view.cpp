/*
 * Works out which display a window is on and calls back when the answer changes. attachToWindow()
 * sets up an event filter on the window and connections to its native handle and screen, then
 * reports. Those sources lead to reportScreen(), which compares the identifier with the last one,
 * so frequent events such as moves cost a lookup but no repeated callback.
 */
#include "menupanel/screen_observer_view.h"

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
    const QRectF frame = window->frameGeometry();
    if (!frame.isEmpty()) {
        // The frame is converted to y-up coordinates, relative to the first screen's geometry,
        // before it is compared with the screens.
        if (auto screen = DisplayDescriptor::screenForWindowFrame(
                kit::Screens::toYUp(frame, screens.constFirst().geometry)))
            return screen;
    }
    // Off every screen: the window system's own idea of the window's screen.
    if (const QWindow *handle = window->windowHandle(); handle && handle->screen()) {
        const QString name = handle->screen()->name();
        for (const kit::ScreenInfo &screen : screens) {
            // An unnamed screen is never matched, since two empty names would compare equal and
            // pick an arbitrary display.
            if (!name.isEmpty() && screen.name == name)
                return screen;
        }
    }
    return std::nullopt;
}

} // namespace

ScreenObserverView::ScreenObserverView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
}

ScreenObserverView::~ScreenObserverView()
{
    disconnect(m_screenObserver);
    disconnect(m_backingObserver);
    if (m_window)
        m_window->removeEventFilter(this);
}

std::optional<QString> ScreenObserverView::displayIdForWindow(const QWidget *window)
{
    if (!window)
        return std::nullopt;
    const std::optional<kit::ScreenInfo> screen = screenOf(window);
    if (!screen)
        return std::nullopt;
    if (const std::optional<DisplayDescriptor> descriptor = DisplayDescriptor::fromScreen(*screen))
        return descriptor->id;
    return std::nullopt;
}

void ScreenObserverView::reportScreen()
{
    QWidget *top = window();
    // A window without a native handle counts as no window, so the result is then none.
    const bool hasWindow = top && top != this && top->windowHandle();
    const std::optional<QString> identifier = hasWindow ? displayIdForWindow(top) : std::nullopt;
    // The last identifier starts as none, so a first report that finds no display calls nothing.
    if (identifier == m_lastReportedId)
        return;
    // Stored before the callback runs, so a report made from inside it compares with the new value
    // and does not call back again for the same display.
    m_lastReportedId = identifier;
    if (m_onScreenChanged)
        m_onScreenChanged(identifier);
}

void ScreenObserverView::observeWindow()
{
    QWidget *top = window();
    if (top == this)
        top = nullptr;
    if (top != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        if (top)
            top->installEventFilter(this);
    }
    // Reconnected even when the window is the same, because its native handle may have been
    // replaced.
    disconnect(m_screenObserver);
    disconnect(m_backingObserver);
    QWindow *handle = top ? top->windowHandle() : nullptr;
    if (!handle)
        return;
    m_screenObserver = connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
        // Moves the DPI connection to the new screen first, so that changes on the old one no
        // longer trigger reports.
        watchScreenScale(screen);
        reportScreen();
    });
    watchScreenScale(handle->screen());
}

void ScreenObserverView::watchScreenScale(QScreen *screen)
{
    disconnect(m_backingObserver);
    if (screen)
        m_backingObserver = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { reportScreen(); });
}

void ScreenObserverView::attachToWindow()
{
    observeWindow();
    reportScreen();
}

bool ScreenObserverView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WinIdChange:
            // The native handle was created or replaced, so the connections have to be made to the
            // current one.
            observeWindow();
            break;
        case QEvent::Move:
        case QEvent::LayoutRequest:
            reportScreen();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Keeps a table of shown top-level windows, keyed by native window id, with the last occlusion
 * state of each. Show and hide events seen by the application filter add and remove entries and
 * start or stop the backend's watch; the backend's reports come back through a callback, and real
 * changes are posted on the notification centre.
 */
#include "kit/widgets/window_occlusion.h"

#include "kit/notification_center.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kit {

WindowOcclusion::WindowOcclusion(std::unique_ptr<WindowOcclusionBackend> backend, NotificationCenter *center)
    : m_backend(std::move(backend))
    , m_center(center ? *center : NotificationCenter::defaultCenter())
{
    m_backend->onOcclusionChanged = [this](quintptr windowId, bool occluded) { occlusionChanged(windowId, occluded); };
    QCoreApplication::instance()->installEventFilter(this);
}

WindowOcclusion::~WindowOcclusion()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // The callback captures this object, so it is cleared before the object goes away.
    m_backend->onOcclusionChanged = nullptr;
}

bool WindowOcclusion::isOccluded(const QWidget *window) const
{
    // internalWinId() does not create a native window, as winId() would, so a mere question has no
    // side effect.
    if (!window || !window->internalWinId())
        return false;
    const auto watched = m_windows.constFind(quintptr(window->internalWinId()));
    // Comparing the window too keeps an entry left under the same id by another window from
    // answering for this one.
    return watched != m_windows.cend() && watched->window == window && watched->occluded;
}

bool WindowOcclusion::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow()) {
            if (type == QEvent::Show)
                watch(widget);
            else
                unwatch(widget);
        }
    }
    // The event is only observed; false lets it go on to its receiver.
    return false;
}

void WindowOcclusion::watch(QWidget *window)
{
    const quintptr windowId = quintptr(window->winId());
    const auto known = m_windows.constFind(windowId);
    if (known != m_windows.cend() && known->window == window)
        return;
    // The entry and the visible notice come before the backend's watch, so a report made during
    // that call finds the entry and is posted second.
    m_windows.insert(windowId, { window, false });
    post(window, false);
    m_backend->watch(windowId);
}

void WindowOcclusion::unwatch(QWidget *window)
{
    const quintptr windowId = quintptr(window->internalWinId());
    if (!windowId || !m_windows.remove(windowId))
        return;
    m_backend->unwatch(windowId);
}

void WindowOcclusion::occlusionChanged(quintptr windowId, bool occluded)
{
    const auto watched = m_windows.find(windowId);
    // Drops reports for ids no longer watched and repeats of the known state: a first report of
    // false posts nothing.
    if (watched == m_windows.end() || watched->occluded == occluded)
        return;
    watched->occluded = occluded;
    if (QWidget *window = watched->window)
        post(window, occluded);
}

void WindowOcclusion::post(QWidget *window, bool occluded)
{
    m_center.post(WindowOcclusionNotifications::didChangeOcclusionState, static_cast<const void *>(window),
        { { WindowOcclusionNotifications::occludedKey, occluded } });
}

} // namespace kit

#pragma once

#include "kit/widgets/window_occlusion_notifications.h"
#include "kit/window_occlusion_backend.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace kit {

class NotificationCenter;

// The occlusion state of every top-level window of the process: watched from the moment it is shown until
// it is hidden, and announced on the notification centre (WindowOcclusionNotifications) with the window
// as object whenever it changes, and once as visible when the window is shown. In doubt a window is
// visible: a wrong "occluded" would stop what it shows.
//
// Watches through an event filter on the application (shown and hidden top-level widgets). One instance
// per process, created after the QApplication; owns its backend. Main thread only.
class WindowOcclusion : public QObject
{
    Q_OBJECT

public:
    // `center`: by default NotificationCenter::defaultCenter().
    explicit WindowOcclusion(std::unique_ptr<WindowOcclusionBackend> backend, NotificationCenter *center = nullptr);
    ~WindowOcclusion() override;

    bool isOccluded(const QWidget *window) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *window);
    void unwatch(QWidget *window);
    void occlusionChanged(quintptr windowId, bool occluded);
    void post(QWidget *window, bool occluded);

    std::unique_ptr<WindowOcclusionBackend> m_backend;
    NotificationCenter &m_center;
    struct Watched
    {
        QPointer<QWidget> window;
        bool occluded = false;
    };
    QHash<quintptr, Watched> m_windows;
};

} // namespace kit

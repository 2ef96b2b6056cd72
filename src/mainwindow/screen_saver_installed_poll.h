#pragma once

#include "kit/subscription.h"

#include <QObject>

#include <functional>
#include <memory>

class ScreenSaverInstallManager;
class QWidget;

namespace kit {
class NotificationCenter;
class Timer;
}

// Whether the screen-saver module is installed, checked for a view: when the view comes on screen, every
// 1.0 s while it is on screen (a kit::Timer that runs from the view's show to its hide, so a hidden view
// wakes nothing), when the application becomes active while the view is on screen, and whenever the owner
// asks. The check is the installer's: an item named after the module in its install folder (one existence
// test); a missing or unreadable folder counts as not installed. Each check hands its result to
// `onResult`, changed or not. Main thread only; the manager and centre must outlive the poll.
class ScreenSaverInstalledPoll : public QObject
{
    Q_OBJECT

public:
    static constexpr double interval = 1.0; // seconds

    ScreenSaverInstalledPoll(QWidget &view, const ScreenSaverInstallManager &manager,
        kit::NotificationCenter &notificationCenter, std::function<void(bool installed)> onResult);
    ~ScreenSaverInstalledPoll() override;

    bool isPolling() const { return m_timer != nullptr; }
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_view;
    const ScreenSaverInstallManager &m_manager;
    std::function<void(bool)> m_onResult;
    std::unique_ptr<kit::Timer> m_timer;
    kit::Subscription m_activation;
};

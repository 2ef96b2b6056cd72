#pragma once

#include "kit/subscription.h"
#include "kit/widgets/global_click_monitor.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// Closes the panel when the user presses the left or right button outside the application's windows (on
// the desktop or in another program); presses in the panel or in another window of ours do not.
//
// An invisible child of the panel (its DismissView) watches its window: when the window is shown (the host
// says so) it drops any monitor and, one turn of the main queue later, installs one with kit::GlobalClickMonitor::current() if
// the window is still visible then; when the window is hidden, or the view goes, the monitor is removed, so
// nothing is watched while the panel is closed. Where the window system reports no such presses, the
// desktop's active window turning to another program's (ApplicationActivity's workspace notice) stands in.
// Main thread only.
class MenuPanelClickOutsideDismisser
{
public:
    class DismissView;

    MenuPanelClickOutsideDismisser(QWidget *host, std::function<void()> dismiss);
    ~MenuPanelClickOutsideDismisser();
    MenuPanelClickOutsideDismisser(const MenuPanelClickOutsideDismisser &) = delete;
    MenuPanelClickOutsideDismisser &operator=(const MenuPanelClickOutsideDismisser &) = delete;

    // Replaces the dismiss action.
    void update(std::function<void()> dismiss);
    // Removes the monitor and forgets the action.
    void dismantle();

    DismissView *view() const;

private:
    QPointer<DismissView> m_view;
};

class MenuPanelClickOutsideDismisser::DismissView : public QWidget
{
    Q_OBJECT

public:
    explicit DismissView(QWidget *parent = nullptr);
    ~DismissView() override;

    std::function<void()> onClickOutside;

    // Whether a monitor (or its stand-in) is installed.
    bool isMonitoring() const { return m_globalMonitor != 0 || m_hasFallback; }
    void installMonitor();
    void removeMonitor();
    // The view's window was shown: the monitor is replaced a turn later. Its host calls this.
    void movedToWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void clickedOutside();

    QPointer<QWidget> m_window;
    kit::GlobalClickMonitor::Token m_globalMonitor = 0;
    // Where no monitor can be had: the workspace's notice that another program became active.
    kit::Subscription m_fallback;
    bool m_hasFallback = false;
};

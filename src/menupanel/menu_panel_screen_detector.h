#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ScreenObserverView;

// Keeps the panel's display binding equal to the display its window is on, through a ScreenObserverView
// placed in `host`. Each reported change is assigned on a later turn of the main queue, never inside the
// report, so it cannot re-enter the pass that caused it. The observer goes with `host`. Main thread only.
class MenuPanelScreenDetector
{
public:
    using Binding = std::function<void(const std::optional<QString> &displayId)>;

    MenuPanelScreenDetector(QWidget *host, Binding binding);
    ~MenuPanelScreenDetector();
    MenuPanelScreenDetector(const MenuPanelScreenDetector &) = delete;
    MenuPanelScreenDetector &operator=(const MenuPanelScreenDetector &) = delete;

    // A fresh binding, then a report.
    void update(Binding binding);
    // No more assignments.
    void dismantle();

    ScreenObserverView *observer() const;

private:
    void install(Binding binding);

    QPointer<ScreenObserverView> m_observer;
    std::shared_ptr<Binding> m_binding;
};

#pragma once

#include "mainwindow/app_window_screen_observer_view.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Keeps a binding (the root view's window display) equal to the display the window of `host` is on, through
// an AppWindowScreenObserverView placed in `host`. Each change the observer passes on is assigned one turn of
// the main queue later, never inside the report, so the binding never changes during an evaluation pass. The
// observer goes with `host`; destroying the detector first disconnects it. Main thread only.
class AppWindowScreenDetector
{
public:
    using Binding = std::function<void(const std::optional<QString> &displayId)>;

    AppWindowScreenDetector(QWidget *host, Binding binding);
    ~AppWindowScreenDetector();
    AppWindowScreenDetector(const AppWindowScreenDetector &) = delete;
    AppWindowScreenDetector &operator=(const AppWindowScreenDetector &) = delete;

    // A fresh binding, then a report.
    void update(Binding binding);
    // No more assignments.
    void dismantle();

    AppWindowScreenObserverView *observer() const { return m_observer; }

private:
    void installCallback(Binding binding);

    QPointer<AppWindowScreenObserverView> m_observer;
};

/*
 * Passes the observer's reports to a replaceable binding through the main queue. The observer
 * belongs to the host and may go first, so its pointer is checked before each use.
 */
#include "mainwindow/app_window_screen_detector.h"

#include "kit/main_queue.h"
#include "mainwindow/app_window_screen_observer_view.h"

AppWindowScreenDetector::AppWindowScreenDetector(QWidget *host, Binding binding)
    : m_observer(new AppWindowScreenObserverView(host))
{
    installCallback(std::move(binding));
}

AppWindowScreenDetector::~AppWindowScreenDetector()
{
    dismantle();
}

void AppWindowScreenDetector::update(Binding binding)
{
    // Installed before the report, so that a changed display reaches the new binding.
    installCallback(std::move(binding));
    if (m_observer)
        m_observer->reportCurrentScreen();
}

void AppWindowScreenDetector::dismantle()
{
    if (m_observer)
        m_observer->setOnScreenChanged({});
}

void AppWindowScreenDetector::installCallback(Binding binding)
{
    if (!m_observer)
        return;
    // Shared with each queued call, so the binding outlives its replacement until those calls have
    // run.
    auto shared = std::make_shared<Binding>(std::move(binding));
    m_observer->setOnScreenChanged([shared](const std::optional<QString> &displayId) {
        kit::MainQueue::async([shared, displayId] {
            if (*shared)
                (*shared)(displayId);
        });
    });
}

/*
 * Connects a screen observer to a binding by way of the main queue. install() puts the binding in
 * shared storage that both the detector and the queued writes hold, so dismantle() can empty it
 * for writes still waiting.
 */
#include "menupanel/menu_panel_screen_detector.h"

#include "kit/main_queue.h"
#include "menupanel/screen_observer_view.h"

MenuPanelScreenDetector::MenuPanelScreenDetector(QWidget *host, Binding binding)
    : m_observer(new ScreenObserverView(host))
{
    install(std::move(binding));
}

MenuPanelScreenDetector::~MenuPanelScreenDetector()
{
    dismantle();
}

ScreenObserverView *MenuPanelScreenDetector::observer() const
{
    return m_observer;
}

void MenuPanelScreenDetector::update(Binding binding)
{
    install(std::move(binding));
    // The observer calls back when the display differs from the last one reported, so an unchanged
    // display does not reach the new binding.
    if (m_observer)
        m_observer->reportScreen();
}

void MenuPanelScreenDetector::dismantle()
{
    if (m_binding)
        *m_binding = nullptr;
    if (m_observer)
        m_observer->setOnScreenChanged(nullptr);
}

void MenuPanelScreenDetector::install(Binding binding)
{
    if (!m_observer)
        return;
    // The binding is shared with the queued writes, which a dismantled detector must not reach.
    auto shared = std::make_shared<Binding>(std::move(binding));
    m_binding = shared;
    m_observer->setOnScreenChanged([shared](const std::optional<QString> &displayId) {
        kit::MainQueue::async([shared, displayId] {
            if (*shared)
                (*shared)(displayId);
        });
    });
}

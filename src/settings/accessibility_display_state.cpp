/*
 * Mirrors one Boolean setting as an observable value by reading it repeatedly through a
 * replaceable source. The constructor takes the first reading, then points three notification
 * subscriptions and, for a positive interval, a repeating timer at the same refresh, which
 * publishes only a changed value. The live workspace here opens nothing and names no pane, and the
 * live source asks a defaults domain.
 */
#include "settings/accessibility_display_state.h"

#include "kit/defaults.h"
#include "kit/localization.h"
#include "kit/timer.h"

#include <QCoreApplication>
#include <QThread>

AccessibilityDisplayWorkspace::~AccessibilityDisplayWorkspace() = default;

bool LiveAccessibilityDisplayWorkspace::openSettingsURL(const QString &) const
{
    // Handing the desktop the platform's settings address would open nothing and log a failure of its
    // URL handler.
    return false;
}

QString LiveAccessibilityDisplayWorkspace::settingsPaneName() const
{
    return {};
}

MenuBarBackgroundSource::~MenuBarBackgroundSource() = default;

DefaultsMenuBarBackgroundSource::DefaultsMenuBarBackgroundSource(const kit::Defaults &defaults)
    : m_defaults(defaults)
{
}

bool DefaultsMenuBarBackgroundSource::isMenuBarBackgroundEnabled() const
{
    return m_defaults.boolValue(QString(settingKey));
}

// The instance is created with new and never deleted, so its destructor, with the thread check,
// does not run at program exit.
AccessibilityDisplayState &AccessibilityDisplayState::shared()
{
    static AccessibilityDisplayState *state
        = new AccessibilityDisplayState(kit::NotificationCenter::defaultCenter(),
            kit::NotificationCenter::defaultCenter(), std::make_unique<LiveAccessibilityDisplayWorkspace>(),
            std::make_unique<DefaultsMenuBarBackgroundSource>(kit::Defaults::standard()), 15.0);
    return *state;
}

// The first reading goes through m_source, as the parameter has already been moved from. That
// works because m_source is declared before the published value and so is initialized first; keep
// that order in the class.
AccessibilityDisplayState::AccessibilityDisplayState(kit::NotificationCenter &notificationCenter,
    kit::NotificationCenter &workspaceNotificationCenter,
    std::unique_ptr<AccessibilityDisplayWorkspace> workspace, std::unique_ptr<MenuBarBackgroundSource> source,
    double refreshInterval)
    : m_workspace(std::move(workspace))
    , m_source(std::move(source))
    , m_isMenuBarBackgroundEnabled(m_source->isMenuBarBackgroundEnabled())
    , m_shouldShowManualPathHint(false)
{
    // The subscriptions and the timer end with the state, so they may call back into it.
    const auto refreshOn = [this](kit::NotificationCenter &center, QLatin1StringView name) {
        m_cancellables.push_back(
            center.addObserver(QString(name), nullptr, [this](const kit::Notification &) { refresh(); }));
    };
    refreshOn(notificationCenter, applicationDidBecomeActiveNotification);
    refreshOn(notificationCenter, userDefaultsDidChangeNotification);
    refreshOn(workspaceNotificationCenter, workspaceDidActivateApplicationNotification);
    if (refreshInterval > 0)
        m_timer
            = kit::Timer::scheduledTimer(refreshInterval, refreshInterval, true, 0.0, [this] { refresh(); });
}

// Members go in reverse order of declaration: the timer and the subscriptions end before the
// published value and the source that refresh() uses.
AccessibilityDisplayState::~AccessibilityDisplayState()
{
    // Without an application object there is no main thread to compare with, so the check passes.
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        "AccessibilityDisplayState", "released off the main thread");
}

void AccessibilityDisplayState::refresh()
{
    const bool enabled = m_source->isMenuBarBackgroundEnabled();
    if (enabled != m_isMenuBarBackgroundEnabled.get())
        m_isMenuBarBackgroundEnabled.set(enabled);
}

QString AccessibilityDisplayState::syncStatusText(bool menuBarBackgroundEnabled)
{
    return menuBarBackgroundEnabled ? kit::tr("Not synced") : kit::tr("Synced");
}

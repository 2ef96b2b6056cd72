#pragma once

#include "kit/notification_center.h"
#include "kit/published.h"
#include "kit/subscription.h"

#include <QLatin1StringView>
#include <QString>

#include <memory>
#include <vector>

namespace kit {
class Defaults;
class Timer;
} // namespace kit

// Opens the system settings pane that holds the menu bar background setting, and names it.
class AccessibilityDisplayWorkspace
{
public:
    virtual ~AccessibilityDisplayWorkspace();
    // Whether the address was handed to the desktop; false for text that is no valid address.
    virtual bool openSettingsURL(const QString &address) const = 0;
    // The localized name of the pane, for the button that opens it; empty when the desktop has no such
    // pane, and then no button is offered.
    virtual QString settingsPaneName() const = 0;
};

// The Linux desktops: their top bars (panels) keep their look in settings of their own, with no address
// that opens them, so there is no pane: nothing is handed to the desktop and the name is empty.
class LiveAccessibilityDisplayWorkspace final : public AccessibilityDisplayWorkspace
{
public:
    // False: no address names a pane here.
    bool openSettingsURL(const QString &address) const override;
    // Empty.
    QString settingsPaneName() const override;
};

// Where the setting is read. The Boolean "SLSMenuBarUseBlurredAppearance" belongs to a platform global
// preference domain; the Linux desktops have no such setting, so the default source reads the key from
// a defaults domain of ours, where nothing writes it: it answers false (no menu bar background) unless
// the key was set there by hand.
class MenuBarBackgroundSource
{
public:
    static constexpr QLatin1StringView settingKey { "SLSMenuBarUseBlurredAppearance" };

    virtual ~MenuBarBackgroundSource();
    // Whether the menu bar draws a background of its own; false when the setting is absent.
    virtual bool isMenuBarBackgroundEnabled() const = 0;
};

// Reads settingKey from a defaults domain.
class DefaultsMenuBarBackgroundSource final : public MenuBarBackgroundSource
{
public:
    // `defaults` is not owned; it must outlive the source.
    explicit DefaultsMenuBarBackgroundSource(const kit::Defaults &defaults);
    bool isMenuBarBackgroundEnabled() const override;

private:
    const kit::Defaults &m_defaults;
};

// The observable mirror of the system's "Show menu bar background" setting. The main window and the
// onboarding show whether it is off ("Synced": the clock shows through the menu bar) or on ("Not
// synced"). Read-only towards the system.
//
// Refreshed on every tick of a repeating timer (kit::Timer on the current clock) when the interval is
// above 0, and when the application or another one becomes active or the defaults change (the three
// notifications below). A refresh that reads the same value publishes nothing.
//
// Main thread only; an identity (not copyable).
class AccessibilityDisplayState
{
public:
    static constexpr QLatin1StringView applicationDidBecomeActiveNotification {
        "NSApplicationDidBecomeActiveNotification"
    };
    static constexpr QLatin1StringView userDefaultsDidChangeNotification {
        "NSUserDefaultsDidChangeNotification"
    };
    static constexpr QLatin1StringView workspaceDidActivateApplicationNotification {
        "NSWorkspaceDidActivateApplicationNotification"
    };
    // The settings pane the views open.
    static constexpr QLatin1StringView settingsURL {
        "x-apple.systempreferences:com.apple.ControlCenter-Settings.extension"
    };

    // The shared state: the default notification centre for both kinds of notification, the live
    // workspace, the standard defaults as the source, and a refresh every 15 s. Created on first use.
    static AccessibilityDisplayState &shared();

    // Reads the setting at once. `notificationCenter` carries the activation and defaults-change
    // notifications, `workspaceNotificationCenter` the activation of other applications; neither is
    // owned and both must outlive the state. `refreshInterval` in seconds; 0 or less starts no timer.
    AccessibilityDisplayState(kit::NotificationCenter &notificationCenter,
        kit::NotificationCenter &workspaceNotificationCenter,
        std::unique_ptr<AccessibilityDisplayWorkspace> workspace,
        std::unique_ptr<MenuBarBackgroundSource> source, double refreshInterval);
    ~AccessibilityDisplayState();
    AccessibilityDisplayState(const AccessibilityDisplayState &) = delete;
    AccessibilityDisplayState &operator=(const AccessibilityDisplayState &) = delete;

    kit::Published<bool> &isMenuBarBackgroundEnabled() { return m_isMenuBarBackgroundEnabled; }
    const kit::Published<bool> &isMenuBarBackgroundEnabled() const { return m_isMenuBarBackgroundEnabled; }
    // Set by the views once they asked to open the settings pane; never set back.
    kit::Published<bool> &shouldShowManualPathHint() { return m_shouldShowManualPathHint; }
    const AccessibilityDisplayWorkspace &workspace() const { return *m_workspace; }

    // Reads the setting again and publishes it when it changed.
    void refresh();

    // "Synced" when the background is off, "Not synced" when it is on; localized.
    static QString syncStatusText(bool menuBarBackgroundEnabled);

private:
    std::unique_ptr<AccessibilityDisplayWorkspace> m_workspace;
    std::unique_ptr<MenuBarBackgroundSource> m_source;
    kit::Published<bool> m_isMenuBarBackgroundEnabled;
    kit::Published<bool> m_shouldShowManualPathHint;
    std::vector<kit::Subscription> m_cancellables;
    std::unique_ptr<kit::Timer> m_timer;
};

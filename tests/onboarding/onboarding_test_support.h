#pragma once

#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "settings/accessibility_display_state.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A settings pane opener that records the addresses it was asked to open and opens nothing.
class RecordingDisplayWorkspace final : public AccessibilityDisplayWorkspace
{
public:
    explicit RecordingDisplayWorkspace(QStringList &opened)
        : m_opened(opened)
    {
    }
    bool openSettingsURL(const QString &address) const override
    {
        m_opened.append(address);
        return false;
    }
    QString settingsPaneName() const override { return QStringLiteral("Menu Bar"); }

private:
    QStringList &m_opened;
};

// The system's menu-bar background setting as a plain flag the test flips.
class FlagMenuBarBackgroundSource final : public MenuBarBackgroundSource
{
public:
    explicit FlagMenuBarBackgroundSource(const bool &enabled)
        : m_enabled(enabled)
    {
    }
    bool isMenuBarBackgroundEnabled() const override { return m_enabled; }

private:
    const bool &m_enabled;
};

// An AccessibilityDisplayState over the two fakes, refreshed only when the test asks.
struct DisplayStateFixture
{
    explicit DisplayStateFixture(bool backgroundEnabled)
        : menuBarBackgroundEnabled(backgroundEnabled)
        , state(center, workspaceCenter, std::make_unique<RecordingDisplayWorkspace>(openedAddresses),
              std::make_unique<FlagMenuBarBackgroundSource>(menuBarBackgroundEnabled), 0.0)
    {
    }

    // Flips the system setting and lets the state read it, as its next refresh would.
    void setMenuBarBackgroundEnabled(bool enabled)
    {
        menuBarBackgroundEnabled = enabled;
        state.refresh();
    }

    bool menuBarBackgroundEnabled;
    QStringList openedAddresses;
    kit::NotificationCenter center;
    kit::NotificationCenter workspaceCenter;
    AccessibilityDisplayState state;
};

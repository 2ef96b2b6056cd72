#pragma once

#include "kit/text/attributed_string.h"
#include "kit/views/appearance.h"

#include <QWidget>

#include <functional>
#include <memory>

class ScreenSaverInstallManager;
class ScreenSaverInstalledPoll;
class StatusActionButton;
class StatusLine;
class StatusTextBlock;

namespace kit {
class NotificationCenter;
class SerialQueue;
}

// What the screen-saver status views use. Empty members take the process-wide ones; each must outlive
// the views and any flow they started.
struct ScreenSaverStatusEnvironment
{
    const ScreenSaverInstallManager *manager = nullptr; // null: ScreenSaverInstallManager::shared()
    kit::NotificationCenter *notificationCenter = nullptr; // null: the default centre (activation)
    kit::SerialQueue *settingsQueue = nullptr; // null: the process's queue for opening the settings
};

// The compact status of the sidebar's screen-saver section: a dot, green and "Installed" when the module
// is installed, yellow and "Not installed" otherwise (also before its first check); checked as
// ScreenSaverInstalledPoll says. Main thread only.
class ScreenSaverInlineStatus : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenSaverInlineStatus(
        ScreenSaverStatusEnvironment environment = {}, QWidget *parent = nullptr);
    ~ScreenSaverInlineStatus() override;

    bool isInstalled() const { return m_isInstalled; }
    StatusLine *statusLine() const { return m_line; }
    // Whether its once-a-second check runs.
    bool isPolling() const;
    void refreshInstalledState();

private:
    void showInstalled(bool installed);

    StatusLine *m_line = nullptr;
    bool m_isInstalled = false;
    std::unique_ptr<ScreenSaverInstalledPoll> m_poll;
};

// The body of the screen-saver section: the status in the row size; the Install / Reinstall button, which
// runs `onSetup` (the window's screen-saver setup; it calls back once the attempt is over) with a spinner,
// then checks again; the "Open Settings" button, present once the module is installed, which opens
// XScreenSaver's settings on a background queue and spins until 1.5 s after that returned, opened or not;
// and the guidance box on where the screen saver is found. Both buttons ignore clicks while either flow
// runs. The flows outlive the row: a row that goes away mid-flow is simply not told. Main thread only.
class ScreenSaverInfoRow : public QWidget
{
    Q_OBJECT

public:
    using Setup = std::function<void(std::function<void()> done)>;

    static constexpr double settingsSpinnerLinger = 1.5; // seconds after the navigation returned

    explicit ScreenSaverInfoRow(
        Setup onSetup, ScreenSaverStatusEnvironment environment = {}, QWidget *parent = nullptr);
    ~ScreenSaverInfoRow() override;

    bool isInstalled() const { return m_isInstalled; }
    bool isSettingUp() const { return m_isSettingUp; }
    bool isOpeningSettings() const { return m_isOpeningSettings; }
    bool isPolling() const;

    StatusLine *statusLine() const { return m_line; }
    StatusActionButton *installButton() const { return m_installButton; }
    StatusActionButton *openSettingsButton() const { return m_openSettingsButton; }
    QWidget *guidanceBox() const { return m_guidanceBox; }
    StatusTextBlock *guidance() const { return m_guidance; }
    StatusTextBlock *settingsRelaunchHint() const { return m_hint; }

    void refreshInstalledState();
    // The two actions, as the buttons start them; nothing while a flow runs.
    void runSetup();
    void openSettings();

    // Where to find the screen saver, in runs of 10 pt text: connectors medium in the accent at 0.72, names
    // bold in the accent.
    static kit::AttributedString guidanceText(kit::Appearance::Name appearance);
    // The hint for settings that do not respond: 10 pt medium in the accent at 0.72.
    static kit::AttributedString settingsRelaunchHintText(kit::Appearance::Name appearance);
    // The process's queue for opening the settings, made on first use.
    static kit::SerialQueue &settingsQueue();

private:
    const ScreenSaverInstallManager &manager() const;
    void showInstalled(bool installed);
    void setSettingUp(bool settingUp);
    void setOpeningSettings(bool opening);
    void updateButtons();

    Setup m_onSetup;
    ScreenSaverStatusEnvironment m_environment;
    bool m_isInstalled = false;
    bool m_isSettingUp = false;
    bool m_isOpeningSettings = false;
    StatusLine *m_line = nullptr;
    StatusActionButton *m_installButton = nullptr;
    StatusActionButton *m_openSettingsButton = nullptr;
    QWidget *m_guidanceBox = nullptr;
    StatusTextBlock *m_guidance = nullptr;
    StatusTextBlock *m_hint = nullptr;
    std::unique_ptr<ScreenSaverInstalledPoll> m_poll;
};

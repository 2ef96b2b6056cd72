#pragma once

#include "kit/subscription.h"
#include "services/onboarding_step_id.h"
#include "ui/tovira_binding.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AccessibilityDisplayState;
class FaceRegistry;
class LaunchAtLogin;
class OnboardingToggleRow;
class QVBoxLayout;
class ToviraPlainButtonStyle;

// The detail pane under a tutorial step's title: feature rows, and for three steps the place the user
// acts. The menu-bar step opens the settings pane (on this desktop the opener hands the address on and
// nothing opens) and then asks for the manual hint; the screen-saver step runs the install; the last step
// switches launch at login. Controls act only while `isInteractive`.
//
// The install: `onSetScreenSaver` starts the main window's install and calls the completion it is given
// on the main thread when the install ended, however it ended. The pane sets `isInstallingScreenSaver`
// before the call, clears it in the completion and then calls `onRefreshScreenSaverStatus`; the button's
// title, spinner and usable state and the status line follow the flag. Nothing blocks.
//
// `accessibilityDisplayState`, `launchAtLogin` and `registry` (null: the shared one) must outlive the
// pane. Sizes in points; main thread only.
class OnboardingPanelDetailContentView : public QWidget
{
public:
    using Completion = std::function<void()>;
    using SetScreenSaver = std::function<void(Completion completion)>;

    OnboardingPanelDetailContentView(OnboardingStepID step, bool isInteractive,
        AccessibilityDisplayState &accessibilityDisplayState, LaunchAtLogin &launchAtLogin,
        bool isScreenSaverInstalled, ToviraBinding<bool> isInstallingScreenSaver,
        std::function<void()> onRefreshScreenSaverStatus, SetScreenSaver onSetScreenSaver,
        const FaceRegistry *registry = nullptr, QWidget *parent = nullptr);
    ~OnboardingPanelDetailContentView() override;

    OnboardingStepID step() const { return m_step; }
    bool isInteractive() const { return m_isInteractive; }
    void setInteractive(bool interactive);
    bool isScreenSaverInstalled() const { return m_isScreenSaverInstalled; }
    void setScreenSaverInstalled(bool installed);
    // Re-reads `isInstallingScreenSaver` (after its owner changed it).
    void refreshInstallingState();

    // The pane's controls, null on the steps without them.
    ToviraPlainButtonStyle *actionButton() const;
    OnboardingToggleRow *toggleRow() const { return m_toggleRow; }
    // The action button's title and whether its spinner shows; whether it is usable.
    QString actionTitle() const;
    bool isActionSpinning() const;
    bool isActionUsable() const;
    // The screen-saver status line; empty on other steps.
    QString statusLine() const;
    // Whether the menu-bar step shows "Already configured — you're all set.".
    bool isConfirmationShown() const;

    // The feature rows' icons, titles and details in order (a test and a benchmark look at them).
    struct Row
    {
        QString icon;
        QString title;
        QString detail;
        bool isAccented = false;
        // A part of the detail drawn underlined; empty: none.
        QString underlined;
    };
    QList<Row> rows() const { return m_rows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class ActionButton;
    class PaneText;

    void addFeatureRows(const FaceRegistry &registry);
    void addRow(const QString &icon, const QString &title, const QString &detail, bool accented = false,
        const QString &underlined = QString());
    void buildMenuBarBlock();
    void buildScreenSaverBlock();
    void buildLaunchAtLoginBlock();
    void openMenuBarSettings();
    void installScreenSaver();
    void updateScreenSaverBlock();
    void setConfirmationShown(bool shown);
    void addActionButton(QVBoxLayout *stack);
    void placeActionButton();

    OnboardingStepID m_step;
    bool m_isInteractive;
    AccessibilityDisplayState &m_accessibilityDisplayState;
    LaunchAtLogin &m_launchAtLogin;
    bool m_isScreenSaverInstalled;
    ToviraBinding<bool> m_isInstallingScreenSaver;
    std::function<void()> m_onRefreshScreenSaverStatus;
    SetScreenSaver m_onSetScreenSaver;
    bool m_launchAtLoginOn = false;

    QList<Row> m_rows;
    QWidget *m_featureRows = nullptr;
    ActionButton *m_actionButton = nullptr;
    // Holds the button's capsule in the layout; the button lies over it with room for its shadow.
    QWidget *m_actionSlot = nullptr;
    QWidget *m_confirmation = nullptr;
    PaneText *m_statusLine = nullptr;
    OnboardingToggleRow *m_toggleRow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    // Cleared when the pane goes: an install that ends later must not touch it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

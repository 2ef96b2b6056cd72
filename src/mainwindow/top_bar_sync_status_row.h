#pragma once

#include "kit/subscription.h"
#include "kit/text/attributed_string.h"
#include "kit/views/appearance.h"

#include <QWidget>

class AccessibilityDisplayState;
class StatusActionButton;
class StatusInfoButton;
class StatusLine;
class StatusTextBlock;

// The compact status of the sidebar's "Top bar sync" section: a dot, yellow and "Not synced" while the
// menu bar draws a background of its own, green and "Synced" otherwise, following the shared state. Main
// thread only; the state must outlive the view.
class TopBarSyncInlineStatus : public QWidget
{
    Q_OBJECT

public:
    explicit TopBarSyncInlineStatus(AccessibilityDisplayState &displayState, QWidget *parent = nullptr);
    ~TopBarSyncInlineStatus() override;

    StatusLine *statusLine() const { return m_line; }

private:
    void showStatus(bool menuBarBackgroundEnabled);

    StatusLine *m_line = nullptr;
    kit::Subscription m_subscription;
};

// The body of the "Top bar sync" section: the status in the row size, the information button with its
// explanation, and at the trailing edge the button named after the settings pane that holds the setting,
// which asks the desktop to open that pane and then sets the state's manual-path hint (whether or not
// anything opened); below, what to do, with the setting's name in semibold. Every change of the state
// redraws the status and the sentence, also while the explanation is shown. Main thread only; the state
// must outlive the view.
class TopBarSyncInfoRow : public QWidget
{
    Q_OBJECT

public:
    explicit TopBarSyncInfoRow(AccessibilityDisplayState &displayState, QWidget *parent = nullptr);
    ~TopBarSyncInfoRow() override;

    StatusLine *statusLine() const { return m_line; }
    StatusInfoButton *infoButton() const { return m_infoButton; }
    StatusActionButton *actionButton() const { return m_actionButton; }
    StatusTextBlock *explanation() const { return m_explanation; }

    // The sentence for a state, in an appearance: runs of 11 pt text in the secondary style, the
    // setting's name semibold.
    static kit::AttributedString explanationText(
        bool menuBarBackgroundEnabled, kit::Appearance::Name appearance);
    // The action: opens the pane's address, then sets the hint.
    void openMenuBarSettings();

private:
    void showStatus(bool menuBarBackgroundEnabled);

    AccessibilityDisplayState &m_displayState;
    StatusLine *m_line = nullptr;
    StatusInfoButton *m_infoButton = nullptr;
    StatusActionButton *m_actionButton = nullptr;
    StatusTextBlock *m_explanation = nullptr;
    kit::Subscription m_subscription;
};

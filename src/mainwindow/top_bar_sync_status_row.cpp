/*
 * Shows one flag, whether the menu bar background is enabled, in two views: a compact line, and a
 * row with an explanation and a button. Both constructors build their children, push the current
 * value through showStatus() and then subscribe, so the first display and later changes take the
 * same path. On its way to the status line the flag is negated, since an enabled background means
 * the colours are not synced. In the row the flag also picks the sentence below the header.
 */
#include "mainwindow/top_bar_sync_status_row.h"

#include "kit/localization.h"
#include "mainwindow/status_action_button.h"
#include "mainwindow/status_info_button.h"
#include "mainwindow/status_line.h"
#include "mainwindow/status_text_block.h"
#include "settings/accessibility_display_state.h"
#include "ui/tovira_colors.h"

#include <QBoxLayout>

// ---- Inline status -----------------------------------------------------------------------------------

TopBarSyncInlineStatus::TopBarSyncInlineStatus(AccessibilityDisplayState &displayState, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_line = new StatusLine(StatusLine::Size::inlineStatus, this);
    layout->addWidget(m_line);
    // Fills the line from the current value, so the first display does not wait for a change to be
    // published.
    showStatus(displayState.isMenuBarBackgroundEnabled().get());
    // Called before the value is stored: the new value comes as the argument.
    m_subscription
        = displayState.isMenuBarBackgroundEnabled().subscribe([this](bool enabled) { showStatus(enabled); });
}

// Members are destroyed before the QWidget base deletes the children, so m_subscription goes while
// m_line still exists.
TopBarSyncInlineStatus::~TopBarSyncInlineStatus() = default;

void TopBarSyncInlineStatus::showStatus(bool menuBarBackgroundEnabled)
{
    // With the background enabled the first argument is false, while the text is chosen from the
    // flag as it is.
    m_line->setStatus(
        !menuBarBackgroundEnabled, AccessibilityDisplayState::syncStatusText(menuBarBackgroundEnabled));
}

// ---- Info row ----------------------------------------------------------------------------------------

TopBarSyncInfoRow::TopBarSyncInfoRow(AccessibilityDisplayState &displayState, QWidget *parent)
    : QWidget(parent)
    , m_displayState(displayState)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    m_line = new StatusLine(StatusLine::Size::row, this);
    m_infoButton
        = new StatusInfoButton(kit::tr("Tovira cannot change your desktop's top bar. Whether it draws a "
                                       "background is set in the desktop's own panel settings."),
            kit::tr("Sync information"), kit::tr("Shows why top bar sync may be limited"), this);
    m_actionButton = new StatusActionButton(
        displayState.workspace().settingsPaneName(), QStringLiteral("arrow.up.forward"), false, this);
    header->addWidget(m_line, 0, Qt::AlignVCenter);
    header->addWidget(m_infoButton, 0, Qt::AlignVCenter);
    // Takes up the spare width, which pushes the action button to the trailing edge.
    header->addStretch(1);
    header->addWidget(m_actionButton, 0, Qt::AlignVCenter);
    column->addLayout(header);
    // Starts with an empty maker; showStatus() replaces it before the constructor returns.
    m_explanation = new StatusTextBlock({}, this);
    column->addWidget(m_explanation);
    connect(m_actionButton, &QAbstractButton::clicked, this, &TopBarSyncInfoRow::openMenuBarSettings);
    // A desktop without a pane for its top bar gets no button that would open nothing.
    m_actionButton->setVisible(!displayState.workspace().settingsPaneName().isEmpty());
    // Has to come after both m_line and m_explanation are created, because showStatus() uses both.
    showStatus(displayState.isMenuBarBackgroundEnabled().get());
    m_subscription
        = displayState.isMenuBarBackgroundEnabled().subscribe([this](bool enabled) { showStatus(enabled); });
}

TopBarSyncInfoRow::~TopBarSyncInfoRow() = default;

kit::AttributedString TopBarSyncInfoRow::explanationText(
    bool menuBarBackgroundEnabled, kit::Appearance::Name appearance)
{
    const QColor color = ToviraColors::secondary(appearance);
    const kit::TextAttributes regular { kit::Font::systemFont(11), color };
    const kit::TextAttributes semibold { kit::Font::systemFont(11, kit::FontWeight::semibold), color };
    kit::AttributedString text;
    // Runs are joined without a separator, so the spaces at their edges belong to the strings and
    // translations must keep them. For true, three runs give "Turn off Top bar background in your
    // desktop's panel settings to sync colors."; for false there are two, starting with the
    // setting's name.
    if (menuBarBackgroundEnabled) {
        text.append(kit::tr("Turn off "), regular);
        text.append(kit::tr("Top bar background"), semibold);
        text.append(kit::tr(" in your desktop's panel settings to sync colors."), regular);
    } else {
        text.append(kit::tr("Top bar background"), semibold);
        text.append(kit::tr(" is off — colors are synced with the wallpaper."), regular);
    }
    return text;
}

void TopBarSyncInfoRow::showStatus(bool menuBarBackgroundEnabled)
{
    m_line->setStatus(
        !menuBarBackgroundEnabled, AccessibilityDisplayState::syncStatusText(menuBarBackgroundEnabled));
    // The maker captures just the flag, by value, and calls a static function, so it can run for
    // another appearance later without reading the row's state.
    m_explanation->setMaker([menuBarBackgroundEnabled](kit::Appearance::Name appearance) {
        return explanationText(menuBarBackgroundEnabled, appearance);
    });
}

void TopBarSyncInfoRow::openMenuBarSettings()
{
    // The address is the same whatever the pane is called; when it does not open, the hint is set all the
    // same.
    m_displayState.workspace().openSettingsURL(QString(AccessibilityDisplayState::settingsURL));
    m_displayState.shouldShowManualPathHint().set(true);
}

/*
 * Shows whether the screen-saver module is installed, as a compact line and as a fuller row with
 * install and settings buttons. Both widgets first draw themselves as not installed, then make a
 * poll whose callback feeds showInstalled(), which stores the state and draws it. The row's two
 * flows exclude each other through a pair of flags: a flow raises its own, updateButtons()
 * disables both buttons, and the end of the flow lowers it again. Callbacks that arrive later
 * reach the row through a QPointer and do nothing once it is gone.
 */
#include "mainwindow/screen_saver_status_row.h"

#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "kit/serial_queue.h"
#include "mainwindow/screen_saver_installed_poll.h"
#include "mainwindow/status_action_button.h"
#include "mainwindow/status_line.h"
#include "mainwindow/status_text_block.h"
#include "screensaver/install/screen_saver_install_manager.h"
#include "ui/tovira_colors.h"
#include "ui/tovira_shape.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {

QString installedText(bool installed)
{
    return installed ? kit::tr("Installed") : kit::tr("Not installed");
}

// The result refers to the manager itself and not to the environment struct, so it stays valid
// after a by-value environment parameter has gone, as in the inline status, which keeps no copy.
const ScreenSaverInstallManager &managerOf(const ScreenSaverStatusEnvironment &environment)
{
    return environment.manager ? *environment.manager : ScreenSaverInstallManager::shared();
}

kit::NotificationCenter &centreOf(const ScreenSaverStatusEnvironment &environment)
{
    return environment.notificationCenter ? *environment.notificationCenter
                                          : kit::NotificationCenter::defaultCenter();
}

// The tinted box around the guidance: padding 8 pt at the sides and 6 pt above and below, the full width of
// the row, a rounded rectangle (radius 6) filled with the accent at 0.06 and stroked 1 pt with it at 0.15.
class GuidanceBox : public QWidget
{
public:
    explicit GuidanceBox(QWidget *parent)
        : QWidget(parent)
    {
        // The accent is looked up in paintEvent(), so a repaint is all it takes to pick up the
        // colours of a new appearance.
        ToviraColors::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor accent = ToviraColors::accent(this);
        QColor fill = accent;
        fill.setAlphaF(0.06f);
        QColor rim = accent;
        rim.setAlphaF(0.15f);
        // The half-point inset keeps the 1 pt stroke, centred on the path, inside the widget: at a
        // width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
        ToviraShape::fillAndRim(painter,
            ToviraShape::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6), fill, rim, 1.0);
    }
};

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// ---- Inline status -----------------------------------------------------------------------------------

ScreenSaverInlineStatus::ScreenSaverInlineStatus(ScreenSaverStatusEnvironment environment, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_line = new StatusLine(StatusLine::Size::inlineStatus, this);
    layout->addWidget(m_line);
    showInstalled(false);
    // The callback may hold a bare `this` because the poll is a member: it is destroyed with the
    // widget's members, before QWidget's destructor deletes the child line. It is made last, as
    // its callback needs m_line.
    m_poll = std::make_unique<ScreenSaverInstalledPoll>(*this, managerOf(environment), centreOf(environment),
        [this](bool installed) { showInstalled(installed); });
}

// Defined here and not in the header, where ScreenSaverInstalledPoll is only declared: the
// unique_ptr needs the complete type to delete it.
ScreenSaverInlineStatus::~ScreenSaverInlineStatus() = default;

bool ScreenSaverInlineStatus::isPolling() const
{
    return m_poll->isPolling();
}

void ScreenSaverInlineStatus::refreshInstalledState()
{
    m_poll->refresh();
}

void ScreenSaverInlineStatus::showInstalled(bool installed)
{
    m_isInstalled = installed;
    m_line->setStatus(installed, installedText(installed));
}

// ---- Info row ----------------------------------------------------------------------------------------

ScreenSaverInfoRow::ScreenSaverInfoRow(
    Setup onSetup, ScreenSaverStatusEnvironment environment, QWidget *parent)
    : QWidget(parent)
    , m_onSetup(std::move(onSetup))
    , m_environment(environment)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_line = new StatusLine(StatusLine::Size::row, this);
    column->addWidget(m_line, 0, Qt::AlignLeft);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    m_installButton
        = new StatusActionButton(kit::tr("Install"), QStringLiteral("arrow.down.to.line"), true, this);
    m_openSettingsButton
        = new StatusActionButton(kit::tr("Open Settings"), QStringLiteral("arrow.up.forward"), true, this);
    // Equal stretch splits the width evenly between the two buttons. While "Open Settings" is
    // hidden the layout skips it, and the install button takes the whole width.
    buttons->addWidget(m_installButton, 1);
    buttons->addWidget(m_openSettingsButton, 1);
    column->addLayout(buttons);
    connect(m_installButton, &QAbstractButton::clicked, this, &ScreenSaverInfoRow::runSetup);
    connect(m_openSettingsButton, &QAbstractButton::clicked, this, &ScreenSaverInfoRow::openSettings);

    m_guidanceBox = new GuidanceBox(this);
    auto *box = new QVBoxLayout(m_guidanceBox);
    box->setContentsMargins(8, 6, 8, 6);
    box->setSpacing(4);
    // The text functions themselves are passed, not their results, since the colours depend on the
    // appearance they are called with.
    m_guidance = new StatusTextBlock(&ScreenSaverInfoRow::guidanceText, m_guidanceBox);
    m_hint = new StatusTextBlock(&ScreenSaverInfoRow::settingsRelaunchHintText, m_guidanceBox);
    box->addWidget(m_guidance);
    box->addWidget(m_hint);
    column->addWidget(m_guidanceBox);

    // Runs before m_poll exists, so showInstalled() must not use the poll. It also hides "Open
    // Settings" from the start.
    showInstalled(false);
    m_poll = std::make_unique<ScreenSaverInstalledPoll>(
        *this, manager(), centreOf(environment), [this](bool installed) { showInstalled(installed); });
}

ScreenSaverInfoRow::~ScreenSaverInfoRow() = default;

const ScreenSaverInstallManager &ScreenSaverInfoRow::manager() const
{
    return managerOf(m_environment);
}

// One queue serves every row without a queue of its own, so navigations started from two such rows
// run one after the other.
kit::SerialQueue &ScreenSaverInfoRow::settingsQueue()
{
    static kit::SerialQueue queue(QStringLiteral("com.tovira.screen-saver-settings"));
    return queue;
}

bool ScreenSaverInfoRow::isPolling() const
{
    return m_poll->isPolling();
}

void ScreenSaverInfoRow::refreshInstalledState()
{
    m_poll->refresh();
}

// Leaves the enabled and busy states alone: a check that ends during a flow may change the title
// or show the second button, but does not make either clickable.
void ScreenSaverInfoRow::showInstalled(bool installed)
{
    m_isInstalled = installed;
    m_line->setStatus(installed, installedText(installed));
    m_installButton->setTitle(installed ? kit::tr("Reinstall") : kit::tr("Install"));
    m_openSettingsButton->setVisible(installed);
}

// Derives both buttons from the two flags. During a setup, for example, both are disabled but only
// the install button is busy.
void ScreenSaverInfoRow::updateButtons()
{
    const bool idle = !m_isSettingUp && !m_isOpeningSettings;
    m_installButton->setEnabled(idle);
    m_openSettingsButton->setEnabled(idle);
    m_installButton->setBusy(m_isSettingUp);
    m_openSettingsButton->setBusy(m_isOpeningSettings);
}

void ScreenSaverInfoRow::setSettingUp(bool settingUp)
{
    m_isSettingUp = settingUp;
    updateButtons();
}

void ScreenSaverInfoRow::setOpeningSettings(bool opening)
{
    m_isOpeningSettings = opening;
    updateButtons();
}

void ScreenSaverInfoRow::runSetup()
{
    // Tested here as well as through the disabled buttons, because this method is public and can
    // be called without a click.
    if (m_isSettingUp || m_isOpeningSettings)
        return;
    // Raised before the setup starts, because `done` may be called at once, as ScreenSaverSetup
    // does when it finds no face. Raised afterwards, the flag would stay on and block both
    // buttons.
    setSettingUp(true);
    if (!m_onSetup) {
        setSettingUp(false);
        refreshInstalledState();
        return;
    }
    QPointer<ScreenSaverInfoRow> self(this);
    m_onSetup([self] {
        if (!self)
            return;
        self->setSettingUp(false);
        self->refreshInstalledState();
    });
}

void ScreenSaverInfoRow::openSettings()
{
    if (m_isSettingUp || m_isOpeningSettings)
        return;
    setOpeningSettings(true);
    QPointer<ScreenSaverInfoRow> self(this);
    kit::SerialQueue &queue = m_environment.settingsQueue ? *m_environment.settingsQueue : settingsQueue();
    // Three attempts, 0.8 s apart, at most: it blocks, so it runs off the main thread. Whether it opened
    // changes nothing here: the spinner stays 1.5 s either way, and the poll sees what is installed.
    queue.async([&manager = manager(), self] {
        // Uses only the manager on this thread. The QPointer is merely carried along and is tested
        // on the main thread, where the row is deleted.
        manager.navigateToScreenSaverSettings(false, false);
        // The delay is started only after the navigation has returned, so a navigation of 1.6 s
        // keeps the spinner for about 3.1 s.
        kit::MainQueue::async([self] {
            kit::MainQueue::asyncAfter(settingsSpinnerLinger, [self] {
                if (self)
                    self->setOpeningSettings(false);
            });
        });
    });
}

kit::AttributedString ScreenSaverInfoRow::guidanceText(kit::Appearance::Name appearance)
{
    const QColor accent = ToviraColors::accent(appearance);
    const kit::TextAttributes connector { kit::Font::systemFont(10, kit::FontWeight::medium),
        withAlpha(accent, 0.72) };
    const kit::TextAttributes name { kit::Font::systemFont(10, kit::FontWeight::bold), accent };
    kit::AttributedString text;
    // The spaces around the names are part of the connector strings, so a translation has to keep
    // them.
    text.append(kit::tr("Go to "), connector);
    text.append(kit::tr("XScreenSaver Settings"), name);
    text.append(kit::tr("  \u203A  "), connector);
    text.append(kit::tr("Display Modes"), name);
    text.append(kit::tr(" to find "), connector);
    text.append(kit::tr("Tovira"), name);
    return text;
}

kit::AttributedString ScreenSaverInfoRow::settingsRelaunchHintText(kit::Appearance::Name appearance)
{
    // Translated on the first call and kept for the process; only the colour is worked out anew
    // for each appearance.
    static const QString hint = kit::tr(
        "If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it.");
    return kit::AttributedString(hint,
        { kit::Font::systemFont(10, kit::FontWeight::medium),
            withAlpha(ToviraColors::accent(appearance), 0.72) });
}

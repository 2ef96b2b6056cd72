/*
 * Assembles one onboarding page from a hero above, a panel below, an outline and the top chrome,
 * and holds the state they share: whether the screen saver is installed and whether an install is
 * running. A page change keeps the hero and replaces the panel, which is why the busy flag lives
 * here. The installed state is asked for again on showing, on activation, after an install and on
 * a page change, and is passed on to hero and panel only when it differs.
 */
#include "onboarding/onboarding_card_content.h"

#include "onboarding/onboarding_hero_section.h"
#include "onboarding/onboarding_panel_section.h"
#include "onboarding/onboarding_style.h"
#include "onboarding/onboarding_top_chrome.h"
#include "screensaver/install/screen_saver_install_manager.h"
#include "services/launch_at_login.h"
#include "settings/accessibility_display_state.h"
#include "ui/tovira_shape.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kRuleHeight = 1;
constexpr qreal kChromeInset = 18;
constexpr qreal kChromeTop = 14;

} // namespace

// The card's outline, over its content.
class OnboardingCardContent::Stroke : public QWidget
{
public:
    explicit Stroke(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The outline covers the whole card above the controls, so without this it would take
        // their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset half the line width, so the whole line lies on the card.
        const QPainterPath shape = ToviraShape::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
        ToviraShape::fillAndRim(painter, shape, QColor(), OnboardingStyle::cardStroke(), 1);
    }
};

OnboardingCardContent::OnboardingCardContent(OnboardingStepID step, int stepIndex, int pageCount, bool isInteractive,
    const Services &services, Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_step(step)
    , m_stepIndex(stepIndex)
    , m_pageCount(pageCount)
    , m_isInteractive(isInteractive)
    , m_services(services)
    , m_callbacks(std::move(callbacks))
{
    // Checked in debug builds only; these pointers are used below without further tests.
    Q_ASSERT(services.accessibilityDisplayState && services.launchAtLogin && services.installManager
        && services.settings && services.notificationCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(designWidth, designHeight);
    setFocusPolicy(Qt::StrongFocus);

    m_hero = new OnboardingHeroSection(step, *services.accessibilityDisplayState, m_isScreenSaverInstalled,
        services.launchAtLogin->isEnabled().get(), *services.settings, services.previewEnvironment, this);
    m_hero->setGeometry(0, 0, designWidth, int(OnboardingHeroSection::designHeight));
    makePanel();
    // Later children lie on top, so the creation order sets the stacking: hero, panel, outline,
    // chrome.
    m_stroke = new Stroke(this);
    m_stroke->setGeometry(rect());
    m_chrome = new OnboardingTopChrome(isInteractive, [this] {
        if (m_isInteractive && m_callbacks.onSkip)
            m_callbacks.onSkip();
    }, this);
    m_chrome->place(designWidth, kChromeTop, kChromeInset);

    // The module may have been installed or removed while another application was active, so the
    // state is read again on return.
    m_activation = services.notificationCenter->addObserver(
        QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification), nullptr,
        [card = QPointer<OnboardingCardContent>(this)](const kit::Notification &) {
            if (card)
                card->refreshInstalledState();
        });
}

// Clears the shared flag first, so that an install completion arriving from now on leaves the card
// alone.
OnboardingCardContent::~OnboardingCardContent()
{
    *m_alive = false;
    m_activation.cancel();
}

// Used by the constructor and by setStep(). The page callbacks are copied, not moved, because the
// next panel needs them again.
void OnboardingCardContent::makePanel()
{
    const std::weak_ptr<bool> alive = m_alive;
    OnboardingPanelSection::Callbacks callbacks;
    callbacks.onRefreshScreenSaverStatus = [this] { refreshInstalledState(); };
    callbacks.onBack = m_callbacks.onBack;
    callbacks.onNext = m_callbacks.onNext;
    callbacks.onGoToPage = m_callbacks.onGoToPage;
    callbacks.onComplete = m_callbacks.onComplete;
    callbacks.onSetScreenSaver = [this](OnboardingPanelDetailContentView::Completion completion) {
        runScreenSaverSetup(std::move(completion));
    };
    // Starts one pixel below the hero; paintEvent() draws the dividing rule in that gap.
    const int panelTop = int(OnboardingHeroSection::designHeight) + kRuleHeight;
    m_panel = new OnboardingPanelSection(m_step, m_stepIndex, m_pageCount, m_isInteractive,
        *m_services.accessibilityDisplayState, *m_services.launchAtLogin, m_isScreenSaverInstalled,
        { [this] { return m_isInstallingScreenSaver; }, [this](const bool &value) { m_isInstallingScreenSaver = value; } },
        std::move(callbacks), m_services.registry, this);
    m_panel->setGeometry(0, panelTop, designWidth, designHeight - panelTop);
}

void OnboardingCardContent::runScreenSaverSetup(OnboardingPanelDetailContentView::Completion paneCompletion)
{
    // With nothing to run, the request finishes at once, so that the pane does not stay busy.
    if (!m_isInteractive || !m_callbacks.onSetScreenSaver) {
        m_isInstallingScreenSaver = false;
        if (paneCompletion)
            paneCompletion();
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    m_callbacks.onSetScreenSaver([this, alive, paneCompletion = std::move(paneCompletion)] {
        const std::shared_ptr<bool> card = alive.lock();
        // The caller may hold this completion longer than the card lives. A missing or false flag
        // means the card is gone or being destroyed, and then `this` must not be used.
        if (!card || !*card)
            return;
        // The pane that started the install may be gone with its page: the busy flag is the card's, so the
        // card clears it, and the pane shown now (perhaps the screen-saver step again) reads it afresh.
        m_isInstallingScreenSaver = false;
        if (paneCompletion)
            paneCompletion();
        if (m_panel)
            m_panel->detailPane()->refreshInstallingState();
        // Looks for the module itself instead of assuming success, since the completion carries no
        // result.
        refreshInstalledState();
    });
}

void OnboardingCardContent::setStep(OnboardingStepID step, int stepIndex)
{
    // Both values must match to skip the work: the same step at another index still gets a new
    // panel.
    if (step == m_step && stepIndex == m_stepIndex)
        return;
    m_step = step;
    m_stepIndex = stepIndex;
    m_hero->setStep(step);
    // The setting may have changed since the hero was last told, so it is read again.
    m_hero->setLaunchAtLoginEnabled(m_services.launchAtLogin->isEnabled().get());
    // The panel of the page shown before leaves the screen at once, so its controls cannot act on the new
    // page; it is destroyed later, as the change may come from one of its own buttons.
    m_panel->hide();
    m_panel->deleteLater();
    m_panel = nullptr;
    makePanel();
    // A child created after its parent is visible stays hidden until shown explicitly.
    m_panel->show();
    // The new panel would otherwise lie above the outline and the chrome.
    m_panel->stackUnder(m_stroke);
    refreshInstalledState();
}

void OnboardingCardContent::refreshInstalledState()
{
    // Off the screen-saver step, or when not interactive, the result is false and the install
    // manager is not asked. Leaving that step with the module installed therefore turns the flag
    // from true to false.
    const bool installed = m_step == OnboardingStepID::screenSaver && m_isInteractive
        && m_services.installManager->isModuleInstalled();
    setScreenSaverInstalled(installed);
}

void OnboardingCardContent::setScreenSaverInstalled(bool installed)
{
    if (installed == m_isScreenSaverInstalled)
        return;
    m_isScreenSaverInstalled = installed;
    m_hero->setScreenSaverInstalled(installed);
    if (m_panel)
        m_panel->setScreenSaverInstalled(installed);
}

void OnboardingCardContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored, and is skipped here.
    if (!event->spontaneous())
        refreshInstalledState();
}

void OnboardingCardContent::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad carries the keypad modifier; masking it makes that key count as
    // plain. Shift+Return still goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && m_panel) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            m_panel->triggerPrimary();
            return;
        case Qt::Key_Escape:
            event->accept();
            m_panel->triggerBack();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void OnboardingCardContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, int(OnboardingHeroSection::designHeight), designWidth, kRuleHeight), OnboardingStyle::white(0.14));
}

#pragma once

#include "kit/notification_center.h"
#include "onboarding/onboarding_panel_detail_content_view.h"
#include "services/onboarding_step_id.h"

#include <QWidget>

#include <functional>
#include <memory>

class AccessibilityDisplayState;
class FaceRegistry;
class LaunchAtLogin;
class OnboardingHeroSection;
class OnboardingPanelSection;
class OnboardingTopChrome;
class ScreenSaverInstallManager;
class UserSettings;
struct FacePreviewEnvironment;

// One page of the tutorial on a card of fixed design size, 940 × 720 points, which the overlay scales to
// its window: the hero section (340 points), a one-point rule of white at 0.14, the panel section, the top
// chrome over the top edge (18 points in, 14 down) and the card's stroke (cardStroke, width 1, radius 24,
// continuous corners). The card is transparent between its parts: the overlay lays the card's material and
// shadow under it.
//
// The card keeps its identity while pages change (setStep()), and with it the installed state of the
// screen-saver module and whether an install runs. The installed check (refreshInstalledState()) runs when
// the card is shown, when the step changes and when the application becomes active: on the screen-saver
// step of an interactive card it asks the install manager whether the module is in its install folder;
// everywhere else the answer is false without asking.
//
// Return and Escape, while the card (or a control in it) has the keyboard focus, stand for the primary
// button and Back.
//
// Every object handed in must outlive the card; `notificationCenter` is where the activation is heard.
// Sizes in points; main thread only.
class OnboardingCardContent : public QWidget
{
public:
    static constexpr int designWidth = 940;
    static constexpr int designHeight = 720;
    static constexpr qreal cornerRadius = 24;

    struct Services
    {
        AccessibilityDisplayState *accessibilityDisplayState = nullptr;
        LaunchAtLogin *launchAtLogin = nullptr;
        ScreenSaverInstallManager *installManager = nullptr;
        UserSettings *settings = nullptr;
        // The previews' collaborators; null: the app's own.
        const FacePreviewEnvironment *previewEnvironment = nullptr;
        // Null: the shared registry.
        const FaceRegistry *registry = nullptr;
        kit::NotificationCenter *notificationCenter = nullptr;
    };

    struct Callbacks
    {
        std::function<void()> onBack;
        std::function<void()> onNext;
        std::function<void(int)> onGoToPage;
        OnboardingPanelDetailContentView::SetScreenSaver onSetScreenSaver;
        std::function<void()> onSkip;
        std::function<void()> onComplete;
    };

    OnboardingCardContent(OnboardingStepID step, int stepIndex, int pageCount, bool isInteractive,
        const Services &services, Callbacks callbacks, QWidget *parent = nullptr);
    ~OnboardingCardContent() override;

    OnboardingStepID step() const { return m_step; }
    int stepIndex() const { return m_stepIndex; }
    bool isInteractive() const { return m_isInteractive; }
    // Shows `step` at `stepIndex`, at once.
    void setStep(OnboardingStepID step, int stepIndex);

    bool isScreenSaverInstalled() const { return m_isScreenSaverInstalled; }
    bool isInstallingScreenSaver() const { return m_isInstallingScreenSaver; }
    void refreshInstalledState();

    OnboardingHeroSection *heroSection() const { return m_hero; }
    OnboardingPanelSection *panelSection() const { return m_panel; }
    OnboardingTopChrome *topChrome() const { return m_chrome; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Stroke;

    void makePanel();
    void setScreenSaverInstalled(bool installed);
    void runScreenSaverSetup(OnboardingPanelDetailContentView::Completion paneCompletion);

    OnboardingStepID m_step;
    int m_stepIndex;
    int m_pageCount;
    bool m_isInteractive;
    Services m_services;
    Callbacks m_callbacks;
    bool m_isScreenSaverInstalled = false;
    bool m_isInstallingScreenSaver = false;
    OnboardingHeroSection *m_hero = nullptr;
    OnboardingPanelSection *m_panel = nullptr;
    Stroke *m_stroke = nullptr;
    OnboardingTopChrome *m_chrome = nullptr;
    kit::NotificationCenter::Token m_activation;
    // Cleared when the card goes: an install that ends later must not touch it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

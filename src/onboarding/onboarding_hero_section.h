#pragma once

#include "onboarding/screen_saver_preview_background.h"
#include "services/onboarding_step_id.h"

#include <QWidget>

class AccessibilityDisplayState;
class OnboardingHeroDetailView;
class UserSettings;
struct FacePreviewEnvironment;

// The top of the tutorial card, 940 × 340 points: the step's hero gradient (top-leading to
// bottom-trailing, its two top corners rounded with the card's radius) behind the step's illustration,
// inset 56 at the top (room for the top chrome), 20 at the sides and 16 at the bottom.
//
// The section outlives its illustrations: setStep() replaces the illustration, and the section keeps the
// screen-saver preview override across them, so the override the screen-saver illustration sets is in
// force exactly while it is on screen and what was in force before comes back when it goes (another step,
// skip, completion). `accessibilityDisplayState` and `settings` must outlive the section; `environment`
// (null: the app's own) is copied. Main thread only.
class OnboardingHeroSection : public QWidget
{
public:
    static constexpr qreal designHeight = 340;
    static constexpr qreal cornerRadius = 24;

    OnboardingHeroSection(OnboardingStepID step, AccessibilityDisplayState &accessibilityDisplayState,
        bool isScreenSaverInstalled, bool launchAtLoginEnabled, UserSettings &settings,
        const FacePreviewEnvironment *environment, QWidget *parent = nullptr);
    ~OnboardingHeroSection() override;

    OnboardingStepID step() const { return m_step; }
    void setStep(OnboardingStepID step);
    void setScreenSaverInstalled(bool installed);
    // Kept for the section's callers; the drawing does not depend on it.
    void setLaunchAtLoginEnabled(bool enabled) { m_launchAtLoginEnabled = enabled; }

    OnboardingHeroDetailView *detailView() const { return m_detail; }
    const ScreenSaverPreviewBackgroundOverride &previewOverride() const { return m_override; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeDetailView();
    void placeDetailView();

    OnboardingStepID m_step;
    AccessibilityDisplayState &m_accessibilityDisplayState;
    bool m_isScreenSaverInstalled;
    bool m_launchAtLoginEnabled;
    UserSettings &m_settings;
    std::unique_ptr<FacePreviewEnvironment> m_environment;
    ScreenSaverPreviewBackgroundOverride m_override;
    OnboardingHeroDetailView *m_detail = nullptr;
};

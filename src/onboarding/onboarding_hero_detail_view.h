#pragma once

#include "kit/subscription.h"
#include "services/onboarding_step_id.h"
#include "settings/background_preset.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AccessibilityDisplayState;
class OnboardingFaceScreenshot;
struct FacePreviewEnvironment;

// The illustration in the hero area of one tutorial step: face tiles over background presets, the
// menu-bar strip that says whether the system's menu-bar background is off, the screen-saver badge, or the
// two shield tiles. It follows `accessibilityDisplayState` as it publishes and the installed state the
// card sets; it adds no animation and no timer of its own.
//
// The screen-saver step runs `onScreenSaverAppear` when the view is shown and `onScreenSaverDisappear`
// when it is hidden or destroyed while shown. Face tiles cast their shadows on this view. Sizes in
// points; main thread only.
class OnboardingHeroDetailView : public QWidget
{
public:
    // A status pair: the dot is green when `isGood`, yellow otherwise.
    struct Status
    {
        bool isGood = false;
        QString text;
        friend bool operator==(const Status &, const Status &) = default;
    };

    // `accessibilityDisplayState` must outlive the view.
    OnboardingHeroDetailView(OnboardingStepID step, AccessibilityDisplayState &accessibilityDisplayState,
        bool isScreenSaverInstalled, std::function<void()> onScreenSaverAppear,
        std::function<void()> onScreenSaverDisappear, QWidget *parent = nullptr);
    // With the previews' collaborators given (tests, benchmarks).
    OnboardingHeroDetailView(OnboardingStepID step, AccessibilityDisplayState &accessibilityDisplayState,
        bool isScreenSaverInstalled, std::function<void()> onScreenSaverAppear,
        std::function<void()> onScreenSaverDisappear, const FacePreviewEnvironment &environment,
        QWidget *parent = nullptr);
    ~OnboardingHeroDetailView() override;

    OnboardingStepID step() const { return m_step; }
    bool isScreenSaverInstalled() const { return m_isScreenSaverInstalled; }
    void setScreenSaverInstalled(bool installed);

    QList<OnboardingFaceScreenshot *> faceTiles() const { return m_tiles; }
    // The menu-bar strip's status (menu-bar step only) and the badge's (screen-saver step only).
    std::optional<Status> menuBarStatus() const;
    std::optional<Status> screenSaverStatus() const;

    // The colours the status dot takes.
    static QColor goodColor();
    static QColor warningColor();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class StatusBar;
    class ShieldTile;

    void addTile(const QString &faceId, BackgroundPreset preset, const std::optional<QString> &caption,
        const FacePreviewEnvironment &environment);
    void layOut();
    void setAppeared(bool appeared);

    OnboardingStepID m_step;
    AccessibilityDisplayState &m_accessibilityDisplayState;
    bool m_isScreenSaverInstalled;
    std::function<void()> m_onScreenSaverAppear;
    std::function<void()> m_onScreenSaverDisappear;
    bool m_appeared = false;
    QList<OnboardingFaceScreenshot *> m_tiles;
    QList<ShieldTile *> m_shields;
    StatusBar *m_statusBar = nullptr;
    kit::Subscription m_menuBarSubscription;
};

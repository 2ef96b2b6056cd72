#pragma once

#include "onboarding/onboarding_panel_detail_content_view.h"
#include "services/onboarding_step_id.h"
#include "ui/tovira_binding.h"

#include <QList>
#include <QWidget>

#include <functional>

class AccessibilityDisplayState;
class FaceRegistry;
class LaunchAtLogin;

namespace onboarding_card {
class CapsuleButton;
class PageDot;
}

// The lower part of the tutorial card, 940 points wide: the page dots and "%lld of %lld" counter, the
// step's title (beside the 40-point application icon on the welcome step; elsewhere on one line, shrunk to
// no less than 0.85 before it is cut), its subtitle, the step's detail pane, and the footer with Back
// (from the second page on) and the primary button: "Continue", or "Start Using Tovira" on the last page.
//
// Every control calls its callback only while `isInteractive`, and is disabled and dimmed otherwise.
// `isInstallingScreenSaver` is bound into the detail pane (the card owns the value). The observed objects
// and `registry` (null: the shared one) must outlive the section. Sizes in points; main thread only.
class OnboardingPanelSection : public QWidget
{
public:
    struct Callbacks
    {
        std::function<void()> onRefreshScreenSaverStatus;
        std::function<void()> onBack;
        std::function<void()> onNext;
        std::function<void(int)> onGoToPage;
        OnboardingPanelDetailContentView::SetScreenSaver onSetScreenSaver;
        std::function<void()> onComplete;
    };

    OnboardingPanelSection(OnboardingStepID step, int stepIndex, int pageCount, bool isInteractive,
        AccessibilityDisplayState &accessibilityDisplayState, LaunchAtLogin &launchAtLogin,
        bool isScreenSaverInstalled, ToviraBinding<bool> isInstallingScreenSaver, Callbacks callbacks,
        const FaceRegistry *registry = nullptr, QWidget *parent = nullptr);

    OnboardingStepID step() const { return m_step; }
    int stepIndex() const { return m_stepIndex; }
    bool isInteractive() const { return m_isInteractive; }
    void setScreenSaverInstalled(bool installed);

    // The title and counter as shown; the dots in page order; Back (null on the first page); the primary
    // button; the detail pane.
    QString titleText() const { return m_title; }
    QString counterText() const { return m_counter; }
    QList<onboarding_card::PageDot *> dots() const { return m_dots; }
    onboarding_card::CapsuleButton *backButton() const { return m_back; }
    onboarding_card::CapsuleButton *primaryButton() const { return m_primary; }
    OnboardingPanelDetailContentView *detailPane() const { return m_pane; }
    // The title's font scale as drawn (1 unless shrunk to fit its line).
    qreal titleScale() const;

    // What Return and Escape do: the primary button's action, and Back where it is offered.
    void triggerPrimary();
    void triggerBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class BlockText;

    void layOut();

    OnboardingStepID m_step;
    int m_stepIndex;
    int m_pageCount;
    bool m_isInteractive;
    Callbacks m_callbacks;
    QString m_title;
    QString m_counter;
    QList<onboarding_card::PageDot *> m_dots;
    BlockText *m_counterView = nullptr;
    QWidget *m_titleIcon = nullptr;
    BlockText *m_titleView = nullptr;
    BlockText *m_subtitleView = nullptr;
    OnboardingPanelDetailContentView *m_pane = nullptr;
    onboarding_card::CapsuleButton *m_back = nullptr;
    onboarding_card::CapsuleButton *m_primary = nullptr;
};

#pragma once

#include "onboarding/onboarding_card_content.h"
#include "services/onboarding_step_id.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class NSMaterialView;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

// The first-run tutorial over the main window: black at 0.55 over the whole window, and one step at a
// time on the tutorial card, laid out at its design size (940 × 720 points) and scaled about its centre
// to fit the window's safe area (never enlarged), centred in it. The card's translucent material and
// shadow lie under it, scaled alike.
//
// The scaling: where the window leaves room for the whole card it is an ordinary child widget at its
// design size. In a smaller window it moves into a QGraphicsScene through a QGraphicsProxyWidget, shown by
// a frameless, transparent QGraphicsView over the scaled card's rectangle, so that its clicks, hover and
// keys still reach it in design points; there it is no QObject child of the overlay (see card()), and
// assistive tools see the view, labelled, rather than the card's controls.
//
// Paging: Back and Continue clamp the page index to 0…6, a page dot sets it unclamped; a page index
// outside 0…6 shows the welcome step. A page change cross-fades over 0.22 s (ease in and out) on kit's
// animation clock, or happens at once while Reduce Motion is on. The new page is built at once; the fade
// is two pictures of the window over the card (before and after), blended by an opaque widget, so its
// frames repaint neither the card nor what lies under it. "Skip tutorial" and "Start Using Tovira"
// call `onExit` once per press; the overlay writes nothing and never hides itself.
//
// A forced step shows that step with every control disabled and inert: no exit, no install, no page
// change, and no refresh of the launch-at-login state or of the installed check.
//
// While shown the overlay holds the keyboard focus (through the card): Return is Continue or Start,
// Escape is Back from the second page on; when it goes the focus returns where it was. It refreshes
// LaunchAtLogin from the login service when it comes on screen (unless a step is forced). Main thread only.
class OnboardingOverlay : public QWidget
{
public:
    static constexpr int pageCount = 7;
    static constexpr double pageAnimationDuration = 0.22; // seconds

    // Installs and activates the screen saver; `done` once it ended, however it ended.
    using SetScreenSaver = std::function<void(std::function<void()> done)>;
    using Services = OnboardingCardContent::Services;

    // Where the card goes in a window of `size` with `safeAreaInsets` (points): its scale (at most 1, more
    // than 0) and its centre.
    struct Fit
    {
        qreal fitWidth = 1;
        qreal fitHeight = 1;
        qreal scale = 1;
        QPointF center;
        friend bool operator==(const Fit &, const Fit &) = default;
    };
    static Fit fit(QSizeF size, const QMarginsF &safeAreaInsets = {});

    // The app's shared instances (accessibility display state, launch at login, screen-saver installer,
    // settings, default notification centre).
    static Services sharedServices();

    OnboardingOverlay(std::optional<OnboardingStepID> forcedStep, SetScreenSaver onSetScreenSaver,
        std::function<void(OnboardingExitReason)> onExit, const Services &services = sharedServices(),
        QWidget *parent = nullptr);
    ~OnboardingOverlay() override;

    std::optional<OnboardingStepID> forcedStep() const { return m_forcedStep; }
    bool isInteractive() const { return !m_forcedStep.has_value(); }
    int pageIndex() const { return m_pageIndex; }
    // Sets the page index as the presenter does, without animation and unclamped.
    void setPageIndex(int index);
    // The step shown and its position.
    OnboardingStepID currentStep() const;
    int stepIndex() const;

    // The card's callbacks (inert while a step is forced).
    void back();
    void next();
    void goToPage(int index);

    // The window's safe-area insets, in points (none on this desktop unless a caller sets them).
    void setSafeAreaInsets(const QMarginsF &insets);
    Fit currentFit() const;
    // The scaled card's rectangle in the overlay.
    QRectF cardGeometry() const;

    OnboardingCardContent *card() const { return m_card; }
    QGraphicsView *cardView() const { return m_view; }
    // Whether the card is drawn scaled, through cardView().
    bool isCardScaled() const;
    // Whether a page change is fading in.
    bool isCrossFading() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class PageCrossFade;

    void showPage(bool animated);
    void layOutCard();
    void embedCard(bool scaled);
    bool hasFocusWithin() const;
    void takeFocus();
    bool reducesMotion() const;

    std::optional<OnboardingStepID> m_forcedStep;
    SetScreenSaver m_onSetScreenSaver;
    std::function<void(OnboardingExitReason)> m_onExit;
    Services m_services;
    int m_pageIndex = 0;
    QMarginsF m_safeAreaInsets;
    NSMaterialView *m_material = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    OnboardingCardContent *m_card = nullptr;
    PageCrossFade *m_crossFade = nullptr;
    QPointer<QWidget> m_previousFocus;
};

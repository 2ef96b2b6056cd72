#pragma once

#include "kit/observable.h"
#include "services/onboarding_step_id.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class AppViewOverlayLayer;
class QRect;
class QWidget;

namespace kit {
class Defaults;
}

// What the main window shows over its content: the full-window overlays (tutorial, What's New, About),
// each on a layer of its own, and the window's alerts (a screen saver outcome, the "Reset All"
// confirmation). Each follows a flag or context read in the window's evaluation pass, which creates or
// drops it when its identity comes or goes, so a new identity starts with fresh state. Main thread only.
//
// A QObject so that the panels' and alerts' handlers can tell it went away.
class AppViewOverlays : public QObject
{
public:
    enum class Overlay {
        tutorial,
        whatsNew,
        about,
    };

    struct ScreenSaverAlertContext
    {
        QUuid id; // the alert's identity: a new one for every alert
        QString title;
        QString message;
        bool operator==(const ScreenSaverAlertContext &) const = default;
    };

    struct Inputs
    {
        // The view the layers cover; the alerts are modal to its window.
        QWidget *host = nullptr;
        // Where the automatic What's New records the version it was shown for.
        kit::Defaults *defaults = nullptr;
        // The tutorial's actions: the screen saver set up for the current face (then `done`), and its exit.
        std::function<void(std::function<void()> done)> setUpScreenSaver;
        std::function<void(OnboardingExitReason)> finishOnboarding;
        // The "Reset All" confirmation over `parent`, unless the overlay source makes its own.
        std::function<QMessageBox *(QWidget *parent)> makeResetAllConfirmation;
    };

    // `showOnboarding`: the tutorial's flag from the start.
    AppViewOverlays(Inputs inputs, bool showOnboarding);
    // An alert still shown goes with the view.
    ~AppViewOverlays() override;
    AppViewOverlays(const AppViewOverlays &) = delete;
    AppViewOverlays &operator=(const AppViewOverlays &) = delete;

    // The layers, made once over the host's other children; the host keeps them over its whole area.
    void makeLayers();
    void setGeometry(const QRect &rect);
    // Presents or drops each overlay, then each alert, for the flags and contexts of this pass.
    void configure();

    // The flags and contexts (each read registers with observation tracking). `animation`: the fade of
    // the overlay's change in seconds (0: none).
    bool showAbout() const { return m_showAbout.get(); }
    void setShowAbout(bool show, double animation = 0.0);
    bool showOnboarding() const { return m_showOnboarding.get(); }
    void setShowOnboarding(bool show, double animation = 0.0);
    bool showWhatsNew() const { return m_showWhatsNew.get(); }
    void setShowWhatsNew(bool show, double animation = 0.0);
    bool showWhatsNewManual() const { return m_showWhatsNewManual.get(); }
    void setShowWhatsNewManual(bool show, double animation = 0.0);
    std::optional<ScreenSaverAlertContext> screenSaverAlertContext() const
    {
        return m_screenSaverAlertContext.get();
    }
    void setScreenSaverAlertContext(const std::optional<ScreenSaverAlertContext> &context)
    {
        m_screenSaverAlertContext.set(context);
    }
    bool showResetAllConfirmation() const { return m_showResetAllConfirmation.get(); }
    void setShowResetAllConfirmation(bool show) { m_showResetAllConfirmation.set(show); }

    // The What's New version: the application's version, "0" when it has none.
    static QString bundleShortVersion();
    // The layer of an overlay; its panel is null while the overlay is not shown.
    AppViewOverlayLayer *overlayLayer(Overlay overlay) const;
    // The alerts shown now; null when none.
    QMessageBox *screenSaverAlert() const { return m_screenSaverAlert; }
    QMessageBox *resetAllAlert() const { return m_resetAllAlert; }

private:
    void configureOverlays();
    void configureOverlay(
        Overlay overlay, bool wanted, int identity, const std::function<std::unique_ptr<QWidget>()> &make);
    void configureScreenSaverAlert();
    void configureResetAllAlert();
    void setOverlayFlag(kit::Observable<bool> &flag, Overlay overlay, bool show, double animation);

    Inputs m_inputs;
    kit::Observable<bool> m_showAbout { false };
    kit::Observable<bool> m_showOnboarding;
    kit::Observable<bool> m_showWhatsNew { false };
    kit::Observable<bool> m_showWhatsNewManual { false };
    kit::Observable<std::optional<ScreenSaverAlertContext>> m_screenSaverAlertContext;
    kit::Observable<bool> m_showResetAllConfirmation { false };

    // The fade of the next change of each overlay, seconds; and the identity shown by each.
    double m_overlayAnimation[3] = { 0.0, 0.0, 0.0 };
    int m_overlayIdentity[3] = { 0, 0, 0 };
    AppViewOverlayLayer *m_overlayLayers[3] = { nullptr, nullptr, nullptr };
    QPointer<QMessageBox> m_screenSaverAlert;
    QUuid m_screenSaverAlertId;
    QPointer<QMessageBox> m_resetAllAlert;
};

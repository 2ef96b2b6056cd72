/*
 * Turns observable flags and contexts into the panels and alerts on screen. The setters only store
 * a value, and for overlays its fade; configure() then compares the stored state with what is
 * shown and presents, replaces or removes accordingly. Panels come from the shared overlay
 * source's factories, and closing one writes its flag back, so the removal happens in a later
 * pass. The layers start as null pointers: makeLayers() has to run before setGeometry() or
 * configure().
 */
#include "mainwindow/app_view_overlays.h"

#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/localization.h"
#include "kit/log.h"
#include "mainwindow/app_view_overlay_layer.h"
#include "services/app_view_overlay_source.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("MainWindow");
}

// The enum's order is the index into the layer, fade and identity arrays: tutorial 0, whatsNew 1,
// about 2. The names in makeLayers and the stacking follow the same order.
int index(AppViewOverlays::Overlay overlay)
{
    return static_cast<int>(overlay);
}

} // namespace

// A tutorial wanted from the start appears without a fade, because its entry in m_overlayAnimation
// is still 0.0.
AppViewOverlays::AppViewOverlays(Inputs inputs, bool showOnboarding)
    : m_inputs(std::move(inputs))
    , m_showOnboarding(showOnboarding)
{
}

// The screen saver alert is a child of the host's window, not of this object, so it would
// otherwise stay open. The QPointers are null for alerts already deleted.
AppViewOverlays::~AppViewOverlays()
{
    if (m_screenSaverAlert)
        delete m_screenSaverAlert.data();
    if (m_resetAllAlert)
        delete m_resetAllAlert.data();
}

// The automatic What's New shows this text and also stores it as the last seen version, so both
// sides of a later comparison have the same form.
QString AppViewOverlays::bundleShortVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0") : version;
}

// The host owns the layers as their parent. A second call would overwrite the pointers and leave
// the first three layers behind as its children.
void AppViewOverlays::makeLayers()
{
    const QStringList names { QStringLiteral("tutorialOverlay"), QStringLiteral("whatsNewOverlay"),
        QStringLiteral("aboutOverlay") };
    for (int i = 0; i < 3; ++i) {
        m_overlayLayers[i] = new AppViewOverlayLayer(m_inputs.host);
        m_overlayLayers[i]->setObjectName(names.at(i));
    }
}

void AppViewOverlays::setGeometry(const QRect &rect)
{
    for (AppViewOverlayLayer *layer : m_overlayLayers)
        layer->setGeometry(rect);
}

AppViewOverlayLayer *AppViewOverlays::overlayLayer(Overlay overlay) const
{
    return m_overlayLayers[index(overlay)];
}

// ---- Flags ---------------------------------------------------------------------------------------------

void AppViewOverlays::setOverlayFlag(
    kit::Observable<bool> &flag, Overlay overlay, bool show, double animation)
{
    // Stored before the flag changes, so whatever reacts to the change finds the right fade. The
    // value stays until the next setter call for that overlay.
    m_overlayAnimation[index(overlay)] = animation;
    flag.set(show);
}

void AppViewOverlays::setShowAbout(bool show, double animation)
{
    setOverlayFlag(m_showAbout, Overlay::about, show, animation);
}

void AppViewOverlays::setShowOnboarding(bool show, double animation)
{
    setOverlayFlag(m_showOnboarding, Overlay::tutorial, show, animation);
}

void AppViewOverlays::setShowWhatsNew(bool show, double animation)
{
    setOverlayFlag(m_showWhatsNew, Overlay::whatsNew, show, animation);
}

// Shares the whatsNew layer, and so its one fade entry, with setShowWhatsNew: the later call of
// the two decides the duration.
void AppViewOverlays::setShowWhatsNewManual(bool show, double animation)
{
    setOverlayFlag(m_showWhatsNewManual, Overlay::whatsNew, show, animation);
}

// ---- The pass ------------------------------------------------------------------------------------------

void AppViewOverlays::configure()
{
    configureOverlays();
    configureScreenSaverAlert();
    configureResetAllAlert();
}

void AppViewOverlays::configureOverlays()
{
    const AppViewOverlaySource::Factories &factories = AppViewOverlaySource::shared().factories();
    // Panels keep their callbacks, which may run after this object is destroyed, so they capture
    // this pointer by value.
    QPointer<AppViewOverlays> overlays(this);

    const bool tutorial = showOnboarding();
    // The factory lambda captures by reference, which holds because configureOverlay calls it
    // before returning or not at all.
    configureOverlay(Overlay::tutorial, tutorial, 1, [&]() -> std::unique_ptr<QWidget> {
        if (!factories.makeOnboarding)
            return nullptr;
        AppViewOverlaySource::OnboardingActions actions;
        // `done` is called even when this object is gone, so the panel is not left waiting for an
        // answer.
        actions.onSetScreenSaver = [overlays](std::function<void()> done) {
            if (overlays)
                overlays->m_inputs.setUpScreenSaver(std::move(done));
            else if (done)
                done();
        };
        actions.onExit = [overlays](OnboardingExitReason reason) {
            if (overlays)
                overlays->m_inputs.finishOnboarding(reason);
        };
        return factories.makeOnboarding(std::move(actions));
    });

    // The automatic presentation (the running version only) wins over the one opened from the header.
    const bool automatic = showWhatsNew() && !tutorial;
    // Read into a variable of its own, not inside the || below, so that the flag is read, and its
    // changes tracked, even while the automatic presentation is on.
    const bool manual = showWhatsNewManual();
    // Identity 2 is the automatic panel, 1 the manual one. With both flags set the panel has
    // identity 2; once it closes, the next pass wants 1, finds a mismatch and builds the manual
    // panel. If the tutorial opens over an automatic panel, that panel is dismissed but its flag
    // stays set, so it returns after the tutorial.
    configureOverlay(
        Overlay::whatsNew, automatic || manual, automatic ? 2 : 1, [&]() -> std::unique_ptr<QWidget> {
            if (!factories.makeWhatsNew)
                return nullptr;
            if (automatic) {
                return factories.makeWhatsNew(bundleShortVersion(), false, [overlays] {
                    if (!overlays)
                        return;
                    // The version is recorded when the panel reports back, not when it is
                    // presented; the manual panel below records nothing.
                    overlays->m_inputs.defaults->set(
                        QStringLiteral("tovira_last_seen_version"), bundleShortVersion());
                    overlays->setShowWhatsNew(false, 0.3);
                });
            }
            return factories.makeWhatsNew(bundleShortVersion(), true, [overlays] {
                if (overlays)
                    overlays->setShowWhatsNewManual(false, 0.3);
            });
        });

    configureOverlay(Overlay::about, showAbout(), 1, [&]() -> std::unique_ptr<QWidget> {
        if (!factories.makeAbout)
            return nullptr;
        return factories.makeAbout([overlays] {
            if (overlays)
                overlays->setShowAbout(false, kit::AccessibilitySettings::reduceMotion() ? 0.0 : 0.25);
        });
    });
    // Stacked in this order: a later overlay draws above an earlier one.
    for (AppViewOverlayLayer *layer : m_overlayLayers)
        layer->raise();
}

// Brings one layer in line with its flag. Identity 0 means no panel; a wanted overlay is rebuilt
// only when its identity differs from the one shown, so repeated passes leave a running panel and
// its state alone.
void AppViewOverlays::configureOverlay(
    Overlay overlay, bool wanted, int identity, const std::function<std::unique_ptr<QWidget>()> &make)
{
    AppViewOverlayLayer *layer = m_overlayLayers[index(overlay)];
    const double animation = m_overlayAnimation[index(overlay)];
    if (wanted) {
        // A panel that is fading out does not count as presented, so an overlay wanted again in
        // that time gets a new panel.
        if (layer->isPresented() && m_overlayIdentity[index(overlay)] == identity)
            return;
        std::unique_ptr<QWidget> panel = make();
        // Without a factory there is nothing to show, and a panel of another identity must not
        // remain in its place. The flag is untouched, so the next pass asks again.
        if (!panel) {
            layer->dismiss(0.0);
            m_overlayIdentity[index(overlay)] = 0;
            return;
        }
        m_overlayIdentity[index(overlay)] = identity;
        layer->present(std::move(panel), animation);
    } else if (layer->isPresented()) {
        // Reached only while the panel is not yet leaving, so later passes do not restart the
        // fade.
        m_overlayIdentity[index(overlay)] = 0;
        layer->dismiss(animation);
    }
}

void AppViewOverlays::configureScreenSaverAlert()
{
    const std::optional<ScreenSaverAlertContext> context = screenSaverAlertContext();
    if (m_screenSaverAlert && (!context || context->id != m_screenSaverAlertId)) {
        // Another alert (or none) is due: this one goes without touching the state.
        QMessageBox *old = m_screenSaverAlert;
        m_screenSaverAlert = nullptr;
        // Closing a dialog emits finished, whose handler is meant for a dismissal by the user; it
        // is disconnected first.
        old->disconnect(this);
        old->close();
        old->deleteLater();
    }
    // An alert with the same id stays as it is: title and message are read only when it is
    // created.
    if (!context || m_screenSaverAlert)
        return;
    auto *alert = new QMessageBox(QMessageBox::NoIcon, context->title, context->message,
        QMessageBox::NoButton, m_inputs.host->window());
    alert->setObjectName(QStringLiteral("screenSaverAlert"));
    alert->addButton(kit::tr("OK"), QMessageBox::AcceptRole);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    const QUuid id = context->id;
    // The context is cleared only if it is still the one this alert was made for. If B was set
    // while A was open, closing A leaves B in place for the next pass to show.
    connect(alert, &QMessageBox::finished, this, [this, id] {
        m_screenSaverAlert = nullptr;
        const std::optional<ScreenSaverAlertContext> shown = m_screenSaverAlertContext.get();
        if (shown && shown->id == id)
            setScreenSaverAlertContext(std::nullopt);
    });
    m_screenSaverAlert = alert;
    m_screenSaverAlertId = id;
    // open() returns at once, unlike exec(), so the evaluation pass is not held up while the alert
    // is on screen.
    alert->open();
}

void AppViewOverlays::configureResetAllAlert()
{
    const bool wanted = showResetAllConfirmation();
    if (!wanted) {
        if (m_resetAllAlert) {
            QMessageBox *old = m_resetAllAlert;
            m_resetAllAlert = nullptr;
            // Disconnected for the same reason as above: the flag is already false and needs no
            // write from inside the pass.
            old->disconnect(this);
            old->close();
            old->deleteLater();
        }
        return;
    }
    if (m_resetAllAlert)
        return;
    const auto &make = AppViewOverlaySource::shared().factories().makeResetAllConfirmation;
    QWidget *window = m_inputs.host->window();
    // A factory from the overlay source takes precedence over the one in the inputs.
    QMessageBox *alert = make ? make(window) : m_inputs.makeResetAllConfirmation(window);
    if (!alert) {
        qCWarning(logCategory()) << "no Reset All confirmation to show";
        return;
    }
    alert->setObjectName(QStringLiteral("resetAllAlert"));
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // Runs whichever button closed the alert and only lowers the flag; the reset itself belongs to
    // the alert's own button. The pointer is cleared first, so a pass set off by the flag no
    // longer sees this alert.
    connect(alert, &QMessageBox::finished, this, [this] {
        m_resetAllAlert = nullptr;
        setShowResetAllConfirmation(false);
    });
    m_resetAllAlert = alert;
    alert->open();
}

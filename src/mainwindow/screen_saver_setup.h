#pragma once

#include "mainwindow/app_view.h"
#include "screensaver/install/screen_saver_install_manager.h"

#include <QObject>
#include <QString>

#include <functional>

class FaceRegistry;
class UserSettings;

namespace kit {
class SerialQueue;
}

// Making the current face the screen saver from the main window, in one step: the face of the window's
// apply target (or "minimal-analog" when the registry lacks it), assigned to the screen saver, then the
// installer run off the main thread, then its outcome shown as the window's screen-saver alert. The
// tutorial's screen-saver step and the sidebar's Install button both start it and are called back once
// the alert is set (or the run ended without one).
//
// The installer runs on a serial background queue (the main thread never waits for it; the installer may
// hand small jobs to the main thread while it runs) and its outcome comes back on the main queue. A run
// outlives its caller; when the window goes first, its alert is dropped and `done` is still called. Runs
// are not kept apart: each sets its own alert when it ends. Main thread only.
class ScreenSaverSetup : public QObject
{
    Q_OBJECT

public:
    using Outcome = ScreenSaverInstallOutcome<ScreenSaverInstallManager::InstallResult>;

    // What a run uses. Empty members take the process-wide ones.
    struct Environment
    {
        // The face of the apply target now (FaceSelection::currentFaceIdForTarget).
        std::function<QString()> currentFaceId;
        const FaceRegistry *registry = nullptr; // null: FaceRegistry::shared()
        UserSettings *settings = nullptr; // null: UserSettings::shared()
        const ScreenSaverInstallManager *manager = nullptr; // null: ScreenSaverInstallManager::shared()
        kit::SerialQueue *queue = nullptr; // null: the process's install queue; must outlive the runs
        // Sets the window's alert.
        std::function<void(const AppView::ScreenSaverAlertContext &context)> present;
    };

    static constexpr const char *fallbackFaceId = "minimal-analog";

    explicit ScreenSaverSetup(Environment environment, QObject *parent = nullptr);
    ~ScreenSaverSetup() override;

    // The setup of `view`, made on first use as its child: the view's target face, registry, settings and
    // alert, and the installer the sidebar's status rows check (SidebarStatusRows::sources).
    static ScreenSaverSetup &of(AppView &view);

    // The face of the apply target, else the fallback face, else nothing at all (`done` at once, no alert).
    void setUpScreenSaverForCurrentFace(std::function<void()> done);
    // Assigns the face, installs, presents; then `done`.
    void installScreenSaverForFace(const QString &faceId, std::function<void()> done);
    // Runs `manager`'s install on the queue; `completion` gets its outcome on the main thread, exactly once.
    void installScreenSaver(
        const ScreenSaverInstallManager &manager, std::function<void(const Outcome &)> completion);
    // The alert for an outcome, set through the environment.
    void presentScreenSaverSetupResult(const Outcome &outcome);

    // The alert's title and message for an outcome (its id left empty).
    static AppView::ScreenSaverAlertContext alertFor(const Outcome &outcome);
    // The steps that select Tovira when the installer could not: in XScreenSaver Settings it opened, and
    // from the start. Made once per process on first use.
    static QString screenSaverAutomaticInstructions();
    static QString screenSaverManualInstructions();
    // The queue the process's installs run on, made on first use.
    static kit::SerialQueue &installQueue();

private:
    Environment m_environment;
};

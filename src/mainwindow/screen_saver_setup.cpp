/*
 * Installs the screen saver for a face and turns the outcome into an alert. A request settles on a
 * registered face, stores it in the settings and queues the install on a serial queue; the outcome
 * then returns through the main queue, where the alert is built, logged and handed to the
 * environment. A registry, settings store, manager or queue left null in the environment is
 * replaced by the shared one at the moment of use. The caller's `done` also runs when no face
 * could be found.
 */
#include "mainwindow/screen_saver_setup.h"

#include "faces/core/face_registry.h"
#include "kit/localization.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/serial_queue.h"
#include "mainwindow/face_selection.h"
#include "mainwindow/sidebar_status_rows.h"
#include "settings/user_settings.h"

#include <QPointer>
#include <QUuid>

#include <memory>
#include <utility>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("ScreenSaverInstall");
}

struct SetupTexts
{
    QString automaticInstructions;
    QString manualInstructions;
};

const SetupTexts &screenSaverSetupTexts()
{
    // Translated on the first call and kept for the rest of the process.
    static const SetupTexts texts {
        kit::tr("XScreenSaver Settings is open. To select Tovira there:\n\n1. Choose Display Modes\n2. Choose "
                "Tovira"),
        kit::tr(
            "To select Tovira:\n\n1. Open XScreenSaver Settings\n2. Choose Display Modes\n3. Choose Tovira"),
    };
    return texts;
}

} // namespace

ScreenSaverSetup::ScreenSaverSetup(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

ScreenSaverSetup::~ScreenSaverSetup() = default;

ScreenSaverSetup &ScreenSaverSetup::of(AppView &view)
{
    // The search covers direct children only, so a view gets one setup object of its own and later
    // calls return the same one. The new object is parented to the view and is deleted with it.
    if (auto *existing = view.findChild<ScreenSaverSetup *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    Environment environment;
    // Both closures below go through this guarded pointer: once the view is gone, the face id
    // reads as empty and an alert is dropped.
    QPointer<AppView> target(&view);
    environment.currentFaceId = [target] { return target ? target->selection().currentFaceIdForTarget() : QString(); };
    environment.registry = &view.registry();
    environment.settings = &view.settings();
    // The installer the sidebar's screen-saver rows check (the shared one unless a test installed its own).
    environment.manager = SidebarStatusRows::sources().screenSaver.manager;
    environment.present = [target](const AppView::ScreenSaverAlertContext &context) {
        if (target)
            target->setScreenSaverAlertContext(context);
    };
    return *new ScreenSaverSetup(std::move(environment), &view);
}

kit::SerialQueue &ScreenSaverSetup::installQueue()
{
    // One static queue serves every setup object that has none of its own, so installs asked for
    // from two views run one after the other, never at the same time.
    static kit::SerialQueue queue(QStringLiteral("com.tovira.screen-saver-install"));
    return queue;
}

QString ScreenSaverSetup::screenSaverAutomaticInstructions()
{
    return screenSaverSetupTexts().automaticInstructions;
}

QString ScreenSaverSetup::screenSaverManualInstructions()
{
    return screenSaverSetupTexts().manualInstructions;
}

void ScreenSaverSetup::setUpScreenSaverForCurrentFace(std::function<void()> done)
{
    const FaceRegistry &registry = m_environment.registry ? *m_environment.registry : FaceRegistry::shared();
    QString faceId = m_environment.currentFaceId ? m_environment.currentFaceId() : QString();
    // An empty or unregistered id gives way to the fallback, which must itself be registered. If
    // it is not, nothing is stored or queued and `done` runs before this call returns.
    if (!registry.face(faceId))
        faceId = QString::fromLatin1(fallbackFaceId);
    if (!registry.face(faceId)) {
        qCWarning(logCategory()) << "no face to install as the screen saver";
        if (done)
            done();
        return;
    }
    installScreenSaverForFace(faceId, std::move(done));
}

void ScreenSaverSetup::installScreenSaverForFace(const QString &faceId, std::function<void()> done)
{
    UserSettings &settings = m_environment.settings ? *m_environment.settings : UserSettings::shared();
    // Stored before the install is queued, so the choice is in place when the work starts; a
    // failed install does not undo it.
    settings.assignScreenSaverFace(faceId);
    const ScreenSaverInstallManager &manager
        = m_environment.manager ? *m_environment.manager : ScreenSaverInstallManager::shared();
    QPointer<ScreenSaverSetup> self(this);
    installScreenSaver(manager, [self, done = std::move(done)](const Outcome &outcome) {
        // The install may outlast this object. In that case the alert is skipped but `done` still
        // runs, so `done` must not count on this object being alive. Otherwise the alert is
        // presented first.
        if (self)
            self->presentScreenSaverSetupResult(outcome);
        if (done)
            done();
    });
}

void ScreenSaverSetup::installScreenSaver(
    const ScreenSaverInstallManager &manager, std::function<void(const Outcome &)> completion)
{
    kit::SerialQueue &queue = m_environment.queue ? *m_environment.queue : installQueue();
    // The manager is process-wide (or outlives the test that made it); the outcome is handed back once.
    queue.async([&manager, completion = std::move(completion)]() mutable {
        // The job captures the manager and the completion but not this object, so deleting the
        // setup does not disturb a queued install. The shared pointer lets the second closure be
        // copied without copying the outcome.
        auto outcome = std::make_shared<Outcome>(manager.installAndActivate());
        kit::MainQueue::async([outcome, completion = std::move(completion)] { completion(*outcome); });
    });
}

AppView::ScreenSaverAlertContext ScreenSaverSetup::alertFor(const Outcome &outcome)
{
    AppView::ScreenSaverAlertContext context;
    // The order of the tests matters: value() may be read only once an error is ruled out, and a
    // known activation failure returns before the texts below.
    if (!outcome.hasValue()) {
        context.title = kit::tr("Screen Saver Setup");
        context.message = outcome.error().description();
        return context;
    }
    // The copy alone does not make Tovira XScreenSaver's screen saver: say what the settings file lacks.
    if (const std::optional<ScreenSaverInstallError> &failure = outcome.value().activationFailure) {
        context.title = kit::tr("Screen Saver Setup");
        context.message = failure->description();
        return context;
    }
    context.title = kit::tr("Screen Saver Installed");
    // The alert comes after the whole flow: it says what was done, not what is about to happen.
    const ScreenSaverInstallManager::InstallResult &result = outcome.value();
    const QString paragraph = QStringLiteral("\n\n");
    // Reaching the else branch means activation did not happen and no reason was reported. With
    // activated false and openedSettings true, for example, the message ends in the steps that
    // begin "XScreenSaver Settings is open".
    if (result.activated) {
        context.message = kit::tr("Tovira is installed and selected as your screen saver.") + paragraph
            + (result.openedSettings
                    ? kit::tr("XScreenSaver Settings is open, with Tovira chosen under Display Modes.")
                    : kit::tr("XScreenSaver Settings didn't open. Start it to preview Tovira under Display Modes."));
    } else {
        context.message = kit::tr("Tovira is installed, but it could not be selected as your screen saver.")
            + paragraph
            + (result.openedSettings ? screenSaverAutomaticInstructions() : screenSaverManualInstructions());
    }
    return context;
}

void ScreenSaverSetup::presentScreenSaverSetupResult(const Outcome &outcome)
{
    AppView::ScreenSaverAlertContext context = alertFor(outcome);
    // alertFor() leaves the id alone; a new one here keeps two alerts with the same title and
    // message distinct.
    context.id = QUuid::createUuid();
    if (outcome.hasValue())
        qCInfo(logCategory()).noquote()
            << "screen saver installed, settings opened:" << outcome.value().openedSettings;
    else
        qCWarning(logCategory()).noquote() << "screen saver setup failed:" << context.message;
    if (m_environment.present)
        m_environment.present(context);
}

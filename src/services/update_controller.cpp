/*
 * Connects the update backend's callbacks to published values that the user interface can observe.
 * Found and not-found results are queued to the main thread, while changes of the can-check flag
 * are handled in place. The result callbacks are installed at construction, but the flag is
 * followed only from start(), which may also launch the first background check.
 */
#include "services/update_controller.h"

#include "kit/log.h"
#include "kit/main_queue.h"

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("Updates");
}

class NullUpdateBackend final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool) override { }
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdatesInBackground() override { }
    void checkForUpdates() override { }
};

} // namespace

std::unique_ptr<UpdateBackend> UpdateBackend::makeNull()
{
    return std::make_unique<NullUpdateBackend>();
}

UpdateController &UpdateController::shared()
{
    static UpdateController controller(UpdateBackend::makeNull());
    return controller;
}

UpdateController::UpdateController(std::unique_ptr<UpdateBackend> backend)
    : m_backend(std::move(backend))
{
    // A queued block can run after the controller is gone. The weak pointer expires with
    // m_lifetime, so the block checks it before touching a member.
    const std::weak_ptr<int> alive = m_lifetime;
    // The framework may call from anywhere: the values change on the main thread.
    m_backend->onUpdateFound = [this, alive](const QString &version) {
        kit::MainQueue::async([this, alive, version] {
            if (alive.lock())
                m_availableUpdateVersion.set(version);
            qCInfo(logCategory(), "Update available: %s", qUtf8Printable(version));
        });
    };
    m_backend->onNoUpdateFound = [this, alive] {
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                m_availableUpdateVersion.set(std::nullopt);
        });
    };
}

void UpdateController::start()
{
    if (m_isStarted)
        return;
    m_isStarted = true;
    m_backend->setAutomaticallyChecksForUpdates(true);
    // The callback is installed before the flag is read below, so a change in between is not
    // missed. The explicit read covers a backend that is already able to check.
    m_backend->onCanCheckChanged = [this](bool canCheck) { canCheckChanged(canCheck); };
    qCInfo(logCategory()) << "Updater started with automatic checks";
    canCheckChanged(m_backend->canCheckForUpdates());
}

UpdateController::~UpdateController()
{
    // Members are destroyed in reverse order, so the published values go before m_backend.
    // Clearing the callbacks keeps a backend that reports during its own destruction from reaching
    // them.
    m_backend->onCanCheckChanged = nullptr;
    m_backend->onUpdateFound = nullptr;
    m_backend->onNoUpdateFound = nullptr;
}

void UpdateController::canCheckChanged(bool canCheck)
{
    m_canCheckForUpdates.set(canCheck);
    // One background check per process, the first time the framework can check.
    if (canCheck && !m_initialCheckDone) {
        // Set before the call, so a flag change reported from within it cannot start a second
        // check.
        m_initialCheckDone = true;
        m_backend->checkForUpdatesInBackground();
        qCInfo(logCategory()) << "Initial background update check triggered";
    }
}

void UpdateController::checkForUpdates()
{
    m_backend->checkForUpdates();
    qCInfo(logCategory()) << "Check for updates triggered";
}

/*
 * Carries out the editor's desktop requests for the running process by passing them to the
 * application's activation policy, the window activity, the screen list, the cursor and the list
 * of running programs. The calls are independent of each other and need no order. The one shared
 * state is the window activity, either borrowed from the caller or made and owned here.
 */
#include "editor/editor_platform.h"

#include "kit/platform/window_activity.h"
#include "kit/views/screens.h"
#include "services/app_activation.h"
#include "settings/display_descriptor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>

namespace {

class SystemEditorPlatform final : public EditorPlatform
{
public:
    explicit SystemEditorPlatform(kit::WindowActivity *activity)
        : m_ownActivity(activity ? nullptr : kit::WindowActivity::create())
        , m_activity(activity ? *activity : *m_ownActivity)
        , m_applications(kit::RunningApplications::create())
    {
    }

    ActivationPolicy activationPolicy() const override
    {
        // Policies other than regular are all reported as accessory.
        return AppActivation::policy() == AppActivation::Policy::regular ? ActivationPolicy::regular
                                                                                     : ActivationPolicy::accessory;
    }

    void setActivationPolicy(ActivationPolicy policy) override
    {
        AppActivation::setPolicy(policy == ActivationPolicy::regular ? AppActivation::Policy::regular
                                                                           : AppActivation::Policy::accessory);
    }

    void activate(QWidget *keyWindow) override
    {
        // A hidden window cannot take the focus, so it is treated like a missing one and the whole
        // application is activated.
        if (!keyWindow || !keyWindow->isVisible()) {
            AppActivation::activate();
            return;
        }
        keyWindow->raise();
        keyWindow->activateWindow();
        // As a pager would ask, so that focus-stealing prevention lets the editor through.
        if (QWindow *handle = keyWindow->windowHandle())
            m_activity.requestActivation(handle);
    }

    std::optional<QPointF> mouseLocation() const override
    {
        const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
        // The flip to y-up is made against the first screen's geometry, so without a screen there
        // is no position to give.
        if (screens.isEmpty())
            return std::nullopt;
        return kit::Screens::toYUp(QPointF(QCursor::pos()), screens.first().geometry);
    }

    qint64 processId() const override { return QCoreApplication::applicationPid(); }

    QList<RunningApplication> runningApplications() const override { return m_applications->applications(); }
    void hide(const RunningApplication &application) override { m_applications->hide(application.windows); }
    void unhide(const RunningApplication &application) override { m_applications->unhide(application.windows); }

    void terminate() override { QApplication::quit(); }

private:
    // Must stay declared before m_activity: members are initialised in declaration order, and the
    // reference may bind to this object.
    std::unique_ptr<kit::WindowActivity> m_ownActivity;
    kit::WindowActivity &m_activity;
    std::unique_ptr<kit::RunningApplications> m_applications;
};

} // namespace

EditorPlatform::~EditorPlatform() = default;

std::unique_ptr<EditorPlatform> EditorPlatform::makeSystem(kit::WindowActivity *activity)
{
    return std::make_unique<SystemEditorPlatform>(activity);
}

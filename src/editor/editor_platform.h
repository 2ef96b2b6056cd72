#pragma once

#include "kit/platform/running_applications.h"

#include <QPointF>

#include <memory>
#include <optional>

class QWidget;

namespace kit {
class WindowActivity;
}

// What the editing session asks of the desktop beyond its own windows: the application's activation
// policy and activation, the pointer, the other programs (hidden and shown again) and termination. A real
// one for the running application and fakes for tests. Main thread only.
class EditorPlatform
{
public:
    // Whether the application's ordinary windows are listed in taskbars and switchers (regular) or not.
    enum class ActivationPolicy {
        regular,
        accessory,
    };
    using RunningApplication = kit::RunningApplications::Application;

    // The running application's: ToviraApp's policy and activation, the window manager's activation for
    // the editor's key window, QCursor for the pointer, kit::RunningApplications for the other programs.
    // `activity` null: one made here (kit::WindowActivity::create()); else it must outlive the platform.
    static std::unique_ptr<EditorPlatform> makeSystem(kit::WindowActivity *activity = nullptr);

    virtual ~EditorPlatform();

    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    // Brings the application to the front: `keyWindow` (a shown window) takes the focus; without one, the
    // application's visible ordinary windows are raised.
    virtual void activate(QWidget *keyWindow) = 0;
    // The pointer in the y-up global space (kit::ScreenInfo); none when unknown.
    virtual std::optional<QPointF> mouseLocation() const = 0;
    // This process's id.
    virtual qint64 processId() const = 0;
    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual void hide(const RunningApplication &application) = 0;
    virtual void unhide(const RunningApplication &application) = 0;
    // Ends the application by its ordinary termination path.
    virtual void terminate() = 0;
};

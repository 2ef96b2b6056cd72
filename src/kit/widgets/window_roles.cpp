/*
 * Translates a window role and its options into Qt window flags and widget attributes, then passes
 * the same request to the platform backend. The methods that change a window check their widgets
 * first and refuse with a warning, so bad arguments stop before the backend. apply() comes first,
 * while the widget is hidden, because it replaces the flags; the other setters may follow at any
 * time.
 */
#include "kit/widgets/window_roles.h"

#include "kit/log.h"
#include "kit/widgets/window_role_backend.h"

#include <QWidget>
#include <QWindow>

namespace kit {

namespace {

const QLoggingCategory &log()
{
    return Log::category("WindowRoles");
}

// The role picks the base flags and the options are laid over them. Only Normal looks at
// `current`; for the other roles, hints set on the widget earlier are dropped.
Qt::WindowFlags flagsFor(WindowRole role, WindowOptions options, Qt::WindowFlags current)
{
    Qt::WindowFlags flags;
    switch (role) {
    case WindowRole::Normal:
        // Swaps the type bits and keeps the hints: a frameless Qt::Dialog becomes a frameless
        // Qt::Window.
        flags = (current & ~Qt::WindowType_Mask) | Qt::Window;
        break;
    case WindowRole::Desktop:
        flags = Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnBottomHint
              | Qt::WindowDoesNotAcceptFocus;
        break;
    case WindowRole::DesktopPanel:
    // Differs from Desktop only in that the window may take the focus.
    case WindowRole::Overlay:
        flags = Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnBottomHint;
        break;
    case WindowRole::Popup:
        // Qt::Tool gives the utility window type; the window draws its own shadow where it wants one.
        flags = Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint;
        break;
    }
    // setFlag() also clears, so a Normal window that was transparent for input loses that without
    // ClickThrough. NoFocus below only adds, because Desktop brings its own no-focus flag.
    flags.setFlag(Qt::WindowTransparentForInput, options.testFlag(WindowOption::ClickThrough));
    if (options.testFlag(WindowOption::NoFocus))
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

} // namespace

WindowRoles::WindowRoles(std::unique_ptr<WindowRoleBackend> backend)
    : m_backend(std::move(backend))
{
}

WindowRoles::~WindowRoles() = default;

void WindowRoles::apply(QWidget *window, WindowRole role, WindowOptions options)
{
    // Looks at the present state only: a widget that was shown and hidden again passes.
    if (!window || !window->isWindow() || window->isVisible()) {
        qCWarning(log) << "apply: needs a top-level widget that is not shown yet; ignoring" << window;
        return;
    }
    window->setWindowFlags(flagsFor(role, options, window->windowFlags()));
    if (options.testFlag(WindowOption::Transparent))
        window->setAttribute(Qt::WA_TranslucentBackground);
    // Showing a window that never takes the focus must not try to activate it either.
    if (role == WindowRole::Desktop || options.testFlag(WindowOption::NoFocus))
        window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Runs last, since setWindowFlags() above may replace the native window.
    m_backend->apply(window, role, options);
}

void WindowRoles::setClickThrough(QWidget *window, bool clickThrough)
{
    if (!window || !window->isWindow()) {
        qCWarning(log) << "setClickThrough: needs a top-level widget; ignoring" << window;
        return;
    }
    // Through the QWindow, not QWidget::setWindowFlag, which would re-create the native window.
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowTransparentForInput, clickThrough);
    else
        window->setWindowFlag(Qt::WindowTransparentForInput, clickThrough);
    m_backend->setClickThrough(window, clickThrough);
}

void WindowRoles::setTransientParent(QWidget *window, QWidget *parent)
{
    if (!window || !window->isWindow() || !parent || !parent->isWindow()) {
        qCWarning(log) << "setTransientParent: needs two top-level widgets; ignoring" << window << parent;
        return;
    }
    m_backend->setTransientParent(window, parent);
}

void WindowRoles::setBlurBehind(QWidget *window, bool blur)
{
    if (!window || !window->isWindow()) {
        qCWarning(log) << "setBlurBehind: needs a top-level widget; ignoring" << window;
        return;
    }
    m_backend->setBlurBehind(window, blur);
}

bool WindowRoles::blursBehind(const QWidget *window) const
{
    return window && m_backend->blursBehind(window);
}

bool WindowRoles::isCompositing() const
{
    return m_backend->isCompositing();
}

void WindowRoles::placeOnScreen(QWidget *window, const ScreenInfo &screen)
{
    if (!window)
        return;
    // Rounds outwards: x 0.5 with width 100 becomes x 0 with width 101.
    window->setGeometry(screen.geometry.toAlignedRect());
}

} // namespace kit

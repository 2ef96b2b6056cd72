/*
 * Saves a window's look, makes the window see-through with a blur behind it, and later puts the
 * saved look back. apply() saves first and changes afterwards, so call restore() before applying
 * again, or the changed values would be saved as the window's own. The blur is kept up by an event
 * filter object that lives from apply() to restore().
 */
#include "ui/window_configurator.h"

#include "kit/main_queue.h"
#include "kit/widgets/window_roles.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

// No colour means the window had none of its own. The attribute is cleared as well because apply()
// tests it to tell an own colour from an inherited one.
void setOwnBackground(QWidget *window, const std::optional<QColor> &color)
{
    if (!color) {
        // Back to following the application's palette.
        window->setPalette(QPalette());
        window->setAttribute(Qt::WA_SetPalette, false);
        return;
    }
    // Starts from the window's current palette so that only the Window role changes.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, *color);
    window->setPalette(palette);
}

// Asks for the blur behind the window it watches now (on a later turn) and again after each resize. A
// request still pending when the watch ends (restore) or the window goes is dropped.
class ResizeWatch final : public QObject
{
public:
    // Does not own `roles`, which must stay valid for as long as the watch exists.
    ResizeWatch(QWidget *window, kit::WindowRoles *roles)
        : m_window(window)
        , m_roles(roles)
    {
        window->installEventFilter(this);
    }
    ~ResizeWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

    void requestBlurLater()
    {
        if (!m_roles)
            return;
        // Both pointers are checked when the call runs, not when it is queued: one turns null when
        // the watch is deleted, the other when the window is.
        kit::MainQueue::async([watch = QPointer<ResizeWatch>(this)] {
            if (watch && watch->m_window)
                watch->m_roles->setBlurBehind(watch->m_window, true);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            requestBlurLater();
        // False lets the window go on to handle the event itself.
        return false;
    }

private:
    QPointer<QWidget> m_window;
    kit::WindowRoles *m_roles;
};

} // namespace

WindowConfigurator::WindowConfigurator() = default;
WindowConfigurator::~WindowConfigurator() = default;
WindowConfigurator::WindowConfigurator(WindowConfigurator &&) noexcept = default;
WindowConfigurator &WindowConfigurator::operator=(WindowConfigurator &&) noexcept = default;

void WindowConfigurator::apply(QWidget *window, kit::WindowRoles *roles)
{
    if (!window)
        return;
    m_isOpaque = !window->testAttribute(Qt::WA_TranslucentBackground);
    m_backgroundColor = window->testAttribute(Qt::WA_SetPalette)
        ? std::optional<QColor>(window->palette().color(QPalette::Window))
        : std::nullopt;
    m_blursBehind = roles && roles->blursBehind(window);

    window->setAttribute(Qt::WA_TranslucentBackground, true);
    setOwnBackground(window, QColor::fromRgbF(1, 1, 1, 0.001f));
    auto watch = std::make_unique<ResizeWatch>(window, roles);
    watch->requestBlurLater();
    // Replaces, and so ends, the watch of an earlier apply().
    m_observer = std::move(watch);
}

void WindowConfigurator::restore(QWidget *window, kit::WindowRoles *roles)
{
    if (window) {
        window->setAttribute(Qt::WA_TranslucentBackground, !m_isOpaque);
        setOwnBackground(window, m_backgroundColor);
        if (roles)
            roles->setBlurBehind(window, m_blursBehind);
    }
    // Outside the window check, so the watch also ends when the window is already gone.
    m_observer.reset();
}

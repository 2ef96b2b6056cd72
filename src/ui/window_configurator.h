#pragma once

#include <QColor>
#include <QPointer>

#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace kit {
class WindowRoles;
}

// Prepares a window whose content is a translucent material for compositing behind it, and puts it back.
// apply() saves the window's translucency, its own background colour and the compositor's blur hint, then
// makes the window translucent (an alpha channel, Qt::WA_TranslucentBackground), gives it a nearly clear
// background (white at alpha 0.001) and asks for the blur behind it; after every resize of the window the
// blur hint is asked for again on a later turn. restore() puts the saved values back and stops watching.
//
// Qt gives a window its alpha channel when its native window is made: apply() before the window is first
// shown. Without `roles` (kit::WindowRoles) the blur hint is left alone. A value stored in each material
// view; main thread only.
class WindowConfigurator
{
public:
    WindowConfigurator();
    ~WindowConfigurator();
    WindowConfigurator(WindowConfigurator &&) noexcept;
    WindowConfigurator &operator=(WindowConfigurator &&) noexcept;

    void apply(QWidget *window, kit::WindowRoles *roles);
    void restore(QWidget *window, kit::WindowRoles *roles);

    // The resize watch of the last apply(); none before it and after restore().
    const QObject *observer() const { return m_observer.get(); }
    // The window's values as the last apply() found them.
    bool isOpaque() const { return m_isOpaque; }
    // None when the window had no background colour of its own (it followed the application palette).
    std::optional<QColor> backgroundColor() const { return m_backgroundColor; }
    bool blursBehind() const { return m_blursBehind; }

private:
    std::unique_ptr<QObject> m_observer;
    bool m_isOpaque = false;
    std::optional<QColor> m_backgroundColor;
    bool m_blursBehind = false;
};

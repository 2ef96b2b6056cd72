#pragma once

#include <QObject>
#include <QSize>
#include <QWindow>

#include <memory>

class QWidget;

namespace kit {

class X11ForeignWindowWatch;

// Shows a top-level widget (a LayerWindow) inside a window of another program, given by its native
// identifier: the way a screen-saver program draws into the window its locker made. The widget becomes a
// child of that window at (0, 0), fills it, follows its size and hears when it is destroyed.
//
// On X11 the widget's native window is reparented by Qt (a foreign QWindow as its parent); the parent's
// ConfigureNotify and DestroyNotify are watched with a structure-notify selection of our own. Elsewhere,
// or when the parent does not exist, the host is not valid and does nothing.
//
// Sizes are the widget's device-independent pixels (points). Main thread only; the widget must outlive
// the host, which hides it and gives it back its own top-level window when it ends.
class ForeignWindowHost : public QObject
{
    Q_OBJECT

public:
    ForeignWindowHost(QWidget &window, WId parent);
    ~ForeignWindowHost() override;

    bool isValid() const { return m_valid; }
    WId parent() const { return m_parent; }
    // The parent's size when last known.
    QSize parentSize() const { return m_parentSize; }

    // Makes the widget a child of the parent, sized to it, and shows it. False when the host is not valid.
    bool embed();

Q_SIGNALS:
    // The parent took a new size; the widget has been resized to it.
    void parentResized(QSize size);
    // The parent is gone, and with it the widget's native window.
    void parentDestroyed();

private:
    void parentConfigured(QSize pixelSize);

    QWidget &m_window;
    WId m_parent;
    bool m_valid = false;
    bool m_destroyed = false;
    QSize m_parentSize;
    std::unique_ptr<QWindow> m_foreign;
    std::unique_ptr<X11ForeignWindowWatch> m_watch;
};

} // namespace kit

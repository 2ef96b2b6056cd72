#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QWindow;

// A hidden widget that reports the display its window is on: the DisplayDescriptor identifier of the window's
// screen, or that screen's display number as text when no descriptor can be built, or none (no window, or a
// window on no screen). It reports when it joins or leaves a window, when its parent lays out, and when the
// window changes screen, moves or changes scale; it passes on only an identifier that differs from the last
// one it passed on (a change to none once). The window's screen is the connected screen (DisplayDescriptor's
// list) named as Qt's screen of the window; when Qt's screen is none of them, the one the window's frame
// overlaps most (DisplayDescriptor::screenForWindowFrame). Main thread only.
class AppWindowScreenObserverView : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(const std::optional<QString> &displayId)>;

    // Watches `parent`'s window; nothing is reported before the first event above.
    explicit AppWindowScreenObserverView(QWidget *parent);
    ~AppWindowScreenObserverView() override;

    void setOnScreenChanged(Callback callback) { m_onScreenChanged = std::move(callback); }
    std::optional<QString> lastReportedId() const { return m_lastReportedId; }
    // Whether it watches a window now.
    bool isObservingWindow() const { return m_observedWindow != nullptr; }

    // Reads the window's display and passes it on when it changed.
    void reportCurrentScreen();
    // Reports, then watches the window it is in now (none when it has none).
    void reinstallWindowObservers();

    // The display of a window whose top-level widget is `window` (null: none).
    static std::optional<QString> displayIdForWindow(const QWidget *window);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installWindowObservers();
    void removeWindowObservers();

    Callback m_onScreenChanged;
    std::optional<QString> m_lastReportedId;
    QPointer<QWidget> m_observedWindow;
    QPointer<QWidget> m_observedParent;
    QMetaObject::Connection m_screenObserver;
    QMetaObject::Connection m_backingObserver;
};

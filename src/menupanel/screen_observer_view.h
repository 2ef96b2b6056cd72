#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScreen;

// An invisible child that tells which display its window is on. It reports (reportScreen) when the window is
// shown, moves, changes screen or its screen's logical DPI changes, when it is laid out, and when asked;
// each report that differs from the last one calls onScreenChanged once (a change to none too).
//
// The display: the connected screen sharing the most area with the window's frame (y-up global space,
// DisplayDescriptor::screenForWindowFrame), else the window's own screen, named by its DisplayDescriptor's
// identifier; none without a window, a screen or a descriptor. Main thread only.
class ScreenObserverView : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void(const std::optional<QString> &displayId)>;

    explicit ScreenObserverView(QWidget *parent = nullptr);
    ~ScreenObserverView() override;

    void setOnScreenChanged(Callback callback) { m_onScreenChanged = std::move(callback); }
    std::optional<QString> lastReportedId() const { return m_lastReportedId; }

    void reportScreen();
    // Watches the window it is in now and reports; its host calls this whenever the window is shown.
    void attachToWindow();
    // The display `window` (a top-level widget) is on, as reportScreen() finds it.
    static std::optional<QString> displayIdForWindow(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void observeWindow();
    void watchScreenScale(QScreen *screen);

    Callback m_onScreenChanged;
    std::optional<QString> m_lastReportedId;
    QPointer<QWidget> m_window;
    QMetaObject::Connection m_screenObserver;
    QMetaObject::Connection m_backingObserver;
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <functional>
#include <optional>

namespace kit {

// Watches a window of another client (by its X identifier) for its size changes and its destruction: selects structure
// notification on it (masks are per client, so its owner's selection stays) and filters Qt's event stream
// for its ConfigureNotify and DestroyNotify. Main thread only; the callbacks run from Qt's event loop.
class X11ForeignWindowWatch : public QAbstractNativeEventFilter
{
public:
    // The window's size in pixels; none when it does not exist or Qt does not run on xcb.
    static std::optional<QSize> windowSize(quint32 window);

    X11ForeignWindowWatch(quint32 window, std::function<void(QSize)> onConfigure,
        std::function<void()> onDestroy);
    ~X11ForeignWindowWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    quint32 m_window;
    std::function<void(QSize)> m_onConfigure;
    std::function<void()> m_onDestroy;
};

} // namespace kit

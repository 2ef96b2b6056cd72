#pragma once

#include "kit/subscription.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kit {

// One posted notification: a name, the posting object's identity (nullptr for none) and user info.
struct Notification
{
    QString name;
    const void *object = nullptr;
    QVariantMap userInfo;
};

// The platform's notification centre, in process. Delivery is synchronous, on the posting thread, in
// the order observers were added. Thread-safe: post and add or remove observers from any thread.
// Observers added during a delivery are not called for it; observers removed during a delivery are not
// called after their removal.
class NotificationCenter
{
public:
    // The registration of one observer: it ends when the token is destroyed or cancelled. Tokens may
    // outlive their centre, and may be cancelled from inside the callback they guard.
    using Token = Subscription;
    using Callback = std::function<void(const Notification &)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The process-wide centre (NotificationCenter.default). Lives for the process.
    static NotificationCenter &defaultCenter();
    // The process-wide centre of workspace events (the active workspace changed, …), apart from the
    // default one as the platform keeps them. Lives for the process.
    static NotificationCenter &workspace();

    // Calls every observer whose name is `name` or empty and whose object filter is `object` or nullptr.
    // `object` is an opaque identity; it is never dereferenced.
    void post(const QString &name, const void *object = nullptr, const QVariantMap &userInfo = {});

    // Registers `callback` for notifications named `name` (empty: any name) posted with `object`
    // (nullptr: any object). The registration lasts as long as the returned token.
    [[nodiscard]] Token addObserver(const QString &name, const void *object, Callback callback);

    // The number of registered observers (for tests and diagnostics).
    int observerCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kit

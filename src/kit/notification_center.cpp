/*
 * Delivers named notifications to registered callbacks, synchronously on the posting thread. A
 * post picks the matching observers under the mutex, then calls them without it. Registration
 * returns a token that holds the observer's id and a weak reference to the shared state, so
 * cancelling a token after the centre is gone does nothing.
 */
#include "kit/notification_center.h"

#include <QMutex>

#include <atomic>
#include <utility>
#include <vector>

namespace kit {

struct NotificationCenter::State
{
    struct Observer
    {
        quint64 id = 0;
        QString name;
        const void *object = nullptr;
        Callback callback;
        // Cleared under the mutex by remove() but read by post() without it, hence atomic.
        std::atomic<bool> active { true };
    };

    mutable QMutex mutex;
    quint64 nextId = 1;
    std::vector<std::shared_ptr<Observer>> observers;

    // Erasing the entry is not enough: a post() in progress holds its own shared pointer to the
    // observer, so the cleared flag is what stops that delivery. An id that is not listed is
    // ignored.
    void remove(quint64 id)
    {
        QMutexLocker lock(&mutex);
        for (auto it = observers.begin(); it != observers.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->active = false;
                observers.erase(it);
                return;
            }
        }
    }
};

NotificationCenter::NotificationCenter()
    : m_state(std::make_shared<State>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never destroyed: tokens held by other statics may unregister during exit.
    static auto *center = new NotificationCenter;
    return *center;
}

NotificationCenter &NotificationCenter::workspace()
{
    static auto *center = new NotificationCenter;
    return *center;
}

void NotificationCenter::post(const QString &name, const void *object, const QVariantMap &userInfo)
{
    // Matching observers are collected under the lock and called without it, so callbacks may post,
    // add and remove observers freely.
    std::vector<std::shared_ptr<State::Observer>> matching;
    {
        QMutexLocker lock(&m_state->mutex);
        for (const auto &observer : m_state->observers) {
            if ((observer->name.isEmpty() || observer->name == name)
                && (observer->object == nullptr || observer->object == object))
                matching.push_back(observer);
        }
    }
    if (matching.empty())
        return;
    const Notification notification { name, object, userInfo };
    for (const auto &observer : matching) {
        // Checked just before each call, so an observer removed by an earlier callback of this
        // same post is skipped.
        if (observer->active)
            observer->callback(notification);
    }
}

NotificationCenter::Token NotificationCenter::addObserver(
    const QString &name, const void *object, Callback callback)
{
    // An empty callback registers nothing and yields an empty token; calling it in post() would
    // throw.
    if (!callback)
        return {};
    auto observer = std::make_shared<State::Observer>();
    observer->name = name;
    observer->object = object;
    observer->callback = std::move(callback);
    {
        QMutexLocker lock(&m_state->mutex);
        // Ids only count up, so a token cannot remove an observer added later.
        observer->id = m_state->nextId++;
        m_state->observers.push_back(observer);
    }
    std::weak_ptr<State> weakState = m_state;
    const quint64 id = observer->id;
    return Token([weakState, id] {
        if (auto state = weakState.lock())
            state->remove(id);
    });
}

int NotificationCenter::observerCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return static_cast<int>(m_state->observers.size());
}

} // namespace kit

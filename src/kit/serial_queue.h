#pragma once

#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace kit {

// A labelled background thread ("com.tovira.wallpaper-io") that runs jobs one at a time, in the order
// they were queued, off the main thread. Jobs hand their results back with MainQueue::async.
//
// Destruction drops the jobs that have not started and waits for the running one to finish, at most a
// few seconds; a job still running after that is left to finish on its own thread (logged) so the main
// thread never blocks for good. Owned by its creator; not copyable.
class SerialQueue
{
public:
    // The thread carries `label` as its name (truncated by the system to 15 characters).
    explicit SerialQueue(const QString &label);
    ~SerialQueue();

    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    QString label() const { return m_label; }

    // Queues `job`. Thread-safe; jobs queued during destruction are dropped, an empty job is refused
    // (logged).
    void async(std::function<void()> job);
    // Queues `job` and waits until it has run, so every job queued before it has run too. Returns whether
    // it ran: false when refused (an empty job; a call from the queue's own thread, which would wait
    // for itself for good; both logged) or dropped by the queue's destruction. Thread-safe.
    bool sync(std::function<void()> job);

private:
    struct State;

    QString m_label;
    std::shared_ptr<State> m_state;
    QThread *m_thread = nullptr;
};

} // namespace kit

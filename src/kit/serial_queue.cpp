#include "kit/serial_queue.h"

#include "kit/log.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace kit {

namespace {

// How long destruction waits for a running job before leaving it to finish alone.
constexpr int kShutdownWaitMs = 3000;

} // namespace

// Shared with the thread, so a thread that outlives its queue still has valid state.
struct SerialQueue::State
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;

    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

SerialQueue::SerialQueue(const QString &label)
    : m_label(label)
    , m_state(std::make_shared<State>())
{
    m_thread = QThread::create([state = m_state] { state->run(); });
    m_thread->setObjectName(label);
    m_thread->start();
}

SerialQueue::~SerialQueue()
{
    {
        // Released outside the lock and before the wait: the running job may be waiting for something a
        // dropped job holds.
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->stopping = true;
            dropped.swap(m_state->jobs);
        }
    }
    m_state->wake.notify_all();
    if (m_thread->wait(QDeadlineTimer(kShutdownWaitMs))) {
        delete m_thread;
        return;
    }
    qCWarning(Log::category("SerialQueue"))
        << "queue" << m_label << "still running a job after" << kShutdownWaitMs << "ms; leaving it to finish";
    // The thread deletes its own object once the job returns; the flag settles the race between the
    // finished signal and this connection.
    auto claimed = std::make_shared<std::atomic<bool>>(false);
    QThread *thread = m_thread;
    const auto release = [thread, claimed] {
        if (!claimed->exchange(true))
            thread->deleteLater();
    };
    QObject::connect(m_thread, &QThread::finished, m_thread, release, Qt::DirectConnection);
    if (m_thread->isFinished())
        release();
}

void SerialQueue::async(std::function<void()> job)
{
    // Calling it on the thread would throw far from the caller and end the queue.
    if (!job) {
        qCWarning(Log::category("SerialQueue")) << "queue" << m_label << "refused an empty job";
        return;
    }
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return;
        m_state->jobs.push_back(std::move(job));
    }
    m_state->wake.notify_one();
}

bool SerialQueue::sync(std::function<void()> job)
{
    if (!job) {
        qCWarning(Log::category("SerialQueue")) << "queue" << m_label << "refused an empty job";
        return false;
    }
    if (QThread::currentThread() == m_thread) {
        qCWarning(Log::category("SerialQueue")) << "queue" << m_label << "refused a blocking job from its own thread";
        return false;
    }
    // Signalled when the queue lets go of the job: after it ran, or when destruction drops it unrun.
    struct Completion
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool ran = false;
    };
    struct Signal
    {
        explicit Signal(std::shared_ptr<Completion> completion)
            : completion(std::move(completion))
        {
        }
        Signal(const Signal &) = delete;
        Signal &operator=(const Signal &) = delete;
        std::shared_ptr<Completion> completion;
        ~Signal()
        {
            {
                std::lock_guard lock(completion->mutex);
                completion->finished = true;
            }
            completion->done.notify_all();
        }
    };
    const auto completion = std::make_shared<Completion>();
    auto signal = std::make_shared<Signal>(completion);
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return false;
        m_state->jobs.push_back([job = std::move(job), signal = std::move(signal), completion] {
            job();
            std::lock_guard lock(completion->mutex);
            completion->ran = true;
        });
    }
    m_state->wake.notify_one();
    std::unique_lock lock(completion->mutex);
    completion->done.wait(lock, [&completion] { return completion->finished; });
    return completion->ran;
}

} // namespace kit

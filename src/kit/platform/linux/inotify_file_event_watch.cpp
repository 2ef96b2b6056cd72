// kit::FileEventWatch over inotify: one inotify descriptor per watch, read when the event loop sees it
// readable.
#include "kit/file_event_watch.h"

#include "kit/log.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace kit {

struct FileEventWatch::State
{
    QString path;
    int fd = -1;
    Handler handler;
    std::unique_ptr<QSocketNotifier> notifier;

    ~State()
    {
        // The watch may end inside its own handler: the notifier goes on a later turn, disabled.
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
        if (fd >= 0)
            ::close(fd);
    }

    // Reads every queued event; their union goes to the handler.
    void readEvents()
    {
        alignas(inotify_event) char buffer[4096];
        Events events = 0;
        for (;;) {
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                if (event->mask & IN_MODIFY)
                    events |= write;
                if (event->mask & IN_ATTRIB)
                    events |= attributes;
                if (event->mask & IN_MOVE_SELF)
                    events |= rename;
                if (event->mask & IN_DELETE_SELF)
                    events |= remove;
                offset += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        // The kernel dropped the watch (the file is gone): nothing more will come; stop listening.
        if (events & (rename | remove))
            notifier->setEnabled(false);
        // A copy: the handler may end this watch.
        if (const Handler call = handler; events && call)
            call(events);
    }
};

std::unique_ptr<FileEventWatch> FileEventWatch::open(const QString &path, Handler handler)
{
    auto state = std::make_unique<State>();
    state->path = path;
    state->handler = std::move(handler);
    state->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (state->fd < 0) {
        qCWarning(Log::category("FileEventWatch")) << "inotify is not available:" << strerror(errno);
        return nullptr;
    }
    const QByteArray encoded = QFile::encodeName(path);
    if (::inotify_add_watch(state->fd, encoded.constData(), IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF)
        < 0)
        return nullptr;
    state->notifier = std::make_unique<QSocketNotifier>(state->fd, QSocketNotifier::Read);
    State *raw = state.get();
    QObject::connect(state->notifier.get(), &QSocketNotifier::activated, [raw] { raw->readEvents(); });
    return std::unique_ptr<FileEventWatch>(new FileEventWatch(std::move(state)));
}

FileEventWatch::FileEventWatch(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

FileEventWatch::~FileEventWatch() = default;

QString FileEventWatch::path() const
{
    return m_state->path;
}

} // namespace kit

#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kit {

// Tells of changes to one file: its contents written, the file renamed or replaced, removed, or its
// attributes changed. The watch follows the file it opened, not the path: after a rename or removal it
// reports nothing more, and whoever wants the path watched again opens a new watch. Nothing is polled:
// the process wakes only when the file changes. Backed by inotify. Main thread only; owned by its creator.
class FileEventWatch
{
public:
    enum Event : unsigned {
        write = 1u << 0,
        rename = 1u << 1,
        remove = 1u << 2,
        attributes = 1u << 3,
    };
    // A set of Event values.
    using Events = unsigned;
    // Called on the main thread with every event that arrived since the last call (never empty).
    using Handler = std::function<void(Events events)>;

    // Watches the file at `path`; none when it cannot be watched (absent, unreadable, no inotify).
    static std::unique_ptr<FileEventWatch> open(const QString &path, Handler handler);

    ~FileEventWatch();
    FileEventWatch(const FileEventWatch &) = delete;
    FileEventWatch &operator=(const FileEventWatch &) = delete;

    QString path() const;

private:
    struct State;
    explicit FileEventWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace kit

#pragma once

#include <QtGlobal>

#include <map>

namespace test {

// Watches the threads of Qt's global thread pool, to which the raster engine hands large fills, image
// draws and conversions. From construction on, idle pooled threads no longer expire, so a thread started
// and ended between two looks cannot go unseen; a pooled thread that ran work shows as one that appeared
// or whose context switches grew (read from /proc/self/task).
class PooledThreadWatch
{
public:
    PooledThreadWatch();
    PooledThreadWatch(const PooledThreadWatch &) = delete;
    PooledThreadWatch &operator=(const PooledThreadWatch &) = delete;

    // Whether a pooled thread started or woke since the last look (construction or reset()).
    bool sawWork() const;
    // Waits for the pool's work to end (its threads end), then takes a new look: later work counts from now.
    void reset();

private:
    static std::map<qint64, quint64> pooledThreads();

    std::map<qint64, quint64> m_switches;
};

} // namespace test

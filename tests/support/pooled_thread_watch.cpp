#include "support/pooled_thread_watch.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>

namespace test {

PooledThreadWatch::PooledThreadWatch()
{
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    reset();
}

bool PooledThreadWatch::sawWork() const
{
    for (const auto &[thread, switches] : pooledThreads()) {
        const auto before = m_switches.find(thread);
        if (before == m_switches.end() || switches != before->second)
            return true;
    }
    return false;
}

void PooledThreadWatch::reset()
{
    // Work handed to the pool before now may still be ending: the pool's threads are ended and joined,
    // so that only later work can show.
    QThreadPool::globalInstance()->waitForDone();
    // A joined thread's last steps (its exit) may still be under way: wait until it is gone.
    for (int i = 0; i < 2000 && !pooledThreads().empty(); ++i)
        QThread::msleep(1);
    m_switches = pooledThreads();
}

std::map<qint64, quint64> PooledThreadWatch::pooledThreads()
{
    std::map<qint64, quint64> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &entry : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(entry + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "Thread (pooled)")
            continue;
        QFile status(tasks.filePath(entry + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        quint64 switches = 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toULongLong();
        threads[entry.toLongLong()] = switches;
    }
    return threads;
}

} // namespace test

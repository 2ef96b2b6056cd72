#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

// The context switches a /proc status file counts (each one a wake-up or a preemption).
inline qint64 contextSwitchesIn(const QString &statusPath)
{
    QFile status(statusPath);
    qint64 total = 0;
    if (!status.open(QIODevice::ReadOnly))
        return total;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// Context switches of every thread of this process so far.
inline qint64 contextSwitches()
{
    qint64 total = 0;
    for (const QString &task :
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        total += contextSwitchesIn(QStringLiteral("/proc/self/task/%1/status").arg(task));
    return total;
}

// Context switches of the main thread so far: its wake-ups (threads that end meanwhile take their counts
// with them, which would make a process-wide difference meaningless).
inline qint64 mainThreadContextSwitches()
{
    return contextSwitchesIn(QStringLiteral("/proc/self/status"));
}

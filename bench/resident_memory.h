#pragma once

#include <QByteArray>
#include <QFile>

#include <utility>

// Resident and peak resident size of this process (VmRSS, VmHWM), in kilobytes; 0 where unknown.
inline std::pair<qint64, qint64> residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 rss = 0;
    qint64 peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toLongLong();
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return { rss, peak };
}

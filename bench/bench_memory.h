#pragma once
// Memory figures shared by the bench programs, from /proc/self/status.

#include <QFile>
#include <QString>

namespace mp::bench {

// A figure of /proc/self/status in KiB: "VmRSS:" now, "VmHWM:" the peak.
inline qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline qint64 rssKiB()
{
    return statusKiB("VmRSS:");
}

// Starts the peak ("VmHWM:") afresh from the present RSS.
inline void resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

inline QString mib(qint64 kib)
{
    return QStringLiteral("%1 MiB").arg(kib / 1024.0, 0, 'f', 1);
}

// The peak RSS since the last resetPeakRss().
inline qint64 peakRssKiB()
{
    return statusKiB("VmHWM:");
}

} // namespace mp::bench

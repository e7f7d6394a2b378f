// The memory a benchmark's process holds now, as the kernel counts it (resident set).
#pragma once
#include <QByteArray>
#include <QFile>

namespace bench {

// Kilobytes, or -1 where the kernel does not tell.
inline long residentKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace bench

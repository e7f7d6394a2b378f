// The memory a benchmark's process holds now and at most, as the kernel counts it
// (resident set).
#pragma once
#include <QByteArray>
#include <QFile>

namespace bench {

// One line of the kernel's account of this process, in kilobytes, or -1 where it does
// not tell.
inline long statusKb(const char* field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    return -1;
}

inline long residentKb() { return statusKb("VmRSS"); }

// The most the process has held since it started or since the last resetPeak.
inline long peakResidentKb() { return statusKb("VmHWM"); }

// The peak starts again from what is held now, so that one step's peak can be read.
inline void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

}  // namespace bench

// What the loop checks on the file a killed worker left: that the engine finds it whole,
// and that every change is whole or absent. A change the worker reported done must be
// there; the one it had begun may be there whole or not at all; nothing else may be.
#pragma once
#include "journal.h"
#include <QString>
#include <QStringList>

namespace crashloop {

// The file as the loop made it, before the worker began.
struct Baseline {
    long sn = 0;
};

struct Verdict {
    bool damaged = false;         // the engine's own check failed, or the file did not open
    QStringList partial;          // each change found half-written, lost or doubled
    bool inFlightKept = false;    // the change the kill cut was found whole in the file
};

Verdict CheckFile(const QString& path, const QString& password, const Journal& journal, const Baseline& base);

}  // namespace crashloop

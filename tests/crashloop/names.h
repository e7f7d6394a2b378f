// The names the worker gives and the loop reads back: the file, the members it starts
// with, the members it adds, and a member's name and title after its edits, which
// count the edits ("Omar#3", "v3"), and a transaction's detail after its edits, so that each member's audit rows can be told.
#pragma once
#include <QString>
#include <QStringList>

namespace crashloop {

inline const QString DbFileName = QStringLiteral("tolvane.mdb");

// A wife, two sons and a daughter, so that revenues divide by succession shares.
struct SeedMember {
    const char* name;
    int sex;
    int relation;
};
inline constexpr SeedMember SeedMembers[] = {
    {"Amina", 2, 1}, {"Khalid", 1, 2}, {"Omar", 1, 2}, {"Layla", 2, 3}};

inline QString AddedName(int n) { return QStringLiteral("Heir%1").arg(n); }

struct Version {
    QString base;
    int edits = 0;
    bool valid = true;      // false: the text is not a name the worker gives
};

inline Version ParseVersion(const QString& name)
{
    const int hash = name.indexOf('#');
    if (hash < 0)
        return {name, 0, !name.isEmpty()};
    bool ok = false;
    const int edits = name.mid(hash + 1).toInt(&ok);
    return {name.left(hash), edits, ok && edits > 0 && hash > 0};
}

inline QString VersionedName(const QString& base, int edits)
{
    return edits == 0 ? base : base + '#' + QString::number(edits);
}

inline QString VersionTitle(int edits) { return QStringLiteral("v%1").arg(edits); }

// A transaction's detail after its browser edits; the detail an entry gives counts 0.
inline QString EditedDetail(int edits) { return QStringLiteral("edit %1").arg(edits); }
inline int DetailEdits(const QString& detail)
{
    if (!detail.startsWith(QLatin1String("edit ")))
        return 0;
    return detail.mid(5).toInt();
}

}  // namespace crashloop

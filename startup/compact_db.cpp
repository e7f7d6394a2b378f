// CompactDb. The copy must open with the password, pass the engine's integrity check and
// hold the same tables with the same row counts as the original before it may take the
// database's name; any doubt keeps the original.
#include "startup/compact_db.h"
#include "startup/connection_strings.h"
#include "startup/damage_check.h"
#include "startup/engine_state.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/recordset.h"
#include "core/files.h"
#include "core/convert.h"
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

CompactDbFaults& compactDbFaults()
{
    static CompactDbFaults faults;
    return faults;
}

namespace {

// Row count of every ordinary table; the engine's own tables are left out.
QMap<QString, qint64> rowCounts(db::Connection& connection)
{
    QMap<QString, qint64> counts;
    for (const db::TableInfo& t : connection.tables()) {
        if (t.type != "TABLE")
            continue;
        db::Recordset rs;
        rs.open("select count(*) from [" + t.name + "]", &connection, db::adOpenForwardOnly);
        counts.insert(t.name.toLower(), core::CDbl(rs.field(0).value()));
        rs.close();
    }
    return counts;
}

bool copyMatches(const QString& dbPath, const QString& targetPath, const QString& password)
{
    if (!db::Database::integrityOk(targetPath, password))
        return false;
    db::Connection original;
    db::Connection copy;
    original.open(ConnectionStringFor(dbPath, password));
    copy.open(ConnectionStringFor(targetPath, password));
    const bool same = rowCounts(original) == rowCounts(copy);
    copy.close();
    original.close();
    return same;
}

// rename(2) within one folder swaps the name in one step; syncing the folder afterwards
// makes the new name survive a power cut.
bool renameOver(const QString& from, const QString& to)
{
    if (compactDbFaults().rename)
        return compactDbFaults().rename(from, to);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// A leftover of an earlier run is removed; anything that cannot be (a folder, a file in
// a folder that refuses it) makes the compaction fail before it starts.
bool clearTarget(const QString& targetPath)
{
    const QFileInfo info(targetPath);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    // A database this process holds open is nobody's leftover.
    if (core::openFileCount(targetPath) > 0)
        return false;
    return QFile::remove(targetPath);
}

// The copy goes with the journal the engine kept beside it (a full disk leaves one).
void removeCopy(const QString& targetPath)
{
    for (const QString& file : {targetPath, targetPath + "-journal"}) {
        const QFileInfo info(file);
        if (info.isFile() || info.isSymLink())
            QFile::remove(file);
    }
}

bool compactOnce(const QString& dbPath, const QString& targetPath, const QString& password)
{
    if (QFileInfo(targetPath).absoluteFilePath() == QFileInfo(dbPath).absoluteFilePath() ||
        !clearTarget(targetPath))
        return false;
    try {
        db::Database::compact(dbPath, targetPath, password);
        if (compactDbFaults().afterCopy)
            compactDbFaults().afterCopy(targetPath);
        if (copyMatches(dbPath, targetPath, password) && renameOver(targetPath, dbPath))
            return true;
    } catch (...) {
        // Silent by design: the caller shows its own "Failed".
    }
    removeCopy(targetPath);
    return false;
}

}  // namespace

bool CompactDb(const QString& dbPath, const QString& targetPath, const QString& password)
{
    // The check's connection would keep the file from being compacted. One cut short
    // starts again, unless the file was replaced by a copy that passed the full check.
    const bool checkCut = StopDamageCheck();
    const bool compacted = compactOnce(dbPath, targetPath, password);
    if (checkCut && !(compacted && core::canonicalFilePath(dbPath) == core::canonicalFilePath(DbFilePath)))
        StartDamageCheck();
    return compacted;
}

}  // namespace engine

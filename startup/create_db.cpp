// CreateDb. The new file is built whole under a temporary name beside its place and
// takes the database's name by one rename only once its tables and rows are committed:
// a start stopped at any moment leaves either no database or a complete one, never an
// empty or unseeded file under the database's name. The settings row is dated with a
// date value, not with text that a change of regional settings could read differently.
#include "startup/create_db.h"
#include "startup/connection_strings.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "core/app.h"
#include "core/two_languages.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/database.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::function<void(const QString& stage)>& createDbFault()
{
    static std::function<void(const QString&)> fault;
    return fault;
}

namespace {

void reach(const QString& stage)
{
    if (createDbFault())
        createDbFault()(stage);
}

void insertRow(db::Connection& connection, const QString& table, const QStringList& columns,
               const QList<core::Variant>& values)
{
    // A value left Empty is not written at all, so the column's own default applies.
    QStringList names;
    QStringList marks;
    db::Params params;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (values.value(i).isEmpty())
            continue;
        names << "[" + columns[i] + "]";
        marks << "?";
        params << db::Param(values[i]);
    }
    connection.execute("insert into [" + table + "] (" + names.join(", ") + ") values (" +
                           marks.join(", ") + ")",
                       params);
}

void writeSeedRows(db::Connection& connection)
{
    const QString deceased = ArabicMode ? QStringLiteral("غير معروف") : QStringLiteral("unknown");
    connection.execute("insert into settings (desceased, lastcompacted, sn) values (?, ?, ?)",
                       {db::Param::text(deceased), db::Param::date(core::today()), db::Param::lng(0)});
    reach("settings");
    for (const SeedTable& seed : LookupSeeds()) {
        for (const auto& row : seed.rows)
            insertRow(connection, seed.table, seed.columns, row);
        reach(seed.table);
    }
}

void removeHalfMadeFile(const QString& path)
{
    for (const QString& file : {path, path + "-journal"}) {
        const QFileInfo info(file);
        if (info.isFile() || info.isSymLink())
            QFile::remove(file);
    }
}

// The old database kept as the backup holds the family's data: readable by its owner only.
void makePrivate(const QString& path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if (::stat(p.constData(), &st) == 0 && (st.st_mode & 077) != 0)
        ::chmod(p.constData(), st.st_mode & 0700);
}

// The finished file takes the database's name; syncing the folder makes the name last.
void putInPlace(const QString& built, const QString& dbPath)
{
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(dbPath).constData()) != 0)
        throw core::Error(core::err::PathFileAccess,
                          core::inBothLanguages(
                              QStringLiteral("The new database could not be given its name '%1'.").arg(dbPath),
                              QStringLiteral("تعذر إعطاء قاعدة البيانات الجديدة اسمها:"), dbPath));
    const int folder = ::open(QFile::encodeName(QFileInfo(dbPath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace

QString PartialDbPath(const QString& dbPath)
{
    return dbPath + ".partial";
}

void RemoveUnfinishedDb(const QString& dbPath)
{
    removeHalfMadeFile(PartialDbPath(dbPath));
}

bool CreateDb(const QString& name, const QString& password)
{
    const QString folder = core::App::path();
    const QString dbPath = core::App::join(folder, name + ".mdb");
    const QString backupPath = core::App::join(folder, name + "_backup.mdb");
    const QString buildPath = PartialDbPath(dbPath);

    bool began = false;
    db::Connection connection;
    QString failure;
    try {
        if (core::fileExists(backupPath)) {
            const QString question = QStringLiteral("Do you want to Delete the old backup?  هل تريد حذف النسخه الإحتياطيه؟") +
                                     " : " + "\r\n" + backupPath;
            if (forms::MsgBox(question, forms::vbYesNo + forms::vbCritical, core::App::title()) != forms::vbYes)
                return false;
            core::killFile(backupPath);
        }
        if (core::fileExists(dbPath)) {
            core::renameFile(dbPath, backupPath);
            makePrivate(backupPath);
        }

        // A file left by a creation that was stopped is never a database anyone used.
        removeHalfMadeFile(buildPath);
        // Database::create removes its own half-made file, and refuses a path that is
        // taken; only a file it finished is ours to delete.
        db::Database::create(buildPath, password, DatabaseSchema());
        began = true;
        reach("created");

        connection.open(ConnectionStringFor(buildPath, password));
        connection.beginTrans();
        writeSeedRows(connection);
        connection.commitTrans();
        connection.close();
        putInPlace(buildPath, dbPath);
        return true;
    } catch (const core::Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }

    // The failure path must not fail in its turn: each step is tried on its own.
    forms::Screen::setMousePointer(forms::vbDefault);
    try {
        if (connection.isOpen())
            connection.close();
    } catch (...) {
    }
    if (began)
        removeHalfMadeFile(buildPath);
    forms::MsgBox(failure, forms::vbOKOnly, core::App::title());
    return false;
}

}  // namespace engine

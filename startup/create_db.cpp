// CreateDb. The new file is filled through a connection to the file just made, by its
// path, whatever the name; the settings row is dated with a date value, not with text
// that a change of regional settings could read differently.
#include "startup/create_db.h"
#include "startup/connection_strings.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include "forms/application.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "core/app.h"
#include "core/error.h"
#include "data/connection.h"
#include "data/database.h"
#include <QFile>
#include <QFileInfo>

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

void removeHalfMadeFile(const QString& dbPath)
{
    for (const QString& path : {dbPath, dbPath + "-journal"}) {
        const QFileInfo info(path);
        if (info.isFile() || info.isSymLink())
            QFile::remove(path);
    }
}

}  // namespace

bool CreateDb(const QString& name, const QString& password)
{
    const QString folder = core::App::path();
    const QString dbPath = core::App::join(folder, name + ".mdb");
    const QString backupPath = core::App::join(folder, name + "_backup.mdb");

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
        if (core::fileExists(dbPath))
            core::renameFile(dbPath, backupPath);

        // Database::create removes its own half-made file, and refuses a path that is
        // taken; only a file it finished is ours to delete.
        db::Database::create(dbPath, password, DatabaseSchema());
        began = true;
        reach("created");

        connection.open(ConnectionStringFor(dbPath, password));
        connection.beginTrans();
        writeSeedRows(connection);
        connection.commitTrans();
        connection.close();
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
        removeHalfMadeFile(dbPath);
    forms::MsgBox(failure, forms::vbOKOnly, core::App::title());
    return false;
}

}  // namespace engine

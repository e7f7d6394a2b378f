// The transactions behind "Archive" and "DeArchive". The column list comes from the
// schema description of the base table, and the file's table is checked against it
// first: a column the description does not know would otherwise be left behind.
#include "browser/archive_moves.h"
#include "core/convert.h"
#include "core/two_languages.h"
#include "core/error.h"
#include "core/variant.h"
#include "data/ddl.h"
#include "data/recordset.h"
#include "common/archive_names.h"
#include "common/skip_errors.h"
#include "startup/database_schema.h"
#include "startup/engine_state.h"
#include <QStringList>
#include <malloc.h>

namespace browser {

namespace {

StatementHook afterStatement;

void statementDone(int n)
{
    if (afterStatement)
        afterStatement(n);
}

[[noreturn]] void refuse(const QString& message)
{
    throw core::Error(core::err::EngineRefused, message);
}

// A table or column name as the statements write it. A bracket cannot stand inside a
// bracketed name, so a name holding one is refused rather than let change the statement.
QString name(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.contains('[') || identifier.contains(']'))
        refuse(core::inBothLanguages(QStringLiteral("The name \"%1\" cannot be used for a table or a column.").arg(identifier),
                                     QStringLiteral("لا يمكن استعمال الاسم \"%1\" لجدول أو لعمود.").arg(identifier)));
    return '[' + identifier + ']';
}

// The description of base, checked against the columns the file's table has.
const db::Table& describedTable(const QString& base)
{
    const db::Table* t = engine::DatabaseSchema().table(base);
    if (!t)
        refuse(core::inBothLanguages(QStringLiteral("The table %1 cannot be archived.").arg(base),
                                     QStringLiteral("لا يمكن أرشفة الجدول %1.").arg(base)));
    db::Recordset rs;
    rs.open(QStringLiteral("select * from %1 where 1 = 0").arg(name(base)), &engine::DbConnection,
            db::adOpenStatic, db::adLockReadOnly);
    QStringList held;
    for (int i = 0; i < rs.fieldCount(); ++i)
        held << rs.field(i).name().toLower();
    rs.close();
    QStringList described;
    for (const db::Column& c : t->columns)
        described << c.name.toLower();
    if (held != described)
        refuse(core::inBothLanguages(
            QStringLiteral("The columns of the table %1 are not those this program knows; nothing was moved.").arg(base),
            QStringLiteral("أعمدة الجدول %1 ليست التي يعرفها البرنامج، ولم يُنقل شيء.").arg(base)));
    return *t;
}

QString columnList(const db::Table& t)
{
    QStringList cols;
    for (const db::Column& c : t.columns)
        cols << name(c.name);
    return cols.join(QStringLiteral(", "));
}

// The archive's definition: the base table's columns, numbers kept as plain values.
db::Table archiveTable(const db::Table& base, const QString& archive)
{
    db::Table t;
    t.name = archive;
    t.columns = base.columns;
    for (db::Column& c : t.columns)
        c.autoIncrement = false;
    return t;
}

void requireArchiveOf(const QString& base, const QString& archive)
{
    if (archive.compare(base, Qt::CaseInsensitive) == 0 || !engine::isListedArchive(archive, base))
        refuse(core::inBothLanguages(QStringLiteral("%1 is not an archive of %2.").arg(archive, base),
                                     QStringLiteral("%1 ليس أرشيفا للجدول %2.").arg(archive, base)));
}

// The move's page cache, held from before its transaction begins until after it ends. The
// cache takes only the pages the move reads; the connection's own size comes back after,
// and with it the memory, which is handed back to the system rather than kept for a
// move that may not come again.
class MoveCache {
public:
    MoveCache() : previous_(engine::DbConnection.pageCacheKib())
    {
        if (previous_ < MoveCacheKib) engine::DbConnection.setPageCacheKib(MoveCacheKib);
    }
    ~MoveCache()
    {
        if (previous_ >= MoveCacheKib) return;
        engine::skipErrors([&] { engine::DbConnection.setPageCacheKib(previous_); });
        malloc_trim(0);
    }
    MoveCache(const MoveCache&) = delete;
    MoveCache& operator=(const MoveCache&) = delete;

private:
    const int previous_;
};

// Runs work in one transaction of DbConnection; any error rolls it back and is raised again.
template <typename Work>
auto inTransaction(Work work)
{
    db::Connection& cn = engine::DbConnection;
    const MoveCache cache;
    const int level = cn.beginTrans();
    try {
        auto result = work();
        cn.commitTrans();
        return result;
    } catch (...) {
        if (cn.transactionLevel() >= level)
            cn.rollbackAfterError();
        throw;
    }
}

}  // namespace

QString ArchiveDateColumn(const QString& table)
{
    return table.contains(QLatin1String("audit"), Qt::CaseInsensitive) ? QStringLiteral("updatedon")
                                                                       : QStringLiteral("ddate");
}

long TableRowCount(const QString& table)
{
    db::Recordset rs;
    rs.open(QStringLiteral("select count(*) as n from %1").arg(name(table)), &engine::DbConnection,
            db::adOpenStatic, db::adLockReadOnly);
    const long n = core::CLng(rs.value(QStringLiteral("n")));
    rs.close();
    return n;
}

int ArchiveRows(const QString& base, const QString& archive, const core::DateTime& from,
                const core::DateTime& to, const QString& interval)
{
    const db::Table& described = describedTable(base);
    if (!engine::isListedArchive(archive, base) || archive.compare(base, Qt::CaseInsensitive) == 0)
        refuse(core::inBothLanguages(QStringLiteral("%1 is not an archive name of %2.").arg(archive, base),
                                     QStringLiteral("%1 ليس اسم أرشيف للجدول %2.").arg(archive, base)));
    const QString column = name(ArchiveDateColumn(base));
    // The copy and the delete select by the same bounds, so the move is exact.
    const QString range = QStringLiteral(" where %1 >= ? and %1 <= ?").arg(column);
    const db::Params bounds = {db::Param::date(core::Variant(from)), db::Param::date(core::Variant(to))};
    const QString cols = columnList(described);
    return inTransaction([&] {
        db::Connection& cn = engine::DbConnection;
        cn.execute(db::createTableSql(archiveTable(described, archive)));
        statementDone(1);
        const int copied = cn.execute(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(name(archive), cols, name(base)) + range, bounds);
        statementDone(2);
        const int deleted = cn.execute(QStringLiteral("delete from %1").arg(name(base)) + range, bounds);
        statementDone(3);
        if (deleted != copied)
            refuse(core::inBothLanguages(
                QStringLiteral("%1 rows were copied but %2 deleted; nothing was moved.").arg(copied).arg(deleted),
                QStringLiteral("نُسخ %1 صفا لكن حُذف %2، ولم يُنقل شيء.").arg(copied).arg(deleted)));
        cn.execute(QStringLiteral("insert into archives ([table], archive, [interval]) values (?, ?, ?)"),
                   {db::Param::text(core::Variant(base)), db::Param::text(core::Variant(archive)),
                    db::Param::text(core::Variant(interval))});
        statementDone(4);
        return copied;
    });
}

int DeArchiveRows(const QString& base, const QString& archive)
{
    requireArchiveOf(base, archive);
    const db::Table& described = describedTable(base);
    const QString cols = columnList(described);
    return inTransaction([&] {
        db::Connection& cn = engine::DbConnection;
        const long held = TableRowCount(archive);
        const int appended = cn.execute(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(name(base), cols, name(archive)));
        statementDone(1);
        if (appended != held)
            refuse(core::inBothLanguages(
                QStringLiteral("%1 of the %2 rows of %3 were given back; nothing was moved.")
                    .arg(appended).arg(held).arg(archive),
                QStringLiteral("أُعيد %1 من صفوف %3 البالغة %2، ولم يُنقل شيء.").arg(appended).arg(held).arg(archive)));
        cn.execute(QStringLiteral("drop table %1").arg(name(archive)));
        statementDone(2);
        cn.execute(QStringLiteral("delete from archives where archive = ?"), {db::Param::text(core::Variant(archive))});
        statementDone(3);
        return appended;
    });
}

bool DropEmptyArchive(const QString& base, const QString& archive)
{
    requireArchiveOf(base, archive);
    return inTransaction([&] {
        db::Connection& cn = engine::DbConnection;
        // Counted inside the transaction, so no row can arrive between the count and the drop.
        if (TableRowCount(archive) != 0)
            return false;
        cn.execute(QStringLiteral("delete from archives where archive = ?"), {db::Param::text(core::Variant(archive))});
        statementDone(1);
        cn.execute(QStringLiteral("drop table %1").arg(name(archive)));
        statementDone(2);
        return true;
    });
}

void SetAfterStatementHook(StatementHook hook)
{
    afterStatement = std::move(hook);
}

}  // namespace browser

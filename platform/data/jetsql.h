// The program writes its SQL in the dialect of the engine it was first built on. This
// rewriter translates one statement into SQLite's at execution time, on tokens, and
// reports what the recordset needs to know about a SELECT (the one table it reads, the
// names of its columns as written) to write rows back.
//
// Translations: the bare column name `group` (not followed by `by`) is quoted; the
// words true and false become 1 and 0; `&` joins text (`||`); `SELECT ... INTO t` is
// split into its target and a plain SELECT, which the connection runs as create + insert.
#pragma once
#include <QString>
#include <QStringList>

namespace db::sql {

struct Statement {
    QString sql;              // SQLite text (for SELECT ... INTO: the SELECT alone)
    bool isSelect = false;
    QString intoTable;        // target of SELECT ... INTO, else empty
    QString baseTable;        // the single table a SELECT reads, else empty
    bool selectStar = false;  // the select list is `*`
    QStringList writtenNames; // per select-list item: the name as written, or "" for expressions
    QString sqlWithRowid;     // the SELECT with the hidden rowid added, when rows can be written back
};

// The name of the hidden column that carries each row's rowid.
inline const char* rowidColumn() { return "__rowid"; }

Statement rewrite(const QString& jetSql);

// A bare table name as a recordset source ("ledger", "[general]"): the name, else "".
QString tableNameSource(const QString& source);

}  // namespace db::sql

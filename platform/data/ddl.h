// The data-definition text for a table of the schema description: declared types,
// defaults, the built-in NOCASE collation on text (so that any SQLite tool can read and
// check the file; the program's Arabic order is applied where queries sort), and the named CHECK constraints that make the file
// itself refuse empty or over-long text, out-of-range numbers and malformed dates.
#pragma once
#include "data/schema.h"
#include <QStringList>

namespace db {

QString createTableSql(const Table& t);
// The table's indexes; with ifMissing, as statements that leave an existing index of
// the same name alone, for files made before an index joined the description.
QStringList createIndexSql(const Table& t, bool ifMissing = false);

// The CREATE TABLE text of an existing table turned into that of a copy named target:
// the same columns, types, defaults and constraints, but no auto-increment.
QString copyTableSql(const QString& createSql, const QString& target);

}  // namespace db

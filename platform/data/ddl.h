// The data-definition text for a table of the schema description: declared types,
// defaults, the collation on text, and the named CHECK constraints that make the file
// itself refuse empty or over-long text, out-of-range numbers and malformed dates.
#pragma once
#include "data/schema.h"
#include <QStringList>

namespace db {

QString createTableSql(const Table& t);
QStringList createIndexSql(const Table& t);

// The CREATE TABLE text of an existing table turned into that of a copy named target:
// the same columns, types, defaults and constraints, but no auto-increment.
QString copyTableSql(const QString& createSql, const QString& target);

}  // namespace db

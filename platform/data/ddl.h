// The data-definition text for a table of the schema description: declared types,
// defaults, the built-in NOCASE collation on text (so that any SQLite tool can read and
// check the file; the program's Arabic order is applied where queries sort), and the named CHECK constraints that make the file
// itself refuse empty or over-long text, out-of-range numbers and malformed dates.
#pragma once
#include "data/schema.h"
#include <QStringList>

namespace db {

QString createTableSql(const Table& t);
// The table's indexes, for a new table: when some index has a typical spread, the
// statements end by analysing the (still empty) table, which makes SQLite's statistics
// table, and by writing the spreads into it (plannerSpreadSql).
QStringList createIndexSql(const Table& t);

// One index as a statement that leaves an existing index of the same name alone, for
// files made before the index joined the description.
QString createIndexIfMissingSql(const Table& t, const Index& ix);

// Statements that tell the planner the typical spread of the table's indexes (their
// typicalSpread), replacing what it held for them; the statistics table must exist.
QStringList plannerSpreadSql(const Table& t);

// The CREATE TABLE text of an existing table turned into that of a copy named target:
// the same columns, types, defaults and constraints, but no auto-increment.
QString copyTableSql(const QString& createSql, const QString& target);

}  // namespace db

// The description of a database file as data: its tables in order, their columns with
// the stored kind, size and flags, and their indexes of one or several columns. Database::create
// builds a file from it, and the same description yields the constraints that make the
// file refuse what the program must never store (empty or over-long text, bytes out of
// range, malformed dates).
#pragma once
#include "core/variant.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

enum class ColumnType { Boolean, Byte, Long, Currency, Date, Text };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;                    // characters, for Text
    bool autoIncrement = false;      // Long only: numbered 1, 2, 3 ... unless a value is given
    bool allowEmpty = false;         // Text only: accepts ""
    core::Variant defaultValue;      // Empty = no default (Booleans then default to false)
};

// An index of one column is written {name, column, unique}: the members after those may
// be left out, as their "{}" tells the compiler.
struct Index {
    QString name;                    // usually the column's own name
    QString column;                  // the first (or only) column
    bool unique = false;             // Nulls are never counted as duplicates
    QStringList moreColumns{};       // the further columns of an index of several, in order
    // What the query planner is told of a typical file, in SQLite's statistics form: the
    // rows of the table, then the rows per value of each leading part of the key
    // ("1000000 500000" for a yes/no column). Empty: the planner's own guess.
    QString typicalSpread{};
    QStringList columns() const { return QStringList{column} + moreColumns; }
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    const Column* column(const QString& name) const;   // case-free; nullptr when absent
};

struct Schema {
    QList<Table> tables;
    const Table* table(const QString& name) const;     // case-free; nullptr when absent
};

// Shorthands for writing a schema as a table of data.
inline Column boolean(const QString& n, core::Variant def = {}) { return {n, ColumnType::Boolean, 0, false, false, def}; }
inline Column byte(const QString& n) { return {n, ColumnType::Byte, 0, false, false, {}}; }
inline Column lng(const QString& n, bool autoIncrement = false) { return {n, ColumnType::Long, 0, autoIncrement, false, {}}; }
inline Column currency(const QString& n) { return {n, ColumnType::Currency, 0, false, false, {}}; }
inline Column date(const QString& n) { return {n, ColumnType::Date, 0, false, false, {}}; }
inline Column text(const QString& n, int size, bool allowEmpty = false) { return {n, ColumnType::Text, size, false, allowEmpty, {}}; }

}  // namespace db

// The database file as data: its twelve tables in order, with every column, kind,
// size, flag and index, and the rows that a new file holds from birth.
#pragma once
#include "data/schema.h"

namespace db { class Connection; }
#include "core/variant.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace engine {

// The tables of a new file, in the order they are built.
const db::Schema& DatabaseSchema();

// Brings the indexes of an open file to the description (files made by earlier builds):
// adds those it lacks, makes anew one whose columns differ and drops one that a wider
// index now covers, all in one transaction, touching only the tables of the description,
// never their archives, and tells the planner their typical spread. Safe to call on every
// start: a file that has them all is left as it is. Not inside an open transaction.
void EnsureIndexes(db::Connection& cn);

// Rows of one table that a new file is given, each row's values in the order of
// `columns`; auto-increment ids are left to the engine, which numbers them 1, 2, 3 ...
struct SeedTable {
    QString table;
    QStringList columns;
    QList<QList<core::Variant>> rows;
};

// The fixed lookup rows (relations, sexes, details), in the order they are written.
const QList<SeedTable>& LookupSeeds();

}  // namespace engine
